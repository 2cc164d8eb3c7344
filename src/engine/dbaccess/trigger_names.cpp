#include "engine/dbaccess/trigger_names.h"

#include <algorithm>

#include "engine/core/strings.h"
#include "engine/dbaccess/statement.h"

namespace qv {
namespace {

// By the DBMS name that the driver reports: one column of names.
struct TriggerQuery {
    std::string_view dbmsName;
    std::string_view query;
};

constexpr TriggerQuery kQueries[] = {
    {"SQLite", "select name from sqlite_master where type = 'trigger'"},
    {"PostgreSQL", "select tgname from pg_trigger where not tgisinternal"},
    {"MariaDB", "select trigger_name from information_schema.triggers where trigger_schema = database()"},
    {"MySQL", "select trigger_name from information_schema.triggers where trigger_schema = database()"},
};

}  // namespace

std::optional<std::vector<std::string>> OdbReadTriggerNames(OdbConnection& connection) {
    const auto* found = std::ranges::find_if(kQueries, [&](const TriggerQuery& entry) {
        return StrEqualNoCase(entry.dbmsName, connection.server.dbmsName);
    });
    if (found == std::end(kQueries) || !OdbIsConnected(connection)) return std::nullopt;
    const OdbStatement statement = OdbExecDirect(connection, found->query);
    std::vector<std::string> names;
    OdbFetched fetched = statement ? OdbFetch(statement) : OdbFetched::Failed;
    for (; fetched == OdbFetched::Row; fetched = OdbFetch(statement)) {
        const std::optional<std::string> name = OdbGetLongText(connection, statement, 1);
        if (!name) break;
        names.push_back(OdbFromServerText(connection, *name));
    }
    if (fetched == OdbFetched::End) return names;
    // The run goes on as it would without the answer.
    if (OdbIsConnected(connection)) connection.error = {};
    return std::nullopt;
}

}  // namespace qv
