// DDE, and starting other programs.
#include "engine/core/files.h"
#include "support/test_host.h"
#include "windows/shell/dde.h"
#include "windows/shell/launch.h"
#include "windows/support/dde_server.h"

namespace qv {
namespace {

class DdeTest : public testing::Test {
    // The second call checks that initialising again also succeeds.
    void SetUp() override { ASSERT_TRUE(DdeInit() && DdeInit()); }
    void TearDown() override { DdeUninit(); }
};

TEST_F(DdeTest, HoldsAConversation) {
    constexpr uint32_t kTimeoutMs = 20'000;
    // Only "Version" has an answer; for another item the server returns nothing, and the request
    // must come back as nullopt rather than as empty text.
    const TestDdeServer server("Dictionary", "System", [](const std::string& item) {
        return item == "Version" ? std::optional<std::string>("4.0") : std::nullopt;
    });
    EXPECT_FALSE(DdeConnectTopic("Dictionary", "Other"));
    const DdeConversation conversation = DdeConnectTopic("Dictionary", "System");
    ASSERT_TRUE(conversation);
    EXPECT_TRUE(DdeExecuteCommand(conversation.Get(), "[Open(a)]", kTimeoutMs));
    EXPECT_TRUE(DdePokeText(conversation.Get(), "Model", "Library", kTimeoutMs));
    EXPECT_EQ(DdeRequestText(conversation.Get(), "Version", kTimeoutMs), "4.0");
    EXPECT_EQ(DdeRequestText(conversation.Get(), "Unknown", kTimeoutMs), std::nullopt);
    EXPECT_EQ(server.Received(), (std::vector<std::string>{"execute [Open(a)]", "poke Model=Library", "request Version",
                                                           "request Unknown"}));
}

TEST_F(DdeTest, GivesUpOnAServerThatNeverAnswers) {
    const TestDdeServer server("Dictionary", "System");
    const DdeConversation conversation = DdeConnectTopic("Dictionary", "System");
    ASSERT_TRUE(conversation);
    // This server was given no function to answer with, so each transaction ends only when its 100
    // ms have run out.
    EXPECT_FALSE(DdeExecuteCommand(conversation.Get(), "[Open(a)]", 100));
    EXPECT_EQ(DdeRequestText(conversation.Get(), "Version", 100), std::nullopt);
}

using LaunchTest = HostTest;

TEST_F(LaunchTest, FindsARunningProgramAndReportsAMissingOne) {
    const TestDdeServer running("Dictionary", "System", {}, "RunningCompanion");
    const std::string missing = DdeQuotePath(R"(C:\No such\tool.exe)");
    // The window class is looked for first. The path leads nowhere, so an attempt to start it
    // would raise a box, and none may appear.
    EXPECT_TRUE(DdeStartOrActivateProgram(nullptr, {"RunningCompanion", missing}).window);
    EXPECT_EQ(TakeBoxes(), BoxIds{});
    // With no class name there is no window to look for, and the program is started directly,
    // which fails.
    EXPECT_FALSE(DdeRunProgramModal(nullptr, {"", missing}));
    EXPECT_EQ(LastBoxText(), R"(Can't execute the program C:\No such\tool.exe.)");
}

TEST_F(LaunchTest, FindsTheWindowOfAStartedProgramByItsProcess) {
    const DdeLaunch launch = DdeStartOrActivateProgram(nullptr, {"", "notepad.exe"});
    ASSERT_TRUE(launch.process);
    EXPECT_TRUE(launch.window);
    // The test owns the started process: it ends it and waits, so that no window of it is left for
    // a later test to find.
    TerminateProcess(launch.process.Get(), 0);
    WaitForSingleObject(launch.process.Get(), INFINITE);
}

TEST_F(LaunchTest, AModalRunLastsUntilTheProgramEnds) {
    // The process id keeps the directory name apart from that of another test process running at
    // the same time.
    const std::string mark = "modal_run_" + std::to_string(GetCurrentProcessId());
    EXPECT_TRUE(DdeRunProgramModal(nullptr, {"", "cmd.exe", "/c mkdir C:\\" + mark}));
    // Removal succeeds only if the directory is there already, which shows that the call waited
    // for the command to end.
    EXPECT_TRUE(RemoveDirectoryA(("C:\\" + mark).c_str()));
}

TEST_F(LaunchTest, AWaitHandsTheQuitMessageOn) {
    // The wait handles messages itself and so meets this WM_QUIT. It has to post it again with the
    // same exit code, or the outer message loop would never end.
    PostQuitMessage(3);
    DdeWaitTicks(nullptr, 600);
    MSG message{};
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE) && message.message != WM_QUIT) continue;
    EXPECT_EQ(message.message, UINT{WM_QUIT});
    EXPECT_EQ(message.wParam, 3u);
}

}  // namespace
}  // namespace qv
