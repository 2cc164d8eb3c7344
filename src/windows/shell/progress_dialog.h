// The progress dialog of a long run: a bar with its percentage, a Cancel that asks first, and the run's lines, for
// while it is open it is the Messages window. While the run is busy the program stays drawn, the cursor is the
// hourglass, and the user's input outside the dialog is dropped. One is open at a time; it outlives its run.
#pragma once

#include <windows.h>

#include <array>
#include <cstdint>

#include "engine/core/messages.h"

namespace qv {

// The controls of a template that this module works; the rules are stretched to the dialog's width.
struct PgdControls {
    int bar;
    int percent;
    std::array<int, 2> rules;
};

struct PgdRules {
    // Alt+Tab and Alt+Esc still reach the system while busy, and cursor requests outside the dialog are dropped.
    bool taskSwitchKeys = false;
    // Cancel turns grey once the user has confirmed it.
    bool greyCancelOnceCancelled = false;
};

// Opens the template in the Messages window's place, busy and at 0 %. A null owner is the frame.
[[nodiscard]] bool PgdOpen(HWND owner, int templateId, PgdControls controls, PgdRules rules = {});
// The open dialog, or null.
HWND PgdWindow();
// While busy, OK is grey and Cancel is the only command, asking this question; without one it is grey too. The frame
// and the model windows then take no command, as under a modal dialog, and a close waits for the run's end.
void PgdSetBusy(bool busy);
void PgdAllowCancel(const Text& question);
bool PgdIsBusy();
bool PgdIsCancelled();
// Shows the share done, from 0 to 100, in the percentage and on the bar.
void PgdSetPercent(int32_t percent);
int32_t PgdPercent();
// Takes the input that waits: the dialog's own, and of the rest only what is not the user's.
void PgdPumpMessages();

}  // namespace qv
