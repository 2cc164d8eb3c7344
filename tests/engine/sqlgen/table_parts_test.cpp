// The lists of a table that its statements are written from, taken in one walk, against the table's own lists.
#include "engine/sqlgen/run.h"
#include "support/pdm_builder.h"
#include "support/pdm_document.h"
#include "support/test_host.h"

namespace qv {
namespace {

class TableParts : public HostTest {
protected:
    TableParts() {
        db.Table("DEPT").Column("TITLE", "char(20)").Key("DNO").Column("HEAD").AltKey("AK_TITLE", {"TITLE"});
        db.Table("EMP").Key("ENO").Column("NAME", "char(20)").Column("GONE").Column("BOSS").Index("BY_NAME", {"NAME"});
        db.Reference("DEPT", "EMP");
        db.Reference("EMP", "EMP", {"BOSS"});
        db.Reference("EMP", "DEPT", {"HEAD"});
        // A column read from a file leaves a deletion mark.
        PdmColumn& gone = db.Column("EMP", "GONE");
        gone.flags.Clear(ObjFlag::New);
        ObjDelete(gone);
    }

    // As the table's own lists give them, and as the walk gives them.
    static std::string Expected(const PdmTable& table) {
        return StrCat(PdmCodesOf(table.Columns()), " | ", PdmCodesOf(table.PrimaryKey()), " | ",
                      PdmCodesOf(table.Indexes()), " | ", PdmCodesOf(table.AltKeys()), " | ",
                      PdmCodesOf(table.ReferencesAsChild()));
    }
    static std::string Listed(const SqlTableParts& parts) {
        return StrCat(PdmCodesOf(parts.columns), " | ", PdmCodesOf(parts.primaryKey), " | ", PdmCodesOf(parts.indexes),
                      " | ", PdmCodesOf(parts.altKeys), " | ", PdmCodesOf(parts.foreignKeys));
    }

    PdmDesk desk;
    PdmBuilder& db = desk.db;
    PdmTable& dept = db.Table("DEPT");
    PdmTable& emp = db.Table("EMP");
};

// Deleted columns are left out, a reference to the table itself is one of its foreign keys, and a reference whose
// parent it is is not.
TEST_F(TableParts, AreTheTablesOwnLists) {
    ASSERT_EQ(Expected(emp), "ENO DNO NAME BOSS | ENO | BY_NAME |  | FK_EMP_DEPT FK_EMP_EMP");
    ASSERT_EQ(Expected(dept), "TITLE DNO HEAD | DNO |  | AK_TITLE | FK_DEPT_EMP");
    SqlTableParts parts;
    SqlListTableParts(emp, parts);
    EXPECT_EQ(Listed(parts), Expected(emp));
    SqlListTableParts(dept, parts);
    EXPECT_EQ(Listed(parts), Expected(dept));
    // A composite key in the order of its primary-key index.
    PdmTable& pair = db.Table("PAIR").Key("A").Key("B").UniqueIndex("PAIR_PK", {"B", "A"});
    pair.FindIndex("PAIR_PK")->primary = true;
    ASSERT_EQ(Expected(pair), "A B | B A | PAIR_PK |  | ");
    SqlListTableParts(pair, parts);
    EXPECT_EQ(Listed(parts), Expected(pair));
}

TEST_F(TableParts, AreListedAgainForAnotherTable) {
    const SqlRun run(db.Model(), db.Model().definition, db.Model().genOptions);
    EXPECT_EQ(Listed(SqlPartsOf(run, emp)), Expected(emp));
    EXPECT_EQ(Listed(SqlPartsOf(run, dept)), Expected(dept));
    EXPECT_EQ(Listed(SqlPartsOf(run, emp)), Expected(emp));
}

}  // namespace
}  // namespace qv
