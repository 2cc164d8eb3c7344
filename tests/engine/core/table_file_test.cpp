/*
 * Tests tables in memory, with their typed cells, sorting and rows filled on demand, and the text
 * form in which sections are written and read. Most file cases go through TableFile::Read, which
 * wraps column lines and values in a section T and gives each record as one string, so that a
 * single comparison covers all its cells. Damage shows as a last row "failed", after the records
 * read before it. The stock model then takes the same path as a whole, saved and loaded again.
 */
#include "engine/core/table_file.h"

#include "support/stock_model.h"
#include "support/test_host.h"

namespace qv {
namespace {

using Type = TblColumnType;
using Rows = std::vector<std::string>;
using Tables = HostTest;

class TableFile : public HostTest {
protected:
    // Each record of section T as "value|value|"; a last row "failed" when the stream has.
    static Rows Read(std::string_view columnLines, std::string_view rest, std::vector<TblColumnDef> known = {}) {
        // The line before the section, the small letters and the doubled blank are there on
        // purpose: seeking T must pass over the first and accept the others.
        FilStream stream(StrCat("junk\n/begin_table  t\n", columnLines, "/BEGIN_DATA T\n", rest));
        TblTable table(std::move(known));
        Rows rows;
        if (TblSeekTable(stream, "T") && TblReadColumnDefs(stream, table)) {
            for (TblRecord record(table); TblReadRecord(stream, "T", record);) rows.push_back(Describe(record));
        }
        if (stream.Failed()) rows.emplace_back("failed");
        return rows;
    }

