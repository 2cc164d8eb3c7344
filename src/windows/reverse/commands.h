// Reverse engineering in front of the user: its mode dialog, the commands of the physical and conceptual editors and
// of the frame, and the script run with its progress dialog.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

#include "windows/pdm/editor.h"

namespace qv {

enum class RevMode { Script = 1, Odbc = 2 };

struct RevModeChoice {
    std::string definitionPath;
    RevMode mode = RevMode::Script;
    bool newWindow = false;
};

// Dialog 436. Without a model open, the path is not offered and "New Window" is grey. Nothing after Cancel.
[[nodiscard]] std::optional<RevModeChoice> RevAskReverseMode(HWND owner, std::string_view definitionPath,
                                                             bool modelOpen);

// Into the editor's model, or into a new window when so chosen. Without `ask`, the mode chosen last is used.
bool RevReverseEngineer(PdmEditorState& editor, bool ask);
// The script mode: the chooser, then dialog 435 for the run.
bool RevReverseScript(PdmEditorState& target);
// A new physical model window whose DBMS is chosen in dialog 436, reverse-engineered at once. Null after Cancel.
PdmEditorState* PdmNewModelFromDatabase(HWND frame);

// The ODBC mode is plugged in here; until it is, its radio button is grey.
using RevOdbcEntry = bool (*)(PdmEditorState& target);
void RevSetOdbcRun(RevOdbcEntry run);

// Once, at start-up.
[[nodiscard]] bool RevAddCommands();

}  // namespace qv
