/*
 * Prints to a test printer and checks the stored choice of printer, the ink on the pages, the
 * progress window and the dialog for choosing a printer. A job runs from PrnCreateDC through the
 * Start, PrintPage and End of PrnJob, and the pages are rendered after End. The printer settings,
 * the stored entry and the list of printer fonts are shared by the whole program, so the fixture
 * sets them up and clears the fonts again. What a dialog is to be answered is arranged before the
 * call that opens it.
 */
#include "engine/core/settings.h"
#include "engine/diagram/drawing/view.h"
#include "windows/shell/print_ids.h"
#include "windows/shell/print_job.h"
#include "windows/shell/printer_dialog.h"
#include "windows/support/dialog_driver.h"
#include "windows/support/test_printer.h"

namespace qv {
namespace {

// The printer is a member, so it exists before the constructor's body reads the settings, and it
// is still there when the destructor empties the font list.
class PrintTest : public DialogTest {
protected:
    PrintTest() { PrnInitSettings(); }
    ~PrintTest() override { FntSetPrinterFaceList({}); }

    TestPrinter printer;
};

TEST_F(PrintTest, AStoredPrinterOutOfReachGivesWayToTheDefault) {
    IniWriteAppString("Printer", "Gone,winspool,LPT9:");
    // The fixture has already read the settings once; they must be read again to meet the entry
    // written above.
    PrnInitSettings();
    ASSERT_FALSE(PrnIsMissing());
    EXPECT_EQ(PrnGetSettings().printer->device, TestPrinter::kName);
    EXPECT_EQ(IniReadAppString("Printer"), "");
    EXPECT_EQ(PrnGetPaperText(), "210 x 297 mm, Portrait");
    EXPECT_EQ(PrnGetResolutionText(), "300 Dpi");
    ASSERT_EQ(PrnGetSettings().papers.size(), 1U);
    EXPECT_EQ(PrnGetSettings().papers[0].name, "A4");
}

TEST_F(PrintTest, PagesShowTheirShapesAndTextAtTrueSize) {
    IgnoreDialogs();
    const auto context = PrnCreateDC(PrnUse::Output);
    ASSERT_TRUE(context);
    GrvView view(*context);
    const FntFont font = FntGetFont({"Arial", 24});
    PrnJob job(nullptr, *context);
    ASSERT_TRUE(job.Start("Orders"));
    EXPECT_TRUE(job.PrintPage([&] {
        // The brush is red, yet the inside of the box is expected without ink below.
        GrvSelectBrush(view, GdiGetBrush(GdiBrushStyle::Solid, 0x0000FF));
        GrvDrawRect(view, {-7200, -3600, 7200, 3600});
    }));
    EXPECT_TRUE(job.PrintPage([&] {
        GrvSelectFont(view, font);
        GrvDrawText(view, {-20000, -3600, 20000, 3600}, "CUSTOMER", kTextCentered);
    }));
    EXPECT_TRUE(job.End());

    const std::vector<PrintedPage> pages = printer.Render();
    ASSERT_EQ(pages.size(), 2U);
    // The view counts in hundredths of a point and the rendered page in points: 14400 units across
    // become 144, or two inches, and 7200 become 72.
    const GeoRect box = pages[0].InkBounds();
    EXPECT_NEAR(GeoRectWidth(box), 144, 3);
    EXPECT_NEAR(GeoRectHeight(box), 72, 3);
    EXPECT_NEAR(GeoRectCenter(box).x, 293, 3);  // The middle of 13 to 194 mm.
    EXPECT_EQ(pages[0].InkIn(GeoRectInflate(box, -3, -3)), 0) << "fills are white unless colour is asked for";
    const GeoRect words = pages[1].InkBounds();
    EXPECT_NEAR(GeoRectWidth(words), GrvTextExtent(view, font, "CUSTOMER").width / 100, 6);
    EXPECT_NEAR(GeoRectHeight(words), 18, 4);  // Capitals are about three quarters of the font's size.
    EXPECT_TRUE(GeoRectContainsRect(box, words));
}

TEST_F(PrintTest, CancelAsksBeforeItEndsTheJob) {
    IgnoreDialogs();
    const auto context = PrnCreateDC(PrnUse::Output);
    PrnJob job(nullptr, *context);
    ASSERT_TRUE(job.Start("Orders"));
    // Three pages in two copies make six, but the window shows the page within its copy, "2 / 3".
    // With no totals given, the number stands alone.
    job.ShowProgress({.totalPages = 6, .pagesRemaining = 4, .pagesPerCopy = 3, .page = 2, .copies = 2, .copy = 1});
    const DialogDriver dialog(job.Window());
    dialog.Screenshot("printing");
    EXPECT_EQ(dialog.Text(IDC_PRINTING_PAGE), "2 / 3");
    job.ShowProgress({.page = 7});
    EXPECT_EQ(dialog.Text(IDC_PRINTING_PAGE), "7");
    EXPECT_FALSE(dialog.IsShown(IDC_PRINTING_TOTAL_LABEL));

    // Posted, not sent, so that the command waits in the queue until PrintPage deals with it. The
    // first answer is No and the page goes on; the second is Yes and the job ends.
    const auto pressCancel = [&] { PostMessageA(job.Window(), WM_COMMAND, IDCANCEL, 0); };
    Answer({MsgAnswer::No, MsgAnswer::Yes});
    EXPECT_TRUE(job.PrintPage(pressCancel));
    EXPECT_FALSE(job.PrintPage(pressCancel));
    EXPECT_FALSE(job.End());
    EXPECT_EQ(TakeBoxes(), (BoxIds{22226, 22226}));
    EXPECT_FALSE(dialog.IsOpen());
}

TEST_F(PrintTest, AFileThatCannotBeWrittenFailsTheJobOnce) {
    IgnoreDialogs();
    PrnGetSettings().toPort = false;
    PrnGetSettings().outputFile = "C:\\No such folder\\OUT.PS";
    const auto context = PrnCreateDC(PrnUse::Output);
    PrnJob job(nullptr, *context);
    // Where the failure shows up is left open: the first step to return false stops the chain, and
    // one box must have been shown.
    EXPECT_FALSE(job.Start("Orders") && job.PrintPage([] {}) && job.End());
    EXPECT_TRUE(job.HasFailed());
    EXPECT_EQ(TakeBoxes(), BoxIds{text::kPrnFailed.id});
}

TEST_F(PrintTest, TheChoiceNeedsAFileNameAndIsStoredAtOk) {
    OnDialog([&](DialogDriver& dialog) {
        EXPECT_EQ(dialog.Items(IDC_PRINTER_LIST), std::vector{"Test on paper on " + printer.Port()});
        EXPECT_FALSE(dialog.IsEnabled(IDC_PRINTER_FILE));
        dialog.Click(IDC_PRINTER_TO_FILE);
        EXPECT_EQ(dialog.FocusedId(), IDC_PRINTER_FILE);
        // OK without a file name shows a box and leaves the dialog open, so the name can still be
        // filled in.
        dialog.Click(IDOK);
        EXPECT_EQ(TakeBoxes(), BoxIds{20510});
        dialog.SetText(IDC_PRINTER_FILE, "C:\\OUT.PS");
        dialog.Screenshot("choose_printer");
        dialog.Click(IDOK);
    });
    EXPECT_TRUE(PrnSetupCommand(nullptr));
    EXPECT_FALSE(PrnGetSettings().toPort);
    EXPECT_EQ(PrnGetSettings().outputFile, "C:\\OUT.PS");
    EXPECT_EQ(IniReadAppString("Printer"), "Test on paper,winspool," + printer.Port());
    EXPECT_FALSE(FntGetPrinterFaceList().empty());
}

}  // namespace
}  // namespace qv
