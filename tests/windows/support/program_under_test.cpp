/*
 * Runs the program under test as a separate process and lets a test watch it, question it and wait
 * for it. The constructor starts the process and remembers its first thread, through which its
 * windows are found and the probe is hooked in. The first Ask installs the probe; every Ask then
 * fills shared memory, posts a message to that thread and waits for an event. WaitUntil polls a
 * condition while watching the current program for an early end, and gives up through
 * AbandonJourney, which reports and throws.
 */
#include "windows/support/program_under_test.h"

#include <gdiplus.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "windows/gdi/gdi_objects.h"

namespace qv {
namespace {

constexpr ULONGLONG kPatienceMs = 30'000;
constexpr DWORD kPollMs = 2;
constexpr DWORD kKilled = 1;
constexpr CLSID kPngEncoder{0x557CF406, 0x1A04, 0x11D3, {0x9A, 0x73, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E}};

// Not owned. The constructor sets it only when it is null and the destructor clears it only for
// its own object, so a second instance alive at the same time never takes over.
ProgramUnderTest* current = nullptr;

std::string DescribeWindows() {
    std::string lines;
    for (const HWND window : current ? current->Windows() : std::vector<HWND>()) {
        lines += "\n  open: \"" + JourneyWindowText(window) + "\"";
        constexpr int kBoxTextId = 0xFFFF;
        if (const HWND text = GetDlgItem(window, kBoxTextId)) lines += " " + JourneyWindowText(text);
    }
    return lines;
}

}  // namespace

// Must be called while a test is running, as the test's name goes into the file name. The picture
// and the window list are taken before the throw, because unwinding may destroy the
// ProgramUnderTest and its windows with it.
void AbandonJourney(const std::string& reason) {
    std::string shot = std::string("failed_") + testing::UnitTest::GetInstance()->current_test_info()->name();
    std::ranges::replace(shot, '/', '_');  // The names of parameterised tests hold slashes.
    SaveScreenshot(shot);
    const std::string report = reason + DescribeWindows() + "\n  see build/screenshots/" + shot + ".png";
    ADD_FAILURE() << report;
    // GoogleTest takes this exception for a failure that has been reported already.
    throw testing::AssertionException({testing::TestPartResult::kFatalFailure, __FILE__, __LINE__, report.c_str()});
}

void WaitUntil(const std::string& what, const std::function<bool()>& isReached) {
    const ULONGLONG deadline = GetTickCount64() + kPatienceMs;
    while (true) {
        // Read before the condition is tested, so a program that ends in between gets one more
        // look at the condition. Exit code 3 abandons at once, even if the condition holds; exit
        // code 0 abandons only if it does not.
        const std::optional<DWORD> exitCode = current ? current->ExitCode() : std::nullopt;
        if (exitCode.value_or(0) != 0) {
            AbandonJourney((testing::Message() << "The program crashed with 0x" << std::hex << *exitCode).GetString());
        }
        if (isReached()) return;
        if (exitCode) AbandonJourney("The program ended while waiting for " + what);
        if (GetTickCount64() > deadline) AbandonJourney("Gave up waiting for " + what);
        // With no handles and an empty wake mask this is just a short pause.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, kPollMs, 0);
    }
}

void SaveScreenshot(const std::string& name) {
    const int width = GetSystemMetrics(SM_CXSCREEN);
    const int height = GetSystemMetrics(SM_CYSCREEN);
    const WindowDC screen;
    const OwnedBitmap picture(CreateCompatibleBitmap(screen.Get(), width, height));
    {
        // The inner scope ends before GDI+ reads the picture, since GDI+ must not be given a
        // bitmap that is still selected into a device context.
        const OwnedDC memory(CreateCompatibleDC(screen.Get()));
        const SelectedObject selected(memory.Get(), picture.Get());
        BitBlt(memory.Get(), 0, 0, width, height, screen.Get(), 0, 0, SRCCOPY);
    }
    const std::string folder = JourneyCheckoutPath("build/screenshots");
    // Creates the last folder only, so build must exist. The call fails when the folder is already
    // there, and that is ignored.
    CreateDirectoryA(folder.c_str(), nullptr);
    std::wstring path(MAX_PATH, L'\0');
    MultiByteToWideChar(CP_ACP, 0, (folder + "\\" + name + ".png").c_str(), -1, path.data(), MAX_PATH);

    ULONG_PTR library = 0;
    const Gdiplus::GdiplusStartupInput input;
    Gdiplus::GdiplusStartup(&library, &input, nullptr);
    // The temporary Bitmap is destroyed at the end of this statement, as it must be before
    // GdiplusShutdown. A failed save is recorded without leaving the function, so AbandonJourney
    // still gets to its own report.
    EXPECT_EQ(Gdiplus::Bitmap(picture.Get(), nullptr).Save(path.c_str(), &kPngEncoder, nullptr), Gdiplus::Ok);
    Gdiplus::GdiplusShutdown(library);
}

ProgramUnderTest::ProgramUnderTest(const std::string& commandLine) {
    std::string line = commandLine;
    STARTUPINFOA startup{.cb = sizeof startup};
    PROCESS_INFORMATION started{};
    const auto create = [&] {
        return CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &started);
    };
    // Once in some hundred times Wine fails to make a process, before any of the program has run.
    for (int triesLeft = 3; !create();) {
        if (--triesLeft == 0) AbandonJourney("Cannot start " + commandLine + ": " + std::to_string(GetLastError()));
    }
    CloseHandle(started.hThread);
    process_.Reset(started.hProcess);
    threadId_ = started.dwThreadId;
    if (!current) current = this;
}

