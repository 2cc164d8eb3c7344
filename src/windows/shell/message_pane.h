// The text pane of the Messages window, and of the progress dialogs that take its place during a run. It looks, wraps,
// edits and scrolls as the system's multi-line edit control with a border, a vertical scroll bar and its selection kept
// visible, but lays its text out as it arrives (see message_pane_text.h) and draws only the rows in view: the control
// lays out all of its text at each change, which for thousands of lines takes longer than the work that wrote them.
//
// It answers the edit messages that the window and its callers send: WM_GETTEXT, WM_GETTEXTLENGTH, WM_SETTEXT,
// WM_SETFONT, EM_SETSEL, EM_GETSEL, EM_REPLACESEL, EM_SCROLLCARET, EM_GETLINECOUNT, EM_LINEINDEX, EM_LINEFROMCHAR,
// EM_GETFIRSTVISIBLELINE, EM_CHARFROMPOS, EM_GETRECT, EM_CANUNDO, EM_UNDO, WM_UNDO, EM_EMPTYUNDOBUFFER, WM_CUT,
// WM_COPY, WM_PASTE and WM_CLEAR; it ignores EM_LIMITTEXT, for it holds any length.
#pragma once

#include <windows.h>

namespace qv {

inline constexpr char kMessagePaneClassName[] = "VxtMsgPane";

[[nodiscard]] bool MwnRegisterPane();
// Runs before a pane's text is read whole (WM_GETTEXT, WM_GETTEXTLENGTH), so that the lines its owner still holds back
// are in what is read.
void MwnSetPaneCatchUp(void (*catchUp)());
bool MwnIsPane(HWND window);

}  // namespace qv
