// The physical options dialogs. The option editor has the same ids in all four.
#pragma once

#define IDD_OPTIONS 473
#define IDD_TABLESPACES 474
#define IDH_TABLESPACES 2083
#define IDD_STORAGES 475
#define IDH_STORAGES 2084
#define IDD_TABLE_OPTIONS 476

#define IDC_SPACES_GRID 101
#define IDC_OPT_TABS 103

#define IDC_OPT_LIST 901
#define IDC_OPT_NAME 902
#define IDC_OPT_VALUE 903
#define IDC_OPT_CHOICE 904
#define IDC_OPT_CHOOSE 905
#define IDC_OPT_USE 906
#define IDC_OPT_MODIFY 907
#define IDC_OPT_OTHERS 908
#define IDC_OPT_PREVIEW 909

#define PAGE_TABLE_OPTIONS 1
#define PAGE_KEY_OPTIONS 2
