/*
 * Exercises the page engine beneath the model reports: bands, line breaks, page breaks, text runs,
 * column widths and the life of a document. Layout functions are called directly, while the
 * paragraph tests keep the order begin document, init block, open paragraph, write text, close
 * paragraph, end document. Text goes to the block that is open, so a test can look at that block's
 * runs and at the document's y between two steps. A line of text moves y by 240.
 */
#include <gtest/gtest.h>

#include "engine/core/variables.h"
#include "report_test.h"

namespace qv {
namespace {

using ReportEngine = ReportTest;

// A text top of 1200 is five lines of 240, which agrees with the model reports' text starting in
// row 5.
TEST_F(ReportEngine, BandsLeaveTheTextBandWhereTheOutputKindPutsIt) {
    const struct {
        RptOutputKind kind;
        bool header, footer;
        int32_t textTop, footerBottomGap;
    } cases[] = {
        {RptOutputKind::Printer, true, true, 960, 0}, {RptOutputKind::Printer, false, true, 0, 0},
        {RptOutputKind::Text, true, true, 1200, 0},   {RptOutputKind::Word, false, false, 0, 0},
        {RptOutputKind::AmiPro, true, true, 0, 0},    {RptOutputKind::PageMaker, false, false, 0, 0},
    };
    for (const auto& test : cases) {
        // A fresh copy for each case, because the function writes its bands into the layout it is
        // given.
        RptPageLayout layout = settings.layout;
        RptDerivePageBands(test.kind, test.header, test.footer, layout);
        EXPECT_EQ(layout.text.top, test.textTop) << static_cast<int>(test.kind);
        // A kind with section bands is measured as if it had a footer, even when the case asks for
        // none.
        const bool footer = test.footer || RptHasSectionBands(test.kind);
        const bool outside = RptHasSectionBands(test.kind);
        const int32_t gaps = (footer ? 240 : 0) + (outside ? 240 : 0);
        // With a footer inside the body the text ends 240 + 720 = 960 above the body's bottom, and
        // the footer then ends exactly at the bottom. With section bands only the two gaps of 240
        // are taken off, so the text ends 480 above it.
        EXPECT_EQ(layout.text.bottom, layout.bodyHeight - gaps - (footer && !outside ? 720 : 0));
        EXPECT_EQ(layout.footer.bottom, footer ? layout.text.bottom + 240 + 720 : layout.text.bottom);
    }
    EXPECT_EQ(settings.layout.bodyWidth, RptMmToTwips(210) - 510 - 680);
}

TEST_F(ReportEngine, TextBreaksAtLineBreaksBeforeWordsThatDoNotFitAndInsideLongWords) {
    // Ten units a character against a width of 100 give ten characters to a line. "uvwxyz end" is
    // exactly ten and stays whole; "one two three" breaks after "one two ", which keeps its blank.
    const auto measure = [](std::string_view text) { return static_cast<int32_t>(text.size()) * 10; };
    const struct {
        // An empty text still gives one empty line, but a line break at the very end adds none. A
        // comma is a place to break as well: "a,b,c,d,e," fills the ten characters.
        std::string_view text;
        std::vector<std::string_view> lines;
    } cases[] = {
        {"", {""}},
        {"one two three", {"one two ", "three"}},
        {"one\r\ntwo\n\nthree", {"one", "two", "", "three"}},
        {"abcdefghijklmnopqrstuvwxyz end", {"abcdefghij", "klmnopqrst", "uvwxyz end"}},
        {"a,b,c,d,e,f,g", {"a,b,c,d,e,", "f,g"}},
        {"tail\r\n", {"tail"}},
    };
    for (const auto& test : cases) EXPECT_EQ(RptBreakLines(test.text, 100, measure), test.lines) << test.text;
}

class ReportPaper : public ReportTest {
protected:
    // A document with the text band from 0 to 10 000 and no bands.
    void SetUp() override {
        settings.withHeader = settings.withFooter = false;
        // The margins are added so that they cancel out when the body height is derived, and 10
        // 000 is left whatever they are.
        settings.layout.paperHeight = 10000 + settings.layout.topMargin + settings.layout.bottomMargin;
    }
};

TEST_F(ReportPaper, BlocksAndLinesBreakThePageAtTheirThresholds) {
    // The two sides of the threshold for opening a paragraph: with 720 left it moves to the top of
    // a new page, with 721 it stays where it is.
    for (const int32_t left : {720, 721}) {
        RptDocument document(settings);
        ASSERT_TRUE(RptBeginDocument(document, "R"));
        document.y = 10000 - left;
        RptBlock block;
        RptInitParagraph(document, block);
        ASSERT_TRUE(RptOpenParagraph(document, block));
        EXPECT_EQ(document.pagesBegun, left == 720 ? 1 : 1);
        EXPECT_EQ(document.y, left == 720 ? 0 : 10000 - left);
        // Lines have a threshold of their own. A line of 240 would fit into the remaining 480, yet
        // it goes to the next page, where it ends at y = 240.
        document.y = 10000 - 480;
        ASSERT_TRUE(RptWriteText(document, "line", RptStyle::LineEnd));
        EXPECT_EQ(document.y, 240);
        ASSERT_TRUE(RptCloseParagraph(document));
        ASSERT_TRUE(RptEndDocument(document));
    }
    TakeBoxes();
}

TEST_F(ReportPaper, EmptyParagraphsTakeOnlyTheirSpaceAndAnUnendedLineCounts) {
    RptDocument document(settings);
    ASSERT_TRUE(RptBeginDocument(document, "R"));
    RptBlock block;
    RptInitParagraph(document, block);
    RptSetBlockFrame(document, block, kRptFrameAll);
    block.spaceBefore = 100;
    ASSERT_TRUE(RptOpenParagraph(document, block));
    // Closing without text keeps the space before, 100, but stores no block, so no empty frame is
    // drawn.
    ASSERT_TRUE(RptCloseParagraph(document));
    EXPECT_EQ(document.y, 100);
    EXPECT_TRUE(document.blocks.empty());
    ASSERT_TRUE(RptOpenParagraph(document, block));
    ASSERT_TRUE(RptWriteText(document, "no line end"));
    ASSERT_TRUE(RptCloseParagraph(document));
    // Both paragraphs add their space of 100, and the framed block adds three rows of 240, 920 in
    // all. The line that was never ended counts as a full row.
    EXPECT_EQ(document.y, 100 + 100 + 240 + 240 + 240);
    ASSERT_EQ(document.blocks.size(), 1U);
    ASSERT_TRUE(RptEndDocument(document));
    TakeBoxes();
}

TEST_F(ReportPaper, TextIsSplitIntoRunsAndTheLineEndSurvivesMaxLen) {
    RptDocument document(settings);
    ASSERT_TRUE(RptBeginDocument(document, "R"));
    // The document works on this very object while the paragraph is open, so the block has to live
    // until the paragraph is closed.
    RptBlock block;
    RptInitParagraph(document, block);
    ASSERT_TRUE(RptOpenParagraph(document, block));
    // Holds 100 characters, more than the limit of 80 passed below, so that the cut shows.
    const std::string long80(100, 'a');
    // The limit cuts the text to "Y" and leaves the line end in place; without that the next text
    // would go on in the same line.
    ASSERT_TRUE(RptWriteText(document, "Yes", RptStyle::LineEnd, 1));
    // The leading tab counts towards the limit: 80 less one leaves 79 characters.
    ASSERT_TRUE(RptWriteText(document, long80, {RptStyle::LeadingTab, RptStyle::LineEnd}, 80));
    ASSERT_TRUE(RptWriteText(document, "a\tb"));
    // Each tab starts a run of its own, so two tabs before "c" give an empty run and then "c",
    // both bold and both with a leading tab.
    ASSERT_TRUE(RptWriteText(document, "\t\tc", RptStyle::Bold));
    // An empty text without a style leaves no run, while the next call keeps its empty run for the
    // sake of the tab.
    ASSERT_TRUE(RptWriteText(document, ""));
    ASSERT_TRUE(RptWriteText(document, "", RptStyle::LeadingTab));
    ASSERT_TRUE(RptWriteText(document, "x\r\ny", RptStyle::LineEnd));
    using enum RptStyle;
    const std::vector<std::pair<std::string, RptStyles>> expected{
        {"Y", LineEnd},
        {std::string(79, 'a'), {LeadingTab, LineEnd}},
        {"a", {}},
        {"b", LeadingTab},
        {"", {Bold, LeadingTab}},
        {"c", {Bold, LeadingTab}},
        {"", LeadingTab},
        {"x", LineEnd},
        {"y", LineEnd},
    };
    std::vector<std::pair<std::string, RptStyles>> runs;
    for (const RptRun& run : block.runs) runs.emplace_back(run.text, run.style);
    EXPECT_EQ(runs, expected);
    // Five runs without a line end share the line that "x" closes. With "Y", the long text and "y"
    // that makes four lines.
    EXPECT_EQ(document.y, 4 * 240);
    ASSERT_TRUE(RptCloseParagraph(document));
    ASSERT_TRUE(RptEndDocument(document));
    TakeBoxes();
}

// A description that runs over the page end is cut between lines: one run on each page.
TEST_F(ReportPaper, AWrappedTextContinuesOnTheNextPage) {
    RptDocument document(settings);
    ASSERT_TRUE(RptBeginDocument(document, "R"));
    std::string text;
    // A word has 9 characters with its blank, so 8 take 72 and a ninth would need 81. The 240
    // words fill 30 lines.
    for (int word = 0; word < 30 * 8; ++word) text += "wordsixx ";  // 8 words fill a line of 74 characters.
    RptBlock block;
    RptInitParagraph(document, block);
    ASSERT_TRUE(RptOpenParagraph(document, block));
    // Room for ten lines, of which eight are used: after the eighth only 480 are left, and that is
    // the threshold for a new page.
    document.y = 10000 - 10 * 240;
    ASSERT_TRUE(RptWriteText(document, text, RptStyle::WordWrap));
    EXPECT_EQ(document.pagesBegun, 2);
    ASSERT_EQ(block.runs.size(), 1U);
    // The block keeps just the part on the new page: 30 - 8 = 22 lines of 72 characters, 1584 in
    // all.
    EXPECT_EQ(block.runs[0].text.size(), 9U * 8 * (30 - 8));
    ASSERT_TRUE(RptCloseParagraph(document));
    ASSERT_TRUE(RptEndDocument(document));
    TakeBoxes();
    const std::string written = Written();
    // The count over both pages shows that no word is lost or written twice at the cut.
    EXPECT_EQ(Occurrences(written, "wordsixx"), 30 * 8);
}

// A wrapped text in Text output keeps three characters clear of the right edge, 71 on a body of 74 and a part; RTF
// counts lines over the block's width less its left inset (10 points are 140 twips a character without a printer).
TEST_F(ReportPaper, WrappedLinesHoldAsManyCharactersAsTheOutputKindLeavesRoom) {
    const struct {
        RptOutputKind kind;
        bool framed;
        std::size_t length;
        int32_t lines;
        int32_t width = 0;  // Of the block, when it is not the body's.
    } cases[] = {
        {RptOutputKind::Text, false, 71, 1},
        {RptOutputKind::Text, false, 72, 2},
        {RptOutputKind::Text, true, 67, 1},
        {RptOutputKind::Text, true, 68, 2},
        {RptOutputKind::Word, true, 76, 1},
        {RptOutputKind::Word, true, 77, 2},
        // Only the left inset of 20 twips is taken from the width: 77 characters need 10,780.
        {RptOutputKind::Word, true, 77, 2, 10'790},
        {RptOutputKind::Word, true, 77, 1, 10'800},
        {RptOutputKind::Word, true, 76, 1, 10'660},
    };
    for (const auto& test : cases) {
        settings.kind = test.kind;
        settings.outputPath = test.kind == RptOutputKind::Text ? kPath : "C:\\WORK\\REPORT.RTF";
        // Each tenth character is a blank, so the last place to break before the limit is the
        // blank at index 69.
        std::string text;
        while (text.size() < test.length) text += text.size() % 10 == 9 ? ' ' : 'x';
        RptDocument document(settings);
        ASSERT_TRUE(RptBeginDocument(document, "R"));
        RptBlock block;
        RptInitParagraph(document, block);
        // At 10 790 the inset of 20 leaves 10 770, too little for the 10 780 of 77 characters, and
        // a second line is needed. At 10 800 exactly 10 780 are left and one line is enough.
        block.width = test.width;
        if (test.framed) RptSetBlockFrame(document, block, kRptFrameAll);
        ASSERT_TRUE(RptOpenParagraph(document, block));
        const int32_t before = block.lineCount;
        ASSERT_TRUE(RptWriteText(document, text, RptStyle::WordWrap));
        // The last line is still open after the write, so the count grows by the breaks alone: 0
        // for one line, 1 for two.
        EXPECT_EQ(block.lineCount - before, test.lines - 1)
            << static_cast<int>(test.kind) << " " << test.length << " " << test.width;
        ASSERT_TRUE(RptCloseParagraph(document));
        ASSERT_TRUE(RptEndDocument(document));
        TakeBoxes();
        if (test.kind == RptOutputKind::Text && !test.framed) {
            const std::vector<std::string> page = Pages().at(0);
            ASSERT_GE(page.size(), 1U);
            // 72 characters break after the blank at index 69, and without that blank 69 are left
            // on the first line.
            EXPECT_EQ(page[0].size(), test.lines == 1 ? test.length : 69U) << test.length;
        }
    }
}

TEST_F(ReportEngine, SpreadColumnsFillTheBodyOnPaperAndWholeCharactersInText) {
    for (const RptOutputKind kind : {RptOutputKind::Printer, RptOutputKind::Text}) {
        settings.kind = kind;
        RptDocument document(settings);
        // No document is begun here, so the bands are derived by hand before the table is set up
        // from the layout.
        RptDerivePageBands(kind, true, true, document.settings.layout);
        RptBlock table;
        RptInitTable(document, table);
        for (const int32_t width : {1000, 2000, 3000}) RptAddColumn(table, "C", 10, width);
        ASSERT_TRUE(RptSpreadColumns(document, table, 0, 3));
        int32_t used = 0;
        for (std::size_t index = 0; index < 3; ++index) {
            const RptColumn& column = table.columns[index];
            used += column.width + table.insets.left + table.insets.right;
            if (kind == RptOutputKind::Text) {
                // The widths asked for, such as 1000, are no multiples of 144. What has to be
                // whole characters is the amount added to them.
                EXPECT_EQ((column.width - 1000 * static_cast<int32_t>(index + 1)) % 144, 0) << column.width;
            }
        }
        const int32_t body = document.Layout().bodyWidth;
        if (kind == RptOutputKind::Printer) {
            EXPECT_EQ(used, body);
        } else {
            used -= 2 * 144;  // Neighbouring cells share their separators.
            EXPECT_LE(used, body);
            // Less than one character may be left over, as another whole one would still have
            // fitted.
            EXPECT_GT(used, body - 144);
        }
        // A column's x is the sum of the widths before it, without the insets that are counted in
        // the total above.
        EXPECT_EQ(table.columns[2].x, table.columns[0].width + table.columns[1].width);
    }
}

// Columns too wide for the body are narrowed to whole characters that fit.
TEST_F(ReportEngine, ATextTableTooWideIsNarrowedIntoTheBody) {
    RptDocument document(settings);
    RptDerivePageBands(RptOutputKind::Text, true, true, document.settings.layout);
    RptBlock table;
    RptInitTable(document, table);
    // The widths add up to 10 512. With three characters of 144 for each of the four columns and
    // the last frame line they need 12 384, more than the body has.
    for (const int32_t width : {4320, 4320, 1728, 144}) RptAddColumn(table, "C", 30, width);
    ASSERT_TRUE(RptSpreadColumns(document, table, 0, 2));
    int32_t used = 144;  // The last frame line.
    for (const RptColumn& column : table.columns) used += column.width + 3 * 144;
    EXPECT_LE(used, document.Layout().bodyWidth);
    EXPECT_GT(used, document.Layout().bodyWidth - 144);
}

TEST_F(ReportEngine, OneDocumentAtATimeWithItsNameCut) {
    RptDocument document(settings);
    const std::string name(70, 'n');
    ASSERT_TRUE(RptBeginDocument(document, name));
    // A second begin is refused while the document is open, and so is a second end once it is
    // closed. Neither adds a box: the list below holds only the message of the end that succeeded.
    EXPECT_FALSE(RptBeginDocument(document, "second"));
    EXPECT_EQ(VarFormatValue("RPTNAME"), std::string(60, 'n'));
    EXPECT_TRUE(RptEndDocument(document));
    EXPECT_FALSE(RptEndDocument(document));
    EXPECT_EQ(TakeBoxes(), BoxIds{22317});
    // An empty page at the end writes nothing: the one page holds nothing either.
    EXPECT_EQ(Written(), "");
    settings.kind = RptOutputKind::Printer;
    RptDocument printer(settings);
    EXPECT_FALSE(RptBeginDocument(printer, "R"));  // A file destination takes no printer.
}

}  // namespace
}  // namespace qv
