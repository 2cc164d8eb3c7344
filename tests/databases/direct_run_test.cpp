// Scripts that stop early, queries that fail late, and servers that go away or refuse a login: on the real databases,
// nothing is left half done without saying so.
#include "engine/dbaccess/foreign_key_checks.h"
#include "engine/dbaccess/sql_mode.h"
#include "engine/sqlgen/triggers/trigger_script.h"
#include "generated_database.h"

namespace qv {
namespace {

using DirectRun = GeneratedDatabase;
// The first argument is left empty, so the instantiation adds no prefix and the name of the
// database alone tells the instances apart.
INSTANTIATE_TEST_SUITE_P(, DirectRun, testing::ValuesIn(kEveryDbms), [](auto info) { return DbmsName(info.param); });

TEST_P(DirectRun, ABigintStaysABigint) {
    db.Table("T").Key("ID").Column("N", "bigint");
    ASSERT_NO_FATAL_FAILURE(CreateDirectly());
    // PostgreSQL folds unquoted names to lower case, so its catalog is asked for 't' and 'n' where
    // the other two are asked for 'T' and 'N'.
    EXPECT_EQ(database.Query(ForDbms("select type from pragma_table_info('T') where name = 'N'",
                                     "select data_type from information_schema.columns where table_name = 't' "
                                     "and column_name = 'n'",
                                     "select data_type from information_schema.columns where table_name = 'T' "
                                     "and column_name = 'N'")),
              "bigint");
    // The value is -(2^53 + 1), the first whole number that a double cannot hold: read through
    // one, it would come back ending in 992 instead of 993.
    Accept("insert into T values (1, -9007199254740993)");
    EXPECT_EQ(database.Query("select N from T"), "-9007199254740993");
}

// Execute runs what Generate Script writes: the target's own types, also where the driver lists a type otherwise (as
// SQLite's does numeric, without its sizes) or not at all (as MariaDB's does YEAR). The server is the judge.
TEST_P(DirectRun, TheScriptThatRunsMakesTheTypesThatTheWrittenOneMakes) {
    db.Table("T").Key("ID").Column("AMOUNT", "numeric(14,4)").Column("Y", ForDbms("date", "date", "YEAR"));
    // Each query joins the column types, in column order, into one line, so that a single string
    // compares the whole table. In PostgreSQL, attnum > 0 leaves out the system columns.
    const std::string types = ForDbms(
        "select group_concat(type, ' ') from (select type from pragma_table_info('T') order by cid)",
        "select string_agg(format_type(atttypid, atttypmod), ' ' order by attnum) from pg_attribute where attrelid = "
        "'t'::regclass and attnum > 0",
        "select group_concat(column_type order by ordinal_position separator ' ') from information_schema.columns "
        "where table_schema = database() and table_name = 'T'");
    ASSERT_NO_FATAL_FAILURE(CreateThroughClient());
    const std::string written = database.Query(types);
    // The server's own spelling is expected, not the model's: MariaDB reports numeric as decimal
    // and gives integer and YEAR a display width.
    EXPECT_EQ(written,
              ForDbms("INTEGER numeric(14,4) date", "integer numeric(14,4) date", "int(11) decimal(14,4) year(4)"));
    // The direct run must create the table itself. With the first one still there, its create
    // statement would fail, or the query would read the old types.
    ASSERT_TRUE(database.Execute("drop table T"));
    ASSERT_NO_FATAL_FAILURE(CreateDirectly());
    EXPECT_EQ(database.Query(types), written);
}

// A model's scripts run on a database of its target. Through a data source of another DBMS, however it was chosen,
// each run asks before it reads or runs anything, and No, the default, leaves the database as it was.
class OtherDbms : public GeneratedDatabase {
protected:
    // Pairs each database with a definition of another DBMS: SQLite gets PostgreSQL's, PostgreSQL
    // gets MariaDB's and MariaDB gets SQLite's. A new DBMS needs a partner other than itself here,
    // or no run would have a reason to ask.
    OtherDbms() {
        const std::string other = ForDbms("POSTGRES.DEF", "MARIADB.DEF", "SQLITE.DEF");
        PdmSetDbmsDefinition(model, ShippedDefinition(other));
        db.Table("T").Key("ID");
    }
};
INSTANTIATE_TEST_SUITE_P(, OtherDbms, testing::ValuesIn(kEveryDbms), [](auto info) { return DbmsName(info.param); });

TEST_P(OtherDbms, EveryRunAsksBeforeItRunsAndNoRunsNothing) {
    // The login is for the database under test while the model keeps the other definition. This
    // mismatch is what each run has to notice.
    ASSERT_TRUE(OdbConnect(OdbGetModelConnection(model), TestLogin(GetParam())));
    options.executeDirectly = true;
    const std::string tables =
        ForDbms("select count(*) from sqlite_master",
                "select count(*) from information_schema.tables where table_schema = 'public'",
                "select count(*) from information_schema.tables where table_schema = database()");
    // The generators' results are reduced to whether they hold a value, so that one loop can check
    // all three. Each lambda works on the same model, so a run that did create something would
    // also spoil the count for the next.
    const struct {
        const char* run;
        std::function<bool()> generate;
    } runs[] = {
        {"Create Database", [&] { return SqlGenerateDatabase(model, prompter).has_value(); }},
        {"Modify Database", [&] { return AltGenerateAlterScript(model, prompter).has_value(); }},
        {"triggers", [&] { return TrgGenerateTriggers(model, prompter).has_value(); }},
    };
    for (const auto& [name, generate] : runs) {
        Answer(MsgAnswer::No);
        EXPECT_FALSE(generate()) << name;
        // Exactly one box is expected: a second would mean that the run went on after the No, or
        // reported something besides the question.
        EXPECT_EQ(TakeBoxes(), BoxIds{9249}) << name << ": " << LogText();
        EXPECT_NE(LastBoxText().find(StrCat("a database of ", DbmsName(GetParam()))), std::string::npos)
            << LastBoxText();
        EXPECT_EQ(database.Query(tables), "0") << name;
    }
    EXPECT_EQ(host.messages.boxes.back().defaultButton, MsgDefault::Second);
}

// Those whose scripts switch the checks of foreign keys off.
using Switches = GeneratedDatabase;
INSTANTIATE_TEST_SUITE_P(, Switches, testing::Values(Dbms::SQLite, Dbms::MariaDB),
                         [](auto info) { return DbmsName(info.param); });

TEST_P(Switches, AScriptThatStopsEarlyLeavesForeignKeysChecked) {
    db.Table("P").Key("ID");
    // C has a key of its own, NUM, beside the ID that refers to P. The row (1, 9) inserted below
    // therefore breaks nothing but the foreign key, as P has no row 9.
    db.Table("C").Key("NUM").Column("ID");
    db.Reference("P", "C", {"ID"});
    model.endScript = "nonsense";  // After the foreign keys, before the script's own end switches the checks on.
    ASSERT_TRUE(OdbConnect(OdbGetModelConnection(model), TestLogin(GetParam())));
    options.executeDirectly = true;
    // With Abort the rest of the script is not run, including the statement that switches the
    // checks on again, so the run itself has to restore them.
    prompter.choices = {ScxChoice::Abort};
    EXPECT_FALSE(SqlGenerateDatabase(model, prompter));
    EXPECT_EQ(prompter.questions, 1);
    EXPECT_EQ(OdbReadForeignKeyChecks(database.connection), true);
    Refuse("insert into C values (1, 9)");

    // The opposite case: the checks are off before the run, and must still be off after it. The
    // middle text is empty because PostgreSQL is not among this suite's databases.
    ASSERT_TRUE(database.Execute(ForDbms("pragma foreign_keys = off", "", "set foreign_key_checks = 0")));
    prompter.choices = {ScxChoice::Ignore};
    // Ignoring the error lets the script reach its end, yet the result is still false.
    EXPECT_FALSE(ScxExecuteScript(database.connection, "nonsense;", {"--", ";"}, prompter));
    EXPECT_EQ(OdbReadForeignKeyChecks(database.connection), false) << "A connection keeps what it had before";
}

// The scripts switch the mode to standard quotes and literals; the user's own queries afterwards must not see it.
class SqlMode : public GeneratedDatabase {};
INSTANTIATE_TEST_SUITE_P(, SqlMode, testing::Values(Dbms::MariaDB), [](auto info) { return DbmsName(info.param); });

TEST_P(SqlMode, ARunPutsBackTheModeItFoundWhetherItCompletesOrNot) {
    // A mode without ANSI_QUOTES or NO_BACKSLASH_ESCAPES, so that it differs from the one that the
    // scripts set.
    const std::optional<std::string> before = "STRICT_TRANS_TABLES";
    ASSERT_TRUE(OdbSetSqlMode(database.connection, *before));
    db.Table("T").Key("ID");
    ASSERT_NO_FATAL_FAILURE(CreateDirectly());
    EXPECT_EQ(OdbReadSqlMode(database.connection), before);
    EXPECT_EQ(database.Query("select concat(\"x\", 'y\\\\')"), "xy\\") << "Double quotes are text, backslashes escape";

    model.endScript = "nonsense";
    prompter.choices = {ScxChoice::Abort};
    EXPECT_FALSE(SqlGenerateDatabase(model, prompter));
    EXPECT_EQ(OdbReadSqlMode(database.connection), before);
}

TEST_P(SqlMode, OnlyAListOfModeNamesIsSent) {
    // The quote would end a literal around the mode and let the rest be read as statements, so the
    // whole value has to be refused.
    EXPECT_FALSE(OdbSetSqlMode(database.connection, "ANSI_QUOTES'; drop table T; --"));
    EXPECT_TRUE(OdbSetSqlMode(database.connection, "ANSI_QUOTES,NO_BACKSLASH_ESCAPES"));
    EXPECT_EQ(OdbReadSqlMode(database.connection), "ANSI_QUOTES,NO_BACKSLASH_ESCAPES");
}

class Failure : public HostTest {
protected:
    bool Run(OdbConnection& connection, std::string_view script) {
        return ScxExecuteScript(connection, script, {"--", ";"}, prompter);
    }

