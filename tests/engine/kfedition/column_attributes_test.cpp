#include "engine/devtool/column_attributes.h"
#include "engine/exattr/attribute_file.h"
#include "engine/pdm/attributes.h"
#include "engine/pdm/kf_types.h"
#include "support/definitions.h"
#include "support/pdm_builder.h"
#include "support/test_host.h"

namespace qv {
namespace {

// A domain with two columns, and a column of its own, under the shipped definitions of the tool's attributes.
class KfColumnAttributesTest : public HostTest {
protected:
    KfColumnAttributesTest() {
        db.Model().definition = ShippedDefinition("SQLITE.DEF");
        host.files.Put("kestrelf.exa", ReadCheckoutFile("data/attributes/kestrelf.exa").value());
        EXPECT_TRUE(ExaImportFile(set, "kestrelf.exa", ExaClash::Keep));
        ExaMirrorColumnDomainDefs(db.Model());
        db.Table("T").Column("A", "char(4)").InDomain(domain).Column("B", "char(4)").InDomain(domain).Column("C");
        db.Column("T", "B").EditChecks().upperCase = true;
        for (PdmColumn& column : MdlListObjectsOfClass<PdmColumn>(db.Model())) column.flags.Clear(ObjFlag::Modified);
        MdlSetModified(db.Model(), false);
    }

    std::optional<std::string> Value(const ObjHeader& object, std::string_view name) const {
        return ExaGetValueText(set, object, name, ExaExpand::No);
    }

    PdmBuilder db;
    ExaAttributeSet& set = ExaCreatePdmSet(db.Model());
    PdmDomain& domain = db.Domain("CODE", "char(4)");
};

TEST_F(KfColumnAttributesTest, WhatIsStoredReadsBackAsTheListsShowIt) {
    PdmColumn& column = db.Column("T", "C");
    // Shown and stored again, a default stays a default, though the lists show it lower-cased.
    EXPECT_FALSE(KfStoreColumnAttributes(set, column, KfReadColumnAttributes(set, column)));
    EXPECT_FALSE(ExaFindDef(set, PdmColumn::kClass.id, "KF_LabelJustify")->values.HasLive());
    ASSERT_TRUE(ExaSetValueText(set, column, "KF_DataJustify", "RIGHT", ExaExpand::No));
    KfColumnAttributes attributes = KfReadColumnAttributes(set, column);
    EXPECT_EQ(attributes.dataJustify, "right");
    EXPECT_EQ(attributes.labelJustify, "left");  // The shipped default, "Left".
    EXPECT_EQ(attributes.label, "%ColumnLabel%:");
    EXPECT_FALSE(attributes.bitmap);

    attributes.header = "  Order   date ";
    attributes.formatCode = "fmt_date";
    attributes.bitmap = true;
    attributes.width = "12.5";
    attributes.textCase = KfTextCase::Lower;
    EXPECT_FALSE(KfStoreColumnAttributes(set, column, attributes));
    EXPECT_EQ(Value(column, "KF_Header"), "Order date");
    EXPECT_EQ(Value(column, "KF_FormatCode"), "fmt_date");
    EXPECT_EQ(Value(column, "KF_BitMap"), "TRUE");
    EXPECT_EQ(Value(column, "KF_Width"), "12.5");
    EXPECT_TRUE(column.Checks().lowerCase && !column.Checks().upperCase && column.flags.Has(ObjFlag::Modified));
    EXPECT_TRUE(MdlIsModified(db.Model()));

    attributes = KfReadColumnAttributes(set, column);
    EXPECT_EQ(attributes.textCase, KfTextCase::Lower);
    EXPECT_TRUE(attributes.bitmap);
    attributes.formatCode.clear();  // "(None)"
    EXPECT_FALSE(KfStoreColumnAttributes(set, column, attributes));
    EXPECT_EQ(Value(column, "KF_FormatCode"), "");
}

TEST_F(KfColumnAttributesTest, ADomainsCaseReachesItsColumnsAndItsValuesChangeIsReported) {
    KfColumnAttributes attributes = KfReadColumnAttributes(set, domain);
    attributes.textCase = KfTextCase::Upper;
    attributes.label = "Code:";
    EXPECT_TRUE(KfStoreColumnAttributes(set, domain, attributes));
    const PdmColumn& a = db.Column("T", "A");
    const PdmColumn& b = db.Column("T", "B");
    const PdmColumn& c = db.Column("T", "C");
    EXPECT_TRUE(domain.Checks().upperCase && a.Checks().upperCase && b.Checks().upperCase);
    EXPECT_FALSE(c.Checks().upperCase);
    EXPECT_TRUE(a.flags.Has(ObjFlag::Modified));
    EXPECT_FALSE(b.flags.Has(ObjFlag::Modified));  // It was upper-case already.
    EXPECT_FALSE(c.flags.Has(ObjFlag::Modified));
    // The values themselves go to the columns only when the user agrees to it.
    EXPECT_EQ(Value(a, "KF_Label"), "%ColumnLabel%:");

    attributes = KfReadColumnAttributes(set, domain);
    EXPECT_EQ(attributes.label, "Code:");
    EXPECT_FALSE(KfStoreColumnAttributes(set, domain, attributes));  // The same again.
}

// "(Default)" asks for the style made from the object's own format or check: without one nothing is made; with one,
// the object names it and carries its text. A style chosen by name gives its text and message.
TEST_F(KfColumnAttributesTest, DefaultStylesAreMadeFromTheObjectAndNamedStylesGiveTheirTexts) {
    PdmColumn& a = db.Column("T", "A");
    PdmColumn& c = db.Column("T", "C");
    KfColumnAttributes attributes = KfReadColumnAttributes(set, c);
    attributes.formatCode = attributes.validCode = "(Default)";
    KfStoreColumnAttributes(set, c, attributes);
    EXPECT_EQ(Value(c, "KF_FormatCode"), "(Default)");
    EXPECT_EQ(Value(c, "KF_ValidCode"), "(Default)");
    EXPECT_TRUE(set.styles.formats.empty() && set.styles.validRules.empty());

    c.EditChecks().format = "99.99";
    c.EditChecks().minimum = "1";
    KfStoreColumnAttributes(set, c, attributes);
    EXPECT_EQ(Value(c, "KF_FormatCode"), "cf_T_C");
    EXPECT_EQ(Value(c, "KF_FormatText"), "99.99");
    EXPECT_EQ(Value(c, "KF_ValidCode"), "cr_T_C");
    EXPECT_EQ(Value(c, "KF_ValidText"), "@column >= 1");
    const KfFormat* made = KfFindFormat(set.styles, "cf_T_C");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->generator, c.key);
    EXPECT_NE(ExaFindConstant(set, "cf_T_C", "(KF_Format)"), nullptr);

