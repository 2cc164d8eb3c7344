// Scripts as projects and dump tools write them, their faults too, each loaded by its server's own client, read back
// into a model, generated again and loaded on an emptied database: the same inserts are taken or refused alike and
// give the same rows, and what the model could not take is said at its line.
#include "engine/core/strings.h"
#include "engine/reverse/script/script_run.h"
#include "generated_database.h"
#include "support/model_prompters.h"
#include "support/reverse_support.h"

namespace qv {
namespace {

struct ScriptTrip {
    Dbms dbms;
    std::string_view name;
    std::string_view loaded;  // What the client loads.
    std::string_view read;    // What is reversed, where it is not that: the same file with its faults.
    std::vector<std::string_view> inserts;
    std::string_view rows;  // A query of what the inserts left, and of what the script made.
    std::string_view told;  // A line of the log; none where the model takes everything.
    bool live = false;      // The database that the client made is read through ODBC too.
};

const ScriptTrip kTrips[] = {
    // The shell's dump of SQLite without its terminators.
    {Dbms::SQLite,
     "a dump without its terminators",
     "PRAGMA foreign_keys=OFF;\nBEGIN TRANSACTION;\nCREATE TABLE t1 (a integer primary key, b text);\n"
     "CREATE TABLE t2 (a integer primary key, t1 integer references t1 (a));\nCREATE TABLE t3 (a integer);\n"
     "CREATE TABLE t4 (a integer);\nCREATE TABLE t5 (a integer not null);\nCOMMIT;\n",
     "PRAGMA foreign_keys=OFF\nBEGIN TRANSACTION\nCREATE TABLE t1 (a integer primary key, b text)\n"
     "CREATE TABLE t2 (a integer primary key, t1 integer references t1 (a))\nCREATE TABLE t3 (a integer)\n"
     "CREATE TABLE t4 (a integer)\nCREATE TABLE t5 (a integer not null)\nCOMMIT\n",
     {"insert into t1 values (1, 'x')", "insert into t2 values (1, 1)", "insert into t3 values (3)",
      "insert into t4 values (4)", "insert into t5 values (5)", "insert into t5 values (null)"},
     "select (select count(*) from t1) || (select count(*) from t2) || (select count(*) from t3) || "
     "(select count(*) from t4) || (select count(*) from t5)",
     "Line 2: the statement before this line has no end"},
    {Dbms::SQLite,
     "a statement without its end before a BEGIN",
     "CREATE TABLE t1 (a integer primary key);\nBEGIN;\nCREATE TABLE t2 (a integer);\nCOMMIT;\n",
     "CREATE TABLE t1 (a integer primary key)\nBEGIN\nCREATE TABLE t2 (a integer)\nCOMMIT\n",
     {"insert into t1 values (1)", "insert into t1 values (1)", "insert into t2 values (2)"},
     "select (select count(*) from t1) || (select count(*) from t2)",
     "Line 2: the statement before this line has no end"},
    {Dbms::PostgreSQL,
     "a transaction with its modes, without terminators",
     "BEGIN ISOLATION LEVEL SERIALIZABLE;\nCREATE TABLE t1 (a integer primary key);\nCREATE TABLE t2 (a integer);\n"
     "COMMIT;\n",
     "BEGIN ISOLATION LEVEL SERIALIZABLE\nCREATE TABLE t1 (a integer primary key)\nCREATE TABLE t2 (a "
     "integer)\nCOMMIT\n",
     {"insert into t1 values (1)", "insert into t1 values (1)", "insert into t2 values (2)"},
     "select (select count(*) from t1) || ',' || (select count(*) from t2)",
     "Line 2: the statement before this line has no end"},
    // A chat server's users, whose name is unique where it is given, and which a reference names.
    {Dbms::PostgreSQL,
     "a reference to a nullable unique key",
     "CREATE TABLE users (name text, admin smallint DEFAULT 0 NOT NULL);\n"
     "CREATE TABLE f (user_id text NOT NULL);\n"
     "ALTER TABLE ONLY users ADD CONSTRAINT users_name_key UNIQUE (name);\n"
     "ALTER TABLE ONLY f ADD CONSTRAINT f_fkey FOREIGN KEY (user_id) REFERENCES users(name);\n",
     "",
     {"insert into users (admin) values (1)", "insert into users (admin) values (1)",
      "insert into users (name) values ('a')", "insert into users (name) values ('a')", "insert into f values ('a')",
      "insert into f values ('zz')"},
     "select count(*), count(name), sum(admin) from users",
     "",
     true},
    {Dbms::PostgreSQL,
     "an unlogged table",
     "CREATE UNLOGGED TABLE t (id integer PRIMARY KEY, v text);\n",
     "",
     {"insert into t values (1, 'a')", "insert into t values (1, 'b')"},
     "select count(*) from t",
     "UNLOGGED of Table 't' is left out"},
    {Dbms::PostgreSQL,
     "a serial column copied by LIKE",
     "CREATE TABLE job (id serial PRIMARY KEY, name text NOT NULL);\nCREATE TABLE jobhisto (LIKE job);\n"
     "CREATE TABLE jobkept (LIKE job INCLUDING DEFAULTS);\n",
     "",
     {"insert into job (name) values ('a')", "insert into jobhisto (name) values ('a')",
      "insert into jobhisto (id, name) values (5, 'b')", "insert into jobkept (name) values ('c')"},
     "select (select count(*) from job) || ',' || (select count(*) from jobhisto) || ',' || (select count(*) "
     "from jobkept)",
     "Column 'id' of Table 'jobkept' draws from the sequence of its column in 'job'"},
    // A plugin's install script that sets a delimiter for its routine and never sets it back: the client sends the
    // table and the statement after it in one query, which the server runs in turn. The table gains no row.
    {Dbms::MariaDB,
     "a DELIMITER never set back",
     "CREATE TABLE a (x int);\nDELIMITER //\nCREATE PROCEDURE p() BEGIN DELETE FROM a; END//\n"
     "CREATE TABLE b (id int NOT NULL, PRIMARY KEY (id));\nSELECT 7 AS id FROM DUAL;\n"
     "CREATE TABLE c (id int NOT NULL, PRIMARY KEY (id));\nDELETE FROM c;\n",
     "",
     {"insert into a values (1)", "insert into b values (1)", "insert into b values (1)", "insert into c values (1)"},
     "select (select count(*) from a), (select count(*) from b), (select count(*) from c)",
     "Line 5: the statement before this line ends with \";\", but the client's delimiter is // there"},
    {Dbms::MariaDB,
     "a name of a primary key's index",
     "CREATE TABLE s (id_spider int NOT NULL, v int, PRIMARY KEY id_spider (id_spider));\n",
     "",
     {"insert into s values (1, 1)", "insert into s values (1, 2)", "insert into s values (2, 2)"},
     "select count(*) from s",
     "",
     true},
    // Index names of one table, as the applications' migrations name them again.
    {Dbms::MariaDB,
     "index names of each table",
     "CREATE TABLE a (id int, UNIQUE KEY ix_unique_key (id));\nCREATE TABLE b (id int, UNIQUE KEY ix_unique_key "
     "(id));\n"
     "CREATE TABLE c (id int, member int, KEY idx_id_member (id, member));\n"
     "CREATE TABLE d (id int, member int, KEY idx_id_member (id, member));\n",
     "",
     {"insert into a values (1)", "insert into a values (1)", "insert into b values (1)"},
     "select table_name, lower(index_name), non_unique from information_schema.statistics where table_schema = "
     "'test' order by 1, 2",
     "",
     true},
};

class ScriptTripTest : public GeneratedDatabase {
protected:
    // What each insert does, taken or refused, and the rows after them.
    static std::string Inserted(TestDatabase& on, const ScriptTrip& trip) {
        std::string done;
        for (const std::string_view insert : trip.inserts) done += on.Execute(insert) ? "+" : "-";
        return StrCat(done, " ", on.ClientRows(trip.rows));
    }

