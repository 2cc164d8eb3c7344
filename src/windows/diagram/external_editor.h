// The user's own editors: one for descriptions and other texts, if wanted, and one for script files.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

namespace qv {

// The commands are command lines, started as they were typed.
struct TseEditors {
    bool useTextEditor = false;
    std::string textEditorName = "Notepad";
    std::string textEditorCommand = "notepad.exe";
    std::string fileEditorName = "Notepad";
    std::string fileEditorCommand = "notepad.exe";
};

TseEditors TseLoadEditorSettings();
bool TseEditorSettings(HWND owner);  // The dialog. True after OK.

// Waits for the editor to end. Nothing when it could not be started or the text could not be read back.
[[nodiscard]] std::optional<std::string> TseEditInExternalEditor(HWND owner, std::string_view text);
// Does not wait. False when the editor could not be started.
bool TseOpenInFileEditor(HWND owner, std::string_view path);

}  // namespace qv
