// Reports on the sample models, written through the report dialogs to files and to the test printer.
#include "engine/core/strings.h"
#include "windows/modelkit/model_ids.h"
#include "windows/report/report_ids.h"
#include "windows/support/journey.h"
#include "windows/support/test_printer.h"

namespace qv {
namespace {

using Texts = std::vector<std::string>;

bool Holds(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

class ReportJourney : public Journey {
protected:
    // From the report dialog that is open, through Edit, to a file of the format.
    std::string EditTo(const JourneyWindow& report, int editButton, std::string_view format, std::string_view file) {
        report.Press(editButton);
        const JourneyWindow edit = FindDialog("Editing a Report");
        edit.Item(IDC_RPT_EDIT_FORMAT).Choose(format);
        Screenshot(StrCat("report_editing_", file));
        edit.Ok();
        ChooseFile(Path(file));
        return AnswerBox("successfully generated");
    }
};

TEST_F(ReportJourney, AConceptualReportGoesToATextFile) {
    Start(CopyIn("data/samples/BOOKSHOP.CDM"));
    Menu(IDM_EDIT_REPORT);
    const JourneyWindow report = FindDialog("Edit a Conceptual Data Model Report");
    EXPECT_TRUE(report.Item(IDC_RPT_CDM_ENTITY_CARD).IsChecked());
    Screenshot("report_conceptual");
    const std::string box = EditTo(report, IDC_RPT_CDM_EDIT, "Text (ASCII)", "BOOKSHOP.TXT");
    EXPECT_TRUE(Holds(box, "BOOKSHOP.TXT")) << box;

    const std::string text = ReadFileText("BOOKSHOP.TXT");
    for (const char* part : {"Documentation of", "Conceptual Data Model", "Table of contents", "I. Model Card",
                             "Entity Card", "Q-Vantelor Studio", "Page 1", "\x0C\r\n"}) {
        EXPECT_TRUE(Holds(text, part)) << part;
    }
    // One CR LF to a line, and each page ends in a form feed.
    EXPECT_FALSE(Holds(text, "\r\r"));
    EXPECT_EQ(StrReplaceAll(text, "\r\n", "").find('\n'), std::string::npos);
    EXPECT_TRUE(text.ends_with("\x0C\r\n"));
    Exit();
}

// The braces of an RTF text, but for those that a backslash escapes.
bool BracesBalance(std::string_view rtf) {
    int depth = 0;
    for (std::size_t index = 0; index < rtf.size(); ++index) {
        if (rtf[index] == '\\') {
            ++index;
        } else if (rtf[index] == '{') {
            ++depth;
        } else if (rtf[index] == '}' && --depth < 0) {
            return false;
        }
    }
    return depth == 0;
}

TEST_F(ReportJourney, APhysicalReportGoesToTextAndToEachRtfFormat) {
    Start(CopyIn("data/samples/BOOKSHOP.PDM"));
    Menu(IDM_EDIT_REPORT);
    JourneyWindow report = FindDialog("Edit a Physical Data Model Report");
    report.Item(IDC_RPT_PDM_TRIGGER_CARD).Check();
    report.Item(IDC_RPT_PDM_VIEW_CARD).Check();
    Screenshot("report_physical");
    EditTo(report, IDC_RPT_PDM_EDIT, "Text (ASCII)", "BOOKSHOP.TXT");
    const std::string text = ReadFileText("BOOKSHOP.TXT");
    for (const char* part : {"Documentation of", "Physical Data Model", "Table of contents", "Table Card",
                             "Q-Vantelor Studio", "Page 1"}) {
        EXPECT_TRUE(Holds(text, part)) << part;
    }

    struct Rtf {
        const char* format;
        const char* file;
        Texts parts;
    };
    const Rtf formats[] = {
        {"WORD for WINDOWS (RTF)", "WORD.RTF", {"{\\header ", "{\\field{\\*\\fldinst page}", "\\trowd"}},
        {"WordPerfect for WINDOWS (RTF)", "PERFECT.RTF", {"\\trowd"}},
        {"AMI Pro (RTF)", "AMIPRO.RTF", {"{\\footer "}},
        {"PageMaker, ... (Reduced RTF)", "PAGEMAKER.RTF", {}}};
    for (const Rtf& rtf : formats) {
        Menu(IDM_EDIT_REPORT);
        report = FindDialog("Edit a Physical Data Model Report");
        EditTo(report, IDC_RPT_PDM_EDIT, rtf.format, rtf.file);
        const std::string written = ReadFileText(rtf.file);
        EXPECT_TRUE(written.starts_with("{\\rtf1\\ansi ")) << rtf.file;
        EXPECT_TRUE(BracesBalance(written)) << rtf.file;
        for (const std::string& part : rtf.parts) EXPECT_TRUE(Holds(written, part)) << rtf.file << ": " << part;
        if (std::string_view(rtf.file) == "PAGEMAKER.RTF") {
            EXPECT_FALSE(Holds(written, "\\clbrdr"));
        }
    }
    const std::string amiPro = ReadFileText("AMIPRO.RTF");
    EXPECT_EQ(amiPro.find("{\\footer "), amiPro.rfind("{\\footer "));
    Exit();
}

class PrintingJourney : public ReportJourney {
protected:
    const TestPrinter printer_;
};

// The range counts the pages of the report; the first page number only renumbers them.
TEST_F(PrintingJourney, ARangeOfThePhysicalReportPrintsWithItsFrames) {
    Start(CopyIn("data/samples/BOOKSHOP.PDM"));
    Menu(IDM_EDIT_REPORT);
    const JourneyWindow report = FindDialog("Edit a Physical Data Model Report");
    report.Press(IDC_RPT_PDM_PRINT);
    const JourneyWindow print = FindDialog("Printing a Report");
    print.Item(IDC_RPT_FIRST_PAGE).SetText("2");
    print.Item(IDC_RPT_LAST_PAGE).SetText("3");
    print.Item(IDC_RPT_PAGE_NUMBER).SetText("5");
    Screenshot("report_printing");
    print.Ok();
    WaitUntil("the report to be printed", [&] { return !HasDialog(); });
    const std::vector<PrintedPage> pages = printer_.Render();
    ASSERT_EQ(pages.size(), 2U);
    for (const PrintedPage& page : pages) EXPECT_GT(page.InkIn({0, 0, page.size.width, page.size.height}), 1000);
    Exit();
}

// In the physical report dialog: a style saved under a typed name, then deleted for good.
TEST_F(ReportJourney, AReportTypeIsSavedAndDeletedInTheUsersFile) {
    Start(CopyIn("data/samples/BOOKSHOP.PDM"));
    Menu(IDM_EDIT_REPORT);
    JourneyWindow report = FindDialog("Edit a Physical Data Model Report");
    report.Item(IDC_RPT_TYPE).SetText("Short");
    report.Item(IDC_RPT_TITLE_PAGE).Check(false);
    report.Press(IDC_RPT_PDM_SAVE);
    AnswerBox("add a new report type", IDYES);
    report.Cancel();
    const std::string saved = ReadFileText("pdmrpt.ini");
    for (const char* line : {"[Report Types]", "Number=1", "Type1=Short", "Default=Short", "[Short]",
                             "RptFont=Arial,20", "RptLeft=510", "PdmCardTitl=no"}) {
        EXPECT_TRUE(Holds(saved, line)) << line << " in\n" << saved;
    }

    Menu(IDM_EDIT_REPORT);
    report = FindDialog("Edit a Physical Data Model Report");
    EXPECT_EQ(report.Item(IDC_RPT_TYPE).Text(), "Short");
    EXPECT_FALSE(report.Item(IDC_RPT_TITLE_PAGE).IsChecked());
    report.Item(IDC_RPT_TYPE).SetText("");
    report.Press(IDC_RPT_PDM_SAVE);
    AnswerBox("delete the report type", IDYES);
    report.Press(IDC_RPT_PDM_DEFAULT);
    report.Cancel();
    EXPECT_TRUE(Holds(ReadFileText("pdmrpt.ini"), "Number=0"));
    Exit();

    Start(Path("BOOKSHOP.PDM"));
    Menu(IDM_EDIT_REPORT);
    report = FindDialog("Edit a Physical Data Model Report");
    EXPECT_EQ(report.Item(IDC_RPT_TYPE).Choices(), Texts{});
    EXPECT_TRUE(report.Item(IDC_RPT_TITLE_PAGE).IsChecked());
    report.Cancel();
    Exit();
}

}  // namespace
}  // namespace qv
