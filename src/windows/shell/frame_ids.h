// Resources and commands of the frame, its tool bar and the Messages window.
#pragma once

#define IDI_PROGRAM 20001
#define IDR_FRAME 32111  // Menu and accelerators.
#define IDD_ABOUT 20001
#define IDH_ABOUT 20016
#define IDD_MESSAGES 20003
#define IDH_MESSAGES 20010

#define IDC_ABOUT_ICON 100
#define IDC_ABOUT_NAME 101
#define IDC_ABOUT_VERSION 102

#define IDC_MESSAGES_OK 20004
#define IDC_MESSAGES_SAVE 20017
#define IDC_MESSAGES_CUT 20018
#define IDC_MESSAGES_COPY 20019
#define IDC_MESSAGES_PASTE 20020
#define IDC_MESSAGES_ERASE 20021
#define IDC_MESSAGES_TEXT 20022
#define IDC_MESSAGES_PRINT 20038
#define IDC_MESSAGES_BAR 20043

// The context menu of the Messages window's pane.
#define IDM_PANE_UNDO 20060
#define IDM_PANE_CUT 20061
#define IDM_PANE_COPY 20062
#define IDM_PANE_PASTE 20063
#define IDM_PANE_DELETE 20064
#define IDM_PANE_SELECT_ALL 20065

// The system menu.
#define IDM_UTILITY_FIRST 21001

// Commands with a button on the main tool bar.
#define IDM_NEW 21021
#define IDM_OPEN 21022
#define IDM_SAVE 21023
#define IDM_PRINT_GRAPHICS 21030
#define IDM_UNDO 21061
#define IDM_CUT 21062
#define IDM_COPY 21063
#define IDM_PASTE 21064
#define IDM_ADJUST_TO_TEXT 21121
#define IDM_ALIGN_LEFT 21123
#define IDM_ALIGN_RIGHT 21124
#define IDM_ALIGN_HORZ_CENTER 21125
#define IDM_ALIGN_TOP 21127
#define IDM_ALIGN_BOTTOM 21128
#define IDM_ALIGN_VERT_CENTER 21129
#define IDM_SHADOW 21161
#define IDM_FOREGROUND_COLOR 21175
#define IDM_BACKGROUND_COLOR 21176
#define IDM_FONTS 21177
#define IDM_TEXT_COLOR 21190
#define IDM_GLOBAL_VIEW 21245
#define IDM_CURRENT_PAGE 21246
#define IDM_USED_PAGES 21247

// Commands that the frame runs, in whichever menu they stand.
#define IDM_WINDOW_TILE 21302
#define IDM_WINDOW_CASCADE 21303
#define IDM_WINDOW_ARRANGE_ICONS 21304
#define IDM_WINDOW_CLOSE_ALL 21305
#define IDM_FRAME_EXIT 21306
#define IDM_HELP_INDEX 21341
#define IDM_HELP_USING 21342
#define IDM_HELP_ABOUT 21343
#define IDM_NEW_CDM 30001
#define IDM_NEW_PDM 30002
#define IDM_OPEN_CDM 30011
#define IDM_OPEN_PDM 30012
#define IDM_FRAME_REVERSE_ENGINEERING 30013

#define IDM_WINDOW_LIST_FIRST 21310
#define IDM_WINDOW_LIST_LAST 21319  // Nine windows, then "More Windows...".

#define IDM_RECENT_FILE_1 21401
#define IDM_RECENT_FILE_2 21402
#define IDM_RECENT_FILE_3 21403
#define IDM_RECENT_FILE_4 21404

// Styles of the classes VxtBmpBtn and VxtWmfBtn: one kind, and options.
#define BTNS_PICTURE 0x0000
#define BTNS_PUSH 0x0001
#define BTNS_TOGGLE 0x0002
#define BTNS_KIND_MASK 0x000F
#define BTNS_FRAMED 0x0040
#define BTNS_STRETCH 0x0080
#define BTNS_REPORT_HOVER 0x0100   // Bitmap buttons.
#define BTNS_WMF_FACE_FILL 0x0100  // Metafile buttons.
#define BTNS_FACE_FILL 0x0200      // Bitmap buttons.
#define BTNS_CHECKED 0x2000

// Styles of the class VxtFrame: one kind, and one edge.
#define FRMS_HORZ_LINE 0x0001
#define FRMS_VERT_LINE 0x0002
#define FRMS_RECT 0x0003
#define FRMS_FILLED_RECT 0x0004
#define FRMS_GROUP_BOX 0x0005
#define FRMS_TOP_LINE 0x0006
#define FRMS_BOTTOM_LINE 0x0007
#define FRMS_KIND_MASK 0x000F
#define FRMS_ETCHED 0x0000
#define FRMS_BUMP 0x0100
#define FRMS_SUNKEN 0x0200
#define FRMS_RAISED 0x0300
#define FRMS_FLAT 0x0400
#define FRMS_NO_EDGE 0x0500
#define FRMS_EDGE_MASK 0x0F00
