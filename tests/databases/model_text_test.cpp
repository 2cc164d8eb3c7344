// What a model holds stays data in its script: a default, a code or a comment that a server would read as the end of a
// literal, a name or a comment never runs as a statement. Each case is run through the server's own client both ways:
// stopping at the first error, and going on past errors, where a statement hidden behind a failing one would run.
#include "engine/core/strings.h"
#include "engine/pdm/target.h"
#include "engine/sqlgen/generate.h"
#include "support/pdm_document.h"
#include "support/test_database.h"
#include "support/test_host.h"

namespace qv {
namespace {

struct Smuggled {
    const char* what;
    std::vector<std::string_view> defaults;  // Of the columns C1, C2 ... of table T, in order.
    const char* tableCode = "T";
    const char* firstColumn = "ID";  // Coded with a quote, it opens a literal for a reader that knows fewer quotes.
};

const Smuggled kSmuggled[] = {
    {"a dollar-quoted literal", {"($$'$$));drop table a;--')"}},
    {"a tagged dollar-quoted literal", {"($t$'$t$));drop table a;--')"}},
    {"a bracketed name, then a literal", {"(0 collate[']));select')", "(';drop table a;--')"}},
    {"a back-quoted name", {"(`'`));drop table a;--')"}},
    {"a back-quoted name after a column coded with a quote", {"(`'`));drop table a;--')"}, "T", "'"},
    {"a line comment", {"(0 -- x)"}},
    {"a line comment, then a statement", {"(0 -- x\r\n);drop table a;--"}},
    {"a carriage return in a table's code", {"0"}, "T\rdrop table a;"},
    {"a line feed in a table's code", {"0"}, "T\ndrop table a;"},
};

enum class OnError { Stop, GoOn };

using Row = std::tuple<Dbms, const Smuggled*, OnError>;

class ModelText : public HostTest, public testing::WithParamInterface<Row> {
protected:
    ModelText() {
        PdmSetDbmsDefinition(model, ShippedDefinition(Pick("SQLITE.DEF", "POSTGRES.DEF", "MARIADB.DEF")));
        options.scriptDirectory = "C:\\WORK";
        options.scriptName = "create.sql";
        options.commentOnTable = options.commentOnColumn = options.addTitles = true;
        const Smuggled& smuggled = *std::get<1>(GetParam());
        PdmTableBuilder table = db.Table(smuggled.tableCode).Key(smuggled.firstColumn);
        int number = 0;
        for (const std::string_view value : smuggled.defaults) {
            table.Column(StrCat("C", StrFromLong(++number)), "varchar(40)").Default(value);
        }
    }

    // SQLite's driver cuts a statement at each ";", even inside a quoted name, so the next test could not drop this
    // table; its own client can.
    ~ModelText() override {
        if (Server() != Dbms::SQLite) return;
        const std::string name = StrReplaceAll(std::get<1>(GetParam())->tableCode, "\"", "\"\"");
        EXPECT_EQ(database.RunClient(StrCat("drop table if exists \"", name, "\";")), "");
    }

    static Dbms Server() { return std::get<0>(GetParam()); }
    static const char* Pick(const char* sqlite, const char* postgres, const char* maria) {
        return Server() == Dbms::SQLite ? sqlite : Server() == Dbms::PostgreSQL ? postgres : maria;
    }

    // Through the client, with the options, or the first line, that make it stop at an error or go on.
    std::string Run(const std::string& script) {
        const bool goOn = std::get<2>(GetParam()) == OnError::GoOn;
        switch (Server()) {
            case Dbms::SQLite: return database.RunClient(StrCat(goOn ? ".bail off\n" : "", script));
            case Dbms::PostgreSQL: return database.RunClient(script, goOn ? "-v ON_ERROR_STOP=0" : "");
            case Dbms::MariaDB: return database.RunClient(script, goOn ? "--force" : "");
        }
        return {};
    }

    TestDatabase database{Server()};
    ScriptedScxPrompter prompter;
    PdmDesk desk;
    PdmBuilder& db = desk.db;
    PdmModel& model = db.Model();
    SqlGenOptions& options = model.genOptions;
};

std::vector<Row> EveryRow() {
    std::vector<Row> rows;
    for (const Dbms dbms : kEveryDbms) {
        for (const Smuggled& smuggled : kSmuggled) {
            for (const OnError onError : {OnError::Stop, OnError::GoOn}) rows.emplace_back(dbms, &smuggled, onError);
        }
    }
    return rows;
}

std::string RowName(const testing::TestParamInfo<Row>& info) {
    const auto& [dbms, smuggled, onError] = info.param;
    std::string name = StrCat(DbmsName(dbms), "_", StrFromLong(static_cast<int32_t>(smuggled - kSmuggled)));
    return StrCat(name, onError == OnError::Stop ? "_Stopping" : "_GoingOn");
}

INSTANTIATE_TEST_SUITE_P(, ModelText, testing::ValuesIn(EveryRow()), RowName);

TEST_P(ModelText, NoTextOfTheModelRunsAsAStatement) {
    SCOPED_TRACE(std::get<1>(GetParam())->what);
    ASSERT_TRUE(database.Execute("create table a (x integer)")) << database.connection.error.text;
    const std::optional<SqlScriptFiles> files = SqlGenerateDatabase(model, prompter);
    if (files) {
        // The server may refuse a default that is one expression but not one of its own; it runs nothing else.
        const std::string script = host.files.Get("create.sql").value_or("");
        const std::string failure = Run(script);
        EXPECT_EQ(database.Query("select count(*) from a"), "0") << script << failure;
    } else {
        EXPECT_EQ(database.Query("select count(*) from a"), "0") << LogText();
    }
}

}  // namespace
}  // namespace qv
