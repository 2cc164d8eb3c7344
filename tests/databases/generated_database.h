// The fixture of the tests that run a model's scripts on each real database.
#pragma once

#include <string>
#include <string_view>

#include "engine/pdm/target.h"
#include "engine/sqlgen/generate.h"
#include "support/pdm_document.h"
#include "support/test_database.h"
#include "support/test_host.h"

namespace qv {

class GeneratedDatabase : public HostTest, public testing::WithParamInterface<Dbms> {
protected:
    GeneratedDatabase() {
        PdmNamed(model, "FIRM");
        PdmSetDbmsDefinition(model, ShippedDefinition(ForDbms("SQLITE.DEF", "POSTGRES.DEF", "MARIADB.DEF")));
        options.scriptDirectory = "C:\\WORK";
        options.scriptName = "create.sql";
        options.createView = options.commentOnTable = options.commentOnColumn = options.commentOnView = true;
        options.dropTable = options.dropView = true;
    }

    static std::string ForDbms(const char* sqlite, const char* postgres, const char* maria) {
        return GetParam() == Dbms::SQLite ? sqlite : GetParam() == Dbms::PostgreSQL ? postgres : maria;
    }

    void CreateThroughClient() {
        ASSERT_TRUE(SqlGenerateDatabase(model, prompter)) << LogText();
        const std::string script = host.files.Get("create.sql").value();
        ASSERT_EQ(database.RunClient(script), "") << script;
    }

    void CreateDirectly() {
        ASSERT_TRUE(OdbConnect(OdbGetModelConnection(model), TestLogin(GetParam())));
        options.executeDirectly = true;
        ASSERT_TRUE(SqlGenerateDatabase(model, prompter)) << LogText();
        ASSERT_EQ(prompter.questions, 0) << LogText();
    }

    void Accept(std::string_view sql) {
        EXPECT_TRUE(database.Execute(sql)) << sql << ": " << database.connection.error.text;
    }

    void Refuse(std::string_view sql) { EXPECT_FALSE(database.Execute(sql)) << sql; }

    TestDatabase database{GetParam()};
    ScriptedScxPrompter prompter;
    PdmDesk desk;
    PdmBuilder& db = desk.db;
    PdmModel& model = db.Model();
    SqlGenOptions& options = model.genOptions;
};

}  // namespace qv
