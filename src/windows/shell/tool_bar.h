// The tool bar: a strip of bitmap buttons. A click becomes the command of the same id, posted to the bar's parent.
#pragma once

#include <windows.h>

#include <functional>
#include <span>

#include "windows/shell/command.h"

namespace qv {

inline constexpr char kToolBarClassName[] = "VxtToolBar";

struct TbrButton {
    const char* bitmap;  // The resource's name.
    int commandId;
    bool startsGroup = false;  // Set off from the button before it.
};

[[nodiscard]] bool TbrRegisterClass();
// The bar is made hidden; null on failure.
HWND TbrCreateWindow(HWND parent, std::span<const TbrButton> buttons);
HWND TbrCreateMainToolBar(HWND parent);
void TbrUpdateButtons(HWND bar, const std::function<CommandState(int commandId)>& stateOf);

}  // namespace qv
