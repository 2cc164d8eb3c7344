#include <gtest/gtest.h>

#include "engine/core/dates.h"
#include "engine/core/files.h"
#include "engine/diagram/document/sub_models.h"
#include "engine/exattr/editing.h"
#include "engine/pdm/attributes.h"
#include "engine/pdm/file.h"
#include "engine/pdm/placement.h"
#include "engine/pdm/table_triggers.h"
#include "engine/pdm/target.h"
#include "model_report_test.h"
#include "support/definitions.h"
#include "support/fingerprint.h"
#include "support/full_report.h"
#include "support/pdm_document.h"

namespace qv {
namespace {

constexpr std::string_view kShop = "C:\\WORK\\BOOKSHOP.PDM";

// The sample, with a view, a procedure, a trigger of its own, an awkward label, a check value with "%" in it, long
// texts and an extended attribute.
class PhysicalReport : public ModelReportTest {
protected:
    PhysicalReport() {
        InstallDefinitions(host);
        // The sample is copied from the checkout into the host's files first, because the loader
        // reads it by its path there.
        EXPECT_TRUE(FilSaveFile(kShop, ReadCheckoutFile("data/samples/BOOKSHOP.PDM").value()));
        EXPECT_TRUE(PdmLoadFile(desk.document, kShop));
        // The tests on trigger and procedure sections need a target that has both; one test below
        // turns them off again.
        PdmSetDbmsDefinition(root, ShippedDefinition("POSTGRES.DEF"));
        PdmTable& book = *MdlFindObjectByCode<PdmTable>(root, "BOOK");
        book.label = "a{b\\c 50%";
        std::string description;
        // Each multiple of 41 gives a line break in place of a word: 18 breaks, the first at the
        // very start, and 682 words. That is more than the 56 text rows of a page hold, so the
        // description has to wrap and run over a page end.
        for (int word = 0; word < 700; ++word)
            description += word % 41 == 0 ? "\r\n" : "word" + std::to_string(word) + " ";
        book.description = description;
        PdmColumn& title = *book.FindColumn("TITLE");
        title.EditChecks().minimum = "'A%B%'";
        desk.db.View("BOOK_TITLES", "select TITLE from BOOK", {"BOOK"});
        PdmProcedure& procedure = PdmCreateProcedure(root);
        PdmNamed(procedure, "COUNT_BOOKS");
        procedure.body = "create function COUNT_BOOKS() returns integer as 'select count(*) from BOOK';";
        // The variable in the trigger's code is meant to be expanded, unlike those in the user's
        // own texts; the report shows "-- checks BOOK".
        TrgSetTableTrigger(book, "InsertTrigger", "TI_BOOK", "-- checks %TABLE%\r\nselect 1;", true);
        ExaAttributeSet& set = ExaCreatePdmSet(root);
        ExaAttribute& owner = ExaNewDef(set);
        owner.objectType = PdmColumn::kClass.id;
        owner.name = "Owner";
        owner.type = "(String)";
        // Has to appear in the report letter by letter and not as the name of the model.
        owner.defaultValue = "%MODLNAME%";
        // Stored without expansion, so the percent sign at the end is part of the value.
        ExaSetValueText(set, title, "Owner", "Sales 100%", ExaExpand::No);
        book.annotation = "Kept while in print.";
        PdmNamed(PdmCreateTablespace(root), "BIG").options = "with (fillfactor = 70)";
        PdmNamed(PdmCreateStorage(root), "FAST").options = "on fast disks";
    }

    void Write(const RptSettings& output) {
        EXPECT_TRUE(RptWritePdmReport(output, pdm, root));
        // Exactly one box is expected, so a warning beside the success message would fail the test
        // too.
        EXPECT_EQ(TakeBoxes(), BoxIds{22317});
    }

