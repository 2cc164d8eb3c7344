// What the user is asked before triggers and procedures are generated. All four dialogs change the model's options,
// and do nothing for a model without a target.
#pragma once

#include <windows.h>

#include "engine/pdm/model.h"
#include "windows/sqlgen/script_dialog.h"

namespace qv {

// True to generate: the choices are then in the options, and the script's directory is current. `connect` is called
// for Create Triggers. What the three smaller dialogs and the choice of objects changed stays after Cancel.
[[nodiscard]] bool TrgOpenGenerationDialog(HWND owner, PdmModel& model, const SqlConnect& connect);

// The constraints that the update and the delete trigger enforce. False when OK leaves none of them.
[[nodiscard]] bool TrgOpenUpdateOptionsDialog(HWND owner, PdmModel& model);
[[nodiscard]] bool TrgOpenDeleteOptionsDialog(HWND owner, PdmModel& model);
// The table that user-defined error messages come from. False after Cancel.
[[nodiscard]] bool TrgOpenErrorMessagesDialog(HWND owner, PdmModel& model);

}  // namespace qv
