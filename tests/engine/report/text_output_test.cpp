/*
 * Drives the text output from the document calls down to the lines of the file, and checks the
 * character grid beneath it directly. Most tests begin a document, set bands, write framed
 * paragraphs or a table, end it, and then compare the pages that ReportTest splits at form feeds.
 * Expected rows are built from code page 437 bytes and fixed positions, so they depend on the
 * default margins and on which bands are on. The last two tests make the output fail and check the
 * return values and message boxes.
 */
#include <gtest/gtest.h>

#include "engine/core/variables.h"
#include "engine/report/text_output.h"
#include "report_test.h"

namespace qv {
namespace {

using TextReport = ReportTest;

// The marks \t divide the line into left, centred and right parts. Two in a row, as in the headers
// below, leave the centre empty.
constexpr std::string_view kFooter = "Q-Vantelor Studio\\t%DATE%\\tPage %PAGE%";

// A4 with the default margins: 74 characters and 65 lines; header in lines 0 to 3, text from line 5, footer 62 to 64.
constexpr int kFooterRow = 62;

// A row past the end of the page reads as empty, so a test can ask for any row without checking
// the page length first.
std::string Row(const std::vector<std::string>& page, std::size_t row) {
    return row < page.size() ? page[row] : std::string();
}

TEST_F(TextReport, PagesHaveBandsFramesFormFeedsAndCrLf) {
    RptDocument document(settings);
    ASSERT_TRUE(RptBeginDocument(document, "Documentation of SHOP"));
    // The bands are set after the document has begun but before any text, and must still appear on
    // page one.
    RptSetPageHeader(document, "Physical Data Model\\t\\tTables\\lSHOP\\t\\tCard");
    RptSetPageFooter(document, kFooter);
    ASSERT_TRUE(Paragraph(document, "First line", RptStyle::LineEnd));
    ASSERT_TRUE(RptNewPageIf(document, true));
    ASSERT_TRUE(Paragraph(document, "On page two"));
    EXPECT_TRUE(RptEndDocument(document));
    EXPECT_EQ(TakeBoxes(), BoxIds{22317});
    EXPECT_EQ(
        LastBoxText(),
        "The document \"Documentation of SHOP\" has been successfully generated in the file C:\\WORK\\REPORT.TXT.");

    const std::string written = Written();
    EXPECT_EQ(written.find("\r\r"), std::string::npos);
    EXPECT_EQ(StrReplaceAll(written, "\r\n", "").find('\n'), std::string::npos);
    const auto pages = Pages();
    ASSERT_EQ(pages.size(), 2U);
    const std::string rule = "\xC4";
    const std::string bar = "\xB3";
    // One corner, 72 rules and one corner make up the 74 characters of a line.
    const std::string top = "\xDA" + std::string(72, '\xC4') + "\xBF";
    const std::string bottom = "\xC0" + std::string(72, '\xC4') + "\xD9";
    for (std::size_t page = 0; page < pages.size(); ++page) {
        EXPECT_EQ(Row(pages[page], 0), top);
        // Adds up to 74: bar 1, left text with its blank 20, gap 45, right text with its blank 7,
        // bar 1.
        EXPECT_EQ(Row(pages[page], 1), bar + " Physical Data Model" + std::string(45, ' ') + "Tables " + bar);
        EXPECT_EQ(Row(pages[page], 2), bar + " SHOP" + std::string(62, ' ') + "Card " + bar);
        EXPECT_EQ(Row(pages[page], 3), bottom);
        EXPECT_EQ(Row(pages[page], kFooterRow), top);
        const std::string number = std::to_string(page + 1);
        const std::string footer = Row(pages[page], kFooterRow + 1);
        EXPECT_EQ(footer.substr(0, 20), bar + " Q-Vantelor Studio ");
        EXPECT_NE(footer.find(" 3/7/95 "), std::string::npos) << footer;
        // The tail is " Page ", the number, a blank and the bar: 8 characters plus the digits.
        // Measuring from the end keeps the check right for numbers of any length.
        EXPECT_EQ(footer.substr(footer.size() - 8 - number.size()), " Page " + number + " " + bar);
        EXPECT_EQ(Row(pages[page], kFooterRow + 2), bottom);
    }
    EXPECT_EQ(Row(pages[0], 5), top);
    EXPECT_EQ(Row(pages[0], 6), bar + " First line" + std::string(61, ' ') + bar);
    EXPECT_EQ(Row(pages[0], 7), bottom);
    // This paragraph was written without LineEnd, and its line is still closed with padding and a
    // bar.
    EXPECT_EQ(Row(pages[1], 6), bar + " On page two" + std::string(60, ' ') + bar);
}

TEST_F(TextReport, BorderStylesChooseTheFrameCharacters) {
    const struct {
        RptBorderStyle style;
        std::string corner, rule, bar;
    } cases[] = {
        {RptBorderStyle::SingleLine, "\xDA", "\xC4", "\xB3"},
        {RptBorderStyle::DoubleLine, "\xC9", "\xCD", "\xBA"},
        {RptBorderStyle::NoGraphics, "+", "-", "|"},
        {RptBorderStyle::WithoutBorder, " ", " ", " "},
    };
    for (const auto& test : cases) {
        settings.border = test.style;
        // Without bands the text area starts at the top of the page, so the frame is in row 0 and
        // the text in row 1.
        settings.withHeader = settings.withFooter = false;
        RptDocument document(settings);
        ASSERT_TRUE(RptBeginDocument(document, "R"));
        ASSERT_TRUE(Paragraph(document, "x"));
        ASSERT_TRUE(RptEndDocument(document));
        const auto pages = Pages();
        ASSERT_EQ(pages.size(), 1U);
        const std::string top = test.corner + std::string(72, test.rule.front());
        // The blank frame gives an empty row rather than 73 spaces, because trailing blanks are
        // cut from each line.
        EXPECT_EQ(Row(pages[0], 0).substr(0, 73), test.style == RptBorderStyle::WithoutBorder ? "" : top);
        EXPECT_EQ(Row(pages[0], 1).substr(0, 3), test.bar + " x");
    }
    TakeBoxes();
}

TEST_F(TextReport, NeighbouringFramesJoin) {
    // Six columns by five rows. The second frame shares row 2 with the first, and the third starts
    // at column 2 of that row. Where lines meet the characters merge: row 2 gets tees at its left,
    // at column 2 and at its right, and the bottom row gets an upward tee at column 2.
    PtxGrid grid(6, 5, RptBorderStyle::SingleLine);
    grid.Frame(kRptFrameAll, 0, 0, 6, 3);
    grid.Frame(kRptFrameAll, 0, 2, 6, 3);
    grid.Frame(kRptFrameAll, 2, 2, 4, 3);
    EXPECT_EQ(grid.Lines(),
              "\xDA\xC4\xC4\xC4\xC4\xBF\r\n\xB3    \xB3\r\n\xC3\xC4\xC2\xC4\xC4\xB4\r\n\xB3 \xB3  \xB3\r\n"
              "\xC0\xC4\xC1\xC4\xC4\xD9\r\n\f\r\n");
}

TEST_F(TextReport, RightAndCentredTextAndCodePage437) {
    PtxGrid grid(70, 2, RptBorderStyle::SingleLine);
    // Right-aligned text ends short of the given column: ten characters at 60 start at 60 - 10 - 1
    // = 49. Centred text starts half its length earlier, so four characters at 10 start at 8.
    grid.PutText(60, 0, "0123456789", RptTabKind::Right);
    grid.PutText(10, 1, "caf\xE9", RptTabKind::Centered);
    EXPECT_EQ(grid.Lines(), std::string(49, ' ') + "0123456789\r\n" + std::string(8, ' ') + "caf\x82\r\n\f\r\n");
    // Text has to be converted before it is mixed with frames: left as it is, byte C4 would show
    // as a horizontal rule in code page 437.
    EXPECT_EQ(PtxToCodePage437('\xC4'), '\x8E');  // A with diaeresis.
}

// Long descriptions, a long word, a query with its own line breaks: no line reaches the footer, and no text is lost.
TEST_F(TextReport, NoLineFallsIntoTheFooter) {
    std::string description;
    // Every 37th word, beginning with word 0, is replaced by a line break, so words such as word37
    // never occur. The words searched for below are not multiples of 37.
    for (int word = 0; word < 900; ++word) description += word % 37 == 0 ? "\r\n" : "word" + std::to_string(word) + " ";
    // Longer than a line and without a blank, so it can be written only by splitting it inside the
    // word.
    description += std::string(300, 'x');
    std::string query;
    for (int line = 0; line < 150; ++line) query += "select column" + std::to_string(line) + " from t;\r\n";
    RptDocument document(settings);
    ASSERT_TRUE(RptBeginDocument(document, "R"));
    RptSetPageHeader(document, "Header");
    RptSetPageFooter(document, kFooter);
    for (int round = 0; round < 3; ++round) {
        ASSERT_TRUE(Paragraph(document, "Title", RptStyle::LineEnd));
        ASSERT_TRUE(Paragraph(document, description, RptStyle::WordWrap));
        ASSERT_TRUE(Paragraph(document, query, RptStyle::WordWrap));
        ASSERT_TRUE(Paragraph(document, query));
    }
    ASSERT_TRUE(RptEndDocument(document));
    TakeBoxes();
    const auto pages = Pages();
    ASSERT_GT(pages.size(), 20U);
    std::string text;
    for (std::size_t page = 0; page < pages.size(); ++page) {
        // The row above the footer stays blank, which keeps the text within rows 5 to 60.
        EXPECT_EQ(Row(pages[page], kFooterRow - 1), "") << page;
        EXPECT_EQ(Row(pages[page], kFooterRow).substr(0, 2), "\xDA\xC4") << page;
        EXPECT_EQ(Row(pages[page], kFooterRow + 1).substr(0, 20), "\xB3 Q-Vantelor Studio ") << page;
        // Collects the text area alone, leaving the bands out of the counts below.
        for (std::size_t row = 5; row < kFooterRow; ++row) text += Row(pages[page], row) + "\n";
    }
    for (const std::string_view word : {"word1 ", "word899", "select column149 from t;"}) {
        EXPECT_NE(text.find(word), std::string::npos) << word;
    }
    // Nothing else in the text area contains an x, so the count shows that splitting the long word
    // neither lost nor repeated a character: 300 in each of three rounds.
    EXPECT_EQ(std::count(text.begin(), text.end(), 'x'), 3 * 300);
    // The query is written twice per round, once wrapped and once not, which makes 6 in three
    // rounds.
    EXPECT_EQ(Occurrences(text, "select column77 from t;"), 6);
}

TEST_F(TextReport, UserTextIsWrittenAsItStandsAndTemplatesAreExpanded) {
    settings.withHeader = settings.withFooter = false;
    // Defined so that an expansion would show: %B% must stay in the first two paragraphs and turn
    // into the value in the Template one, where %% also shrinks to a single percent sign.
    VarSet("B", "expanded");
    RptDocument document(settings);
    ASSERT_TRUE(RptBeginDocument(document, "R"));
    ASSERT_TRUE(Paragraph(document, "a{b\\c 50% 'A%B%' %%", RptStyle::LineEnd));
    ASSERT_TRUE(Paragraph(document, "described 'A%B%'", RptStyle::WordWrap));
    ASSERT_TRUE(Paragraph(document, "'A%B%' 100%%", RptStyle::Template));
    ASSERT_TRUE(RptEndDocument(document));
    TakeBoxes();
    const auto pages = Pages();
    ASSERT_EQ(pages.size(), 1U);
    EXPECT_EQ(Row(pages[0], 1).substr(0, 21), "\xB3 a{b\\c 50% 'A%B%' %%");
    // Each framed paragraph takes three rows, which puts the texts in rows 1, 4 and 7.
    EXPECT_EQ(Row(pages[0], 4).substr(0, 18), "\xB3 described 'A%B%'");
    EXPECT_EQ(Row(pages[0], 7).substr(0, 18), "\xB3 'Aexpanded' 100%");
}

TEST_F(TextReport, TablesRepeatTheirHeaderRowOnEachPage) {
    settings.withHeader = settings.withFooter = false;
    RptDocument document(settings);
    ASSERT_TRUE(RptBeginDocument(document, "R"));
    RptBlock table;
    RptInitTable(document, table);
    RptAddColumn(table, "Name", 30, 30 * kRptTextCharWidth);
    RptAddColumn(table, "Code", 30, 20 * kRptTextCharWidth);
    // The columns ask for 50 characters in all. Spreading widens them to the page, as the 74
    // characters of the closing line show further down.
    ASSERT_TRUE(RptSpreadColumns(document, table, 0, 2));
    ASSERT_TRUE(RptOpenTable(document, table));
    for (int row = 0; row < 100; ++row) {
        ASSERT_TRUE(RptAddRow(document, {"Name " + std::to_string(row), "CODE_" + std::to_string(row)}));
    }
    ASSERT_TRUE(RptCloseTable(document));
    ASSERT_TRUE(RptEndDocument(document));
    TakeBoxes();
    const auto pages = Pages();
    // Two pages of 65 lines have room for 100 rows only if no rule is drawn between them.
    ASSERT_EQ(pages.size(), 2U);
    std::string all;
    for (const auto& page : pages) {
        EXPECT_EQ(Row(page, 0).substr(0, 1), "\xDA");
        EXPECT_EQ(Row(page, 1).substr(0, 8), "\xB3 Name  ");
        EXPECT_NE(Row(page, 1).find("\xB3 Code "), std::string::npos);
        EXPECT_EQ(Row(page, 2).substr(0, 2), "\xC3\xC4");
        for (const std::string& line : page) all += line + "\n";
    }
    // The blank after the number keeps CODE_1 from matching CODE_10. A count of one shows that the
    // page break neither dropped nor repeated a row.
    for (int row = 0; row < 100; ++row) EXPECT_EQ(Occurrences(all, "CODE_" + std::to_string(row) + " "), 1) << row;
    EXPECT_EQ(pages[0].back().size(), 74U) << all;
    // Ends in a lower right corner, so the frame is closed at the page break and not left open
    // until the table ends.
    EXPECT_EQ(pages[0].back().back(), '\xD9') << all;
}

TEST_F(TextReport, ThePageRangeCountsPagesBegunAndNumbersFromTheFirstNumber) {
    settings.withHeader = false;
    settings.allPages = false;
    settings.firstPage = 2;
    settings.lastPage = 3;
    // Skipped pages still count: page 2 is numbered 5 + 2 - 1 = 6, and page 3 is numbered 7.
    settings.firstPageNumber = 5;
    RptDocument document(settings);
    ASSERT_TRUE(RptBeginDocument(document, "R"));
    RptSetPageFooter(document, "\\t\\tPage %PAGE%");
    for (int page = 0; page < 4; ++page) {
        ASSERT_TRUE(RptNewPageIf(document, true));
        ASSERT_TRUE(Paragraph(document, "page"));
    }
    ASSERT_TRUE(RptEndDocument(document));
    TakeBoxes();
    const auto pages = Pages();
    ASSERT_EQ(pages.size(), 2U);
    EXPECT_NE(Row(pages[0], kFooterRow + 1).find("Page 6 "), std::string::npos);
    EXPECT_NE(Row(pages[1], kFooterRow + 1).find("Page 7 "), std::string::npos);
}

TEST_F(TextReport, EachFailedWriteAndTheCloseEndInOneMessageAndNotGenerated) {
    host.files.failWhen = [&](FileOperation, const std::string&) { return false; };
    // The first element names its type because the list's type is deduced from it; the others
    // convert to it. The second number is how many such operations succeed before one fails.
    for (const auto& [operation, skip] : {std::pair{FileOperation::Write, 0},
                                          {FileOperation::Write, 1},
                                          {FileOperation::Flush, 0},
                                          {FileOperation::Close, 0}}) {
        host.files.FailOnce(operation, skip);
        RptDocument document(settings);
        ASSERT_TRUE(RptBeginDocument(document, "Big"));
        bool written = true;
        // Enough lines to cause more than one write, which the case with skip 1 needs. The loop
        // stops early once a failed write makes Paragraph return false.
        for (int line = 0; line < 12000 && written; ++line) written = Paragraph(document, std::string(60, 'x'));
        EXPECT_FALSE(RptEndDocument(document));
        // The planned failure must have been used up; otherwise a case would prove nothing about
        // its operation.
        EXPECT_FALSE(host.files.FailurePending());
        // One message from the stream and one that the document was not generated, however many
        // calls came after the failure.
        EXPECT_EQ(TakeBoxes(), (BoxIds{22155, 22318})) << static_cast<int>(operation) << skip;
        EXPECT_EQ(LastBoxText(), "The document \"Big\" has not been generated.");
    }
}

TEST_F(TextReport, AFileThatCannotBeMadeGivesTheStreamsMessageOnly) {
    settings.outputPath = "C:\\NOWHERE\\REPORT.TXT";
    RptDocument document(settings);
    EXPECT_FALSE(RptBeginDocument(document, "R"));
    EXPECT_EQ(TakeBoxes(), BoxIds{22151});
    // Ending a document that never began returns false and shows no box; the empty list expected
    // at the end of the test covers this call too.
    EXPECT_FALSE(RptEndDocument(document));
    settings.outputPath.clear();
    RptDocument unnamed(settings);
    // With no path at all the begin fails without a message.
    EXPECT_FALSE(RptBeginDocument(unnamed, "R"));
    EXPECT_EQ(TakeBoxes(), BoxIds{});
}

}  // namespace
}  // namespace qv
