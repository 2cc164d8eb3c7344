/*
 * Shows the progress of one long run and keeps the program painting meanwhile. PgdOpen resets the
 * shared state, opens the dialog and marks it busy; the run then reports with PgdSetPercent, calls
 * PgdPumpMessages and looks at PgdIsCancelled. The dialog procedure handles layout, the bar and
 * Cancel, and passes the rest to the Messages window's procedure. While busy it swallows the
 * commands itself. The dialog may be closed after the run, so functions that touch its controls
 * check IsOpen first.
 */
#include "windows/shell/progress_dialog.h"

#include <algorithm>
#include <new>
#include <optional>

#include "engine/core/strings.h"
#include "windows/shell/frame_ids.h"
#include "windows/shell/messages_window.h"
#include "windows/shell/window.h"

namespace qv {
namespace {

constexpr POINT kMinimumSize{520, 280};
constexpr COLORREF kBarColour = RGB(255, 0, 0);

// In dialog units, from the right and bottom edges.
constexpr int kMargin = 6;
constexpr int kOkFromRight = 42;
constexpr int kCancelFromRight = 82;

struct Progress {
    HWND dialog = nullptr;
    PgdControls controls{};
    PgdRules rules;
    bool busy = false;
    const Text* cancelQuestion = nullptr;
    bool cancelled = false;
    int32_t percent = 0;
};

// One state serves the dialog procedure and the Pgd functions, so a second PgdOpen replaces that
// of the first.
Progress progress;

bool IsOpen() {
    // The handle is not cleared when the dialog is destroyed, hence the IsWindow test.
    return progress.dialog && IsWindow(progress.dialog);
}

int ToPixelsX(HWND dialog, int units) {
    RECT rect{0, 0, units, 0};
    MapDialogRect(dialog, &rect);
    return rect.right;
}

// Moves a control sideways and keeps its top and height. Without a width it keeps that too. Ids
// that the template lacks are skipped.
void Place(HWND dialog, int id, int x, std::optional<int> width) {
    const HWND item = GetDlgItem(dialog, id);
    if (!item) return;
    RECT place{};
    GetWindowRect(item, &place);
    // GetWindowRect gives screen coordinates, while SetWindowPos expects those of the parent's
    // client area.
    MapWindowRect(nullptr, dialog, &place);
    SetWindowPos(item, nullptr, x, place.top, width.value_or(place.right - place.left), place.bottom - place.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

// The template places the controls; the rules and the text grow with the dialog, the buttons keep to its right.
void Layout(HWND dialog) {
    const RECT client = WndGetClientRect(dialog);
    const int margin = ToPixelsX(dialog, kMargin);
    for (const int id : progress.controls.rules) Place(dialog, id, margin, client.right - 2 * margin);
    Place(dialog, IDC_MESSAGES_OK, client.right - ToPixelsX(dialog, kOkFromRight), std::nullopt);
    Place(dialog, IDCANCEL, client.right - ToPixelsX(dialog, kCancelFromRight), std::nullopt);
    const HWND text = GetDlgItem(dialog, IDC_MESSAGES_TEXT);
    RECT place{};
    GetWindowRect(text, &place);
    MapWindowRect(nullptr, dialog, &place);
    // The margin is converted separately for the bottom edge, since dialog units differ in pixels
    // between across and down.
    RECT bottom{0, 0, 0, kMargin};
    MapDialogRect(dialog, &bottom);
    // SWP_NOMOVE makes the 0, 0 position void. The size is held at 0 or more, as the subtraction
    // turns negative when the client area ends before the text begins.
    SetWindowPos(text, nullptr, 0, 0, std::max<int>(0, client.right - margin - place.left),
                 std::max<int>(0, client.bottom - bottom.bottom - place.top),
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
    InvalidateRect(dialog, nullptr, TRUE);
}

// White at 0 %, then red over the part done, and all red at 100 %.
void DrawBar(const DRAWITEMSTRUCT& item) {
    const RECT whole = item.rcItem;
    FillRect(item.hDC, &whole, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    RECT done = whole;
    // Multiplying first keeps the integer division exact enough: 200 pixels at 25 % give 200 * 25
    // / 100 = 50, whereas 25 / 100 alone would be 0.
    done.right = whole.left + (whole.right - whole.left) * progress.percent / 100;
    if (done.right <= done.left) return;
    const HBRUSH red = CreateSolidBrush(kBarColour);
    FillRect(item.hDC, &done, red);
    DeleteObject(red);
}

void AskToCancel() {
    // Without a question there is nothing to cancel, and a run already cancelled is not asked
    // about again.
    if (!progress.cancelQuestion || progress.cancelled) return;
    progress.cancelled = MsgAsk(*progress.cancelQuestion) == MsgAnswer::Yes;
    // Messages are handled while the question is up, so the dialog may be gone by the time it is
    // answered.
    if (!IsOpen()) return;
    if (progress.cancelled && progress.rules.greyCancelOnceCancelled) {
        EnableWindow(GetDlgItem(progress.dialog, IDCANCEL), FALSE);
    }
    // The box belongs to the frame, which it activates as it closes, and that would hide the dialog and its lines.
    SetActiveWindow(progress.dialog);
}

bool IsUserInput(const MSG& message) {
    const auto within = [&](UINT first, UINT last) { return message.message >= first && message.message <= last; };
    // This exception must precede the range test below, because WM_SYSKEYDOWN lies between
    // WM_KEYFIRST and WM_KEYLAST and would be taken for input to drop.
    if (progress.rules.taskSwitchKeys && message.message == WM_SYSKEYDOWN &&
        (message.wParam == VK_TAB || message.wParam == VK_ESCAPE)) {
        return false;
    }
    return within(WM_NCMOUSEMOVE, WM_NCMBUTTONDBLCLK) || within(WM_KEYFIRST, WM_KEYLAST) ||
           within(WM_MOUSEFIRST, WM_MOUSELAST) || (progress.rules.taskSwitchKeys && message.message == WM_SETCURSOR);
}

INT_PTR CALLBACK ProgressProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) try {
    switch (message) {
        case WM_INITDIALOG:
            // The Messages window's own setup comes first, then the controls are fitted to the
            // actual size of the dialog.
            MwnDialogProc(dialog, message, wParam, lParam);
            Layout(dialog);
            return TRUE;
        case WM_SIZE: Layout(dialog); return TRUE;
        case WM_GETMINMAXINFO: reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize = kMinimumSize; return TRUE;
        case WM_DRAWITEM:
            if (static_cast<int>(wParam) != progress.controls.bar) break;
            DrawBar(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
            return TRUE;
        case WM_SETCURSOR:
            if (!progress.busy) break;
            SetCursor(LoadCursorA(nullptr, IDC_WAIT));
            // A dialog procedure hands back a message's result through DWLP_MSGRESULT. TRUE here
            // stops further processing that would replace the hourglass.
            SetWindowLongPtrA(dialog, DWLP_MSGRESULT, TRUE);
            return TRUE;
        case WM_COMMAND:
            // While busy, commands other than Cancel are swallowed; when idle, they go on to the
            // Messages window's procedure.
            if (!progress.busy) break;
            if (LOWORD(wParam) == IDCANCEL) AskToCancel();
            return TRUE;
        case WM_CLOSE:
            if (!progress.busy) break;
            AskToCancel();
            return TRUE;
        default: break;
    }
    return MwnDialogProc(dialog, message, wParam, lParam);
} catch (const std::bad_alloc&) {
    // The exception is stopped here, since it must not pass through the system code that called
    // the procedure.
    MsgOutOfMemory();
    return FALSE;
}

}  // namespace

bool PgdOpen(HWND owner, int templateId, PgdControls controls, PgdRules rules) {
    // The state must be set before the dialog is created: WM_INITDIALOG arrives during creation,
    // and Layout already reads the control ids from it.
    progress = {.controls = controls, .rules = rules};
    if (!MwnOpenModeless(owner, templateId, ProgressProc)) return false;
    progress.dialog = MwnGetWindow();
    PgdSetPercent(0);
    PgdSetBusy(true);
    return true;
}

HWND PgdWindow() {
    return IsOpen() ? progress.dialog : nullptr;
}

void PgdSetBusy(bool busy) {
    progress.busy = busy;
    if (!IsOpen()) return;
    // Cancel stays usable during a run if there is a question to ask, unless it has been confirmed
    // and the rules want it grey from then on.
    const bool canCancel = progress.cancelQuestion && !(progress.cancelled && progress.rules.greyCancelOnceCancelled);
    EnableWindow(GetDlgItem(progress.dialog, IDC_MESSAGES_OK), !busy);
    EnableWindow(GetDlgItem(progress.dialog, IDCANCEL), !busy || canCancel);
}

void PgdAllowCancel(const Text& question) {
    // Only the address is kept, so the question must outlive the run. Calling PgdSetBusy with the
    // unchanged state enables the Cancel button.
    progress.cancelQuestion = &question;
    PgdSetBusy(progress.busy);
}

bool PgdIsBusy() {
    return progress.busy;
}

bool PgdIsCancelled() {
    return progress.cancelled;
}

void PgdSetPercent(int32_t percent) {
    // Values outside the range are pulled in: 120 counts as 100, and -5 as 0.
    progress.percent = std::clamp(percent, 0, 100);
    if (!IsOpen()) return;
    WndSetText(GetDlgItem(progress.dialog, progress.controls.percent), StrFromLong(progress.percent));
    // No background erase is asked for, because DrawBar fills the whole bar itself; this avoids
    // flicker.
    InvalidateRect(GetDlgItem(progress.dialog, progress.controls.bar), nullptr, FALSE);
}

int32_t PgdPercent() {
    return progress.percent;
}

void PgdPumpMessages() {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(message.wParam));
            // Leaving at once matters: the loop would otherwise fetch the quit message it has just
            // posted again.
            return;
        }
        const bool ours = IsOpen() && (message.hwnd == progress.dialog || IsChild(progress.dialog, message.hwnd));
        if (ours && IsDialogMessageA(progress.dialog, &message)) continue;
        // Input for other windows is dropped here, while paint messages, timers and the like still
        // go out. The dialog's own messages that IsDialogMessageA did not take are dispatched as
        // usual.
        if (!ours && IsUserInput(message)) continue;
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

}  // namespace qv
