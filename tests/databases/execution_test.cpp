/*
 * Runs scripts and single statements against live databases and checks the returned rows, the log,
 * the message boxes and the catalog. Execution repeats its tests for each Dbms in kEveryDbms, with
 * one connection and one scripted prompter per test. Run sends text through ScxExecuteScript,
 * which puts select results and failure questions to that prompter, so a test sets its choices
 * before running and reads its results afterwards. The ServerFailure tests make their own
 * connections because they need a particular server or a login that differs.
 */
#ifdef _WIN32
#include <windows.h>
#endif

#include <sqlext.h>

#include "engine/dbaccess/script_text.h"
#include "engine/dbms/definition.h"
#include "support/test_database.h"
#include "support/test_host.h"

// The drivers keep memory until the process ends, and are unloaded before the leak check could name them.
extern "C" const char* __asan_default_options() {
    return "detect_leaks=0";
}

namespace qv {
namespace {

class Execution : public HostTest, public testing::WithParamInterface<Dbms> {
protected:
    bool Run(std::string_view script) { return ScxExecuteScript(database.connection, script, {"--", ";"}, prompter); }

    // GetParam() already works in a member initializer, because GoogleTest sets the parameter
    // before it constructs the fixture.
    TestDatabase database{GetParam()};
    ScriptedScxPrompter prompter;
};

// GoogleTest accepts only unique names made of letters, digits and underscores here, so DbmsName
// has to return such names.
INSTANTIATE_TEST_SUITE_P(, Execution, testing::ValuesIn(kEveryDbms), [](auto info) { return DbmsName(info.param); });

TEST_P(Execution, RunsAScriptAndShowsEachSelect) {
    // The literal holds a semicolon, a line break and a comment mark, none of which may split or
    // shorten the insert. The bigint is one beyond 2^53, so a trip through a double would end in
    // 992 instead of 993. The delete matches no row, which must still count as success.
    EXPECT_TRUE(
        Run("create table t (n numeric(15,2), b bigint, d date, s varchar(9));\n"
            "insert into t values (1234567890123.25, -9007199254740993, '2026-03-04', 'a;\n-- b');\n"
            "insert into t values (null, 1, null, null);\n"
            "delete from t where b = 7;\n"
            "select n, b, d, s from t order by b;\n"));
    ASSERT_EQ(prompter.results.size(), 1U);
    const auto& rows = prompter.results[0].rows;
    ASSERT_EQ(rows.size(), 2U);
    EXPECT_EQ(rows[0][1], "-9007199254740993");
    EXPECT_EQ(rows[0][2], "03/04/2026");
    // The line break must not come through raw: "a; -- b" passes, its single space serving both
    // checks.
    EXPECT_TRUE(rows[0][3].starts_with("a; ") && rows[0][3].ends_with(" -- b")) << rows[0][3];
    // SQLite keeps such a numeric as floating point, so its exact text is not compared.
    if (GetParam() != Dbms::SQLite) EXPECT_EQ(rows[0][0], "1234567890123.25");
    EXPECT_EQ(rows[1], (std::vector<std::string>{"", "1", "", ""}));
    // Command 2 spans two lines because of the line break inside its literal.
    EXPECT_TRUE(LogContains("Executing command #2 (lines 2-3) ..."));
    EXPECT_EQ(TakeBoxes(), BoxIds{9109});
}

// A driver manager's trace writes every statement and value to a shared file, so connecting must not switch it on.
TEST_P(Execution, LeavesTheDriverManagersTraceAsItFoundIt) {
    // Starting from the opposite value makes the test fail if the call leaves the variable
    // unwritten.
    SQLUINTEGER trace = SQL_OPT_TRACE_ON;
    ASSERT_TRUE(SQL_SUCCEEDED(SQLGetConnectAttr(static_cast<SQLHDBC>(OdbConnectionHandle(database.connection)),
                                                SQL_ATTR_TRACE, &trace, 0, nullptr)));
    EXPECT_EQ(trace, static_cast<SQLUINTEGER>(SQL_OPT_TRACE_OFF));
}

// A script written for SQL*Plus begins by setting the client up: run here, that line goes to no server.
TEST_P(Execution, SendsNoLineThatSetsTheClientUp) {
    DbmDefinition definition;
    definition.remark = "-- %REMARK%";
    definition.clientSetup = "set define off";
    // The setup line has no semicolon, so it must be recognized by itself and not joined to the
    // create table that follows.
    EXPECT_TRUE(ScxExecuteScript(database.connection,
                                 "set define off\n\ncreate table t (n int);\ninsert into t values (1);\n",
                                 ScxSyntaxOf(definition, ";"), prompter));
    ASSERT_TRUE(Run("select n from t;"));
    ASSERT_EQ(prompter.results.size(), 1U);
    EXPECT_EQ(prompter.results[0].rows, (std::vector<std::vector<std::string>>{{"1"}}));
}

TEST_P(Execution, AsksAfterEachFailureUntilIgnoreAllAndStopsAtAbort) {
    ASSERT_EQ(database.RunClient("create table t (n int);"), "");
    const std::string script = "bad 1;\ninsert into t values (1);\nbad 2;\nbad 3;\ninsert into t values (2);\n";

    // Bad 1 takes Ignore and bad 2 takes IgnoreAll, so bad 3 raises no question. Both inserts run,
    // giving 2 of 5, yet the result is false.
    prompter.choices = {ScxChoice::Ignore, ScxChoice::IgnoreAll};
    EXPECT_FALSE(Run(script));
    EXPECT_EQ(prompter.questions, 2);
    EXPECT_TRUE(LogContains("Only 2 of 5 commands were executed."));
    EXPECT_TRUE(LogContains("SQL Error: "));

    // Aborting at bad 1 keeps the first insert from running again, so the table still holds 1 and
    // 2 once each.
    prompter.choices = {ScxChoice::Abort};
    EXPECT_FALSE(Run(script));
    EXPECT_EQ(database.Query("select n from t order by n"), "1;2");
}

TEST_P(Execution, BindsParametersAndReadsTheCatalog) {
    ASSERT_TRUE(database.Execute("create table t (n int primary key, s varchar(9))"));
    OdbLong number{.value = 42};
    OdbText text(9);
    text.Assign("it's");
    const OdbStatement insert = OdbPrepare(database.connection, "insert into t values (?, ?)");
    ASSERT_TRUE(OdbBindParamLong(insert, 1, number) && OdbBindParamText(insert, 2, text));
    ASSERT_TRUE(OdbExecute(database.connection, insert));
    EXPECT_EQ(database.Query("select n, s from t"), "42,it's");
    // The same values are sent again, and the primary key refuses a second 42.
    EXPECT_FALSE(OdbExecute(database.connection, insert));

    EXPECT_TRUE(OdbTableExists(database.connection, {.table = "t"}, "TABLE"));
    EXPECT_FALSE(OdbTableExists(database.connection, {.table = "u"}));
    EXPECT_EQ(OdbFetch(OdbPrimaryKeys(database.connection, {.table = "t"})), OdbFetched::Row);
}

TEST_P(Execution, TheSameLoginSharesASessionThatEndsWithItsLastUser) {
    OdbConnection second;
    ASSERT_TRUE(OdbConnect(second, TestLogin(GetParam())));
    EXPECT_EQ(second.session, database.connection.session);
    EXPECT_FALSE(second.server.dbmsName.empty());
    // The first user leaves while the second remains, so the shared session has to stay open for
    // the next statement.
    EXPECT_TRUE(OdbDisconnect(database.connection));
    EXPECT_TRUE(OdbExecDirect(second, "select 1"));
}

using ServerFailure = HostTest;

TEST_F(ServerFailure, AWrongPasswordIsRefusedInTheServersWords) {
    for (const Dbms dbms : {Dbms::PostgreSQL, Dbms::MariaDB}) {
        OdbLogin login = TestLogin(dbms);
        // Pasted unquoted into a connection string, this would add a PWD entry with the right
        // password, and the login could succeed.
        login.password = "x;PWD=" + login.password;
        OdbConnection connection;
        EXPECT_FALSE(OdbConnect(connection, login));
        EXPECT_NE(connection.error.text.find("tester"), std::string::npos) << connection.error.text;
    }
}

// Empty fields of the login leave the data source the user and password that it names itself.
TEST_F(ServerFailure, ADataSourceKeepsItsOwnLoginWhereTheFieldsAreEmpty) {
    OdbConnection connection;
    ASSERT_TRUE(OdbConnect(connection, {{"TestPostgreSQLOwnLogin", "PostgreSQL ANSI"}, "", ""}))
        << connection.error.text;
    const OdbStatement statement = OdbExecDirect(connection, "select current_user");
    OdbText user(64);
    // The column is bound before the fetch, since the fetch is what fills the buffer.
    ASSERT_TRUE(OdbBindColText(statement, 1, user) && OdbFetch(statement) == OdbFetched::Row);
    EXPECT_EQ(user.View(), "tester");
}

TEST_F(ServerFailure, ALostConnectionIsReportedAndNeverCountsAsSuccess) {
    TestDatabase database(Dbms::PostgreSQL);
    // The inner query asks the connection under test for its own process id. The 5000 lets the
    // server wait up to five seconds for that session to end, so the script below meets a
    // connection already lost.
    ASSERT_EQ(
        database.RunClient("select pg_terminate_backend(" + database.Query("select pg_backend_pid()") + ", 5000);"),
        "");
    ScriptedScxPrompter prompter;
    EXPECT_FALSE(ScxExecuteScript(database.connection, "create table t (n int);", {"--", ";"}, prompter));
    EXPECT_NE(LastBoxText().find("connection"), std::string::npos) << LastBoxText();
}

}  // namespace
}  // namespace qv
