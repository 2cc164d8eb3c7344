// The tool bar: a strip of bitmap buttons. A click becomes the command of the same id, posted to the bar's parent.
#pragma once

#include <windows.h>

#include <functional>
#include <span>

#include "windows/shell/command.h"

namespace qv {

inline constexpr char kToolBarClassName[] = "VxtToolBar";

struct TbrButton {
    const char* bitmap;  // The resource's name; none when the bar's glyphs come from one bitmap.
    int commandId;
    bool startsGroup = false;  // Set off from the button before it.
};

[[nodiscard]] bool TbrRegisterClass();
// The bar is made hidden; null on failure.
HWND TbrCreateWindow(HWND parent, std::span<const TbrButton> buttons);
// The same with the buttons' glyphs side by side in one bitmap resource, in the order of the buttons: a bitmap is
// loaded once instead of once a button.
HWND TbrCreateWindow(HWND parent, std::span<const TbrButton> buttons, const char* glyphs);
HWND TbrCreateMainToolBar(HWND parent);
void TbrUpdateButtons(HWND bar, const std::function<CommandState(int commandId)>& stateOf);

}  // namespace qv
