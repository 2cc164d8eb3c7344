// The dialogs that choose how a report is output.
#include "windows/report/output_dialogs.h"

#include "engine/report/engine.h"
#include "windows/gdi/printer.h"
#include "windows/report/report_ids.h"
#include "windows/support/dialog_driver.h"
#include "windows/support/test_printer.h"

namespace qv {
namespace {

// Each test changes the one settings object that RptGetSettings returns by reference, so the
// fixture copies it first and puts the copy back afterwards. Without that, a format or unit chosen
// here would reach the next test.
class OutputDialogs : public DialogTest {
protected:
    // The copy in saved_ is taken before the body runs, so it holds the settings as they were.
    // Kind and unit are set before RptResetPageLayout, which is handed the whole settings and so
    // must find the final kind in them.
    OutputDialogs() : saved_(RptGetSettings()) {
        PrnInitSettings();
        RptSettings& settings = RptGetSettings();
        settings.kind = RptOutputKind::Printer;
        settings.unit = RptMeasureUnit::Millimetres;
        RptResetPageLayout(settings);
    }
    ~OutputDialogs() override { RptGetSettings() = saved_; }

    // Returns the live object, not a copy: a test uses it both to prepare a dialog and to read
    // what OK stored.
    static RptSettings& Settings() { return RptGetSettings(); }

