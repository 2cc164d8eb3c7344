/*
 * Checks how edited rows of formats and validation rules are applied back to a model. A test takes
 * the rows as a copy of the styles, changes and marks them, and hands them over with a second list
 * of removed rows. The apply call must then bring three places into line: the style records, the
 * attribute values of the columns and domains that name a style, and the constants that mirror the
 * names. F1 and F2 share one text, so a match by text instead of by name fails.
 */
#include "engine/devtool/style_rows.h"
#include "engine/exattr/attribute_file.h"
#include "engine/pdm/attributes.h"
#include "support/pdm_builder.h"
#include "support/test_host.h"

namespace qv {
namespace {

// Two saved formats, F1 and F2, of the same text. Column A and the domain name F1, column B names F2, column C none.
class KfStyleRowsTest : public HostTest {
protected:
    // The attribute definitions are imported first, because the KF_ values set further down need
    // them. The modified flag is cleared last, so that a later MdlIsModified can be put down to
    // the call under test and not to this setup.
    KfStyleRowsTest() {
        host.files.Put("kestrelf.exa", ReadCheckoutFile("data/attributes/kestrelf.exa").value());
        EXPECT_TRUE(ExaImportFile(set, "kestrelf.exa", ExaClash::Keep));
        ExaMirrorColumnDomainDefs(db.Model());
        db.Table("T").Column("A").Column("B").Column("C");
        for (const char* name : {"F1", "F2"}) Saved(KfCreateFormat(set.styles), name, "99.99");
        KfSyncFormatConstants(set);
        Name(domain, "F1", "99.99");
        Name(db.Column("T", "A"), "F1", "99.99");
        Name(db.Column("T", "B"), "F2", "99.99");
        MdlSetModified(db.Model(), false);
    }

    // Makes a style look as if an earlier save had written it. Without the New state a deletion
    // flags the record and keeps it in the library; a record that is still new is dropped
    // outright.
    template <typename Style>
    static void Saved(Style& style, std::string_view name, std::string_view text) {
        style.name = name;
        style.text = text;
        style.type = 81;
        style.state.Clear(ExaState::New);
    }

    void Name(ObjHeader& object, std::string_view format, std::string_view text) {
        ASSERT_TRUE(ExaSetValueText(set, object, "KF_FormatCode", format, ExaExpand::No));
        ASSERT_TRUE(ExaSetValueText(set, object, "KF_FormatText", text, ExaExpand::No));
    }

    std::string Value(const ObjHeader& object, std::string_view name) const {
        return ExaGetValueText(set, object, name, ExaExpand::No).value_or("<undefined>");
    }
    std::string Value(std::string_view column, std::string_view name) const {
        return Value(db.Column("T", column), name);
    }

    // The name must be among the rows, as the result of the search is dereferenced directly. The
    // reference points into the vector, so it may not be kept across a push_back or erase.
    KfStyleRow& RowNamed(std::vector<KfStyleRow>& rows, std::string_view name) {
        return *std::ranges::find(rows, name, &KfStyleRow::name);
    }

    PdmBuilder db;
    ExaAttributeSet& set = ExaCreatePdmSet(db.Model());
    PdmDomain& domain = db.Domain("AMOUNT", "numeric(8,2)");
};

// The exchange makes F1 and F2 old and new names at once. Renaming the references one row after
// the other would take A from F1 to F2 and then back to F1; the expected result is F2 for A and
// the domain, F1 for B.
TEST_F(KfStyleRowsTest, ARenamedFormatKeepsItsReferencesAndTwoFormatsMayExchangeTheirNames) {
    std::vector<KfStyleRow> rows = KfFormatRows(db.Model());
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].type, "Number");
    for (KfStyleRow& row : rows) {
        row.name = row.name == "F1" ? "F2" : "F1";
        row.changed = true;
    }
    KfApplyFormatRows(db.Model(), rows, {});
    EXPECT_EQ(Value("A", "KF_FormatCode"), "F2");
    EXPECT_EQ(Value(domain, "KF_FormatCode"), "F2");
    EXPECT_EQ(Value("B", "KF_FormatCode"), "F1");
    EXPECT_EQ(Value("C", "KF_FormatCode"), "");
    EXPECT_TRUE(MdlIsModified(db.Model()));

    rows = KfFormatRows(db.Model());
    RowNamed(rows, "F2").name = "F3";
    RowNamed(rows, "F3").changed = true;
    KfApplyFormatRows(db.Model(), rows, {});
    EXPECT_EQ(Value("A", "KF_FormatCode"), "F3");
    EXPECT_EQ(ExaFindConstant(set, "F2", "(KF_Format)"), nullptr);
    EXPECT_NE(ExaFindConstant(set, "F3", "(KF_Format)"), nullptr);
}

