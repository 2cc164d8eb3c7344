#include "engine/appgen/comparison.h"

#include <gtest/gtest.h>

#include "engine/appgen/attribute_names.h"
#include "engine/appgen/generator_fixture.h"
#include "engine/exattr/attribute_file.h"
#include "engine/pdm/attributes.h"
#include "engine/pdm/file.h"
#include "support/pdm_document.h"

namespace qv {
namespace {

// The open model against a copy of itself that the test then changes, as the model file was.
class AgnComparison : public GeneratorTest {
protected:
    AgnComparison() {
        Fill(db);
        Fill(file);
        ExaAttributeSet& fileSet = ExaCreatePdmSet(file.Model());
        EXPECT_TRUE(ExaImportFile(fileSet, "kestrelf.exa", ExaClash::Keep));
    }

    static void Fill(PdmBuilder& model) {
        model.Table("CUSTOMER").Key("ID").Column("NAME", "varchar(30)");
        model.Table("ORDERS").Key("NUM").Column("CUST").Column("DAY", "date");
        model.Table("ITEM").Key("ID");
        model.Reference("CUSTOMER", "ORDERS", {"CUST"});
        model.Reference("ORDERS", "ITEM");
        model.View("V_ORDERS", "select NUM, DAY from ORDERS", {"ORDERS"});
    }

    std::string Changed() { return PdmCodesOf(PdmListChangedObjects(db.Model(), file.Model())); }

    PdmBuilder file;
};

TEST_F(AgnComparison, AnUnchangedModelListsNothing) {
    db.Column("ORDERS", "DAY").dataType = "DATE";
    EXPECT_EQ(Changed(), "") << "a type that changed only its case";
}

TEST_F(AgnComparison, ColumnsChangeTheirTableAndTablesTheirReferences) {
    ObjSetCode(db.Column("CUSTOMER", "NAME"), "FULL_NAME");
    EXPECT_EQ(Changed(), "CUSTOMER FK_ORDERS_CUSTOMER");
    ObjDelete(file.Column("ITEM", "ID"));
    EXPECT_EQ(Changed(), "CUSTOMER ITEM FK_ORDERS_CUSTOMER FK_ITEM_ORDERS") << "a column the file lacks";
    ObjDelete(db.Column("ORDERS", "DAY"));
    EXPECT_EQ(Changed(), "CUSTOMER ORDERS ITEM FK_ORDERS_CUSTOMER FK_ITEM_ORDERS") << "a column the model lost";
}

TEST_F(AgnComparison, ViewsChangeWithTheirQueryAndObjectsWithTheirAttributes) {
    MdlFindObjectByCode<PdmView>(db.Model(), "V_ORDERS")->query.whereItems.push_back({"", "NUM", ">", "0", ""});
    Set(*MdlFindObjectByCode<PdmReference>(db.Model(), "FK_ITEM_ORDERS"), text::kAgnAttrWindowTitle, "Items");
    EXPECT_EQ(Changed(), "V_ORDERS FK_ITEM_ORDERS");
}

TEST_F(AgnComparison, AReferenceChangesWithTheViewItShowsAsMaster) {
    PdmView& view = *MdlFindObjectByCode<PdmView>(db.Model(), "V_ORDERS");
    view.key = 77;
    Set(*MdlFindObjectByCode<PdmReference>(db.Model(), "FK_ITEM_ORDERS"), text::kAgnAttrMasterObject, "77");
    Set(*MdlFindObjectByCode<PdmReference>(file.Model(), "FK_ITEM_ORDERS"), text::kAgnAttrMasterObject, "77");
    view.query.orderByItems.push_back({"DAY", "desc"});
    EXPECT_EQ(Changed(), "V_ORDERS FK_ITEM_ORDERS");
}

TEST_F(AgnComparison, GeneratedObjectsAreMatchedByTheirSourceAfterARenaming) {
    for (PdmBuilder* model : {&db, &file}) model->Table("ORDERS")->sourceCode = "ORDER";
    ObjSetCode(db.Table("ORDERS"), "SALES_ORDER");
    EXPECT_EQ(Changed(), "SALES_ORDER FK_ORDERS_CUSTOMER FK_ITEM_ORDERS") << "matched, but its code differs";
    file.Table("ORDERS")->sourceCode = "OTHER";
    PdmTable& renamed = db.Table("SALES_ORDER");
    ObjSetCode(renamed, "ORDERS");
    EXPECT_EQ(Changed(), "ORDERS FK_ORDERS_CUSTOMER FK_ITEM_ORDERS") << "two sources: no match by code";
}

TEST_F(AgnComparison, ReadsTheModelFileWithItsAttributes) {
    PdmDesk desk;
    desk.UseSqlite();
    Fill(desk.db);
    ExaAttributeSet& saved = ExaCreatePdmSet(desk.document.Root());
    ASSERT_TRUE(ExaImportFile(saved, "kestrelf.exa", ExaClash::Keep));
    ASSERT_TRUE(ExaSetValueText(saved, desk.db.Table("ORDERS"), text::kAgnAttrWindowTitle.wording,
                                "Orders of %TableCode%", ExaExpand::Yes));
    ASSERT_TRUE(MdlSaveCopy(kPdmFileKind, "C:\\WORK\\OLD.PDM",
                            [&](FilStream& stream) { return PdmWriteModel(stream, desk.document); }));
    Set(db.Table("ORDERS"), text::kAgnAttrWindowTitle, "Orders of ORDERS");
    EXPECT_EQ(PdmCodesOf(PdmListChangedObjects(db.Model(), "C:\\WORK\\OLD.PDM").value()), "")
        << "values compare with their variables in place";
    Set(db.Table("ORDERS"), text::kAgnAttrWindowTitle, "Sales");
    EXPECT_EQ(PdmCodesOf(PdmListChangedObjects(db.Model(), "C:\\WORK\\OLD.PDM").value()),
              "ORDERS FK_ORDERS_CUSTOMER FK_ITEM_ORDERS");
}

TEST_F(AgnComparison, AFileThatCannotBeReadGivesNothing) {
    EXPECT_EQ(PdmListChangedObjects(db.Model(), "C:\\WORK\\MISSING.PDM"), std::nullopt);
    TakeBoxes();
}

}  // namespace
}  // namespace qv
