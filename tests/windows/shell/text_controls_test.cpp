/*
 * Checks how the multi-line edit keeps its lines, selection and scrolled place, and how the file
 * and directory choosers treat names. The edit tests call the Edt functions straight on a record,
 * with a plain window that lends its handle and scroll bar. The chooser tests work in a real
 * folder: the handler given to OnDialog fills in the chooser, and the call that opens it comes
 * afterwards.
 */
#include <dlgs.h>

#include "engine/core/files.h"
#include "engine/core/owned.h"
#include "windows/host/win_host.h"
#include "windows/shell/choosers.h"
#include "windows/shell/multi_line_edit.h"
#include "windows/support/dialog_driver.h"

namespace qv {
namespace {

class MultiLineEditTest : public testing::Test {
protected:
    std::vector<int> Starts() const {
        std::vector<int> starts;
        for (const EdtLine& line : edit.lines) starts.push_back(line.start);
        return starts;
    }

    Owned<HWND, DestroyWindow> window{
        CreateWindowA("Static", "", WS_POPUP | WS_VSCROLL, 0, 0, 320, 200, nullptr, nullptr, nullptr, nullptr)};
    // The numbers agree with one another: 170 holds ten full lines of 16. The record is declared
    // after the window because it takes its handle.
    EdtEditRecord edit{
        .window = window.Get(), .lineHeight = 16, .visibleLines = 10, .textRight = 300, .textBottom = 170};
};

TEST_F(MultiLineEditTest, OnlyAPairEndsALineEvenWhenItArrivesInHalves) {
    // Together the pieces read "ab\r\nc\nd\re\r\n". The pair split between the first two ends a
    // line at 4 and the last ends one at 11, while the single \n and \r stay inside the second
    // line.
    for (const char* piece : {"ab\r", "\nc\nd\re", "\r\n"}) EdtAppendText(edit, piece, false);
    EXPECT_EQ(Starts(), (std::vector{0, 4, 11}));
    EXPECT_EQ(edit.maxLineWidth, edit.lines[1].width);
}

TEST_F(MultiLineEditTest, ReplacingKeepsTheLinesTrue) {
    // The last index is included, so one less than start means a caret. The text has lines at 0, 4
    // and 8. Removing 1 to 4 leaves "ad\r\nef" with lines at 0 and 4; an "x" put between \r and \n
    // undoes the pair and joins two lines.
    const struct {
        int start, last;
        const char* replacement;
        std::vector<int> starts;
    } cases[] = {{1, 4, "", {0, 4}},
                 {2, 2, "", {0, 7}},
                 {3, 3, "", {0, 7}},
                 {3, 2, "x", {0, 9}},
                 {1, 0, "\r\n", {0, 3, 6, 10}},
                 {10, 9, "\r\n", {0, 4, 8, 12}}};
    for (const auto& [start, last, replacement, starts] : cases) {
        edit = {.window = window.Get()};
        EdtAppendRaw(edit, "ab\r\ncd\r\nef");
        ASSERT_TRUE(EdtSetSelection(edit, start, last));
        ASSERT_TRUE(EdtReplaceSelection(edit, EM_REPLACESEL, replacement));
        EXPECT_EQ(Starts(), starts) << start;
        EXPECT_EQ(edit.selStart, start + std::ssize(std::string_view(replacement)));
    }
}

TEST_F(MultiLineEditTest, CutsAndPastesBackwardsSelections) {
    EdtAppendRaw(edit, "one two");
    // 3 is more than one below 5, so it is neither a selection nor a caret and is refused. With
    // nothing selected there is nothing to clear either.
    EXPECT_FALSE(EdtSetSelection(edit, 5, 3));
    EXPECT_FALSE(EdtReplaceSelection(edit, WM_CLEAR));
    // The caret at 4 is the fixed end. Extending to 6 and then back past it to 0 selects "one ",
    // which is cut and pasted after "two".
    EdtSetSelection(edit, 4, 3);
    EdtExtendSelection(edit, 6);
    EdtExtendSelection(edit, 0);
    EdtReplaceSelection(edit, WM_CUT);
    EdtSetSelection(edit, 3, -1);
    EdtReplaceSelection(edit, WM_PASTE);
    EXPECT_EQ(edit.text, "twoone ");
}

TEST_F(MultiLineEditTest, FollowsTheEndAndScalesLongRanges) {
    for (int line = 0; line < 2004; ++line) EdtAppendText(edit, "x\r\n", true);
    EXPECT_EQ(edit.maxTopLine, 2000);
    EXPECT_EQ(edit.topLine, 1996);
    EdtScroll(edit, WM_VSCROLL, SB_THUMBTRACK, 250);
    EdtAppendText(edit, "x\r\n", true);
    EXPECT_EQ(edit.topLine, 500);
    EXPECT_EQ(GetScrollPos(edit.window, SB_VERT), 250);
}

TEST(ChooserTypeTest, GivesAnExtensionUnlessItIsAWildcard) {
    EXPECT_EQ(FilExtensionOfType("CDM Model (*.cdm)"), "cdm");
    EXPECT_EQ(FilExtensionOfType("*.txt"), "txt");
    EXPECT_EQ(FilExtensionOfType("All (*.*)"), "");
}

class ChooserTest : public DialogTest {
protected:
    ChooserTest() {
        // The present host is copied and just its files are exchanged, so its other parts stay as
        // they were.
        Host real = SysHost();
        real.files = &WinFileHost();
        SysInstallHost(real);
        // A blank, a comma and an accented letter in one name: the three things the chooser must
        // hand back unharmed.
        folder = FilJoinPath(real.files->TempDirectory(), "Caf\xE9, bar");
        std::ignore = FilMakeDirectory(folder);
    }
    ~ChooserTest() override {
        // Choosing a file can change the current directory, and Windows won't remove a directory
        // that is current, so the old one is restored first.
        FilChangeDirectory(start);
        FilRemoveDirectory(folder);
    }

