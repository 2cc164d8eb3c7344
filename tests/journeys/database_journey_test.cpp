// Through the database commands of a physical model, on a real server: connect, run scripts that fail, browse a
// query's rows, mistype the password, and lose the server.
#include "engine/core/strings.h"
#include "support/test_database.h"
#include "windows/dbaccess/database_ids.h"
#include "windows/diagram/text_dialog_ids.h"
#include "windows/pdm/editor_ids.h"
#include "windows/shell/list_ids.h"
#include "windows/support/journey.h"

namespace qv {
namespace {

constexpr int kRowCount = 60;
const std::string kLastRow = std::to_string(kRowCount);
constexpr std::string_view kConnectCaption = "Connect to an ODBC Data Source";
// Each insert, on a row of its own, is a command; the database has the table already.
constexpr std::string_view kFailingScript =
    "insert into trip values (1);\r\n"
    "nonsense one;\r\n"
    "insert into trip values (2);\r\n"
    "nonsense two;\r\n"
    "insert into trip values (3);\r\n";

class DatabaseJourney : public Journey {
protected:
    DatabaseJourney() { EXPECT_TRUE(database.Execute("create table trip (n int)")) << database.connection.error.text; }

    // Until the program has told the server to go, it is the only other session.
    void EndTheProgramsSession() {
        EXPECT_EQ(database.Query("select count(pg_terminate_backend(pid)) from pg_stat_activity "
                                 "where pid <> pg_backend_pid() and backend_type = 'client backend'"),
                  "1");
    }

    // The rows that the runs have left, and then none.
    std::string TakeTrips() {
        const std::string trips = database.Query("select n from trip order by n");
        EXPECT_TRUE(database.Execute("delete from trip"));
        return trips;
    }

    JourneyWindow Connect(std::string_view password) const {
        const JourneyWindow login = FindDialog(kConnectCaption);
        for (const std::string& source : login.Item(IDC_CONNECT_SOURCE).Choices()) {
            if (source.starts_with(login_.source.name + " (")) login.Item(IDC_CONNECT_SOURCE).Choose(source);
        }
        login.Item(IDC_CONNECT_USER).SetText(login_.user);
        login.Item(IDC_CONNECT_PASSWORD).SetText(password);
        return login;
    }

    // A model that is not connected asks first, offering the login that it used last.
    JourneyWindow OpenQueries(bool connected = true) const {
        Menu(IDM_EXECUTE_SQL);
        if (!connected) FindDialog(kConnectCaption).Ok();
        return FindDialog("Queries for " + login_.source.name);
    }

    // Answers the box of the server's error, then the question that follows it.
    void AnswerError(std::string_view error, int answer, const std::string& screenshot = {}) {
        FindDialog("SQL Error");
        if (!screenshot.empty()) Screenshot(screenshot);
        AnswerBox(error);
        const JourneyWindow question = FindDialog("Confirmation");
        if (!screenshot.empty()) Screenshot(screenshot + "_question");
        question.CloseWith(answer);
    }

    TestDatabase database{Dbms::PostgreSQL};
    OdbLogin login_ = TestLogin(Dbms::PostgreSQL);
};

TEST_F(DatabaseJourney, ScriptsQueriesAWrongPasswordAndALostServer) {
    Start(CopyIn("data/samples/BOOKSHOP.PDM"));
    ChangeTarget("PostgreSQL");  // Its scripts run on a server of its target only.
    Menu("Interface|Connect");
    const JourneyWindow first = Connect(login_.password);
    Screenshot("journey_connect");
    first.Ok();
    EXPECT_TRUE(MenuItem(IDM_DISCONNECT).enabled);

    JourneyWindow queries = OpenQueries();
    queries.Item(IDC_TEXT_EDIT).SetText(kFailingScript);
    queries.Press(IDC_TEXT_OK);
    AnswerError("nonsense", IDC_ABORT_ABORT, "journey_error");
    EXPECT_EQ(TakeTrips(), "1");

    queries.Press(IDC_TEXT_OK);
    AnswerError("nonsense", IDC_ABORT_IGNORE);
    AnswerError("nonsense", IDC_ABORT_IGNORE);
    AnswerBox("not been completely executed");
    EXPECT_EQ(TakeTrips(), "1;2;3");

    queries.Press(IDC_TEXT_OK);
    AnswerError("nonsense", IDC_ABORT_IGNORE_ALL);
    AnswerBox("not been completely executed");
    EXPECT_EQ(TakeTrips(), "1;2;3");
    EXPECT_NE(MessagesText().find("Only 3 of 5 commands were executed."), std::string::npos) << MessagesText();

    queries.Item(IDC_TEXT_EDIT)
        .SetText(StrCat("select n, 'row ' || n as label from generate_series(1, ", kLastRow, ") as n;"));
    queries.Press(IDC_TEXT_OK);
    const JourneyWindow results = FindDialog("Query Results");
    EXPECT_EQ(results.Item(IDC_RESULTS_COUNT).Text(), kLastRow + " record(s)");
    results.Grid().Wheel({20, 40}, -3);
    results.Press(IDC_LAST_ROW);
    EXPECT_EQ(results.Grid().RowCount(), kRowCount);
    EXPECT_EQ(results.Grid().Cell(1, kRowCount - 1), "row " + kLastRow);
    EXPECT_EQ(results.Grid().Cell(0, 0), "1");
    Screenshot("journey_query_results");
    results.Ok();
    queries.Cancel();

    Menu(IDM_CONNECT);
    const JourneyWindow login = Connect("Wr0ng-Secret");
    login.Press(IDOK);
    FindDialog("SQL Error");
    Screenshot("journey_wrong_password");
    const std::string refusal = AnswerBox("Cannot connect");
    EXPECT_NE(refusal.find("\"" + login_.source.name + "\""), std::string::npos) << refusal;
    EXPECT_NE(refusal.find("password authentication failed"), std::string::npos) << refusal;
    EXPECT_EQ(refusal.find("Wr0ng-Secret"), std::string::npos) << refusal;
    login.Item(IDC_CONNECT_PASSWORD).SetText(login_.password);
    login.Ok();

    EndTheProgramsSession();
    queries = OpenQueries();
    queries.Item(IDC_TEXT_EDIT).SetText("select count(*) from trip;");
    queries.Press(IDC_TEXT_OK);
    FindDialog("SQL Error");
    Screenshot("journey_lost_server");
    EXPECT_NE(AnswerBox("connection").find("terminating connection"), std::string::npos);
    queries.Cancel();
    EXPECT_FALSE(MenuItem(IDM_DISCONNECT).enabled) << "The session is gone";

    queries = OpenQueries(false);
    queries.Item(IDC_TEXT_EDIT).SetText("select count(*) from trip;");
    queries.Press(IDC_TEXT_OK);
    EXPECT_EQ(FindDialog("Query Results").Grid().Cell(0, 0), "0");
    FindDialog("Query Results").Ok();
    queries.Cancel();
    Menu("File|Exit");
    AnswerBox("save", IDNO);
    EXPECT_EQ(WaitForExit(), 0U);
}

}  // namespace
}  // namespace qv
