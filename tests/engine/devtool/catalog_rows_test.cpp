/*
 * Checks the catalog rows that are built from a model's columns and tables, and how two such rows
 * are compared. The fixture loads the shipped database and attribute definitions, makes one table
 * and opens a session on the model. A test changes attributes or checks, sets the object's
 * variables, builds the row and looks at its fields. The later tests change the session or fill
 * rows by hand to reach the comparison, the font heights and the owner's name.
 */
#include "engine/core/strings.h"
#include "engine/devtool/generation.h"
#include "engine/exattr/attribute_file.h"
#include "engine/pdm/attributes.h"
#include "engine/pdm/target.h"
#include "support/definitions.h"
#include "support/pdm_builder.h"
#include "support/test_host.h"

namespace qv {
namespace {

// The rows that the model gives, with the shipped definitions of the tool's attributes.
class KfCatRowsTest : public HostTest {
protected:
    // Puts the shipped attribute file among the host's files under the name that the import then
    // reads. The tests set attributes such as KF_Width by name, so the import has to succeed
    // before they run.
    KfCatRowsTest() {
        PdmSetDbmsDefinition(db.Model(), ShippedDefinition("SQLITE.DEF"));
        host.files.Put("kestrelf.exa", ReadCheckoutFile("data/attributes/kestrelf.exa").value());
        EXPECT_TRUE(ExaImportFile(set, "kestrelf.exa", ExaClash::Keep));
        db.Table("CUSTOMER").Key("ID").Column("NAME", "varchar(30)");
        db.Column("CUSTOMER", "NAME").label = "Name";
    }

    // Builds a fresh row at each call, after setting the column's variables again, so that a
    // change made between two calls shows in the second row.
    std::unique_ptr<KfCatColumnRow> Row(std::string_view code) {
        PdmColumn& column = db.Column("CUSTOMER", code);
        KfSetColumnVariables(column);
        return KfCatBuildColumnRow(session, column);
    }

    // ASSERT_TRUE can stand only in a function that returns void, and its failure leaves just this
    // helper. The test that called it goes on.
    void Set(std::string_view column, std::string_view attribute, std::string_view value) {
        ASSERT_TRUE(ExaSetValueText(set, db.Column("CUSTOMER", column), attribute, value, ExaExpand::Yes));
    }

