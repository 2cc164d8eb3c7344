// The Messages window, in which checks, generation and other long work write their findings. It lives in the program's
// one slot for a modeless dialog; another dialog in that slot receives the lines if it has a pane IDC_MESSAGES_TEXT.
#pragma once

#include <windows.h>

#include <string_view>

namespace qv {

// Makes this window the engine's log.
void MwnInstallLog();

// Opens the window unless a dialog is in the slot. A null owner is the frame.
bool MwnShow(HWND owner = nullptr);
// Closes the dialog in the slot, forgets the kept text and opens another.
bool MwnOpenModeless(HWND owner, int templateId, DLGPROC procedure, LPARAM parameter = 0);
// With `keepText`, the pane's text is there again when the Messages window next opens.
void MwnClose(bool keepText);
HWND MwnGetWindow();
INT_PTR CALLBACK MwnDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Adds a line to the dialog in the slot, opening the Messages window when there is none.
bool MwnAppendText(HWND owner, std::string_view line);
// Opens nothing; false when the slot is empty.
bool MwnAddLine(std::string_view line);
// Empties the pane and forgets the kept text.
void MwnClearPane();

// The Print button is grey until something can print a text.
void MwnSetTextPrinter(void (*print)(HWND owner, std::string_view text));

}  // namespace qv
