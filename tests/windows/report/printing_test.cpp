// Reports and texts on the printer.
#include "windows/report/printing.h"

#include <fstream>

#include "engine/pdm/placement.h"
#include "engine/report/engine.h"
#include "support/fingerprint.h"
#include "support/full_report.h"
#include "support/pdm_document.h"
#include "windows/gdi/printer.h"
#include "windows/support/dialog_driver.h"
#include "windows/support/test_printer.h"

namespace qv {
namespace {

class ReportPrinting : public DialogTest {
protected:
    ReportPrinting() {
        PrnInitSettings();
        EXPECT_TRUE(RptStartPrinting());
        IgnoreDialogs();
        settings.kind = RptOutputKind::Printer;
        settings.destination = RptDestination::Printer;
        RptResetPageLayout(settings);
    }

    // Four pages, each with a framed paragraph of two lines.
    bool PrintFourPages() {
        RptDocument document(settings);
        if (!RptBeginDocument(document, "Four pages")) return false;
        RptSetPageFooter(document, "Q-Vantelor Studio\\t%DATE%\\tPage %PAGE%");
        for (int page = 0; page < 4; ++page) {
            RptBlock block;
            RptInitParagraph(document, block);
            RptSetBlockFrame(document, block, kRptFrameAll);
            if (!RptNewPageIf(document, true) || !RptOpenParagraph(document, block) ||
                !RptWriteText(document, "A line of text\r\nand another", RptStyle::LineEnd) ||
                !RptCloseParagraph(document)) {
                break;
            }
        }
        return RptEndDocument(document);
    }

    TestPrinter printer;
    RptSettings settings;
};

// A printed point is one pixel; the body starts below and right of the margins.
constexpr GeoRect kTopOfBody{40, 40, 560, 120};
constexpr GeoRect kFooter{40, 760, 560, 830};

TEST_F(ReportPrinting, PagesPrintWithFramesTextAndFooters) {
    ASSERT_TRUE(PrintFourPages());
    const std::vector<PrintedPage> pages = printer.Render();
    ASSERT_EQ(pages.size(), 4U);
    for (const PrintedPage& page : pages) {
        EXPECT_GT(page.InkIn(kTopOfBody), 200);
        EXPECT_GT(page.InkIn(kFooter), 200);
        const GeoRect ink = page.InkBounds();
        EXPECT_LT(ink.y2, page.size.height - 10);
    }
    EXPECT_EQ(TakeBoxes(), BoxIds{});
}

TEST_F(ReportPrinting, ARangeOfPagesAndCopies) {
    settings.allPages = false;
    settings.firstPage = 2;
    settings.lastPage = 3;
    settings.firstPageNumber = 5;
    ASSERT_TRUE(PrintFourPages());
    EXPECT_EQ(printer.Render().size(), 2U);
    settings.allPages = true;
    settings.copies = 3;
    ASSERT_TRUE(PrintFourPages());
    EXPECT_EQ(printer.Render().size(), 12U);  // The driver takes no copies once the document has begun.
}

// A shorter document after a longer one on the same printer leaves the printer's file holding it alone.
TEST_F(ReportPrinting, EachDocumentReplacesTheOneBeforeItInThePrintersFile) {
    ASSERT_TRUE(PrintFourPages());
    settings.allPages = false;
    settings.firstPage = 2;
    settings.lastPage = 2;
    ASSERT_TRUE(PrintFourPages());
    std::ifstream file(printer.Output(), std::ios::binary);
    const std::string printed{std::istreambuf_iterator<char>(file), {}};
    // The document's end comes once, at the end of the file.
    const std::size_t end = printed.find("%%EOF");
    ASSERT_NE(end, std::string::npos);
    EXPECT_EQ(printed.find("%%EOF", end + 1), std::string::npos);
    EXPECT_LE(printed.size() - end, 8U);
    EXPECT_EQ(printer.Render().size(), 1U);
}

TEST_F(ReportPrinting, ATextPrintsUnderItsTitleWithItsPercentSigns) {
    std::string text;
    for (int line = 0; line < 150; ++line)
        text += "select * from t where c like 'A%B%' -- " + std::to_string(line) + "\r\n";
    EXPECT_TRUE(RptPrintTextDocument(nullptr, text, {}, true));
    const std::vector<PrintedPage> pages = printer.Render();
    ASSERT_EQ(pages.size(), 3U);
    for (const PrintedPage& page : pages) {
        EXPECT_GT(page.InkIn(kTopOfBody), 200);
        EXPECT_GT(page.InkIn(kFooter), 100);
    }
}

// The benchmarks' model of 50 tables with every section and card option but the graphics, measured by the printer's
// fonts: work on the report's speed must leave every byte of both files as it was.
TEST_F(ReportPrinting, TheFullPhysicalReportIsUnchanged) {
    PdmDesk desk;
    desk.UseSqlite();
    PdmModel& model = PdmNamed(desk.document.Root(), "LARGE");
    PdmFillLargeModel(model, 50);
    PdmPlaceMissingSymbols(desk.document);
    RptModelSettings report = RptFullReport(RptModelKind::Physical);
    settings.destination = RptDestination::File;
    std::string prints;
    for (const auto& [kind, path] : {std::pair(RptOutputKind::Text, "LARGE.TXT"), {RptOutputKind::Word, "LARGE.RTF"}}) {
        settings.kind = kind;
        settings.outputPath = path;
        RptResetPageLayout(settings);
        EXPECT_TRUE(RptWritePdmReport(settings, report, model));
        prints += Fingerprint(host.files.Get(path).value_or("")) + "\n";
    }
    EXPECT_EQ(prints, "969530 cfeefe8375389e8d\n1650883 9393243b4ef22df0\n");
    EXPECT_EQ(TakeBoxes(), (BoxIds{22317, 22317}));
}

}  // namespace
}  // namespace qv
