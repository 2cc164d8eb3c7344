// The running QVMOD.EXE, seen from outside: its process, its windows, and whether it has dealt with what it was sent.
// Journeys use it through journey.h.
#pragma once

#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/owned.h"
#include "windows/probe/probe.h"

namespace qv {

using OwnedProcess = Owned<HANDLE, CloseHandle>;

// Fails the test and leaves it, after noting the open windows and taking a screenshot.
[[noreturn]] void AbandonJourney(const std::string& reason);
// Abandons the journey when the program crashes, or the state does not come about in half a minute.
void WaitUntil(const std::string& what, const std::function<bool()>& isReached);
// The whole screen, as build/screenshots/<name>.png.
void SaveScreenshot(const std::string& name);

class ProgramUnderTest {
public:
    explicit ProgramUnderTest(const std::string& commandLine);
    ~ProgramUnderTest();  // Ends the process if it still runs.

    // The first of those that exist; null when there is none.
    static ProgramUnderTest* Current();

    std::optional<DWORD> ExitCode() const;
    // The visible top-level windows, from the top down.
    std::vector<HWND> Windows() const;
    // Waits until the program has handled all its input and waits for more, perhaps in a dialog; or has ended.
    void Settle();
    // Empty when the program has ended.
    std::string Ask(ProbeRequest request, HWND window = nullptr, int column = 0, int row = 0);

private:
    void InstallProbe();

    OwnedProcess process_;
    DWORD threadId_ = 0;
    Owned<HANDLE, CloseHandle> memory_;
    Owned<HANDLE, CloseHandle> answered_;
    Owned<void*, UnmapViewOfFile> view_;
    Owned<HHOOK, UnhookWindowsHookEx> hook_;
};

std::string JourneyWindowText(HWND window);
std::string JourneyClassName(HWND window);
// Where the test program and QVMOD.EXE are, with a final backslash.
std::string JourneyProgramFolder();
// A path in the checkout, given with either kind of slash.
std::string JourneyCheckoutPath(const std::string& relativePath);

}  // namespace qv
