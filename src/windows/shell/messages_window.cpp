/*
 * Gathers lines written by long work and shows them in batches in the pane of one modeless dialog.
 * The engine calls the LogHost methods, which append to the pending text in the shared `slot`;
 * RefreshWhenDue moves that text to the pane while the work runs, and a one-shot timer delivers
 * the rest once messages are read again. Opening and closing go through the same slot, which also
 * carries the kept text from one dialog to the next. Pending lines have to reach the pane before
 * its text is read, and MwnGetWindow sees to that.
 */
#include "windows/shell/messages_window.h"

#include <windowsx.h>

#include <new>
#include <string>
#include <utility>

#include "engine/core/messages.h"
#include "engine/core/strings.h"
#include "windows/shell/app_state.h"
#include "windows/shell/choosers.h"
#include "windows/shell/frame.h"
#include "windows/shell/frame_ids.h"
#include "windows/shell/look3d.h"
#include "windows/shell/message_pane.h"
#include "windows/shell/status_bar.h"
#include "windows/shell/window.h"

namespace qv {
namespace {

constexpr POINT kMinimumSize{360, 180};
constexpr UINT kRefreshMs = 200;

// In dialog units.
constexpr int kMargin = 2;
// Counted from the right edge: the left sides of OK, Cancel and Erase lie 34, 68 and 102 units
// from it.
constexpr int kButtonStep = 34;
constexpr int kBarHeight = 20;

// Lines are gathered and added a few times a second, and the pane draws them once; whoever reads the pane has them all.
struct Slot {
    HWND dialog = nullptr;
    // Written by Close(true) only. Close(false) leaves it as it was, so the next opening shows the
    // text last kept.
    std::string keptText;
    std::string pendingLines;
    ULONGLONG nextRefresh = 0;
    UINT_PTR timer = 0;
    bool showsPercentage = false;
    void (*print)(HWND, std::string_view) = nullptr;
};

Slot slot;

bool IsEditControl(HWND window) {
    return window && StrEqualNoCase(WndGetClassName(window), "Edit");
}

// The Messages window's own pane, or the edit control of another dialog in the slot.
HWND EditPane(HWND dialog) {
    const HWND pane = GetDlgItem(dialog, IDC_MESSAGES_TEXT);
    return MwnIsPane(pane) || IsEditControl(pane) ? pane : nullptr;
}

// The batch leaves the slot before the pane gets any message, so a nested call finds nothing to
// add a second time. Without a pane the batch is dropped.
void ShowPendingLines() {
    if (slot.pendingLines.empty()) return;
    const std::string lines = std::exchange(slot.pendingLines, {});
    const HWND pane = EditPane(slot.dialog);
    if (!pane) return;
    const int end = GetWindowTextLengthA(pane);
    Edit_LimitText(pane, 0);
    // An empty selection at the end makes EM_REPLACESEL append, wherever the user had the caret.
    Edit_SetSel(pane, end, end);
    SendMessageA(pane, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(lines.c_str()));
    Edit_ScrollCaret(pane);
}

// Timers run only when the work is over, or waits for the user.
void CALLBACK CatchUp(HWND, UINT, UINT_PTR, DWORD) {
    // Clearing the id lets the next RefreshWhenDue start a new timer; killing it makes this one
    // fire once.
    KillTimer(nullptr, std::exchange(slot.timer, 0));
    ShowPendingLines();
    // Text that something else has put in the status bar since then does not end in a percent sign
    // and stays.
    if (std::exchange(slot.showsPercentage, false) && SbrGetText().ends_with('%')) SbrSetText("");
}

// True only when it has refreshed, which Progress uses as its own brake. The timer is set first,
// so lines that come too early are still shown later.
bool RefreshWhenDue() {
    if (slot.timer == 0) slot.timer = SetTimer(nullptr, 0, USER_TIMER_MINIMUM, CatchUp);
    if (GetTickCount64() < slot.nextRefresh) return false;
    ShowPendingLines();
    // Paints at once, because WM_PAINT would otherwise wait for a message loop that the running
    // work does not reach.
    if (slot.dialog) RedrawWindow(slot.dialog, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    // Counted from the end of the drawing: after a refresh that ends at tick 5000, calls return
    // false until tick 5200.
    slot.nextRefresh = GetTickCount64() + kRefreshMs;
    return true;
}

// Callers make sure that the slot is empty. WM_INITDIALOG arrives before `slot.dialog` is set, so
// Initialize must work with the handle it is given.
bool OpenInSlot(HWND owner, int templateId, DLGPROC procedure, LPARAM parameter) {
    static const bool paneRegistered = MwnRegisterPane();
    MwnSetPaneCatchUp(ShowPendingLines);
    slot.pendingLines.clear();
    if (!paneRegistered) return false;
    slot.dialog = CreateDialogParamA(AppGetInstanceHandle(), MAKEINTRESOURCEA(templateId),
                                     owner ? owner : FrmGetFrameWindow(), procedure, parameter);
    if (slot.dialog) ShowWindow(slot.dialog, SW_SHOW);
    return slot.dialog != nullptr;
}

// The dialog also goes with its owner.
bool IsSlotFilled() {
    if (slot.dialog && !IsWindow(slot.dialog)) slot.dialog = nullptr;
    return slot.dialog != nullptr;
}

class MessagesLog final : public LogHost {
public:
    bool Show() override { return IsSlotFilled() || OpenInSlot(nullptr, IDD_MESSAGES, MwnDialogProc, 0); }

    bool AddLine(std::string_view line) override {
        if (!IsSlotFilled()) return false;
        // The break goes before the line, so nothing here adds an empty row at the end.
        slot.pendingLines.append(kLineBreak).append(line);
        RefreshWhenDue();
        return true;
    }

    void Clear() override {
        slot.keptText.clear();
        slot.pendingLines.clear();
        if (const HWND pane = EditPane(slot.dialog)) WndSetText(pane, "");
    }

    bool Close(bool keepText) override {
        if (!IsSlotFilled()) return false;
        // MwnGetWindow brings the pending lines into the pane first, so the kept text is complete.
        if (keepText) slot.keptText = WndGetText(EditPane(MwnGetWindow()));
        // The slot is emptied before the window goes, so code that runs during the destruction
        // finds no dialog there.
        DestroyWindow(std::exchange(slot.dialog, nullptr));
        return true;
    }

    bool Progress(std::size_t done, std::size_t total) override {
        // True means go on. Esc is therefore looked at only when a refresh is due, not in every
        // call.
        if (!RefreshWhenDue()) return true;
        // The system would cover a window that reads no messages with a frozen picture of it.
        DisableProcessWindowsGhosting();
        if (total > 0) {
            // Multiplying in 64 bits keeps a large count from overflowing where size_t has 32; 1
            // of 3 gives "33 %".
            SbrSetText(std::to_string(uint64_t{100} * done / total) + " %");
            slot.showsPercentage = true;
        }
        return !AppIsEscPressed();
    }
};

POINT ToPixels(HWND dialog, int x, int y) {
    RECT rect{x, y};
    MapDialogRect(dialog, &rect);
    return {rect.left, rect.top};
}

// Only the buttons move; the bar and the pane keep their corners and change size. With a client
// height of 300, a margin of 3 and a bar of 32 pixels, `top` is 35 and the pane gets 262.
void Layout(HWND dialog) {
    constexpr UINT kInPlace = SWP_NOZORDER | SWP_NOACTIVATE;
    const RECT client = WndGetClientRect(dialog);
    const HWND bar = GetDlgItem(dialog, IDC_MESSAGES_BAR);
    const POINT barSize = ToPixels(dialog, kMargin, kBarHeight);
    if (bar) SetWindowPos(bar, nullptr, 0, 0, client.right + barSize.x, barSize.y, kInPlace | SWP_NOMOVE);
    int offset = 0;
    for (const int id : {IDC_MESSAGES_OK, IDCANCEL, IDC_MESSAGES_ERASE}) {
        const POINT place = ToPixels(dialog, offset += kButtonStep, kMargin);
        SetWindowPos(GetDlgItem(dialog, id), nullptr, client.right - place.x, place.y, 0, 0, kInPlace | SWP_NOSIZE);
    }
    const POINT margin = ToPixels(dialog, kMargin, kMargin);
    const LONG top = margin.y + (bar ? barSize.y : 0);
    SetWindowPos(GetDlgItem(dialog, IDC_MESSAGES_TEXT), nullptr, 0, 0, client.right - 2 * margin.x,
                 client.bottom - margin.y - top, kInPlace | SWP_NOMOVE);
    // The frame from FramePane lies on the dialog itself, so the old one must be erased after a
    // change of size.
    InvalidateRect(dialog, nullptr, TRUE);
}

// The dialog frames its edit controls; any other pane is framed here.
void FramePane(HWND dialog) {
    const HWND pane = GetDlgItem(dialog, IDC_MESSAGES_TEXT);
    // Leaving before BeginPaint keeps the update region whole for the dialog's default painting.
    if (!pane || IsEditControl(pane) || !DlgIs3dLook()) return;
    RECT place{};
    GetWindowRect(pane, &place);
    MapWindowRect(nullptr, dialog, &place);
    InflateRect(&place, 1, 1);
    PAINTSTRUCT paint;
    BtnDraw3dRect(BeginPaint(dialog, &paint), place, Btn3dStyle::Sunken);
    EndPaint(dialog, &paint);
}

void Initialize(HWND dialog) {
    const HICON icon = LoadIconA(AppGetInstanceHandle(), MAKEINTRESOURCEA(IDI_PROGRAM));
    SendMessageA(dialog, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
    if (const HWND pane = EditPane(dialog)) {
        Edit_LimitText(pane, 0);
        WndSetText(pane, slot.keptText);
    }
    // Checked only here: a printer set while the dialog is open enables the button at the next
    // opening.
    EnableWindow(GetDlgItem(dialog, IDC_MESSAGES_PRINT), slot.print != nullptr);
}

// The receiver gets the whole text, not the selection, as a view that is valid only during the
// call.
void HandOverText(HWND dialog, void (*receiver)(HWND, std::string_view)) {
    const std::string text = WndGetText(EditPane(dialog));
    if (receiver && !text.empty()) receiver(dialog, text);
}

bool RunCommand(HWND dialog, int id) {
    const HWND pane = EditPane(dialog);
    switch (id) {
        // Closing destroys `dialog`, so nothing after this may use it.
        case IDCANCEL: MwnLogHost().Close(false); break;
        case IDC_MESSAGES_OK: MwnLogHost().Close(true); break;
        case IDC_MESSAGES_SAVE:
            HandOverText(dialog, [](HWND owner, std::string_view text) { FilSaveTextFile(owner, text); });
            break;
        case IDC_MESSAGES_PRINT: HandOverText(dialog, slot.print); break;
        case IDC_MESSAGES_CUT: SendMessageA(pane, WM_CUT, 0, 0); break;
        case IDC_MESSAGES_COPY: SendMessageA(pane, WM_COPY, 0, 0); break;
        case IDC_MESSAGES_PASTE: SendMessageA(pane, WM_PASTE, 0, 0); break;
        // Empties the pane but not `slot.keptText`, unlike Clear.
        case IDC_MESSAGES_ERASE:
            Edit_SetSel(pane, 0, -1);
            SendMessageA(pane, WM_CLEAR, 0, 0);
            break;
        default: return false;
    }
    return true;
}

}  // namespace

LogHost& MwnLogHost() {
    static MessagesLog log;
    return log;
}

bool MwnOpenModeless(HWND owner, int templateId, DLGPROC procedure, LPARAM parameter) {
    MwnLogHost().Close(false);
    MwnLogHost().Clear();
    return OpenInSlot(owner, templateId, procedure, parameter);
}

HWND MwnGetWindow() {
    if (IsSlotFilled()) ShowPendingLines();
    return slot.dialog;
}

// The handler catches bad_alloc here because an exception must not travel through the system code
// that called this procedure.
INT_PTR CALLBACK MwnDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) try {
    if (const auto result = DlgPreprocess3dLook(dialog, message, wParam, lParam)) return *result;
    switch (message) {
        case WM_INITDIALOG: Initialize(dialog); return TRUE;
        case WM_SIZE: Layout(dialog); return TRUE;
        case WM_GETMINMAXINFO: reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize = kMinimumSize; return TRUE;
        case WM_PAINT: FramePane(dialog); return FALSE;
        case WM_COMMAND: return RunCommand(dialog, LOWORD(wParam));
        default: return FALSE;
    }
} catch (const std::bad_alloc&) {
    MsgOutOfMemory();
    return FALSE;
}

void MwnSetTextPrinter(void (*print)(HWND owner, std::string_view text)) {
    slot.print = print;
}

}  // namespace qv
