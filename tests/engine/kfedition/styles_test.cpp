/*
 * Tests the style libraries in memory, without saving or loading a model file. One part follows
 * formats and rules that are made from a column's own checks: the generator field ties them to the
 * column by its key, so they are refreshed with it, dropped with it, or cut loose when their text
 * is changed. Another part covers edit styles, which are stored as numbered rows: a head row,
 * fixed rows and the pairs of a code table. The rest checks ids, renamed references and the
 * constants that stand for live styles.
 */
#include "engine/devtool/styles.h"
#include "engine/core/strings.h"
#include "engine/devtool/attributes.h"
#include "engine/exattr/attribute_file.h"
#include "engine/pdm/attributes.h"
#include "engine/pdm/kf_types.h"
#include "engine/pdm/target.h"
#include "support/definitions.h"
#include "support/pdm_builder.h"
#include "support/test_host.h"

namespace qv {
namespace {

using namespace std::string_literals;

class KfStyles : public HostTest {
protected:
    KfStyles() {
        PdmSetDbmsDefinition(db.Model(), ShippedDefinition("SQLITE.DEF"));
        host.files.Put("kestrelf.exa", ReadCheckoutFile("data/attributes/kestrelf.exa").value());
        EXPECT_TRUE(ExaImportFile(set, "kestrelf.exa", ExaClash::Keep));
        db.Table("CUSTOMER").Key("ID").Column("NAME", "varchar(30)");
    }

    PdmColumn& Column(std::string_view code) { return db.Column("CUSTOMER", code); }
    std::string Value(const ObjHeader& object, std::string_view name) {
        return ExaGetValueText(set, object, name, ExaExpand::No).value_or("<none>");
    }
    void Set(ObjHeader& object, std::string_view name, std::string_view value) {
        ASSERT_TRUE(ExaSetValueText(set, object, name, value, ExaExpand::Yes));
    }

