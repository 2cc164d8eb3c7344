/*
 * Checks the command line built for the separate tool and the rule that decides between starting
 * it and bringing back a running one. The first test compares strings only. The second starts a
 * real process and learns what happened from the tool's window class and from the log that the
 * tool writes, so the fixture removes that log before and after and closes the tools left open.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/test_host.h"
#include "windows/appgen/tool.h"
#include "windows/shell/window.h"

namespace qv {
namespace {

TEST(AgnToolCommandLine, QuotesTheLibraryAndTheApplicationWhenTheyHoldABlankOrAQuote) {
    // A trailing backslash is doubled inside quotes, or it would escape the closing quote. In a\"b
    // the backslash is doubled and the quote gets one of its own, which makes three backslashes
    // before the quote. An empty library still yields "", so that /L keeps its argument.
    const struct {
        const char* library;
        const char* application;
        const char* line;
    } cases[] = {
        {R"(C:\KF\ORDERS.KFL)", "Orders", R"(KF040.EXE /P a /L C:\KF\ORDERS.KFL /O Orders)"},
        {R"(C:\My Apps\ORDERS.KFL)", "Order entry", R"(KF040.EXE /P a /L "C:\My Apps\ORDERS.KFL" /O "Order entry")"},
        {R"(C:\KF\ORDERS.KFL)", R"(Say "Hi")", R"(KF040.EXE /P a /L C:\KF\ORDERS.KFL /O "Say \"Hi\"")"},
        {R"(C:\My Apps\)", R"(a\"b)", R"(KF040.EXE /P a /L "C:\My Apps\\" /O "a\\\"b")"},
        {"", "Orders", R"(KF040.EXE /P a /L "" /O Orders)"},
    };
    for (const auto& [library, application, line] : cases) {
        EXPECT_EQ(AgnToolCommandLine(library, application), line) << library << " " << application;
    }
}

// The stand-in of the tool logs each start, with its arguments as it reads them.
class AgnStartTool_ : public HostTest {
protected:
    AgnStartTool_() { std::filesystem::remove(log); }
    ~AgnStartTool_() override {
        while (const HWND tool = FindWindowA("KFFRAME040", nullptr)) {
            DWORD process = 0;
            GetWindowThreadProcessId(tool, &process);
            // The process is opened before WM_CLOSE is posted, because the window may be gone
            // afterwards. Waiting for the process lets the tool end before its log is removed.
            const HANDLE handle = OpenProcess(SYNCHRONIZE, FALSE, process);
            PostMessageA(tool, WM_CLOSE, 0, 0);
            if (handle) {
                WaitForSingleObject(handle, 10000);
                CloseHandle(handle);
            }
        }
        std::filesystem::remove(log);
    }

    // Waits for both the number of starts and the window: with one tool already open, the window
    // alone would not prove a second start. 200 rounds of at most 50 ms limit the wait to ten
    // seconds; then the result is null.
    static HWND WaitForTool(std::size_t starts, const std::filesystem::path& log) {
        for (int tick = 0; tick < 200; ++tick) {
            if (Starts(log) >= starts && FindWindowA("KFFRAME040", nullptr)) return FindWindowA("KFFRAME040", nullptr);
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
        }
        return nullptr;
    }

    static std::size_t Starts(const std::filesystem::path& log) {
        // "command line" has 12 characters, so the first 12 of a line tell a start from the
        // "argument: " lines that follow it.
        return std::ranges::count(Lines(log), std::string_view("command line"),
                                  [](const std::string& line) { return std::string_view(line).substr(0, 12); });
    }

    static std::vector<std::string> Lines(const std::filesystem::path& log) {
        std::ifstream in(log, std::ios::binary);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) {
            // The file is read as binary and getline drops only the line feed, so a carriage
            // return is removed here.
            if (!line.empty() && line.back() == '\r') line.pop_back();
            lines.push_back(line);
        }
        return lines;
    }

    std::filesystem::path log = std::filesystem::temp_directory_path() / "KF040.LOG";
};

TEST_F(AgnStartTool_, StartsTheToolOnceAndASecondWhileItRunsAnApplication) {
    ASSERT_TRUE(AgnStartTool(R"(C:\My Apps\ORDERS.KFL)", R"(Order "Entry")"));
    const HWND tool = WaitForTool(1, log);
    ASSERT_TRUE(tool);
    EXPECT_TRUE(IsZoomed(tool));
    EXPECT_EQ(Lines(log), (std::vector<std::string>{
                              R"(command line: KF040.EXE /P a /L "C:\My Apps\ORDERS.KFL" /O "Order \"Entry\"")",
                              "argument: /P", "argument: a", "argument: /L", R"(argument: C:\My Apps\ORDERS.KFL)",
                              "argument: /O", R"(argument: Order "Entry")"}));

    // Minimised first, so that the second call has a visible effect to check. The log must still
    // hold one start.
    ShowWindow(tool, SW_MINIMIZE);
    ASSERT_TRUE(AgnStartTool(R"(C:\My Apps\ORDERS.KFL)", "Orders"));
    EXPECT_FALSE(IsIconic(tool)) << "the open tool is brought back";
    EXPECT_EQ(Starts(log), 1u);

    // A window of an application that the tool runs.
    const WNDCLASSA running{.lpfnWndProc = DefWindowProcA, .lpszClassName = "GQWNR040"};
    ASSERT_TRUE(RegisterClassA(&running));
    const HWND application = CreateWindowA("GQWNR040", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(AgnStartTool(R"(C:\KF\ORDERS.KFL)", "Orders"));
    EXPECT_TRUE(WaitForTool(2, log));
    // The window goes first, since a class cannot be unregistered while a window of it exists.
    DestroyWindow(application);
    UnregisterClassA("GQWNR040", nullptr);
}

}  // namespace
}  // namespace qv
