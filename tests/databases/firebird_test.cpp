// The InterBase definition's scripts, run by Firebird's own client on the server that scripts/test starts: the tables
// come, and the triggers refuse what breaks a reference, each with its own message.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/sqlgen/generate.h"
#include "engine/sqlgen/triggers/trigger_script.h"
#include "support/definitions.h"
#include "support/pdm_document.h"
#include "support/test_database.h"
#include "support/test_host.h"

namespace qv {
namespace {

std::string FromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    EXPECT_NE(value, nullptr) << name << " is not set: run this suite with scripts/test";
    return value ? value : "";
}

class Firebird : public HostTest {
protected:
    Firebird() {
        PdmSetDbmsDefinition(model, ShippedDefinition("INTRBASE.DEF"));
        options.scriptDirectory = "C:\\WORK";
        options.scriptName = "create.sql";
        options.triggers.scriptName = "triggers.sql";
        options.foreignKey = false;  // The triggers alone keep the references.
        db.Table("SHOP").Key("SHOP_ID");
        db.Table("ITEM").Key("ITEM_ID").Column("LABEL", "varchar(20)");
        db.Table("SALE").Key("NUM").Column("SHOP_ID").Column("ITEM_ID");
        db.Reference("SHOP", "SALE", {"SHOP_ID"});
        db.Reference("ITEM", "SALE", {"ITEM_ID"});
    }

    // What the client printed, or nothing when every statement succeeded. The first run creates the database.
    std::string Run(std::string_view script, std::string_view terminator = ";") {
        const std::string directory = FromEnvironment("QV_DB_DIR");
        const std::string database = Address();
        const std::string first =
            created_ ? StrCat("connect '", database, "'") : StrCat("create database '", database, "'");
        created_ = true;
        const std::string input = directory + "/TestFirebird.in";
        std::ofstream(input, std::ios::binary) << first << terminator << "\n" << script;
        const std::string command =
            StrCat(directory, "/TestFirebird.sh -t '", terminator, "' <", input, " >", input, ".out 2>&1");
        if (std::system(command.c_str()) == 0) return {};
        return (std::ostringstream() << "The client failed: " << std::ifstream(input + ".out").rdbuf()).str();
    }

    std::string Address() const {
        std::ifstream file(FromEnvironment("QV_DB_DIR") + "/TestFirebird.address");
        std::string address;
        std::getline(file, address);
        return StrCat(address, testing::UnitTest::GetInstance()->current_test_info()->name(), ".fdb");
    }

    void Refused(std::string_view statement, std::string_view message) {
        const std::string printed = Run(StrCat(statement, ";\n"));
        EXPECT_NE(printed.find(message), std::string::npos) << statement << "\n" << printed;
    }

    ScriptedScxPrompter prompter;
    PdmDesk desk;
    PdmBuilder& db = desk.db;
    PdmModel& model = db.Model();
    SqlGenOptions& options = model.genOptions;
    bool created_ = false;
};

TEST_F(Firebird, TheTriggersRefuseWhatBreaksAReferenceEachWithItsOwnMessage) {
    ASSERT_TRUE(SqlGenerateDatabase(model, prompter)) << LogText();
    ASSERT_EQ(Run(host.files.Get("create.sql").value()), "") << host.files.Get("create.sql").value();
    ASSERT_TRUE(TrgGenerateTriggers(model, prompter)) << LogText();
    const std::string triggers = host.files.Get("triggers.sql").value();
    ASSERT_EQ(Run(triggers, "^"), "") << triggers;
    ASSERT_EQ(Run("insert into SHOP values (1);\ninsert into ITEM values (1, 'pen');\n"
                  "insert into SALE values (1, 1, 1);\ncommit;\n"),
              "");
    Refused("delete from SHOP", "Children exist in SALE: cannot delete from SHOP.");
    Refused("delete from ITEM", "Children exist in SALE: cannot delete from ITEM.");
    Refused("insert into SALE values (2, 9, 1)", "The parent does not exist in SHOP: cannot insert into SALE.");
    Refused("update SALE set ITEM_ID = 9", "The parent does not exist in ITEM: cannot update SALE.");
    EXPECT_EQ(Run("delete from SALE;\ndelete from SHOP;\ncommit;\n"), "");
}

}  // namespace
}  // namespace qv
