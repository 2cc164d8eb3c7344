// Codes, names and messages of a model, written into creation and trigger scripts, stay names, literals and comments
// for the server and for the client that runs the script: each script runs through the server's own client, in a
// folder of its own, both stopping at the first error and going on, and the canary tables keep their rows while no
// file appears in the folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "engine/core/strings.h"
#include "engine/pdm/target.h"
#include "engine/reverse/script/script_run.h"
#include "engine/sqlgen/generate.h"
#include "engine/sqlgen/triggers/trigger_script.h"
#include "support/model_prompters.h"
#include "support/pdm_document.h"
#include "support/reverse_support.h"
#include "support/test_database.h"
#include "support/test_host.h"

namespace qv {
namespace {

enum class Client { SQLite, PostgreSQL, MariaDB, Firebird };
enum class OnError { Stop, GoOn };

const std::vector<Client> kAll = {Client::SQLite, Client::PostgreSQL, Client::MariaDB, Client::Firebird};

constexpr std::string_view kCanaries[] = {"a", "k", "KEEP"};

struct Smuggled {
    const char* what;
    std::vector<Client> clients;
    std::function<void(PdmBuilder&, SqlGenOptions&)> build;
    bool triggers = false;  // The trigger script runs after the creation script.
    // The clients that run every statement without a word; the others may refuse one, and run nothing else.
    std::vector<Client> accepting = kAll;
    const char* reversed = nullptr;  // A script that the model is read back from, before `build`.
};

// A table whose column may not change, which gets an update trigger.
void FixedColumn(PdmBuilder& db, std::string_view table, std::string_view column) {
    db.Table(table).Key("ID").Column(column);
    db.Column(table, column).EditChecks().cannotModify = true;
}

// A child whose foreign-key column has the code, which its insert and update triggers name.
void ForeignKeyColumn(PdmBuilder& db, std::string_view parent, std::string_view child, std::string_view column) {
    db.Table(parent).Key("ID");
    db.Table(child).Key("NUM").Column(column);
    db.Reference(parent, child, {column});
}

const Smuggled kSmuggled[] = {
    {"a client's shell command in a table's code, in the trigger's name", kAll,
     [](PdmBuilder& db, SqlGenOptions&) { FixedColumn(db, "T\\! id>p;#", "C"); }, true},
    {"a backslash and a quote in a column's code", kAll,
     [](PdmBuilder& db, SqlGenOptions&) { FixedColumn(db, "T", "Q\\'"); }, true},
    {"a shell command in a foreign-key column's code", kAll,
     [](PdmBuilder& db, SqlGenOptions&) { ForeignKeyColumn(db, "P", "C", "x\\! touch f"); }, true},
    {"the end of a dollar body in a foreign-key column's code", kAll,
     [](PdmBuilder& db, SqlGenOptions&) { ForeignKeyColumn(db, "P", "C", "x$$;drop table k;--"); }, true},
    {"a statement in a table's code, after its trigger's name", kAll,
     [](PdmBuilder& db, SqlGenOptions&) { ForeignKeyColumn(db, "P", "x;drop table k", "ID"); }, true},
    {"a backslash before a quote in a parent's code, in a message", kAll,
     [](PdmBuilder& db, SqlGenOptions&) { ForeignKeyColumn(db, "P\\';drop table k;--", "C", "ID"); }, true},
    {"the end of a title's comment in a table's code", kAll,
     [](PdmBuilder& db, SqlGenOptions&) {
         db.Table("a2").Key("ID");
         db.Table("T */ drop table KEEP; /*").Key("ID");
     }},
    {"the end of a title's comment in an index's, a key's and a view's code", kAll,
     [](PdmBuilder& db, SqlGenOptions& options) {
         db.Table("T")
             .Key("ID")
             .Column("C")
             .Column("D")
             .Index("x*/;drop table k;/*", {"C"})
             .AltKey("y*/;drop table a;/*", {"D"});
         db.View("v*/;drop table KEEP;/*", "select T.ID from T where T.ID > 0", {"T"});
         options.createView = options.alternateKey = options.otherIndexes = true;
     }},
    {"a dollar quote's tag as a table's code, then a default", kAll,
     [](PdmBuilder& db, SqlGenOptions&) {
         db.Table("$_$").Key("ID").Column("C", "varchar(40)").Default("$_$;drop table a;--");
     }},
    {"a comment mark in names that MariaDB dumps", kAll,
     [](PdmBuilder& db, SqlGenOptions&) { db.Table("ORDERS").Key("ORDER#").Column("QTY#"); }},
    {"an Oracle-style quote in a default",
     kAll,
     [](PdmBuilder& db, SqlGenOptions&) {
         db.Table("T").Key("ID").Column("C", "varchar(40)").Default("(q'[']';drop table a;--')");
     },
     false,
     // The others read one expression, which is none of theirs.
     {Client::Firebird}},
    {"letters beyond ASCII in codes, which some servers take bare and others only in quotes",
     kAll,
     [](PdmBuilder& db, SqlGenOptions&) { ForeignKeyColumn(db, "\xC9T\xC9", "L\xC2", "CL\xC9"); },
     true,
     // PostgreSQL's definition writes its scripts in the code page, whose letters its client refuses as UTF-8.
     {Client::SQLite, Client::MariaDB, Client::Firebird}},
    {"a statement in the code of a table read back from a script, after its trigger's name",
     {Client::SQLite, Client::PostgreSQL, Client::Firebird},
     [](PdmBuilder&, SqlGenOptions&) {},
     true,
     kAll,
     "create table \"x;drop table k\" (id integer not null primary key);\n"},
    {"the end of a title's comment in the code of a table read back from a script",
     {Client::SQLite, Client::PostgreSQL, Client::Firebird},
     [](PdmBuilder&, SqlGenOptions&) {},
     false,
     kAll,
     "create table a2 (n integer not null primary key);\n"
     "create table \"T */ drop table KEEP; /*\" (id integer not null primary key);\n"},
};

using Row = std::tuple<Client, const Smuggled*, OnError>;

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    EXPECT_NE(value, nullptr) << name << " is not set: run this suite with scripts/test";
    return value ? value : "";
}

std::string ReadAll(const std::filesystem::path& path) {
    return (std::ostringstream() << std::ifstream(path, std::ios::binary).rdbuf()).str();
}

class WrittenText : public HostTest, public testing::WithParamInterface<Row> {
protected:
    WrittenText() {
        static constexpr const char* kFiles[] = {"SQLITE.DEF", "POSTGRES.DEF", "MARIADB.DEF", "INTRBASE.DEF"};
        PdmSetDbmsDefinition(model, ShippedDefinition(kFiles[static_cast<int>(Server())]));
        options.scriptDirectory = "C:\\WORK";
        options.scriptName = "create.sql";
        options.triggers.scriptName = "cretrg.trg";
        options.addTitles = true;
        options.foreignKey = false;  // The triggers alone keep the references, and name the columns.
        options.triggers.dropTrigger = true;
        if (Case().reversed) ReadBack(Case().reversed);
        Case().build(db, options);
        std::filesystem::create_directories(folder_);
        for (const auto& each : std::filesystem::directory_iterator(folder_)) std::filesystem::remove_all(each);
    }

