/*
 * Prepares the query and counts its result columns. A failure of either step shows the captured
 * error before the verdict; a count of zero is no driver error, so the verdict then stands alone.
 */
#include "engine/dbaccess/query_check.h"

#include "engine/core/messages.h"
#include "engine/dbaccess/statement.h"
#include "engine/dbaccess/texts.h"

namespace qv {

bool OdbVerifyQuery(OdbConnection& connection, std::string_view sql) {
    const OdbStatement statement = OdbPrepare(connection, sql);
    const std::optional<int> columns = statement ? OdbCountResultCols(connection, statement) : std::nullopt;
    if (!columns) {
        OdbReportError(connection, &text::kQrySqlIncorrect);
        return false;
    }
    if (*columns == 0) {
        MsgError(text::kQrySqlIncorrect);
        return false;
    }
    MsgInfo(text::kQrySqlCorrect);
    return true;
}

}  // namespace qv
