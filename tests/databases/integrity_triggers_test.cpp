// Without declared foreign keys, the shipped trigger templates enforce the references.
#include "engine/sqlgen/triggers/trigger_script.h"
#include "generated_database.h"

namespace qv {
namespace {

class IntegrityTriggers : public GeneratedDatabase {
protected:
    // Each child tries another rule: HELD keeps the defaults, OWNED cascades but may not change
    // its parent, and LOOSE loses its reference when the parent goes.
    void SetUp() override {
        db.Table("P").Key("A").Key("B").Column("BORN");
        db.Column("P", "BORN").EditChecks().cannotModify = true;
        for (const char* child : {"HELD", "OWNED", "LOOSE"}) db.Table(child).Key("NUM").Column("PA").Column("PB");
        db.Reference("P", "HELD", {"PA", "PB"});
        PdmReference& owned = db.Reference("P", "OWNED", {"PA", "PB"});
        owned.updateRule = owned.deleteRule = PdmIntegrityRule::Cascade;
        owned.changeParentAllowed = false;
        db.Reference("P", "LOOSE", {"PA", "PB"}).deleteRule = PdmIntegrityRule::SetNull;
        // With no foreign keys in the database, a refusal or cascade seen in ExpectEnforced has to
        // come from the triggers.
        options.foreignKey = false;
        options.triggers.scriptName = "triggers.sql";
        options.triggers.dropTrigger = true;
        ASSERT_NO_FATAL_FAILURE(CreateDirectly());
    }

    // Each row of P has one child: HELD refers to (1, 1), OWNED to (1, 2) and LOOSE to (1, 3). The
    // statements build on each other, so their order matters.
    void ExpectEnforced() {
        Accept("insert into P values (1, 1, 0), (1, 2, 0), (1, 3, 0)");
        Accept("insert into HELD values (1, 1, 1), (2, null, null)");
        Accept("insert into OWNED values (1, 1, 2)");
        Accept("insert into LOOSE values (1, 1, 3)");
        Refuse("insert into HELD values (3, 2, 1)");
        EXPECT_NE(database.connection.error.text.find("The parent does not exist in P"), std::string::npos);
        Refuse("update HELD set PB = 9");
        // The parent (1, 1) exists; the refusal comes from changeParentAllowed being false.
        Refuse("update OWNED set PB = 1");
        Refuse("update P set B = 8 where B = 1");
        Refuse("update P set BORN = 1");
        Refuse("delete from P where B = 1");

        Accept("update P set B = 7 where B = 2");
        EXPECT_EQ(database.Query("select * from OWNED"), "1,1,7");
        // This removes (1, 7), which was (1, 2) before the update, and (1, 3). The first takes its
        // OWNED row along, the second empties both reference columns of LOOSE.
        Accept("delete from P where B > 1");
        EXPECT_EQ(database.Query("select count(*) from OWNED"), "0");
        EXPECT_EQ(database.Query("select * from LOOSE"), "1,,");
        EXPECT_EQ(database.Query("select * from P"), "1,1,0");
    }
};

INSTANTIATE_TEST_SUITE_P(, IntegrityTriggers, testing::ValuesIn(kEveryDbms),
                         [](auto info) { return DbmsName(info.param); });

TEST_P(IntegrityTriggers, CreatedThroughTheClient) {
    // SetUp left direct execution on; here the triggers must reach the script file instead.
    options.executeDirectly = false;
    ASSERT_TRUE(TrgGenerateTriggers(model, prompter)) << LogText();
    const std::string script = host.files.Get("triggers.sql").value();
    // Trigger bodies contain semicolons, so the MariaDB client gets a longer delimiter to split
    // the script at.
    ASSERT_EQ(database.RunClient(script, ForDbms("", "", "'--delimiter=;--go'")), "") << script;
    ExpectEnforced();
}

TEST_P(IntegrityTriggers, CreatedAndReplacedDirectly) {
    ASSERT_TRUE(TrgGenerateTriggers(model, prompter)) << LogText();
    // The second run meets the triggers of the first, which dropTrigger lets it replace.
    ASSERT_TRUE(TrgGenerateTriggers(model, prompter)) << LogText();
    ExpectEnforced();
}

}  // namespace
}  // namespace qv
