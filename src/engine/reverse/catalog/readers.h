// The readers of the catalog: the standard catalog calls, which serve every DBMS, and the system tables of the
// families that keep more there. Each takes the run, fills its model and answers false when it ended early; an error
// has then been reported, and the run goes on unless it was aborted.
#pragma once

#include "engine/reverse/catalog/odbc_run.h"

namespace qv {

// ---- Through the standard catalog calls

void RevLoadTypeInfo(RevOdbcRun& run);
// Makes a table for each selected entry, then reads columns, keys, comments, options and indexes.
[[nodiscard]] bool RevReadTables(RevOdbcRun& run);
// SQLColumns once for each qualifier and owner of the selected tables, its rows shared out by table.
[[nodiscard]] bool RevReadColumns(RevOdbcRun& run);
// The columns of the selected tables of one qualifier and owner, asked for by `asked` (the owner, or one table of it);
// `rows` counts the rows that came. False when the reader ended early.
[[nodiscard]] bool RevReadOwnerColumns(RevOdbcRun& run, const OdbTableFilter& owner, const OdbTableFilter& asked,
                                       int& rows);
// A column of the entry's table under the whole name as the catalog gives it, which later rows name it by.
PdmColumn* RevAddColumn(RevOdbcRun& run, RevTableEntry& entry, std::string_view name);
// The type text from the driver's name and sizes, with only the sizes that the type takes; a domain of that name.
void RevMapColumnType(RevOdbcRun& run, PdmColumn& column, std::string_view typeName, int64_t length, int32_t scale,
                      int16_t sqlType);
// PostgreSQL's, MariaDB's and SQLite's own catalogs, for what the standard calls leave out: unbounded numbers, arrays,
// the values of an enumeration, a time's fraction, whether a column takes nulls, indexes that a model cannot keep, and
// SQLite's defaults. Nothing for other servers.
void RevReadServerTypes(RevOdbcRun& run);
// Whether the defaults that the driver gives with the columns are as SQL writes them; SQLite's are read from its own
// catalog instead, by RevReadServerTypes.
bool RevReadsDriverDefaults(const RevOdbcRun& run);
std::string RevLeftOutIndexKey(std::string_view table, std::string_view index);
// Whether the server's own catalog gives each view's query: PostgreSQL, MariaDB and SQLite.
bool RevReadsServerViews(const RevOdbcRun& run);
// The views of those servers with their queries: every view of the schema asked for when views are to be read, and
// those chosen in the list of tables.
[[nodiscard]] bool RevReadServerViews(RevOdbcRun& run);
[[nodiscard]] bool RevReadPrimaryKey(RevOdbcRun& run, RevTableEntry& entry, const OdbStatement& keys);
[[nodiscard]] bool RevReadIndexes(RevOdbcRun& run, RevTableEntry& entry, const OdbStatement& statistics);
[[nodiscard]] bool RevReadTableOptions(RevOdbcRun& run, RevTableEntry& entry);
[[nodiscard]] bool RevReadIndexOptions(RevOdbcRun& run, RevTableEntry& entry, PdmIndex& index);
[[nodiscard]] bool RevReadReferences(RevOdbcRun& run);
[[nodiscard]] bool RevReadTableForeignKeys(RevOdbcRun& run, RevTableEntry& entry);

// How the ODBC rules of a foreign key become the reference's.
PdmIntegrityRule RevDeleteRule(int16_t odbcRule, bool isNull);
PdmIntegrityRule RevUpdateRule(int16_t odbcRule, bool isNull);

// ---- Sybase and SQL Server

// The named defaults and rules, kept in the run's lists by their catalog ids for the readers that bind them.
[[nodiscard]] bool RevSybReadDefaults(RevOdbcRun& run);
[[nodiscard]] bool RevSybReadRules(RevOdbcRun& run);
[[nodiscard]] bool RevSybReadUserTypes(RevOdbcRun& run);
[[nodiscard]] bool RevSybReadColumnDefaults(RevOdbcRun& run);
[[nodiscard]] bool RevSybReadColumnRules(RevOdbcRun& run);
[[nodiscard]] bool RevSybReadProcedures(RevOdbcRun& run);
[[nodiscard]] bool RevSybReadAllTriggers(RevOdbcRun& run);
[[nodiscard]] bool RevSybReadViews(RevOdbcRun& run);

// ---- Oracle

OdbStatement RevOraSelectIndexes(RevOdbcRun& run, const RevTableEntry& entry);
OdbStatement RevOraSelectPrimaryKey(RevOdbcRun& run, const RevTableEntry& entry);
[[nodiscard]] bool RevOraReadTableComment(RevOdbcRun& run, RevTableEntry& entry);
[[nodiscard]] bool RevOraReadColumns(RevOdbcRun& run, RevTableEntry& entry);
[[nodiscard]] bool RevOraReadChecks(RevOdbcRun& run);
int32_t RevOraCountForeignKeys(RevOdbcRun& run);
[[nodiscard]] bool RevOraReadReferences(RevOdbcRun& run);
[[nodiscard]] bool RevOraReadProcedures(RevOdbcRun& run);
[[nodiscard]] bool RevOraReadTriggers(RevOdbcRun& run);
[[nodiscard]] bool RevOraReadViews(RevOdbcRun& run);
[[nodiscard]] bool RevOraReadTablespaces(RevOdbcRun& run);
// Breaks stored PL/SQL into lines: after each ";" and around declare, begin, then, exception and cursor, never inside
// a literal.
std::string RevOraFormatPlSql(std::string_view text);

// ---- Watcom SQL

[[nodiscard]] bool RevWatReadColumnDefaults(RevOdbcRun& run);
[[nodiscard]] bool RevWatReadChecks(RevOdbcRun& run);
[[nodiscard]] bool RevWatReadProcedures(RevOdbcRun& run);
[[nodiscard]] bool RevWatReadTriggers(RevOdbcRun& run);
[[nodiscard]] bool RevWatReadViews(RevOdbcRun& run);
std::string RevWatTriggerNameFromText(std::string_view text);

}  // namespace qv
