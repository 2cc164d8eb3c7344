// Starting companion programs and waiting for them, while the program's own windows stay painted.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "engine/core/owned.h"

namespace qv {

struct DdeProgram {
    std::string windowClass;  // Of its main window; empty when not known.
    // Started as it stands, so a path that the program builds itself goes through DdeQuotePath.
    std::string command;
    std::string arguments;
};

struct DdeLaunch {
    HWND window = nullptr;               // Null when none appeared in ten seconds, or the program ended first.
    Owned<HANDLE, CloseHandle> process;  // Empty when the program was running already.

    // Whether the program was found or started.
    explicit operator bool() const { return window || process; }
};

std::string DdeQuotePath(std::string_view path);
// Restores another program's window if it is minimised, and brings it to the front.
void WndRaiseWindow(HWND window);

// Raises the program's window if there is one, else starts it and waits for its window. Reports a failed start.
DdeLaunch DdeStartOrActivateProgram(HWND owner, const DdeProgram& program);
// The same, then keeps the frame and the owner disabled until the program has ended. False when it could not be
// started.
bool DdeRunProgramModal(HWND owner, const DdeProgram& program);
// Waits so many tenths of a second, dropping the user's input.
void DdeWaitTicks(HWND window, int ticks);

}  // namespace qv
