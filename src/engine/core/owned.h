// The one owner of every Win32 and ODBC handle. The call that acquires a handle returns its owner:
//
//     using OwnedMenu = Owned<HMENU, DestroyMenu>;
#pragma once

#include <utility>

namespace qv {

// Handle{} stands for "none"; an acquiring call maps other failure values, such as INVALID_HANDLE_VALUE, to it.
template <typename Handle, auto Close>
class [[nodiscard]] Owned {
public:
    Owned() = default;
    explicit Owned(Handle handle) : handle_(handle) {}
    Owned(Owned&& other) noexcept : handle_(other.Release()) {}
    Owned& operator=(Owned&& other) noexcept {
        Reset(other.Release());
        return *this;
    }
    ~Owned() { Reset(); }

    Handle Get() const { return handle_; }
    explicit operator bool() const { return handle_ != Handle{}; }

    // Gives the handle up without closing it, as when the system has taken it over.
    Handle Release() { return std::exchange(handle_, Handle{}); }

    void Reset(Handle handle = Handle{}) {
        if (const Handle old = std::exchange(handle_, handle); old != Handle{}) Close(old);
    }

private:
    Handle handle_{};
};

}  // namespace qv
