// Moving a physical model to another DBMS.
#pragma once

#include "engine/pdm/target.h"

namespace qv {

// Translates every data type by way of the conceptual types, and resets the physical options. False, with the model
// as it was, when the user gives up or chooses the DBMS that the model has.
[[nodiscard]] bool DbmChangeTargetDbms(PdmModel& model, const PdmDbmsChooser& choose);

}  // namespace qv
