// The fixture of the tests that run a model's scripts on each real database.
#pragma once

#include <string>
#include <string_view>

#include "engine/pdm/target.h"
#include "engine/reverse/catalog/readers.h"
#include "engine/sqlgen/generate.h"
#include "support/pdm_document.h"
#include "support/reverse_support.h"
#include "support/test_database.h"
#include "support/test_host.h"

namespace qv {

// Derived suites take the server from the test parameter and call one of the two Create methods
// once their model is built, because both generate from the model as it stands at that moment.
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

    // Follows the test parameter; the third value is the fallback for a parameter that is neither
    // SQLite nor PostgreSQL.
    static std::string ForDbms(const char* sqlite, const char* postgres, const char* maria) {
        return GetParam() == Dbms::SQLite ? sqlite : GetParam() == Dbms::PostgreSQL ? postgres : maria;
    }

    // A failed assertion only leaves this method, so a caller that must stop wraps the call in
    // ASSERT_NO_FATAL_FAILURE.
    void CreateThroughClient() {
        ASSERT_TRUE(SqlGenerateDatabase(model, prompter)) << LogText();
        const std::string script = host.files.Get("create.sql").value();
        ASSERT_EQ(database.RunClient(script), "") << script;
    }

    void CreateDirectly() {
        ASSERT_TRUE(OdbConnect(OdbGetModelConnection(model), TestLogin(GetParam())));
        // This stays on after the call, so later generations from the same model also run directly
        // until a test turns it off.
        options.executeDirectly = true;
        ASSERT_TRUE(SqlGenerateDatabase(model, prompter)) << LogText();
        ASSERT_EQ(prompter.questions, 0) << LogText();
    }

    void Accept(std::string_view sql) {
        EXPECT_TRUE(database.Execute(sql)) << sql << ": " << database.connection.error.text;
    }

    void Refuse(std::string_view sql) { EXPECT_FALSE(database.Execute(sql)) << sql; }

    // Reads every table and view of the database through ODBC.
    void ReadLive(TestDatabase& original, PdmModel& read, RecordingRevPrompter& log) const {
        RevRun run(read.definition, read, log);
        RevOdbcRun odbc(run, original.connection);
        odbc.options.owner = ForDbms("", "public", "");
        odbc.options.views = true;
        ASSERT_TRUE(RevLoadTableList(odbc, false)) << log.log;
        std::vector<RevTableEntry*> chosen;
        // Only PostgreSQL narrows the list by owner and only MariaDB by qualifier; the other
        // fields stay empty.
        const RevTableFilter filter{.qualifier = ForDbms("", "", "test"), .owner = odbc.options.owner};
        // The chosen pointers lead into odbc.entries, so the list must not be loaded again before
        // Select has used them.
        for (RevTableEntry& entry : odbc.entries) {
            if (RevTableEntryMatches(entry, filter)) chosen.push_back(&entry);
        }
        odbc.Select(chosen);
        ASSERT_TRUE(RevReadCatalog(odbc)) << log.log;
    }

    TestDatabase database{GetParam()};
    ScriptedScxPrompter prompter;
    // Each reference below binds to the member before it, so desk must stay declared ahead of db,
    // model and options.
    PdmDesk desk;
    PdmBuilder& db = desk.db;
    PdmModel& model = db.Model();
    SqlGenOptions& options = model.genOptions;
};

}  // namespace qv
