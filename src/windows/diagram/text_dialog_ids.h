// The text dialogs, and what other resizable dialogs round a text are written with.
#pragma once

#include "windows/shell/dialog_ids.h"
#include "windows/shell/frame_ids.h"

#define IDD_DESCRIPTION 20004
#define IDD_SCRIPT_TEXT 20005
#define IDD_SHORT_TEXT 20006
#define IDD_PREVIEW 20024

#define IDC_TEXT_OK 20001  // It does what IDOK does in other dialogs; here Enter breaks the line.
#define IDC_TEXT_OPEN 20016
#define IDC_TEXT_SAVE 20017
#define IDC_TEXT_CUT 20018
#define IDC_TEXT_COPY 20019
#define IDC_TEXT_PASTE 20020
#define IDC_TEXT_CLEAR 20021
#define IDC_TEXT_EDIT 20022
#define IDC_TEXT_PRINT 20038
#define IDC_TEXT_BAR 20043
#define IDC_TEXT_UNDO 20044

// clang-format off
// Resource-script fragments, where parentheses are not allowed.
// NOLINTBEGIN(bugprone-macro-parentheses)
#define TEXT_DIALOG_STYLE DS_SETFONT | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MAXIMIZEBOX
#define TEXT_EDIT_STYLE ES_MULTILINE | ES_AUTOVSCROLL | ES_NOHIDESEL | ES_WANTRETURN | WS_VSCROLL
#define SCRIPT_EDIT_STYLE TEXT_EDIT_STYLE | ES_AUTOHSCROLL | WS_HSCROLL
// The bar is 20 units high; the edit control goes at 2, 22.
#define TEXT_BAR(width) CONTROL "", IDC_TEXT_BAR, "VxtFrame", FRMS_BOTTOM_LINE | FRMS_ETCHED, 0, 0, width, 20
#define TEXT_BAR_BUTTON(picture, id, x) CONTROL picture, id, "VxtBmpBtn", BTNS_PUSH, x, 2, 15, 14
// 45 units wide.
#define TEXT_FILE_BUTTONS(x) \
    TEXT_BAR_BUTTON("BTN_OPEN", IDC_TEXT_OPEN, x) \
    TEXT_BAR_BUTTON("BTN_SAVE", IDC_TEXT_SAVE, x + 15) \
    TEXT_BAR_BUTTON("BTN_PRINT", IDC_TEXT_PRINT, x + 30)
// 60 units wide.
#define TEXT_EDIT_BUTTONS(x) \
    TEXT_BAR_BUTTON("BTN_UNDO", IDC_TEXT_UNDO, x) \
    TEXT_BAR_BUTTON("BTN_CUT", IDC_TEXT_CUT, x + 15) \
    TEXT_BAR_BUTTON("BTN_COPY", IDC_TEXT_COPY, x + 30) \
    TEXT_BAR_BUTTON("BTN_PASTE", IDC_TEXT_PASTE, x + 45)
#define TEXT_END_BUTTONS(width) \
    PUSHBUTTON "C&ancel", IDCANCEL, width - 68, 2, 32, 14 \
    PUSHBUTTON "O&K", IDC_TEXT_OK, width - 34, 2, 32, 14
// NOLINTEND(bugprone-macro-parentheses)
// clang-format on

#define IDD_EDITOR_SETTINGS 20022
#define IDC_EDITOR_INTERNAL 100
#define IDC_EDITOR_EXTERNAL 101
#define IDC_EDITOR_TEXT_NAME 102
#define IDC_EDITOR_TEXT_COMMAND 103
#define IDC_EDITOR_TEXT_BROWSE 104
#define IDC_EDITOR_FILE_NAME 105
#define IDC_EDITOR_FILE_COMMAND 106
#define IDC_EDITOR_FILE_BROWSE 107
#define IDC_EDITOR_DEFAULT 108

#define IDD_EDITOR_RUNNING 20023