    // Declared before root, which refers to the document inside it.
    PdmDesk desk;
    PdmModel& root = desk.document.Root();
    RptModelSettings pdm{RptModelKind::Physical};
};

TEST_F(PhysicalReport, EverySectionHasItsHeadingAndItsPageInTheContents) {
    SwitchAll(pdm, true);
    // SwitchAll() turns options on as well as sections. This one narrows the trigger cards, so it
    // is turned off again.
    pdm.Card(RptCard::Trigger).userDefinedOnly = false;
    Write(settings);
    const std::string written = Written();
    for (const std::string_view heading : {"Documentation of",
                                           "Physical Data Model",
                                           "Model Card",
                                           "List of Business Rules",
                                           "List of Domains",
                                           "List of Columns",
                                           "List of Tables",
                                           "List of Indexes",
                                           "List of Views",
                                           "List of Triggers",
                                           "List of Procedures",
                                           "Domain Card",
                                           "Column Card",
                                           "Table Card",
                                           "Reference Card",
                                           "View Card",
                                           "Trigger Card",
                                           "Procedure Card",
                                           "Tablespace Card",
                                           "Storage Card",
                                           "fillfactor",
                                           "Constants list",
                                           "Extended attributes card",
                                           "Extended attributes values card",
                                           "List of Annotations",
                                           "Table of contents",
                                           "SQL Query of the View:",
                                           "select TITLE",
                                           "Trigger Code:",
                                           "TI_BOOK",
                                           "Procedure Code:",
                                           "Join",
                                           "Reference To",
                                           "Referenced By",
                                           "Extended attributes values of object : Column  BOOK.TITLE",
                                           "Sales 100%"}) {
        EXPECT_NE(written.find(heading), std::string::npos) << heading;
    }
    EXPECT_NE(written.find("a{b\\c 50%"), std::string::npos);
    EXPECT_NE(written.find("'A%B%'"), std::string::npos);
    EXPECT_NE(written.find("%MODLNAME%"), std::string::npos) << "a default as it stands";
    EXPECT_NE(written.find("-- checks BOOK"), std::string::npos) << "the generator's code";
    EXPECT_EQ(written.find("\r\r"), std::string::npos);
    // With the pairs of carriage return and line feed taken out, any line feed that remains had no
    // carriage return before it.
    EXPECT_EQ(StrReplaceAll(written, "\r\n", "").find('\n'), std::string::npos);
    // The 23 are the sections with Roman numerals; lettered and digit entries do not match the
    // pattern.
    ExpectContentsMatchPages(23);
}

// In Text (ASCII), as in every output, each value of the model card stays inside its box.
TEST_F(PhysicalReport, TheModelCardKeepsEveryValueInsideItsBox) {
    SwitchAll(pdm, false);
    pdm.sections.modelCard = true;
    root.author = std::string(30, 'A');
    root.version = "12.34.56";
    // A fixed time, so that the date printed does not depend on when the test runs.
    root.created = root.modified = 1798300437;
    Write(settings);
    const std::string body = Body();
    // Formatted by the program's own function, so the comparison holds in whatever form the date
    // is shown.
    const std::string date = DatFormatTime(root.created, {DatPart::Date, DatPart::Clock});
    for (const std::string_view value :
         {std::string_view(root.author), std::string_view(root.version), std::string_view(date)}) {
        EXPECT_NE(body.find(value), std::string::npos) << value;
    }
    // The box's lines begin and end with its side, 0xB3 in code page 437, all in the same column.
    std::size_t width = 0;
    for (const std::string_view line : TxtLines(body)) {
        const std::string_view shown = StrTrim(line);
        // Skips rows that do not start with the box's side, such as its rules and the text outside
        // it.
        if (!shown.starts_with('\xB3')) continue;
        EXPECT_TRUE(shown.ends_with('\xB3')) << line;
        if (width == 0) width = StrTrimRight(line).size();
        // Only the right end is trimmed. The indentation still counts, so equal lengths mean that
        // the right side stands in the same column; a value too long for its cell would push it
        // out.
        EXPECT_EQ(StrTrimRight(line).size(), width) << line;
    }
    // Without this check the loop would pass even if no box had been written at all.
    EXPECT_GT(width, 0U);
}

TEST_F(PhysicalReport, EachRtfKindIsWholeAndWritesUserTextsAsTheyStand) {
    SwitchAll(pdm, true);
    for (const RptOutputKind kind :
         {RptOutputKind::Word, RptOutputKind::WordPerfect, RptOutputKind::PageMaker, RptOutputKind::AmiPro}) {
        // The four kinds share one path, so each report replaces the one before and is read back
        // before the next is written.
        settings.kind = kind;
        settings.outputPath = "C:\\WORK\\REPORT.RTF";
        Write(settings);
        const std::string rtf = Written();
        EXPECT_EQ(rtf.substr(0, 12), "{\\rtf1\\ansi ");
        // The label has an opening brace without a partner. Written raw, it would open a group
        // that nothing closes.
        EXPECT_TRUE(BracesBalance(rtf)) << static_cast<int>(kind);
        // In RTF the brace and the backslash each need a backslash before them, so a{b\c becomes
        // a\{b\\c; the percent sign needs none.
        EXPECT_NE(rtf.find("a\\{b\\\\c 50%"), std::string::npos) << static_cast<int>(kind);
        for (const std::string_view part : {"'A%B%'", "Constants list", "Extended attributes of object type",
                                            "Extended attributes values of object", "%MODLNAME%"}) {
            EXPECT_NE(rtf.find(part), std::string::npos) << static_cast<int>(kind) << " " << part;
        }
        if (kind == RptOutputKind::Word) {
            // Marks of the parts of a Word file that the other kinds are not checked for: a page
            // header, a page number field, a table row and a picture as a metafile.
            for (const std::string_view part :
                 {"{\\header ", "{\\field{\\*\\fldinst page}", "\\trowd", "{\\pict\\wmetafile8"}) {
                EXPECT_NE(rtf.find(part), std::string::npos) << part;
            }
        }
        // PageMaker output has no cell borders, and AmiPro output has its footer group exactly
        // once.
        if (kind == RptOutputKind::PageMaker) EXPECT_EQ(rtf.find("\\clbrdr"), std::string::npos);
        if (kind == RptOutputKind::AmiPro) EXPECT_EQ(Occurrences(rtf, "{\\footer "), 1);
    }
}

TEST_F(PhysicalReport, AFailedWriteOrCloseStopsTheReportWithOneMessageAndNotGenerated) {
    SwitchAll(pdm, true);
    host.files.failWhen = [&](FileOperation, const std::string&) { return false; };
    for (const auto& [operation, skip] :
         {std::pair{FileOperation::Write, 0}, {FileOperation::Flush, 0}, {FileOperation::Close, 0}}) {
        // A single failure at the first operation of this kind; the other operations of the run
        // work normally.
        host.files.FailOnce(operation, skip);
        EXPECT_FALSE(RptWritePdmReport(settings, pdm, root));
        // Shows that the planned failure was really met, so the false result above cannot come
        // from something else.
        EXPECT_FALSE(host.files.FailurePending());
        // The two messages come in this order and once each, and the success message 22317 is
        // missing.
        EXPECT_EQ(TakeBoxes(), (BoxIds{22155, 22318})) << static_cast<int>(operation) << " " << skip;
    }
}

// A printer whose user cancels the first page: the sections that it ended are the last ones begun.
class CancellingPrinter : public RptPrinterHost, public RptBackEnd {
public:
    // Puts itself in as the printer host and keeps the one it replaces. The destructor puts that
    // one back, so the tests that follow do not print to a destroyed object.
    CancellingPrinter() : previous_(RptInstallPrinterHost(this)) {}
    ~CancellingPrinter() override { RptInstallPrinterHost(previous_); }
    // A copy would restore the previous host a second time when destroyed, while the first object
    // is still in use.
    CancellingPrinter(const CancellingPrinter&) = delete;
    CancellingPrinter& operator=(const CancellingPrinter&) = delete;

