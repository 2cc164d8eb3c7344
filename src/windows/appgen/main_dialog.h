// The generator's main dialog, 1000: the windows of the application, its switches and the way to the pass, the menu
// items, the options and the tool.
#pragma once

#include <windows.h>

namespace qv {

struct AgnContext;

// True when it ended with its Options button, which asks for the options dialog; false when it was closed.
bool AgnRunMainDialog(HWND owner, AgnContext& context);

}  // namespace qv
