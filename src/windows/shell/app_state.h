// What belongs to the process as a whole: its module, the phase of its life, the message loop, the wait cursor and the
// state of the modifier keys.
#pragma once

#include <windows.h>

#include <optional>

#include "engine/core/scope.h"

namespace qv {

HINSTANCE AppGetInstanceHandle();

// True while the frame is closing every model window.
bool AppIsClosing();
void AppSetClosing(bool closing);

// False only while start-up runs. The frame then holds back its commands and the model windows'; the last one is
// posted when start-up ends.
bool AppIsStartupDone();
void AppSetStartupDone(bool done);
void AppDeferCommand(HWND window, int commandId);
void AppPostDeferredCommand();

// The table that the message loop translates, and the window that gets its commands. A null window changes nothing.
void WndSetAccelerators(HWND window, HACCEL table);
HWND AppGetAccelWindow();
// A modeless dialog inside an editor window, which the loop gives its keyboard handling; null for none.
void AppSetEmbeddedDialog(HWND dialog);
// Only when the slot holds this dialog.
void AppClearEmbeddedDialog(HWND dialog);

// Runs until the quit message and returns its code.
int AppMessageLoop();
// Offers one message to the modeless dialogs and the accelerators, else dispatches it. For loops of long operations.
void AppDispatchMessage(MSG& message);

// Shows the hourglass until the result goes out of scope:  const WaitCursor wait;
class [[nodiscard]] WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    HCURSOR previous_;
};

bool AppIsShiftDown();
bool AppIsCtrlDown();
// Held in place of the keyboard's keys until the result goes; for tests, whose held keys do not always arrive.
struct AppHeldKeys {
    bool ctrl = false;
    bool shift = false;
};
[[nodiscard]] ScopedValue<std::optional<AppHeldKeys>> AppHoldKeys(AppHeldKeys keys);
// Always false when the setting UseEsc is off.
bool AppIsEscPressed();

}  // namespace qv
