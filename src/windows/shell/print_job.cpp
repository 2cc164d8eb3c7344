/*
 * Runs one print document from start to end beside a modeless progress dialog. Start disables the
 * owner windows, installs the abort procedure and begins the document; PrintPage brackets the
 * drawing of a page; End finishes the document or abandons it. PollAbort pumps messages in
 * between, which is how a click on Cancel gets through. The flags failed_ and cancelled_ stop
 * further work, and Close undoes what Start set up.
 */
#include "windows/shell/print_job.h"

#include "engine/core/messages.h"
#include "engine/core/strings.h"
#include "engine/diagram/drawing/texts.h"
#include "windows/shell/print_ids.h"

namespace qv {
namespace {

PrnJob* runningJob = nullptr;  // The system gives the abort procedure nothing of ours.

std::string Fraction(int32_t number, int32_t of) {
    return StrCat(StrFromLong(number), " / ", StrFromLong(of));
}

}  // namespace

PrnJob::PrnJob(HWND owner, PrnContext& printer) : Dialog(IDD_PRINTING), owner_(owner), printer_(printer) {}

PrnJob::~PrnJob() {
    Close();
}

bool PrnJob::Start(std::string_view documentName) {
    runningJob = this;
    // Only windows that were enabled are recorded, so Close does not enable one that somebody else
    // had disabled. When the owner is its own root owner, the second pass finds it already
    // disabled and skips it.
    for (const HWND window : {owner_, GetAncestor(owner_, GA_ROOTOWNER)}) {
        if (!IsWindowEnabled(window)) continue;
        EnableWindow(window, FALSE);
        disabled_.push_back(window);
    }
    // The job goes on even if the dialog cannot be opened; PollAbort then dispatches messages
    // without it.
    if (Open(owner_)) {
        Item(IDC_PRINTING_DOCUMENT).SetText(documentName);
        Item(IDC_PRINTING_PRINTER).SetText(PrnGetDescription());
        SetActiveWindow(Window());
        UpdateWindow(Window());
    }
    SetAbortProc(printer_.Dc(), AbortProcedure);
    documentOpen_ = Check(printer_.BeginDocument(documentName));
    return documentOpen_;
}

void PrnJob::ShowProgress(const PrnProgress& progress) {
    const bool counted = progress.totalPages != 0;
    // Page 3 of 10 shows as "3 / 10" when a total is known, else as "3".
    Item(IDC_PRINTING_PAGE)
        .SetText(counted ? Fraction(progress.page, progress.pagesPerCopy) : StrFromLong(progress.page));
    Item(IDC_PRINTING_COPY).SetText(Fraction(progress.copy, progress.copies));
    Item(IDC_PRINTING_TOTAL).SetNumber(progress.totalPages);
    Item(IDC_PRINTING_REMAINING).SetNumber(progress.pagesRemaining);
    for (const int id : {IDC_PRINTING_COPY, IDC_PRINTING_COPY_LABEL, IDC_PRINTING_TOTAL, IDC_PRINTING_TOTAL_LABEL,
                         IDC_PRINTING_REMAINING, IDC_PRINTING_REMAINING_LABEL}) {
        Item(id).Show(counted);
    }
}

bool PrnJob::PrintPage(const std::function<void()>& draw) {
    // Polling on both sides of the drawing catches a Cancel made before or during it; after one,
    // the page is not ended here.
    if (!PollAbort() || !Check(printer_.BeginPage())) return false;
    draw();
    return PollAbort() && Check(printer_.EndPage());
}

bool PrnJob::PollAbort() {
    MSG message;
    while (IsGoingOn() && PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            // The quit message is posted again for the program's main loop. Setting cancelled_
            // also ends this loop, which would otherwise fetch the same message over and over.
            PostQuitMessage(static_cast<int>(message.wParam));
            cancelled_ = true;
        } else if (!Window() || !IsDialogMessageA(Window(), &message)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
    }
    return IsGoingOn();
}

bool PrnJob::End() {
    // A cancelled or failed job skips EndDocument and keeps documentOpen_ set, which makes Close
    // abort the document.
    const bool printed = documentOpen_ && IsGoingOn() && Check(printer_.EndDocument());
    if (printed) documentOpen_ = false;
    Close();
    return printed;
}

BOOL CALLBACK PrnJob::AbortProcedure(HDC, int) {
    return !runningJob || runningJob->PollAbort();
}

bool PrnJob::OnCancel() {
    cancelled_ = MsgConfirm(text::kPrnAskCancel);
    // The dialog stays open after a confirmed Cancel; Close takes it down once the caller has left
    // its page loop.
    return false;
}

// The user may also cancel in a dialog of the spooler's, such as the one that asks for a file name.
bool PrnJob::Check(bool succeeded) {
    if (succeeded) return true;
    // Read before anything else can overwrite it. A call that fails after the user has cancelled
    // counts as part of the cancellation and brings up no error box.
    const DWORD reason = GetLastError();
    if (reason == ERROR_CANCELLED || reason == ERROR_PRINT_CANCELLED) cancelled_ = true;
    failed_ = !cancelled_;
    if (failed_) MsgError(text::kPrnFailed);
    return false;
}

// The owner is enabled before the dialog goes, or the system would activate another program.
void PrnJob::Close() {
    // Both End and the destructor come here. The exchanges leave nothing to abort or enable the
    // second time.
    if (std::exchange(documentOpen_, false)) printer_.AbortDocument();
    for (const HWND window : std::exchange(disabled_, {})) EnableWindow(window, TRUE);
    if (Window()) Dialog::End(IDCANCEL);
    runningJob = nullptr;
}

}  // namespace qv
