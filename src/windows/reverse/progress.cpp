/*
 * Shows a run's percentage, line number and log, and lets the user cancel. The numbers live at
 * file level and not in the object, so they serve one dialog at a time. The setters only store a
 * value and ShowNumbers decides whether it is time to draw. Messages are read inside IsCancelled,
 * so a run has to keep calling it for Cancel to respond.
 */
#include "windows/reverse/progress.h"

#include <algorithm>

#include "engine/core/messages.h"
#include "engine/core/strings.h"
#include "windows/dbaccess/query_dialogs.h"
#include "windows/reverse/reverse_ids.h"
#include "windows/shell/frame_ids.h"
#include "windows/shell/messages_window.h"
#include "windows/shell/progress_dialog.h"
#include "windows/shell/window.h"

namespace qv {
namespace {

// Allows at most six or seven redraws a second; a third of it, 50 ms, spaces the message pumps.
constexpr ULONGLONG kRedrawMs = 150;

// The numbers of the open dialog, drawn a few times a second.
struct Numbers {
    int32_t line = 0;
    // -1 is never a real percentage, so the first call draws even a zero.
    int32_t shownPercent = -1;
    int32_t shownLine = -1;
    ULONGLONG nextRedraw = 0;
};

Numbers numbers;
int32_t percent = 0;

void ShowNumbers(bool now) {
    const HWND dialog = PgdWindow();
    if (!dialog) return;
    const bool final = percent >= 100;
    if (!now && !final && GetTickCount64() < numbers.nextRedraw) return;
    numbers.nextRedraw = GetTickCount64() + kRedrawMs;
    if (numbers.line != numbers.shownLine) {
        WndSetText(GetDlgItem(dialog, IDC_REV_PROGRESS_LINE), StrFromLong(numbers.line));
        numbers.shownLine = numbers.line;
    }
    if (percent != numbers.shownPercent) {
        PgdSetPercent(percent);
        numbers.shownPercent = percent;
    }
    (void)MwnGetWindow();  // Shows the lines that wait.
    // Paints at once, as the run does not return to the message loop between reports.
    UpdateWindow(dialog);
}

}  // namespace

RevProgressDialog::RevProgressDialog(HWND owner, int templateId, std::string_view dbmsName, std::string_view source) {
    numbers = {};
    percent = 0;
    const PgdControls controls{.bar = IDC_REV_PROGRESS_BAR,
                               .percent = IDC_REV_PROGRESS_PERCENT,
                               .rules = {IDC_REV_PROGRESS_RULE_TOP, IDC_REV_PROGRESS_RULE_BOTTOM}};
    if (!PgdOpen(owner, templateId, controls)) return;
    WndSetText(GetDlgItem(PgdWindow(), IDC_REV_PROGRESS_DBMS), dbmsName);
    WndSetText(GetDlgItem(PgdWindow(), IDC_REV_PROGRESS_SOURCE), source);
    ShowNumbers(true);
}

RevProgressDialog::~RevProgressDialog() {
    // Draws the last values, which the time limit may have held back.
    ShowNumbers(true);
    PgdSetBusy(false);
}

bool RevProgressDialog::IsOpen() const {
    return PgdWindow() != nullptr;
}

HWND RevProgressDialog::Window() const {
    return PgdWindow();
}

void RevProgressDialog::AllowCancel(const Text& question) {
    PgdAllowCancel(question);
}

void RevProgressDialog::SetProgress(int32_t shown) {
    // A report of 130 becomes 100, and 100 is drawn without waiting.
    percent = std::clamp(shown, 0, 100);
    ShowNumbers(false);
}

void RevProgressDialog::SetLineNumber(int32_t line) {
    numbers.line = line;
    ShowNumbers(false);
}

void RevProgressDialog::Log(std::string_view line) {
    (void)MwnAppendText(line);
}

bool RevProgressDialog::IsCancelled() {
    static ULONGLONG nextPump = 0;
    if (GetTickCount64() >= nextPump) {
        nextPump = GetTickCount64() + kRedrawMs / 3;
        PgdPumpMessages();
    }
    return PgdIsCancelled();
}

RevChoice RevProgressDialog::AskAbortIgnore(const Text& question) {
    switch (ScxDialogs(Window()).AskAbortIgnore(question)) {
        case ScxChoice::Ignore: return RevChoice::Ignore;
        case ScxChoice::IgnoreAll: return RevChoice::IgnoreAll;
        case ScxChoice::Abort: break;
    }
    return RevChoice::Abort;
}

}  // namespace qv
