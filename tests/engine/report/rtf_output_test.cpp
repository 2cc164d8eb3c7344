/*
 * Writes one sample document in four kinds of RTF and searches the resulting text for what they
 * share and where they differ. The fixture's Write runs the full sequence of begin, pages, bands,
 * paragraphs, table, picture and end, then returns the file as a string. The tests compare control
 * words and their counts, so a change to the sample shifts the expected numbers.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "engine/report/rtf_output.h"
#include "report_test.h"
#include "support/recording_context.h"

namespace qv {
namespace {

// Every call of Write uses the same path and collects its own message box, so one test can call it
// repeatedly for different kinds.
class RtfReport : public ReportTest {
protected:
    // A title page, a framed description, a table over two pages and a picture, in one kind of RTF.
    std::string Write(RptOutputKind kind) {
        settings.kind = kind;
        settings.outputPath = "C:\\WORK\\REPORT.RTF";
        RptDocument document(settings);
        EXPECT_TRUE(RptBeginDocument(document, "Sample"));
        EXPECT_TRUE(RptNewPageIf(document, true));
        RptSetPageHeader(document, "Physical Data Model\\t\\t%RPTTYPE%\\lSHOP\\t\\t%RPTITEM%");
        RptSetPageFooter(document, "Q-Vantelor Studio\\t%DATE%\\tPage %PAGE%");
        EXPECT_TRUE(RptSkipLines(document, 3));
        EXPECT_TRUE(RptWriteParagraph(document, "\nDocumentation of\nSHOP\n", 1440, 1440, 0, RptAlign::Centered,
                                      RptStyle::Bold, kRptFrameAll | RptFrameBit::Shadow));
        EXPECT_TRUE(RptNewPageIf(document, true));
        // Holds what RTF must escape, a brace, a backslash and a byte above 127, next to percent
        // signs that must stay as they are because the style is not Template.
        EXPECT_TRUE(Paragraph(document, "Label a{b\\c 50% and 'A%B%' caf\xE9", RptStyle::LineEnd));
        RptBlock table;
        RptInitTable(document, table);
        RptAddColumn(table, "Name", 30, 4000);
        RptAddColumn(table, "Code", 30, 3000);
        EXPECT_TRUE(RptSpreadColumns(document, table, 0, 2));
        EXPECT_TRUE(RptOpenTable(document, table));
        // Enough rows to run over one page break. The braces in the names check that table cells
        // are escaped just as paragraphs are.
        for (int row = 0; row < 80; ++row) {
            EXPECT_TRUE(RptAddRow(document, {"Table {" + std::to_string(row) + "}", "T_" + std::to_string(row)}));
        }
        EXPECT_TRUE(RptCloseTable(document));
        RptBlock picture;
        RptInitPicture(document, picture);
        EXPECT_TRUE(RptOpenPicture(document, picture, SamplePicture(), 1440 * 4, 1440 * 2, 0));
        EXPECT_TRUE(RptClosePicture(document));
        EXPECT_TRUE(RptEndDocument(document));
        EXPECT_EQ(TakeBoxes(), BoxIds{22317});
        std::string written = Written();
        // For a look in a word processor.
        if (const char* folder = std::getenv("QV_REPORT_SAMPLES")) {
            // Binary mode keeps the line ends exactly as the engine wrote them. The number of the
            // kind serves as the file name.
            std::ofstream(std::string(folder) + "/" + std::to_string(static_cast<int>(kind)) + ".rtf", std::ios::binary)
                << written;
        }
        return written;
    }
};

TEST_F(RtfReport, EveryKindIsWholeAndEscapesWhatItWrites) {
    for (const RptOutputKind kind :
         {RptOutputKind::Word, RptOutputKind::WordPerfect, RptOutputKind::PageMaker, RptOutputKind::AmiPro}) {
        const std::string rtf = Write(kind);
        const int number = static_cast<int>(kind);
        EXPECT_EQ(rtf.substr(0, 14), "{\\rtf1\\ansi \r\n") << number;
        EXPECT_TRUE(BracesBalance(rtf)) << number;
        // Once the CR LF pairs are removed, a remaining LF would be one written without its CR;
        // the next check catches the opposite fault, a doubled CR.
        EXPECT_EQ(Occurrences(StrReplaceAll(rtf, "\r\n", ""), "\n"), 0) << number;
        EXPECT_EQ(Occurrences(rtf, "\r\r"), 0) << number;
        EXPECT_NE(rtf.find("Label a\\{b\\\\c 50% and 'A%B%' caf\\'e9"), std::string::npos) << number;
        EXPECT_NE(rtf.find("Table \\{79\\}"), std::string::npos) << number;
        EXPECT_EQ(Occurrences(rtf, "{\\pict\\wmetafile8\\picw2540\\pich1270\\picwgoal"), 1) << number;
        EXPECT_EQ(Occurrences(rtf, "\\trowd"), 80 + 2) << number;  // The header row on each of two pages.
    }
}

TEST_F(RtfReport, WordHasSectionBandsWithFieldsAndRuledCells) {
    const std::string rtf = Write(RptOutputKind::Word);
    EXPECT_NE(rtf.find("{\\header "), std::string::npos);
    EXPECT_NE(rtf.find("{\\field{\\*\\fldinst page}{\\fldrslt "), std::string::npos);
    // The date is a field that also carries its present result, so the band has text to show
    // before the fields are updated.
    EXPECT_NE(rtf.find("{\\field{\\*\\fldinst date}{\\fldrslt 3/7/95}}"), std::string::npos);
    EXPECT_NE(rtf.find("\\clbrdrt\\brdrs "), std::string::npos);
    // Two sections need one break between them, hence two \sectd but a single \sect, and a footer
    // for each section.
    EXPECT_EQ(Occurrences(rtf, "\\sectd "), 2);
    EXPECT_EQ(Occurrences(rtf, "\\sect "), 1);
    EXPECT_EQ(Occurrences(rtf, "{\\footer "), 2);
    // The shadow comes from the frame bit given to the title paragraph.
    EXPECT_NE(rtf.find("\\box\\brsp20\\brdrs\\brdrsh "), std::string::npos);
}

TEST_F(RtfReport, TheKindsDifferInBandsBordersAndStyles) {
    const std::string ami = Write(RptOutputKind::AmiPro);
    EXPECT_EQ(Occurrences(ami, "{\\footer "), 1);
    EXPECT_EQ(Occurrences(ami, "\\box"), 0);
    // The tab stops of the band are looked for in a style definition, with \tqc marking a centred
    // tab.
    EXPECT_NE(ami.find("{\\s1\\f1\\fs20\\b\\tqc\\tx"), std::string::npos);
    const std::string pageMaker = Write(RptOutputKind::PageMaker);
    EXPECT_EQ(Occurrences(pageMaker, "\\clbrdr"), 0);
    EXPECT_EQ(Occurrences(pageMaker, "{\\header "), 0);
    // No cell borders are written for this kind, and the column titles are set off by bold and
    // underline instead.
    EXPECT_NE(pageMaker.find("{\\b\\ul Name}"), std::string::npos);
    const std::string perfect = Write(RptOutputKind::WordPerfect);
    EXPECT_EQ(Occurrences(perfect, "\\box"), 0);
    EXPECT_EQ(Occurrences(perfect, "\\sectd"), 0);
    // This kind has no sections, and the footer is found as plain bold runs with the date already
    // filled in. It must turn up at least three times, as the sample has a title page and a table
    // over two pages.
    EXPECT_GE(Occurrences(perfect, "{\\b Q-Vantelor Studio}{\\b \\tab 3/7/95}{\\b \\tab Page "), 3);
    EXPECT_NE(perfect.find("\\clbrdrl\\brdrs "), std::string::npos);
}

}  // namespace
}  // namespace qv
