/*
 * Tests the dialog that asks how a model is to be reverse-engineered and the progress window that
 * accompanies the run. The first is modal: a handler drives it, and the answer comes back as an
 * optional choice, empty after a cancel. The second is a plain window that belongs to a
 * RevProgressDialog object while the run lasts and stays open with its log after that object is
 * gone. The fixture supplies the DBMS definitions and a SQLite model for both.
 */
#include "engine/core/host.h"
#include "engine/core/messages.h"
#include "engine/core/scope.h"
#include "engine/core/settings.h"
#include "engine/reverse/script/script_run.h"
#include "support/memory_host.h"
#include "support/model_prompters.h"
#include "support/pdm_document.h"
#include "windows/reverse/commands.h"
#include "windows/reverse/progress.h"
#include "windows/reverse/reverse_ids.h"
#include "windows/shell/frame_ids.h"
#include "windows/shell/messages_window.h"
#include "windows/support/dialog_driver.h"

namespace qv {
namespace {

// DialogTest comes first among the bases, so its host exists before the desk with the document is
// built.
class RevDialogTest : public DialogTest, protected PdmDesk {
protected:
    RevDialogTest() {
        directory = InstallDefinitions(host);
        UseSqlite();
    }

    std::string Definition(std::string_view file) const { return StrCat(directory, "\\", file); }

    std::string directory;
};

TEST_F(RevDialogTest, AnotherDbmsThanTheModelsAsksForANewWindow) {
    OnDialog([&](DialogDriver& mode) {
        EXPECT_TRUE(mode.IsChecked(IDC_REV_MODE_SCRIPT));
        EXPECT_FALSE(mode.IsEnabled(IDC_REV_MODE_ODBC));
        EXPECT_FALSE(mode.IsChecked(IDC_REV_MODE_NEW_WINDOW));
        const std::string model = mode.Text(IDC_REV_MODE_DBMS);
        mode.Choose(IDC_REV_MODE_DBMS, "PostgreSQL");
        EXPECT_TRUE(mode.IsChecked(IDC_REV_MODE_NEW_WINDOW));
        // Without a new window the result would go into the model that is open, so the DBMS falls
        // back to that model's own.
        mode.Click(IDC_REV_MODE_NEW_WINDOW);
        EXPECT_EQ(mode.Text(IDC_REV_MODE_DBMS), model);
        // Choosing another DBMS ticks the new window again by itself, which the choice returned
        // below confirms.
        mode.Choose(IDC_REV_MODE_DBMS, "MariaDB");
        mode.Screenshot("reverse_mode");
        mode.Click(IDOK);
    });
    const std::optional<RevModeChoice> choice = RevAskReverseMode(nullptr, Definition("SQLITE.DEF"), true);
    ASSERT_TRUE(choice);
    // Compared without regard to case, as Windows file names are.
    EXPECT_TRUE(StrEqualNoCase(choice->definitionPath, Definition("MARIADB.DEF"))) << choice->definitionPath;
    EXPECT_TRUE(choice->newWindow);
    EXPECT_EQ(choice->mode, RevMode::Script);
    // The default passed is true, so false can only come from the file: the script mode was
    // remembered.
    EXPECT_FALSE(IniReadAppBool("RevODBC", true));
}

TEST_F(RevDialogTest, WithoutAModelThereIsNoWindowToShare) {
    OnDialog([&](DialogDriver& mode) {
        // The last argument says that no model is open, so a new window is the only outcome and
        // the box cannot be changed.
        EXPECT_FALSE(mode.IsEnabled(IDC_REV_MODE_NEW_WINDOW));
        mode.Click(IDCANCEL);
    });
    EXPECT_FALSE(RevAskReverseMode(nullptr, Definition("SQLITE.DEF"), false));
}

TEST_F(RevDialogTest, TheProgressDialogShowsTheRunAndItsLog) {
    IgnoreDialogs();
    LogHost* const previous = SysInstallLog(&MwnLogHost());
    // Restores the earlier log on every way out, including an ASSERT that leaves the test early.
    const ScopeExit restore([&] { SysInstallLog(previous); });
    const std::optional<std::string> script = ReadCheckoutFile("tests/engine/reverse/scripts/sqlite.sql");
    ASSERT_TRUE(script);
    host.files.Put("C:\\WORK\\crebas.sql", *script);
    ScriptedMergePrompter merge;
    HWND window = nullptr;
    {
        RevProgressDialog progress(nullptr, IDD_REV_SCRIPT_PROGRESS, "SQLite 3", "C:\\WORK\\crebas.sql");
        // The handle is kept outside the block, because the window is examined after the progress
        // object has ended.
        window = progress.Window();
        ASSERT_TRUE(window);
        // While the run lasts the window can be neither confirmed nor cancelled; OK is enabled
        // once the object is destroyed.
        const DialogDriver busy(window);
        EXPECT_FALSE(busy.IsEnabled(IDC_MESSAGES_OK));
        EXPECT_FALSE(busy.IsEnabled(IDCANCEL));
        ASSERT_TRUE(RevReverseScriptFile(document, "C:\\WORK\\crebas.sql", progress, merge));
        // Enough lines to overfill the pane, so that it has to scroll.
        for (int line = 1; line <= 40; ++line) progress.Log(StrCat("Line ", StrFromLong(line), " more"));
    }
    const DialogDriver done(window);
    EXPECT_TRUE(done.IsEnabled(IDC_MESSAGES_OK));
    EXPECT_EQ(done.Text(IDC_REV_PROGRESS_PERCENT), "100");
    EXPECT_EQ(done.Text(IDC_REV_PROGRESS_LINE), "37");
    EXPECT_EQ(done.Text(IDC_REV_PROGRESS_DBMS), "SQLite 3");
    const std::string log = done.Text(IDC_MESSAGES_TEXT);
    for (const char* line : {"Reverse engineering the script file C:\\WORK\\crebas.sql ...", "Line 2, Table 'customer'",
                             "Line 31, Index 'IX_CUSTOMER_NAME' of Table 'customer'", "Generating default graphics ...",
                             "The database has been successfully reverse-engineered."}) {
        EXPECT_PRED_FORMAT2(testing::IsSubstring, line, log);
    }
    EXPECT_NE(log.find("reverse-engineered.\r\nLine 1 more\r\nLine 2 more\r\n"), std::string::npos) << log;
    // Line breaks stand between the lines and not after the last, or the view would end on an
    // empty line.
    EXPECT_TRUE(log.ends_with("Line 40 more")) << log;
    // Scrolled as the lines came, so that the last is in view at the bottom.
    const HWND pane = GetDlgItem(window, IDC_MESSAGES_TEXT);
    RECT text{};
    SendMessageA(pane, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&text));
    // The point is one pixel inside the lower left corner of the text area. The high word of the
    // result is the line found there, counted from 0, so the last of n lines is n - 1.
    const auto bottom = SendMessageA(pane, EM_CHARFROMPOS, 0, MAKELPARAM(text.left + 1, text.bottom - 1));
    EXPECT_GT(SendMessageA(pane, EM_GETFIRSTVISIBLELINE, 0, 0), 0);
    EXPECT_GE(HIWORD(bottom), SendMessageA(pane, EM_GETLINECOUNT, 0, 0) - 1);
    done.Screenshot("reverse_script_progress");
    done.Click(IDC_MESSAGES_OK);
    EXPECT_FALSE(IsWindow(window));
}

}  // namespace
}  // namespace qv
