// Parses any bytes as a SELECT, passes it through the rows of the query builder's pages, and builds it again. Quoted
// text and remarks must come back byte for byte; the rest may lose white space and the case of keywords.
#include <cstdlib>

#include "engine/core/strings.h"
#include "engine/dbms/sql_rewrite.h"
#include "engine/pdm/query_pages.h"

namespace {

bool IsBlank(char c) {
    return qv::kBlanks.find(c) != std::string_view::npos;
}

// Opaque parts as they are, but for the blanks that end a remark's line; the rest in lower case without blanks. What
// is opaque is the dialect's in which a text of no known target is read.
std::string Essence(std::string_view sql) {
    std::string essence;
    for (qv::DbmPieceWalk walk(qv::DbmAnyDialect(), sql); const std::optional<qv::DbmPiece> piece = walk.Next();) {
        if (piece->span != qv::DbmSpan::Code) {
            std::string_view part = piece->text;
            // A remark's line, and a text that ends inside quotes, may lose their last blanks.
            if (piece->toLineEnd || walk.Position() == sql.size()) part = qv::StrTrimRight(part);
            essence.append(part);
            continue;
        }
        for (const char c : piece->text) {
            if (!IsBlank(c)) essence += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
    }
    return essence;
}

qv::QryStream ThroughThePages(const qv::QryStream& query) {
    qv::QryStream collected = query;
    for (const qv::QryPage page : qv::kQryPages) {
        qv::TblTable rows(qv::QryRowTableColumns(page));
        qv::QryFillRows(page, query, rows);
        qv::QryCollectRows(page, rows, collected);
    }
    return collected;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string_view text = qv::StrFromBytes({data, size});
    const std::string built = qv::QryBuildSelectText(ThroughThePages(qv::QryParseSelectText(text)));
    if (!Essence(built).ends_with(Essence(text))) std::abort();
    return 0;
}
