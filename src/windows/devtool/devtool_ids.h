// The dialogs of the development-tool links.
#pragma once

#define IDD_KF_GENERATION 14000
#define IDD_KF_REVERSE 14100

// Both catalog dialogs.
#define IDC_KF_OWNER 14002

// Generation.
#define IDC_KF_GENERATE 14001
#define IDC_KF_TABLES 14003
#define IDC_KF_COLUMNS 14004
#define IDC_KF_FORMATS 14005
#define IDC_KF_VALID_RULES 14006
#define IDC_KF_EDIT_STYLES 14007
#define IDC_KF_QUERIES 14010
#define IDC_KF_LIBRARY 14011
#define IDC_KF_BROWSE_LIBRARY 14012
#define IDC_KF_APPLICATION 14013
#define IDC_KF_CASE_SENSITIVE 14014

// Reverse engineering.
#define IDC_KF_IMPORT_VALUES 14101
#define IDC_KF_IMPORT_FORMATS 14102
#define IDC_KF_IMPORT_VALID_RULES 14103
#define IDC_KF_IMPORT_EDIT_STYLES 14104

// TeamWindows, both dialogs.
#define IDD_TW_GENERATION 15000
#define IDD_TW_REVERSE 15100
#define IDC_TW_OWNER 15001
#define IDC_TW_DATABASE 15002

// TeamWindows reverse engineering.
#define IDC_TW_IMPORT_VALUES 15101
#define IDC_TW_IMPORT_USER 15102
#define IDC_TW_IMPORT_LISTS 15103
