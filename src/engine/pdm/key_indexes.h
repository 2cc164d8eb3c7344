// The indexes that serve primary and foreign keys.
#pragma once

#include <cstdint>

#include "engine/pdm/objects.h"

namespace qv {

// TABLE_PK; null for a table without a primary key.
PdmIndex* PdmCreatePrimaryKeyIndex(PdmTable& table);
// TABLE_FK1, ... for the foreign keys with a column that is in no index yet. A table known to have fewer rows than the
// threshold gets none.
void PdmCreateForeignKeyIndexes(PdmTable& table, int32_t threshold);
// Both, for every table that is to be generated.
void PdmGenerateKeyIndexes(MdlModel& model, int32_t threshold);
// Replaces all primary-key and foreign-key indexes, and reports in the emptied Messages log which had to be renamed.
void PdmRebuildIndexes(MdlModel& model);

// An index is a primary-key or foreign-key index when it has columns and all of them are of that kind.
void PdmComputeIndexKeyFlags(PdmIndex& index);
void PdmRecomputeIndexKeyFlags(MdlModel& model);

}  // namespace qv