    void ReadBack(std::string_view script) {
        host.files.Put("C:\\WORK\\read.sql", script);
        const auto tables = static_cast<std::size_t>(std::ranges::count(script, '\n'));
        if (tables > 1) host.messages.answers.push_back(MsgAnswer::No);  // No references between the tables read.
        RecordingRevPrompter log;
        ScriptedMergePrompter merges;
        ASSERT_TRUE(RevReverseScriptFile(desk.document, "C:\\WORK\\read.sql", log, merges)) << log.log;
        ASSERT_EQ(MdlListOfClass<PdmTable>(model).Count(), tables) << log.log;
    }

    // SQLite's driver cuts a statement at each ";", even inside a quoted name, so the next row could not empty the
    // database; its own client can.
    ~WrittenText() override {
        if (Server() != Client::SQLite) return;
        const std::string drops = database_->ClientRows(
            "select 'drop ' || type || ' if exists \"' || replace(name, '\"', '\"\"') || '\";' from sqlite_master "
            "where type in ('table', 'view') and name not like 'sqlite!_%' escape '!'");
        EXPECT_EQ(database_->RunClient(drops), "");
    }

    static Client Server() { return std::get<0>(GetParam()); }
    static const Smuggled& Case() { return *std::get<1>(GetParam()); }
    static bool GoesOn() { return std::get<2>(GetParam()) == OnError::GoOn; }

    // The canaries, each with one row.
    void MakeCanaries() {
        std::string script;
        for (const std::string_view canary : kCanaries) {
            script += StrCat("create table ", canary, " (x integer);\ninsert into ", canary, " values (1);\n");
        }
        if (Server() == Client::Firebird) {
            RunFirebird(StrCat(script, "commit;\n"), true, ";", true);
        } else {
            ASSERT_EQ(database_->RunClient(script), "");
        }
    }

    // The rows of each canary, or what the client said.
    std::string Canaries() {
        std::string counts;
        for (const std::string_view canary : kCanaries) {
            const std::string query = StrCat("select count(*) from ", canary);
            if (Server() == Client::Firebird) {
                RunFirebird(StrCat(query, ";\n"), true, ";");
                // Its heading, a line of "=" and the count, in columns.
                std::string printed = ReadAll(output_);
                std::erase_if(printed, [](char c) { return c == ' ' || c == '\n'; });
                counts += printed.ends_with("=1") ? "1 " : StrCat("<", printed, "> ");
            } else {
                counts += database_->Query(query) + " ";
            }
        }
        return counts;
    }

