// The dialogs of the TeamWindows repository link: generation of the model's column properties into the repository,
// and their reverse engineering into the model.
#pragma once

#include <windows.h>

#include "engine/devtool/teamwindows.h"

namespace qv {

class PdmEditorState;

// Connects the model's window when it is not, and runs the dialog. False when there was nothing to show.
bool TwGenerateInProcess(PdmEditorState& editor);
// True when the dialog ran and the values were imported.
bool TwReverseInProcess(PdmEditorState& editor);

// For the tests: the dialogs over a session of the test's.
bool TwRunGenerationDialog(HWND owner, TwSession& session);
bool TwRunReverseDialog(HWND owner, TwSession& session);

}  // namespace qv
