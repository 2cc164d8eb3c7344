/*
 * Runs AgnServerSession against a separate server process, kfsrv040.exe in the test program's own
 * folder, which the session starts from a command line in the settings. A test begins the session
 * with or without a profile, then connects profiles or sends a request through a file that carries
 * the statement out and the answer back. Later tests steer the wait for an answer through the
 * session's cancel check and the thread's message queue. The fixture closes the session after each
 * test, so that the next one begins with its own.
 */
#include "windows/appgen/generation_server.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

#include "engine/appgen/libraries.h"
#include "engine/appgen/texts.h"
#include "engine/core/strings.h"
#include "support/test_host.h"

namespace qv {
namespace {

std::string ProgramFolder() {
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    return std::filesystem::path(path).parent_path().string();
}

// Message-only windows are left out of the usual searches for top-level windows, hence
// HWND_MESSAGE as the parent. The class name is looked for across processes, so a server started
// by another program would be found too.
bool ServerRuns() {
    return FindWindowExA(HWND_MESSAGE, nullptr, "KfGenerationServer", nullptr) != nullptr;
}

// The stand-in server, started by the session from the settings as the generator starts the tool's.
class AgnGenerationServer : public HostTest {
protected:
    AgnGenerationServer() {
        // The quotes keep a folder with spaces in one piece and let arguments follow, as
        // "/late=1500" does in a later test.
        AgnWriteSetting(text::kAgnServerCommandKey.wording, StrCat("\"", ProgramFolder(), "\\kfsrv040.exe\""));
    }
    ~AgnGenerationServer() override {
        session.Close();
        // A test that sent no request may have no file here; remove then returns false and does
        // not throw.
        std::filesystem::remove(request);
    }

