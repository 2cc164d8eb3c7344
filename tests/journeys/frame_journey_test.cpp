/*
 * Checks the main frame from outside the process: its bars and menus, keyboard, settings, start-up
 * and shutdown. Most tests start the program, act on it through the journey helpers and then
 * compare window text, bounds or the exit code. Where two programs run at once, the further ones
 * are held as ProgramUnderTest objects and watched by exit code and windows. What happens in
 * another process takes time, so such changes are waited for before they are checked.
 */
#include "engine/core/strings.h"
#include "product_version.h"
#include "windows/cdm/cdm_ids.h"
#include "windows/modelkit/model_ids.h"
#include "windows/shell/buttons.h"
#include "windows/shell/frame.h"
#include "windows/shell/frame_ids.h"
#include "windows/shell/status_bar.h"
#include "windows/shell/tool_bar.h"
#include "windows/support/journey.h"

namespace qv {
namespace {

using FrameJourney = Journey;

TEST_F(FrameJourney, ComesUpWithItsBarsAndExitsWithZero) {
    Start();
    EXPECT_TRUE(Frame().Text().starts_with("Q-Vantelor Studio"));
    EXPECT_TRUE(IsZoomed(Frame().Handle()));
    EXPECT_EQ(ToolBar().Children(kBitmapButtonClassName).size(), 24u);
    // The area for the models has to fill the space between the bars exactly, with neither a gap
    // nor an overlap.
    const RECT client = Frame().Child("MDIClient").Bounds();
    EXPECT_EQ(client.top, ToolBar().Bounds().bottom);
    EXPECT_EQ(client.bottom, Frame().Child(kStatusBarClassName).Bounds().top);
    EXPECT_TRUE(ToolBar().Item(IDM_HELP_INDEX).IsEnabled());
    Screenshot("frame");
    Exit();
}

TEST_F(FrameJourney, TheWindowMenuFollowsTheNamesOfTheModels) {
    Start(CopyIn("data/samples/BOOKSHOP.CDM"));
    // Makes a second model beside the sample, so that the menu has more than one window to list.
    Menu(IDM_NEW);
    Menu(IDM_MODEL_DEFINITION);
    const JourneyWindow model = FindDialog("Model Definition");
    model.Item(IDC_CDM_MODEL_NAME).SetText("Lending");
    model.Ok();
    std::vector<std::string> listed;
    for (const JourneyMenuItem& item : MenuItems()) {
        // The ids tell the listed windows from the fixed commands of the same menu, which lie
        // below this first id.
        if (item.path.starts_with("Window|") && item.id >= IDM_WINDOW_LIST_FIRST) listed.push_back(item.path);
    }
    std::vector<std::string> titles;
    for (const JourneyWindow window : ModelWindows()) titles.emplace_back(StrTrim(window.Text()));
    ASSERT_EQ(listed.size(), titles.size());
    for (const std::string& title : titles) {
        // A menu path has at least "Window|" before the title, so only its end is compared.
        EXPECT_TRUE(std::ranges::any_of(listed, [&](const std::string& path) { return path.ends_with(title); }))
            << title << " is not in the Window menu: " << testing::PrintToString(listed);
    }
    // The renamed model is expected first among the windows.
    EXPECT_NE(titles.front().find("Lending"), std::string::npos);
    Screenshot("window_menu_grid");
}

TEST_F(FrameJourney, TheSettingsHideTheBars) {
    // Written before the start, so that the frame comes up without its bars.
    SetSetting("ShowToolBar", "no");
    SetSetting("ShowStatBar", "no");
    Start();
    const RECT client = Frame().Child("MDIClient").Bounds();
    // With both bars hidden, the models get the full height of the frame's client area.
    EXPECT_EQ(client.bottom - client.top, Frame().ClientSize().cy);
    // The tool bar still exists as a window, or at(0) would throw; it is merely not shown.
    EXPECT_FALSE(Frame().Children(kToolBarClassName).at(0).IsVisible());
}

TEST_F(FrameJourney, TheKeyboardOpensAndClosesTheAboutBox) {
    Start();
    PressKey({VK_MENU, 'H'});
    // The first item shows that Alt+H has opened the Help menu and not another one.
    EXPECT_EQ(PopupItems().front().path, "Help Index");
    ChooseFromPopup("About Q-Vantelor");
    const JourneyWindow about = FindDialog("About");
    // The two literals are joined by the compiler, so QV_VERSION_TEXT must be a string literal.
    EXPECT_EQ(about.Item(IDC_ABOUT_VERSION).Text(), "Version " QV_VERSION_TEXT);
    Screenshot("about");
    about.Ok();
    PressKey({VK_MENU, VK_F4});
    EXPECT_EQ(WaitForExit(), 0u);
}

TEST_F(FrameJourney, ASecondStartRaisesTheFirst) {
    Start();
    const HWND frame = Frame().Handle();
    // Minimised first, because only then does raising the frame leave a change that can be seen.
    PostMessageA(frame, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    WaitUntil("the frame to be minimised", [&] { return IsIconic(frame); });

    const ProgramUnderTest second(JourneyProgramFolder() + "QVMOD.EXE");
    WaitUntil("the second copy to end", [&] { return second.ExitCode().has_value(); });
    // The second copy has to end by itself and report success, not an error.
    EXPECT_EQ(second.ExitCode(), DWORD{0});
    WaitUntil("the frame to be restored", [&] { return !IsIconic(frame); });
    Exit();
}

// Each program raises only a copy of itself: the edition and the standard program run side by side, the edition says
// in its caption and its About box that it is the edition, and a second start of it raises the first.
TEST_F(FrameJourney, TheEditionRunsBesideTheStandardProgramAndSaysSo) {
    StartEdition();
    const HWND edition = Frame().Handle();
    EXPECT_EQ(Frame().Text().find("Q-Vantelor Studio - Kestrelforge Edition"), 0u) << Frame().Text();
    const ProgramUnderTest standard(JourneyProgramFolder() + "QVMOD.EXE");
    // Gives null until the frame exists, so it can be polled while the program starts.
    const auto standardFrame = [&] {
        const std::vector<HWND> windows = standard.Windows();
        const auto found = std::ranges::find_if(windows, [](HWND w) { return JourneyClassName(w) == kFrameClassName; });
        return found == windows.end() ? nullptr : *found;
    };
    // Also ends when the process has exited, so that the assertion below reports the reason
    // instead of the wait running out.
    WaitUntil("the standard program's frame", [&] { return standard.ExitCode() || standardFrame(); });
    ASSERT_FALSE(standard.ExitCode().has_value()) << "the standard program raised the edition and ended";
    EXPECT_EQ(JourneyWindowText(standardFrame()).find("Kestrelforge"), std::string::npos);
    Screenshot("edition_beside_standard");

    // The standard program was started later and may have the foreground, so the edition is
    // brought forward before its menu is used.
    SetForegroundWindow(edition);
    Menu(IDM_HELP_ABOUT);
    const JourneyWindow about = FindDialog("About");
    EXPECT_EQ(about.Item(IDC_ABOUT_NAME).Text(), "Q-Vantelor Studio, Kestrelforge Edition");
    Screenshot("edition_about");
    about.Ok();

    PostMessageA(edition, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    WaitUntil("the edition to be minimised", [&] { return IsIconic(edition); });
    const ProgramUnderTest second(JourneyProgramFolder() + "QVMODKF.EXE");
    WaitUntil("the second copy to end", [&] { return second.ExitCode().has_value(); });
    EXPECT_EQ(second.ExitCode(), DWORD{0});
    WaitUntil("the edition to be restored", [&] { return !IsIconic(edition); });
    // Raising the edition must leave the standard program running.
    EXPECT_FALSE(standard.ExitCode().has_value());
    Exit();
}

TEST_F(FrameJourney, StartUpGoesOnWithoutTheGridLibrary) {
    // Copies the program alone, so that the grid library does not lie beside it.
    ASSERT_TRUE(CopyFileA((JourneyProgramFolder() + "QVMOD.EXE").c_str(), Path("QVMOD.EXE").c_str(), FALSE));
    StartFrom(Path("QVMOD.EXE"));
    EXPECT_EQ(AnswerBox("Can not load"), "Can not load QVDTBL32.DLL");
    ToolBar().Press(IDM_HELP_INDEX);
    // The help file was not copied either. The message about it shows that the tool bar works in
    // spite of the missing library.
    AnswerBox("index.html");
    Exit();
}

TEST_F(FrameJourney, ALogOffThatIsCalledOffLeavesTheProgramRunning) {
    Start();
    // FALSE in wParam means that the session is not ending after all, so the program must still
    // answer for its menus. With TRUE it has to end, and with exit code 0.
    SendMessageA(Frame().Handle(), WM_ENDSESSION, FALSE, 0);
    EXPECT_FALSE(MenuItems().empty());
    SendMessageA(Frame().Handle(), WM_ENDSESSION, TRUE, 0);
    EXPECT_EQ(WaitForExit(), 0u);
}

}  // namespace
}  // namespace qv