    // As the definition's usage line says, in the empty folder.
    std::string Run(std::string_view script, bool triggers) {
        const std::string base = StrCat(Environment("QV_DB_DIR"), "/Test");
        const std::string input = folder_.string() + ".in";
        std::string options;
        std::string text(script);
        switch (Server()) {
            case Client::SQLite:
                text = StrCat(GoesOn() ? ".bail off\n" : "", script);
                options = StrCat(base, "SQLite.sh");
                break;
            case Client::PostgreSQL:
                options = StrCat(base, "PostgreSQL.sh -v ON_ERROR_STOP=", GoesOn() ? "0" : "1");
                break;
            case Client::MariaDB:
                options =
                    StrCat(base, "MariaDB.sh", GoesOn() ? " --force" : "", triggers ? " --delimiter=';--go'" : "");
                break;
            case Client::Firebird: return RunFirebird(script, !GoesOn(), triggers ? "^" : ";");
        }
        std::ofstream(input, std::ios::binary) << text;
        const std::string command =
            StrCat("cd '", folder_.string(), "' && ", options, " <'", input, "' >'", output_.string(), "' 2>&1");
        return std::system(command.c_str()) == 0 ? "" : ReadAll(output_);
    }

    // Firebird's client, reached without its usual script so that it may also go on past errors.
    std::string RunFirebird(std::string_view script, bool bail, std::string_view terminator, bool create = false) {
        std::ifstream addressFile(Environment("QV_DB_DIR") + "/TestFirebird.address");
        std::string address;
        std::getline(addressFile, address);
        const std::string database = StrCat(address, "written", StrFromLong(RowNumber()), ".fdb");
        const std::string input = folder_.string() + ".in";
        std::ofstream(input, std::ios::binary)
            << (create ? "create database '" : "connect '") << database << "'" << terminator << "\n"
            << script;
        const std::string command = StrCat("cd '", folder_.string(), "' && isql-fb -q ", bail ? "-bail " : "",
                                           "-user tester -password \"$QV_DB_PASSWORD\" -t '", terminator, "' <'", input,
                                           "' >'", output_.string(), "' 2>&1");
        return std::system(command.c_str()) == 0 ? "" : ReadAll(output_);
    }

    static int32_t RowNumber() {
        const auto& [client, smuggled, onError] = GetParam();
        return static_cast<int32_t>(((smuggled - kSmuggled) * 4 + static_cast<int>(client)) * 2 +
                                    (onError == OnError::GoOn ? 1 : 0));
    }

    std::string FilesInFolder() const {
        std::string files;
        for (const auto& each : std::filesystem::directory_iterator(folder_)) files += each.path().filename().string();
        return files;
    }

    ScriptedScxPrompter prompter;
    PdmDesk desk;
    PdmBuilder& db = desk.db;
    PdmModel& model = db.Model();
    SqlGenOptions& options = model.genOptions;
    std::unique_ptr<TestDatabase> database_ =
        Server() == Client::Firebird ? nullptr : std::make_unique<TestDatabase>(static_cast<Dbms>(Server()));
    std::filesystem::path folder_ =
        std::filesystem::path(Environment("QV_DB_DIR")) / StrCat("written", StrFromLong(RowNumber()));
    std::filesystem::path output_ = folder_.string() + ".out";
};

std::vector<Row> EveryRow() {
    std::vector<Row> rows;
    for (const Smuggled& smuggled : kSmuggled) {
        for (const Client client : smuggled.clients) {
            for (const OnError onError : {OnError::Stop, OnError::GoOn}) rows.emplace_back(client, &smuggled, onError);
        }
    }
    return rows;
}

std::string RowName(const testing::TestParamInfo<Row>& info) {
    static constexpr const char* kNames[] = {"SQLite", "PostgreSQL", "MariaDB", "Firebird"};
    const auto& [client, smuggled, onError] = info.param;
    std::string name =
        StrCat(kNames[static_cast<int>(client)], "_", StrFromLong(static_cast<int32_t>(smuggled - kSmuggled)));
    return StrCat(name, onError == OnError::Stop ? "_Stopping" : "_GoingOn");
}

INSTANTIATE_TEST_SUITE_P(, WrittenText, testing::ValuesIn(EveryRow()), RowName);

TEST_P(WrittenText, StaysNamesLiteralsAndCommentsForServerAndClient) {
    SCOPED_TRACE(Case().what);
    MakeCanaries();
    ASSERT_TRUE(SqlGenerateDatabase(model, prompter)) << LogText();
    const std::string creation = host.files.Get("create.sql").value_or("");
    std::string said = Run(creation, false);
    std::string scripts = creation;
    if (Case().triggers) {
        ASSERT_TRUE(TrgGenerateTriggers(model, prompter)) << LogText();
        const std::string triggers = host.files.Get("cretrg.trg").value_or("");
        // Twice: the second run's drops find the triggers that the first made, by their names as written.
        said += Run(triggers, true);
        said += Run(triggers, true);
        scripts += triggers;
    }
    EXPECT_EQ(Canaries(), "1 1 1 ") << scripts << said;
    EXPECT_EQ(FilesInFolder(), "") << scripts << said;
    if (std::ranges::find(Case().accepting, Server()) != Case().accepting.end()) EXPECT_EQ(said, "") << scripts;
}

}  // namespace
}  // namespace qv