ProgramUnderTest::~ProgramUnderTest() {
    if (current == this) current = nullptr;
    // Has no effect on a process that has already ended. The call returns before the process is
    // gone, hence the wait after it.
    TerminateProcess(process_.Get(), kKilled);
    WaitForSingleObject(process_.Get(), kPatienceMs);
}

ProgramUnderTest* ProgramUnderTest::Current() {
    return current;
}

std::optional<DWORD> ProgramUnderTest::ExitCode() const {
    DWORD code = 0;
    // A wait of zero length tells whether the process has ended. GetExitCodeProcess alone could
    // not, since its code for a running process, 259, may also be a real exit code.
    if (WaitForSingleObject(process_.Get(), 0) != WAIT_OBJECT_0) return std::nullopt;
    GetExitCodeProcess(process_.Get(), &code);
    return code;
}

std::vector<HWND> ProgramUnderTest::Windows() const {
    std::vector<HWND> windows;
    const auto collect = [](HWND window, LPARAM list) -> BOOL {
        if (IsWindowVisible(window)) reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
        return TRUE;
    };
    EnumThreadWindows(threadId_, collect, reinterpret_cast<LPARAM>(&windows));
    return windows;
}

void ProgramUnderTest::InstallProbe() {
    // A thread that has a window also has a message queue, which the hook and the posted messages
    // need.
    WaitUntil("the first window", [&] { return !Windows().empty(); });
    memory_.Reset(
        CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, sizeof(ProbeExchange), kProbeMemoryName));
    // Resets itself when a wait succeeds, so one answer releases one wait.
    answered_.Reset(CreateEventA(nullptr, FALSE, FALSE, kProbeAnsweredName));
    view_.Reset(MapViewOfFile(memory_.Get(), FILE_MAP_WRITE, 0, 0, 0));
    // Loaded once for the test process and shared by later instances. If loading fails, the hook
    // stays null and the check below abandons the journey.
    static const HMODULE library = LoadLibraryA((JourneyProgramFolder() + kProbeLibraryName).c_str());
    const auto procedure = reinterpret_cast<HOOKPROC>(reinterpret_cast<void*>(GetProcAddress(library, kProbeHookName)));
    hook_.Reset(SetWindowsHookExA(WH_GETMESSAGE, procedure, library, threadId_));
    if (!view_ || !hook_) AbandonJourney("Cannot install the probe");
}

std::string ProgramUnderTest::Ask(ProbeRequest request, HWND window, int column, int row) {
    if (!hook_) InstallProbe();
    auto& exchange = *static_cast<ProbeExchange*>(view_.Get());
    exchange.request = request;
    exchange.window = window;
    exchange.column = column;
    exchange.row = row;
    // Cleared before posting, so that a program that ends with code 0 instead of answering yields
    // an empty string.
    exchange.answer[0] = '\0';
    PostThreadMessageA(threadId_, RegisterWindowMessageA(kProbeMessageName), 0, 0);
    WaitUntil("the program to respond", [&] {
        // Waits up to 20 ms on each turn, but an answer ends the wait at once.
        return WaitForSingleObject(answered_.Get(), 10 * kPollMs) == WAIT_OBJECT_0 || ExitCode() == DWORD{0};
    });
    return exchange.answer.data();
}

// Twice, because the program does work of its own when it finds its queue empty.
void ProgramUnderTest::Settle() {
    // An empty answer means idle. Ask also returns one after a normal end, so Settle does not wait
    // for a program that has finished.
    const auto isIdle = [&] { return Ask(ProbeRequest::IsBusy).empty(); };
    WaitUntil("the program to fall idle", [&] { return isIdle() && isIdle(); });
}

std::string JourneyWindowText(HWND window) {
    constexpr UINT kTimeoutMs = 5000;
    // Stays 0 if the window does not respond in time, and the text then comes out empty.
    DWORD_PTR length = 0;
    SendMessageTimeoutA(window, WM_GETTEXTLENGTH, 0, 0, SMTO_NORMAL, kTimeoutMs, &length);
    // The length leaves out the closing null: "Save" gives 4 and needs 5 bytes.
    std::string text(length + 1, '\0');
    SendMessageTimeoutA(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()), SMTO_NORMAL, kTimeoutMs,
                        &length);
    // Going through c_str cuts the text at its first null, as the reported length may exceed the
    // real one.
    return text.c_str();
}

std::string JourneyClassName(HWND window) {
    std::string name(MAX_PATH, '\0');
    name.resize(GetClassNameA(window, name.data(), MAX_PATH));
    return name;
}

std::string JourneyProgramFolder() {
    std::string path(MAX_PATH, '\0');
    path.resize(GetModuleFileNameA(nullptr, path.data(), MAX_PATH));
    // Keeps the backslash. Without one, npos + 1 wraps to 0 and the result is empty.
    return path.substr(0, path.rfind('\\') + 1);
}

std::string JourneyCheckoutPath(const std::string& relativePath) {
    const char* root = std::getenv("QV_SOURCE_DIR");
    // Without QV_SOURCE_DIR the path starts at the working folder: "build/screenshots" becomes
    // ".\build\screenshots".
    std::string path = std::string(root ? root : ".") + "/" + relativePath;
    std::ranges::replace(path, '/', '\\');
    return path;
}

}  // namespace qv