    std::string Request(std::string_view statement) {
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the session hands its path on. Binary mode keeps the line break as
        // exactly CR LF.
        std::ofstream(request, std::ios::binary | std::ios::trunc) << "grid\r\n" << statement;
        if (!session.SendRequest(request.string())) return "<refused>";
        // The answer is read from the same path, where it has taken the place of the request.
        std::ifstream in(request, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    AgnServerSession session;
    std::filesystem::path request = std::filesystem::temp_directory_path() / "KFREQUEST.TXT";
};

TEST_F(AgnGenerationServer, StartsTheServerOnceAndTurnsStatementsIntoViewPanels) {
    ASSERT_TRUE(session.Begin("Orders")) << LogText();
    EXPECT_TRUE(session.HasProfile());
    ASSERT_TRUE(session.Begin("ORDERS")) << "the same profile in another case";
    // The name keeps its first spelling, which shows that the second Begin left the connection as
    // it was.
    EXPECT_EQ(session.ProfileName(), "Orders");

    const std::string syntax = Request("select o.NUM, o.DAY from ORDERS o");
    EXPECT_NE(syntax.find("viewpanel(select=\"select o.NUM, o.DAY from ORDERS o\" presentation=(style=grid)"),
              std::string::npos)
        << syntax;
    // The column's name is the table and column in lower case, joined by an underscore: ORDERS.NUM
    // gives orders_num.
    EXPECT_NE(syntax.find(" column=(name=orders_num dbname=\"ORDERS.NUM\")"), std::string::npos) << syntax;
    EXPECT_EQ(Request("nothing to select"), "<refused>");
    EXPECT_TRUE(LogContains("The statement selects nothing.")) << LogText();

    EXPECT_FALSE(session.Begin("BAD_PROFILE"));
    EXPECT_FALSE(session.HasProfile()) << "the other profile was let go first";
    EXPECT_TRUE(LogContains("The profile BAD_PROFILE cannot be connected.")) << LogText();

    session.Close();
    EXPECT_FALSE(session.IsConnected());
    // The server ends in its own time after Close, so it is looked for up to 100 times, 50 ms
    // apart, which is about five seconds at most.
    for (int i = 0; i < 100 && ServerRuns(); ++i) Sleep(50);
    EXPECT_FALSE(ServerRuns()) << "told to end, the server has ended";
}

TEST_F(AgnGenerationServer, ACancelledWaitFailsTheCommand) {
    ASSERT_TRUE(session.Begin(std::nullopt));
    // Set after Begin, so that it is the request's wait that is cancelled and not the start of the
    // server.
    session.SetCancelCheck([] { return true; });
    EXPECT_EQ(Request("select ORDERS.NUM from ORDERS"), "<refused>");
}

// A server that takes its time to answer after its start is waited for.
TEST_F(AgnGenerationServer, AServerJustStartedIsTriedAgainUntilItAnswers) {
    AgnWriteSetting(text::kAgnServerCommandKey.wording, StrCat("\"", ProgramFolder(), "\\kfsrv040.exe\" /late=1500"));
    const ULONGLONG start = GetTickCount64();
    ASSERT_TRUE(session.Begin("Orders")) << LogText();
    // The bound lies well under the 1500 given to the server, which leaves room for the coarse
    // steps of GetTickCount64.
    EXPECT_GE(GetTickCount64() - start, 1000u);
    EXPECT_TRUE(session.HasProfile());
}

// A timer procedure gets no pointer to data of the caller's, so the flag has to be a global. The
// test clears it before it sets the timer.
bool cancelNow = false;
void CALLBACK CancelNow(HWND, UINT, UINT_PTR, DWORD) {
    cancelNow = true;
}

// The server takes the connection of a "NACK" profile not at all, and answers that of a "SLOW" one late.
TEST_F(AgnGenerationServer, ACommandNotTakenOrAnsweredLateEndsItsWait) {
    ASSERT_TRUE(session.Begin(std::nullopt)) << LogText();
    int checks = 0;
    // The count goes up from zero, so the comparison stays false: the check counts how often it is
    // asked without cancelling.
    session.SetCancelCheck([&] { return ++checks < 0; });
    EXPECT_FALSE(session.ConnectProfile("NACK"));
    EXPECT_EQ(checks, 0) << "a refused command waits for nothing";
    EXPECT_FALSE(session.HasProfile());

    cancelNow = false;
    // A timer without a window calls back only when this thread dispatches messages. The flag can
    // therefore turn true only if the session's wait keeps the queue moving. The returned id is
    // the one KillTimer needs.
    const UINT_PTR timer = SetTimer(nullptr, 0, 300, CancelNow);
    session.SetCancelCheck([] { return cancelNow; });
    EXPECT_FALSE(session.ConnectProfile("SLOW"));
    KillTimer(nullptr, timer);
    EXPECT_TRUE(cancelNow) << "the wait ended with Cancel";

    // The end of the program, met while waiting, is left for the program's own loop.
    bool posted = false;
    session.SetCancelCheck([&] {
        // The exchange lets only the first check post the quit message. The check itself returns
        // false, so it is not what ends the wait.
        if (!std::exchange(posted, true)) PostQuitMessage(7);
        return false;
    });
    EXPECT_FALSE(session.ConnectProfile("SLOW"));
    MSG message{};
    // Taken out of the queue here, or the next message loop on this thread would end at once.
    ASSERT_TRUE(PeekMessageA(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(message.wParam, 7u);

    // The two late answers come first and are not taken for the request's.
    session.SetCancelCheck({});
    EXPECT_NE(Request("select ORDERS.NUM from ORDERS").find("viewpanel("), std::string::npos);
}

// No command waits for a reply: it ends the wait, and its text is not shown as a failure's would be.
TEST_F(AgnGenerationServer, AReplyEndsTheWaitAndIsDropped) {
    ASSERT_TRUE(session.Begin(std::nullopt)) << LogText();
    EXPECT_FALSE(session.ConnectProfile("ECHO"));
    EXPECT_FALSE(session.HasProfile());
    EXPECT_FALSE(LogContains("is known")) << LogText();
    // The dropped reply leaves the session usable: the next profile connects.
    EXPECT_TRUE(session.ConnectProfile("Orders"));
}

TEST_F(AgnGenerationServer, WithoutAServerToStartNothingIsTried) {
    AgnWriteSetting(text::kAgnServerCommandKey.wording, "");
    EXPECT_FALSE(session.Begin("Orders"));
    EXPECT_EQ(LogText(), "");
    AgnWriteSetting(text::kAgnServerCommandKey.wording, "C:\\NOWHERE\\KFSRV040.EXE");
    EXPECT_FALSE(session.Begin("Orders"));
    EXPECT_TRUE(LogContains("Executing C:\\NOWHERE\\KFSRV040.EXE failed: error code = ")) << LogText();
    EXPECT_TRUE(LogContains("The generation server does not answer.")) << LogText();
}

}  // namespace
}  // namespace qv
