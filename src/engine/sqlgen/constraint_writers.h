// The writers of keys, defaults and checks, with the forms that Oracle, DB2 and XDB want. Each minds the option that
// asks for it.
#pragma once

#include "engine/sqlgen/run.h"

namespace qv {

void SqlWriteColumnDefault(SqlRun& run, const PdmColumn& column);
void SqlWriteColumnCheck(SqlRun& run, const PdmColumn& column);
// Adds the expression of a domain or a column to the pending line.
void SqlWriteCheckExpression(SqlRun& run, const ObjHeader& domainOrColumn, bool asRuleParameter);

void SqlWritePrimaryKeyClause(SqlRun& run, const PdmTable& table);
void SqlWritePrimaryKeyStatement(SqlRun& run, const PdmTable& table);
void SqlWriteAfterTable(SqlRun& run, const PdmTable& table);
void SqlWriteAlternateKeysInTable(SqlRun& run, const PdmTable& table);

// The table's foreign keys that belong to the run's scope.
ObjList<PdmReference> SqlForeignKeysOf(const SqlRun& run, const PdmTable& table);
void SqlWriteForeignKeyClause(SqlRun& run, const PdmReference& reference);
void SqlWriteForeignKeysInTable(SqlRun& run, const PdmTable& table);
void SqlWriteForeignKeyStatement(SqlRun& run, const PdmReference& reference);
void SqlWriteForeignKeys(SqlRun& run, const PdmTable& table);

// The frame of an alteration of the table that TABLE names. Its head is left pending.
void SqlBeginAlterTable(SqlRun& run);
void SqlEndAlterTable(SqlRun& run);

void SqlOracleCreateTableHead(SqlRun& run, const PdmTable& table);
void SqlOracleTableOptions(SqlRun& run, const PdmTable& table);
void SqlOracleCreateIndex(SqlRun& run, const SqlIndex& index);
// Nothing for another target, or a table without a cluster.
void SqlOracleDropCluster(SqlRun& run, const PdmTable& table);
void SqlOracle7ForeignKeyClause(SqlRun& run, const PdmReference& reference);

void SqlDb2ForeignKeyClause(SqlRun& run, const PdmReference& reference);
void SqlXdbForeignKeyClause(SqlRun& run, const PdmReference& reference);

}  // namespace qv