// A column that names another format of the same text keeps its own copy.
TEST_F(KfStyleRowsTest, ANewTextReachesOnlyTheObjectsThatNameTheFormat) {
    std::vector<KfStyleRow> rows = KfFormatRows(db.Model());
    RowNamed(rows, "F1").text = "999.9";
    RowNamed(rows, "F1").changed = true;
    KfApplyFormatRows(db.Model(), rows, {});
    EXPECT_EQ(Value("A", "KF_FormatText"), "999.9");
    EXPECT_EQ(Value(domain, "KF_FormatText"), "999.9");
    EXPECT_EQ(Value("B", "KF_FormatText"), "99.99");
    EXPECT_EQ(KfFindFormat(set.styles, "F1")->text, "999.9");
}

TEST_F(KfStyleRowsTest, DeletingAUsedFormatClearsItsReferencesAndOnlyFlagsASavedOne) {
    // Saved is not called for this one, so it keeps its New state, while F1 has lost it; the two
    // take different ways out of the library below.
    KfFormat& added = KfCreateFormat(set.styles);
    added.name = "NEW";
    std::vector<KfStyleRow> rows = KfFormatRows(db.Model());
    std::vector<KfStyleRow> removed;
    for (const char* name : {"F1", "NEW"}) {
        removed.push_back(RowNamed(rows, name));
        std::erase_if(rows, [name](const KfStyleRow& row) { return row.name == name; });
    }
    KfApplyFormatRows(db.Model(), rows, removed);
    EXPECT_EQ(Value("A", "KF_FormatCode"), "");
    EXPECT_EQ(Value("A", "KF_FormatText"), "");
    EXPECT_EQ(Value(domain, "KF_FormatCode"), "");
    EXPECT_EQ(Value("B", "KF_FormatCode"), "F2");
    EXPECT_EQ(Value("B", "KF_FormatText"), "99.99");
    ASSERT_EQ(set.styles.formats.size(), 2u);  // NEW was never saved, and goes.
    EXPECT_TRUE(set.styles.formats.front().IsDeleted());
    EXPECT_EQ(ExaFindConstant(set, "F1", "(KF_Format)"), nullptr);
}

// A new format's stored name and text are empty, and so are the attributes of a column without a format.
TEST_F(KfStyleRowsTest, ANewFormatTakesItsNameFromItsTextAndRenamesNothing) {
    // Completing a row fills whichever of name and text is empty from the other. A name made this
    // way is cut to 30 characters, so 40 nines give a name of 30; the return value tells whether
    // something was filled in.
    KfStyleRow row{.text = std::string(40, '9')};
    EXPECT_TRUE(KfCompleteFormatRow(row));
    EXPECT_EQ(row.name, std::string(30, '9'));
    KfStyleRow named{.name = "X"};
    EXPECT_TRUE(KfCompleteFormatRow(named));
    EXPECT_EQ(named.text, "X");
    EXPECT_FALSE(KfCompleteFormatRow(named));
    row.changed = true;
    // With an empty value stored at C, a rename that took the unnamed format's empty name as an
    // old name would put G here.
    ASSERT_TRUE(ExaSetValueText(set, db.Column("T", "C"), "KF_FormatCode", "", ExaExpand::No));

    KfFormat& unnamed = KfCreateFormat(set.styles);  // Made elsewhere, not named yet.
    std::vector<KfStyleRow> rows = KfFormatRows(db.Model());
    rows.back().name = "G";
    rows.back().changed = true;
    rows.push_back(row);
    KfApplyFormatRows(db.Model(), rows, {});
    EXPECT_EQ(unnamed.name, "G");
    EXPECT_EQ(Value("C", "KF_FormatCode"), "");
    EXPECT_EQ(ExaFindDef(set, PdmColumn::kClass.id, "KF_FormatCode")->defaultValue, "");
    const KfFormat* made = KfFindFormat(set.styles, row.name);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->type, 80);
    EXPECT_NE(ExaFindConstant(set, row.name, "(KF_Format)"), nullptr);
}

