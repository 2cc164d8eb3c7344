// Check Model for conceptual models.
#pragma once

#include "engine/core/model.h"

namespace qv {

// Checks a root model, or a sub-model's own objects, and writes the findings to the emptied Messages log. True when no
// error was found.
[[nodiscard]] bool CdmCheckModel(const MdlModel& scope, bool listWarnings = true);

}  // namespace qv
