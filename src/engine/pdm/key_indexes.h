// The indexes that serve primary and foreign keys.
#pragma once

#include <cstdint>
#include <string>

#include "engine/pdm/objects.h"

namespace qv {

// TABLE_PK, cut so that the suffix fits.
std::string PdmPrimaryKeyIndexCode(const PdmTable& table);
// TABLE_PK over the key's columns in their order; null for a table without a primary key.
PdmIndex* PdmCreatePrimaryKeyIndex(PdmTable& table);
// The same over the key's columns in the order given.
PdmIndex* PdmCreatePrimaryKeyIndex(PdmTable& table, const ObjList<PdmColumn>& key);
// TABLE_FK1, ... for the foreign keys with a column that is in no index yet. A table known to have fewer rows than the
// threshold gets none.
void PdmCreateForeignKeyIndexes(PdmTable& table, int32_t threshold);
// Both, for every table that is to be generated.
void PdmGenerateKeyIndexes(MdlModel& model, int32_t threshold);
// Replaces all primary-key and foreign-key indexes, each key keeping its order, and reports in the emptied Messages
// log which had to be renamed.
void PdmRebuildIndexes(MdlModel& model);

// An index is a primary-key or foreign-key index when it has columns and all of them are of that kind.
void PdmComputeIndexKeyFlags(PdmIndex& index);
void PdmRecomputeIndexKeyFlags(MdlModel& model);

}  // namespace qv
