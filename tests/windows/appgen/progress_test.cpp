/*
 * Drives the generator's progress window through Open, Update and End and reads its controls back
 * through a DialogDriver. One test follows a pass that runs to its end, the other a pass that the
 * user cancels. Both use the fixture's owner window, which is shown first so that hiding it in
 * Open and showing it again in End can be seen.
 */
#include "windows/appgen/progress.h"

#include "engine/core/host.h"
#include "engine/core/messages.h"
#include "engine/core/scope.h"
#include "windows/appgen/generator_ids.h"
#include "windows/shell/frame_ids.h"
#include "windows/shell/messages_window.h"
#include "windows/support/dialog_driver.h"

namespace qv {
namespace {

class AgnProgress : public DialogTest {
protected:
    AgnProgress() {
        IgnoreDialogs();
        ShowWindow(owner, SW_SHOW);
    }
    ~AgnProgress() override {
        (void)MwnClose(false);
        DestroyWindow(owner);
    }

    HWND owner = CreateWindowA("Static", "", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr, nullptr, nullptr);
};

// Three steps, of which two are done.
TEST_F(AgnProgress, CountsEveryWindowRecordAndFillsTheBarAtTheEnd) {
    // The previous log host is put back on leaving. restore is declared before progress, so it
    // runs after progress has been destroyed.
    LogHost* const previous = SysInstallLog(&MwnLogHost());
    const ScopeExit restore([&] { SysInstallLog(previous); });
    AgnProgressWindow progress(owner);
    progress.Open("Orders", R"(C:\KF\ORDERS.KFL)");
    ASSERT_TRUE(progress.IsOpen());
    const DialogDriver window(progress.Window());
    EXPECT_FALSE(IsWindowVisible(owner));
    EXPECT_EQ(window.Text(IDC_AGN_PROGRESS_APPLICATION), "Orders");
    EXPECT_EQ(window.Text(IDC_AGN_PROGRESS_LIBRARY), R"(C:\KF\ORDERS.KFL)");
    EXPECT_EQ(window.Text(IDC_AGN_PROGRESS_PERCENT), "0");
    EXPECT_FALSE(window.IsEnabled(IDC_MESSAGES_OK));
    EXPECT_TRUE(window.IsEnabled(IDCANCEL));

    progress.Update(1, 3, 1);
    EXPECT_EQ(window.Text(IDC_AGN_PROGRESS_PERCENT), "33");
    (void)MwnAppendText("Generating the window w_orders ...");
    (void)MwnAppendText("Generating the window w_customer ...");
    // 2 of 3 is 66.67 percent and shows as 66.
    progress.Update(2, 3, 2);
    EXPECT_EQ(window.Text(IDC_AGN_PROGRESS_PERCENT), "66") << "the share is cut, not rounded";
    EXPECT_EQ(window.Text(IDC_AGN_PROGRESS_COUNT), "2");
    EXPECT_EQ(PlainLines(window.Text(IDC_MESSAGES_TEXT)),
              "\nGenerating the window w_orders ...\nGenerating the window w_customer ...");
    window.Screenshot("agn_progress_running");

    // The last Update stood at 2 of 3, so the 100 comes from End itself when its first argument is
    // false.
    progress.End(false, 2);
    EXPECT_EQ(window.Text(IDC_AGN_PROGRESS_PERCENT), "100");
    EXPECT_TRUE(window.IsEnabled(IDC_MESSAGES_OK));
    EXPECT_TRUE(IsWindowVisible(owner));
    EXPECT_EQ(TakeBoxes(), BoxIds{});
}

TEST_F(AgnProgress, CancelAsksOnceAndStopsAfterTheRunningStep) {
    AgnProgressWindow progress(owner);
    progress.Open("Orders", "ORDERS.KFL");
    const DialogDriver window(progress.Window());
    progress.Update(1, 4, 1);

    // The answer is set before the click, because the question opens and closes inside it.
    Answer(MsgAnswer::No);
    window.Click(IDCANCEL);
    EXPECT_EQ(TakeBoxes(), BoxIds{6220});
    progress.Update(2, 4, 2);
    EXPECT_FALSE(progress.Cancelled());
    // OK is disabled while the pass runs, so its command is sent straight to the window instead of
    // through a click.
    SendMessageA(window.Window(), WM_COMMAND, IDC_MESSAGES_OK, 0);
    EXPECT_TRUE(window.IsOpen()) << "other commands wait for the end";

    Answer(MsgAnswer::Yes);
    window.Click(IDCANCEL);
    EXPECT_EQ(TakeBoxes(), BoxIds{6220});
    EXPECT_TRUE(progress.Cancelled());
    EXPECT_FALSE(window.IsEnabled(IDCANCEL));

    // With true, End keeps the 50 of 2 out of 4 steps and enables both buttons again.
    progress.End(true, 2);
    EXPECT_EQ(window.Text(IDC_AGN_PROGRESS_PERCENT), "50") << "a cancelled pass leaves the bar where it stopped";
    EXPECT_TRUE(window.IsEnabled(IDCANCEL));
    EXPECT_TRUE(window.IsEnabled(IDC_MESSAGES_OK));
}

}  // namespace
}  // namespace qv
