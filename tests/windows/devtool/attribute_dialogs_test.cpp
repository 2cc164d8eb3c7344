/*
 * Checks that the attribute dialogs for columns and domains store what the user enters and leave
 * the rest as it was. Each test prepares a small model, queues scripts with OnDialog, then opens a
 * dialog, which runs them. Within a script the user turns from one object to another, so edits to
 * several objects are checked after a single opening. The stored values are read back from the
 * attribute set, and the letter case from the checks of the column.
 */
#include "windows/devtool/attribute_dialogs.h"
#include "engine/devtool/styles.h"
#include "engine/exattr/attribute_file.h"
#include "engine/pdm/attributes.h"
#include "engine/pdm/kf_types.h"
#include "support/definitions.h"
#include "support/pdm_builder.h"
#include "windows/devtool/attribute_dialog_ids.h"
#include "windows/support/dialog_driver.h"

namespace qv {
namespace {

// Two tables, one of whose columns are in a domain, under the shipped definitions of the tool's attributes and with
// a display format that the model names.
class KfColumnAttrDialogs : public DialogTest {
protected:
    // The attribute definitions are imported before a test sets or reads a KF_ value, and the
    // styles exist before the tables that the dialogs show. The domain is already there when the
    // body runs, because it is a member initialised from db.
    KfColumnAttrDialogs() {
        db.Model().definition = ShippedDefinition("SQLITE.DEF");
        host.files.Put("kestrelf.exa", ReadCheckoutFile("data/attributes/kestrelf.exa").value());
        EXPECT_TRUE(ExaImportFile(set, "kestrelf.exa", ExaClash::Keep));
        ExaMirrorColumnDomainDefs(db.Model());
        // One format for dates and one for numbers, so that a list can be seen to offer just those
        // that fit the type of the column.
        for (const auto& [name, type] :
             {std::pair{"fmt_date", KfTypeClass::Date}, {"fmt_money", KfTypeClass::Number}}) {
            KfFormat& format = KfCreateFormat(set.styles);
            format.name = name;
            format.text = "text of " + std::string(name);
            format.type = static_cast<int16_t>(type);
        }
        // Two kinds of edit style, so that filtering the style list by kind makes a visible
        // difference.
        for (const auto& [name, kind] :
             {std::pair{"codes", KfEditStyleKind::List}, {"flag", KfEditStyleKind::CheckBox}}) {
            KfEditStyle& head = KfCreateEditStyle(set.styles);
            head.name = name;
            head.type = static_cast<int16_t>(kind);
            head.sequence = 1;
        }
        KfSyncFormatConstants(set);
        db.Table("ORDERS").Key("ID").Column("DAY", "date").Column("CODE", "char(4)").InDomain(domain);
        db.Table("ITEMS").Key("NUM").Column("KIND", "char(4)").InDomain(domain);
    }

    // Reads the text unexpanded, so a value such as %ColumnLabel%: comes back as stored.
    // "<undefined>" tells a missing value from one that is there but empty.
    std::string Value(const ObjHeader& object, std::string_view name) const {
        return ExaGetValueText(set, object, name, ExaExpand::No).value_or("<undefined>");
    }

