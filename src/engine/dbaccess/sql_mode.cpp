#include "engine/dbaccess/sql_mode.h"

#include "engine/core/strings.h"
#include "engine/dbaccess/statement.h"

namespace qv {
namespace {

constexpr std::string_view kModeDbms[] = {"MariaDB", "MySQL"};
constexpr std::size_t kMaxModeLength = 1024;
// The server's own spelling of a mode: names joined by commas. Nothing else can be a mode, and so nothing else is sent.
constexpr std::string_view kModeCharacters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_,";

bool HasSqlMode(const OdbConnection& connection) {
    return std::ranges::any_of(kModeDbms,
                               [&](std::string_view name) { return StrEqualNoCase(name, connection.server.dbmsName); });
}

}  // namespace

std::optional<std::string> OdbReadSqlMode(OdbConnection& connection) {
    if (!HasSqlMode(connection) || !OdbIsConnected(connection)) return std::nullopt;
    const OdbStatement statement = OdbExecDirect(connection, "select @@session.sql_mode");
    OdbText value(kMaxModeLength);
    if (OdbBindColText(statement, 1, value) && OdbFetch(statement) == OdbFetched::Row) {
        return std::string(value.View());
    }
    if (OdbIsConnected(connection)) connection.error = {};  // The run goes on as before; else it shows the loss.
    return std::nullopt;
}

bool OdbSetSqlMode(OdbConnection& connection, std::string_view mode) {
    if (!HasSqlMode(connection) || mode.find_first_not_of(kModeCharacters) != std::string_view::npos) return false;
    return static_cast<bool>(OdbExecDirect(connection, StrCat("set session sql_mode = '", mode, "'")));
}

}  // namespace qv
