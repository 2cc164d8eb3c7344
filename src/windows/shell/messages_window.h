// The Messages window, in which checks, generation and other long work write their findings. It lives in the program's
// one slot for a modeless dialog; another dialog in that slot receives the lines if it has a pane IDC_MESSAGES_TEXT.
// Showing, writing, clearing and closing are the engine's MwnShow, MwnAppendText ... of engine/core/messages.h.
#pragma once

#include <windows.h>

#include <string_view>

#include "engine/core/host.h"

namespace qv {

// For SysInstallLog.
LogHost& MwnLogHost();

// Closes the dialog in the slot, forgets the kept text and opens another. A null owner is the frame.
bool MwnOpenModeless(HWND owner, int templateId, DLGPROC procedure, LPARAM parameter = 0);
// The dialog in the slot, showing every line written so far; null when there is none.
HWND MwnGetWindow();
INT_PTR CALLBACK MwnDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// The Print button is grey until something can print a text.
void MwnSetTextPrinter(void (*print)(HWND owner, std::string_view text));

}  // namespace qv