    static std::string Describe(const TblRecord& record) {
        std::string row;
        for (int column = 0; column < TblColumnCount(*record.table); ++column) {
            const bool isBlock = record.table->columns[column].type == Type::TextBlock;
            // A text block gives its whole text, any other cell what a field would show. Bytes
            // follow as hex.
            row += isBlock ? std::string(TblGetText(record, column)) : TblGetFieldText(record, column);
            row += StrBytesToHex(TblGetBytes(record, column)) + "|";
        }
        return row;
    }
};

TEST_F(Tables, FieldsShowAndTakeText) {
    TblTable table({{"T", Type::Text, 3, 0, 18}, {"I", Type::Int, 0, 0, 100}, {"F", Type::Float}, {"C", Type::Check}});
    TblRecord& record = TblAppendRecord(table);
    int column = 0;
    // A text is cut to its length of 3, a number is read up to the first character that does not
    // fit, and "yes" is not the mark of a checked cell. The whole number shows only 8 characters,
    // but its cell keeps all of them, as the check after the loop proves.
    for (const auto& [typed, shown] :
         {std::pair{"abcd", "abc"}, {"-123456789", "-1234567"}, {"2.5x", "2.500000"}, {"yes", " "}}) {
        EXPECT_TRUE(TblSetFieldText(record, column, typed));
        EXPECT_EQ(TblGetTextAt(table, 0, column++), shown);
    }
    EXPECT_EQ(TblGetInt(record, 1), -123456789);
    // The table has columns 0 to 3.
    EXPECT_FALSE(TblSetFieldText(record, 4, "x"));
    // The widths of the columns before it add up: 18 + 100.
    EXPECT_EQ(table.columns[2].x, 118);
}

TEST_F(Tables, SortingRenumbersAndFollowsTheCurrentRow) {
    TblTable table({{"N", Type::RowNumber, 0, 77}, {"NAME", Type::Text, 9}});
    for (const char* name : {"_x", "f", "\xC9", "A"}) TblSetText(TblAppendRecord(table), 1, name);
    TblRenumber(table);
    // The flags are emptied so that only rows changed by the sort carry a star below.
    for (const auto& record : table.records) record->flags = {};
    table.sortColumn = 1;
    table.current = 3;

    EXPECT_EQ(TblSort(table), 1);
    std::string rows;
    for (const auto& record : table.records) {
        rows += TblGetFieldText(*record, 0) + TblGetFieldText(*record, 1) + (record->flags.IsEmpty() ? " " : "* ");
    }
    // The rows were _x, f, \xC9, A. The first and third keep their numbers and so stay unmarked; A
    // and f change places and are marked. The current row was A at 3 and follows it to 1.
    EXPECT_EQ(rows, "1_x 2A* 3\xC9 4f* ");
    EXPECT_EQ(table.current, 1);
    // Already in order, so there is nothing to report.
    EXPECT_EQ(TblSort(table), -1);

    // _x goes from the first place to the last and is removed there; the table keeps the removed
    // record.
    EXPECT_TRUE(TblMoveRecord(table, 0, 2));
    EXPECT_TRUE(TblRemoveRecord(table, 2));
    EXPECT_EQ(TblGetText(*TblGetRemovedRecord(table, 0), 1), "_x");
}

TEST_F(Tables, ARowFillsItsLaterCellsWhenOneIsFirstReadOrSet) {
    TblTable table({{"NAME", Type::Text, 9},
                    {.name = "LABEL", .length = 20, .filledLater = true},
                    {.name = "SIZE", .type = Type::Long, .filledLater = true}});
    int fills = 0;
    table.filler = [&](TblRecord& record) {
        ++fills;
        TblSetText(record, 1, StrCat("label of ", TblGetText(record, 0)));
        TblSetLong(record, 2, 7);
    };
    for (const char* name : {"c", "a", "b"}) {
        TblRecord& record = TblAppendRecord(table);
        TblSetText(record, 0, name);
        record.awaitsFiller = true;
    }
    table.sortColumn = 0;
    TblSort(table);
    // Sorting by a column that is not filled later leaves the rows waiting.
    EXPECT_EQ(fills, 0);

    const TblRecord& first = *table.records[0];
    // Reading the label runs the filler for the whole row, so the size below costs no second run.
    EXPECT_EQ(TblGetFieldText(first, 1), "label of a");
    EXPECT_EQ(TblGetLong(first, 2), 7);
    EXPECT_EQ(fills, 1);
    // What is set before the first read stays over what the filler gives.
    TblSetLong(*table.records[1], 2, 9);
    EXPECT_EQ(TblGetLong(*table.records[1], 2), 9);
    EXPECT_EQ(TblGetText(*table.records[1], 1), "label of b");
    EXPECT_EQ(fills, 2);
    // Clearing ends the wait as well: the label reads empty and the filler does not run.
    TblClearRecord(*table.records[2]);
    EXPECT_EQ(TblGetText(*table.records[2], 1), "");
    EXPECT_EQ(fills, 2);

    // A copy or a comparison of the whole record has it filled first, once, and the record itself keeps the cells.
    TblRecord& late = TblAppendRecord(table);
    TblSetText(late, 0, "d");
    late.awaitsFiller = true;
    // The copy is taken from a const reference, yet the filler's cells end up in the original too,
    // so both compare equal without another run.
    const TblRecord copy = late;
    EXPECT_EQ(fills, 3);
    EXPECT_EQ(TblGetText(late, 1), "label of d");
    EXPECT_EQ(TblGetCells(copy), TblGetCells(late));
    // Raising the flag again makes the filler run again.
    late.awaitsFiller = true;
    EXPECT_EQ(TblGetCells(late)[2], TblCell(int64_t{7}));
    EXPECT_EQ(fills, 4);
}

// A row made to await its filler has no cells yet past the last column read up front; they come, empty and then as
// the filler gives them, with the first that is asked for, so that no reader tells it from a row made whole.
TEST_F(Tables, ARowMadeAwaitingItsFillerGetsTheLaterCellsWithTheFirstAskedFor) {
    TblTable table({{.name = "MARK", .type = Type::Char, .filledLater = true},
                    {"NAME", Type::Text, 9},
                    {.name = "USED", .type = Type::Check, .filledLater = true},
                    {.name = "SIZE", .type = Type::Long, .filledLater = true}});
    int fills = 0;
    table.filler = [&](TblRecord& record) {
        ++fills;
        // As a list's row whose object has gone since.
        if (TblGetText(record, 1) != "gone") TblSetLong(record, 3, 7);
    };
    const auto awaiting = [&](const char* name) -> TblRecord& {
        TblRecord& record = TblAppendRecordAwaitingFiller(table);
        TblSetText(record, 1, name);
        return record;
    };
    // Made with all its cells from the start, as the measure for the rows that wait.
    TblRecord& whole = TblAppendRecord(table);
    TblSetText(whole, 1, "w");
    TblSetLong(whole, 3, 7);

    TblRecord& read = awaiting("r");
    // NAME in column 1 is the last one read up front, so there are cells for columns 0 and 1 only,
    // although MARK itself is filled later.
    EXPECT_EQ(read.cells.size(), 2U);
    EXPECT_EQ(TblGetChar(read, 0), kTblFalseMark);
    EXPECT_EQ(fills, 1);
    TblSetText(whole, 1, "r");
    EXPECT_EQ(TblGetCells(read), TblGetCells(whole));

    TblRecord& set = awaiting("s");
    // Setting a later cell runs the filler first and then writes the value, so a later read of
    // SIZE cannot undo it.
    TblSetCheck(set, 2, true);
    EXPECT_EQ(fills, 2);
    EXPECT_TRUE(TblGetCheck(set, 2));
    EXPECT_EQ(TblGetLong(set, 3), 7);

    EXPECT_EQ(TblGetCells(TblRecord(awaiting("c"))).size(), 4U);
    EXPECT_EQ(fills, 3);
    TblRecord& cleared = awaiting("x");
    TblClearRecord(cleared);
    EXPECT_EQ(cleared.cells.size(), 4U);
    EXPECT_EQ(fills, 3);

    TblRecord& gone = awaiting("gone");
    // The filler set nothing here, but the later cells were added before it ran and read as empty
    // ones.
    EXPECT_EQ(TblGetFieldText(gone, 2), " ");
    EXPECT_EQ(TblGetCells(gone).size(), 4U);
    // Even without a filler the row gets its full number of cells.
    table.filler = nullptr;
    TblRecord& unfilled = awaiting("u");
    EXPECT_EQ(TblGetCells(unfilled).size(), 4U);
}

TEST_F(TableFile, HasTheseExactBytes) {
    const TblTable table({{"OID", Type::Int},
                          {"NAME", Type::Text, 30},
                          {"RATE", Type::Float},
                          {"KIND", Type::Char},
                          {"MAND", Type::Check},
                          {"DESC", Type::TextBlock},
                          {"BMAP", Type::Bitmap},
                          {"PICT", Type::Picture},
                          {"DATA", Type::Binary}});
    TblRecord record(table);
    TblSetInt(record, 0, -123456789);
    // A line break or the character 1A inside a one-line text would upset the lines of the file,
    // so each of the three is written as a blank.
    TblSetText(record, 1, "caf\xE9\r\n\x1A!");
    TblSetFloat(record, 2, 2.5F);
    TblSetChar(record, 3, 'k');
    TblSetCheck(record, 4, true);
    // The line break at the end of a text block is not kept.
    TblSetText(record, 5, "ab\r\ncd\r\n");
    TblSetBytes(record, 6, StrHexToBytes("424d0f00000000000000360000002800"));
    // One byte more than the 120 that fit on a line, so the last stands alone after a
    // continuation.
    TblSetBytes(record, 8, Bytes(121, 0xA5));

    FilStream stream;
    TblWriteHeader(stream, "Kind", "4.0.0", "\xE9");
    TblWriteSectionStart(stream, "T", table);
    TblWriteRecord(stream, record);
    TblWriteEndTable(stream, "T");
    // The character E9 is converted to 82 in the record but stays as it is in the header. The
    // picture was never set and leaves an empty line.
    const std::string lines =
        "/BEGIN_TABLE VXTHEAD\nNAME A30\nVERS A8\nUSER A30\n/BEGIN_DATA VXTHEAD\nKind\n4.0.0\n\xE9\n/END_TABLE "
        "VXTHEAD\n\n"
        "/BEGIN_TABLE T\nOID     N8\nNAME    A30\nRATE    N20,2\nKIND    A1\nMAND    N1\nDESC    TXT\nBMAP    BMP\n"
        "PICT    PIC\nDATA    BIN\n/BEGIN_DATA T\n-123456789\ncaf\x82   !\n2.500000\nk\n*\nab\\\ncd\n"
        "424d0f0000000000000036000000\\\n2800\n\n" +
        StrBytesToHex(Bytes(120, 0xA5)) + "\\\na5\n/END_TABLE T\n\n";
    // Each line ends in two carriage returns and a line feed.
    EXPECT_EQ(stream.Contents(), StrReplaceAll(lines, "\n", "\r\r\n"));

    stream.Seek(0);
    ASSERT_EQ(TblReadNextTableName(stream), "VXTHEAD");
    // Reading the name has consumed the start line, which seeking the same section needs again.
    TblRewindToTable(stream);
    ASSERT_TRUE(TblSeekTable(stream, "VXTHEAD"));
    EXPECT_EQ(TblReadHeader(stream)->version, "4.0.0");
    TblTable again(table.columns);
    TblRecord read(again);
    ASSERT_TRUE(TblSeekTable(stream, "T") && TblReadColumnDefs(stream, again) && TblReadRecord(stream, "T", read));
    // The expected record takes on what writing changed: three blanks for the line break and 1A,
    // and no break at the end of the block.
    TblSetText(record, 1, "caf\xE9   !");
    TblSetText(record, 5, "ab\r\ncd");
    EXPECT_EQ(read.cells, record.cells);
}

TEST_F(TableFile, TextBlocksWrapAndMarkTheirLines) {
    const std::string x229(229, 'x');
    const std::string x240(240, 'x');
    // One backslash at the end of a line stands for a line break in the text, two for a line that
    // was only wrapped. 240 characters fit; a longer line is wrapped before a blank if it has one.
    // A text line that itself ends in a backslash is closed with the wrap mark, and an empty line
    // then carries its break, so that its own backslash is not taken for a mark.
    for (const auto& [text, lines] :
         std::vector<std::pair<std::string, std::string>>{{x240, x240 + "\n"},
                                                          {x240 + "y", x240 + "\\\\\ny\n"},
                                                          {x229 + " " + x229, x229 + "\\\\\n " + x229 + "\n"},
                                                          {"a\\\r\nb", "a\\\\\\\n\\\nb\n"},
                                                          {"a\\ ", "a\\ \\\\\n\n"},
                                                          {"a\n\nb", "a\\\n\\\nb\n"},
                                                          {"\r\n", "\n"}}) {
        FilStream stream;
        TblWriteTextBlockValue(stream, text);
        EXPECT_EQ(PlainLines(stream.Contents()), lines);
    }
}

TEST_F(TableFile, ColumnsAreMatchedByName) {
    // Names match by exact case: the known NAME stays empty, and the file's Name becomes a column
    // of its own behind the known ones. XYZ is cut to its 2 characters.
    EXPECT_EQ(
        Read("XYZ a2\nName A9\nOID N8\n", "abc\nn\n7\n/END_TABLE T\n", {{"OID", Type::Int}, {"NAME", Type::Text, 9}}),
        Rows{"7||ab|n|"});
    // B occurs twice but makes one column, where the later value wins. Odd widths and an unknown
    // type do not stop the reading; a negative width shows nothing.
    EXPECT_EQ(Read("A N8\nB TXT\nB A9\nC A-5\nD A99999999999\nE ?\n", "1\nx\\\ny\nb\nc\nd\ne\n/END_TABLE T\n"),
              Rows{"1|b||d|e|"});
    // The wrapped block is joined without a break and fits a plain text column.
    EXPECT_EQ(Read("A N8\nB TXT\n", "1\nx\\\\\ny\n/END_TABLE T\n", {{"B", Type::Text, 9}}), Rows{"xy|1|"});
}

// One record is read again for every row, so each value read must leave nothing of the row before: an empty text, a
// value that its cell cannot take and a column that the file lacks all read empty.
TEST_F(TableFile, ARowKeepsNothingOfTheRowReadBefore) {
    FilStream stream(
        "/BEGIN_TABLE T\nA N8\nB A30\nC N20,2\nD A1\nE N1\nF TXT\nG BIN\nH N8\nI TXT\n/BEGIN_DATA T\n"
        "7\nname\n2.5\nk\n*\nblock\n0a0b\n5\nx\n"
        "0\n\n0\n\n\n\n\n0\n\n/END_TABLE T\n");
    TblTable table({{"H", Type::Binary}, {"I", Type::Char}, {"K", Type::Int}, {"D", Type::Char}, {"E", Type::Check}});
    ASSERT_TRUE(TblSeekTable(stream, "T") && TblReadColumnDefs(stream, table));
    TblRecord record(table);
    ASSERT_TRUE(TblReadRecord(stream, "T", record));
    EXPECT_EQ(Describe(record), "| |0|k|*|7|name|2.500000|block|0a0b|");
    // As a caller may set them: the cells that no value of the file sets.
    TblSetBytes(record, 0, Bytes{1});
    TblSetChar(record, 1, 'c');
    TblSetInt(record, 2, 9);
    ASSERT_TRUE(TblReadRecord(stream, "T", record));
    EXPECT_EQ(Describe(record), "| |0|| |0||0.000000|||");
    EXPECT_FALSE(TblReadRecord(stream, "T", record));
    EXPECT_FALSE(stream.Failed());
}

TEST_F(TableFile, OnlyATrueEndLineEndsTheSection) {
    const std::string_view columns = "A N8\nB A30\n";
    // Both lines stand where column B expects a value and do not name T, so they are taken as
    // text.
    EXPECT_EQ(Read(columns, "1\n/END_TABLE\n2\n/END_TABLE U\n/END_TABLE T\n"),
              (Rows{"1|/END_TABLE|", "2|/END_TABLE U|"}));
}

TEST_F(TableFile, DamageIsAFailure) {
    const std::vector<TblColumnDef> known = {
        {"A", Type::Int}, {"B", Type::Text, 30}, {"C", Type::Float}, {"D", Type::Check}, {"E", Type::TextBlock}};
    const std::string_view columns = "A N8\nB A30\nC N20,2\nD N1\nE TXT\n";
    for (const auto& [lines, rest] : std::vector<std::pair<std::string_view, std::string_view>>{
             {"", "/END_TABLE T\n"},
             {"A N8\n", "1\n2\x1A\n/END_TABLE T\n"},
             {columns, "1\nb\n2.5\n*\ne\n/END_TABLE U\n"},        // Another section's end line.
             {columns, "1\nb\n2.5\n*\ne\n2\nb\n/END_TABLE T\n"},  // A record cut short.
             {columns, "9\xEB\nb\n2.5\n*\ne\n/END_TABLE T\n"},    // A number that is none.
             {columns, "1\nb\n2,5\n*\ne\n/END_TABLE T\n"},
             {columns, "1\nb\n2.5\nx\ne\n/END_TABLE T\n"},
             {columns, "\nb\n2.5\n*\ne\n/END_TABLE T\n"},
             {"A A8\nB A30\n", "1\nb\n/END_TABLE T\n"},  // A column of another type than the table's.
             {"A N8\nB BIN\n", "1\nb\n/END_TABLE T\n"},
             {"A N8\nE N8\n", "1\n2\n/END_TABLE T\n"}}) {
        // Only the last row is compared, since sound records before the damage may have been
        // returned.
        EXPECT_EQ(Read(lines, rest, known).back(), "failed") << lines << rest;
    }
    // The sound counterpart of the cases above; the empty fourth value is a check that is off.
    EXPECT_EQ(Read(columns, "1\nb\n-2.5\n\ne\n/END_TABLE T\n", known), Rows{"1|b|-2.500000| |e|"});
    // A plus sign may lead a whole number, but a plus and a minus read as 0.
    EXPECT_EQ(Read("A N8\n", "+7\n+-5\n-3\n/END_TABLE T\n", {{"A", Type::Long}}), (Rows{"7|", "0|", "-3|"}));
    // The width that a file gives a text does not change how its values read.
    EXPECT_EQ(Read("A N3\nB A3\nE A9\n", "-12345\nbcde\ne\n/END_TABLE T\n", known), Rows{"-12345|bcde|0.000000| |e|"});

    const auto model = MdlCreate<StockModel>();
    // A text of two lines makes the last record harder to tell from a whole one when it is cut.
    ObjCreateLink<StockItem>(*model, &ObjCreate<StockShelf>(*model)).annotation = "a\r\nb";
    ASSERT_TRUE(StockSave(*model, "M"));
    const std::string whole = *host.files.Get("M");
    // Tries every length from just behind the last section's "/BEGIN_TABLE" (12 characters) up to
    // an "/END_TABLE" that lacks its last letter. None of these may load as a smaller model.
    for (std::size_t size = whole.rfind("/BEGIN_TABLE") + 12; size < whole.rfind("/END_TABLE") + 10; ++size) {
        host.files.Put("CUT", whole.substr(0, size));
        ASSERT_EQ(StockLoad("CUT"), nullptr) << size;
    }
}

TEST_F(TableFile, ABadPictureHeaderCostsOnlyThePicture) {
    const std::string header = "d7cdc69a000000000000d0026801d002000000007956";
    // The header has a line of its own, which needs no continuation mark, and anything behind it
    // on that line is dropped. A header that starts wrongly or is too short leaves the picture
    // empty. In each case B must still read 2, so the picture's lines have to be consumed exactly.
    for (const auto& [value, bytes] :
         std::vector<std::pair<std::string, std::string>>{{header + "\n01\\\n02\n", header + "0102"},
                                                          {header + "ffff\\\n01\n", header + "01"},
                                                          {"00" + header + "\\\n01\\\n02\n", ""},
                                                          {"d7cdc69a\\\n01\n", ""},
                                                          {"\n", ""}}) {
        EXPECT_EQ(Read("A N8\nP PIC\nB N8\n", "1\n" + value + "2\n/END_TABLE T\n"), Rows{"1|" + bytes + "|2|"});
    }
}

std::string PrintableOemCharacters() {
    std::string characters;
    for (int code = ' '; code <= 0xFF; ++code) {
        const std::string oem(1, static_cast<char>(code));
        // Keeps the codes that come back unchanged from the conversion; others would differ after
        // loading through no fault of the tables.
        if (StrToOem(StrFromOem(oem)) == oem) characters += StrFromOem(oem);
    }
    return characters;
}

TEST_F(TableFile, AModelWithAwkwardValuesComesBackEqual) {
    std::string megabyte;
    while (megabyte.size() < 1'000'000) megabyte += std::string(megabyte.size() % 500, '\\') + "word, word\\\r\n\\";
    // Lines that look like section marks, backslashes at the end, leading blanks, an empty text,
    // breaks at either end, and a text far longer than a line.
    const Rows values = {PrintableOemCharacters(),
                         "/END_TABLE",
                         "/END_TABLE VXTITEM",
                         "/BEGIN_TABLE VXTSHLF",
                         "\\",
                         "C:\\DIR\\\\",
                         " lead",
                         "",
                         "\r\na\\ \r\n\r\n\\\t",
                         megabyte};
    // Guards against a conversion that drops so many characters that the test would prove little.
    ASSERT_GT(values[0].size(), 140U);

    const auto model = MdlCreate<StockModel>();
    auto& shelf = ObjCreate<StockShelf>(*model);
    for (const std::string& value : values) {
        auto& item = ObjCreateLink<StockItem>(*model, &shelf);
        // The label takes one line only; the blocks and the bytes below take every value.
        if (TxtCountLines(value) == 1) item.label = value;
        item.description = item.annotation = value;
        item.seal.assign(value.begin(), value.end());
        item.quantity = INT32_MIN;
    }
    ASSERT_TRUE(StockSave(*model, "M"));
    const auto loaded = StockLoad("M");
    ASSERT_TRUE(loaded);
    // The items and their one shelf.
    EXPECT_EQ(MdlCountObjects(*loaded), values.size() + 1);

    for (const StockItem& item : MdlListOfClass<StockItem>(*model)) {
        // The items' codes were given on creation and are stored with them, so they pair up the
        // objects of the two models.
        const auto* twin = MdlFindObjectByCode<StockItem>(*loaded, item.Code());
        ASSERT_TRUE(twin);
        const auto fields = [](const StockItem& of) {
            return std::tuple(of.Id(), of.End1()->Id(), of.label.view(), of.description.view(), of.annotation.view(),
                              StrFromBytes(of.seal), of.quantity);
        };
        // The tuples are compared first, so that a failure prints the item's code and not its
        // megabyte.
        EXPECT_TRUE(fields(*twin) == fields(item)) << item.Code().view();
    }
}

}  // namespace
}  // namespace qv
