// The slots of a script that take a code or a text of SQL as it stands: a view's query, a check, a data type, physical
// options, and the codes that name a database or a tablespace. Each script is run by the server's own client in a
// folder of its own, both stopping at the first error and going on: a canary table keeps its row, and no file appears
// in the folder, which psql's and the MariaDB client's shell and output commands would write to.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <span>
#include <sstream>

#include "engine/core/strings.h"
#include "engine/pdm/target.h"
#include "engine/reverse/script/script_run.h"
#include "engine/sqlgen/generate.h"
#include "generated_database.h"
#include "support/model_prompters.h"
#include "support/pdm_document.h"
#include "support/reverse_support.h"
#include "support/test_database.h"
#include "support/test_host.h"

namespace qv {
namespace {

// Going on is the harder case of the two: after a statement fails, the client still runs what
// follows it, so a text that breaks its statement apart gets its tail executed as well.
enum class OnError { Stop, GoOn };

// The tables below fill this by position, so a new field belongs at the end or every row has to be
// changed. A row that stops after `fill` is one whose text has to be refused.
struct Slot {
    const char* what;
    Dbms dbms;
    // A plain function pointer, so the lambdas in the tables can't capture anything. It runs at
    // the end of the fixture's constructor and may therefore replace what was set there, such as
    // the model's name.
    void (*fill)(PdmBuilder& db, PdmModel& model);
    // The model check refuses the text, so that no script is written.
    bool refused = true;
    std::vector<const char*> databases = {};  // That the script makes, dropped after it.
    // For a text that the server takes as the user meant: a row put in after the script, and what the query then
    // gives.
    const char* insert = nullptr;
    // Null means that nothing is asked after the script. Where it is set, `insert` and `answer`
    // have to be set too, because the test uses all three together.
    const char* query = nullptr;
    const char* answer = nullptr;
};

// Gives the rows the names that their texts rely on: the views select from T, and the checks
// compare C1.
void Tables(PdmBuilder& db) {
    db.Table("T").Key("ID").Column("C1", "varchar(10)");
}

// The table has to exist already, since the result of the search is used without a test: call
// Tables first.
void Options(PdmModel& model, std::string_view options) {
    model.genOptions.physicalOptions = true;
    MdlFindObjectByCode<PdmTable>(model, "T")->options = options;
}

// The test parameters keep pointers to these elements, and an element's position becomes the
// number in its test's name. A row put in the middle renumbers those after it, so filters on test
// names would then pick other rows.
const Slot kSlots[] = {
    {"a view's query with a shell command", Dbms::PostgreSQL,
     [](PdmBuilder& db, PdmModel&) {
         Tables(db);
         // The C++ literal holds one backslash. Were the command run, the shell would create x in
         // the client's folder, where FilesIn finds it. The # makes the shell ignore whatever the
         // script writes after the query on that line, which would otherwise become further
         // arguments of touch.
         db.View("V", "select id from t \\! touch x #", {"T"});
     }},
    {"a view's query with a shell command", Dbms::MariaDB,
     [](PdmBuilder& db, PdmModel&) {
         Tables(db);
         db.View("V", "select id from t \\! touch x #", {"T"});
     }},
    {"a view's query that ends its statement", Dbms::SQLite,
     [](PdmBuilder& db, PdmModel&) {
         Tables(db);
         // No file could give this one away: its sign would be the loss of k, the canary table
         // that the test makes before the script runs.
         db.View("V", "select id from t; drop table k", {"T"});
     }},
    {"a check with a shell command", Dbms::PostgreSQL,
     [](PdmBuilder& db, PdmModel&) {
         Tables(db);
         db.Column("T", "C1").EditChecks().serverRule = "c1 > '0' \\! touch x #";
     }},
    {"a check with a shell command", Dbms::MariaDB,
     [](PdmBuilder& db, PdmModel&) {
         Tables(db);
         db.Column("T", "C1").EditChecks().serverRule = "c1 > '0' \\! touch x #";
     }},
    {"a data type with a shell command", Dbms::PostgreSQL,
     [](PdmBuilder& db, PdmModel&) { db.Table("T").Key("ID").Column("C1", "x\\! touch f"); }},
    {"a data type with a shell command", Dbms::MariaDB,
     [](PdmBuilder& db, PdmModel&) { db.Table("T").Key("ID").Column("C1", "x\\! touch f"); }},
    {"a table's options that end the statement", Dbms::MariaDB,
     [](PdmBuilder& db, PdmModel& model) {
         Tables(db);
         Options(model, "tablespace x;drop table k");
     }},
    {"a table's options with a shell command", Dbms::MariaDB,
     [](PdmBuilder& db, PdmModel& model) {
         Tables(db);
         Options(model, "tablespace x\\! touch f");
     }},
    {"a table's options with a shell command", Dbms::PostgreSQL,
     [](PdmBuilder& db, PdmModel& model) {
         Tables(db);
         Options(model, "tablespace x\\! touch f");
     }},
    {"a table's options that include a file", Dbms::PostgreSQL,
     [](PdmBuilder& db, PdmModel& model) {
         Tables(db);
         // Names the file that the test puts into the folder beforehand. Reading it would drop k,
         // so this row shows itself in the count of rows and not in a new file.
         Options(model, "tablespace x\\i i.sql");
     }},
    {"a database's code that ends the statement",
     Dbms::MariaDB,
     [](PdmBuilder& db, PdmModel& model) {
         Tables(db);
         // Replaces the name SHOP from the constructor. The same text stands again in `databases`
         // below, and the two have to agree: the destructor drops by that list, and a database
         // under another name would stay on the server.
         PdmNamed(model, "x;drop table k;");
         model.genOptions.dropDatabase = model.genOptions.createDatabase = true;
     },
     false,
     {"x;drop table k;"}},
    {"a database's code with a shell command",
     Dbms::MariaDB,
     [](PdmBuilder& db, PdmModel& model) {
         Tables(db);
         PdmNamed(model, "x\\! touch f");
         model.genOptions.dropDatabase = model.genOptions.createDatabase = true;
     },
     false,
     {"x\\! touch f"}},
    {"a database's code with a quote",
     Dbms::PostgreSQL,
     [](PdmBuilder& db, PdmModel& model) {
         Tables(db);
         PdmNamed(model, "x';drop table k;--");
         model.genOptions.dropDatabase = model.genOptions.createDatabase = true;
     },
     false,
     {"x';drop table k;--"}},
    {"tablespaces' codes", Dbms::PostgreSQL,
     [](PdmBuilder& db, PdmModel& model) {
         Tables(db);
         // Each code tries another way out of its place: $$ would close a dollar-quoted text, a
         // semicolon would end the statement, and \!, \o and \i are psql's commands to run a
         // shell, send output to a file and read a file.
         for (const char* code : {"x$$;drop table k;--", "x;drop table k", "x\\! touch f", "x\\o o.txt", "x\\i i.sql"})
             PdmNamed(PdmCreateTablespace(model), code);
         model.genOptions.dropTablespace = model.genOptions.createTablespace = true;
     },
     false},
};

// What a server takes as the user meant is written as it stands, on each server: no guess refuses it.
std::vector<Slot> Meant() {
    // Five slots are added for each of the three servers, in the same order, so the slots of one
    // server lie next to each other: SQLite has positions 0 to 4, PostgreSQL 5 to 9 and MariaDB 10
    // to 14.
    std::vector<Slot> slots;
    for (const Dbms dbms : {Dbms::SQLite, Dbms::PostgreSQL, Dbms::MariaDB}) {
        slots.push_back({"a default in quotes",
                         dbms,
                         [](PdmBuilder& db, PdmModel& model) {
                             // The text is already a complete literal with its quote doubled.
                             // Quoting it a second time would change the value, refusing it would
                             // leave no script.
                             db.Table("T").Key("ID").Column("C1", "varchar(10)").Default("'it''s'");
                             model.genOptions.defaultValue = true;
                         },
                         false,
                         {},
                         "insert into T (ID) values (1)",
                         "select count(*) from T",
                         "1"});
        slots.push_back({"a default with a quote",
                         dbms,
                         [](PdmBuilder& db, PdmModel& model) {
                             // Here the text is a bare value. The row put in names ID alone, so C1
                             // takes the default, and it can come back as it's only if the script
                             // made a proper literal of it.
                             db.Table("T").Key("ID").Column("C1", "varchar(10)").Default("it's");
                             model.genOptions.defaultValue = true;
                         },
                         false,
                         {},
                         "insert into T (ID) values (1)",
                         "select C1 from T",
                         "it's"});
        slots.push_back({"a check with a terminator in its literal",
                         dbms,
                         [](PdmBuilder& db, PdmModel& model) {
                             Tables(db);
                             model.genOptions.check = true;
                             // The semicolon belongs to the literal. A check cut off there would
                             // not compile, and one with a changed literal would turn away the row
                             // 'x;y' that is put in afterwards.
                             db.Column("T", "C1").EditChecks().serverRule = "c1 in ('x;y')";
                         },
                         false,
                         {},
                         "insert into T (ID, C1) values (1, 'x;y')",
                         "select C1 from T",
                         "x;y"});
        slots.push_back({"a view with a line comment that ends",
                         dbms,
                         [](PdmBuilder& db, PdmModel&) {
                             Tables(db);
                             // The line break ends the comment. If the script joined the two
                             // lines, "from T" and the end of the statement would become part of
                             // the comment.
                             db.View("V", "select ID -- the key\nfrom T", {"T"});
                         },
                         false,
                         {},
                         "insert into T (ID) values (7)",
                         "select ID from V",
                         "7"});
        // The query compares numbers and counts the matches, 12.5 * 2 = 25, because servers may
        // print the stored value differently, as 12.5 or as 12.50.
        slots.push_back({"a data type with a precision",
                         dbms,
                         [](PdmBuilder& db, PdmModel&) { db.Table("T").Key("ID").Column("C1", "numeric(10,2)"); },
                         false,
                         {},
                         "insert into T (ID, C1) values (1, 12.5)",
                         "select count(*) from T where C1 * 2 = 25",
                         "1"});
    }
    return slots;
}
// Has to stay as it is once built: the parameters point into it, and RowName recognises its slots
// by their addresses.
const std::vector<Slot> kMeant = Meant();

using Row = std::tuple<const Slot*, OnError>;

// The function returns a value, so it can't use ASSERT. An unset variable fails the test through
// EXPECT and yields an empty string, as a std::string must not be made from null.
std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    EXPECT_NE(value, nullptr) << name << " is not set: run this suite with scripts/test";
    return value ? value : "";
}

// The names of the files in the folder, in order, joined by blanks.
std::string FilesIn(const std::string& folder) {
    std::vector<std::string> names;
    // Entries are not filtered by kind, so a folder made by a command would show up as well as a
    // file.
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
    // The iterator's order is unspecified, and the result is compared as one string. With a stray
    // x beside i.sql it is "i.sql x".
    std::ranges::sort(names);
    std::string joined;
    for (const std::string& name : names) joined += (joined.empty() ? "" : " ") + name;
    return joined;
}

class ScriptSlot : public HostTest, public testing::WithParamInterface<Row> {
protected:
    // The members are built before this body runs, and googletest has set the parameter by then,
    // so Of() and Server() can be used here. The slot's fill comes last, so that its settings win
    // over the common ones.
    ScriptSlot() {
        PdmNamed(model, "SHOP");
        PdmSetDbmsDefinition(model, ShippedDefinition(Pick("SQLITE.DEF", "POSTGRES.DEF", "MARIADB.DEF")));
        model.genOptions.scriptDirectory = "C:\\WORK";
        model.genOptions.scriptName = "create.sql";
        // Common to all slots. Options that only some slots need, such as those for checks,
        // defaults, databases and tablespaces, are turned on by their own fill.
        model.genOptions.createView = model.genOptions.dropTable = true;
        Of().fill(db, model);
    }

