/*
 * Takes rows of the edit style dialog's six pages through saving, refilling and checking. Rows are
 * built in memory tables, a save turns them into numbered style records in the model's attribute
 * set, and a refill turns those records back into rows. Row flags and the page's list of removed
 * rows carry what changed since the last fill, so a test that edits a saved row flags it first.
 * Saving also has to keep the KF_EditCode values of columns in step with renamed and deleted
 * styles. The last tests call the name, code table and first page functions directly.
 */
#include "engine/devtool/edit_style_pages.h"

#include "engine/core/strings.h"
#include "engine/core/variables.h"
#include "engine/devtool/styles.h"
#include "engine/exattr/attribute_file.h"
#include "engine/pdm/attributes.h"
#include "support/edit_style_records.h"
#include "support/pdm_builder.h"
#include "support/test_host.h"

namespace qv {
namespace {

using Kind = KfEditStyleKind;

// The six pages of one opening of the dialog, over a model with the tool's attributes.
class KfEditStylePages : public HostTest {
protected:
    KfEditStylePages() {
        host.files.Put("kestrelf.exa", ReadCheckoutFile("data/attributes/kestrelf.exa").value());
        EXPECT_TRUE(ExaImportFile(set, "kestrelf.exa", ExaClash::Keep));
        db.Table("CUSTOMER").Key("ID").Column("NAME", "varchar(30)").Column("STATE", "char(1)").Column("TOWN", "int");
        // Pages are numbered from 1 and the array from 0, hence the shift here and in Page().
        for (int page = 1; page <= kKfEsPageCount; ++page) {
            tables[page - 1] = std::make_unique<TblTable>(KfEsTableColumns(KfEsPageKind(page)));
        }
    }

    TblTable& Page(Kind kind) { return *tables[KfEsPageOf(kind) - 1]; }
    int Column(Kind kind, KfEsRole role, int bit = 0) { return KfEsColumnOf(kind, role, bit); }

    // Leaves the row as the dialog would hold it before its first save: filled with the kind's
    // start values, named in cell 0 and flagged New. The table holds its rows through pointers, so
    // the returned reference stays good while further rows are appended.
    TblRecord& NewRow(Kind kind, std::string_view name, const ObjHeader* source = nullptr) {
        TblRecord& row = TblAppendRecord(Page(kind));
        KfEsInitNewRow(row, kind, source);
        TblSetText(row, 0, name);
        row.flags.Set(TblRowFlag::New);
        return row;
    }

    // Gives the first row with that name, or null. The tests dereference the result at once, so
    // they must ask only for names that are on the page.
    TblRecord* Row(Kind kind, std::string_view name) {
        for (const auto& row : Page(kind).records) {
            if (TblGetText(*row, 0) == name) return row.get();
        }
        return nullptr;
    }

    // Hands over the six pages together, because a style name and the references to it are not
    // tied to one page.
    bool Save() {
        std::array<TblTable*, kKfEsPageCount> pages;
        for (int index = 0; index < kKfEsPageCount; ++index) pages[index] = tables[index].get();
        return KfEsSavePages(model, pages);
    }

    // As a new opening of the dialog shows the styles.
    void Refill() {
        for (int page = 1; page <= kKfEsPageCount; ++page) KfEsFillPage(model, *tables[page - 1], KfEsPageKind(page));
    }

    // Each string reads "sequence:text|reserved text"; the flag word is not in it and is checked
    // separately.
    std::vector<std::string> Records(std::string_view name) { return KfStyleRecords(set.styles, name); }

    std::string EditCode(const ObjHeader& object) {
        return ExaGetValueText(set, object, "KF_EditCode", ExaExpand::No).value_or("<none>");
    }
    // A failed ASSERT leaves only this helper, and the calling test goes on.
    void SetEditCode(ObjHeader& object, std::string_view value) {
        ASSERT_TRUE(ExaSetValueText(set, object, "KF_EditCode", value, ExaExpand::Yes));
    }

