/*
 * Drives the shared progress dialog on behalf of a generation pass. Begin looks up the names and
 * hands them to Open, Update repeats for the steps, and End settles the bar and brings the owner
 * back. The dialog is looked up through PgdWindow each time, so the object itself keeps just the
 * owner, the last count and whether a pass is running.
 */
#include "windows/appgen/progress.h"

#include "engine/core/strings.h"
#include "windows/appgen/generator_ids.h"
#include "windows/appgen/generator_texts.h"
#include "windows/shell/messages_window.h"
#include "windows/shell/progress_dialog.h"
#include "windows/shell/window.h"

namespace qv {

AgnProgressWindow::~AgnProgressWindow() {
    // The destructor is given no count, so it passes on the last one shown.
    if (running_) End(PgdIsCancelled(), shown_);
}

void AgnProgressWindow::Begin(const AgnContext& context, int32_t) {
    const std::string* library = context.libraries.Get(context.application.library);
    Open(context.application.entry.name, library ? *library : "");
}

void AgnProgressWindow::Open(std::string_view application, std::string_view library) {
    const PgdControls controls{.bar = IDC_AGN_PROGRESS_BAR,
                               .percent = IDC_AGN_PROGRESS_PERCENT,
                               .rules = {IDC_AGN_PROGRESS_RULE_TOP, IDC_AGN_PROGRESS_RULE_BOTTOM}};
    running_ = true;
    shown_ = 0;
    // If the dialog does not open, the owner stays visible and the pass is still marked as
    // running, so End is due all the same.
    if (!PgdOpen(owner_, IDD_AGN_PROGRESS, controls, {.taskSwitchKeys = true, .greyCancelOnceCancelled = true})) {
        return;
    }
    PgdAllowCancel(text::kAgnAskCancelGeneration);
    WndSetText(GetDlgItem(PgdWindow(), IDC_AGN_PROGRESS_APPLICATION), application);
    WndSetText(GetDlgItem(PgdWindow(), IDC_AGN_PROGRESS_LIBRARY), library);
    ShowCount(0);
    if (owner_) ShowWindow(owner_, SW_HIDE);
}

void AgnProgressWindow::Update(int32_t done, int32_t total, int32_t shown) {
    // Equal numbers give 100 without a calculation, which also covers a pass of 0 steps.
    PgdSetPercent(done == total ? 100 : AgnProgressPercent(done, total));
    ShowCount(shown);
    PgdPumpMessages();
}

bool AgnProgressWindow::Cancelled() {
    return PgdIsCancelled();
}

void AgnProgressWindow::End(bool cancelled, int32_t shown) {
    running_ = false;
    if (!cancelled) PgdSetPercent(100);
    ShowCount(shown);
    PgdSetBusy(false);
    if (owner_ && IsWindow(owner_)) ShowWindow(owner_, SW_SHOW);
    // The owner comes back active and would cover the pass's lines, which are what the user wants to read now.
    if (const HWND dialog = PgdWindow()) {
        SetWindowPos(dialog, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        SetActiveWindow(dialog);
    }
}

bool AgnProgressWindow::IsOpen() const {
    return PgdWindow() != nullptr;
}

HWND AgnProgressWindow::Window() const {
    return PgdWindow();
}

void AgnProgressWindow::ShowCount(int32_t shown) {
    // Kept even when there is no dialog, for the destructor's call of End.
    shown_ = shown;
    const HWND dialog = PgdWindow();
    if (!dialog) return;
    WndSetText(GetDlgItem(dialog, IDC_AGN_PROGRESS_COUNT), StrFromLong(shown));
    (void)MwnGetWindow();  // Shows the lines that wait.
    UpdateWindow(dialog);
}

}  // namespace qv
