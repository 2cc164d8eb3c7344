// The statement writers that work from a definition's templates alone.
#pragma once

#include <vector>

#include "engine/sqlgen/run.h"

namespace qv {

void SqlBeginScript(SqlRun& run);
void SqlEndScript(SqlRun& run);

void SqlWriteTablespaces(SqlRun& run);
void SqlWriteStorages(SqlRun& run);
void SqlWriteDatabase(SqlRun& run);
// After the pending line, when physical options are generated.
void SqlWriteOptions(SqlRun& run, std::string_view optionText);

// These three set the variables of their object.
void SqlWriteTableAndIndexes(SqlRun& run, const PdmTable& table);
void SqlWriteTable(SqlRun& run, const PdmTable& table);
void SqlDropTable(SqlRun& run, const PdmTable& table);

void SqlCreateTable(SqlRun& run, const PdmTable& table);
void SqlCreateTableHead(SqlRun& run, const PdmTable& table);
void SqlWriteColumn(SqlRun& run, const PdmColumn& column, int32_t number);
void SqlColumnDefinition(SqlRun& run, const PdmColumn& column);
void SqlTableOptions(SqlRun& run, const PdmTable& table);

SqlIndex SqlIndexOf(const PdmIndex& index);
// With Alternate Key Index, they are followed by one for each alternate key.
std::vector<SqlIndex> SqlIndexesOf(const SqlRun& run, const PdmTable& table);
bool SqlIsIndexWanted(const SqlGenOptions& options, const SqlIndex& index);
std::string SqlIndexName(const SqlTarget& target, const SqlIndex& index);

// These two set the variables of the index, and TABLE.
void SqlWriteIndex(SqlRun& run, const SqlIndex& index);
void SqlDropIndex(SqlRun& run, const SqlIndex& index);

void SqlCreateIndex(SqlRun& run, const SqlIndex& index);
void SqlCreateIndexHead(SqlRun& run, const SqlIndex& index);
void SqlIndexColumn(SqlRun& run, const SqlIndex::Column& column);
void SqlIndexOptions(SqlRun& run, const SqlIndex& index);

void SqlCreateView(SqlRun& run, const PdmView& view);
void SqlViewComment(SqlRun& run, const PdmView& view);

}  // namespace qv
