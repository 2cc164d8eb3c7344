// The resources of SETUP.EXE. Dialog numbers are those by which the install script asks for them.
#pragma once

#define IDB_STP_FRAME 1
#define IDI_STP_SETUP 2

#define IDD_STP_WELCOME 100
#define IDD_STP_QUIT 200
#define IDD_STP_PATH 300
#define IDD_STP_FAILED 400
#define IDD_STP_QUITTED 600
#define IDD_STP_FINISHED 700
#define IDD_STP_INSTALL_TYPE 800
#define IDD_STP_HELP 900
#define IDD_STP_CUSTOM 1100
#define IDD_STP_CUSTOM_HELP 1300
#define IDD_STP_FINISHED_DICTIONARY 1400
#define IDD_STP_NO_SPACE 6300
#define IDD_STP_BAD_PATH 6400
#define IDD_STP_COPYING 7000

// Buttons that end a dialog with an event.
#define IDC_STP_CONTINUE 101
#define IDC_STP_BACK 102
#define IDC_STP_EXIT 103
#define IDC_STP_HELP 104

#define IDC_STP_PATH_EDIT 301
#define IDC_STP_PATH_EDIT2 302
#define IDC_STP_PATH_LABEL2 303

#define IDC_STP_LOCAL 401
#define IDC_STP_CLIENT 402

#define IDC_STP_CHK1 201
#define IDC_STP_CHK2 202
#define IDC_STP_SET_PATH 203
#define IDC_STP_SET_TYPE 204
#define IDC_STP_STATUS1 211
#define IDC_STP_STATUS2 212
#define IDC_STP_DRIVE1 221  // To IDC_STP_DRIVE1 + 6: the seven items of DriveStatusText.

#define IDC_STP_FINISHED_TEXT 105

#define IDC_STP_PROGRESS 501
#define IDC_STP_COPY_FILE 502
