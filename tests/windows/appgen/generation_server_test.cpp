#include "windows/appgen/generation_server.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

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

bool ServerRuns() {
    return FindWindowExA(HWND_MESSAGE, nullptr, "KfGenerationServer", nullptr) != nullptr;
}

// The stand-in server, started by the session from the settings as the generator starts the tool's.
class AgnGenerationServer : public HostTest {
protected:
    AgnGenerationServer() {
        AgnWriteSetting(text::kAgnServerCommandKey.wording, StrCat("\"", ProgramFolder(), "\\kfsrv040.exe\""));
    }
    ~AgnGenerationServer() override {
        session.Close();
        std::filesystem::remove(request);
    }

    std::string Request(std::string_view statement) {
        std::ofstream(request, std::ios::binary | std::ios::trunc) << "grid\r\n" << statement;
        if (!session.SendRequest(request.string())) return "<refused>";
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
    EXPECT_EQ(session.ProfileName(), "Orders");

    const std::string syntax = Request("select o.NUM, o.DAY from ORDERS o");
    EXPECT_NE(syntax.find("viewpanel(select=\"select o.NUM, o.DAY from ORDERS o\" presentation=(style=grid)"),
              std::string::npos)
        << syntax;
    EXPECT_NE(syntax.find(" column=(name=orders_num dbname=\"ORDERS.NUM\")"), std::string::npos) << syntax;
    EXPECT_EQ(Request("nothing to select"), "<refused>");
    EXPECT_TRUE(LogContains("The statement selects nothing.")) << LogText();

    EXPECT_FALSE(session.Begin("BAD_PROFILE"));
    EXPECT_FALSE(session.HasProfile()) << "the other profile was let go first";
    EXPECT_TRUE(LogContains("The profile BAD_PROFILE cannot be connected.")) << LogText();

    session.Close();
    EXPECT_FALSE(session.IsConnected());
    for (int i = 0; i < 100 && ServerRuns(); ++i) Sleep(50);
    EXPECT_FALSE(ServerRuns()) << "told to end, the server has ended";
}

TEST_F(AgnGenerationServer, ACancelledWaitFailsTheCommand) {
    ASSERT_TRUE(session.Begin(std::nullopt));
    session.SetCancelCheck([] { return true; });
    EXPECT_EQ(Request("select ORDERS.NUM from ORDERS"), "<refused>");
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
