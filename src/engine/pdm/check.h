// Check Model for physical models. Every script generation runs it first.
#pragma once

#include "engine/core/model.h"

namespace qv {

// Checks a root model, or a sub-model's own objects, and writes the findings to the emptied Messages log. It first
// makes the codes of the whole model unique and fit for the DBMS, so it may change the model. True when no error was
// found.
[[nodiscard]] bool PdmCheckModel(MdlModel& scope);

}  // namespace qv