    PdmBuilder db;
    ExaAttributeSet& set = ExaCreatePdmSet(db.Model());
    OdbConnection connection;
    // Takes the model and the connection, so it must be declared after db and connection.
    KfCatSession session{db.Model(), connection};
};

TEST_F(KfCatRowsTest, ColumnRowsFollowTheAttributes) {
    // The key column has none of these attributes set. Its sizes stay null, while justification
    // and case still get default values.
    const std::unique_ptr<KfCatColumnRow> id = Row("ID");
    EXPECT_TRUE(id->width.IsNull());
    EXPECT_TRUE(id->height.IsNull());
    EXPECT_TRUE(id->tableId.IsNull());
    EXPECT_EQ(id->dataJustify.value, 24);
    EXPECT_EQ(id->headingJustify.value, 25);
    EXPECT_EQ(id->textCase.value, 26);
    EXPECT_EQ(id->bitmap.View(), "N");
    EXPECT_FALSE(id->format || id->validRule);

    Set("NAME", "KF_Width", "1");
    Set("NAME", "KF_Height", "0.5");
    Set("NAME", "KF_DataJustify", "center");
    db.Column("CUSTOMER", "NAME").EditChecks().upperCase = true;
    const std::unique_ptr<KfCatColumnRow> name = Row("NAME");
    // Width and height have different scales: 1 gives 173 across, while 0.5 gives 76 down.
    EXPECT_EQ(name->width.value, 173);
    EXPECT_EQ(name->height.value, 76);
    EXPECT_EQ(name->dataJustify.value, 25);
    // The label gets a colon, the heading made from the same text does not.
    EXPECT_EQ(name->label.View(), "Name:");
    EXPECT_EQ(name->labelSource, KfSource::Label);
    EXPECT_EQ(name->heading.View(), "Name");
    EXPECT_EQ(name->textCase.value, 27);
    // With true the scale is the one seen for the width: half of 173 is 86.5, and the result is
    // 87, so sizes are rounded and not cut.
    EXPECT_EQ(KfSizeToCatUnits(0.5, true), 87);
}

TEST_F(KfCatRowsTest, AColumnsOwnFormatAndRangeBecomeRowsOfTheirOwn) {
    PdmColumn& name = db.Column("CUSTOMER", "NAME");
    name.EditChecks().format = "!!!";
    name.EditChecks().minimum = "A";
    name.EditChecks().maximum = "O'Z";
    // The column has a format by now, but without a code to name it no format row is made.
    EXPECT_FALSE(Row("NAME")->format);
    Set("NAME", "KF_FormatCode", "fmt_name");
    Set("NAME", "KF_ValidCode", "vld_name");
    const std::unique_ptr<KfCatColumnRow> row = Row("NAME");
    ASSERT_TRUE(row->format && row->validRule);
    EXPECT_EQ(row->format->text.View(), "!!!");
    EXPECT_EQ(row->formatSource, KfSource::Format);
    EXPECT_EQ(row->format->type.value, 80);
    // The limits of a text column are quoted and the apostrophe in O'Z is doubled. For ID below,
    // the 9 stays bare, and the missing minimum leaves out its half of the condition together with
    // the "and".
    EXPECT_EQ(row->validRule->text.View(), "@col >= 'A' and @col <= 'O''Z'");

    db.Column("CUSTOMER", "ID").EditChecks().maximum = "9";
    ASSERT_TRUE(ExaSetValueText(set, db.Column("CUSTOMER", "ID"), "KF_ValidCode", "vld_id", ExaExpand::Yes));
    EXPECT_EQ(Row("ID")->validRule->text.View(), "@col <= 9");
    // The code KF_ValidCode is still set, but with both limits empty there is nothing to check and
    // so no rule.
    name.EditChecks().minimum = name.EditChecks().maximum = "";
    EXPECT_FALSE(Row("NAME")->validRule);
}

TEST_F(KfCatRowsTest, TableRowsTakeTheirFontsOrTheDefault) {
    PdmTable& table = db.Table("CUSTOMER");
    table.label = "Customers";
    ASSERT_TRUE(ExaSetValueText(set, table, "KF_DataFont", "Courier New,12,BI", ExaExpand::Yes));
    ASSERT_TRUE(ExaSetValueText(set, table, "KF_LabelFont", "no font", ExaExpand::Yes));
    KfSetTableVariables(table);
    const std::unique_ptr<KfCatTableRow> row = KfCatBuildTableRow(session, table);
    EXPECT_EQ(row->dataFont.face.View(), "Courier New");
    EXPECT_EQ(row->dataFont.height.value, -12);
    EXPECT_EQ(row->dataFont.weight.value, 700);
    EXPECT_EQ(row->dataFont.italic.View(), "Y");
    EXPECT_EQ(row->labelFont.face.View(), "Arial");
    EXPECT_EQ(row->labelFont.height.value, -10);
    EXPECT_EQ(row->labelFont.pitch.value, 34);
    EXPECT_EQ(row->comment.View(), "Customers");
    EXPECT_EQ(row->commentSource, KfSource::Label);
    EXPECT_TRUE(row->tableId.IsNull());
}

TEST_F(KfCatRowsTest, RowsCompareByTheDataSourcesCaseAndTheirNulls) {
    const std::unique_ptr<KfCatColumnRow> a = Row("NAME");
    const std::unique_ptr<KfCatColumnRow> b = Row("NAME");
    EXPECT_TRUE(KfCatSameColumnRow(session, *a, *b));
    // Differs from "Name:" in case alone, which counts only once the session is case sensitive.
    b->label.Assign("NAME:");
    EXPECT_TRUE(KfCatSameColumnRow(session, *a, *b));
    session.caseSensitive = true;
    EXPECT_FALSE(KfCatSameColumnRow(session, *a, *b));
    // Puts the label back, so that the height is the one difference left: 0 in one row and null in
    // the other, which are not equal.
    b->label.Assign(a->label.View());
    KfSetNumber(b->height, 0);
    EXPECT_FALSE(KfCatSameColumnRow(session, *a, *b));
    // The tag still differs when the rows are found equal at the end, so it takes no part in the
    // comparison.
    b->tag.Assign("not compared");
    KfSetNumber(a->height, 0);
    EXPECT_TRUE(KfCatSameColumnRow(session, *a, *b));

    // The rows are all alike, so only the number of them can make the lists differ.
    std::vector<KfCatEditRow> three(3);
    std::vector<KfCatEditRow> two(2);
    EXPECT_FALSE(KfCatSameEditRows(session, three, two));
}

TEST_F(KfCatRowsTest, PositiveFontHeightsAreReadInTheSystemsForm) {
    KfCatTableRow row;
    KfSetNumber(row.dataFont.height, 128);
    KfSetNumber(row.headingFont.height, -12);
    // Null is marked in the length, not in the value, and must survive the conversion. Of the
    // other two, 128 becomes -20 and the negative -12 stays as it is.
    row.labelFont.height.length = kOdbNull;
    KfCatNormaliseFontHeights(row);
    EXPECT_EQ(row.dataFont.height.value, -20);
    EXPECT_EQ(row.headingFont.height.value, -12);
    EXPECT_TRUE(row.labelFont.height.IsNull());
}

// The owner is written into every statement; where the data source cannot quote it, it must be a plain name.
TEST_F(KfCatRowsTest, AnOwnerThatCannotBeQuotedMustBeAPlainName) {
    session.ownerQualified = true;
    for (const auto& [owner, plain] : {std::pair{"dbo_1", true}, {"a b", false}, {"x';--", false}, {"", false}}) {
        EXPECT_EQ(KfCatIsOwnerAcceptable(session, owner), plain) << owner;
    }
    // With a quote character the blank and even the quote inside the name are accepted.
    session.quote = '"';
    EXPECT_TRUE(KfCatIsOwnerAcceptable(session, "a \"b"));
}

}  // namespace
}  // namespace qv
