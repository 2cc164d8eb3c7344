// Reverse engineering through ODBC in front of the user: the options dialog, which lists the data source's tables for
// the user to choose from, and the run on an editor's model with its progress dialog.
#pragma once

#include <windows.h>

#include "engine/reverse/odbc_run.h"

namespace qv {

class PdmEditorState;

// Dialog 440 over the tables that the run has listed. OK selects the chosen tables and sets the options.
[[nodiscard]] bool RevRunOptionsDialog(HWND owner, RevOdbcRun& run);

}  // namespace qv
