// How the templates of the script dialogs place their options: in columns 104 units apart, on lines of 12 units that
// start at OPTIONS_TOP, which each template defines.
#pragma once

#define OPTION_GROUP(label, column, line, lines) \
    GROUPBOX label, IDC_STATIC, 7 + column * 104, OPTIONS_TOP + line * 12, 100, 17 + lines * 12
#define OPTION(label, id, column, line) AUTOCHECKBOX label, id, 14 + column * 104, OPTIONS_TOP + line * 12, 90, 10
#define SUB_OPTION(label, id, column, line) AUTOCHECKBOX label, id, 24 + column * 104, OPTIONS_TOP + line * 12, 80, 10
// A sub-option with a button that opens its own options.
#define SUB_OPTION_MORE(label, id, more, column, line)                                                 \
    AUTOCHECKBOX label, id, 24 + column * 104, OPTIONS_TOP + line * 12, 56, 10 PUSHBUTTON "...", more, \
        84 + column * 104, OPTIONS_TOP + line * 12 - 1, 16, 12
// "All ..." and "List" with its "?", a group of radio buttons.
#define CHOICE_OF_ALL(label, id, column, line) \
    AUTORADIOBUTTON label, id, 14 + column * 104, OPTIONS_TOP + line * 12, 80, 10, WS_GROUP | WS_TABSTOP
#define CHOICE_OF_LIST(id, choose, column, line)                                                                       \
    AUTORADIOBUTTON "List", id, 14 + column * 104, OPTIONS_TOP + line * 12 + 2, 40, 10, NOT WS_TABSTOP PUSHBUTTON "?", \
        choose, 58 + column * 104, OPTIONS_TOP + line * 12 + 1, 14, 12, WS_GROUP
