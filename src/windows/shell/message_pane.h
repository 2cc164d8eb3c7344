// The text pane of the Messages window: a multi-line text control of the program's own, on the editing engine of
// multi_line_edit.h. An edit control lays out every line of its text at each change, which for thousands of lines takes
// longer than writing them; this pane measures each line once, as it arrives, and draws only the lines in view.
//
// It answers the edit messages that the window and its callers send: WM_GETTEXT, WM_SETTEXT, EM_SETSEL, EM_GETSEL,
// EM_REPLACESEL, EM_SCROLLCARET, EM_GETLINECOUNT, WM_CUT, WM_COPY, WM_PASTE and WM_CLEAR; and it is typed into,
// selected with the mouse and the keys, and scrolled, as an edit control is. Lines longer than the pane scroll
// sideways.
#pragma once

#include <windows.h>

namespace qv {

inline constexpr char kMessagePaneClassName[] = "VxtMsgPane";

[[nodiscard]] bool MwnRegisterPane();

}  // namespace qv
