// What the user is asked before a creation script is written, and shown afterwards.
#pragma once

#include <windows.h>

#include <span>
#include <string>

#include "engine/pdm/model.h"
#include "windows/sqlgen/script_dialog.h"

namespace qv {

// For a sub-model: whether to generate it or its root. Null after Cancel.
[[nodiscard]] MdlModel* SqlAskGenerationScope(HWND owner, MdlModel& model);

// True to generate: the choices are then in the model's options, and the script's directory is current. `connect` is
// called for Create Database; false from it keeps the dialog open.
[[nodiscard]] bool SqlRunGenerationDialog(HWND owner, PdmModel& model, const SqlConnect& connect);

// In the user's file editor: one file at once, several through a list.
void SqlShowGeneratedFiles(HWND owner, std::span<const std::string> files);

}  // namespace qv
