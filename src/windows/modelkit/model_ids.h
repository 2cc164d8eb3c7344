// Commands and dialogs that both kinds of model window have. The popups and items for their menus are in menus/.
#pragma once

#include "windows/diagram/editor_ids.h"

// ModelWindow runs these.
#define IDM_SAVE_AS 21024
#define IDM_RENAME_MODEL 21026
#define IDM_DELETE_MODEL_FILE 21027
#define IDM_MERGE 21028
#define IDM_EXTRACT 21040
#define IDM_CONSOLIDATE 21041
#define IDM_DISPLAY_MESSAGES 21088
#define IDM_SHOW_NAMES 21089
#define IDM_SHOW_CODES 21090
#define IDM_SUB_MODEL_NEW 21091
#define IDM_SUB_MODEL_OBJECTS 21092
#define IDM_SUB_MODEL_OPEN 21093
#define IDM_SUB_MODEL_LIST 21095
#define IDM_SUB_MODEL_SHOW 21096
#define IDM_SUB_MODEL_HIDE 21097
#define IDM_SUB_MODEL_SELECT 21098
#define IDM_SUB_MODEL_COPY 21099
#define IDM_SUB_MODEL_MOVE 21100
#define IDM_UPDATE_GRAPHICS 21101
#define IDM_NAMING_RULES 21224
#define IDM_ADD_TITLE 21226
#define IDM_PREFERENCES 21227
#define IDM_TEXT_EDITOR 21228

// Each kind has its own rows for these; their status-bar lines are there already.
#define IDM_EDIT_REPORT 21035
#define IDM_DEFINITION 21081
#define IDM_DESCRIPTION 21082
#define IDM_ANNOTATION 21083
#define IDM_ATTRIBUTES 21084
#define IDM_MODEL_DEFINITION 21086
#define IDM_CHECK_MODEL 21087

#define IDD_CDM_RENAME 307
#define IDC_CDM_RENAME_NAME 101
#define IDC_CDM_RENAME_CODE 102
#define IDC_CDM_RENAME_FILE 103

#define IDD_PDM_RENAME 401
#define IDC_PDM_RENAME_NAME 1010
#define IDC_PDM_RENAME_CODE 1011
#define IDC_PDM_RENAME_FILE 1012

// Added to the system's file dialog.
#define IDC_EXTRACT 20046
#define IDC_CONSOLIDATE 20047
