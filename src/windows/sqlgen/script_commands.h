// The commands that ask for their options, write a script, and then run it or offer the files that they wrote. The
// physical editor's rows call these with the model of the window.
#pragma once

#include <windows.h>

#include <functional>
#include <optional>

#include "engine/sqlgen/generate.h"
#include "windows/sqlgen/script_dialog.h"

namespace qv {

using SqlScriptWriter = std::function<std::optional<SqlScriptFiles>(ScxPrompter&)>;

// Writes with the wait cursor; a script that was not run is then offered for viewing.
void SqlRunScriptCommand(HWND owner, const PdmModel& model, const SqlScriptWriter& write);

// Generate Triggers and Procedures, and Modify Database.
void TrgRunCommand(HWND owner, PdmModel& model, const SqlConnect& connect);
void AltRunCommand(HWND owner, PdmModel& model, const SqlConnect& connect);

}  // namespace qv
