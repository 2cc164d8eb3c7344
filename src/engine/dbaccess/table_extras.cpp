/*
 * Asks the server of a connection, with one catalog query for each DBMS it knows, what one table
 * has beyond the model. The query is chosen by the DBMS name that the driver reports, each "?" in
 * it is bound to one shared name buffer, and the rows become OdbTableExtra values. A failure at
 * any step gives nothing instead of part of a list, so an empty list means that the server
 * answered and had nothing to tell.
 */
#include "engine/dbaccess/table_extras.h"

#include <algorithm>

#include "engine/core/strings.h"
#include "engine/dbaccess/statement.h"

namespace qv {
namespace {

// By the DBMS name that the driver reports: rows of the column, a letter of the kind and the text, where each "?" is
// the table's name.
struct ExtrasQuery {
    std::string_view dbmsName;
    // True for PostgreSQL, where to_regclass parses its argument as SQL does, folding a name
    // without quotes to lower case. The other queries compare the name with a catalog column as
    // plain text, where quotes would count as part of it.
    bool written = false;  // The table as a script writes it, else bare.
    std::string_view query;
};

// Each of the six selects holds one "?". The substring drops what stands before the clause, so
// "DEFAULT_GENERATED on update CURRENT_TIMESTAMP" gives "on update CURRENT_TIMESTAMP". A column
// without a collation has null there, and the comparison then drops its row. Rows with an empty
// column name speak of the table itself.
constexpr std::string_view kMariaQuery =
    "select column_name, 'C', 'auto_increment' from information_schema.columns where table_schema = database() and "
    "table_name = ? and lower(extra) like '%auto_increment%' "
    "union all select column_name, 'U', substring(extra, locate('on update', lower(extra))) from "
    "information_schema.columns where table_schema = database() and table_name = ? and lower(extra) like "
    "'%on update%' "
    "union all select column_name, 'T', column_type from information_schema.columns where table_schema = database() "
    "and table_name = ? and data_type in ('enum', 'set') "
    "union all select c.column_name, 'L', c.collation_name from information_schema.columns c join "
    "information_schema.tables t on t.table_schema = c.table_schema and t.table_name = c.table_name where "
    "c.table_schema = database() and c.table_name = ? and c.collation_name <> t.table_collation "
    "union all select '', 'L', table_collation from information_schema.tables where table_schema = database() and "
    "table_name = ? and table_collation <> (select default_collation_name from information_schema.schemata where "
    "schema_name = database()) "
    "union all select '', 'E', engine from information_schema.tables where table_schema = database() and "
    "table_name = ? and lower(engine) <> lower(@@default_storage_engine)";

// In the PostgreSQL query to_regclass gives null for a table it does not find, so that the result
// is empty and not an error; attnum > 0 leaves out the system columns.
constexpr ExtrasQuery kQueries[] = {
    {"SQLite", false,
     "select '', 'C', 'autoincrement' from sqlite_master where type = 'table' and name = ? and lower(sql) like "
     "'%autoincrement%'"},
    {"PostgreSQL", true,
     "select a.attname, 'D', pg_get_expr(d.adbin, d.adrelid) from pg_attrdef d join pg_attribute a on a.attrelid = "
     "d.adrelid and a.attnum = d.adnum where d.adrelid = to_regclass(?) and pg_get_expr(d.adbin, d.adrelid) like "
     "'nextval(%' "
     "union all select attname, 'C', 'identity' from pg_attribute where attrelid = to_regclass(?) and attnum > 0 "
     "and not attisdropped and attidentity <> '' "
     "union all select a.attname, 'L', c.collname from pg_attribute a join pg_collation c on c.oid = a.attcollation "
     "where a.attrelid = to_regclass(?) and a.attnum > 0 and not a.attisdropped and c.collname <> 'default' "
     "union all select a.attname, 'T', format_type(a.atttypid, a.atttypmod) from pg_attribute a join pg_type t on "
     "t.oid = a.atttypid where a.attrelid = to_regclass(?) and a.attnum > 0 and not a.attisdropped and t.typtype in "
     "('e', 'd')"},
    {"MariaDB", false, kMariaQuery},
    {"MySQL", false, kMariaQuery},
};

// These letters must agree with the second column of the queries: ReadRows drops a row whose
// letter is not here.
constexpr std::pair<char, OdbExtraKind> kKinds[] = {
    {'C', OdbExtraKind::Counter}, {'U', OdbExtraKind::OnUpdate},  {'T', OdbExtraKind::Type},
    {'D', OdbExtraKind::Default}, {'L', OdbExtraKind::Collation}, {'E', OdbExtraKind::Engine},
};

std::optional<OdbExtraKind> KindOf(std::string_view letter) {
    const auto* found = std::ranges::find_if(
        kKinds, [&](const auto& kind) { return letter.size() == 1 && letter.front() == kind.first; });
    return found == std::end(kKinds) ? std::nullopt : std::optional(found->second);
}

// The columns are not bound, so they are read in the order 1, 2, 3, and a failed read keeps the
// later ones from being tried.
std::optional<std::vector<OdbTableExtra>> ReadRows(OdbConnection& connection, const OdbStatement& statement) {
    std::vector<OdbTableExtra> extras;
    OdbFetched fetched = OdbFetch(statement);
    for (; fetched == OdbFetched::Row; fetched = OdbFetch(statement)) {
        const std::optional<std::string> column = OdbGetLongText(connection, statement, 1);
        const std::optional<std::string> kind = column ? OdbGetLongText(connection, statement, 2) : std::nullopt;
        const std::optional<std::string> text = kind ? OdbGetLongText(connection, statement, 3) : std::nullopt;
        if (!text) return std::nullopt;
        const std::optional<OdbExtraKind> known = KindOf(*kind);
        if (!known) continue;
        extras.push_back({OdbFromServerText(connection, *column), *known, OdbFromServerText(connection, *text)});
    }
    // The loop also ends when a fetch fails; the rows read until then are given up.
    if (fetched != OdbFetched::End) return std::nullopt;
    return extras;
}

}  // namespace

std::optional<std::vector<OdbTableExtra>> OdbReadTableExtras(OdbConnection& connection, std::string_view written,
                                                             std::string_view bare) {
    const auto* found = std::ranges::find_if(
        kQueries, [&](const ExtrasQuery& entry) { return StrEqualNoCase(entry.dbmsName, connection.server.dbmsName); });
    if (found == std::end(kQueries) || !OdbIsConnected(connection)) return std::nullopt;
    // Declared before the statement, so that it is destroyed after it: the statement keeps using
    // the bound buffer. Conversion to the server's text can lengthen a name, hence four bytes for
    // each one: a name of 10 bytes gets a capacity of 41.
    OdbText name(std::max<std::size_t>(written.size(), bare.size()) * 4 + 1);
    name.Assign(OdbToServerText(connection, found->written ? written : bare));
    const OdbStatement statement = OdbPrepare(connection, found->query);
    bool bound = static_cast<bool>(statement);
    // Counts the character wherever it stands, so a query may not hold a "?" within a literal.
    const auto parameters = std::ranges::count(found->query, '?');
    for (int parameter = 1; bound && parameter <= parameters; ++parameter)
        bound = OdbBindParamText(statement, parameter, name);
    std::optional<std::vector<OdbTableExtra>> extras;
    if (bound && OdbExecute(connection, statement)) extras = ReadRows(connection, statement);
    // The caller learns of the failure by the missing result alone, so the error is not left
    // behind for a later report. When the connection is lost, its error stays.
    if (!extras && OdbIsConnected(connection)) connection.error = {};
    return extras;
}

}  // namespace qv