    // The model read from the script, as a user reverses it into an empty model, and the script that it writes.
    std::string ReadAndGenerate(const ScriptTrip& trip, RecordingRevPrompter& log) {
        PdmDesk made;
        PdmModel& read = made.db.Model();
        read.definitionFile = ForDbms("SQLITE.DEF", "POSTGRES.DEF", "MARIADB.DEF");
        PdmSetDbmsDefinition(read, ShippedDefinition(read.definitionFile.view()));
        host.files.Put("C:\\WORK\\trip.sql", trip.read.empty() ? trip.loaded : trip.read);
        ScriptedMergePrompter merge;
        // The offer of references, for tables that have none, is declined where it comes.
        Answer(MsgAnswer::No);
        EXPECT_TRUE(RevReverseScriptFile(made.document, "C:\\WORK\\trip.sql", log, merge)) << log.log;
        host.messages.answers.clear();
        return Generated(read);
    }

    std::string Generated(PdmModel& read) {
        SqlGenOptions& generation = read.genOptions;
        generation.scriptDirectory = "C:\\WORK";
        generation.scriptName = "trip.out";
        generation.primaryKey = generation.foreignKey = generation.alternateKey = true;
        EXPECT_TRUE(SqlGenerateDatabase(read, prompter)) << LogText();
        return host.files.Get("trip.out").value_or("");
    }
};

INSTANTIATE_TEST_SUITE_P(, ScriptTripTest, testing::ValuesIn(kEveryDbms),
                         [](auto info) { return DbmsName(info.param); });

TEST_P(ScriptTripTest, AScriptReadAsItsClientReadsItBuildsItsTablesAgain) {
    for (const ScriptTrip& trip : kTrips) {
        if (trip.dbms != GetParam()) continue;
        SCOPED_TRACE(trip.name);
        std::string original;
        {
            TestDatabase loaded(GetParam());
            EXPECT_EQ(loaded.RunClient(trip.loaded), "");
            original = Inserted(loaded, trip);
        }
        RecordingRevPrompter log;
        const std::string script = ReadAndGenerate(trip, log);
        TestDatabase fresh(GetParam());
        EXPECT_EQ(fresh.RunClient(script), "") << script << log.log;
        EXPECT_EQ(Inserted(fresh, trip), original) << script << log.log;
        EXPECT_TRUE(trip.told.empty() || log.log.find(trip.told) != std::string::npos) << log.log;
        // What the model does not take is said, and no success is claimed over it.
        const bool lost = trip.told.find("left out") != std::string_view::npos ||
                          trip.told.find("draws from the sequence") != std::string_view::npos;
        EXPECT_EQ(log.log.find("is left out") != std::string::npos ||
                      log.log.find("model does not hold") != std::string::npos,
                  lost)
            << log.log;
        if (lost) EXPECT_EQ(log.log.find("successfully"), std::string::npos) << log.log;
    }
}

// The database that the client made, read through ODBC, follows the same rules: a reference to a unique key that may
// be null, and the names of indexes where each table has its own.
TEST_P(ScriptTripTest, ADatabaseReadThroughOdbcBuildsItsTablesAgain) {
    for (const ScriptTrip& trip : kTrips) {
        if (trip.dbms != GetParam() || !trip.live) continue;
        SCOPED_TRACE(trip.name);
        PdmDesk made;
        PdmModel& read = made.db.Model();
        read.definitionFile = ForDbms("SQLITE.DEF", "POSTGRES.DEF", "MARIADB.DEF");
        PdmSetDbmsDefinition(read, ShippedDefinition(read.definitionFile.view()));
        RecordingRevPrompter log;
        std::string original;
        {
            TestDatabase loaded(GetParam());
            ASSERT_EQ(loaded.RunClient(trip.loaded), "");
            ReadLive(loaded, read, log);
            original = Inserted(loaded, trip);
        }
        const std::string script = Generated(read);
        TestDatabase fresh(GetParam());
        EXPECT_EQ(fresh.RunClient(script), "") << script << log.log;
        EXPECT_EQ(Inserted(fresh, trip), original) << script << log.log;
    }
}

}  // namespace
}  // namespace qv