    KfValidRule& rule = KfCreateValidRule(set.styles);
    rule.name = "positive";
    rule.text = "@column > 0";
    rule.message = "Must be positive.";
    rule.type = static_cast<int16_t>(KfTypeClass::Number);
    attributes = KfReadColumnAttributes(set, a);
    attributes.validCode = "positive";
    KfStoreColumnAttributes(set, a, attributes);
    EXPECT_EQ(Value(a, "KF_ValidText"), "@column > 0");
    EXPECT_EQ(Value(a, "KF_ValidMsg"), "Must be positive.");

    // Storing a domain's "(Default)" is a change of its values, though the value ends as the style's name.
    domain.EditChecks().format = "XXXX";
    attributes = KfReadColumnAttributes(set, domain);
    attributes.formatCode = "(Default)";
    EXPECT_TRUE(KfStoreColumnAttributes(set, domain, attributes));
    EXPECT_EQ(Value(domain, "KF_FormatCode"), "df_CODE");
    EXPECT_FALSE(KfStoreColumnAttributes(set, domain, KfReadColumnAttributes(set, domain)));
}

// Formats and rules are offered by the class of the object's data type, all of them to one without a type; edit
// styles by kind.
TEST_F(KfColumnAttributesTest, TheListsOfferTheStylesOfTheObjectsTypeClassOrKind) {
    const auto format = [&](std::string_view name, KfTypeClass type) {
        KfFormat& made = KfCreateFormat(set.styles);
        made.name = name;
        made.type = static_cast<int16_t>(type);
    };
    format("money", KfTypeClass::Number);
    format("day", KfTypeClass::Date);
    format("gone", KfTypeClass::Number);
    KfFormat& gone = *KfFindFormat(set.styles, "gone");
    gone.state.Clear(ExaState::New);
    KfDeleteFormat(set.styles, gone);
    EXPECT_EQ(KfFormatNamesFor(set, db.Column("T", "C")), (std::vector<std::string>{"money"}));
    EXPECT_TRUE(KfFormatNamesFor(set, domain).empty());
    PdmDomain& untyped = db.Domain("ANY", "");
    EXPECT_EQ(KfFormatNamesFor(set, untyped), (std::vector<std::string>{"money", "day"}));

    for (const auto& [name, kind] :
         {std::pair{"yes_no", KfEditStyleKind::CheckBox}, {"codes", KfEditStyleKind::List}}) {
        KfEditStyle& head = KfCreateEditStyle(set.styles);
        head.name = name;
        head.type = static_cast<int16_t>(kind);
        head.sequence = 1;
    }
    EXPECT_EQ(KfEditStyleNames(set, KfEditStyleKind::List), (std::vector<std::string>{"codes"}));
    EXPECT_EQ(KfEditStyleNames(set, std::nullopt), (std::vector<std::string>{"yes_no", "codes"}));
    EXPECT_EQ(KfEditStyleKindNamed(set, "yes_no"), KfEditStyleKind::CheckBox);
    EXPECT_EQ(KfEditStyleKindNamed(set, "none"), std::nullopt);
}

}  // namespace
}  // namespace qv
