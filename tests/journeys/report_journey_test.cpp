// Reports on the sample models, written through the report dialogs to files and to the test printer.
#include <windows.h>

#include <windowsx.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/core/strings.h"
#include "windows/diagram/select_objects_ids.h"
#include "windows/modelkit/model_ids.h"
#include "windows/report/report_ids.h"
#include "windows/support/journey.h"
#include "windows/support/test_printer.h"

namespace qv {
namespace {

using Texts = std::vector<std::string>;

// An empty part is found at 0, so any text holds it.
bool Holds(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

// Adds to Journey the steps that the tests share: EditTo takes an open report dialog, conceptual
// or physical, through the format and file dialogs to the closing message. A report that is
// expected to fail goes through the same dialogs by hand, as EditTo waits for the message of
// success.
class ReportJourney : public Journey {
protected:
    // From the report dialog that is open, through Edit, to a file of the format.
    std::string EditTo(const JourneyWindow& report, int editButton, std::string_view format, std::string_view file) {
        // The two report dialogs have Edit buttons of their own, so the caller names the one to
        // press; the dialogs after it are the same.
        report.Press(editButton);
        const JourneyWindow edit = FindDialog("Editing a Report");
        // Read before Choose, which puts the wanted format in its place.
        formatOffered = edit.Item(IDC_RPT_EDIT_FORMAT).Text();
        edit.Item(IDC_RPT_EDIT_FORMAT).Choose(format);
        Screenshot(StrCat("report_editing_", file));
        edit.Ok();
        ChooseFile(Path(file));
        // The text of the box goes back to the caller, who can check that it names the file.
        return AnswerBox("successfully generated");
    }

    std::string formatOffered;  // By the last Editing a Report, before the format was chosen.
};

// Places may overlap, as the search goes on one character after each find: "aa" is counted twice
// in "aaa". An empty part gives the length of the text plus one.
std::size_t Count(std::string_view text, std::string_view part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string_view::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

// The text of a section, from its heading to the next.
std::string_view Section(std::string_view text, std::string_view heading, std::string_view next) {
    // Goes back from the first place of the next heading to the nearest heading at or before it.
    // In "A x A y B", with A as the heading and B as the next, the start is 4 and the section is
    // "A y ".
    const std::size_t start = text.rfind(heading, text.find(next));
    // Without a heading the section is empty. Without a next heading it runs to the end of the
    // text, since substr cuts the length down to what is there. The result points into the text
    // given, which must outlive it.
    return start == std::string_view::npos ? "" : text.substr(start, text.find(next, start) - start);
}

TEST_F(ReportJourney, AConceptualReportGoesToATextFile) {
    Start(CopyIn("data/samples/BOOKSHOP.CDM"));
    Menu(IDM_EDIT_REPORT);
    const JourneyWindow report = FindDialog("Edit a Conceptual Data Model Report");
    EXPECT_TRUE(report.Item(IDC_RPT_CDM_ENTITY_CARD).IsChecked());
    EXPECT_FALSE(report.Item(IDC_RPT_CDM_PRINT).IsEnabled());  // There is no printer.
    Screenshot("report_conceptual");
    const std::string box = EditTo(report, IDC_RPT_CDM_EDIT, "Text (ASCII)", "BOOKSHOP.TXT");
    EXPECT_TRUE(Holds(box, "BOOKSHOP.TXT")) << box;
    // EditTo noted this before it chose, so the text format is what the dialog offers by itself.
    EXPECT_EQ(formatOffered, "Text (ASCII)");

    const std::string text = ReadFileText("BOOKSHOP.TXT");
    for (const char* part : {"Documentation of", "Conceptual Data Model", "Table of contents", "I. Model Card",
                             "Entity Card", "Q-Vantelor Studio", "Page 1", "\x0C\r\n"}) {
        EXPECT_TRUE(Holds(text, part)) << part;
    }
    // One CR LF to a line, and each page ends in a form feed.
    EXPECT_FALSE(Holds(text, "\r\r"));
    // With each CR LF taken out, an LF that is left stood alone: "a\r\nb\n" becomes "ab\n" and
    // fails. A doubled CR before an LF would leave only a CR here, which is why it is looked for
    // separately above.
    EXPECT_EQ(StrReplaceAll(text, "\r\n", "").find('\n'), std::string::npos);
    EXPECT_TRUE(text.ends_with("\x0C\r\n"));
    Exit();
}

// The rows of the tables of a text, without their headings: the lines with four frame characters or more.
std::size_t TableRows(std::string_view text) {
    std::size_t rows = 0;
    // A line of three framed columns has four bars and counts once; one of two columns has three
    // and does not count. A row of column titles framed in the same way counts too, so a list of
    // two entities gives 3.
    for (const std::string_view line : TxtLines(text)) rows += std::ranges::count(line, '\xB3') >= 4 ? 1 : 0;
    return rows;
}

// Picks a row of the owner-drawn list of Select Objects.
void ChooseRow(const JourneyWindow& list, int index) {
    RECT row{};
    // The rectangle is in the client coordinates of the list, and its middle is clicked: a row
    // from 0,16 to 200,32 is clicked at 100,24. The row must be in view, since the rectangle of
    // one scrolled away lies outside the list.
    ListBox_GetItemRect(list.Handle(), index, &row);
    list.Click({(row.left + row.right) / 2, (row.top + row.bottom) / 2});
}

// A report from a sub-model's window is about the sub-model, and its cards offer the sub-model's objects; the data
// items are the whole model's.
TEST_F(ReportJourney, ASubModelReportKeepsToTheSubModel) {
    Start(CopyIn("data/samples/BOOKSHOP.CDM"));
    Menu("Dictionary|Sub-Model|New");
    const JourneyWindow members = FindDialog("Select Objects");
    members.Item(IDC_OBJSEL_CLASS).Choose("Entity");
    // The higher row goes first, so that row 0 is still the same object even if Add takes the
    // added row out of the list.
    for (const int row : {2, 0}) {
        ChooseRow(members.Item(IDC_OBJSEL_AVAILABLE), row);
        members.Press(IDC_OBJSEL_ADD);
    }
    members.Ok();
    // The report is about the model of the active window, so the sub-model's window has to be
    // there before the menu is used. The two windows are the model's and the sub-model's.
    WaitUntil("the sub-model's window", [&] { return ModelWindows().size() == 2; });

    Menu(IDM_EDIT_REPORT);
    JourneyWindow report = FindDialog("Edit a Conceptual Data Model Report");
    EXPECT_FALSE(report.Item(IDC_RPT_GLOBAL_MODEL).IsChecked());
    EXPECT_FALSE(report.Item(IDC_RPT_SUB_MODEL).Text().empty());
    report.Press(IDC_RPT_CDM_ENTITY_OPTIONS);
    const JourneyWindow card = FindDialog("Entities Card Options");
    card.Press(IDC_RPT_CARD_LIST);
    const JourneyWindow chosen = FindDialog("Select Objects");
    // These are the two entities put into the sub-model above, and no others of the model.
    EXPECT_EQ(chosen.Item(IDC_OBJSEL_AVAILABLE).Choices().size(), 2U);
    // Only one of the two entities is chosen for the card. The report then has one page of Entity
    // Card, while its List of Entities still has both.
    ChooseRow(chosen.Item(IDC_OBJSEL_AVAILABLE), 1);
    chosen.Press(IDC_OBJSEL_ADD);
    chosen.Ok();
    card.Ok();
    Screenshot("report_sub_model");
    EditTo(report, IDC_RPT_CDM_EDIT, "Text (ASCII)", "PART.TXT");
    const std::string part = ReadFileText("PART.TXT");
    EXPECT_EQ(Count(part, "Entity Card \xB3"), 1U);  // The band of each card's page names its section.

    Menu(IDM_EDIT_REPORT);
    report = FindDialog("Edit a Conceptual Data Model Report");
    // The same model reported as a whole gives the rows that the sub-model's report is compared
    // with.
    report.Item(IDC_RPT_GLOBAL_MODEL).Check();
    EditTo(report, IDC_RPT_CDM_EDIT, "Text (ASCII)", "WHOLE.TXT");
    const std::string whole = ReadFileText("WHOLE.TXT");

    // The next heading must be that of the section that follows in the report: data items, then
    // entities, then relationships.
    const auto rows = [](std::string_view text, std::string_view heading, std::string_view next) {
        return TableRows(Section(text, heading, next));
    };
    EXPECT_EQ(rows(part, "List of Entities", "List of Relationships"), 3U);  // Two, and the heading.
    EXPECT_GT(rows(whole, "List of Entities", "List of Relationships"), 3U);
    EXPECT_EQ(rows(part, "List of Data items", "List of Entities"),
              rows(whole, "List of Data items", "List of Entities"));
    // The new sub-model leaves the model with unsaved changes, so the program asks before it
    // closes. The question is answered here, and the exit code is then checked directly.
    Menu("File|Exit");
    AnswerBox("save", IDNO);
    EXPECT_EQ(WaitForExit(), 0U);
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
            // A brace closed before it was opened fails at once; otherwise "}{" would come back to
            // 0 and pass.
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

    // A format as the dialog lists it, the file to write and the marks that the file must hold.
    // PageMaker has no marks here, as it is checked for what it must leave out.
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
        // The report dialog is gone once a report has been generated, so each format opens it
        // anew.
        Menu(IDM_EDIT_REPORT);
        report = FindDialog("Edit a Physical Data Model Report");
        EditTo(report, IDC_RPT_PDM_EDIT, rtf.format, rtf.file);
        const std::string written = ReadFileText(rtf.file);
        EXPECT_TRUE(written.starts_with("{\\rtf1\\ansi ")) << rtf.file;
        EXPECT_TRUE(BracesBalance(written)) << rtf.file;
        for (const std::string& part : rtf.parts) EXPECT_TRUE(Holds(written, part)) << rtf.file << ": " << part;
        // The view makes this a comparison of the characters; two plain pointers would be compared
        // by address.
        if (std::string_view(rtf.file) == "PAGEMAKER.RTF") {
            // The RTF words for the borders of a cell, \clbrdrt, \clbrdrb, \clbrdrl and \clbrdrr,
            // all begin like this, so one search covers the four sides.
            EXPECT_FALSE(Holds(written, "\\clbrdr"));
        }
    }
    const std::string amiPro = ReadFileText("AMIPRO.RTF");
    // The first and the last place are the same, so the footer is written just once. The loop has
    // already made sure that there is one.
    EXPECT_EQ(amiPro.find("{\\footer "), amiPro.rfind("{\\footer "));
    Exit();
}

class PrintingJourney : public ReportJourney {
protected:
    // Each test gets a fixture of its own, so the printer is there before the test body starts the
    // program and lasts until the test is over.
    const TestPrinter printer_;
};

// The range counts the pages of the report; the first page number only renumbers them.
TEST_F(PrintingJourney, ARangeOfThePhysicalReportPrintsWithItsFrames) {
    Start(CopyIn("data/samples/BOOKSHOP.PDM"));
    Menu(IDM_EDIT_REPORT);
    const JourneyWindow report = FindDialog("Edit a Physical Data Model Report");
    report.Press(IDC_RPT_PDM_PRINT);
    const JourneyWindow print = FindDialog("Printing a Report");
    // Pages 2 to 3 of the report are two pages. If the range meant the printed numbers, which
    // start at 5 here, no page would be numbered 2 or 3.
    print.Item(IDC_RPT_FIRST_PAGE).SetText("2");
    print.Item(IDC_RPT_LAST_PAGE).SetText("3");
    print.Item(IDC_RPT_PAGE_NUMBER).SetText("5");
    Screenshot("report_printing");
    print.Ok();
    WaitUntil("the report to be printed", [&] { return !HasDialog(); });
    const std::vector<PrintedPage> pages = printer_.Render();
    // An assertion that ends the test, so the ink is measured only when the number of pages is
    // right.
    ASSERT_EQ(pages.size(), 2U);
    // The whole area of each page is measured, so a page that came out blank fails.
    for (const PrintedPage& page : pages) EXPECT_GT(page.InkIn({0, 0, page.size.width, page.size.height}), 1000);
    Exit();
}

// Three copies of a range come out as three. Cancel in the progress ends the job, and nothing follows it.
TEST_F(PrintingJourney, CopiesComeOutAsAskedAndCancelEndsTheJob) {
    Start(CopyIn("data/samples/BOOKSHOP.PDM"));
    Menu(IDM_EDIT_REPORT);
    const JourneyWindow report = FindDialog("Edit a Physical Data Model Report");
    report.Press(IDC_RPT_PDM_PRINT);
    JourneyWindow print = FindDialog("Printing a Report");
    print.Item(IDC_RPT_COPIES).SetText("3");
    print.Item(IDC_RPT_FIRST_PAGE).SetText("2");
    print.Item(IDC_RPT_LAST_PAGE).SetText("3");
    print.Ok();
    WaitUntil("the report to be printed", [&] { return !HasDialog(); });
    // Two pages, 2 and 3, in three copies: 3 x 2 = 6.
    EXPECT_EQ(printer_.Render().size(), 6U);

    Menu(IDM_EDIT_REPORT);
    FindDialog("Edit a Physical Data Model Report").Press(IDC_RPT_PDM_PRINT);
    print = FindDialog("Printing a Report");
    print.Item(IDC_RPT_COPIES).SetText("1");
    print.Press(IDC_RPT_ALL_PAGES);
    // The first job wrote to this same file, complete with its pages and its end. It must go
    // before the second job starts, or the checks below would find what the first one left.
    std::filesystem::remove(printer_.Output());
    print.Ok();
    const JourneyWindow progress = FindDialog("Printing Document");
    Screenshot("report_printing_progress");
    progress.Press(IDCANCEL);
    AnswerBox("cancel printing", IDYES);
    WaitUntil("the job to end", [&] { return !HasDialog(); });
    // If the cancelled job left no file, the text is empty, which also meets the checks below.
    std::ifstream file(printer_.Output(), std::ios::binary);
    const std::string postScript{std::istreambuf_iterator<char>(file), {}};
    // A finished PostScript document closes with %%EOF, and showpage puts out a page; a job
    // stopped before its first page has neither.
    EXPECT_EQ(postScript.find("%%EOF"), std::string::npos) << "the document was abandoned";
    EXPECT_EQ(postScript.find("showpage"), std::string::npos) << "and nothing printed after the cancel";
    EXPECT_FALSE(HasDialog()) << "nor said";
    Exit();
}

// A file that another program holds cannot be made again: the stream says so once, and nothing calls the report
// generated or not generated.
TEST_F(ReportJourney, AFileThatCannotBeMadeIsSaidOnce) {
    Start(CopyIn("data/samples/BOOKSHOP.PDM"));
    WriteFileText("HELD.TXT", "");
    // A share mode of 0 keeps everyone else from opening the file while this handle is open, which
    // is until the end of the test. OPEN_EXISTING needs the file to be there, so it is written
    // first.
    const Owned<HANDLE, CloseHandle> held(
        CreateFileA(Path("HELD.TXT").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_NE(held.Get(), INVALID_HANDLE_VALUE);
    Menu(IDM_EDIT_REPORT);
    const JourneyWindow report = FindDialog("Edit a Physical Data Model Report");
    report.Press(IDC_RPT_PDM_EDIT);
    const JourneyWindow edit = FindDialog("Editing a Report");
    edit.Item(IDC_RPT_EDIT_FORMAT).Choose("Text (ASCII)");
    edit.Ok();
    ChooseFile(Path("HELD.TXT"));
    // The file is there already, so the chooser asks about replacing it first; only after Yes does
    // the program try to open it and fail.
    AnswerBox("already exists", IDYES);
    FindDialog("");
    Screenshot("report_file_held");
    EXPECT_TRUE(Holds(AnswerBox("is being used by another program"), "HELD.TXT"));
    EXPECT_FALSE(HasDialog());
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
    // Cancel closes the dialog but does not take back the type, which Save has already written to
    // the file.
    report.Cancel();
    const std::string saved = ReadFileText("pdmrpt.ini");
    // Number counts the types, Type1 names the first, and its settings stand in a section under
    // that name.
    for (const char* line : {"[Report Types]", "Number=1", "Type1=Short", "Default=Short", "[Short]",
                             "RptFont=Arial,20", "RptLeft=510", "PdmCardTitl=no"}) {
        EXPECT_TRUE(Holds(saved, line)) << line << " in\n" << saved;
    }

    Menu(IDM_EDIT_REPORT);
    report = FindDialog("Edit a Physical Data Model Report");
    // The file names Short as the default, so the dialog opens with it and with the title page
    // still unticked.
    EXPECT_EQ(report.Item(IDC_RPT_TYPE).Text(), "Short");
    EXPECT_FALSE(report.Item(IDC_RPT_TITLE_PAGE).IsChecked());
    report.Item(IDC_RPT_TYPE).SetText("");
    // The same button that added the type now leads to the question about deleting it.
    report.Press(IDC_RPT_PDM_SAVE);
    AnswerBox("delete the report type", IDYES);
    report.Press(IDC_RPT_PDM_DEFAULT);
    report.Cancel();
    EXPECT_TRUE(Holds(ReadFileText("pdmrpt.ini"), "Number=0"));
    Exit();

    // A second run of the program reads the types from the file again, which shows that the
    // deletion was not only in memory. It opens the copy made above rather than a new one.
    Start(Path("BOOKSHOP.PDM"));
    Menu(IDM_EDIT_REPORT);
    report = FindDialog("Edit a Physical Data Model Report");
    EXPECT_EQ(report.Item(IDC_RPT_TYPE).Choices(), Texts{});
    EXPECT_TRUE(report.Item(IDC_RPT_TITLE_PAGE).IsChecked());
    report.Cancel();
    Exit();
}

// The output dialogs open their help topics with F1, and every card's options dialog is seen over the sample.
TEST_F(ReportJourney, TheOutputDialogsHaveTheirHelpAndEachCardItsOptions) {
    const struct {
        const char* model;
        const char* caption;
        std::vector<int> options;
    } kinds[] = {
        {"data/samples/BOOKSHOP.CDM",
         "Edit a Conceptual Data Model Report",
         {IDC_RPT_CDM_DOMAIN_OPTIONS, IDC_RPT_CDM_DATA_ITEM_OPTIONS, IDC_RPT_CDM_ENTITY_OPTIONS,
          IDC_RPT_CDM_RELATIONSHIP_OPTIONS, IDC_RPT_CDM_INHERITANCE_OPTIONS, IDC_RPT_CDM_RULE_OPTIONS}},
        {"data/samples/BOOKSHOP.PDM",
         "Edit a Physical Data Model Report",
         {IDC_RPT_PDM_DOMAIN_OPTIONS, IDC_RPT_PDM_COLUMN_OPTIONS, IDC_RPT_PDM_TABLE_OPTIONS,
          IDC_RPT_PDM_REFERENCE_OPTIONS, IDC_RPT_PDM_RULE_OPTIONS, IDC_RPT_PDM_VIEW_OPTIONS,
          IDC_RPT_PDM_TRIGGER_OPTIONS, IDC_RPT_PDM_PROCEDURE_OPTIONS, IDC_RPT_PDM_TABLESPACE_OPTIONS,
          IDC_RPT_PDM_STORAGE_OPTIONS}},
    };
    for (const auto& [model, caption, options] : kinds) {
        Start(CopyIn(model));
        Menu(IDM_EDIT_REPORT);
        const JourneyWindow report = FindDialog(caption);
        // The options button of a card that is not ticked is disabled, so such a card is ticked
        // first. This relies on the ids: the check box has the button's id less one.
        for (const int button : options) {
            // Each card's check box comes just before its options button.
            if (!report.Item(button).IsEnabled()) report.Item(button - 1).Check(true);
            report.Press(button);
            // A part of the caption is enough, as in "Entities Card Options", so one search serves
            // all the cards.
            const JourneyWindow card = FindDialog("Card Options");
            // The extension of the model and the id of the button keep the names of the pictures
            // apart, as in report_card_options_CDM_ and the number.
            Screenshot(StrCat("report_card_options_",
                              std::string_view(model).substr(std::string_view(model).rfind('.') + 1), "_",
                              std::to_string(button)));
            card.Cancel();
            // The next card is looked for by the same words, so this dialog must be gone or it
            // would be found again.
            WaitUntil("the options to close", [&] { return !IsWindow(card.Handle()); });
        }
        report.Press(IDC_RPT_SETUP);
        const JourneyWindow parameters = FindDialog("Report Parameters");
        EXPECT_EQ(HelpForF1(), "Report Parameters - Q-Vantelor Studio Help");
        const std::pair<int, std::string_view> bands[] = {
            {IDC_RPT_OPTIONS, "Report Options"}, {IDC_RPT_HEADER, "Report Header"}, {IDC_RPT_FOOTER, "Report Footer"}};
        // Each title is both the caption of the dialog and the name of its help topic, so one
        // string finds the first and checks the second.
        for (const auto& [button, title] : bands) {
            parameters.Press(button);
            const JourneyWindow band = FindDialog(title);
            EXPECT_EQ(HelpForF1(), StrCat(title, " - Q-Vantelor Studio Help"));
            band.Cancel();
            WaitUntil("the dialog to close", [&] { return !IsWindow(band.Handle()); });
        }
        // The dialogs are closed from the inner to the outer, so that none is open when the
        // program is told to exit.
        parameters.Cancel();
        report.Cancel();
        Exit();
    }
}

}  // namespace
}  // namespace qv