    // The order matters: set and domain are both initialised from db, so db must be declared
    // first.
    PdmBuilder db;
    ExaAttributeSet& set = ExaCreatePdmSet(db.Model());
    PdmDomain& domain = db.Domain("CODE", "char(4)");
};

TEST_F(KfColumnAttrDialogs, EachColumnKeepsWhatWasStoredAndWhatTheListsCannotOffer) {
    PdmColumn& day = db.Column("ORDERS", "DAY");
    PdmColumn& kind = db.Column("ITEMS", "KIND");
    ASSERT_TRUE(ExaSetValueText(set, day, "KF_DataJustify", "RIGHT", ExaExpand::No));
    // No rule of this name is created, so the list cannot offer it; the dialog still has to show
    // it and keep it through OK.
    ASSERT_TRUE(ExaSetValueText(set, day, "KF_ValidCode", "rule_gone", ExaExpand::No));
    ASSERT_TRUE(ExaSetValueText(set, day, "KF_EditCode", "codes", ExaExpand::No));
    // This is the column's own display format, not a style of the library. Choosing "(Default)"
    // further down turns it into the format cf_ITEMS_KIND with the text "!!!!".
    kind.EditChecks().format = "!!!!";
    OnDialog([&](DialogDriver& dialog) {
        EXPECT_EQ(dialog.Items(IDC_KF_ATTR_TABLE), (std::vector<std::string>{"ORDERS", "ITEMS"}));
        EXPECT_EQ(dialog.Items(IDC_KF_ATTR_COLUMN), (std::vector<std::string>{"ID", "DAY", "CODE"}));
        EXPECT_EQ(dialog.Text(IDC_KF_ATTR_COLUMN), "DAY");
        EXPECT_EQ(dialog.FocusedId(), IDC_KF_ATTR_EDIT_KIND);
        // DAY is a date, so fmt_date is offered and fmt_money, a number format, is not.
        EXPECT_EQ(dialog.Items(IDC_KF_ATTR_FORMAT), (std::vector<std::string>{"(None)", "(Default)", "fmt_date"}));
        EXPECT_EQ(dialog.Text(IDC_KF_ATTR_DATA_JUSTIFY), "right");
        EXPECT_EQ(dialog.Text(IDC_KF_ATTR_LABEL_JUSTIFY), "left");
        EXPECT_EQ(dialog.Text(IDC_KF_ATTR_VALID_RULE), "rule_gone");
        EXPECT_EQ(dialog.Text(IDC_KF_ATTR_LABEL), "%ColumnLabel%:");
        EXPECT_EQ(dialog.Text(IDC_KF_ATTR_CASE), "Any");
        EXPECT_EQ(dialog.Items(IDC_KF_ATTR_INITIAL_VALUE), (std::vector<std::string>{"Set To Zero", "Set To Null"}));
        // The kind follows from the stored style: "codes" is a List style, so the style list
        // starts out without "flag". With "(Any Kind)" both are offered and "codes" stays
        // selected.
        EXPECT_EQ(dialog.Text(IDC_KF_ATTR_EDIT_KIND), "Drop-Down List");
        EXPECT_EQ(dialog.Items(IDC_KF_ATTR_EDIT_STYLE), (std::vector<std::string>{"(None)", "codes"}));
        dialog.Choose(IDC_KF_ATTR_EDIT_KIND, "(Any Kind)");
        EXPECT_EQ(dialog.Items(IDC_KF_ATTR_EDIT_STYLE), (std::vector<std::string>{"(None)", "codes", "flag"}));
        EXPECT_EQ(dialog.Text(IDC_KF_ATTR_EDIT_STYLE), "codes");
        dialog.Choose(IDC_KF_ATTR_FORMAT, "fmt_date");
        // The header comes back as "Order day": blanks at the ends are dropped and a run inside
        // becomes one.
        dialog.SetText(IDC_KF_ATTR_HEADER, " Order   day ");
        dialog.Choose(IDC_KF_ATTR_CASE, "UPPER");
        dialog.Click(IDC_KF_ATTR_BITMAP);
        dialog.Screenshot("kf_column_attributes");

        // Turning to another table must not lose the edits to DAY, which are checked after the
        // dialog has closed.
        dialog.Choose(IDC_KF_ATTR_TABLE, "ITEMS");
        EXPECT_EQ(dialog.Items(IDC_KF_ATTR_COLUMN), (std::vector<std::string>{"NUM", "KIND"}));
        EXPECT_EQ(dialog.Text(IDC_KF_ATTR_COLUMN), "NUM");
        EXPECT_EQ(dialog.Text(IDC_KF_ATTR_FORMAT), "(None)");
        dialog.Choose(IDC_KF_ATTR_COLUMN, "KIND");
        dialog.SetText(IDC_KF_ATTR_WIDTH, "12");
        dialog.Choose(IDC_KF_ATTR_INITIAL_VALUE, "Set To Null");
        // KIND is char(4), so neither the date nor the number format fits and just the two fixed
        // choices remain.
        EXPECT_EQ(dialog.Items(IDC_KF_ATTR_FORMAT), (std::vector<std::string>{"(None)", "(Default)"}));
        dialog.Choose(IDC_KF_ATTR_FORMAT, "(Default)");
        dialog.Click(IDOK);
    });
    EXPECT_TRUE(KfOpenColumnAttrDialog(nullptr, db.Model(), &day));

    EXPECT_EQ(Value(day, "KF_FormatCode"), "fmt_date");
    EXPECT_EQ(Value(day, "KF_FormatText"), "text of fmt_date");
    EXPECT_EQ(Value(day, "KF_EditCode"), "codes");
    EXPECT_EQ(Value(kind, "KF_FormatCode"), "cf_ITEMS_KIND");
    EXPECT_EQ(Value(kind, "KF_FormatText"), "!!!!");
    EXPECT_EQ(Value(day, "KF_Header"), "Order day");
    EXPECT_EQ(Value(day, "KF_BitMap"), "TRUE");
    EXPECT_EQ(Value(day, "KF_DataJustify"), "RIGHT");  // Shown lower-cased, the same value.
    EXPECT_EQ(Value(day, "KF_ValidCode"), "rule_gone");
    EXPECT_TRUE(day.Checks().upperCase && day.flags.Has(ObjFlag::Modified));
    EXPECT_EQ(Value(kind, "KF_Width"), "12");
    EXPECT_EQ(Value(kind, "KF_InitValue"), "Set To Null");
    // NUM was shown when the table changed but never edited, so the width typed for KIND must not
    // reach it.
    EXPECT_EQ(Value(db.Column("ITEMS", "NUM"), "KF_Width"), "");
    EXPECT_TRUE(MdlIsModified(db.Model()));
}

// A format renamed in the library is the column's under its new name.
TEST_F(KfColumnAttrDialogs, TheFormatsButtonListsTheLibraryAgain) {
    PdmColumn& day = db.Column("ORDERS", "DAY");
    ASSERT_TRUE(ExaSetValueText(set, day, "KF_FormatCode", "fmt_date", ExaExpand::No));
    // Two scripts are queued for one opening. The first runs in the attribute dialog, and its
    // click on the Formats button opens the library dialog, which takes the second. The checks
    // after the click therefore see the renamed format.
    OnDialog([&](DialogDriver& dialog) {
        EXPECT_EQ(dialog.Text(IDC_KF_ATTR_FORMAT), "fmt_date");
        dialog.Click(IDC_KF_ATTR_FORMATS);
        EXPECT_EQ(dialog.Items(IDC_KF_ATTR_FORMAT), (std::vector<std::string>{"(None)", "(Default)", "date_iso"}));
        EXPECT_EQ(dialog.Text(IDC_KF_ATTR_FORMAT), "date_iso");
        dialog.Click(IDOK);
    });
    OnDialog([&](DialogDriver& formats) {
        formats.TypeInCell(IDC_KF_STYLES_GRID, 0, 0, "date_iso");
        formats.Click(IDOK);
    });
    EXPECT_TRUE(KfOpenColumnAttrDialog(nullptr, db.Model(), &day));
    EXPECT_EQ(Value(day, "KF_FormatCode"), "date_iso");
}

// Cancel keeps what was stored when the user turned to another object, and nothing after.
TEST_F(KfColumnAttrDialogs, ADomainGivesItsCaseToItsColumnsAndItsValuesWhenTheUserAgrees) {
    PdmDomain& other = db.Domain("NAME", "varchar(30)");
    OnDialog([&](DialogDriver& dialog) {
        EXPECT_EQ(dialog.Items(IDC_KF_ATTR_DOMAIN), (std::vector<std::string>{"CODE", "NAME"}));
        dialog.SetText(IDC_KF_ATTR_LABEL, "Code:");
        dialog.Choose(IDC_KF_ATTR_CASE, "UPPER");
        dialog.Screenshot("kf_domain_attributes");
        // The answer has to be ready beforehand, because choosing the other domain stores CODE and
        // raises the question at once.
        Answer(MsgAnswer::Yes);
        dialog.Choose(IDC_KF_ATTR_DOMAIN, "NAME");
        EXPECT_EQ(TakeBoxes(), BoxIds{3120});
        EXPECT_EQ(dialog.Text(IDC_KF_ATTR_LABEL), "%ColumnLabel%:");
        // The user does not turn to another domain after this edit, so Cancel drops it and NAME
        // keeps its default label.
        dialog.SetText(IDC_KF_ATTR_LABEL, "Name:");
        dialog.Click(IDCANCEL);
    });
    // Without a domain to start from, the dialog opens on the first one, CODE, which is where
    // "Code:" ends up.
    EXPECT_FALSE(KfOpenDomainAttrDialog(nullptr, db.Model(), nullptr));

    // These two columns are in the domain CODE; DAY is not, and has to stay without the upper
    // case.
    for (const PdmColumn* column : {&db.Column("ORDERS", "CODE"), &db.Column("ITEMS", "KIND")}) {
        EXPECT_TRUE(column->Checks().upperCase);
        EXPECT_EQ(Value(*column, "KF_Label"), "Code:");
    }
    EXPECT_FALSE(db.Column("ORDERS", "DAY").Checks().upperCase);
    EXPECT_EQ(Value(domain, "KF_Label"), "Code:");
    EXPECT_EQ(Value(other, "KF_Label"), "%ColumnLabel%:");
}

}  // namespace
}  // namespace qv
