/*
 * Checks how sections of an ERX text file are found, how their column lists map onto a fixed
 * layout and how rows and long texts are read. Block builds a section, and ReadAll opens it
 * without a fault collector, so bad fields are read leniently. ErxFaultsTest opens sections with a
 * collector, where the same kind of bad input stops the reading and is logged with its line
 * number. The text index made by ErxReadTexts is what a row uses to turn a text id into its text.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/strings.h"
#include "engine/import/reader.h"
#include "support/erx_file.h"
#include "support/test_host.h"

namespace qv {
namespace {

// The name is given a width of 10, less than the 65 that Block declares in the file, so that
// cutting to the layout's width can be seen. The other two columns are read as numbers.
constexpr ErxColumnDef kThreeColumns[] = {
    {erx::col::kEntityId}, {erx::col::kEntityName, ErxType::Text, 10}, {erx::col::kEntityNote}};
constexpr ErxSectionDef kThree{erx::sec::kErwinEntity, kThreeColumns};

std::string Block(const std::vector<std::string>& rows) {
    return ErxSectionText("ERWIN_ENTITY", {"ENTITY_ID INTEGER", "ENTITY_NAME VARCHAR(65)", "ENTITY_NOTE INTEGER"},
                          rows);
}

struct Fields {
    int32_t id = 0;
    std::string name;
    int32_t note = 0;
};

// A section that does not open and one without rows both give an empty result. Without a collector
// for faults, a field that cannot be read becomes 0 or an empty text and the row still counts.
std::vector<Fields> ReadAll(std::string_view file, const ErxTextIndex* texts = nullptr) {
    std::vector<Fields> rows;
    std::optional<ErxSection> opened = ErxSection::Open(file, kThree, texts);
    if (!opened) return rows;
    for (ErxRow row; opened->Next(row);) {
        rows.push_back({row.Number(erx::col::kEntityId), std::string(row.Text(erx::col::kEntityName)),
                        row.Number(erx::col::kEntityNote)});
    }
    return rows;
}

// Case, trailing blanks and tabs, and the gap before the name do not matter, even when that gap is
// missing. A blank before CREATE or a longer name such as ERWIN_ENTITY2 does prevent a match.
TEST(ErxReader, FindsASectionByItsStartLine) {
    const std::string rows =
        "(ENTITY_ID INTEGER,\n ENTITY_NAME VARCHAR(65),\n ENTITY_NOTE INTEGER,\n)\n*/\n7,\"A\",3\n";
    const struct {
        std::string_view start;
        bool found;
    } cases[] = {
        {"CREATE TABLE ERWIN_ENTITY", true},   {"create table erwin_entity  ", true},
        {"CREATE TABLEERWIN_ENTITY", true},    {" CREATE TABLE ERWIN_ENTITY", false},
        {"CREATE TABLE ERWIN_ENTITY2", false}, {"CREATE TABLE \tErwin_Entity\t", true},
    };
    for (const auto& [start, found] : cases) {
        EXPECT_EQ(ReadAll(StrCat("/*\n", start, "\n", rows)).size(), found ? 1u : 0u) << start;
    }
}

TEST(ErxReader, AColumnBlockThatIsNotClosedOrEmptyIsNoSection) {
    EXPECT_FALSE(ErxSection::Open("CREATE TABLE ERWIN_ENTITY\n(ENTITY_ID INTEGER\n", kThree));
    EXPECT_FALSE(ErxSection::Open("CREATE TABLE ERWIN_ENTITY\n\n*/\n1\n", kThree));
}

// The layout's columns take places 0 to 2 whatever their order in the file; columns unknown to the
// layout follow from place 3 in file order. Widths are held between 1 and 255: -5 becomes 1 and
// 2000000000 becomes 255.
TEST(ErxReader, MapsTheFileColumnsOntoTheLayoutAndKeepsTheOthers) {
    const std::string file =
        ErxSectionText("ERWIN_ENTITY",
                       {"EXTRA_A VARCHAR(20)", "ENTITY_NOTE INTEGER", "EXTRA_B varchar(20)", "EXTRA_C VARCHAR(-5)",
                        "EXTRA_D CHAR(2000000000)", "EXTRA_E BYTE", "ENTITY_ID INTEGER"},
                       {"\"x\",4,5,\"y\",\"z\",6,9"});
    std::optional<ErxSection> section = ErxSection::Open(file, kThree);
    ASSERT_TRUE(section);
    const std::vector<ErxColumn>& columns = section->Columns();
    ASSERT_EQ(columns.size(), 9u);  // Three of the layout, five of the file and its closing line.
    EXPECT_EQ(columns[3].fileName, "EXTRA_A");
    EXPECT_EQ(columns[3].type, ErxType::Text);
    EXPECT_EQ(columns[3].width, 20);
    EXPECT_EQ(columns[4].type, ErxType::Long);  // The type prefixes are compared case-sensitively.
    EXPECT_EQ(columns[5].width, 1);
    EXPECT_EQ(columns[6].width, 255);
    EXPECT_EQ(columns[7].type, ErxType::Int);
    // Seven column lines and the closing line are counted.
    EXPECT_EQ(section->LineCount(), 8);
    ErxRow row;
    ASSERT_TRUE(section->Next(row));
    // Fields are matched by their place in the file: ENTITY_NOTE is listed second and takes the 4,
    // ENTITY_ID is listed seventh and takes the 9.
    EXPECT_EQ(row.Number(erx::col::kEntityNote), 4);
    EXPECT_EQ(row.Number(erx::col::kEntityId), 9);
    EXPECT_EQ(row.Text(erx::col::kEntityName), "");  // The file does not name it.
    // The texts of a row have the same places as Columns(), so 3 is EXTRA_A.
    EXPECT_EQ(row.texts[3], "x");
}

