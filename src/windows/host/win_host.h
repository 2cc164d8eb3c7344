// The engine's host on Win32. The shell adds the Messages log with SysInstallLog.
#pragma once

#include "engine/core/host.h"

namespace qv {

MessageHost& WinMessageHost();
SettingsHost& WinSettingsHost();
FileHost& WinFileHost();
LocaleHost& WinLocaleHost();
SystemHost& WinSystemHost();

// Installs the five above and leaves the log as it is. The first thing that the program does.
void WinInstallHost();

}  // namespace qv
