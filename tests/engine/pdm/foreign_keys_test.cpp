// What becomes of a child's foreign-key columns when its parent, or the reference to it, goes.
#include "engine/core/scope.h"
#include "engine/diagram/document/undo.h"
#include "engine/diagram/editing/selection.h"
#include "engine/diagram/symbols/object_symbols.h"
#include "engine/pdm/placement.h"
#include "engine/pdm/references.h"
#include "support/pdm_document.h"
#include "support/test_host.h"

namespace qv {
namespace {

// ORDERS takes CUSTOMER's key twice, through two references that share its column; LINE takes ORDERS's.
class ForeignKeys : public HostTest, public PdmDesk, public testing::WithParamInterface<bool> {
protected:
    ForeignKeys() : keepFlag_(PdmSuspendAutoMigr()) {
        UseSqlite();
        PdmSetAutoMigrFkey(AutoMigrates());
        db.Table("CUSTOMER").Key("ID");
        db.Table("ORDERS").Key("NUM").Column("ID").Column("DAY", "date");
        db.Table("LINE").Key("POS");
        db.Reference("CUSTOMER", "ORDERS", {"ID"});
        billedTo = &db.Reference("CUSTOMER", "ORDERS", {"ID"});
        db.Reference("ORDERS", "LINE");
        PdmPlaceMissingSymbols(document);
    }
    ~ForeignKeys() override { PdmSetAutoMigrFkey(false); }

    static bool AutoMigrates() { return GetParam(); }
    // Columns that a reference made go with it; the others only cease to be foreign keys.
    static std::string Orphaned(std::string_view made, std::string_view linked) {
        return AutoMigrates() ? std::string(made) : std::string(linked);
    }

    void DeleteInDiagram(ObjHeader& object) {
        GedDeleteSymbols(document, {ObjFindSymbol(object, document.model)}, GedDeletion::WithObjects);
    }

    PdmReference* billedTo = nullptr;

private:
    ScopedValue<bool> keepFlag_;
};

TEST_P(ForeignKeys, ADeletedParentLeavesNoForeignKeyBehind) {
    ObjDelete(db.Table("CUSTOMER"));  // As the list of tables does.
    EXPECT_EQ(db.Describe("ORDERS"), Orphaned("NUM<pk> DAY", "NUM<pk> ID DAY"));
    EXPECT_EQ(db.Describe("LINE"), "POS<pk> NUM<fk>");

    ObjDelete(db.Table("ORDERS"));
    EXPECT_EQ(db.Describe("LINE"), Orphaned("POS<pk>", "POS<pk> NUM"));
}

TEST_P(ForeignKeys, AParentDeletedInTheDiagramKeepsTheKeysUntilTheDeletionIsFinal) {
    DeleteInDiagram(db.Table("ORDERS"));
    EXPECT_EQ(db.Describe("LINE"), "POS<pk> NUM<fk>");
    ASSERT_TRUE(GedUndoApply(document));
    EXPECT_EQ(db.Describe("LINE"), "POS<pk> NUM<fk>");

    DeleteInDiagram(db.Table("ORDERS"));  // As Cut does.
    GedCommitDeletions(document);
    EXPECT_EQ(db.Describe("LINE"), Orphaned("POS<pk>", "POS<pk> NUM"));
}

TEST_P(ForeignKeys, AReferenceLeavesTheColumnThatAnotherStillUses) {
    ObjDelete(*billedTo);
    EXPECT_EQ(db.Describe("ORDERS"), "NUM<pk> ID<fk> DAY");

    DeleteInDiagram(*db.Table("LINE")->ReferencesAsChild().First());
    GedCommitDeletions(document);
    EXPECT_EQ(db.Describe("LINE"), Orphaned("POS<pk>", "POS<pk> NUM"));
}

TEST_P(ForeignKeys, TheLastOfTheReferencesThatShareAColumnTakesIt) {
    for (PdmReference& reference : db.Table("ORDERS")->ReferencesAsChild()) ObjDelete(reference);
    EXPECT_EQ(db.Describe("ORDERS"), Orphaned("NUM<pk> DAY", "NUM<pk> ID DAY"));
}

INSTANTIATE_TEST_SUITE_P(AutoMigration, ForeignKeys, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "On" : "Off"; });

}  // namespace
}  // namespace qv
