#include "windows/shell/launch.h"

#include <windowsx.h>

#include <functional>
#include <vector>

#include "engine/core/messages.h"
#include "engine/core/strings.h"
#include "windows/shell/app_state.h"
#include "windows/shell/frame.h"
#include "windows/shell/frame_texts.h"

namespace qv {
namespace {

using Process = Owned<HANDLE, CloseHandle>;

constexpr DWORD kTickMs = 100;
constexpr int kMaxPolls = 101;

enum class Input { Deliver, Drop };

// Alt+Tab and Alt+Esc get through, so that the user can still switch to another program.
bool IsDroppedInput(const MSG& message) {
    const auto within = [&](UINT first, UINT last) { return message.message >= first && message.message <= last; };
    if (message.message == WM_SYSKEYDOWN && (message.wParam == VK_TAB || message.wParam == VK_ESCAPE)) return false;
    return within(WM_NCMOUSEMOVE, WM_NCMBUTTONDBLCLK) || within(WM_KEYFIRST, WM_KEYLAST) ||
           within(WM_MOUSEFIRST, WM_MOUSELAST) || message.message == WM_SETCURSOR;
}

// False when the quit message cut the wait short; it is posted again for the loop outside.
bool PumpWhile(Input input, const std::function<bool()>& goOn) {
    while (goOn()) {
        MSG message;
        if (!PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            MsgWaitForMultipleObjects(0, nullptr, FALSE, kTickMs / 4, QS_ALLINPUT);
        } else if (message.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(message.wParam));
            return false;
        } else if (input == Input::Deliver || !IsDroppedInput(message)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
    }
    return true;
}

bool WaitTicks(HWND window, int ticks) {
    const WaitCursor wait;
    SetCapture(window);
    const ULONGLONG end = GetTickCount64() + ULONGLONG{kTickMs} * ticks;
    const bool finished = PumpWhile(Input::Drop, [end] { return GetTickCount64() < end; });
    ReleaseCapture();
    return finished;
}

bool IsRunning(const Process& process) {
    return process && WaitForSingleObject(process.Get(), 0) == WAIT_TIMEOUT;
}

HWND FindWindowOfClass(const std::string& windowClass) {
    return windowClass.empty() ? nullptr : FindWindowA(windowClass.c_str(), nullptr);
}

HWND DdeFindProgramWindow(const Process& process, const std::string& windowClass) {
    if (const HWND window = FindWindowOfClass(windowClass)) return window;
    for (HWND window = GetTopWindow(nullptr); window; window = GetWindow(window, GW_HWNDNEXT)) {
        DWORD processId = 0;
        GetWindowThreadProcessId(window, &processId);
        if (processId == GetProcessId(process.Get()) && !GetWindowOwner(window) && IsWindowVisible(window))
            return window;
    }
    return nullptr;
}

Process StartProcess(const DdeProgram& program) {
    std::string line = program.arguments.empty() ? program.command : StrCat(program.command, " ", program.arguments);
    STARTUPINFOA startup{.cb = sizeof startup, .dwFlags = STARTF_USESHOWWINDOW, .wShowWindow = SW_SHOWNORMAL};
    PROCESS_INFORMATION started{};
    if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &started))
        return {};
    CloseHandle(started.hThread);
    return Process(started.hProcess);
}

}  // namespace

void WndRaiseWindow(HWND window) {
    if (IsIconic(window)) ShowWindow(window, SW_RESTORE);
    BringWindowToTop(window);
    SetForegroundWindow(window);
}

std::string DdeQuotePath(std::string_view path) {
    return StrCat("\"", StrUnquote(path), "\"");
}

DdeLaunch DdeStartOrActivateProgram(HWND owner, const DdeProgram& program) {
    if (program.command.empty()) return {};
    const WaitCursor wait;
    if (const HWND running = FindWindowOfClass(program.windowClass)) {
        WndRaiseWindow(running);
        return {running};
    }
    DdeLaunch launch{nullptr, StartProcess(program)};
    if (!launch.process) {
        VarSet("@FILENAME", StrUnquote(program.command));
        MsgError(text::kCannotExecuteProgram);
        return {};
    }
    for (int poll = 0; poll < kMaxPolls && !launch.window && IsRunning(launch.process); ++poll) {
        if (!WaitTicks(owner, 1)) break;
        launch.window = DdeFindProgramWindow(launch.process, program.windowClass);
    }
    return launch;
}

bool DdeRunProgramModal(HWND owner, const DdeProgram& program) {
    const DdeLaunch launch = DdeStartOrActivateProgram(owner, program);
    if (!launch) return false;
    const HWND frame = FrmGetFrameWindow();
    std::vector<HWND> disabled;
    for (const HWND window : {frame, owner}) {
        if (!IsWindowEnabled(window)) continue;
        EnableWindow(window, FALSE);
        disabled.push_back(window);
    }
    PumpWhile(Input::Deliver, [&] { return IsRunning(launch.process) || IsWindow(launch.window); });
    for (const HWND window : disabled) EnableWindow(window, TRUE);
    SetWindowPos(frame ? frame : owner, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    SetActiveWindow(GetAncestor(owner, GA_ROOT));
    return true;
}

void DdeWaitTicks(HWND window, int ticks) {
    if (ticks > 0) WaitTicks(window, ticks);
}

}  // namespace qv
