// Estimates the space that a database will take, from the row counts of its tables. A kilobyte is 1000 bytes.
#pragma once

#include <cstdint>

#include "engine/pdm/objects.h"

namespace qv {

int64_t PdmColumnByteSize(const PdmColumn& column);
int64_t PdmIndexByteSize(const PdmIndex& index);

// Both write their lines to the Messages log and return kilobytes.
int64_t PdmComputeTableSize(const PdmTable& table);
int64_t PdmComputeDatabaseSize(const MdlModel& model);

}  // namespace qv