TEST(ErxReader, ReadsTheFieldsOfARow) {
    const ErxTextIndex texts{{12, "A long text from ERW_TEXT"}};
    // An unquoted number in a text column is looked up as a text id: 12 is found and cut to 10
    // characters, 13 is not found and stays "13", 0 gives an empty text, and -1 appears as the
    // unsigned 4294967295. Inside quotes, a doubled quote is one quote and \n becomes a carriage
    // return and line feed. 4294967306 is 2^32 + 10 and must become 0, not 10.
    const struct {
        std::string_view line;
        int32_t id;
        std::string_view name;
        int32_t note;
    } cases[] = {
        {"1,\"Customer\",3", 1, "Customer", 3},
        {"1,,3", 1, "3", 0},             // Runs of commas are one: the third value takes the second place.
        {"1,12,3", 1, "A long tex", 3},  // A text id, cut to the column's width.
        {"1,13,3", 1, "13", 3},
        {"1,0,3", 1, "", 3},
        {"1,-1,3", 1, "4294967295", 3},
        {"1,\"say \"\"hi\"\"\",3", 1, "say \"hi\"", 3},
        {"1,\"a\\nb\\,\",3", 1, "a\r\nb,", 3},
        {"1,\"open,3", 1, "", 0},  // An unterminated field leaves the rest of the row empty.
        {"1,\"open\\", 1, "", 0},  // So does a backslash that ends the line inside it.
        {"-7, \"x\" , 2 ", -7, "x", 2},
        {"2", 2, "", 0},
        {"2147483647,\"x\",-2147483648", 2147483647, "x", -2147483648},
        // Read without faults, a field that is no number of the column's range is 0.
        {" 7,\"x\",2", 0, "x", 2},
        {"4294967306,\"x\",2", 0, "x", 2},
    };
    for (const auto& [line, id, name, note] : cases) {
        const std::vector<Fields> rows = ReadAll(Block({std::string(line)}), &texts);
        ASSERT_EQ(rows.size(), 1u) << line;
        EXPECT_EQ(rows[0].id, id) << line;
        EXPECT_EQ(rows[0].name, name) << line;
        EXPECT_EQ(rows[0].note, note) << line;
    }
}

// The "3" after the break is not read in either case, so the counts are 2 and 1.
TEST(ErxReader, RowsEndAtAnEmptyLineOrAComment) {
    EXPECT_EQ(ReadAll(Block({"1", "2", "", "3"})).size(), 2u);
    EXPECT_EQ(ReadAll(Block({"1", "/* next", "3"})).size(), 1u);
}

// The name is far longer than its column, but the field after it must still be found, and the next
// row must start at the next line and not inside this one.
TEST(ErxReader, ALongLineIsOneRow) {
    const std::string name(1500, 'n');
    const std::vector<Fields> rows = ReadAll(Block({StrCat("1,\"", name, "\",5"), "2,\"B\",6"}));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].note, 5);
    EXPECT_EQ(rows[1].name, "B");
}

