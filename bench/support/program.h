// For the benchmarks of the front end: the program's areas and frame in the benchmark's own process, and the time a
// user waits until what a command opens has been painted.
#pragma once

#include <windows.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "bench/support/bench.h"
#include "engine/core/owned.h"
#include "windows/app/areas.h"
#include "windows/shell/frame.h"
#include "windows/shell/messages_window.h"

namespace qv {

using BenchClock = std::chrono::steady_clock;

inline double BenchMillisecondsSince(BenchClock::time_point start) {
    return std::chrono::duration<double, std::milli>(BenchClock::now() - start).count();
}

// Starts the areas and shows the frame as the program does; messages go to its Messages window.
inline void BenchStartProgram(Bench& bench) {
    bench.Check(AppStartAreas() && FrmCreate(AppStopAreas), "starting the program");
    SysInstallLog(&MwnLogHost());
}

// Handles whatever waits, painting included, as the program's loop does before it waits for the user.
inline void BenchPumpMessages() {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

// The milliseconds until a modal dialog has been painted and waits for the user; it is then cancelled. Empty when
// `open` returned without a dialog. A dialog tells its owner that it waits with WM_ENTERIDLE.
class BenchDialogWatch {
public:
    std::optional<double> TimeUntilShown(const std::function<void()>& open) {
        waited_.reset();
        const Owned<HHOOK, UnhookWindowsHookEx> hook(
            SetWindowsHookExA(WH_CALLWNDPROC, Watch, nullptr, GetCurrentThreadId()));
        start_ = BenchClock::now();
        open();
        return waited_;
    }

private:
    static LRESULT CALLBACK Watch(int code, WPARAM sent, LPARAM parameter) {
        const auto& message = *reinterpret_cast<const CWPSTRUCT*>(parameter);
        if (code == HC_ACTION && message.message == WM_ENTERIDLE && message.wParam == MSGF_DIALOGBOX && !waited_) {
            waited_ = BenchMillisecondsSince(start_);
            PostMessageA(reinterpret_cast<HWND>(message.lParam), WM_COMMAND, IDCANCEL, 0);
        }
        return CallNextHookEx(nullptr, code, sent, parameter);
    }

    static inline BenchClock::time_point start_;
    static inline std::optional<double> waited_;
};

// A file in the benchmark's own folder, by its full path, since the model windows change the current directory.
inline std::string BenchScratchPath(std::string_view name) {
    std::string folder(MAX_PATH, '\0');
    folder.resize(GetCurrentDirectoryA(MAX_PATH, folder.data()));
    return folder + "\\" + std::string(name);
}

inline std::string BenchProgramPath() {
    std::string path(MAX_PATH, '\0');
    path.resize(GetModuleFileNameA(nullptr, path.data(), MAX_PATH));
    return path;
}

// Runs the command line and waits for its end; gives its exit code.
inline std::optional<DWORD> BenchRunProgram(std::string line) {
    STARTUPINFOA startup{.cb = sizeof startup};
    PROCESS_INFORMATION started{};
    if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &started)) {
        return std::nullopt;
    }
    const Owned<HANDLE, CloseHandle> process(started.hProcess);
    CloseHandle(started.hThread);
    DWORD exitCode = 0;
    WaitForSingleObject(process.Get(), INFINITE);
    if (!GetExitCodeProcess(process.Get(), &exitCode)) return std::nullopt;
    return exitCode;
}

// Runs this benchmark's program again with the arguments, so that what it does there counts nowhere in the peak
// memory of this process, and gives its exit code.
inline std::optional<DWORD> BenchRunInOtherProcess(const std::string& arguments) {
    return BenchRunProgram("\"" + BenchProgramPath() + "\" " + arguments);
}

}  // namespace qv
