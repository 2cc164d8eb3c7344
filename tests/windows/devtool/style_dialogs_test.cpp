/*
 * Drives the dialogs of display formats and validation rules and checks that the objects naming a
 * style follow its changes. Styles live in the attribute set, while domains and columns refer to
 * them by name in attributes, so a rename or deletion has to reach the list of styles, its
 * constants and those attributes together. Each script is queued with OnDialog before the modal
 * call that runs it, and a dialog opened from another takes the next script. The expectations then
 * read the model, and its modified flag tells a refused or cancelled run from a stored one.
 */
#include "windows/devtool/style_dialogs.h"
#include "engine/devtool/style_rows.h"
#include "engine/exattr/attribute_file.h"
#include "engine/pdm/attributes.h"
#include "support/pdm_builder.h"
#include "windows/devtool/attribute_dialog_ids.h"
#include "windows/shell/dialog_ids.h"
#include "windows/support/dialog_driver.h"

namespace qv {
namespace {

// Saved formats of dates and amounts; the domain and column ORDERS.DAY name the first, ORDERS.TOTAL the second. A
// saved rule that ORDERS.TOTAL names.
class KfStyleDialogs : public DialogTest {
protected:
    KfStyleDialogs() {
        host.files.Put("kestrelf.exa", ReadCheckoutFile("data/attributes/kestrelf.exa").value());
        EXPECT_TRUE(ExaImportFile(set, "kestrelf.exa", ExaClash::Keep));
        // Follows the import, since there are no column definitions to mirror before it; the
        // domain gets its KF_FormatCode further down.
        ExaMirrorColumnDomainDefs(db.Model());
        db.Table("ORDERS").Key("ID").Column("DAY", "date").Column("TOTAL", "numeric(8,2)");
        // A name unlike the code DAY lets the usage test tell the listing by codes from the
        // listing by names.
        ObjSetName(db.Column("ORDERS", "DAY"), "Day of the order");
        // The grid shows type 82 as "Date" and type 81 as "Number".
        Saved(KfCreateFormat(set.styles), "fmt_date", "dd/mm/yyyy", 82);
        Saved(KfCreateFormat(set.styles), "fmt_money", "#,##0.00", 81);
        KfValidRule& rule = Saved(KfCreateValidRule(set.styles), "positive", "@column > 0", 81);
        rule.message = "Must be positive.";
        // The constants are made from the styles, so both calls come after the styles have their
        // names.
        KfSyncFormatConstants(set);
        KfSyncValidRuleConstants(set);
        Name(domain, "KF_FormatCode", "fmt_date");
        Name(db.Column("ORDERS", "DAY"), "KF_FormatCode", "fmt_date");
        Name(db.Column("ORDERS", "TOTAL"), "KF_FormatCode", "fmt_money");
        Name(db.Column("ORDERS", "TOTAL"), "KF_ValidCode", "positive");
        // The column keeps its own copy of the rule's message, so a change of the message has to
        // arrive in two places.
        Name(db.Column("ORDERS", "TOTAL"), "KF_ValidMsg", "Must be positive.");
        // Building the model must not count as a change, or the tests could not tell whether a
        // dialog made one.
        MdlSetModified(db.Model(), false);
    }

    // Fills a format or a rule and clears its New state, so that the dialogs meet it as one that
    // was there before. The same object is returned, which lets the caller add the message of a
    // rule.
    template <typename Style>
    static Style& Saved(Style& style, std::string_view name, std::string_view text, int16_t type) {
        style.name = name;
        style.text = text;
        style.type = type;
        style.state.Clear(ExaState::New);
        return style;
    }

    // ASSERT_TRUE returns from the function it stands in and cannot be used in a constructor, so
    // this helper carries it. A failure ends the helper, not the code that called it.
    void Name(ObjHeader& object, std::string_view attribute, std::string_view value) {
        ASSERT_TRUE(ExaSetValueText(set, object, attribute, value, ExaExpand::No));
    }

    std::string Value(std::string_view column, std::string_view name) const {
        return ExaGetValueText(set, db.Column("ORDERS", column), name, ExaExpand::No).value_or("<undefined>");
    }