    TestPrinter printer;

private:
    RptSettings saved_;
};

// The handler is registered first and drives the dialog while RptRunParametersDialog is still
// running. The checks after that call therefore see the settings as OK left them.
TEST_F(OutputDialogs, ParametersFollowTheFormatOrientationAndUnit) {
    OnDialog([&](DialogDriver& dialog) {
        EXPECT_EQ(dialog.Items(IDC_RPT_FORMAT),
                  (std::vector<std::string>{"Printer", "Text (ASCII)", "WORD for WINDOWS (RTF)",
                                            "WordPerfect for WINDOWS (RTF)", "AMI Pro (RTF)",
                                            "PageMaker, ... (Reduced RTF)"}));
        EXPECT_FALSE(dialog.IsEnabled(IDC_RPT_UNIT_CHARACTER));
        EXPECT_EQ(dialog.Text(IDC_RPT_LEFT), "9.0");
        dialog.Choose(IDC_RPT_FORMAT, "Text (ASCII)");
        EXPECT_TRUE(dialog.IsChecked(IDC_RPT_UNIT_CHARACTER));
        // Four fields are compared as one string: left 2, right 3, top 2 and bottom 2, in whole
        // characters and without decimals.
        EXPECT_EQ(dialog.Text(IDC_RPT_LEFT) + dialog.Text(IDC_RPT_RIGHT) + dialog.Text(IDC_RPT_TOP) +
                      dialog.Text(IDC_RPT_BOTTOM),
                  "2322");
        // Characters exist as a unit for the text format only, so leaving that format must move
        // the choice elsewhere. It goes to inches, not back to the millimetres that the dialog
        // opened with.
        dialog.Choose(IDC_RPT_FORMAT, "WORD for WINDOWS (RTF)");
        EXPECT_TRUE(dialog.IsChecked(IDC_RPT_UNIT_INCH));
        EXPECT_FALSE(dialog.IsEnabled(IDC_RPT_UNIT_CHARACTER));
        dialog.Click(IDC_RPT_UNIT_MM);
        EXPECT_EQ(dialog.Text(IDC_RPT_LEFT), "25.0");
        // Both sizes are read before the click and in the same unit, so the swap can be checked by
        // comparing texts, whatever paper the test printer has.
        const std::string width = dialog.Text(IDC_RPT_PAPER_WIDTH);
        const std::string height = dialog.Text(IDC_RPT_PAPER_HEIGHT);
        dialog.Click(IDC_RPT_LANDSCAPE);
        EXPECT_EQ(dialog.Text(IDC_RPT_PAPER_WIDTH), height);
        EXPECT_EQ(dialog.Text(IDC_RPT_PAPER_HEIGHT), width);
        dialog.Choose(IDC_RPT_BORDER, "No Graphics");
        dialog.Screenshot("report_parameters");
        dialog.Click(IDOK);
    });
    ASSERT_TRUE(RptRunParametersDialog(nullptr, RptDialogMode::All));
    EXPECT_EQ(Settings().kind, RptOutputKind::Word);
    // The layout does not hold the unit that is shown: 25.0 mm is 25 / 25.4 * 1440 = 1417.3,
    // stored as 1417, which is 1440 to the inch.
    EXPECT_EQ(Settings().layout.leftMargin, 1417);
    EXPECT_TRUE(Settings().layout.landscape);
    EXPECT_GT(Settings().layout.paperWidth, Settings().layout.paperHeight);
    EXPECT_EQ(Settings().border, RptBorderStyle::NoGraphics);
    EXPECT_EQ(Settings().unit, RptMeasureUnit::Millimetres);
}

// A field that is no number, or margins that leave no text, keep the dialog open at the field.
TEST_F(OutputDialogs, ParametersRefuseWhatLeavesNoPage) {
    // A copy by value, because a reference would follow any change the dialog made and the
    // comparison at the end would prove nothing.
    const RptPageLayout before = Settings().layout;
    OnDialog([&](DialogDriver& dialog) {
        dialog.SetText(IDC_RPT_TOP, "ten");
        dialog.Click(IDOK);
        // TakeBoxes also empties the record of message boxes, so each check sees just those shown
        // since the check before it.
        EXPECT_EQ(TakeBoxes(), BoxIds{20506});
        EXPECT_EQ(dialog.FocusedId(), IDC_RPT_TOP);
        // The top margin has to be a number again, or the next OK would stop at this field and
        // never reach the check of the margins.
        dialog.SetText(IDC_RPT_TOP, "10");
        // Side margins of 150 + 150 = 300 mm leave no width for text. Each number is valid alone;
        // only their sum with the paper is refused.
        dialog.SetText(IDC_RPT_LEFT, "150");
        dialog.SetText(IDC_RPT_RIGHT, "150");
        dialog.Click(IDOK);
        EXPECT_EQ(TakeBoxes(), BoxIds{22322});
        EXPECT_TRUE(dialog.IsOpen());
        dialog.SetText(IDC_RPT_PAPER_HEIGHT, "0");
        // With the side margins back at 10, the paper height of 0 is the one reason left for the
        // second refusal.
        dialog.SetText(IDC_RPT_LEFT, "10");
        dialog.SetText(IDC_RPT_RIGHT, "10");
        dialog.Click(IDOK);
        EXPECT_EQ(TakeBoxes(), BoxIds{22322});
        dialog.Click(IDCANCEL);
    });
    EXPECT_FALSE(RptRunParametersDialog(nullptr, RptDialogMode::All));
    // Neither the refused 150 nor the last typed 10 may reach the settings, since the fields are
    // stored on an accepted OK only.
    EXPECT_EQ(Settings().layout.leftMargin, before.leftMargin);
    EXPECT_EQ(Settings().layout.paperHeight, before.paperHeight);
}

TEST_F(OutputDialogs, PrintingOffersThePrinterOnlyAndEditingTheFiles) {
    OnDialog([&](DialogDriver& dialog) {
        EXPECT_EQ(dialog.Items(IDC_RPT_FORMAT), std::vector<std::string>{"Printer"});
        dialog.Click(IDCANCEL);
    });
    EXPECT_FALSE(RptRunParametersDialog(nullptr, RptDialogMode::Printing));
    // The editing dialog is to open with a kind that it does not offer, so that it has to pick one
    // itself.
    Settings().kind = RptOutputKind::Printer;
    OnDialog([&](DialogDriver& dialog) {
        // The six formats of the parameters dialog less the printer, which cannot be edited.
        EXPECT_EQ(dialog.Items(IDC_RPT_EDIT_FORMAT).size(), 5U);
        EXPECT_EQ(dialog.Text(IDC_RPT_EDIT_FORMAT), "WORD for WINDOWS (RTF)");
        dialog.Choose(IDC_RPT_EDIT_FORMAT, "Text (ASCII)");
        dialog.Screenshot("report_editing");
        dialog.Click(IDOK);
    });
    ASSERT_TRUE(RptRunOutputDialog(nullptr, RptOutput::Edit));
    EXPECT_EQ(Settings().kind, RptOutputKind::Text);
}

TEST_F(OutputDialogs, OptionsTieTheFooterToPageBreakAndCheckTheWidths) {
    OnDialog([&](DialogDriver& dialog) {
        EXPECT_TRUE(dialog.IsChecked(IDC_RPT_WITH_FOOTER));
        // This click turns the page break off, as the settings show at the end. The footer needs
        // page breaks, so its box is cleared as well as disabled.
        dialog.Click(IDC_RPT_PAGE_BREAK);
        EXPECT_FALSE(dialog.IsChecked(IDC_RPT_WITH_FOOTER));
        EXPECT_FALSE(dialog.IsEnabled(IDC_RPT_WITH_FOOTER));
        dialog.Click(IDC_RPT_NAME_LABEL);
        dialog.SetText(IDC_RPT_NAME_LABEL_LABEL, "0");
        dialog.Click(IDOK);
        // Any message will do here; what matters is that a width of 0 is refused and that the
        // focus goes to the field at fault.
        EXPECT_FALSE(TakeBoxes().empty());
        EXPECT_EQ(dialog.FocusedId(), IDC_RPT_NAME_LABEL_LABEL);
        dialog.SetText(IDC_RPT_NAME_LABEL_LABEL, "");
        dialog.SetText(IDC_RPT_NAME_CODE_NAME, "12");
        dialog.Click(IDC_RPT_BY_CODE);
        dialog.Screenshot("report_options");
        dialog.Click(IDOK);
    });
    ASSERT_TRUE(RptRunOptionsDialog(nullptr));
    EXPECT_FALSE(Settings().pageBreak);
    EXPECT_FALSE(Settings().withFooter);
    EXPECT_EQ(Settings().listMode, 2);
    // The widths share one array: IDC_RPT_NAME_CODE_NAME is stored at index 0 and
    // IDC_RPT_NAME_LABEL_LABEL at index 3.
    EXPECT_EQ(Settings().listWidths[0], 12);
    EXPECT_EQ(Settings().listWidths[3], 40);  // An empty field is its default.
    EXPECT_FALSE(Settings().sortByName);
}

// The range counts pages up to six digits, and an empty "To" is the last page.
TEST_F(OutputDialogs, PrintingTakesTheRangeCopiesAndFirstNumber) {
    // A last page left from earlier must not show up in the dialog, which opens on all pages with
    // an empty "To".
    Settings().lastPage = 3;
    OnDialog([&](DialogDriver& dialog) {
        EXPECT_TRUE(dialog.IsChecked(IDC_RPT_ALL_PAGES));
        EXPECT_EQ(dialog.Text(IDC_RPT_FIRST_PAGE), "1");
        EXPECT_EQ(dialog.Text(IDC_RPT_LAST_PAGE), "");
        // Position 0 means that the text begins with the printer's name; more may follow it.
        EXPECT_EQ(dialog.Text(IDC_RPT_PRINTER).find(TestPrinter::kName), 0U);
        dialog.SetText(IDC_RPT_FIRST_PAGE, "2");
        // Typing a page is enough to switch from all pages to the range, without a click on the
        // button.
        EXPECT_TRUE(dialog.IsChecked(IDC_RPT_FROM_PAGE));
        // Six digits do not fit in 16 bits, whose largest value is 65535, so a narrower type
        // anywhere on the way would show.
        dialog.SetText(IDC_RPT_LAST_PAGE, "123456");
        dialog.SetText(IDC_RPT_PAGE_NUMBER, "5");
        dialog.SetText(IDC_RPT_COPIES, "x");
        dialog.Click(IDOK);
        EXPECT_EQ(TakeBoxes(), BoxIds{20506});
        dialog.SetText(IDC_RPT_COPIES, "3");
        dialog.Screenshot("report_printing");
        dialog.Click(IDOK);
    });
    ASSERT_TRUE(RptRunOutputDialog(nullptr, RptOutput::Print));
    EXPECT_EQ(Settings().kind, RptOutputKind::Printer);
    EXPECT_FALSE(Settings().allPages);
    EXPECT_EQ(Settings().firstPage, 2);
    EXPECT_EQ(Settings().lastPage, 123456);
    // The number printed on the first page is independent of the range: page 2 of the report is
    // numbered 5 here.
    EXPECT_EQ(Settings().firstPageNumber, 5);
    EXPECT_EQ(Settings().copies, 3);

    OnDialog([&](DialogDriver& dialog) {
        // The dialog now opens on the stored range, so the last page is shown and can be emptied.
        EXPECT_EQ(dialog.Text(IDC_RPT_LAST_PAGE), "123456");
        dialog.SetText(IDC_RPT_LAST_PAGE, "");
        dialog.Click(IDOK);
    });
    ASSERT_TRUE(RptRunPrintDialog(nullptr));
    // An empty field is stored as no value at all, not as 0.
    EXPECT_EQ(Settings().lastPage, std::nullopt);
}

TEST_F(OutputDialogs, AFieldGoesIntoTheSelectionTheTextHad) {
    Settings().footerText = "Page NUMBER";
    OnDialog([&](DialogDriver& dialog) {
        EXPECT_EQ(dialog.Caption(), " Report Footer ");
        EXPECT_EQ(dialog.FocusedId(), IDC_RPT_BAND_TEXT);
        // In "Page NUMBER" the positions 5 to 11 cover "NUMBER", the part that the field is to
        // replace. The selection must survive the loss of focus to the list of fields.
        dialog.Item(IDC_RPT_BAND_TEXT).Send(EM_SETSEL, 5, 11);
        // Registered before the click on Insert, because that click opens the list and returns
        // only when it has closed.
        OnDialog([&](DialogDriver& fields) {
            EXPECT_EQ(fields.Items(IDC_RPT_FIELD_LIST).size(), 10U);
            fields.Screenshot("report_fields");
            // Items count from 0, so this is the sixth field, %PAGE%. The list closes on the
            // choice itself, with no click on OK.
            fields.ClickItem(IDC_RPT_FIELD_LIST, 5, {}, 2);
        });
        dialog.Click(IDC_RPT_BAND_INSERT);
        EXPECT_EQ(dialog.Text(IDC_RPT_BAND_TEXT), "Page %PAGE%");
        dialog.Screenshot("report_footer");
        dialog.Click(IDOK);
    });
    // With false the dialog edits the footer, as its caption shows.
    ASSERT_TRUE(RptRunBandDialog(nullptr, false));
    EXPECT_EQ(Settings().footerText, "Page %PAGE%");
}

TEST_F(OutputDialogs, GraphicsChooseOnePageOrPagePerPage) {
    // Set explicitly, so that the false at the end can come only from the click and not from a
    // default.
    Settings().graphicsOnePage = true;
    OnDialog([&](DialogDriver& dialog) {
        EXPECT_TRUE(dialog.IsChecked(IDC_RPT_ONE_PAGE));
        dialog.Click(IDC_RPT_PAGE_PER_PAGE);
        dialog.Screenshot("report_graphics");
        dialog.Click(IDOK);
    });
    ASSERT_TRUE(RptRunGraphicsDialog(nullptr));
    EXPECT_FALSE(Settings().graphicsOnePage);
}

}  // namespace
}  // namespace qv