    std::string start = WinFileHost().FullPath(".").value();
    std::string folder;
};

TEST_F(ChooserTest, KeepsBlanksCommasAndAccentsAndAddsTheTypesExtension) {
    OnDialog([](DialogDriver& chooser) {
        EXPECT_EQ(chooser.Text(edt1), "old name.cdm");
        RECT place{};
        GetWindowRect(chooser.Window(), &place);
        EXPECT_NEAR((place.left + place.right) / 2, GetSystemMetrics(SM_CXFULLSCREEN) / 2, 2) << "centred";
        EXPECT_NEAR((place.top + place.bottom) / 2, GetSystemMetrics(SM_CYFULLSCREEN) / 2, 2) << "centred";
        chooser.SetText(edt1, "my model");
        chooser.Screenshot("file_chooser");
        chooser.Click(IDOK);
    });
    // The name is typed without an extension and gets the one of the type. Letter case is ignored
    // in the comparison.
    const auto path =
        FilChooseFile(nullptr, text::kFilChooseFile, "CDM Model (*.cdm)|*.cdm|", FilJoinPath(folder, "old name.cdm"));
    EXPECT_EQ(StrToLower(path.value_or("")), StrToLower(FilJoinPath(folder, "my model.cdm")));

    OnDialog([](DialogDriver& chooser) {
        EXPECT_FALSE(chooser.IsShown(edt1));
        chooser.Screenshot("directory_chooser");
        chooser.Click(IDOK);
    });
    EXPECT_EQ(FilChooseDirectory(nullptr, text::kFilChooseDirectory, folder), StrToUpperKeepAccents(folder));
}

// A name longer than a path may be is refused, and never cut to one that fits.
TEST_F(ChooserTest, RefusesANameThatIsTooLong) {
    // The folder and the filling come to 300 characters before the separator and extension, well
    // over the 260 of MAX_PATH.
    const std::string name = FilJoinPath(folder, std::string(300 - folder.size(), 'x') + ".cdm");
    OnDialog([&](DialogDriver& chooser) {
        chooser.SetText(edt1, name);
        chooser.Click(IDOK);
    });
    EXPECT_EQ(FilChooseFile(nullptr, text::kFilChooseFile, "CDM Model (*.cdm)|*.cdm|", ""), std::nullopt);
    EXPECT_EQ(TakeBoxes(), BoxIds{22152});
}

}  // namespace
}  // namespace qv