    PdmBuilder db;
    PdmModel& model = db.Model();
    ExaAttributeSet& set = ExaCreatePdmSet(model);
    KfStyleLibraries& libraries = set.styles;
};

TEST_F(KfStyles, DefaultNamesAreMadeFromTheCodesWithinThirtyCharacters) {
    EXPECT_EQ(KfDefaultStyleName(Column("NAME"), KfStyleKind::Format), "cf_CUSTOMER_NAME");
    EXPECT_EQ(KfDefaultStyleName(Column("NAME"), KfStyleKind::ValidRule), "cr_CUSTOMER_NAME");
    EXPECT_EQ(KfDefaultStyleName(db.Domain("MONEY", "numeric(9,2)"), KfStyleKind::ValidRule), "dr_MONEY");
    // A table code of 30 letters leaves 27 after the prefix cf_ and no room for the column. With
    // 25 letters, 3 + 25 leaves 2, enough for the underscore and the first letter of COLUMN.
    const std::string longCode(30, 'T');
    db.Table(longCode).Column("C");
    EXPECT_EQ(KfDefaultStyleName(db.Column(longCode, "C"), KfStyleKind::Format), StrCat("cf_", longCode.substr(0, 27)));
    db.Table(longCode.substr(0, 25)).Column("COLUMN");
    EXPECT_EQ(KfDefaultStyleName(db.Column(longCode.substr(0, 25), "COLUMN"), KfStyleKind::Format),
              StrCat("cf_", longCode.substr(0, 25), "_C"));
}

TEST_F(KfStyles, ADefaultFormatFollowsItsColumnAndGoesWithItsFormat) {
    PdmColumn& name = Column("NAME");
    Set(name, "KF_FormatCode", "(Default)");
    EXPECT_FALSE(KfMakeDefaultFormat(model, name));  // No format of its own.
    EXPECT_EQ(Value(name, "KF_FormatCode"), "(Default)");

    name.EditChecks().format = "!!!";
    KfFormat* format = KfMakeDefaultFormat(model, name);
    ASSERT_TRUE(format);
    EXPECT_EQ(format->name, "cf_CUSTOMER_NAME");
    EXPECT_EQ(format->text, "!!!");
    EXPECT_EQ(format->type, 80);
    EXPECT_EQ(format->generator, name.key);
    EXPECT_EQ(Value(name, "KF_FormatCode"), "cf_CUSTOMER_NAME");
    EXPECT_TRUE(ExaFindConstant(set, "cf_CUSTOMER_NAME", kKfFormatType));

    name.EditChecks().format = "AAA";
    EXPECT_EQ(KfRefreshObjectFormat(model, name), format);
    EXPECT_EQ(format->text, "AAA");
    KfCheckFormatOrigin(model, *format);
    EXPECT_EQ(format->generator, name.key);

    // Another column names it too; once the source is gone, so are the format and every reference to it.
    Set(Column("ID"), "KF_FormatCode", "cf_CUSTOMER_NAME");
    name.EditChecks().format = "";
    // The format goes here, so the pointer from above must not be used after this call. The source
    // column falls back to (Default), while ID, which merely borrowed the name, is left without a
    // format.
    EXPECT_FALSE(KfRefreshObjectFormat(model, name));
    EXPECT_FALSE(KfFindFormat(libraries, "cf_CUSTOMER_NAME"));
    EXPECT_EQ(Value(name, "KF_FormatCode"), "(Default)");
    EXPECT_EQ(Value(Column("ID"), "KF_FormatCode"), "");
}

TEST_F(KfStyles, AFormatOfTheDefaultNameThatAnotherColumnUsesIsNotTakenOver) {
    // This format is the user's, with generator 0, and ID names it. Taking it over would replace
    // its text with !!! behind the back of ID, so the call gives up with null.
    KfFormat& taken = KfCreateFormat(libraries);
    taken.name = "cf_CUSTOMER_NAME";
    taken.text = "user's";
    Set(Column("ID"), "KF_FormatCode", "cf_CUSTOMER_NAME");
    PdmColumn& name = Column("NAME");
    name.EditChecks().format = "!!!";
    Set(name, "KF_FormatCode", "(Default)");
    EXPECT_FALSE(KfMakeDefaultFormat(model, name));
    EXPECT_EQ(taken.text, "user's");
    EXPECT_EQ(taken.generator, 0);
}

TEST_F(KfStyles, ADefaultRuleIsTheClientCheckAsOneLine) {
    PdmColumn& id = Column("ID");
    Set(id, "KF_ValidCode", "(Default)");
    EXPECT_FALSE(KfMakeDefaultValidRule(model, id));
    id.EditChecks().minimum = "1";
    id.EditChecks().maximum = "9";
    PdmRule& rule = PdmCreateRule(model);
    rule.type = RuleType::Validation;
    rule.clientExpression = "@column <> 5\r\nor @column = 0";
    RulAttachObject(id, rule);
    KfValidRule* made = KfMakeDefaultValidRule(model, id);
    ASSERT_TRUE(made);
    EXPECT_EQ(made->name, "cr_CUSTOMER_ID");
    // The range and the attached rule's expression are joined with "and", each in parentheses,
    // because "and" binds tighter than "or" and would otherwise split the second part. The line
    // break becomes a blank. Once the expression is emptied below, one part is left and the
    // parentheses go too.
    EXPECT_EQ(made->text, "(@column >= 1 and @column <= 9) and (@column <> 5 or @column = 0)");
    EXPECT_EQ(made->type, 81);

    rule.clientExpression = "";
    made->message = "kept";
    KfSyncValidRules(model, ObjList<>{&id});
    EXPECT_EQ(made->text, "@column >= 1 and @column <= 9");
    EXPECT_EQ(made->message, "kept");
    made->text = "@column > 0";
    KfCheckValidRuleOrigin(model, *made);
    EXPECT_EQ(made->generator, 0);
}

TEST_F(KfStyles, RangeRulesQuoteTextValues) {
    PdmColumn& name = Column("NAME");
    // No minimum and no maximum give nullopt rather than an empty text, so a caller can tell that
    // there is no rule; a table, which has no such checks, gives the same.
    EXPECT_EQ(KfBuildRangeRuleText(name), std::nullopt);
    name.EditChecks().maximum = "O'Z";
    // The varchar value is put in quotes and the quote inside it doubled; the integer domain below
    // goes without quotes.
    EXPECT_EQ(KfBuildRangeRuleText(name), "@column <= 'O''Z'");
    PdmDomain& domain = db.Domain("COUNT", "integer");
    domain.EditChecks().minimum = "0";
    EXPECT_EQ(KfBuildRangeRuleText(domain), "@column >= 0");
    EXPECT_EQ(KfBuildRangeRuleText(*db.Table("CUSTOMER").operator->()), std::nullopt);
}

TEST_F(KfStyles, IdsStayAboveThoseThatWereRead) {
    // Setting an id through the library moves its numbering as well: after 5 and 9 the next row is
    // 10. The libraries count apart, so the first format is still 1.
    for (const int32_t id : {5, 9}) KfSetEditStyleId(libraries, KfCreateEditStyle(libraries), id);
    EXPECT_EQ(KfCreateEditStyle(libraries).id, 10);
    EXPECT_EQ(KfCreateFormat(libraries).id, 1);
    KfValidRule& rule = KfCreateValidRule(libraries);
    KfSetValidRuleId(libraries, rule, 1);
    EXPECT_EQ(KfCreateValidRule(libraries).id, 2);
}

TEST_F(KfStyles, ACodeTableIsPairsOfRowsAfterTheFixedOnes) {
    KfEditStyleLayout list{.name = NameText("list"), .kind = KfEditStyleKind::List};
    list.codeTable = "1\tOne\r\n\r\n2\tTwo";
    KfWriteEditStyle(libraries, list);
    std::vector<std::string> rows;
    for (const KfEditStyle& row : ExaLive(libraries.editRows)) {
        rows.push_back(StrCat(StrFromLong(row.sequence), ":", row.text, ":", StrFromLong(row.flag)));
    }
    // Row 1 is the head, with the flag of the list kind. Then come the pairs, text before value: 2
    // and 3 hold One and 1, 4 and 5 hold Two and 2. The blank line in the input makes no pair.
    EXPECT_EQ(rows, (std::vector<std::string>{"1::2", "2:One:0", "3:1:0", "4:Two:0", "5:2:0"}));
    EXPECT_EQ(KfGetCodeTableText(libraries, "list"), "1\tOne\r\n2\tTwo");

    // A gap ends the table; a display row without its value gives a line of its text alone.
    KfDeleteEditStyleRow(libraries, *KfFindEditStyleRow(libraries, "list", 5));
    EXPECT_EQ(KfGetCodeTableText(libraries, "list"), "1\tOne\r\nTwo");
    // The table begins at row 2, so with that row gone nothing after it is read.
    KfDeleteEditStyleRow(libraries, *KfFindEditStyleRow(libraries, "list", 2));
    EXPECT_EQ(KfGetCodeTableText(libraries, "list"), "");
}

// What each kind writes: its fixed rows only where its options call for them, and its code table after them.
TEST_F(KfStyles, EachKindHasItsOwnRows) {
    struct Case {
        KfEditStyleKind kind;
        uint32_t options;
        std::size_t rows;
        std::string_view table;
    };
    const std::string_view table = "a\tA\r\nb\tB";
    // The two lines of the table add 4 rows where a kind stores them: radio has 1 + 4, edit with
    // its code table 2 + 4, spin 2 + 4. A check box goes from 3 rows to 4 with its third state.
    for (const Case& each :
         {Case{KfEditStyleKind::CheckBox, 0, 3, ""},
          Case{KfEditStyleKind::CheckBox, KfBit(KfCheckBoxBit::ThreeStates), 4, ""},
          Case{KfEditStyleKind::Radio, 0, 5, table}, Case{KfEditStyleKind::ViewPanel, 0, 3, ""},
          Case{KfEditStyleKind::Edit, 0, 2, ""}, Case{KfEditStyleKind::Edit, KfBit(KfEditBit::CodeTable), 6, table},
          Case{KfEditStyleKind::EditMask, 0, 1, ""},
          Case{KfEditStyleKind::EditMask, KfBit(KfEditMaskBit::Spin), 6, table}}) {
        KfStyleLibraries styles;
        KfEditStyleLayout layout{.name = NameText("style"), .kind = each.kind, .options = each.options};
        // The table is also given to kinds that have no use for it; an empty table read back shows
        // that it was not stored.
        layout.codeTable = table;
        layout.fixedText = {"two", "three", "four"};
        KfWriteEditStyle(styles, layout);
        const std::optional<KfEditStyleLayout> read = KfReadEditStyle(styles, "style");
        ASSERT_TRUE(read);
        EXPECT_EQ(styles.editRows.size(), each.rows) << static_cast<int>(each.kind);
        EXPECT_EQ(read->codeTable, each.table) << static_cast<int>(each.kind);
        EXPECT_EQ(read->options, each.options);
        EXPECT_EQ(styles.editRows.front().flag, KfEditStyleBaseFlag(each.kind) | each.options);
    }
    EXPECT_EQ(KfSplitSpinRange("1~10"), std::pair("1"s, "10"s));
    EXPECT_EQ(KfSplitSpinRange("17"), std::pair("0"s, "0"s));
    // The reserved text is read by position: 2 is the type digit, 1 the focus rectangle, the rest
    // the accelerator. A first character that is no digit, as in x0, gives no type.
    const KfEditMaskReserved mask = KfReadEditMaskReserved("21&");
    EXPECT_EQ(mask.typeDigit, 2);
    EXPECT_TRUE(mask.focusRectangle);
    EXPECT_EQ(mask.accelerator, "&");
    EXPECT_EQ(KfMakeEditMaskReserved(mask), "21&");
    EXPECT_EQ(KfReadEditMaskReserved("x0").typeDigit, std::nullopt);
    EXPECT_EQ(KfReadCase(KfEditStyleKind::Edit, KfBit(KfEditBit::Upper) | KfBit(KfEditBit::Lower)), KfCase::Upper);
    EXPECT_EQ(KfReadCase(KfEditStyleKind::List, KfWithCase(KfEditStyleKind::List, 0, KfCase::Lower)), KfCase::Lower);
}

// A new style has no name yet: giving it one must not make every column without a style name it.
TEST_F(KfStyles, RenamingAStyleThatHadNoNameRenamesNothing) {
    Set(Column("ID"), "KF_FormatCode", "money");
    KfFormat& fresh = KfCreateFormat(libraries);
    // The call changes the style's name as well as the references. Assigning the new name
    // beforehand would lose the old one, which the search for references needs.
    KfRenameStyleReferences(model, "KF_FormatCode", fresh.name, "fresh");
    EXPECT_EQ(fresh.name, "fresh");
    EXPECT_EQ(Value(Column("NAME"), "KF_FormatCode"), "");
    EXPECT_EQ(ExaFindDef(set, PdmColumn::kClass.id, "KF_FormatCode")->defaultValue, "");

    KfFormat& money = KfCreateFormat(libraries);
    money.name = "money";
    KfRenameStyleReferences(model, "KF_FormatCode", money.name, "cash");
    EXPECT_EQ(Value(Column("ID"), "KF_FormatCode"), "cash");
    EXPECT_TRUE(KfFormatIsUsed(model, "cash"));
    EXPECT_FALSE(KfFormatIsUsed(model, "money"));
}

TEST_F(KfStyles, EveryLiveStyleHasAConstantOfItsTypeAndNoOtherDoes) {
    KfCreateFormat(libraries).name = "money";
    KfFormat& gone = KfCreateFormat(libraries);
    gone.name = "gone";
    gone.state = ExaState::Modified;
    KfDeleteFormat(libraries, gone);  // Only flagged, as it is not new.
    KfEditStyleLayout radio{.name = NameText("radio"), .kind = KfEditStyleKind::Radio};
    radio.codeTable = "1\tOne";
    KfWriteEditStyle(libraries, radio);
    KfSetConstantValue(set, "old", "old", kKfEditType);
    KfSyncFormatConstants(set);
    KfSyncValidRuleConstants(set);
    KfSyncEditStyleConstants(set);
    std::vector<std::string> constants;
    for (const ExaConstant& constant : ExaLive(set.constants)) {
        constants.push_back(StrCat(constant.type, " ", constant.name, "=", constant.value));
    }
    // The radio style has three rows but one constant. The format gone is flagged as deleted and
    // old has no style behind it, so neither is left.
    EXPECT_EQ(constants, (std::vector<std::string>{"(KF_Format) money=money", "(KF_Edit) radio=radio"}));

    KfFormat& money = *KfFindFormat(libraries, "money");
    money.text = "#,##0";
    EXPECT_EQ(KfFindFormatNameByText(libraries, "#,##0"), NameText("money"));
    EXPECT_EQ(KfFindFormatNameByText(libraries, "0"), std::nullopt);
    EXPECT_EQ(KfGetFormatText(libraries, "money"), KfStyleText("#,##0"));
    // The name is compared in full: 35 characters with trailing blanks are not cut or trimmed to
    // money.
    EXPECT_EQ(KfGetFormatText(libraries, StrCat("money", std::string(30, ' '))), std::nullopt);
    EXPECT_FALSE(KfFindFormat(libraries, "gone"));
    EXPECT_EQ(libraries.formats.size(), 2U);
}

}  // namespace
}  // namespace qv
