// The Printer Setup command: which printer, to its port or to a file, and the driver's own settings.
#pragma once

#include <windows.h>

namespace qv {

// True when the page may have changed; it has then been measured again.
bool PrnSetupCommand(HWND owner);

}  // namespace qv
