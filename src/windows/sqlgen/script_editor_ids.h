// The script editors: the trigger and procedure editor and the SQL query editor share one layout.
#pragma once

#include "windows/diagram/text_dialog_ids.h"

#define IDD_TRIGGER_EDITOR 462
#define IDH_TRIGGER_EDITOR 2062
#define IDD_QUERY_EDITOR 602
#define IDH_QUERY_EDITOR 2072

#define IDC_SED_VALUES_LABEL 101
#define IDC_SED_VALUES 102
#define IDC_SED_DESCRIPTION_LABEL 151
#define IDC_SED_DESCRIPTION 152
#define IDC_SED_SECOND_LIST 153
#define IDC_SED_CATEGORIES 200
#define IDC_SED_ADD 201
#define IDC_SED_EDIT 202
#define IDC_SED_DEFAULT 204  // "Default" in the trigger editor, "Restore" in the query editor.
#define IDC_SED_FONT 205
#define IDC_SED_PREVIEW 1001
#define IDC_SED_TEXT IDC_TEXT_EDIT

// TRGPOPUP: 0 adds a template item, 1 chooses between the two texts of Default.
#define IDM_SED_ADD_ITEM_NAME 1002
#define IDM_SED_ADD_ITEM_VALUE 1003
#define IDM_SED_SET_DEFAULT 1004
#define IDM_SED_RESTORE_ORIGINAL 1005

// QRYPOPUP: 0 adds a part of a reference, 1 a part of a business rule.
#define IDM_SED_ADD_PARENT_CODE 211
#define IDM_SED_ADD_CHILD_CODE 212
#define IDM_SED_ADD_JOIN_PK_FK 213
#define IDM_SED_ADD_JOIN_FK_PK 214
#define IDM_SED_ADD_REFERENCE_CODE 215  // No item has it.
#define IDM_SED_ADD_CLIENT_MACRO 216
#define IDM_SED_ADD_CLIENT_EXPRESSION 217
#define IDM_SED_ADD_SERVER_MACRO 218
#define IDM_SED_ADD_SERVER_EXPRESSION 219