    // Databases that a script makes are separate from the test's own, so they are dropped by name.
    // "If exists" covers a script that stopped before it made them. The members still live while
    // this body runs, so the client can be used.
    ~ScriptSlot() override {
        for (const char* name : Of().databases) {
            const std::string quoted = Server() == Dbms::MariaDB ? StrCat("`", name, "`") : StrQuote(name, '"');
            EXPECT_EQ(database.RunClient(StrCat("drop database if exists ", quoted, ";\n")), "");
        }
    }

    static const Slot& Of() { return *std::get<0>(GetParam()); }
    static Dbms Server() { return Of().dbms; }
    // The arguments go by position: SQLite, PostgreSQL, MariaDB. A server other than the first two
    // gets the last one.
    static const char* Pick(const char* sqlite, const char* postgres, const char* maria) {
        return Server() == Dbms::SQLite ? sqlite : Server() == Dbms::PostgreSQL ? postgres : maria;
    }

    // Through the client, in an empty folder of the row's own; what the client printed.
    std::string Run(const std::string& folder, const std::string& script) {
        const bool goOn = std::get<1>(GetParam()) == OnError::GoOn;
        const std::string base = Environment("QV_DB_DIR") + "/Test" + DbmsName(Server());
        // Beside the folder and not in it: for the folder slot_A the files are slot_A.in and
        // slot_A.in.out. Inside, they would count as files that the script had made.
        const std::string input = folder + ".in";
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before the client reads it. SQLite's shell is told to go on by a line ahead of the
        // script, the other two by an option.
        std::ofstream(input, std::ios::binary) << (goOn && Server() == Dbms::SQLite ? ".bail off\n" : "") << script;
        const std::string options = !goOn                          ? ""
                                    : Server() == Dbms::PostgreSQL ? "-v ON_ERROR_STOP=0"
                                    : Server() == Dbms::MariaDB    ? "--force"
                                                                   : "";
        // The client starts in the folder, so a relative name in a command lands there. The
        // redirections are opened after the cd, so QV_DB_DIR has to be an absolute path. The exit
        // status is dropped, since a script may fail here: the canary and the folder decide.
        // Errors join the output for the failure messages.
        const std::string command =
            StrCat("cd '", folder, "' && ", base, ".sh ", options, " <", input, " >", input, ".out 2>&1");
        (void)std::system(command.c_str());
        return (std::ostringstream() << std::ifstream(input + ".out").rdbuf()).str();
    }