// The generator holds the key of the column that a format was made from, and 0 marks a format that
// belongs to the user. Applying a row breaks the link when the text differs from the column's,
// here 00.00 against 0000, not merely because the row is marked as changed.
TEST_F(KfStyleRowsTest, AFormatMadeFromAColumnBecomesTheUsersOnceItsTextDiffers) {
    PdmColumn& c = db.Column("T", "C");
    c.EditChecks().format = "0000";
    ASSERT_TRUE(ExaSetValueText(set, c, "KF_FormatCode", "(Default)", ExaExpand::No));
    KfFormat* made = KfMakeDefaultFormat(db.Model(), c);
    ASSERT_NE(made, nullptr);
    std::vector<KfStyleRow> rows = KfFormatRows(db.Model());
    RowNamed(rows, "cf_T_C").changed = true;  // Stored again as it is: still the column's.
    KfApplyFormatRows(db.Model(), rows, {});
    EXPECT_EQ(made->generator, c.key);
    RowNamed(rows, "cf_T_C").text = "00.00";
    KfApplyFormatRows(db.Model(), rows, {});
    EXPECT_EQ(made->generator, 0);
}

// A rule's text is stored in one line, and its message follows it into the objects that name it.
TEST_F(KfStyleRowsTest, ARulesTextAndMessageReachTheObjectsThatNameIt) {
    KfValidRule& rule = KfCreateValidRule(set.styles);
    Saved(rule, "R1", "@column > 0");
    rule.message = "Positive.";
    for (const std::string_view column : {"A", "B"}) {
        PdmColumn& object = db.Column("T", column);
        // B gets the same text and message but an empty code, so it shows that neither text nor
        // message is used to find the users of a rule.
        ASSERT_TRUE(ExaSetValueText(set, object, "KF_ValidCode", column == "A" ? "R1" : "", ExaExpand::No));
        ASSERT_TRUE(ExaSetValueText(set, object, "KF_ValidText", "@column > 0", ExaExpand::No));
        ASSERT_TRUE(ExaSetValueText(set, object, "KF_ValidMsg", "Positive.", ExaExpand::No));
    }
    std::vector<KfStyleRow> rows = KfValidRuleRows(db.Model());
    ASSERT_EQ(rows.size(), 1u);
    // Keeping the id makes this an edit of R1 and not a new rule. The two blanks, and the line
    // break with its blank, each shrink to one blank, which gives @column > 1.
    rows[0] = {rows[0].id, "R2", "number", "@column  >\n 1", "At least 2.", true};
    KfApplyValidRuleRows(db.Model(), rows, {});
    EXPECT_EQ(Value("A", "KF_ValidCode"), "R2");
    EXPECT_EQ(Value("A", "KF_ValidText"), "@column > 1");
    EXPECT_EQ(Value("A", "KF_ValidMsg"), "At least 2.");
    EXPECT_EQ(Value("B", "KF_ValidText"), "@column > 0");
    EXPECT_EQ(Value("B", "KF_ValidMsg"), "Positive.");
    EXPECT_EQ(rule.type, 81);

    KfApplyValidRuleRows(db.Model(), {}, rows);
    EXPECT_EQ(Value("A", "KF_ValidCode"), "");
    EXPECT_EQ(Value("A", "KF_ValidMsg"), "");
    EXPECT_EQ(Value("B", "KF_ValidMsg"), "Positive.");
}

// Numbers outside the known classes, such as 0 and 85, read as String, and an unknown name gives
// 80, so both directions agree on the fallback.
TEST_F(KfStyleRowsTest, TypeClassesHaveTheirNames) {
    const std::pair<int16_t, std::string_view> cases[] = {
        {80, "String"}, {82, "Date"}, {84, "Datetime"}, {0, "String"}, {85, "String"}};
    for (const auto& [type, name] : cases) EXPECT_EQ(KfTypeClassName(type), name) << type;
    EXPECT_EQ(KfTypeClassNamed("TIME"), 83);
    EXPECT_EQ(KfTypeClassNamed("Money"), 80);
}

TEST_F(KfStyleRowsTest, TheUsersOfAStyleAreItsDomainsThenItsColumns) {
    ObjSetName(domain, "Amount");
    ObjSetName(db.Column("T", "A"), "Amount A");
    // The last argument chooses between codes and names: false gives T.A, true gives T.Amount A. B
    // names F2 and is not listed.
    const auto users = KfListStyleUsers(db.Model(), "KF_FormatCode", "F1", false);
    ASSERT_EQ(users.size(), 2u);
    EXPECT_EQ(users[0].object, "AMOUNT");
    EXPECT_EQ(users[1].object, "T.A");
    EXPECT_EQ(KfListStyleUsers(db.Model(), "KF_FormatCode", "F1", true)[1].object, "T.Amount A");
    EXPECT_TRUE(KfListStyleUsers(db.Model(), "KF_FormatCode", "NONE", false).empty());
}

}  // namespace
}  // namespace qv