    ScriptedScxPrompter prompter;
};

// The foreign key is deferred, so the insert succeeds though p is empty, and the error comes only
// at the commit. The script has no commit of its own: the run makes it after the last statement.
TEST_F(Failure, ACommitThatFailsIsShownAndTheScriptIsNotCompleted) {
    TestDatabase database(Dbms::PostgreSQL);
    EXPECT_FALSE(Run(database.connection,
                     "create table p (n int primary key);\n"
                     "create table c (n int references p deferrable initially deferred);\n"
                     "begin;\n"
                     "insert into c values (1);\n"));
    EXPECT_NE(LastBoxText().find("not been completely executed"), std::string::npos);
    EXPECT_TRUE(LogContains("SQL Error: ")) << LogText();
    EXPECT_FALSE(LogContains("successfully executed")) << LogText();
    // The table c was created before the begin and so remains; only the row is rolled back.
    EXPECT_EQ(database.Query("select count(*) from c"), "0");
}

TEST_F(Failure, AQueryThatFailsAfterItsFirstRowShowsTheErrorAndNoRows) {
    TestDatabase database(Dbms::SQLite);
    OdbLogin stepped = TestLogin(Dbms::SQLite);
    stepped.source.name = "SteppedSQLite";
    OdbConnection connection;
    ASSERT_TRUE(OdbConnect(connection, stepped)) << connection.error.text;
    // The first row gives abs(1) = 1. The second fails, because 9223372036854775808 is one more
    // than the largest 64-bit integer.
    const std::string overflow = "select abs(n) from (select 1 as n union all select -9223372036854775808);";

    EXPECT_FALSE(Run(connection, overflow));
    // The row already fetched must not be shown, as it would pass for a complete result.
    EXPECT_TRUE(prompter.results.empty());
    EXPECT_EQ(prompter.questions, 1);
    EXPECT_NE(LastBoxText().find("overflow"), std::string::npos) << LastBoxText();
}

TEST_F(Failure, AColumnNameThatIsCutStillShowsItsRows) {
    const std::string name(200, 'n');
    // PostgreSQL is left out: it cuts names to 63 bytes itself.
    for (const Dbms dbms : {Dbms::SQLite, Dbms::MariaDB}) {
        TestDatabase database(dbms);
        EXPECT_TRUE(Run(database.connection, "select 1 as " + name + ";"));
        ASSERT_EQ(prompter.results.size(), 1U) << DbmsName(dbms);
        EXPECT_EQ(prompter.results[0].columns.at(0).name, name.substr(0, 128));
        // The prompter is shared by both passes, and the next one expects exactly one result.
        prompter.results.clear();
    }
}

TEST_F(Failure, ALostConnectionEndsTheRunAndAConnectMakesANewOne) {
    TestDatabase database(Dbms::PostgreSQL);
    OdbConnection& connection = database.connection;
    // Ends every client session but the one that runs this query, and with them the connection
    // under test.
    ASSERT_EQ(database.RunClient("select pg_terminate_backend(pid) from pg_stat_activity where pid <> pg_backend_pid() "
                                 "and backend_type = 'client backend';"),
              "");

    EXPECT_FALSE(Run(connection, "create table t (n int);\ncreate table u (n int);\n"));
    // No choice is offered after a lost connection, since the second statement has nothing to run
    // on.
    EXPECT_EQ(prompter.questions, 0);
    EXPECT_NE(LastBoxText().find("connection"), std::string::npos) << LastBoxText();
    EXPECT_TRUE(LogContains("not been completely executed")) << LogText();
    EXPECT_FALSE(OdbIsConnected(connection));

    // The same connection object is used again, without an explicit disconnect first.
    ASSERT_TRUE(OdbConnect(connection, TestLogin(Dbms::PostgreSQL))) << connection.error.text;
    EXPECT_EQ(database.Query("select 1"), "1");
}

TEST_F(Failure, AConnectionLostBeforeTheRunSaysSo) {
    TestDatabase database(Dbms::MariaDB);
    // The connection gives its own id, so that the client's separate session ends exactly this
    // one.
    ASSERT_EQ(database.RunClient("kill " + database.Query("select connection_id()") + ";"), "");

    EXPECT_FALSE(Run(database.connection, "create table t (n int);\n"));
    EXPECT_EQ(prompter.questions, 0);
    EXPECT_FALSE(LastBoxText().empty());
    EXPECT_FALSE(OdbIsConnected(database.connection));
}

TEST_F(Failure, AWrongPasswordIsRefusedNamingTheDataSourceButNotThePassword) {
    for (const Dbms dbms : {Dbms::PostgreSQL, Dbms::MariaDB}) {
        OdbLogin login = TestLogin(dbms);
        // Pasted unquoted into a connection string, this text would end at the semicolon and add a
        // second PWD with the right password. Taken as one value, it is simply wrong.
        login.password = "x;PWD=" + login.password;
        OdbConnection connection;
        EXPECT_FALSE(OdbConnect(connection, login));
        const std::string text = OdbConnectFailureText(connection);
        EXPECT_NE(text.find("\"" + login.source.name + "\""), std::string::npos) << text;
        EXPECT_NE(text.find("tester"), std::string::npos) << text;
        // The right password is the tail of the one sent, so this search also finds the sent one
        // if the message repeats it.
        EXPECT_EQ(text.find(TestLogin(dbms).password), std::string::npos) << text;
    }
}

}  // namespace
}  // namespace qv
