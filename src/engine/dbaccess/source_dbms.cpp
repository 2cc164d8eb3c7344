#include "engine/dbaccess/source_dbms.h"

#include <algorithm>
#include <initializer_list>

#include "engine/core/messages.h"
#include "engine/core/strings.h"
#include "engine/core/variables.h"
#include "engine/dbaccess/texts.h"

namespace qv {
namespace {

// The definitions of a family begin with one of its names; its drivers and servers hold one of its marks. Drivers and
// servers of some families name another's, as Sybase's older servers call themselves SQL Server.
struct Family {
    std::initializer_list<std::string_view> definitions;
    std::initializer_list<std::string_view> marks;
};

const Family kFamilies[] = {
    {{"SQLite"}, {"SQLite"}},
    {{"PostgreSQL"}, {"PostgreSQL", "psql"}},
    {{"MariaDB"}, {"MariaDB", "MySQL"}},
    {{"Microsoft SQL Server"}, {"SQL Server"}},
    {{"Sybase"}, {"Sybase", "Adaptive Server", "SQL Server"}},
    {{"ORACLE"}, {"Oracle"}},
    {{"InterBase"}, {"InterBase", "Firebird"}},
    {{"Informix"}, {"Informix"}},
    {{"DB2", "AS/400"}, {"DB2", "AS/400", "iSeries"}},
    {{"Ingres"}, {"Ingres"}},
    {{"Progress"}, {"Progress", "OpenEdge"}},
    {{"Teradata"}, {"Teradata"}},
    {{"Microsoft Access"}, {"Access"}},
    {{"Watcom", "SQL Anywhere"}, {"Watcom", "SQL Anywhere", "Adaptive Server Anywhere"}},
    {{"SQLBase"}, {"SQLBase"}},
    {{"dBase"}, {"dBase"}},
    {{"FoxPro"}, {"FoxPro"}},
    {{"Paradox"}, {"Paradox"}},
};

}  // namespace

bool OdbSourceServesDbms(std::string_view sourceName, std::string_view dbmsName) {
    const auto isOf = [&](const Family& family) {
        return std::ranges::any_of(family.definitions,
                                   [&](std::string_view name) { return StrStartsWithNoCase(dbmsName, name); });
    };
    const auto* family = std::ranges::find_if(kFamilies, isOf);
    if (family == std::ranges::end(kFamilies)) return true;
    return std::ranges::any_of(family->marks, [&](std::string_view mark) {
        return StrFindNoCase(sourceName, mark) != std::string_view::npos;
    });
}

bool OdbConnectionServesDbms(const OdbConnection& connection, std::string_view dbmsName) {
    const std::string& server = connection.server.dbmsName;
    const std::string& driver = connection.login.source.driver;
    if (server.empty() && driver.empty()) return true;
    return OdbSourceServesDbms(server.empty() ? driver : server, dbmsName);
}

bool OdbMayRunOnConnection(const OdbConnection& connection, std::string_view dbmsName) {
    if (OdbConnectionServesDbms(connection, dbmsName)) return true;
    const std::string& server = connection.server.dbmsName;
    VarSet("DATASOURCE", connection.login.source.name);
    VarSet("SRVDBMS", server.empty() ? connection.login.source.driver : server);
    VarSet("DBMSNAME", dbmsName);
    return MsgAsk(text::kOdbAskRunOnOtherDbms, MsgButtons::YesNo, MsgDefault::Second) == MsgAnswer::Yes;
}

}  // namespace qv
