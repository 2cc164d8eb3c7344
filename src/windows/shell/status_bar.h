// The status bar: one line at the foot of the frame, for the help line of a command, a hint or progress. Texts go to
// the current bar, which is the last one made, and nowhere when there is none.
#pragma once

#include <windows.h>

#include <span>
#include <string>
#include <string_view>

#include "engine/core/text_id.h"

namespace qv {

inline constexpr char kStatusBarClassName[] = "VxtStatusBar";

[[nodiscard]] bool SbrRegisterClass();
// The bar is made hidden; null on failure.
HWND SbrCreate(HWND parent);
HWND SbrGetStatusBar();
void SbrSetCurrent(HWND bar);

// Drawn at once, so that it shows during long work.
void SbrSetText(std::string_view text);
std::string SbrGetText();
// The bar keeps one text, for an operation to give back when it is done.
void SbrSaveText();
void SbrRestoreText();

// The help lines of an area's commands; a line's id is its command's. The texts must outlive the program's windows.
void SbrAddCommandLines(std::span<const Text> lines);
// Empty for a command without one.
std::string_view SbrGetCommandLine(int commandId);
// Shows a command's help line.
void SbrSetTextById(int commandId);

}  // namespace qv