// Texts follow other rules than row fields: an unquoted one is stored empty, and an unterminated
// one keeps what was read, so id 10 gives "open". The text of 45,000 characters comes out with
// kErxMaxText of them, and the row after it is still read whole. Without the section there is no
// index at all.
TEST(ErxReader, ReadsTheTextsOfErwText) {
    const std::string longText(45'000, 'x');
    const std::string file =
        ErxFile()
            .Text(5, "Short")
            .Rows(erx::kErwTextSection,
                  {"1,6,\"two\\nlines, \\\"quoted\\\"\",ignored", "1,7,unquoted", "1,8,\"" + longText + "\"",
                   "1,9,\"after the long one\"", "1,5,\"second of id 5\"", "1,10,\"open\\"})
            .Contents();
    const std::optional<ErxTextIndex> texts = ErxReadTexts(file);
    ASSERT_TRUE(texts);
    EXPECT_EQ(texts->at(5), "Short");  // The first of an id is kept.
    EXPECT_EQ(texts->at(6), "two\r\nlines, \"quoted\"");
    EXPECT_EQ(texts->at(7), "");
    EXPECT_EQ(texts->at(8).size(), kErxMaxText);
    EXPECT_EQ(texts->at(9), "after the long one");
    EXPECT_EQ(texts->at(10), "open");
    EXPECT_FALSE(ErxReadTexts(ErxFile().Drop(erx::kErwTextSection).Contents()));
}

// The column list here is the single line "(". The section is found, so an index is returned, but
// its two rows are not read; this differs from the missing section, which gives no index.
TEST(ErxReader, ATextBlockOfOneCountedLineEndsItsRows) {
    const std::string file = "CREATE TABLE ERW_TEXT\n(\n*/\n1,5,\"x\"\n1,6,\"y\"\n";
    const std::optional<ErxTextIndex> texts = ErxReadTexts(file);
    ASSERT_TRUE(texts);
    EXPECT_TRUE(texts->empty());
}

class ErxFaultsTest : public HostTest {
protected:
    // The rows read, and the fault reported, from a file whose sections are all ERWIN_ENTITY.
    std::size_t Read(std::string_view file) {
        std::size_t rows = 0;
        // Passing the collector turns on the strict reading; a section that fails to open counts
        // as 0 rows.
        std::optional<ErxSection> section = ErxSection::Open(file, kThree, nullptr, &faults);
        for (ErxRow row; section && section->Next(row);) ++rows;
        return rows;
    }

    ErxFaults faults;
};

// Faults that would have the rows read wrongly, or not at all, are reported at their line, and no row after them is
// read. Sections are parted by comments; an empty section is none.
TEST_F(ErxFaultsTest, AFileThatCannotBeReadRightIsReportedAtItsLine) {
    std::string unknownColumns;
    for (int column = 0; column < 5000; ++column)
        unknownColumns += StrCat(" UNKNOWN_", std::to_string(column), " INTEGER,\n");
    const std::string block = Block({"1,\"A\",3", "2,\"B\",4"});
    // Rows is the number read before the fault, and an empty fault means that nothing may be
    // logged. Two blocks in a row give 2 rows, not 4, because reading stops at the comment that
    // opens the second. Blanks around the value of ENTITY_NOTE pass, as in " +3 ", while those
    // around ENTITY_ID are a fault.
    const struct {
        std::string file;
        std::size_t rows;
        std::string_view fault;
    } cases[] = {
        {block + block, 2, ""},
        {Block({}) + "/*\n" + block, 0, ""},
        {StrReplaceAll(block, "*/\r\n", "") + block, 0,
         "Line 10: the column list of section ERWIN_ENTITY is not closed before the next section starts."},
        {StrReplaceAll(block, "(ENTITY_ID", StrCat("(", unknownColumns, " ENTITY_ID")), 0,
         "Line 5008: the row has 3 fields, but section ERWIN_ENTITY has 5003 columns."},
        {Block({"1,\"A\",3", "2,\"B\",4,5"}), 1,
         "Line 9: the row has 4 fields, but section ERWIN_ENTITY has 3 columns."},
        {Block({"1,\"A,3"}), 0, "Line 8: the row has 2 fields, but section ERWIN_ENTITY has 3 columns."},
        {Block({"", "1,\"A\",3"}), 0,
         "Line 9: an empty line parts the rows of section ERWIN_ENTITY from its column list."},

        {Block({"1,\"A\",3",
                "\xf2"
                "00,\"B\",4"}),
         1, "Line 9: the field of column ENTITY_ID of section ERWIN_ENTITY is not a number."},
        {Block({"1,\"A\", 3x"}), 0, "Line 8: the field of column ENTITY_NOTE of section ERWIN_ENTITY is not a number."},
        {Block({"1,\"A\",-", "2,\"B\",4"}), 0,
         "Line 8: the field of column ENTITY_NOTE of section ERWIN_ENTITY is not a number."},
        {Block({"-1,\"A\", +3 "}), 1, ""},
        // An empty field would let the next value slip into its place; a padded one is no number as written; none
        // that is out of the 32 bits of its column wraps round.
        {Block({"1,\"A\",3", ",\"B\",4"}), 1,
         "Line 9: the field of column ENTITY_ID of section ERWIN_ENTITY is empty, where a number belongs."},
        {Block({"1,\"A\","}), 0,
         "Line 8: the field of column ENTITY_NOTE of section ERWIN_ENTITY is empty, where a number belongs."},
        {Block({" 12,\"A\",3"}), 0,
         "Line 8: the number of column ENTITY_ID of section ERWIN_ENTITY is padded with blanks."},
        {Block({"12 ,\"A\",3"}), 0,
         "Line 8: the number of column ENTITY_ID of section ERWIN_ENTITY is padded with blanks."},
        {Block({"99999999999999999999,\"A\",3"}), 0,
         "Line 8: the number of column ENTITY_ID of section ERWIN_ENTITY is out of its range."},
        {Block({"-2147483649,\"A\",3"}), 0,
         "Line 8: the number of column ENTITY_ID of section ERWIN_ENTITY is out of its range."},
        {Block({"1,\"A\",4294967306"}), 0,
         "Line 8: the number of column ENTITY_NOTE of section ERWIN_ENTITY is out of its range."},
        {Block({"2147483648,\"A\",3"}), 0,
         "Line 8: the number of column ENTITY_ID of section ERWIN_ENTITY is out of its range."},
    };
    for (const auto& [file, rows, fault] : cases) {
        // The log and the collector are emptied for each case, since the comparison below is with
        // the whole log: one fault gives one line, and nothing from an earlier case may remain.
        host.log.lines.clear();
        faults = {};
        // The message shows the first 200 characters, as one of the files has thousands of lines.
        EXPECT_EQ(Read(file), rows) << file.substr(0, 200);
        EXPECT_EQ(faults.Any(), !fault.empty());
        EXPECT_EQ(LogText(), fault.empty() ? "" : StrCat(fault, "\n"));
    }

    EXPECT_FALSE(ErxFindNulCharacter(block, faults));
    EXPECT_TRUE(ErxFindNulCharacter(StrReplaceAll(block, "\"B\"", std::string("\"B\0\"", 4)), faults));
    EXPECT_TRUE(LogContains("Line 9: the file holds a null character."));
}

// Unlike the reading of a row, the count takes an empty field as a field, so "1,,3" has 3. Commas
// inside quotes do not part fields, and an open quote swallows the rest of the line: "1,"open,3"
// has 2, which is how the strict reading notices it.
TEST(ErxReader, CountsTheFieldsOfARowAsItsLineReads) {
    const std::pair<std::string_view, int> cases[] = {
        {"1", 1},          {"1,,3", 3}, {"1,\"a,b\",3", 3}, {"\"say \"\"hi,\"\"\",2", 2}, {"\"a\\\",b\",2", 2},
        {"1,\"open,3", 2},
    };
    for (const auto& [line, fields] : cases) EXPECT_EQ(ErxCountFields(line), fields) << line;
}

// Leading blanks and a sign are accepted, and the number ends at the first character that is no
// digit. No digits give 0, while a value beyond 32 bits gives no result, so callers can tell the
// two apart.
TEST(ErxReader, ParsesLeadingIntegers) {
    EXPECT_EQ(ErxLeadingInteger("  42)"), 42);
    EXPECT_EQ(ErxLeadingInteger("+3,"), 3);
    EXPECT_EQ(ErxLeadingInteger("-"), 0);
    EXPECT_EQ(ErxLeadingInteger("x1"), 0);
    EXPECT_EQ(ErxLeadingInteger("-2147483648"), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(ErxLeadingInteger("4294967297"), std::nullopt) << "would wrap round to 1";
    EXPECT_EQ(ErxLeadingInteger("2147483648,"), std::nullopt);
}

// A text id out of range would wrap round onto another text's id; the file fails at its line.
TEST_F(ErxFaultsTest, ATextIdOutOfRangeIsAFault) {
    // 4294967306 is 2^32 + 10, so a wrapped id would land on 10.
    const std::string file =
        ErxFile().Text(5, "Short").Rows(erx::kErwTextSection, {"1, 4294967306,\"wrapped\""}).Contents();
    // Holds whether the reader returns no index or one with the fault noted; the next line then
    // requires the fault itself.
    EXPECT_FALSE(ErxReadTexts(file, &faults) && !faults.Any());
    EXPECT_TRUE(faults.Any());
    EXPECT_TRUE(LogContains("the number of column ERWIN_TEXT_ID of section ERW_TEXT is out of its range."));
    host.log.lines.clear();
    // The same file with id 10 is read with a fresh collector, as the first still holds its fault.
    // This shows that the number alone caused it, not the blank before it.
    ErxFaults none;
    const std::optional<ErxTextIndex> texts = ErxReadTexts(StrReplaceAll(file, "4294967306", "10"), &none);
    EXPECT_FALSE(none.Any());
    ASSERT_TRUE(texts);
    EXPECT_EQ(texts->at(10), "wrapped");
}

}  // namespace
}  // namespace qv
