/*
 * Finds the foreign key commands for a database by the DBMS name in the connection, and sends the
 * one that reads the setting or one that changes it. Both functions draw on one table, so a DBMS
 * without an entry is sent nothing: reading then gives no value and setting gives false.
 */
#include "engine/dbaccess/foreign_key_checks.h"

#include "engine/core/strings.h"
#include "engine/dbaccess/statement.h"

namespace qv {
namespace {

// By the DBMS name that the driver reports.
struct Switch {
    std::string_view dbmsName;
    std::string_view read;  // One row of "1" or "0".
    std::string_view off;
    std::string_view on;
};

// These commands act on the session that sends them, so a setting must be read and put back over
// the same connection.
constexpr Switch kSwitches[] = {
    {"SQLite", "pragma foreign_keys", "pragma foreign_keys = off", "pragma foreign_keys = on"},
    {"MariaDB", "select @@foreign_key_checks", "set foreign_key_checks = 0", "set foreign_key_checks = 1"},
    {"MySQL", "select @@foreign_key_checks", "set foreign_key_checks = 0", "set foreign_key_checks = 1"},
};

// Null without an entry; the whole name has to match, in any letter case.
const Switch* SwitchOf(const OdbConnection& connection) {
    const auto* found = std::ranges::find_if(
        kSwitches, [&](const Switch& entry) { return StrEqualNoCase(entry.dbmsName, connection.server.dbmsName); });
    return found == std::end(kSwitches) ? nullptr : found;
}

}  // namespace

std::optional<bool> OdbReadForeignKeyChecks(OdbConnection& connection) {
    const Switch* checks = SwitchOf(connection);
    if (!checks || !OdbIsConnected(connection)) return std::nullopt;
    const OdbStatement statement = OdbExecDirect(connection, checks->read);
    OdbText value(1);
    if (OdbBindColText(statement, 1, value) && OdbFetch(statement) == OdbFetched::Row) return value.View() != "0";
    if (OdbIsConnected(connection)) connection.error = {};  // The run goes on as before; else it shows the loss.
    return std::nullopt;
}

bool OdbSetForeignKeyChecks(OdbConnection& connection, bool on) {
    const Switch* checks = SwitchOf(connection);
    return checks && OdbExecDirect(connection, on ? checks->on : checks->off);
}

}  // namespace qv
