// Lets a helper see a window's messages before the window does, so that a dialog need not pass them on.
#pragma once

#include <windows.h>

#include <functional>
#include <optional>

namespace qv {

class MessageHook {
public:
    // A value answers the message; nothing leaves it to the window.
    using Handler = std::function<std::optional<LRESULT>(UINT message, WPARAM wParam, LPARAM lParam)>;

    MessageHook() = default;
    ~MessageHook() { Remove(); }
    MessageHook(const MessageHook&) = delete;
    MessageHook& operator=(const MessageHook&) = delete;

    // It lasts until either the hook or the window is destroyed.
    void Install(HWND window, Handler handler);
    void Remove();

private:
    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id, DWORD_PTR);

    HWND window_ = nullptr;
    Handler handler_;
};

}  // namespace qv
