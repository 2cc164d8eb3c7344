// The writers for desktop targets: FoxPro's key expressions, Paradox for Windows' index names, and the calls by which
// an Access or Visual Basic program builds its database.
#pragma once

#include "engine/sqlgen/run.h"

namespace qv {

void SqlFoxproCreateTableHead(SqlRun& run, const PdmTable& table);
void SqlFoxproIndexColumn(SqlRun& run, const SqlIndex::Column& column);

void SqlPdoxwinIndexOptions(SqlRun& run, const SqlIndex& index);

void SqlAccessBeginScript(SqlRun& run);
void SqlAccessEndScript(SqlRun& run);
void SqlVbBeginScript(SqlRun& run);
void SqlAccessCreateIndexHead(SqlRun& run, const SqlIndex& index);
void SqlAccess1WriteForeignKeys(SqlRun& run, const PdmTable& table);
void SqlAccess2WriteForeignKeys(SqlRun& run, const PdmTable& table);
void SqlAccess2AfterTable(SqlRun& run, const PdmTable& table);
void SqlAccess2CreateView(SqlRun& run, const PdmView& view);

}  // namespace qv
