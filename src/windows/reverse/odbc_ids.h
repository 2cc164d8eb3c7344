// Resources of reverse engineering through ODBC: the dialog that lists the data source's tables and the options.
#pragma once

#define IDD_REV_ODBC_OPTIONS 440

#define IDC_REV_OPT_QUALIFIER 101
#define IDC_REV_OPT_OWNER 102
#define IDC_REV_OPT_TABLE 103
#define IDC_REV_OPT_SYSTEM_TABLE 104
#define IDC_REV_OPT_VIEW 105
#define IDC_REV_OPT_SYNONYM 106
#define IDC_REV_OPT_LIST 107
#define IDC_REV_OPT_INDEXES 108
#define IDC_REV_OPT_PRIMARY_KEYS 109
#define IDC_REV_OPT_FOREIGN_KEYS 110
#define IDC_REV_OPT_OPTIONS 111
#define IDC_REV_OPT_CHECKS 112
#define IDC_REV_OPT_TRIGGERS 113
#define IDC_REV_OPT_PROCEDURES 114
#define IDC_REV_OPT_VIEWS 115
#define IDC_REV_OPT_SELECT_ALL 116
#define IDC_REV_OPT_UNSELECT_ALL 117
#define IDC_REV_OPT_COUNT 118
