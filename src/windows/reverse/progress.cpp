#include "windows/reverse/progress.h"

#include <new>
#include <optional>
#include <string>

#include "engine/core/messages.h"
#include "engine/core/strings.h"
#include "windows/dbaccess/query_dialogs.h"
#include "windows/reverse/reverse_ids.h"
#include "windows/shell/frame_ids.h"
#include "windows/shell/messages_window.h"
#include "windows/shell/window.h"

namespace qv {
namespace {

constexpr POINT kMinimumSize{520, 280};
constexpr ULONGLONG kRedrawMs = 150;
constexpr COLORREF kBarColour = RGB(255, 0, 0);

// In dialog units, from the right and bottom edges.
constexpr int kMargin = 6;
constexpr int kOkFromRight = 42;
constexpr int kCancelFromRight = 82;

// One progress dialog is open at a time, in the Messages window's place; it outlives the run that opened it.
struct Progress {
    HWND dialog = nullptr;
    bool busy = false;
    const Text* cancelQuestion = nullptr;
    bool cancelled = false;
    int32_t percent = 0;
    int32_t line = 0;
    int32_t shownPercent = -1;
    int32_t shownLine = -1;
    ULONGLONG nextRedraw = 0;
};

Progress progress;

int ToPixelsX(HWND dialog, int units) {
    RECT rect{0, 0, units, 0};
    MapDialogRect(dialog, &rect);
    return rect.right;
}

void Place(HWND dialog, int id, int x, std::optional<int> width, std::optional<int> height = std::nullopt) {
    const HWND item = GetDlgItem(dialog, id);
    if (!item) return;
    RECT place{};
    GetWindowRect(item, &place);
    MapWindowRect(nullptr, dialog, &place);
    const int newWidth = width.value_or(place.right - place.left);
    const int newHeight = height.value_or(place.bottom - place.top);
    SetWindowPos(item, nullptr, x, place.top, newWidth, newHeight, SWP_NOZORDER | SWP_NOACTIVATE);
}

void Layout(HWND dialog) {
    const RECT client = WndGetClientRect(dialog);
    const int margin = ToPixelsX(dialog, kMargin);
    for (const int id : {IDC_REV_PROGRESS_RULE_TOP, IDC_REV_PROGRESS_RULE_BOTTOM}) {
        Place(dialog, id, margin, client.right - 2 * margin);
    }
    Place(dialog, IDC_MESSAGES_OK, client.right - ToPixelsX(dialog, kOkFromRight), std::nullopt);
    Place(dialog, IDCANCEL, client.right - ToPixelsX(dialog, kCancelFromRight), std::nullopt);
    const HWND text = GetDlgItem(dialog, IDC_MESSAGES_TEXT);
    RECT place{};
    GetWindowRect(text, &place);
    MapWindowRect(nullptr, dialog, &place);
    const RECT bottom{0, 0, 0, kMargin};
    RECT bottomPixels = bottom;
    MapDialogRect(dialog, &bottomPixels);
    SetWindowPos(text, nullptr, 0, 0, client.right - margin - place.left,
                 client.bottom - bottomPixels.bottom - place.top, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
    InvalidateRect(dialog, nullptr, TRUE);
}

// White, then red over the part done; all red at 100.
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

void ShowNumbers(bool now) {
    if (!progress.dialog || !IsWindow(progress.dialog)) return;
    const bool final = progress.percent >= 100;
    if (!now && !final && GetTickCount64() < progress.nextRedraw) return;
    progress.nextRedraw = GetTickCount64() + kRedrawMs;
    if (progress.line != progress.shownLine) {
        WndSetText(GetDlgItem(progress.dialog, IDC_REV_PROGRESS_LINE), StrFromLong(progress.line));
        progress.shownLine = progress.line;
    }
    if (progress.percent != progress.shownPercent) {
        WndSetText(GetDlgItem(progress.dialog, IDC_REV_PROGRESS_PERCENT), StrFromLong(progress.percent));
        InvalidateRect(GetDlgItem(progress.dialog, IDC_REV_PROGRESS_BAR), nullptr, FALSE);
        progress.shownPercent = progress.percent;
    }
    (void)MwnGetWindow();  // Shows the lines that wait.
    UpdateWindow(progress.dialog);
}

void SetBusy(bool busy) {
    progress.busy = busy;
    if (!progress.dialog) return;
    EnableWindow(GetDlgItem(progress.dialog, IDC_MESSAGES_OK), !busy);
    EnableWindow(GetDlgItem(progress.dialog, IDCANCEL), !busy || progress.cancelQuestion);
}

void AskToCancel() {
    if (!progress.cancelQuestion || progress.cancelled) return;
    progress.cancelled = MsgAsk(*progress.cancelQuestion) == MsgAnswer::Yes;
    // The box belongs to the frame, which it activates as it closes, and that would hide the dialog and its log.
    if (IsWindow(progress.dialog)) SetActiveWindow(progress.dialog);
}

bool IsInput(UINT message) {
    return (message >= WM_NCMOUSEMOVE && message <= WM_NCMBUTTONDBLCLK) ||
           (message >= WM_KEYFIRST && message <= WM_KEYLAST) || (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST);
}

// The program stays drawn while the run works; what the user does elsewhere is dropped, and in the dialog only Cancel
// and the text's scroll bar take effect.
void PumpMessages() {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(message.wParam));
            return;
        }
        const bool ours =
            progress.dialog && (message.hwnd == progress.dialog || IsChild(progress.dialog, message.hwnd));
        if (IsInput(message.message) && !ours) continue;
        if (ours && IsDialogMessageA(progress.dialog, &message)) continue;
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
            if (wParam != IDC_REV_PROGRESS_BAR) break;
            DrawBar(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
            return TRUE;
        case WM_SETCURSOR:
            if (!progress.busy) break;
            SetCursor(LoadCursorA(nullptr, IDC_WAIT));
            SetWindowLongPtrA(dialog, DWLP_MSGRESULT, TRUE);
            return TRUE;
        case WM_COMMAND:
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
    MsgOutOfMemory();
    return FALSE;
}

}  // namespace

RevProgressDialog::RevProgressDialog(HWND owner, int templateId, std::string_view dbmsName, std::string_view source) {
    progress = {};
    if (!MwnOpenModeless(owner, templateId, ProgressProc)) return;
    progress.dialog = MwnGetWindow();
    WndSetText(GetDlgItem(progress.dialog, IDC_REV_PROGRESS_DBMS), dbmsName);
    WndSetText(GetDlgItem(progress.dialog, IDC_REV_PROGRESS_SOURCE), source);
    SetBusy(true);
    ShowNumbers(true);
}

RevProgressDialog::~RevProgressDialog() {
    ShowNumbers(true);
    SetBusy(false);
    progress.cancelQuestion = nullptr;
}

bool RevProgressDialog::IsOpen() const {
    return progress.dialog && IsWindow(progress.dialog);
}

HWND RevProgressDialog::Window() const {
    return IsOpen() ? progress.dialog : nullptr;
}

void RevProgressDialog::AllowCancel(const Text& question) {
    progress.cancelQuestion = &question;
    SetBusy(progress.busy);
}

void RevProgressDialog::SetProgress(int32_t percent) {
    progress.percent = std::clamp(percent, 0, 100);
    ShowNumbers(false);
}

void RevProgressDialog::SetLineNumber(int32_t line) {
    progress.line = line;
    ShowNumbers(false);
}

void RevProgressDialog::Log(std::string_view line) {
    (void)MwnAppendText(line);
}

bool RevProgressDialog::IsCancelled() {
    static ULONGLONG nextPump = 0;
    if (GetTickCount64() >= nextPump) {
        nextPump = GetTickCount64() + kRedrawMs / 3;
        PumpMessages();
    }
    return progress.cancelled;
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
