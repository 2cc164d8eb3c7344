#include "engine/devtool/column_attributes.h"
#include "engine/exattr/attribute_file.h"
#include "engine/pdm/attributes.h"
#include "support/pdm_builder.h"
#include "support/test_host.h"

namespace qv {
namespace {

// A domain with two columns, and a column of its own, under the shipped definitions of the tool's attributes.
class KfColumnAttributesTest : public HostTest {
protected:
    KfColumnAttributesTest() {
        host.files.Put("kestrelf.exa", ReadCheckoutFile("data/attributes/kestrelf.exa").value());
        EXPECT_TRUE(ExaImportFile(set, "kestrelf.exa", ExaClash::Keep));
        ExaMirrorColumnDomainDefs(db.Model());
        db.Table("T").Column("A", "char(4)").InDomain(domain).Column("B", "char(4)").InDomain(domain).Column("C");
        db.Column("T", "B").upperCase = true;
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
    EXPECT_TRUE(column.lowerCase && !column.upperCase && column.flags.Has(ObjFlag::Modified));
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
    EXPECT_TRUE(domain.upperCase && a.upperCase && b.upperCase);
    EXPECT_FALSE(c.upperCase);
    EXPECT_TRUE(a.flags.Has(ObjFlag::Modified));
    EXPECT_FALSE(b.flags.Has(ObjFlag::Modified));  // It was upper-case already.
    EXPECT_FALSE(c.flags.Has(ObjFlag::Modified));
    // The values themselves go to the columns only when the user agrees to it.
    EXPECT_EQ(Value(a, "KF_Label"), "%ColumnLabel%:");

    attributes = KfReadColumnAttributes(set, domain);
    EXPECT_EQ(attributes.label, "Code:");
    EXPECT_FALSE(KfStoreColumnAttributes(set, domain, attributes));  // The same again.
}

}  // namespace
}  // namespace qv
