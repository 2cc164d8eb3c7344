// What templates with grids, table lists and pages are written with, and the common dialogs' own ids.
#pragma once

#include "windows/shell/dialog_ids.h"
#include "windows/shell/frame_ids.h"

// clang-format off
// Resource-script fragments, where parentheses are not allowed.
// NOLINTBEGIN(bugprone-macro-parentheses)
//     CONTROL "", IDC_TABLES_GRID, "QVDataTbl", GRID_STYLE, 7, 7, 300, 120
#define GRID_STYLE WS_BORDER | WS_VSCROLL | WS_GROUP | WS_TABSTOP
// The four buttons that move the current row are 62 units wide together; the two that move the row itself, 30.
#define ROW_BUTTON(picture, id, x, y) CONTROL picture, id, "VxtBmpBtn", BTNS_PUSH, x, y, 14, 14
#define ROW_NAVIGATION_BUTTONS(x, y) \
    ROW_BUTTON("BTN_FIRST", IDC_FIRST_ROW, x, y) \
    ROW_BUTTON("BTN_PREV", IDC_PREVIOUS_ROW, x + 16, y) \
    ROW_BUTTON("BTN_NEXT", IDC_NEXT_ROW, x + 32, y) \
    ROW_BUTTON("BTN_LAST", IDC_LAST_ROW, x + 48, y)
#define ROW_ORDER_BUTTONS(x, y) \
    ROW_BUTTON("BTN_UP", IDC_MOVE_UP, x, y) \
    ROW_BUTTON("BTN_DOWN", IDC_MOVE_DOWN, x + 16, y)

// 112 units wide.
#define SORT_BUTTONS(label, x, y) \
    LTEXT label, IDC_STATIC, x, y + 1, 32, 8 \
    AUTORADIOBUTTON "Name", IDC_SORT_BY_NAME, x + 34, y, 38, 10, WS_GROUP | WS_TABSTOP \
    AUTORADIOBUTTON "Code", IDC_SORT_BY_CODE, x + 74, y, 38, 10, NOT WS_TABSTOP

// A list box that shows a table:  LISTBOX IDC_KEYS, 7, 18, 200, 80, TABLE_LIST_STYLE
#define TABLE_LIST_STYLE \
    LBS_OWNERDRAWFIXED | LBS_NODATA | LBS_WANTKEYBOARDINPUT | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_GROUP | WS_TABSTOP

// The controls after DIALOG_PAGE(n), up to the next such line, are page n; DIALOG_PAGE(0) ends the pages.
#define IDC_PAGE_MARK 0x7000
#define DIALOG_PAGE(page) CONTROL "", IDC_PAGE_MARK + page, "Static", NOT WS_VISIBLE | WS_GROUP, 0, 0, 0, 0

// NOLINTEND(bugprone-macro-parentheses)
// clang-format on

#define IDD_YES_ALL_NO_ALL 20031
#define IDC_CONFIRM_ICON 100
#define IDC_CONFIRM_MESSAGE 101
#define IDC_CONFIRM_YES 102
#define IDC_CONFIRM_YES_TO_ALL 103
#define IDC_CONFIRM_NO 104
#define IDC_CONFIRM_NO_TO_ALL 105
#define IDC_CONFIRM_CANCEL 106

#define IDD_PICK_OBJECT 200
#define IDD_PICK_OBJECTS 204
#define IDH_PICK_OBJECTS 200
#define IDC_PICK_LIST 200

#define IDD_SELECT_OBJECTS 202
#define IDH_SELECT_OBJECTS 202
#define IDC_SELECT_AVAILABLE 240
#define IDC_SELECT_SELECTED 241
#define IDC_SELECT_ADD 242
#define IDC_SELECT_ADD_ALL 243
#define IDC_SELECT_REMOVE 244
#define IDC_SELECT_REMOVE_ALL 245

#define IDD_NAMING_RULES 203
#define IDH_NAMING_RULES 20121
#define IDC_NAMING_NAME 250
#define IDC_NAMING_CODE 251
#define IDC_NAMING_USE_DEFAULTS 252
#define IDC_NAMING_MAX_LENGTH 253
#define IDC_NAMING_UPPER 254
#define IDC_NAMING_LOWER 255
#define IDC_NAMING_CASE_SENSITIVE 256
#define IDC_NAMING_ALLOW_SOME 257
#define IDC_NAMING_ALLOW_ALL 258
#define IDC_NAMING_VALID 259
#define IDC_NAMING_INVALID 260
#define IDC_NAMING_NO_ACCENTS 261
#define NAMING_CODE_OFFSET 10  // The code page's controls have the name page's ids plus this.
#define IDC_NAMING_DEFAULT 272
