// The generation options, dialog 1002: the application, the menus, the objects to generate and the libraries of a
// model, on four pages.
#pragma once

#include <windows.h>

namespace qv {

struct AgnContext;

// True after OK: the settings are in the model and the program's settings, and the selection in the context and the
// model; the caller prepares the context again.
bool AgnRunOptionsDialog(HWND owner, AgnContext& context);

}  // namespace qv
