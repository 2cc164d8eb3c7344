// The order in which a script takes its tables.
#pragma once

#include "engine/pdm/model.h"

namespace qv {

// The scope's tables that are in the selection: those without references, then parents before their children wherever
// there is no cycle.
ObjList<PdmTable> SqlOrderTables(const MdlModel& scope, const SqlSelection& selection = {});

}  // namespace qv
