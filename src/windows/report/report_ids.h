// The report dialogs: how a report is output, the report dialogs of both kinds of model and their card options.
#pragma once

// How a report is output.
#define IDD_RPT_PARAMETERS 20015
#define IDD_RPT_OPTIONS 20016
#define IDD_RPT_PRINT 20017
#define IDD_RPT_EDIT 20018
#define IDD_RPT_BAND 20019
#define IDD_RPT_GRAPHICS 20020
#define IDD_RPT_FIELDS 20021

// Report Parameters.
#define IDC_RPT_FORMAT 100
#define IDC_RPT_PAPER 101
#define IDC_RPT_PAPER_HEIGHT 102
#define IDC_RPT_PAPER_WIDTH 103
#define IDC_RPT_PORTRAIT 104
#define IDC_RPT_LANDSCAPE 105
#define IDC_RPT_UNIT_MM 106
#define IDC_RPT_UNIT_INCH 107
#define IDC_RPT_UNIT_CHARACTER 108
#define IDC_RPT_LEFT 109
#define IDC_RPT_RIGHT 110
#define IDC_RPT_TOP 111
#define IDC_RPT_BOTTOM 112
#define IDC_RPT_FONT 113
#define IDC_RPT_FONT_SIZE 114
#define IDC_RPT_BORDER 115
#define IDC_RPT_OPTIONS 116
#define IDC_RPT_HEADER 117
#define IDC_RPT_FOOTER 118

// Report Options.
#define IDC_RPT_PAGE_BREAK 120
#define IDC_RPT_WITH_HEADER 121
#define IDC_RPT_WITH_FOOTER 122
#define IDC_RPT_NAME_CODE 123
#define IDC_RPT_NAME_LABEL 124
#define IDC_RPT_CODE_LABEL 125
// The widths of the two columns of each listing mode.
#define IDC_RPT_NAME_CODE_NAME 126
#define IDC_RPT_NAME_CODE_CODE 127
#define IDC_RPT_NAME_LABEL_NAME 128
#define IDC_RPT_NAME_LABEL_LABEL 129
#define IDC_RPT_CODE_LABEL_CODE 130
#define IDC_RPT_CODE_LABEL_LABEL 131
#define IDC_RPT_WORD_WRAP 132
#define IDC_RPT_BY_NAME 133
#define IDC_RPT_BY_CODE 134

// Printing a Report, Editing a Report.
#define IDC_RPT_PRINTER 140
#define IDC_RPT_EDIT_FORMAT 141
#define IDC_RPT_COPIES 142
#define IDC_RPT_ALL_PAGES 143
#define IDC_RPT_FROM_PAGE 144
#define IDC_RPT_FIRST_PAGE 145
#define IDC_RPT_LAST_PAGE 146
#define IDC_RPT_PAGE_NUMBER 147
#define IDC_RPT_PRINTER_SETUP 148
#define IDC_RPT_OUTPUT_OPTIONS 149

// Report Header and Footer.
#define IDC_RPT_BAND_TEXT 150
#define IDC_RPT_BAND_INSERT 151
#define IDC_RPT_BAND_FONT 152
#define IDC_RPT_BAND_SIZE 153

// Graphics Options.
#define IDC_RPT_PAGE_PER_PAGE 181
#define IDC_RPT_ONE_PAGE 182

// List of Fields.
#define IDC_RPT_FIELD_LIST 210