    // The set and the domain are both made from the builder's model, so the builder is declared
    // first.
    PdmBuilder db;
    ExaAttributeSet& set = ExaCreatePdmSet(db.Model());
    PdmDomain& domain = db.Domain("DAY", "date");
};

TEST_F(KfStyleDialogs, FormatsAreRenamedAddedAndDeletedWithTheirReferences) {
    OnDialog([&](DialogDriver& list) {
        EXPECT_EQ(list.Column(IDC_KF_STYLES_GRID, 0), (std::vector<std::string>{"fmt_date", "fmt_money"}));
        EXPECT_EQ(list.Column(IDC_KF_STYLES_GRID, 1), (std::vector<std::string>{"Date", "Number"}));
        EXPECT_EQ(list.Column(IDC_KF_STYLES_GRID, 3), (std::vector<std::string>{"x", "x"}));
        // Cells are addressed by column and then row: this renames the first format, and 1, 2
        // below is the type of the third row.
        list.TypeInCell(IDC_KF_STYLES_GRID, 0, 0, "date_short");
        list.Click(IDC_NEW);
        EXPECT_EQ(list.Cell(IDC_KF_STYLES_GRID, 1, 2), "String");
        list.TypeInCell(IDC_KF_STYLES_GRID, 2, 2, "XXXX");
        list.TypeInCell(IDC_KF_STYLES_GRID, 1, 2, "number");
        // Moving to another row ends the editing of the new one, and that is when its empty name
        // is filled from its text.
        list.ClickCell(IDC_KF_STYLES_GRID, 0, 1);
        EXPECT_EQ(list.Cell(IDC_KF_STYLES_GRID, 0, 2), "XXXX");  // Named after its text.
        list.Click(IDOK);
    });
    EXPECT_TRUE(KfOpenFormatsDialog(nullptr, db.Model()));
    EXPECT_EQ(Value("DAY", "KF_FormatCode"), "date_short");
    EXPECT_EQ(ExaGetValueText(set, domain, "KF_FormatCode", ExaExpand::No), "date_short");
    ASSERT_NE(KfFindFormat(set.styles, "XXXX"), nullptr);
    // "number" was typed in small letters and still gives 81, the type of "Number".
    EXPECT_EQ(KfFindFormat(set.styles, "XXXX")->type, 81);
    EXPECT_NE(ExaFindConstant(set, "date_short", "(KF_Format)"), nullptr);
    EXPECT_EQ(ExaFindConstant(set, "fmt_date", "(KF_Format)"), nullptr);
    EXPECT_TRUE(MdlIsModified(db.Model()));

    OnDialog([&](DialogDriver& list) {
        // Delete acts on the selected row, so the row is selected and its name checked first.
        list.ClickCell(IDC_KF_STYLES_GRID, 0, 1);
        EXPECT_EQ(list.Cell(IDC_KF_STYLES_GRID, 0, 1), "fmt_money");
        list.Click(IDC_DELETE);
        list.Screenshot("kf_formats");
        list.Click(IDOK);
    });
    EXPECT_TRUE(KfOpenFormatsDialog(nullptr, db.Model()));
    // Deleting a format empties the attributes that named it, so no column is left with a name
    // that leads nowhere.
    EXPECT_EQ(Value("TOTAL", "KF_FormatCode"), "");
    EXPECT_EQ(KfFindFormat(set.styles, "fmt_money"), nullptr);
}

TEST_F(KfStyleDialogs, ARowIsRefusedWithoutANameOrWithAnotherRowsName) {
    OnDialog([&](DialogDriver& list) {
        list.TypeInCell(IDC_KF_STYLES_GRID, 0, 1, "fmt_date");
        list.Click(IDOK);
        EXPECT_EQ(TakeBoxes(), BoxIds{26526});
        // The text is emptied along with the name, because a row with a text would take its name
        // from there and pass.
        list.TypeInCell(IDC_KF_STYLES_GRID, 0, 1, "");
        list.TypeInCell(IDC_KF_STYLES_GRID, 2, 1, "");
        list.Click(IDOK);
        EXPECT_EQ(TakeBoxes(), BoxIds{20512});
        // The answer has to be waiting before the click, since Cancel asks its question at once
        // when there are edits.
        Answer(MsgAnswer::Yes);
        list.Click(IDCANCEL);
        EXPECT_EQ(TakeBoxes(), BoxIds{26025});
    });
    EXPECT_FALSE(KfOpenFormatsDialog(nullptr, db.Model()));
    EXPECT_EQ(Value("TOTAL", "KF_FormatCode"), "fmt_money");
    EXPECT_FALSE(MdlIsModified(db.Model()));

    OnDialog([&](DialogDriver& list) { list.Click(IDCANCEL); });  // Nothing changed: no question.
    EXPECT_FALSE(KfOpenFormatsDialog(nullptr, db.Model()));
}

TEST_F(KfStyleDialogs, ARulesTextTakesTheObjectsCodeAndItemsWhereTheCaretWas) {
    PdmColumn& total = db.Column("ORDERS", "TOTAL");
    OnDialog([&](DialogDriver& list) {
        // The button carries the column's code in small letters behind an "@": TOTAL gives
        // "@total".
        EXPECT_EQ(list.Text(IDC_KF_RULE_OBJECT), "@total");
        EXPECT_EQ(list.Text(IDC_KF_RULE_TEXT), "@column > 0");
        EXPECT_EQ(list.Text(IDC_KF_RULE_MESSAGE), "Must be positive.");
        list.SetText(IDC_KF_RULE_TEXT, "");
        // The text is put together from three sources: the button adds "@total", the item adds
        // ">", and the typed " 1" ends it, giving "@total> 1". The typing reaches the text only if
        // the focus and the caret return there after each click.
        list.Click(IDC_KF_RULE_OBJECT);
        list.ClickItem(IDC_KF_RULE_ITEMS, 4);
        list.Type(" 1");
        list.SetText(IDC_KF_RULE_MESSAGE, "At least 2.");
        list.Screenshot("kf_validation_rules");
        list.Click(IDOK);
    });
    EXPECT_TRUE(KfOpenValidRulesDialog(nullptr, db.Model(), &total));
    EXPECT_EQ(KfFindValidRule(set.styles, "positive")->text, "@total> 1");
    // The new message is stored in the rule and also copied to the column that names the rule.
    EXPECT_EQ(Value("TOTAL", "KF_ValidMsg"), "At least 2.");
}

TEST_F(KfStyleDialogs, WhereUsedListsTheDomainsThenTheColumnsByCodeOrName) {
    OnDialog([&](DialogDriver& list) {
        list.ClickCell(IDC_KF_STYLES_GRID, 0, 0);
        // The usage dialog opens on top of the list and takes the second script. The Cancel after
        // it is for the list, once the usage dialog has closed.
        list.Click(IDC_REFERENCE);
        list.Click(IDCANCEL);
    });
    OnDialog([&](DialogDriver& usage) {
        EXPECT_TRUE(usage.IsChecked(IDC_KF_USAGE_CODES));
        EXPECT_EQ(usage.Items(IDC_KF_USAGE_LIST).size(), 2u);  // Drawn from the table that the engine fills.
        usage.Screenshot("kf_style_usage");
        usage.Click(IDC_KF_USAGE_NAMES);
        usage.Screenshot("kf_style_usage_names");
        usage.Click(IDOK);
    });
    EXPECT_FALSE(KfOpenFormatsDialog(nullptr, db.Model()));
    // The list box gives a count but no texts, so the order and wording are checked on the
    // engine's own table: the domain first, then the column behind its table's code.
    const auto users = KfListStyleUsers(db.Model(), "KF_FormatCode", "fmt_date", false);
    ASSERT_EQ(users.size(), 2u);
    EXPECT_EQ(users[0].object, "DAY");
    EXPECT_EQ(users[1].object, "ORDERS.DAY");
    EXPECT_EQ(KfListStyleUsers(db.Model(), "KF_FormatCode", "fmt_date", true)[1].object, "ORDERS.Day of the order");
}

}  // namespace
}  // namespace qv
