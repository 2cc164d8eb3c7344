// The library has no entry point of its own: loading it registers the grid's window class.
#include <new>

#include "windows/grid/grid.h"

namespace qv::grid {
namespace {

// The window's extra bytes hold the pointer to its Grid. Until WM_CREATE has stored it they are
// zero, and earlier messages go to the default procedure.
std::optional<LRESULT> Dispatch(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* const grid = reinterpret_cast<Grid*>(GetWindowLongPtrA(window, 0));
    if (message == WM_CREATE) {
        SetWindowLongPtrA(window, 0, reinterpret_cast<LONG_PTR>(std::make_unique<Grid>(window).release()));
        return 0;
    }
    if (message == WM_NCDESTROY) {
        // The pointer is cleared before the Grid is destroyed, so a message sent during its
        // destruction finds none.
        SetWindowLongPtrA(window, 0, 0);
        const std::unique_ptr<Grid> ended(grid);
        return std::nullopt;
    }
    return grid ? grid->OnMessage(message, wParam, lParam) : std::nullopt;
}

// Running out of memory is handled here, so that this exception does not unwind into the system's
// code. A result of -1 for WM_CREATE makes the window's creation fail.
LRESULT CALLBACK GridProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    try {
        if (const std::optional<LRESULT> result = Dispatch(window, message, wParam, lParam)) return *result;
    } catch (const std::bad_alloc&) {
        MessageBoxA(GetParent(window), "Out of Memory!", nullptr, MB_ICONHAND | MB_SYSTEMMODAL);
        return message == WM_CREATE ? -1 : 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

// CS_GLOBALCLASS lets other modules of the process create the window by class name alone.
bool RegisterGridClass(HINSTANCE library) {
    const WNDCLASSA description{.style = CS_GLOBALCLASS | CS_DBLCLKS,
                                .lpfnWndProc = GridProc,
                                .cbWndExtra = sizeof(Grid*),
                                .hInstance = library,
                                .hCursor = LoadCursor(nullptr, IDC_ARROW),
                                .lpszClassName = kGridClassName};
    return RegisterClassA(&description) != 0;
}

}  // namespace
}  // namespace qv::grid

extern "C" BOOL WINAPI DllMain(HINSTANCE library, DWORD reason, LPVOID) {
    // A failed registration returns FALSE, which makes loading the library fail.
    if (reason == DLL_PROCESS_ATTACH) return qv::grid::RegisterGridClass(library);
    if (reason == DLL_PROCESS_DETACH) UnregisterClassA(qv::kGridClassName, library);
    return TRUE;
}