    // Members are initialised in the order declared: model needs db, and set needs model. The
    // constructor body then relies on set for the import.
    PdmBuilder db;
    PdmModel& model = db.Model();
    ExaAttributeSet& set = ExaCreatePdmSet(model);
    std::array<std::unique_ptr<TblTable>, kKfEsPageCount> tables;
};

TEST_F(KfEditStylePages, EachKindIsWrittenInItsLayoutAndReadBackIntoEqualRows) {
    TblRecord& list = NewRow(Kind::List, "States");
    TblSetInt(list, Column(Kind::List, KfEsRole::HeadNumber), 12);
    TblSetText(list, Column(Kind::List, KfEsRole::HeadReserved), "S");
    TblSetText(list, Column(Kind::List, KfEsRole::Case), "UPPER");
    TblSetCheck(list, Column(Kind::List, KfEsRole::Bit, 31), true);
    // Each line of a code table becomes two records, the display text before the value:
    // "N<tab>New" is stored as 2:New and 3:N.
    TblSetText(list, Column(Kind::List, KfEsRole::CodeTable), "N\tNew\r\nO\tOld");

    TblRecord& panel = NewRow(Kind::ViewPanel, "Towns");
    TblSetText(panel, 1, "vp_town");
    // Cell 2 is the shown column and cell 3 the data column, but the layout stores the data column
    // first, so "town_id" lands in record 2 and "town_name" in record 3.
    TblSetText(panel, 2, "town_name");
    TblSetText(panel, 3, "town_id");
    TblSetText(panel, Column(Kind::ViewPanel, KfEsRole::FixedReserved), "T");
    TblSetCheck(panel, Column(Kind::ViewPanel, KfEsRole::Bit, 21), true);

    TblRecord& box = NewRow(Kind::CheckBox, "Active");
    TblSetText(box, 1, "Active");
    TblSetText(box, 6, "Y");
    TblSetText(box, 7, "N");
    TblSetText(box, 8, "never kept");

    TblRecord& radio = NewRow(Kind::Radio, "Sizes");
    TblSetText(radio, Column(Kind::Radio, KfEsRole::CodeTable), "S\tSmall\r\nL\tLarge");

    TblRecord& mask = NewRow(Kind::EditMask, "Amount");
    // The type and the focus cell give the two digits before the accelerator, here "11A". Masks in
    // the later tests that set neither read "00".
    TblSetText(mask, 1, "Number");
    TblSetText(mask, 2, "###.##");
    TblSetText(mask, Column(Kind::EditMask, KfEsRole::MaskAccelerator), "A");
    TblSetCheck(mask, Column(Kind::EditMask, KfEsRole::MaskFocus), true);
    TblSetCheck(mask, Column(Kind::EditMask, KfEsRole::Bit, 29), true);
    TblSetInt(mask, Column(Kind::EditMask, KfEsRole::SpinMinimum), -5);
    TblSetInt(mask, Column(Kind::EditMask, KfEsRole::SpinMaximum), 50);

    TblRecord& edit = NewRow(Kind::Edit, "Codes");
    TblSetText(edit, Column(Kind::Edit, KfEsRole::FixedText), "!!!");
    TblSetCheck(edit, Column(Kind::Edit, KfEsRole::FixedReservedFlag), true);
    // Bit 23 is what lets an edit style keep its code table. The next test leaves it off and loses
    // the table's records.
    TblSetCheck(edit, Column(Kind::Edit, KfEsRole::Bit, 23), true);
    TblSetText(edit, Column(Kind::Edit, KfEsRole::CodeTable), "1\tOne");

    ASSERT_TRUE(Save());
    EXPECT_EQ(Records("States"), (std::vector<std::string>{"1:12|S", "2:New|", "3:N|", "4:Old|", "5:O|"}));
    // Only bit 31 was set as a bit. The rest of the word comes from other cells and from the row's
    // start values, so a change to either shows up here.
    EXPECT_EQ(KfFindEditStyleRow(set.styles, "States", 1)->flag, 2u | 1u << 31 | 1u << 25);
    EXPECT_EQ(Records("Towns"), (std::vector<std::string>{"1:vp_town|0", "2:town_id|T", "3:town_name|100"}));
    EXPECT_EQ(Records("Active"), (std::vector<std::string>{"1:Active|", "2:Y|", "3:N|"}));
    EXPECT_EQ(KfFindEditStyleRow(set.styles, "Active", 1)->flag, 4u | 1u << 29);
    EXPECT_EQ(Records("Sizes"), (std::vector<std::string>{"1:1|", "2:Small|", "3:S|", "4:Large|", "5:L|"}));
    EXPECT_EQ(Records("Amount"), (std::vector<std::string>{"1:###.##|11A", "2:-5~50|1"}));
    EXPECT_EQ(Records("Codes"), (std::vector<std::string>{"1:0|", "2:!!!|1", "3:One|", "4:1|"}));

    // What was saved fills the pages again with the same cells.
    std::vector<std::vector<TblCell>> before;
    // The cells are copied, since the refill is about to put other rows in their place.
    for (const auto& table : tables) {
        for (const auto& row : table->records) before.push_back(row->cells);
    }
    // The equal row counts below show that filling replaces rows rather than adding to them. That
    // is why the check box is looked up by name afterwards and not through the earlier reference.
    Refill();
    std::vector<std::vector<TblCell>> after;
    for (const auto& table : tables) {
        for (const auto& row : table->records) after.push_back(row->cells);
    }
    ASSERT_EQ(after.size(), before.size());
    // Cells differ only where the row held what the layout keeps not: the check box's unused third value.
    TblSetText(*Row(Kind::CheckBox, "Active"), 8, "never kept");
    after.clear();
    for (const auto& table : tables) {
        for (const auto& row : table->records) after.push_back(row->cells);
    }
    EXPECT_EQ(after, before);
}

TEST_F(KfEditStylePages, OptionsThatAKindDoesNotHaveLeaveTheirRecordsOut) {
    TblRecord& three = NewRow(Kind::CheckBox, "Three");
    // Bit 30 turns on the third state, so the value in cell 8 gets a record of its own: the text
    // and three values make four records, where "Active" above had three.
    TblSetCheck(three, Column(Kind::CheckBox, KfEsRole::Bit, 30), true);
    TblSetText(three, 8, "?");
    TblRecord& noTable = NewRow(Kind::Edit, "Plain");
    TblSetText(noTable, Column(Kind::Edit, KfEsRole::CodeTable), "1\tOne");
    // A spin over strings without a code table spins nothing.
    TblRecord& stringSpin = NewRow(Kind::EditMask, "Text");
    TblSetCheck(stringSpin, Column(Kind::EditMask, KfEsRole::Bit, 29), true);
    ASSERT_TRUE(Save());
    EXPECT_EQ(Records("Three").size(), 4u);
    EXPECT_EQ(Records("Plain"), (std::vector<std::string>{"1:0|", "2:|0"}));
    EXPECT_EQ(Records("Text"), (std::vector<std::string>{"1:|00"}));
    // The save corrects the open row as well, so the dialog shows the option off, just as it was
    // stored.
    EXPECT_FALSE(TblGetCheck(stringSpin, Column(Kind::EditMask, KfEsRole::Bit, 29)));
}

TEST_F(KfEditStylePages, NewRowsStartWithTheSourceObjectsListOfValues) {
    PdmColumn& state = db.Column("CUSTOMER", "STATE");
    // Three lines make six records. The radio style adds its head for seven, and the spin adds its
    // head and its range for eight. The edit style keeps two, because its code table option is not
    // on.
    state.EditChecks().listOfValues = "A\tActive\r\nI\tIdle\r\nX\tGone";
    NewRow(Kind::Radio, "States", &state);
    NewRow(Kind::Edit, "Edit", &state);
    const TblRecord& mask = NewRow(Kind::EditMask, "Spin", &state);
    // The source's list alone switches the spin option on; the test never sets it.
    EXPECT_TRUE(TblGetCheck(mask, Column(Kind::EditMask, KfEsRole::Bit, 29)));
    ASSERT_TRUE(Save());
    EXPECT_EQ(Records("States").size(), 7u);
    EXPECT_EQ(Records("Edit").size(), 2u);
    EXPECT_EQ(Records("Spin"), (std::vector<std::string>{"1:|00", "2:0~0|1", "3:Active|", "4:A|", "5:Idle|", "6:I|",
                                                         "7:Gone|", "8:X|"}));
}

TEST_F(KfEditStylePages, RenamesAndDeletionsInOneSaveLeaveEveryReferenceWithItsStyle) {
    for (const std::string_view name : {"Alpha", "Beta", "Gone", "Kept"}) {
        NewRow(Kind::List, name);
    }
    ASSERT_TRUE(Save());
    PdmColumn& id = db.Column("CUSTOMER", "ID");
    PdmColumn& name = db.Column("CUSTOMER", "NAME");
    PdmColumn& state = db.Column("CUSTOMER", "STATE");
    PdmColumn& town = db.Column("CUSTOMER", "TOWN");
    SetEditCode(id, "Alpha");
    SetEditCode(name, "Beta");
    SetEditCode(state, "Gone");
    SetEditCode(town, "Kept");
    // The definition's default is a reference too and has to follow the rename of Beta.
    ExaFindDef(set, PdmColumn::kClass.id, "KF_EditCode")->defaultValue = "Beta";
    Refill();

    // Alpha and Beta exchange names, Kept takes the name of Gone, which is deleted.
    TblTable& page = Page(Kind::List);
    // The rows are looked up before the first rename. Once alpha is called "Beta", a search by
    // that name would give whichever of the two rows comes first.
    const TblRecord* gone = Row(Kind::List, "Gone");
    TblRecord& kept = *Row(Kind::List, "Kept");
    TblRecord& alpha = *Row(Kind::List, "Alpha");
    TblRecord& beta = *Row(Kind::List, "Beta");
    TblSetText(alpha, 0, "Beta");
    TblSetText(beta, 0, "Alpha");
    TblSetText(kept, 0, "Gone");
    // Marks the row, so that the record found under "Gone" after the save can be told from the
    // deleted style's.
    TblSetText(kept, Column(Kind::List, KfEsRole::HeadReserved), "K");
    for (TblRecord* row : {&alpha, &beta, &kept}) row->flags.Set(TblRowFlag::Modified);
    const auto at = std::ranges::find_if(page.records, [&](const auto& row) { return row.get() == gone; });
    ASSERT_TRUE(TblRemoveRecord(page, static_cast<int>(at - page.records.begin())));

    MdlSetModified(model, false);
    ASSERT_TRUE(Save());
    EXPECT_TRUE(MdlIsModified(model));
    // The exchange holds only if references are moved from old to new names in one step. Renaming
    // Alpha to Beta and then Beta to Alpha would bring both columns to "Alpha". Likewise, the
    // references to the deleted Gone must be emptied before Kept takes its name, or the column
    // TOWN would lose its style.
    EXPECT_EQ(EditCode(id), "Beta");
    EXPECT_EQ(EditCode(name), "Alpha");
    EXPECT_EQ(EditCode(state), "");
    EXPECT_EQ(EditCode(town), "Gone");
    EXPECT_EQ(ExaFindDef(set, PdmColumn::kClass.id, "KF_EditCode")->defaultValue, "Alpha");
    EXPECT_EQ(Records("Gone"), (std::vector<std::string>{"1:0|K"}));
    EXPECT_TRUE(Records("Kept").empty());
    EXPECT_EQ(Records("Alpha").size(), 1u);
    EXPECT_TRUE(Page(Kind::List).removed.empty());
}

TEST_F(KfEditStylePages, ANewStyleTakesNoEmptyReferenceAndAnUnchangedSaveWritesNothing) {
    PdmColumn& id = db.Column("CUSTOMER", "ID");
    // A new row has no earlier name. If that blank were treated as an old name, this empty
    // reference would be renamed to "Fresh".
    SetEditCode(id, "");
    NewRow(Kind::Edit, "Fresh");
    ASSERT_TRUE(Save());
    EXPECT_EQ(EditCode(id), "");
    EXPECT_FALSE(KfEditStyleIsUsed(model, "Fresh"));

    Refill();
    MdlSetModified(model, false);
    const std::size_t records = set.styles.editRows.size();
    ASSERT_TRUE(Save());
    EXPECT_FALSE(MdlIsModified(model));
    EXPECT_EQ(set.styles.editRows.size(), records);
}

// A save that the generation or the reverse engineering runs keeps the dialog open on the same rows.
TEST_F(KfEditStylePages, ARowSavedTwiceKeepsItsCodeTableAndOneSetOfRecords) {
    TblRecord& list = NewRow(Kind::List, "Twice");
    TblSetText(list, Column(Kind::List, KfEsRole::CodeTable), "1\tOne");
    ASSERT_TRUE(Save());
    EXPECT_EQ(TblGetText(list, Column(Kind::List, KfEsRole::CodeTable)), "1\tOne");
    TblSetCheck(list, Column(Kind::List, KfEsRole::Bit, 31), true);
    list.flags.Set(TblRowFlag::Modified);
    ASSERT_TRUE(Save());
    // Three records, not six: the second save replaces what the first one wrote.
    EXPECT_EQ(Records("Twice"), (std::vector<std::string>{"1:0|", "2:One|", "3:1|"}));
}

TEST_F(KfEditStylePages, NamesAreUniqueOverEveryPageAndCompareExactly) {
    NewRow(Kind::List, "Style");
    const TblRecord& other = NewRow(Kind::Edit, "Style");
    // The array points to the live tables, so rows appended further down are seen by the later
    // checks.
    std::array<const TblTable*, kKfEsPageCount> pages;
    for (int index = 0; index < kKfEsPageCount; ++index) pages[index] = tables[index].get();
    const KfEsVerdict same = KfEsCheckStyleName(other, pages);
    ASSERT_TRUE(same);
    EXPECT_EQ(same->message.id, 26526);
    EXPECT_EQ(VarFormatValue("@OBJTNAME"), "Style");
    // A verdict without a value means no objection. The row is already on its page, so the check
    // must not count it against itself, and a difference in case alone makes another name.
    EXPECT_FALSE(KfEsCheckStyleName(NewRow(Kind::CheckBox, "style"), pages));
    EXPECT_EQ(KfEsCheckStyleName(NewRow(Kind::CheckBox, ""), pages)->message.id, 20512);

    TblRecord& panel = NewRow(Kind::ViewPanel, "Panel");
    TblSetText(panel, 1, "vp");
    TblSetText(panel, 2, "shown");
    EXPECT_EQ(KfEsCheckRequiredCells(panel, Kind::ViewPanel)->column, 3);
}

TEST_F(KfEditStylePages, CodeTablesSkipEmptyLinesAndFillTheMissingHalf) {
    // Parts are trimmed and blank ones skipped, so the second filled part is "b" and whatever
    // follows it is dropped. A line with a single part uses it as both value and display text.
    EXPECT_EQ(KfEsSplitCodeLine(" a \t \t b \tignored"), (std::pair<std::string, std::string>{"a", "b"}));
    EXPECT_EQ(KfEsSplitCodeLine("alone"), (std::pair<std::string, std::string>{"alone", "alone"}));
    EXPECT_EQ(KfEsSplitCodeLine("\tlabel"), (std::pair<std::string, std::string>{"label", "label"}));

    TblTable codes(KfEsCodeTableColumns());
    KfEsCodeTableToRows(codes, "1\tOne\r\n\r\nsame\r\n");
    ASSERT_EQ(codes.records.size(), 2u);
    EXPECT_EQ(TblGetText(*codes.records[0], kKfCodeDisplay), "One");
    EXPECT_EQ(KfEsCodeTableFromRows(codes), "1\tOne\r\nsame\tsame");
    TblFreeAllRecords(codes);
    // Without rows there is no code table at all, which is not the same as an empty text.
    EXPECT_FALSE(KfEsCodeTableFromRows(codes));

    TblRecord& first = TblAppendRecord(codes);
    TblSetText(first, kKfCodeDisplay, "Yes");
    // The check also repairs the row: a missing value is filled from the display text. A row with
    // neither half, like the second one below, is refused.
    EXPECT_FALSE(KfEsCheckCodeRow(first, codes));
    EXPECT_EQ(TblGetText(first, kKfCodeValue), "Yes");
    TblRecord& second = TblAppendRecord(codes);
    EXPECT_EQ(KfEsCheckCodeRow(second, codes)->message.id, 20510);
    TblSetText(second, kKfCodeDisplay, "No");
    TblSetText(second, kKfCodeValue, "Yes");
    const KfEsVerdict repeated = KfEsCheckCodeRow(second, codes);
    ASSERT_TRUE(repeated);
    EXPECT_EQ(repeated->column, kKfCodeValue);
    EXPECT_EQ(VarFormatValue("@OBJTNAME"), "Yes");
}

// Pages do not follow the order of the kind numbers: 89 opens page 6 and 90 page 5. A number
// outside 85 to 90, such as 0 or 7, opens page 1.
TEST_F(KfEditStylePages, TheFirstPageFollowsTheKindAskedFor) {
    EXPECT_EQ(KfEsFirstPage(0), 1);
    EXPECT_EQ(KfEsFirstPage(87), 1);
    EXPECT_EQ(KfEsFirstPage(85), 3);
    EXPECT_EQ(KfEsFirstPage(86), 4);
    EXPECT_EQ(KfEsFirstPage(88), 2);
    EXPECT_EQ(KfEsFirstPage(89), 6);
    EXPECT_EQ(KfEsFirstPage(90), 5);
    EXPECT_EQ(KfEsFirstPage(7), 1);
}

}  // namespace
}  // namespace qv
