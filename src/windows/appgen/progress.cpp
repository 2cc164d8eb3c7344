#include "windows/appgen/progress.h"

#include <algorithm>
#include <new>
#include <optional>

#include "engine/core/messages.h"
#include "engine/core/strings.h"
#include "windows/appgen/generator_ids.h"
#include "windows/appgen/generator_texts.h"
#include "windows/shell/frame_ids.h"
#include "windows/shell/messages_window.h"
#include "windows/shell/window.h"

namespace qv {
namespace {

constexpr POINT kMinimumSize{520, 280};
constexpr COLORREF kBarColour = RGB(255, 0, 0);

// In dialog units.
constexpr int kMargin = 6;
constexpr int kOkFromRight = 42;
constexpr int kCancelFromRight = 82;
constexpr int kButtonsTop = 34;
constexpr int kTextTop = 72;

// One pass runs at a time; its window outlives it with the pass's lines.
struct Progress {
    HWND dialog = nullptr;
    int32_t total = 0;
    int32_t percent = 0;
    int32_t windowsMade = 0;
    bool cancelled = false;
    bool running = false;
};

Progress progress;

RECT ToPixels(HWND dialog, RECT units) {
    MapDialogRect(dialog, &units);
    return units;
}

void Layout(HWND dialog) {
    const RECT client = WndGetClientRect(dialog);
    const RECT units = ToPixels(dialog, {kMargin, kButtonsTop, kOkFromRight, kTextTop});
    const RECT fromRight = ToPixels(dialog, {kCancelFromRight, 0, 0, 0});
    const auto place = [dialog](int id, std::optional<int> x, std::optional<int> y, std::optional<int> width,
                                std::optional<int> height) {
        const HWND item = GetDlgItem(dialog, id);
        RECT now{};
        GetWindowRect(item, &now);
        MapWindowRect(nullptr, dialog, &now);
        SetWindowPos(item, nullptr, x.value_or(now.left), y.value_or(now.top), width.value_or(now.right - now.left),
                     height.value_or(now.bottom - now.top), SWP_NOZORDER | SWP_NOACTIVATE);
    };
    const int margin = units.left;
    for (const int id : {IDC_AGN_PROGRESS_RULE_TOP, IDC_AGN_PROGRESS_RULE_BOTTOM})
        place(id, margin, std::nullopt, client.right - 2 * margin, std::nullopt);
    place(IDC_MESSAGES_OK, client.right - units.right, units.top, std::nullopt, std::nullopt);
    place(IDCANCEL, client.right - fromRight.left, units.top, std::nullopt, std::nullopt);
    place(IDC_MESSAGES_TEXT, margin, units.bottom, client.right - 2 * margin,
          std::max<int>(0, client.bottom - units.bottom - margin));
    InvalidateRect(dialog, nullptr, TRUE);
}

// White at 0 %, then red over the part done, and all red at 100 %.
void DrawBar(const DRAWITEMSTRUCT& item) {
    const RECT whole = item.rcItem;
    FillRect(item.hDC, &whole, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    RECT done = whole;
    done.right = whole.left + (whole.right - whole.left) * progress.percent / 100;
    if (done.right <= done.left) return;
    const HBRUSH red = CreateSolidBrush(kBarColour);
    FillRect(item.hDC, &done, red);
    DeleteObject(red);
}

void ShowPercent(int32_t percent) {
    progress.percent = std::clamp(percent, 0, 100);
    if (!IsWindow(progress.dialog)) return;
    WndSetText(GetDlgItem(progress.dialog, IDC_AGN_PROGRESS_PERCENT), StrFromLong(progress.percent));
    InvalidateRect(GetDlgItem(progress.dialog, IDC_AGN_PROGRESS_BAR), nullptr, FALSE);
}

void ShowCount(int32_t windowsMade) {
    progress.windowsMade = windowsMade;
    if (!IsWindow(progress.dialog)) return;
    WndSetText(GetDlgItem(progress.dialog, IDC_AGN_PROGRESS_COUNT), StrFromLong(windowsMade));
    (void)MwnGetWindow();  // Shows the lines that wait.
    UpdateWindow(progress.dialog);
}

void SetRunning(bool running) {
    progress.running = running;
    if (!IsWindow(progress.dialog)) return;
    EnableWindow(GetDlgItem(progress.dialog, IDC_MESSAGES_OK), !running);
    EnableWindow(GetDlgItem(progress.dialog, IDCANCEL), !running || !progress.cancelled);
}

void AskToCancel() {
    if (progress.cancelled) return;
    if (MsgAsk(text::kAgnAskCancelGeneration) != MsgAnswer::Yes) return;
    progress.cancelled = true;
    EnableWindow(GetDlgItem(progress.dialog, IDCANCEL), FALSE);
    // The box belongs to the frame, which it activates as it closes.
    if (IsWindow(progress.dialog)) SetActiveWindow(progress.dialog);
}

// Alt+Tab and Alt+Esc still reach the system, so that the user can turn to another program.
bool IsUserInput(const MSG& message) {
    const auto within = [&](UINT first, UINT last) { return message.message >= first && message.message <= last; };
    if (message.message == WM_SYSKEYDOWN && (message.wParam == VK_TAB || message.wParam == VK_ESCAPE)) return false;
    return within(WM_NCMOUSEMOVE, WM_NCMBUTTONDBLCLK) || within(WM_KEYFIRST, WM_KEYLAST) ||
           within(WM_MOUSEFIRST, WM_MOUSELAST) || message.message == WM_SETCURSOR;
}

void PumpMessages() {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(message.wParam));
            return;
        }
        const bool ours =
            IsWindow(progress.dialog) && (message.hwnd == progress.dialog || IsChild(progress.dialog, message.hwnd));
        if (ours && IsDialogMessageA(progress.dialog, &message)) continue;
        if (!ours && IsUserInput(message)) continue;
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

INT_PTR CALLBACK ProgressProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) try {
    switch (message) {
        case WM_INITDIALOG:
            MwnDialogProc(dialog, message, wParam, lParam);
            Layout(dialog);
            return TRUE;
        case WM_SIZE: Layout(dialog); return TRUE;
        case WM_GETMINMAXINFO: reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize = kMinimumSize; return TRUE;
        case WM_DRAWITEM:
            if (wParam != IDC_AGN_PROGRESS_BAR) break;
            DrawBar(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
            return TRUE;
        case WM_SETCURSOR:
            if (!progress.running) break;
            SetWindowLongPtrA(dialog, DWLP_MSGRESULT, TRUE);
            return TRUE;
        case WM_COMMAND:
            if (!progress.running) break;
            if (LOWORD(wParam) == IDCANCEL) AskToCancel();
            return TRUE;
        case WM_CLOSE:
            if (!progress.running) break;
            AskToCancel();
            return TRUE;
        default: break;
    }
    return MwnDialogProc(dialog, message, wParam, lParam);
} catch (const std::bad_alloc&) {
    MsgOutOfMemory();
    return FALSE;
}

}  // namespace

int32_t AgnCountProgressSteps(bool firstMenu, bool secondMenu, bool application, int32_t windowRecords) {
    return int32_t{firstMenu} + int32_t{secondMenu} + (application ? 2 : 0) + windowRecords;
}

AgnProgressWindow::AgnProgressWindow(HWND owner, std::string_view application, std::string_view library,
                                     int32_t totalSteps)
    : owner_(owner) {
    progress = {.total = totalSteps};
    if (!MwnOpenModeless(owner, IDD_AGN_PROGRESS, ProgressProc)) return;
    progress.dialog = MwnGetWindow();
    WndSetText(GetDlgItem(progress.dialog, IDC_AGN_PROGRESS_APPLICATION), application);
    WndSetText(GetDlgItem(progress.dialog, IDC_AGN_PROGRESS_LIBRARY), library);
    ShowPercent(0);
    ShowCount(0);
    SetRunning(true);
    if (owner_) ShowWindow(owner_, SW_HIDE);
}

AgnProgressWindow::~AgnProgressWindow() {
    if (!finished_) Finish(progress.windowsMade);
}

bool AgnProgressWindow::IsOpen() const {
    return progress.dialog && IsWindow(progress.dialog);
}

HWND AgnProgressWindow::Window() const {
    return IsOpen() ? progress.dialog : nullptr;
}

void AgnProgressWindow::Update(int32_t stepsDone, int32_t windowsMade) {
    if (stepsDone == progress.total) {
        ShowPercent(100);
    } else if (progress.total > 0) {
        ShowPercent(std::min(stepsDone * 100 / progress.total, 100));
    }
    ShowCount(windowsMade);
    PumpMessages();
}

bool AgnProgressWindow::IsCancelled() const {
    return progress.cancelled;
}

void AgnProgressWindow::Finish(int32_t windowsMade) {
    finished_ = true;
    if (!progress.cancelled) ShowPercent(100);
    ShowCount(windowsMade);
    SetRunning(false);
    if (IsOpen()) EnableWindow(GetDlgItem(progress.dialog, IDCANCEL), TRUE);
    if (owner_ && IsWindow(owner_)) ShowWindow(owner_, SW_SHOW);
}

}  // namespace qv
