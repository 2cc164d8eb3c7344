/*
 * Puts a handler in front of a window's own procedure by subclassing it. The hook's address serves
 * as the subclass id, so several hooks can share a window, and a hook must stay at its address
 * while installed.
 */
#include "windows/shell/message_hook.h"

#include <commctrl.h>

#include "engine/core/messages.h"

namespace qv {

void MessageHook::Install(HWND window, Handler handler) {
    Remove();
    handler_ = std::move(handler);
    if (SetWindowSubclass(window, Proc, reinterpret_cast<UINT_PTR>(this), 0)) window_ = window;
}

void MessageHook::Remove() {
    if (window_) RemoveWindowSubclass(std::exchange(window_, nullptr), Proc, reinterpret_cast<UINT_PTR>(this));
}

LRESULT CALLBACK MessageHook::Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id, DWORD_PTR) {
    MessageHook& hook = *reinterpret_cast<MessageHook*>(id);
    try {
        if (message == WM_NCDESTROY) {
            // The window is going away, so the subclass comes off and the message passes on
            // without asking the handler.
            hook.Remove();
        } else if (const std::optional<LRESULT> answer = hook.handler_(message, wParam, lParam)) {
            return *answer;
        }
    } catch (const std::bad_alloc&) {
        MsgOutOfMemory();
        return 0;
    }
    return DefSubclassProc(window, message, wParam, lParam);
}

}  // namespace qv
