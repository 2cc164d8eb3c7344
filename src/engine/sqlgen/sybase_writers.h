// Sybase and SQL Server declare types and keys, and bind rules and defaults, by system procedures.
#pragma once

#include "engine/sqlgen/run.h"

namespace qv {

void SqlSybaseWriteUserTypes(SqlRun& run);
void SqlSybaseColumnDefinition(SqlRun& run, const PdmColumn& column);
// The primary key, then the rules and defaults of the columns.
void SqlSybaseAfterTable(SqlRun& run, const PdmTable& table);
void SqlSybaseForeignKeyStatement(SqlRun& run, const PdmReference& reference);

}  // namespace qv
