// Resources of reverse engineering: the mode dialog and the two progress dialogs, which share one layout.
#pragma once

#define IDD_REV_SCRIPT_PROGRESS 435
#define IDD_REV_MODE 436
#define IDH_REV_MODE 2025
#define IDD_REV_ODBC_PROGRESS 437

#define IDC_REV_PROGRESS_DBMS 100
#define IDC_REV_PROGRESS_SOURCE 101
#define IDC_REV_PROGRESS_LINE 102
#define IDC_REV_PROGRESS_BAR 103
#define IDC_REV_PROGRESS_PERCENT 104
#define IDC_REV_PROGRESS_RULE_TOP 105
#define IDC_REV_PROGRESS_RULE_BOTTOM 106

#define IDC_REV_MODE_DBMS 100
#define IDC_REV_MODE_DIRECTORY 101
#define IDC_REV_MODE_SCRIPT 102
#define IDC_REV_MODE_ODBC 103
#define IDC_REV_MODE_NEW_WINDOW 104
