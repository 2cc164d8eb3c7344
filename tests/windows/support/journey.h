// The fixture of a journey: it starts the real QVMOD.EXE, with settings and files in a fresh folder, and works it as a
// user does. It waits for states and never sleeps. A step that fails, or a crash, ends the test with a screenshot.
//
//     TEST_F(Journey, NamesAModel) {
//         Start();
//         Menu("Dictionary|Model Definition");
//         const JourneyWindow dialog = FindDialog("Model Definition");
//         dialog.Item(IDC_MODEL_NAME).SetText("Library");
//         dialog.Ok();
//         Menu("File|Exit");
//         AnswerBox("save", IDNO);
//         EXPECT_EQ(WaitForExit(), 0u);
//     }
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "windows/support/journey_window.h"
#include "windows/support/program_under_test.h"

namespace qv {

struct JourneyHandles {
    int gdiObjects = 0;
    int windows = 0;  // With their children.
};

struct JourneyMenuItem {
    std::string path;  // "File|Save As": without access keys, shortcuts and dots.
    int id = 0;
    bool enabled = false;
    bool checked = false;
    bool highlighted = false;
    bool asks = false;  // Its label ends in dots: it opens a dialog.
};

// While it lives, the stand-in library-access DLLs come first on the PATH, which the program inherits.
class JourneyStandInLibraries {
public:
    JourneyStandInLibraries();
    ~JourneyStandInLibraries();
    JourneyStandInLibraries(const JourneyStandInLibraries&) = delete;
    JourneyStandInLibraries& operator=(const JourneyStandInLibraries&) = delete;

private:
    std::string oldPath_;
};

class Journey : public testing::Test {
protected:
    Journey();
    void TearDown() override;

    // ---- The program

    // Returns when the program waits for the user. Starting again after an exit keeps the settings and the files.
    void Start(std::string_view arguments = {});
    void StartFrom(const std::string& programPath, std::string_view arguments = {});
    // The Kestrelforge edition, QVMODKF.EXE, in the same folder and with the same settings.
    void StartEdition(std::string_view arguments = {});
    // Exit, when no question is expected; requires the code 0.
    void Exit();
    DWORD WaitForExit();
    // Ends the process at once, as a power cut would.
    void Kill() { program_.reset(); }
    void Screenshot(const std::string& name);
    // What the program holds, once it is idle.
    JourneyHandles CountHandles() const;

    // ---- Its folder. A name is relative to it.

    std::string Path(std::string_view name) const;
    // Gives the path of the copy.
    std::string CopyIn(const std::string& checkoutPath) const;
    std::string ReadFileText(std::string_view name) const;
    void WriteFileText(std::string_view name, std::string_view text) const;
    // In the program's own section unless another is named.
    std::string Setting(const std::string& key, const std::string& section = {}) const;
    void SetSetting(const std::string& key, const std::string& value) const;

    // ---- Its windows

    JourneyWindow Frame() const;
    // A new physical model for the DBMS of that name, as Shift and File > New make one.
    void NewPhysicalModel(std::string_view dbms) const;
    void ChangeTarget(std::string_view dbms) const;  // Of the active physical model, by Database > Change Target.
    JourneyWindow ToolBar() const;                   // ToolBar().Press(IDM_SAVE).
    std::string StatusText() const;
    std::vector<JourneyWindow> ModelWindows() const;  // From the top down.
    JourneyWindow ActiveModel() const;
    // Clicks the tool with this bitmap in the active model's tool box.
    void ChooseTool(int bitmapId) const;
    JourneyWindow View() const;  // The active model's diagram.
    // Double-clicks the symbol at the place with the pointer, and gives the dialog that opens.
    JourneyWindow Define(POINT place, std::string_view caption) const;
    std::string MessagesText() const;

    // ---- Menus

    std::vector<JourneyMenuItem> MenuItems() const;
    JourneyMenuItem MenuItem(std::string_view path) const;
    JourneyMenuItem MenuItem(int commandId) const;
    // The item must be enabled.
    void Menu(std::string_view path) const;
    void Menu(int commandId) const;
    // Of the popup menu that a right click has opened. The choice is one of its own items, not of a submenu.
    std::vector<JourneyMenuItem> PopupItems() const;
    void ChooseFromPopup(std::string_view label) const;

    // ---- Dialogs

    // Waits for the dialog whose caption contains the text.
    JourneyWindow FindDialog(std::string_view caption) const;
    bool HasDialog() const;
    // Waits for the message box whose text contains `text`, presses its button, and gives the whole text.
    std::string AnswerBox(std::string_view text, int buttonId = IDOK) const;
    // Types the path into the file chooser that is open, and confirms it.
    void ChooseFile(std::string_view path) const;
    // Waits for a window of the program that matches; `what` names it in the failure.
    JourneyWindow WaitForWindow(const std::string& what, const std::function<bool(JourneyWindow)>& matches) const;
    // Presses F1, closes the help window that opens and gives its caption, such as "Query builder - Q-Vantelor Studio
    // Help".
    std::string HelpForF1() const;

private:
    void Run(const JourneyMenuItem& item) const;
    std::vector<JourneyWindow> OpenPopups() const;  // From the top down.

    std::string folder_;
    std::unique_ptr<ProgramUnderTest> program_;
};

}  // namespace qv
