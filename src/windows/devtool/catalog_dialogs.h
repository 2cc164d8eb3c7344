// The dialogs of the Kestrelforge catalog link: generation, with its replace questions, and reverse engineering.
#pragma once

#include <windows.h>

#include "engine/devtool/generation.h"

namespace qv {

class PdmEditorState;

// Connects the model's window when it is not, and runs the dialog. False when there was nothing to show.
bool KfCatGenerateCommand(PdmEditorState& editor);
bool KfCatReverseCommand(PdmEditorState& editor);

// For the layout test: the dialogs over a session of the test's. The library controls work only when the
// library-access interface is loaded.
bool KfRunGenerationDialog(HWND owner, KfCatGeneration& generation, bool libraries);
bool KfRunReverseDialog(HWND owner, KfCatSession& session);

}  // namespace qv
