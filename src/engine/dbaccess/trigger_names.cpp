/*
 * Reads the triggers of the connected database with one catalog query for each DBMS it knows,
 * chosen by the name that the driver reports. OdbReadTriggers gives either the whole list or
 * nothing, and an empty list means that the database has no triggers to show. OdbReadTriggerNames
 * is built on it and keeps that difference.
 */
#include "engine/dbaccess/trigger_names.h"

#include <algorithm>

#include "engine/core/strings.h"
#include "engine/dbaccess/statement.h"

namespace qv {
namespace {

// By the DBMS name that the driver reports: the name of each trigger and of its table.
struct TriggerQuery {
    std::string_view dbmsName;
    std::string_view query;
};

// Without a current database, database() is null and the comparison finds no rows.
constexpr std::string_view kMariaDbTriggers =
    "select trigger_name, event_object_table from information_schema.triggers where trigger_schema = database()";

// PostgreSQL carries out foreign keys with triggers of its own; tgisinternal keeps these out of
// the list.
constexpr TriggerQuery kQueries[] = {
    {"SQLite", "select name, tbl_name from sqlite_master where type = 'trigger'"},
    {"PostgreSQL",
     "select t.tgname, c.relname from pg_trigger t join pg_class c on c.oid = t.tgrelid where not t.tgisinternal"},
    {"MariaDB", kMariaDbTriggers},
    {"MySQL", kMariaDbTriggers},
};

std::optional<std::string> TextAt(OdbConnection& connection, const OdbStatement& statement, int column) {
    const std::optional<std::string> text = OdbGetLongText(connection, statement, column);
    if (!text) return std::nullopt;
    return OdbFromServerText(connection, *text);
}

}  // namespace

std::optional<std::vector<OdbTrigger>> OdbReadTriggers(OdbConnection& connection) {
    const auto* found = std::ranges::find_if(kQueries, [&](const TriggerQuery& entry) {
        return StrEqualNoCase(entry.dbmsName, connection.server.dbmsName);
    });
    if (found == std::end(kQueries) || !OdbIsConnected(connection)) return std::nullopt;
    const OdbStatement statement = OdbExecDirect(connection, found->query);
    std::vector<OdbTrigger> triggers;
    // An empty statement counts as a failure here, not as a database without triggers.
    OdbFetched fetched = statement ? OdbFetch(statement) : OdbFetched::Failed;
    for (; fetched == OdbFetched::Row; fetched = OdbFetch(statement)) {
        std::optional<std::string> name = TextAt(connection, statement, 1);
        std::optional<std::string> table = name ? TextAt(connection, statement, 2) : std::nullopt;
        // Leaves fetched at Row, so that the test for End below fails and the triggers read so far
        // are not given as a full list.
        if (!table) break;
        triggers.push_back({std::move(*name), std::move(*table)});
    }
    if (fetched == OdbFetched::End) return triggers;
    // The run goes on as it would without the answer.
    if (OdbIsConnected(connection)) connection.error = {};
    return std::nullopt;
}

std::optional<std::vector<std::string>> OdbReadTriggerNames(OdbConnection& connection) {
    const std::optional<std::vector<OdbTrigger>> triggers = OdbReadTriggers(connection);
    if (!triggers) return std::nullopt;
    std::vector<std::string> names;
    for (const OdbTrigger& trigger : *triggers) names.push_back(trigger.name);
    return names;
}

}  // namespace qv