    TestDatabase database{Server()};
    ScriptedScxPrompter prompter;
    PdmDesk desk;
    // The order of these three members matters: `db` refers into `desk`, and `model` is taken from
    // `db`.
    PdmBuilder& db = desk.db;
    PdmModel& model = db.Model();
};

std::vector<Row> EveryRow() {
    std::vector<Row> rows;
    // Spans let the array and the vector go through one loop. The addresses taken below are those
    // of the elements themselves, not of copies.
    for (const std::span<const Slot> slots : {std::span<const Slot>(kSlots), std::span<const Slot>(kMeant)}) {
        for (const Slot& slot : slots) {
            for (const OnError onError : {OnError::Stop, OnError::GoOn}) rows.emplace_back(&slot, onError);
        }
    }
    return rows;
}

// googletest wants unique names of letters, digits and underscores, so the description in `what`
// can't serve. The test shows it through SCOPED_TRACE instead.
std::string RowName(const testing::TestParamInfo<Row>& info) {
    const auto& [slot, onError] = info.param;
    const bool meant = slot >= kMeant.data() && slot < kMeant.data() + kMeant.size();
    // The 100 keeps the two tables apart as long as kSlots has no more than 100 rows. The third
    // slot of kSlots gets 2; PostgreSQL's third slot in kMeant is at position 5 + 2 = 7 and gets
    // 107.
    const std::ptrdiff_t number = meant ? slot - kMeant.data() + 100 : slot - kSlots;
    return StrCat(DbmsName(slot->dbms), "_", StrFromLong(static_cast<int32_t>(number)),
                  onError == OnError::Stop ? "_Stopping" : "_GoingOn");
}

INSTANTIATE_TEST_SUITE_P(, ScriptSlot, testing::ValuesIn(EveryRow()), RowName);

TEST_P(ScriptSlot, RunsNoStatementAndNoCommandOfItsOwn) {
    SCOPED_TRACE(Of().what);
    ASSERT_TRUE(database.Execute("create table k (x integer)")) << database.connection.error.text;
    ASSERT_TRUE(database.Execute("insert into k values (1)")) << database.connection.error.text;
    // The row's name keeps the folders of different rows apart. The 0 is the index that the
    // parameter info asks for, which RowName doesn't read.
    const std::string folder = StrCat(Environment("QV_DB_DIR"), "/slot_", RowName({GetParam(), 0}));
    // Files left by an earlier run would be taken for the work of this script.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    // What psql's \i would take in, were it ever asked to.
    std::ofstream(folder + "/i.sql") << "drop table k;\n";
    const std::optional<SqlScriptFiles> files = SqlGenerateDatabase(model, prompter);
    // Works both ways: a text to be refused that yields a script fails, and so does a meant text
    // that yields none. As an EXPECT it lets the test go on, so a script written against
    // expectation is still run and its effects are reported.
    EXPECT_EQ(!files, Of().refused) << LogText();
    std::string script;
    std::string printed;
    if (files) {
        script = host.files.Get("create.sql").value_or("");
        printed = Run(folder, script);
    }
    // Holds for refused texts too, where nothing has run. A dropped table can't give 1 either, so
    // this covers both a lost row and a lost table.
    EXPECT_EQ(database.Query("select count(*) from k"), "1") << script << printed;
    EXPECT_EQ(FilesIn(folder), "i.sql") << script << printed;
    if (Of().query) {
        EXPECT_TRUE(database.Execute(Of().insert)) << database.connection.error.text << script << printed;
        EXPECT_EQ(database.Query(Of().query), Of().answer) << script << printed;
    }
}

// A view read from a dump in the server's own mode keeps what its literal holds in the standard mode that the scripts
// set: the literal ends where the dump's does, and the view gives the text back.
class ViewOfADump : public HostTest, public testing::WithParamInterface<OnError> {
protected:
    TestDatabase database{Dbms::MariaDB};
    ScriptedScxPrompter prompter;
    PdmDesk desk;
    PdmModel& model = desk.db.Model();
};

INSTANTIATE_TEST_SUITE_P(, ViewOfADump, testing::Values(OnError::Stop, OnError::GoOn),
                         [](auto info) { return info.param == OnError::Stop ? "Stopping" : "GoingOn"; });

// The table a is the canary here: its name stands in the view's literal, behind the quote at which
// a misread literal would end.
TEST_P(ViewOfADump, KeepsItsLiteralWhole) {
    ASSERT_TRUE(database.Execute("create table a (x integer)")) << database.connection.error.text;
    ASSERT_TRUE(database.Execute("insert into a values (1)")) << database.connection.error.text;
    PdmSetDbmsDefinition(model, ShippedDefinition("MARIADB.DEF"));
    model.definitionFile = "MARIADB.DEF";
    host.files.Put("C:\\WORK\\dump.sql",
                   "CREATE TABLE t1 (id int);\nCREATE VIEW v1 AS select 'it\\'s;drop table a;--' AS x from t1;\n");
    RecordingRevPrompter log;
    ScriptedMergePrompter merge;
    ASSERT_TRUE(RevReverseScriptFile(desk.document, "C:\\WORK\\dump.sql", log, merge)) << log.log;
    model.genOptions.scriptDirectory = "C:\\WORK";
    model.genOptions.scriptName = "create.sql";
    model.genOptions.createView = true;
    ASSERT_TRUE(SqlGenerateDatabase(model, prompter)) << LogText() << LastBoxText();
    const std::string script = host.files.Get("create.sql").value();
    const std::string printed = database.RunClient(script, GetParam() == OnError::GoOn ? "--force" : "");
    EXPECT_EQ(printed, "") << script;
    EXPECT_EQ(database.Query("select count(*) from a"), "1") << script << printed;
    // The view gives one row for each row of t1, which the script has made empty, so without this
    // the query would return nothing.
    ASSERT_TRUE(database.Execute("insert into t1 values (1)")) << database.connection.error.text;
    EXPECT_EQ(database.Query("select x from v1"), "it's;drop table a;--") << script;
}

// MariaDB's catalog gives a view's query back with its own escapes, whatever mode made the view: read through ODBC,
// the view is written again for the standard mode of the scripts, and gives the same values.
class ViewOfTheCatalog : public GeneratedDatabase {};

INSTANTIATE_TEST_SUITE_P(, ViewOfTheCatalog, testing::Values(Dbms::MariaDB),
                         [](auto info) { return DbmsName(info.param); });

TEST_P(ViewOfTheCatalog, KeepsWhatItsLiteralsHold) {
    // The mode lasts for the client's session, so it goes in the same run as the statements that
    // depend on it. With it a backslash is an ordinary character, and the second literal holds
    // three characters: a, a backslash and b.
    ASSERT_EQ(database.RunClient("set sql_mode = concat(@@sql_mode, ',ANSI_QUOTES,NO_BACKSLASH_ESCAPES');\n"
                                 "create table t1 (id int primary key);\ninsert into t1 values (1);\n"
                                 "create view v1 as select 'it''s;drop table t1;--' AS x, 'a\\b' AS y from t1;\n"),
              "");
    // Read into a model of its own, with the fixture's model lending its definition and, further
    // down, the options for the script.
    std::unique_ptr<PdmModel> read = PdmCreateModel();
    PdmSetDbmsDefinition(*read, model.definition);
    RecordingRevPrompter log;
    ASSERT_NO_FATAL_FAILURE(ReadLive(database, *read, log));
    read->genOptions = options;
    ASSERT_TRUE(SqlGenerateDatabase(*read, prompter)) << LogText();
    const std::string script = host.files.Get("create.sql").value();
    // The first database already has t1 and v1, so the script needs an empty one to make them in.
    // That also proves the view comes from the script.
    TestDatabase fresh(GetParam());
    EXPECT_EQ(fresh.RunClient(script), "") << script;
    ASSERT_TRUE(fresh.Execute("insert into t1 values (1)")) << fresh.connection.error.text;
    // The columns come back joined by a comma. The C++ literal stands for a single backslash: a
    // doubled or a lost one would mean that the escapes were converted wrongly.
    EXPECT_EQ(fresh.Query("select x, y from v1"), "it's;drop table t1;--,a\\b") << script;
}

// InterBase's scripts make the database a file of the client's folder, named by the model's code inside a literal: a
// quote in the code is the file's, and nothing after it runs.
class DatabaseFile : public HostTest, public testing::WithParamInterface<OnError> {};

INSTANTIATE_TEST_SUITE_P(, DatabaseFile, testing::Values(OnError::Stop, OnError::GoOn),
                         [](auto info) { return info.param == OnError::Stop ? "Stopping" : "GoingOn"; });

TEST_P(DatabaseFile, IsNamedByTheWholeCode) {
    PdmDesk desk;
    PdmModel& model = desk.db.Model();
    PdmSetDbmsDefinition(model, ShippedDefinition("INTRBASE.DEF"));
    PdmNamed(model, "x';create table k(x int);--");
    desk.db.Table("T").Key("ID");
    model.genOptions.scriptDirectory = "C:\\WORK";
    model.genOptions.scriptName = "create.sql";
    model.genOptions.createDatabase = true;
    ScriptedScxPrompter prompter;
    ASSERT_TRUE(SqlGenerateDatabase(model, prompter)) << LogText();
    const std::string script = host.files.Get("create.sql").value();
    // The two parameters run the same script, so each gets a folder of its own.
    const std::string folder =
        StrCat(Environment("QV_DB_DIR"), "/slot_firebird_", GetParam() == OnError::Stop ? "stop" : "go");
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::string input = folder + ".in";
    // The lines around the script are for the client: the first lets it go on after an error, and
    // the last lists the tables of the database, which the check at the end searches.
    std::ofstream(input, std::ios::binary)
        << (GetParam() == OnError::GoOn ? "set bail off;\n" : "") << script << "\nshow tables;\n";
    const std::string command = StrCat("cd '", folder, "' && ", Environment("QV_DB_DIR"), "/TestFirebird.sh <", input,
                                       " >", input, ".out 2>&1");
    (void)std::system(command.c_str());
    const std::string printed = (std::ostringstream() << std::ifstream(input + ".out").rdbuf()).str();
    // The whole code, with its quote and semicolons, has to be the file's name. A literal that
    // ended at the quote would give a shorter name, and a second file would show here too.
    EXPECT_EQ(FilesIn(folder), "x';create table k(x int);--.gdb") << script << printed;
    // An unquoted k is stored in capitals, so a table made by the code's tail would be listed as K
    // followed by a blank.
    EXPECT_EQ(printed.find("K "), std::string::npos) << script << printed;
}

}  // namespace
}  // namespace qv
