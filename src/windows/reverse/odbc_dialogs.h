// Reverse engineering through ODBC in front of the user: the options dialog, which lists the data source's tables for
// the user to choose from, and the run on an editor's model with its progress dialog.
#pragma once

#include <windows.h>

#include "engine/reverse/catalog/odbc_run.h"

namespace qv {

class PdmEditorState;

// Dialog 440 over the tables that the run has listed. OK selects the chosen tables and sets the options.
[[nodiscard]] bool RevRunOptionsDialog(HWND owner, RevOdbcRun& run);

// The ODBC mode of reverse engineering into the editor's model: Connect, dialog 440, then the run in dialog 437 and the
// merge. False after Cancel or a failure, which the log or a box has shown.
bool RevReverseOdbc(PdmEditorState& target);
// Once, at start-up, after the reverse-engineering commands: makes the mode available in dialog 436.
[[nodiscard]] bool RevAddOdbcRun();

}  // namespace qv
