/*
 * Keeps the state that the whole process shares and runs the main message loop. Each message is
 * offered to the Messages window, then to the embedded dialog, then to the accelerators, and is
 * dispatched normally only if none of them takes it. The loop refreshes the toolbar when the queue
 * runs empty, so a burst of messages costs one update. The modifier keys can be overridden by held
 * values, which the key functions consult first.
 */
#include "windows/shell/app_state.h"

#include <optional>
#include <utility>

#include "engine/core/settings.h"
#include "windows/shell/frame.h"
#include "windows/shell/help.h"
#include "windows/shell/messages_window.h"

namespace qv {
namespace {

struct DeferredCommand {
    HWND window;
    int id;
};

struct AppState {
    HWND accelWindow = nullptr;
    HACCEL accelTable = nullptr;
    HWND embeddedDialog = nullptr;
    bool closing = false;
    bool startupDone = true;
    // A single slot: a later command replaces the one that waits.
    std::optional<DeferredCommand> deferred;
};

AppState app;

// F1 in a modeless dialog, such as the Messages window, shows the topic that its template names.
bool OfferHelpKey(HWND dialog, const MSG& message) {
    if (message.message != WM_KEYDOWN || message.wParam != VK_F1) return false;
    // Keyboard messages go to the control with the focus, so the dialog's children count as well.
    if (message.hwnd != dialog && !IsChild(dialog, message.hwnd)) return false;
    const DWORD context = GetWindowContextHelpId(dialog);
    if (context == 0) return false;
    AppShowHelpContext(dialog, static_cast<int>(context));
    return true;
}

bool OfferToDialog(HWND dialog, MSG& message) {
    // Help comes first, because IsDialogMessage would otherwise consume the key.
    return dialog && (OfferHelpKey(dialog, message) || IsDialogMessageA(dialog, &message));
}

bool OfferToAccelerators(MSG& message) {
    const HWND client = FrmGetMdiClient();
    if (client && TranslateMDISysAccel(client, &message)) return true;
    return app.accelWindow && app.accelTable && TranslateAcceleratorA(app.accelWindow, app.accelTable, &message);
}

// A drag must not pay for the states of two dozen commands at every step.
bool MayChangeCommandStates(UINT message) {
    return message != WM_MOUSEMOVE && message != WM_NCMOUSEMOVE && message != WM_PAINT && message != WM_TIMER;
}

bool IsQueueEmpty() {
    MSG next;
    // PM_NOREMOVE leaves the message for GetMessage.
    return !PeekMessageA(&next, nullptr, 0, 0, PM_NOREMOVE);
}

}  // namespace

HINSTANCE AppGetInstanceHandle() {
    return GetModuleHandleA(nullptr);
}

bool AppIsClosing() {
    return app.closing;
}

void AppSetClosing(bool closing) {
    app.closing = closing;
}

bool AppIsStartupDone() {
    return app.startupDone;
}

void AppSetStartupDone(bool done) {
    app.startupDone = done;
}

void AppDeferCommand(HWND window, int commandId) {
    if (window && commandId != 0) app.deferred = DeferredCommand{window, commandId};
}

void AppPostDeferredCommand() {
    // Empties the slot before posting, so a command is posted once however often this is called.
    if (const auto command = std::exchange(app.deferred, std::nullopt)) {
        PostMessageA(command->window, WM_COMMAND, command->id, 0);
    }
}

void WndSetAccelerators(HWND window, HACCEL table) {
    if (!window) return;
    app.accelWindow = window;
    app.accelTable = table;
}

HWND AppGetAccelWindow() {
    return app.accelWindow;
}

void AppSetEmbeddedDialog(HWND dialog) {
    app.embeddedDialog = dialog;
}

void AppClearEmbeddedDialog(HWND dialog) {
    // A dialog that closes late must not clear the slot when another dialog has taken it.
    if (dialog && app.embeddedDialog == dialog) app.embeddedDialog = nullptr;
}

void AppDispatchMessage(MSG& message) {
    if (OfferToDialog(MwnGetWindow(), message) || OfferToDialog(app.embeddedDialog, message)) return;
    if (OfferToAccelerators(message)) return;
    TranslateMessage(&message);
    DispatchMessageA(&message);
}

int AppMessageLoop() {
    // Starts as true so that the toolbar is brought up to date before the first wait.
    bool statesAreStale = true;
    MSG message{};
    while (true) {
        FrmPostHeldCloses();
        if (statesAreStale && IsQueueEmpty()) {
            FrmUpdateToolBar();
            statesAreStale = false;
        }
        // Zero means WM_QUIT, whose wParam is the exit code; -1 means an error and ends the loop
        // too.
        if (GetMessageA(&message, nullptr, 0, 0) <= 0) return static_cast<int>(message.wParam);
        statesAreStale |= MayChangeCommandStates(message.message);
        AppDispatchMessage(message);
    }
}

// SetCursor returns the cursor it replaces, so nested objects restore in reverse order.
WaitCursor::WaitCursor() : previous_(SetCursor(LoadCursor(nullptr, IDC_WAIT))) {}

WaitCursor::~WaitCursor() {
    SetCursor(previous_);
}

namespace {
std::optional<AppHeldKeys> heldKeys;
}  // namespace

bool AppIsShiftDown() {
    // The high bit of GetKeyState means down, which makes the result negative.
    return heldKeys ? heldKeys->shift : GetKeyState(VK_SHIFT) < 0;
}

bool AppIsCtrlDown() {
    return heldKeys ? heldKeys->ctrl : GetKeyState(VK_CONTROL) < 0;
}

ScopedValue<std::optional<AppHeldKeys>> AppHoldKeys(AppHeldKeys keys) {
    return {heldKeys, keys};
}

// Long work reads no messages, so only the key's physical state is current; it counts while we are in front.
bool AppIsEscPressed() {
    // Read once, at the first call; a later change of the setting has no effect in this process.
    static const bool useEsc = IniReadAppBool("UseEsc", true);
    return useEsc && GetAsyncKeyState(VK_ESCAPE) < 0 &&
           GetWindowThreadProcessId(GetForegroundWindow(), nullptr) == GetCurrentThreadId();
}

}  // namespace qv
