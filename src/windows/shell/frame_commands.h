// The commands that the frame runs itself, and the utility programs of its system menu.
#pragma once

#include <windows.h>

#include "windows/shell/frame.h"

namespace qv {

CommandTable<FrmTarget>& FrmCommands();
void FrmAddUtilityMenu(HWND frame);

}  // namespace qv
