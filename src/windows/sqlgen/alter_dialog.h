// What the user is asked before Modify Database writes the script that brings an archived database up to the model.
#pragma once

#include <windows.h>

#include "engine/pdm/model.h"
#include "windows/sqlgen/script_dialog.h"

namespace qv {

// True to generate: the choices are then in the model's options, and the script's directory is current. `connect` is
// called for Modify Database. Use Names stays as Generate Database left it. False for a model without a target.
[[nodiscard]] bool AltOpenOptionsDialog(HWND owner, PdmModel& model, const SqlConnect& connect);

}  // namespace qv
