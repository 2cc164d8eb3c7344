// The writers for targets that describe files in a language of their own: Paradox, Superbase, Clipper, Magic and the
// AS/400's DDS.
#pragma once

#include "engine/sqlgen/run.h"

namespace qv {

// The first character of the data type, in upper case; a blank when there is none.
char SqlTypeLetter(const ValueSpec& values);

void SqlParadoxColumnDefinition(SqlRun& run, const PdmColumn& column);
void SqlSuperbaseColumnDefinition(SqlRun& run, const PdmColumn& column);

void SqlClipperColumnDefinition(SqlRun& run, const PdmColumn& column);
void SqlClipperCreateIndexHead(SqlRun& run, const SqlIndex& index);

void SqlMagicWriteTypes(SqlRun& run);
void SqlMagicCreateTable(SqlRun& run, const PdmTable& table);
void SqlMagicColumnDefinition(SqlRun& run, const PdmColumn& column);
void SqlMagicIndexColumn(SqlRun& run, const SqlIndex::Column& column);

void SqlDdsCreateTable(SqlRun& run, const PdmTable& table);

}  // namespace qv
