/*
 * Writes small documents from the report's building blocks and compares the words on their pages.
 * A test that writes begins the document, adds its blocks, ends it and takes the message boxes
 * before it reads the output back. The fixture turns headers, footers and line graphics off, and
 * its text helper drops frames and squeezes blanks, so the expected strings depend on words and
 * their order, not on column widths.
 */
#include <gtest/gtest.h>

#include "engine/core/variables.h"
#include "engine/report/building_blocks.h"
#include "report_test.h"
#include "support/pdm_builder.h"

namespace qv {
namespace {

class ReportBlocks : public ReportTest {
protected:
    ReportBlocks() {
        settings.withHeader = settings.withFooter = false;
        settings.border = RptBorderStyle::NoGraphics;
    }

    // The text of the pages without frames, blank lines and trailing blanks.
    std::string Text() {
        std::string text;
        for (const auto& page : Pages()) {
            for (std::string line : page) {
                for (char& character : line) {
                    // Hyphens inside a text turn into blanks as well, so an expected string cannot
                    // hold one.
                    if (character == '|' || character == '+' || character == '-') character = ' ';
                }
                const std::string squeezed = StrSqueezeBlanks(line);
                if (!squeezed.empty()) text += squeezed + "\n";
            }
        }
        return text;
    }
};

TEST_F(ReportBlocks, TheTableOfContentsNumbersItsSectionsAndGivesTheirPages) {
    RptDocument document(settings);
    ASSERT_TRUE(RptBeginDocument(document, "R"));
    const std::pair<std::string_view, int> sections[] = {
        {"Model Card", 1}, {"Tables", 2}, {"Columns", 2}, {"Lists", 1}, {"Rules", 3}};
    for (const auto& [title, level] : sections) {
        ASSERT_TRUE(RptNewPageIf(document, true));
        // The variable changes in each round, yet the contents show five different titles, so the
        // entry's template has to be expanded when it is added.
        VarSet("RPTTYPE", title);
        RptAddTocEntry(document, "%RPTTYPE%", level);
        ASSERT_TRUE(Paragraph(document, title));
    }
    ASSERT_TRUE(RptWriteToc(document));
    ASSERT_TRUE(RptEndDocument(document));
    TakeBoxes();
    const std::string text = Text();
    // Levels 1, 2 and 3 count in Roman numerals, capital letters and digits. Rules drops from
    // level 1 straight to level 3 and still starts at 1.
    EXPECT_NE(text.find("Table of contents\nI. Model Card 1\nA. Tables 2\nB. Columns 3\nII. Lists 4\n1. Rules 5\n"),
              std::string::npos)
        << text;
    // Tens are simply repeated: 14 is X and IV, but 40 is XXXX and not XL. Zero gives an empty
    // string, without the full stop.
    EXPECT_EQ(RptRomanNumeral(14), "XIV. ");
    EXPECT_EQ(RptRomanNumeral(40), "XXXX. ");
    EXPECT_EQ(RptRomanNumeral(0), "");
}

TEST_F(ReportBlocks, CheckParametersSayOnlyWhatIsSet) {
    PdmBuilder db;
    PdmTable& table = db.Table("ORDERS").Key("ID");
    CheckParameters checks;
    checks.cannotModify = true;
    checks.minimum = "10%";
    // Of these four lines three are printed: the empty one is dropped, and B% has no tab and
    // therefore no label.
    checks.listOfValues = std::string_view("1\t  First choice  \nB%\n\nC\tthird");
    RptDocument document(settings);
    ASSERT_TRUE(RptBeginDocument(document, "R"));
    ASSERT_TRUE(RptWriteCheckParams(document, CheckParameters(), &table, ""));
    // With nothing set, not even the heading is written.
    EXPECT_TRUE(document.blocks.empty());
    ASSERT_TRUE(RptWriteCheckParams(document, checks, &table, "D_MONEY"));
    ASSERT_TRUE(RptEndDocument(document));
    TakeBoxes();
    EXPECT_EQ(Text(),
              "Check parameters: ORDERS / ORDERS\nDomain : D_MONEY\nLow value : 10%\n"
              "Upper case : No Lower case : No Can't modify : Yes\nList values :\n1 First choice\nB%\nC third\n");
}

TEST_F(ReportBlocks, ListValuesSplitIntoValueAndLabel) {
    const RptValueLabel split = RptSplitValueLabel("1\t  First choice  ");
    EXPECT_EQ(split.value, "1");
    EXPECT_EQ(split.label, "First choice");
    // Without a tab the whole text is the value, here cut from 40 characters to 30.
    const RptValueLabel whole = RptSplitValueLabel(std::string(40, 'v'));
    EXPECT_EQ(whole.value, std::string(30, 'v'));
    EXPECT_EQ(whole.label, "");
}

TEST_F(ReportBlocks, DescriptionsAreTitledAndWrittenAsTheyStand) {
    PdmBuilder db;
    PdmTable& table = db.Table("ORDERS").Key("ID");
    RptDocument document(settings);
    ASSERT_TRUE(RptBeginDocument(document, "R"));
    ASSERT_TRUE(RptWriteDescription(document, table, "Holds 100% of %DATE%", false, false, true));
    ASSERT_TRUE(RptWriteAnnotation(document, table, "Note", true, false, false));
    ASSERT_TRUE(RptEndDocument(document));
    TakeBoxes();
    EXPECT_EQ(Text(), "Description of: Table ORDERS (ORDERS)\nHolds 100% of %DATE%\nAnnotation:\nNote\n");
}

}  // namespace
}  // namespace qv
