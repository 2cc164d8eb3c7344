// The start of the real QVMOD.EXE, from beside this benchmark, with a physical model of 1, 500 or 5,000 tables on its
// command line: the time from creating its process until its frame shows, which it does before it reads the model.
#include <windows.h>

#include "bench/support/bench.h"
#include "bench/support/program.h"
#include "engine/core/strings.h"
#include "engine/pdm/placement.h"
#include "support/pdm_document.h"
#include "windows/shell/window.h"

namespace qv {
namespace {

// Also the resolution of the result: the frame is looked for about once in each such wait.
constexpr DWORD kPollMs = 1;
constexpr double kPatienceMs = 60'000;
constexpr UINT kKilled = 1;

using OwnedProcess = Owned<HANDLE, CloseHandle>;

// Owns the process handle. The thread id is kept because the frame is searched among the windows
// of the program's first thread.
struct Started {
    OwnedProcess process;
    DWORD threadId = 0;
};

// Takes this program's path up to its last backslash, so C:\out\startup.exe gives
// C:\out\QVMOD.EXE. Both paths are quoted, since a space would otherwise split them.
std::optional<Started> StartProgram(const std::string& model) {
    const std::string self = BenchProgramPath();
    std::string line = StrCat("\"", self.substr(0, self.rfind('\\') + 1), "QVMOD.EXE\" \"", model, "\"");
    STARTUPINFOA startup{.cb = sizeof startup};
    PROCESS_INFORMATION started{};
    if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &started)) {
        return std::nullopt;
    }
    // Closing the handle does not end the thread, and its id stays usable while it runs.
    CloseHandle(started.hThread);
    return Started{OwnedProcess(started.hProcess), started.dwThreadId};
}

// TRUE goes on to the next window; FALSE ends the enumeration at the first visible frame.
BOOL CALLBACK FindFrame(HWND window, LPARAM found) {
    if (!IsWindowVisible(window) || WndGetClassName(window) != kFrameClassName) return TRUE;
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
}

// Null as long as no window matches, which is what the polling tests.
HWND VisibleFrame(DWORD threadId) {
    HWND frame = nullptr;
    EnumThreadWindows(threadId, FindFrame, reinterpret_cast<LPARAM>(&frame));
    return frame;
}

// Polls until `isReached`; false when the program ended or the patience ran out.
bool WaitFor(const Started& program, BenchClock::time_point start, const std::function<bool()>& isReached) {
    while (!isReached()) {
        // The wait is both the pause between two polls and the test whether the process has ended.
        if (WaitForSingleObject(program.process.Get(), kPollMs) == WAIT_OBJECT_0) return false;
        if (BenchMillisecondsSince(start) > kPatienceMs) return false;
    }
    return true;
}

// The model is built and saved before the clock starts, so only the program's start is measured.
void Run(Bench& bench, int size) {
    const std::string path = BenchScratchPath("BENCH.PDM");
    PdmDesk made;
    made.UseSqlite();
    PdmFillLargeModel(made.document.Root(), size);
    PdmPlaceMissingSymbols(made.document);
    made.document.model.path = path;
    bench.Check(PdmSaveFile(made.document), "the save");

    const auto start = BenchClock::now();
    const std::optional<Started> program = StartProgram(path);
    bench.Check(program.has_value(), "starting the program");
    // Check only notes a failure and returns, so the missing process has to end the round here.
    if (!program) return;
    bench.Check(WaitFor(*program, start, [&] { return VisibleFrame(program->threadId) != nullptr; }), "the frame");
    bench.Record("start until the frame shows", BenchMillisecondsSince(start));
    TerminateProcess(program->process.Get(), kKilled);
    // TerminateProcess does not wait for the end. Without this the next round, which saves to the
    // same path, could meet the old process still running.
    WaitForSingleObject(program->process.Get(), INFINITE);
}

}  // namespace
}  // namespace qv

int main() {
    qv::Bench bench;
    bench.Run("one table (target 300 ms)", {1}, [&](int size) { qv::Run(bench, size); });
    bench.Run("tables", {500, 5'000}, [&](int size) { qv::Run(bench, size); });
    return bench.Finish();
}
