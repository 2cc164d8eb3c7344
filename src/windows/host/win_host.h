// The engine's host on Win32. The shell adds the Messages log with SysInstallLog.
#pragma once

#include <windows.h>

#include "engine/core/host.h"

namespace qv {

MessageHost& WinMessageHost();
SettingsHost& WinSettingsHost();
FileHost& WinFileHost();
LocaleHost& WinLocaleHost();
SystemHost& WinSystemHost();

// Installs the five above and leaves the log as it is. The first thing that the program does.
void WinInstallHost();

// F1 in a message box: `topicOf` gives the help context of the box's text by its number, 0 for none, and `show` shows
// that topic beside the box, which keeps the keyboard. Without them, or for a text without a topic, F1 does nothing.
struct WinBoxHelp {
    int (*topicOf)(int32_t textId) = nullptr;
    void (*show)(HWND box, int context) = nullptr;
};
void WinSetBoxHelp(WinBoxHelp help);

}  // namespace qv
