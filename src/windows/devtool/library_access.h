// The development tool's library-access DLLs behind the engine's binding, and the lists that dialogs fill from
// libraries.
#pragma once

#include <windows.h>

#include <span>
#include <string>

namespace qv {

// Installs the DLLs as the binding's entry points; they are loaded only when a library is first needed.
bool UlkInstallDllPlatform();

// Empties the combo or list box and adds the lines.
void UlkFillControl(HWND dialog, int control, std::span<const std::string> lines);

}  // namespace qv
