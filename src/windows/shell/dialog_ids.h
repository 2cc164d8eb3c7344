// Controls that mean the same in every property and list dialog.
#pragma once

#ifndef IDC_STATIC
#define IDC_STATIC (-1)
#endif

#define IDC_HELP_BUTTON 20008  // F1 presses it.
#define IDC_NEW 20009
#define IDC_DELETE 20011
#define IDC_DESCRIBE 20013
#define IDC_REFERENCE 20014
#define IDC_FIND 20015
#define IDC_ANNOTATE 20023
#define IDC_NEXT_ROW 20024
#define IDC_PREVIOUS_ROW 20025
#define IDC_FIRST_ROW 20026
#define IDC_LAST_ROW 20027
#define IDC_MOVE_UP 20028
#define IDC_MOVE_DOWN 20029
#define IDC_CODE_FROM_NAME 20031  // "="
#define IDC_NAME_FROM_CODE 20032  // "="
#define IDC_SORT_BY_NAME 20033
#define IDC_SORT_BY_CODE 20034
#define IDC_CHECK 20039
#define IDC_ADD 20045

// How every template begins:  IDD_X DIALOGEX 0, 0, 260, 120  STYLE DIALOG_STYLE  CAPTION "..."  FONT DIALOG_FONT
// Resource-script fragments, where parentheses are not allowed.
// NOLINTBEGIN(bugprone-macro-parentheses)
#define DIALOG_STYLE DS_MODALFRAME | DS_SETFONT | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU
#define DIALOG_FONT 8, "MS Shell Dlg", 400, 0, 0
// NOLINTEND(bugprone-macro-parentheses)
