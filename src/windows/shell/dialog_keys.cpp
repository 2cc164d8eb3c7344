/*
 * Handles F1 and F6 in dialogs through a message-filter hook, which sees a key before the dialog
 * manager acts on it. DlgKeyHook objects share one hook: the first installs it and the last
 * removes it. The hook procedure hands dialog messages to HandleKey and swallows those that it
 * reports as done.
 */
#include "engine/core/owned.h"
#include "engine/core/strings.h"
#include "windows/shell/dialog.h"
#include "windows/shell/window.h"

namespace qv {
namespace {

Owned<HHOOK, UnhookWindowsHookEx> hook;
int hookUsers = 0;

bool IsGrid(HWND window) {
    return StrEqualNoCase(WndGetClassName(window), "QVDataTbl");
}

// The dialog's own child that holds a window, such as the grid round an in-place editor.
HWND ControlHolding(HWND window) {
    const HWND dialog = GetAncestor(window, GA_ROOT);
    while (window != dialog && GetParent(window) != dialog) window = GetParent(window);
    return window;
}

// Walks back through the siblings, whose order is also the tab order. False, when the control is
// itself a grid or no visible grid precedes it, lets F6 go on to the dialog.
bool FocusPrecedingGrid(HWND control) {
    if (IsGrid(control)) return false;
    for (HWND sibling = control; sibling; sibling = GetWindow(sibling, GW_HWNDPREV)) {
        if (!IsGrid(sibling) || !IsWindowVisible(sibling)) continue;
        SetFocus(sibling);
        return true;
    }
    return false;
}

// The dialog that holds the control, which may itself be inside a window.
HWND DialogHolding(HWND window) {
    for (HWND dialog = window; dialog; dialog = GetParent(dialog)) {
        if (WndGetClassName(dialog) == "#32770") return dialog;
    }
    return GetAncestor(window, GA_ROOT);
}

bool HandleKey(const MSG& message) {
    if (message.message != WM_KEYDOWN || !message.hwnd) return false;
    if (message.wParam == VK_F6) return FocusPrecedingGrid(ControlHolding(message.hwnd));
    if (message.wParam != VK_F1) return false;
    PostMessageA(DialogHolding(message.hwnd), WM_COMMAND, IDC_HELP_BUTTON, 0);
    return true;
}

LRESULT CALLBACK DlgKeyHookProc(int code, WPARAM wParam, LPARAM lParam) {
    if (code == MSGF_DIALOGBOX && HandleKey(*reinterpret_cast<const MSG*>(lParam))) return 1;
    return CallNextHookEx(hook.Get(), code, wParam, lParam);
}

}  // namespace

DlgKeyHook::DlgKeyHook() {
    // The hook covers the current thread alone, so the objects that share it belong on that
    // thread.
    if (hookUsers++ == 0) hook.Reset(SetWindowsHookExA(WH_MSGFILTER, DlgKeyHookProc, nullptr, GetCurrentThreadId()));
}

DlgKeyHook::~DlgKeyHook() {
    if (--hookUsers == 0) hook.Reset();
}

}  // namespace qv