    std::unique_ptr<RptBackEnd> MakePrinterOutput(RptDocument& /*document*/) override {
        // The caller becomes owner of what it gets, but this object belongs to the test. A small
        // forwarder is handed out instead, so its destruction leaves the counts here readable.
        return std::make_unique<Forward>(*this);
    }
    std::unique_ptr<RptMeasurer> MakeMeasurer(const RptSettings& /*settings*/) override { return nullptr; }
    // Refuses the first page and would accept later ones, so a count of 1 proves that the report
    // did not ask again.
    bool OutputPage(RptDocument& /*document*/) override { return ++pages > 1; }
    bool End(RptDocument& document) override {
        // The titles are copied here because the document belongs to the report and is gone when
        // the test looks at them.
        for (const RptTocEntry& entry : document.toc) begun.push_back(entry.title);
        return true;
    }

    int pages = 0;
    std::vector<std::string> begun;

private:
    struct Forward : RptBackEnd {
        explicit Forward(RptBackEnd& to) : to(to) {}
        bool OutputPage(RptDocument& document) override { return to.OutputPage(document); }
        bool End(RptDocument& document) override { return to.End(document); }
        // Only a reference, so the printer has to outlive each forwarder it hands out.
        RptBackEnd& to;
    };
    RptPrinterHost* previous_;
};

TEST_F(PhysicalReport, APrintCancelledInTheExtendedAttributesStopsTheReportThere) {
    SwitchAll(pdm, false);
    RptSections& sections = pdm.sections;
    sections.extendedAttributes = sections.constantList = sections.attributeCards = sections.valueCards = true;
    sections.notes = sections.contents = true;
    ExaAttributeSet& set = *root.attributes;
    for (PdmColumn& column : MdlListOfClass<PdmColumn>(root)) {
        // A value on each column makes the attribute's list of objects long enough to reach the
        // end of the first page.
        ExaSetValueText(set, column, "Owner", "Sales", ExaExpand::No);
    }
    // Installed before the report starts and alive until the end of the test, because the report
    // finds its printer through the installed host.
    CancellingPrinter printer;
    // A copy, so the printer choice stays out of the fixture's own settings.
    RptSettings output = settings;
    output.kind = RptOutputKind::Printer;
    output.destination = RptDestination::Printer;
    output.pageBreak = false;  // So that the headings after the cancel would still be begun.
    EXPECT_FALSE(RptWritePdmReport(output, pdm, root));
    // Sections that come after the refused page, such as the value cards, annotations and
    // contents, are switched on but must not be among the titles.
    EXPECT_EQ(printer.pages, 1);
    // The objects list of the attribute fills the first page.
    EXPECT_EQ(printer.begun, (std::vector<std::string>{"Constants list ", "Extended attributes card "}));
}

TEST_F(PhysicalReport, ASubModelReportKeepsTablesAndReferencesToItselfAndIndexesToTheWholeModel) {
    MdlModel& sub = SubCreate(root, desk.document.NewModel());
    ObjSetName(sub, "Books");
    PdmTable& book = *MdlFindObjectByCode<PdmTable>(root, "BOOK");
    SubAddObject(sub, book);
    // A table with a column but no key and no index, for the check on rows in the index list.
    desk.db.Table("AAA_BARE").Column("NOTE", "varchar(10)");
    SwitchAll(pdm, false);
    pdm.sections.tableList = pdm.sections.indexList = true;
    pdm.Card(RptCard::Table).section = true;
    pdm.Card(RptCard::Reference).section = true;
    pdm.globalModel = false;
    pdm.subModelName = "Books";
    Write(settings);
    const std::string written = Written();
    const std::size_t indexes = written.find("List of Indexes");
    const std::string tables = written.substr(written.find("List of Tables"), indexes);
    EXPECT_NE(tables.find("BOOK "), std::string::npos);
    EXPECT_EQ(tables.find("AUTHOR "), std::string::npos);
    // AUTHOR is outside the sub-model and missing from the table list, but its index is listed, as
    // that list covers the whole model.
    EXPECT_NE(written.find("AUTHOR_PK", indexes), std::string::npos);
    // A table without indexes adds no row, and no empty row before the next table's.
    const std::string indexList = written.substr(indexes, written.find("Card", indexes) - indexes);
    EXPECT_EQ(indexList.find("AAA_BARE"), std::string::npos);
    std::size_t indexed = 0, emptyRows = 0;
    // Counts the tables that have at least one index. AAA_BARE adds nothing.
    for (const PdmTable& table : MdlListOfClass<PdmTable>(root)) indexed += table.Indexes().empty() ? 0 : 1;
    for (const std::string_view line : StrSplit(indexList, "\r\n")) {
        // An empty row has a frame side but nothing else except blanks. Both the plain and the
        // graphic side are accepted, so a rule or a blank line is not taken for a row.
        const bool empty = line.find_first_of("|\xB3") != std::string_view::npos &&
                           line.find_first_not_of(" |\xB3") == std::string_view::npos;
        emptyRows += empty ? 1 : 0;
    }
    // One empty row stands between two tables and none after the last: three indexed tables would
    // give two. A row for the table without indexes would make one too many.
    EXPECT_EQ(emptyRows, indexed - 1) << indexList;
    // One table card, and the cards of the references whose parent it is.
    const std::string body = Body();
    EXPECT_EQ(Occurrences(body, "Number    : "), 1);
    EXPECT_EQ(Occurrences(body, "Parent    : "), 4);
    // The same number as all parent lines together, so none of the reference cards has another
    // table as parent.
    EXPECT_EQ(Occurrences(body, "Parent    : BOOK"), 4);
}

TEST_F(PhysicalReport, WithoutTriggersOrProceduresInTheTargetTheirSectionsAreLeftOutAndNoGraphicsFramesInAscii) {
    SwitchAll(pdm, false);
    pdm.sections.triggerList = pdm.sections.procedureList = pdm.sections.contents = pdm.sections.tableList = true;
    pdm.Card(RptCard::Trigger).section = pdm.Card(RptCard::Procedure).section = true;
    // The sections stay chosen in the settings; it is the target's definition that leaves them
    // out.
    root.definition.enableTrigger = root.definition.enableProcedure = false;
    settings.border = RptBorderStyle::NoGraphics;
    Write(settings);
    const std::string written = Written();
    for (const std::string_view left : {"List of Triggers", "Trigger Card", "List of Procedures", "Procedure Card"}) {
        // The whole text is searched, contents included, so a section that is left out may not
        // leave an entry there either.
        EXPECT_EQ(written.find(left), std::string::npos) << left;
    }
    EXPECT_NE(written.find("I. List of Tables"), std::string::npos);
    EXPECT_EQ(written.find("II."), std::string::npos);
    EXPECT_NE(written.find("+-----"), std::string::npos);
    EXPECT_NE(written.find("| Name"), std::string::npos);
    // The bytes are the vertical line, horizontal line and upper left corner of code page 437.
    // With this border the frames are made of plus, minus and bar instead.
    EXPECT_EQ(written.find_first_of("\xB3\xC4\xDA"), std::string::npos);
}

TEST_F(PhysicalReport, OneColumnCardForEachColumnDefinitionNamesEveryTableThatHoldsIt) {
    PdmDesk small;
    small.db.Table("ALPHA").Key("ID");
    small.db.Table("BETA").Key("ID");
    small.db.Table("GAMMA").Key("ID");
    // Three tables have a column with the code ID. The different label makes this one a definition
    // of its own, so ALPHA and BETA share a card and GAMMA gets a second one.
    small.db.Column("GAMMA", "ID").label = "Other";
    SwitchAll(pdm, false);
    pdm.Card(RptCard::Column).section = pdm.Card(RptCard::Column).reference = true;
    settings.pageBreak = false;
    EXPECT_TRUE(RptWritePdmReport(settings, pdm, small.document.Root()));
    TakeBoxes();
    const std::string body = Body();
    EXPECT_EQ(Occurrences(body, "Code      : ID"), 2);
    // Cuts the text at the second card's code by searching again from one character past the first
    // match. What is left holds the tables named on the first card.
    const std::string first = body.substr(0, body.find("Code      : ID", body.find("Code      : ID") + 1));
    EXPECT_NE(first.find("ALPHA"), std::string::npos);
    EXPECT_NE(first.find("BETA"), std::string::npos);
    EXPECT_EQ(first.find("GAMMA"), std::string::npos);
}

// The benchmarks' model of 50 tables in full, measured by the engine's estimates where no printer measures: work on the
// report's speed must leave every byte of both files as it was.
TEST_F(ModelReportTest, TheFullPhysicalReportIsUnchanged) {
    PdmDesk desk;
    desk.UseSqlite();
    PdmModel& model = PdmNamed(desk.document.Root(), "LARGE");
    PdmFillLargeModel(model, 50);
    // Symbols are placed before the report is written, so their positions are part of what the
    // fingerprints cover.
    PdmPlaceMissingSymbols(desk.document);
    RptModelSettings report = RptFullReport(RptModelKind::Physical);
    std::string prints;
    for (const RptOutputKind kind : {RptOutputKind::Text, RptOutputKind::Word}) {
        settings.kind = kind;
        // Run after the kind is set, so that the second report does not start from the layout of
        // the first.
        RptResetPageLayout(settings);
        EXPECT_TRUE(RptWritePdmReport(settings, report, model));
        // One line for each kind, so a mismatch shows which of the two outputs has changed.
        prints += Fingerprint(Written()) + "\n";
    }
    EXPECT_EQ(prints, "969530 cfeefe8375389e8d\n1651411 23d323ea1ec152b0\n");
    // The boxes are taken once, after both reports, hence the success message twice.
    EXPECT_EQ(TakeBoxes(), (BoxIds{22317, 22317}));
}

}  // namespace
}  // namespace qv
