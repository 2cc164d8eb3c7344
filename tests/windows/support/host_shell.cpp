#include "windows/support/host_shell.h"

#include <windows.h>

#include <gtest/gtest.h>

#include "engine/core/paths.h"
#include "engine/core/strings.h"
#include "windows/probe/file_printer.h"

namespace qv {
namespace {

std::string Quoted(const std::string& text) {
    return StrCat("'", StrReplaceAll(text, "'", "'\\''"), "'");
}

}  // namespace

// Wine starts a program of the host system, but gives no handle to wait for: the command leaves a mark at its end.
void HostShell(const std::string& folder, const std::string& command) {
    static int commands = 0;
    const std::string mark = StrCat(".host-shell-", StrFromLong(++commands));
    const std::string script = StrCat("cd ", Quoted(HostPath(folder)), " && { ", command, "; }; touch ", mark);
    // Wine parts the command line by the rules of Windows, where only double quotes group.
    std::string line = StrCat("/bin/sh -c \"", StrReplaceAll(script, "\"", "\\\""), "\"");
    STARTUPINFOA startup{sizeof startup};
    PROCESS_INFORMATION process{};
    ASSERT_TRUE(
        CreateProcessA("Z:\\bin\\sh", line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process));
    if (process.hThread) CloseHandle(process.hThread);
    if (process.hProcess) CloseHandle(process.hProcess);
    const std::string markPath = FilJoinPath(folder, mark);
    const ULONGLONG deadline = GetTickCount64() + 60'000;
    while (GetFileAttributesA(markPath.c_str()) == INVALID_FILE_ATTRIBUTES) {
        ASSERT_LT(GetTickCount64(), deadline) << command << " did not end";
        Sleep(10);
    }
    DeleteFileA(markPath.c_str());
}

}  // namespace qv
