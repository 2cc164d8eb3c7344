/*
 * Runs the connection, information and query dialogs against real test databases, PostgreSQL for
 * the password and SQLite for the scripts. Dialogs are scripted with OnDialog in the order in
 * which they will open, then the call or menu command that opens them is made. The last two tests
 * work through a whole model window and check when Execute SQL asks for a connection: once for a
 * model without one, and again after the target has changed.
 */
#include <cstdlib>

#include "engine/core/scope.h"
#include "engine/core/settings.h"
#include "engine/pdm/target.h"
#include "support/definitions.h"
#include "support/test_database.h"
#include "windows/dbaccess/commands.h"
#include "windows/dbaccess/connection_dialogs.h"
#include "windows/dbaccess/database_ids.h"
#include "windows/dbaccess/query_dialogs.h"
#include "windows/diagram/text_dialog_ids.h"
#include "windows/diagram/text_dialogs.h"
#include "windows/gdi/system_fonts.h"
#include "windows/pdm/dialog_ids.h"
#include "windows/pdm/editor_ids.h"
#include "windows/support/dialog_driver.h"

namespace qv {
namespace {

using DatabaseDialogs = DialogTest;

// List entries read as the source's name followed by " (" and more text. Matching up to the
// bracket keeps Test from picking an entry such as TestSQLite (...). A missing name is recorded as
// a failure and the script goes on, with nothing chosen.
void ChooseSource(DialogDriver& dialog, std::string_view name) {
    for (const std::string& item : dialog.Items(IDC_CONNECT_SOURCE)) {
        if (item.starts_with(StrCat(name, " ("))) return dialog.Choose(IDC_CONNECT_SOURCE, item);
    }
    ADD_FAILURE() << name << " is not listed";
}

TEST_F(DatabaseDialogs, AWrongPasswordKeepsTheDialogAndTheRightOneIsRememberedUnreadably) {
    const OdbLogin login = TestLogin(Dbms::PostgreSQL);
    OdbConnection connection;
    OnDialog([&](DialogDriver& dialog) {
        ChooseSource(dialog, login.source.name);
        dialog.SetText(IDC_CONNECT_USER, login.user);
        dialog.SetText(IDC_CONNECT_PASSWORD, "wrong");
        dialog.Click(IDOK);
        // One box for the refused login, and the same dialog is still there to take the right
        // password.
        EXPECT_EQ(TakeBoxes().size(), 1U);
        dialog.SetText(IDC_CONNECT_PASSWORD, login.password);
        dialog.Screenshot("connect");
        dialog.Click(IDOK);
    });
    ASSERT_TRUE(OdbConnectDialog(nullptr, connection));
    EXPECT_EQ(OdbLoadSavedPassword(), login.password);
    // The setting is hexadecimal text. It is decoded first, because a search in the digits
    // themselves would miss the password even if it were stored as it is.
    EXPECT_FALSE(StrFromBytes(StrHexToBytes(IniReadAppString("Password"))).find(login.password) != std::string::npos);

    OnDialog([&](DialogDriver& dialog) {
        EXPECT_EQ(dialog.Text(IDC_CONNECT_PASSWORD), login.password);
        // The box is ticked when the dialog opens, so this click clears it. The saved password
        // goes even though the dialog is left by Cancel.
        dialog.Click(IDC_CONNECT_SAVE_PASSWORD);
        dialog.Click(IDCANCEL);
    });
    EXPECT_FALSE(OdbConnectDialog(nullptr, connection));
    EXPECT_EQ(IniReadAppString("Password"), "");

    OnDialog([](DialogDriver& dialog) {
        EXPECT_EQ(dialog.Text(IDC_INFO_DBMS), "PostgreSQL");
        dialog.Screenshot("database_information");
        dialog.Click(IDOK);
    });
    // The cancelled second dialog has left the connection from the first one open, so there is
    // still a database to describe.
    OdbShowInfoDialog(nullptr, connection);
}

// Wine's driver manager has no dialog of its own for data sources, so the box names their file instead.
TEST_F(DatabaseDialogs, WithoutAnAdministratorTheFileOfDataSourcesIsNamed) {
    // An unset variable gives a null pointer and an empty one counts the same; in both cases the
    // box is expected to name odbc.ini.
    const char* const file = std::getenv("ODBCINI");
    OdbManageDataSources(nullptr);
    EXPECT_EQ(TakeBoxes(), BoxIds{9248});
    EXPECT_NE(LastBoxText().find(file && *file ? file : "odbc.ini"), std::string::npos) << LastBoxText();
}

TEST_F(DatabaseDialogs, AScriptGoesOnPastAnIgnoredErrorAndShowsItsRows) {
    TestDatabase database(Dbms::SQLite);
    // A printer that does nothing stands in for the real one, and the scope exit removes it again.
    // The test checks that Print is enabled once there is text, but does not click it.
    TseSetTextPrinter([](HWND, std::string_view, TseWrap) {});
    const ScopeExit noPrinter([] { TseSetTextPrinter(nullptr); });
    OnDialog([&](DialogDriver& query) {
        EXPECT_EQ(query.Caption(), StrCat("Queries for ", OdbDataSourceText(database.connection.login.source)));
        for (const int id : {IDC_TEXT_OK, IDC_TEXT_SAVE, IDC_TEXT_PRINT, IDC_TEXT_CUT, IDC_TEXT_COPY}) {
            EXPECT_FALSE(query.IsEnabled(id)) << id << " needs text";
        }
        // The second statement fails on purpose. After Ignore the insert and the select must still
        // run, so the question about the error is scripted before the results.
        query.SetText(IDC_TEXT_EDIT,
                      "create table T (N integer, S varchar(9));\r\nnonsense;\r\n"
                      "insert into T values (1, 'one'), (2, null);\r\nselect * from T;");
        EXPECT_TRUE(query.IsEnabled(IDC_TEXT_PRINT));
        OnDialog([](DialogDriver& question) {
            question.Screenshot("abort_ignore");
            question.Click(IDC_ABORT_IGNORE);
        });
        OnDialog([](DialogDriver& results) {
            EXPECT_EQ(results.Text(IDC_RESULTS_COUNT), "2 record(s)");
            // The null in the second record shows as an empty cell.
            EXPECT_EQ(results.Column(IDC_RESULTS_GRID, 1), (std::vector<std::string>{"one", ""}));
            results.Click(IDC_LAST_ROW);
            EXPECT_EQ(results.CurrentRow(IDC_RESULTS_GRID), 1);
            results.Screenshot("query_results");
            results.Click(IDOK);
        });
        query.Click(IDC_TEXT_OK);
        // Drops the boxes of the run, which are not under test here.
        TakeBoxes();
        query.Screenshot("execute_query");
        query.Click(IDCANCEL);
    });
    ScxRunQueryDialog(nullptr, database.connection);
    // Asked through the database after the dialog has closed: the two rows inserted past the error
    // have stayed.
    EXPECT_EQ(database.Query("select count(*) from T"), "2");
}

// A model that is connected runs its queries on that connection, as its scripts do; one that is not asks to connect.
TEST_F(DatabaseDialogs, ExecuteSqlAsksToConnectOnlyAModelThatIsNot) {
    // Static, so a repeated run of this test in one process starts ODBC once.
    static const bool started = OdbStartup();
    InstallDefinitions(host);
    ASSERT_TRUE(started && DspInit() && FntStartup() && PdmRegisterEditorClass());
    // Queued before the window is made, because KitNewModelWindow opens the choice of the DBMS
    // itself.
    OnDialog([](DialogDriver& dbms) {
        dbms.Choose(IDC_TARGET_DBMS, "SQLite");
        dbms.Click(IDOK);
    });
    ModelWindow* window = KitNewModelWindow(PdmEditorState::kDocOps);
    ASSERT_TRUE(window);
    const ScopeExit close([&] { window->Close(); });
    const TestDatabase database(Dbms::SQLite);
    const std::string queries = StrCat("Queries for ", OdbDataSourceText(database.connection.login.source));
    const auto expectQueries = [&](DialogDriver& dialog) {
        EXPECT_EQ(dialog.Caption(), queries);
        dialog.Click(IDCANCEL);
    };

    // The first command opens two dialogs in turn, the login and then the queries.
    OnDialog([&](DialogDriver& login) {
        EXPECT_EQ(login.Caption(), " Connect to an ODBC Data Source ");
        ChooseSource(login, database.connection.login.source.name);
        login.Click(IDOK);
    });
    OnDialog(expectQueries);
    SendMessageA(window->Window(), WM_COMMAND, IDM_EXECUTE_SQL, 0);
    ASSERT_TRUE(OdbIsModelConnected(MdlGetRoot(window->Document().model)));

    // With the model connected, a single handler is queued: a second login dialog would get this
    // one and fail on the caption.
    OnDialog(expectQueries);
    SendMessageA(window->Window(), WM_COMMAND, IDM_EXECUTE_SQL, 0);
}

// A window that connected before its model's target changed would run the new target's scripts on the old source:
// it asks first, naming the source and both targets, and No runs nothing.
TEST_F(DatabaseDialogs, ExecuteSqlAsksToConnectAgainOnceTheTargetHasChanged) {
    static const bool started = OdbStartup();
    InstallDefinitions(host);
    ASSERT_TRUE(started && DspInit() && FntStartup() && PdmRegisterEditorClass());
    OnDialog([](DialogDriver& dbms) {
        // The model starts with the target ODBC although the source is an SQLite one; the change
        // to SQLite below is what makes the connection outdated.
        dbms.Choose(IDC_TARGET_DBMS, "ODBC");
        dbms.Click(IDOK);
    });
    ModelWindow* window = KitNewModelWindow(PdmEditorState::kDocOps);
    ASSERT_TRUE(window);
    const ScopeExit close([&] { window->Close(); });
    const TestDatabase database(Dbms::SQLite);
    OnDialog([&](DialogDriver& login) {
        ChooseSource(login, database.connection.login.source.name);
        login.Click(IDOK);
    });
    OnDialog([](DialogDriver& queries) { queries.Click(IDCANCEL); });
    SendMessageA(window->Window(), WM_COMMAND, IDM_EXECUTE_SQL, 0);
    PdmModel& root = static_cast<PdmModel&>(MdlGetRoot(window->Document().model));
    PdmSetDbmsDefinition(root, ShippedDefinition("SQLITE.DEF"));
    // Empties the record, so that the next check sees just what the command itself asks.
    TakeBoxes();

    // With No, box 9247 is all that comes: no login and no query dialog is scripted for this
    // command.
    Answer(MsgAnswer::No);
    SendMessageA(window->Window(), WM_COMMAND, IDM_EXECUTE_SQL, 0);
    EXPECT_EQ(TakeBoxes(), BoxIds{9247});
    EXPECT_PRED_FORMAT2(testing::IsSubstring,
                        "connected to the data source \"TestSQLite\" when the model's target was ODBC; it is now "
                        "SQLite",
                        host.messages.boxes.back().text);
    // Once it has connected for this target, it asks no more.
    Answer(MsgAnswer::Yes);
    OnDialog([&](DialogDriver& login) {
        ChooseSource(login, database.connection.login.source.name);
        login.Click(IDOK);
    });
    OnDialog([](DialogDriver& queries) { queries.Click(IDCANCEL); });
    SendMessageA(window->Window(), WM_COMMAND, IDM_EXECUTE_SQL, 0);
    OnDialog([](DialogDriver& queries) { queries.Click(IDCANCEL); });
    SendMessageA(window->Window(), WM_COMMAND, IDM_EXECUTE_SQL, 0);
    // Two commands but one question: the first connected for the new target, and the second went
    // straight to the queries.
    EXPECT_EQ(TakeBoxes(), BoxIds{9247});
}

}  // namespace
}  // namespace qv
