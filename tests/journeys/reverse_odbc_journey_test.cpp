// Reverse engineering a live database through ODBC, as the user does it, on each of the test servers: into a new,
// empty model, then once more into the model that holds what the first run read, and the result saved and opened
// again.
#include "engine/core/strings.h"
#include "support/test_database.h"
#include "windows/dbaccess/database_ids.h"
#include "windows/diagram/editor_ids.h"
#include "windows/modelkit/model_ids.h"
#include "windows/pdm/dialog_ids.h"
#include "windows/pdm/editor_ids.h"
#include "windows/reverse/odbc_ids.h"
#include "windows/reverse/reverse_ids.h"
#include "windows/shell/frame_ids.h"
#include "windows/shell/list_ids.h"
#include "windows/support/journey.h"

namespace qv {
namespace {

constexpr std::string_view kDone = "The database has been successfully reverse-engineered.";

class ReverseOdbcJourney : public Journey, public testing::WithParamInterface<Dbms> {
protected:
    ReverseOdbcJourney() {
        for (const char* sql :
             {"create table dept (id int primary key, name varchar(40) not null)",
              "create table emp (id int primary key, dept_id int not null references dept (id) on delete cascade, "
              "salary numeric(10,2))",
              "create index emp_salary on emp (salary desc)", "create table kfcattbl (id int)",
              "create view dept_names as select name from dept where id > 0"}) {
            EXPECT_TRUE(database.Execute(sql)) << sql << ": " << database.connection.error.text;
        }
    }

    // Reverse Engineering in ODBC mode, connected, up to the options dialog.
    JourneyWindow OpenOptions() const {
        Menu(IDM_REVERSE_ENGINEERING);
        ChooseOdbcMode();
        return LogIn(login_.password);
    }

    // The same with Ctrl held as the login is confirmed, by its key: a click tells the program that no key is held.
    JourneyWindow OpenOptionsWithCtrl() const {
        Menu(IDM_REVERSE_ENGINEERING);
        ChooseOdbcMode();
        const JourneyWindow login = FillInLogin(login_.password);
        login.Item(IDC_CONNECT_PASSWORD).Click();
        const HeldKey control(VK_CONTROL);
        PressKey(VK_RETURN);
        return FindDialog("ODBC Reverse Engineering Options");
    }

    // In the mode dialog: ODBC, and perhaps a window of its own.
    void ChooseOdbcMode(bool newWindow = false) const {
        const JourneyWindow mode = FindDialog("Reverse Engineering a Database");
        mode.Item(IDC_REV_MODE_ODBC).Click();
        if (newWindow) mode.Item(IDC_REV_MODE_NEW_WINDOW).Check();
        mode.Ok();
    }

    // The Connect dialog filled in and confirmed, up to the options dialog.
    JourneyWindow LogIn(std::string_view password) const {
        FillInLogin(password).Ok();
        return FindDialog("ODBC Reverse Engineering Options");
    }

    JourneyWindow FillInLogin(std::string_view password) const {
        const JourneyWindow login = FindDialog("Connect to an ODBC Data Source");
        for (const std::string& source : login.Item(IDC_CONNECT_SOURCE).Choices()) {
            if (source.starts_with(login_.source.name + " (")) login.Item(IDC_CONNECT_SOURCE).Choose(source);
        }
        login.Item(IDC_CONNECT_USER).SetText(login_.user);
        login.Item(IDC_CONNECT_PASSWORD).SetText(password);
        return login;
    }

    // All tables selected, confirmed, and the run to its end.
    void RunToTheEnd(const JourneyWindow& options) const {
        options.Ok();
        WaitForTheEnd(kDone).Press(IDC_MESSAGES_OK);
    }

    // The progress dialog once its log ends with `last`.
    JourneyWindow WaitForTheEnd(std::string_view last) const {
        const JourneyWindow progress = FindDialog("Reverse Engineering an ODBC Data Source");
        WaitForWindow("the end of the run", [&](JourneyWindow) {
            return progress.Item(IDC_MESSAGES_TEXT).Text().find(last) != std::string::npos;
        });
        return progress;
    }

    TestDatabase database{GetParam()};
    OdbLogin login_ = TestLogin(GetParam());
};

INSTANTIATE_TEST_SUITE_P(, ReverseOdbcJourney, testing::ValuesIn(kEveryDbms),
                         [](auto info) { return DbmsName(info.param); });

TEST_P(ReverseOdbcJourney, ReadsTheDatabaseIntoAnEmptyModelThenMergesASecondRun) {
    Start();
    NewPhysicalModel(DbmsName(GetParam()));

    JourneyWindow options = OpenOptions();
    EXPECT_EQ(options.Item(IDC_REV_OPT_COUNT).Text(), "Tables: 2");  // Without the tool's catalog.
    options.Press(IDC_REV_OPT_UNSELECT_ALL);
    EXPECT_EQ(options.Item(IDC_REV_OPT_COUNT).Text(), "Tables: 0");
    EXPECT_FALSE(options.Item(IDOK).IsEnabled());
    options.Press(IDC_REV_OPT_SELECT_ALL);
    for (const int id : {IDC_REV_OPT_CHECKS, IDC_REV_OPT_TRIGGERS, IDC_REV_OPT_PROCEDURES}) {
        EXPECT_FALSE(options.Item(id).IsEnabled()) << id;
    }
    // MariaDB's table options come from its catalog, PostgreSQL's through its definition's queries.
    EXPECT_EQ(options.Item(IDC_REV_OPT_OPTIONS).IsChecked(), GetParam() != Dbms::SQLite);
    // Each of these servers gives its views' queries.
    EXPECT_TRUE(options.Item(IDC_REV_OPT_VIEWS).IsEnabled());
    options.Item(IDC_REV_OPT_VIEWS).Check();
    if (GetParam() == Dbms::PostgreSQL) Screenshot("journey_odbc_options");
    options.Ok();

    const JourneyWindow progress = WaitForTheEnd(kDone);
    const std::string log = progress.Item(IDC_MESSAGES_TEXT).Text();
    const std::string start = StrCat("Reverse engineering the ODBC data source \"", login_.source.name, "\" ...");
    const std::string_view lines[] = {start,
                                      "Reverse engineering the Tables ...",
                                      "Table 'dept'",
                                      "Table 'emp'",
                                      "\tIndex 'emp_salary'",
                                      "Reverse engineering the References ...",
                                      "' ('emp' -> 'dept')",
                                      "Reverse engineering the Views ...",
                                      "View 'dept_names'",
                                      "Generating default graphics ..."};
    for (const std::string_view line : lines) {
        EXPECT_NE(log.find(line), std::string::npos) << line << " in\n" << log;
    }
    EXPECT_EQ(progress.Item(IDC_REV_PROGRESS_PERCENT).Text(), "100");
    Screenshot("journey_odbc_progress_" + DbmsName(GetParam()));
    progress.Press(IDC_MESSAGES_OK);

    // Again into the model that holds the tables now: the merge asks about each.
    options = OpenOptions();
    options.Ok();
    const JourneyWindow question = FindDialog("Confirmation");
    question.Press(IDC_CONFIRM_YES_TO_ALL);
    WaitForTheEnd(kDone).Press(IDC_MESSAGES_OK);

    Menu(IDM_SAVE);
    ChooseFile(Path("LIVE.PDM"));
    const std::string saved = ReadFileText("LIVE.PDM");
    for (const std::string_view part :
         {"VXTTABL", "VXTCOLN", "VXTINDX", "VXTREFR", "VXTVIEW", "emp_salary", "dept_id", "dept_names"}) {
        EXPECT_NE(saved.find(part), std::string::npos) << part;
    }
    Exit();
    Start(Path("LIVE.PDM"));
    Menu(IDM_SAVE_AS);
    ChooseFile(Path("AGAIN.PDM"));
    const std::string again = ReadFileText("AGAIN.PDM");
    for (const std::string_view part : {"VXTREFR", "emp_salary", "dept_id"}) {
        EXPECT_NE(again.find(part), std::string::npos) << part;
    }
}

// The tool's own catalog is listed only while Ctrl is held; a refused login says why and leaves the model as it was.
TEST_P(ReverseOdbcJourney, ListsTheToolsCatalogOnlyWithCtrlAndRefusesAWrongPassword) {
    Start();
    NewPhysicalModel(DbmsName(GetParam()));
    const std::size_t windows = ModelWindows().size();
    JourneyWindow options = OpenOptionsWithCtrl();
    EXPECT_EQ(options.Item(IDC_REV_OPT_COUNT).Text(), "Tables: 3");  // kfcattbl too.
    Screenshot("journey_odbc_options_ctrl_" + DbmsName(GetParam()));
    options.Cancel();
    options = OpenOptions();
    EXPECT_EQ(options.Item(IDC_REV_OPT_COUNT).Text(), "Tables: 2");
    Screenshot("journey_odbc_options_" + DbmsName(GetParam()));
    options.Cancel();

    if (GetParam() != Dbms::SQLite) {  // SQLite takes any password.
        Menu(IDM_REVERSE_ENGINEERING);
        ChooseOdbcMode();
        // Connect asks again, so the run's connection is the one made now.
        const JourneyWindow login = FillInLogin("Wr0ng-Secret");
        login.Press(IDOK);
        const std::string refusal = AnswerBox("Cannot connect");
        EXPECT_NE(refusal.find("\"" + login_.source.name + "\""), std::string::npos) << refusal;
        EXPECT_EQ(refusal.find("Wr0ng-Secret"), std::string::npos) << refusal;
        login.Cancel();
    }
    EXPECT_EQ(ModelWindows().size(), windows);
    Exit();  // Nothing to save: the model is as it was.
}

// Cancel in the progress dialog, answered Yes: the run ends with its reason and the model takes nothing.
TEST_P(ReverseOdbcJourney, CancelAnsweredYesAbortsTheRunAndLeavesTheModelAsItWas) {
    if (GetParam() != Dbms::PostgreSQL) GTEST_SKIP() << "One server is enough; this one reads options per table.";
    // Enough tables that the run is still going when Cancel is pressed; few enough to drop in one transaction.
    ASSERT_TRUE(database.Execute(
        "do $$ begin for n in 1..800 loop execute format('create table many%s (id int primary key)', n); end loop; "
        "end $$"));
    Start();
    NewPhysicalModel(DbmsName(GetParam()));
    OpenOptions().Ok();
    const JourneyWindow progress = FindDialog("Reverse Engineering an ODBC Data Source");
    progress.Press(IDCANCEL);
    AnswerBox("Do you really want to abort", IDYES);
    WaitForTheEnd(StrCat("The reverse engineering of the data source \"", login_.source.name, "\" has been aborted."));
    WaitForWindow("the run's end", [&](JourneyWindow) { return progress.Item(IDC_MESSAGES_OK).IsEnabled(); });
    Screenshot("journey_odbc_cancelled");
    EXPECT_EQ(progress.Item(IDC_MESSAGES_TEXT).Text().find(kDone), std::string::npos);
    progress.Press(IDC_MESSAGES_OK);
    Exit();  // Nothing to save: the model is as it was.
}

// From the frame's command with no model open, then from that model's Reverse Engineering with New Window ticked:
// each run fills a window of its own.
TEST_P(ReverseOdbcJourney, TheFramesCommandAndANewWindowEachOpenAWindowOfTheirOwn) {
    Start();
    while (!ModelWindows().empty()) Menu(IDM_CLOSE);
    Menu(IDM_FRAME_REVERSE_ENGINEERING);
    const JourneyWindow mode = FindDialog("Reverse Engineering a Database");
    EXPECT_FALSE(mode.Item(IDC_REV_MODE_NEW_WINDOW).IsEnabled());
    for (const std::string& dbms : mode.Item(IDC_REV_MODE_DBMS).Choices()) {
        if (dbms.starts_with(DbmsName(GetParam()))) mode.Item(IDC_REV_MODE_DBMS).Choose(dbms);
    }
    mode.Item(IDC_REV_MODE_ODBC).Click();
    Screenshot("journey_reverse_mode_" + DbmsName(GetParam()));
    mode.Ok();
    RunToTheEnd(LogIn(login_.password));
    EXPECT_EQ(ModelWindows().size(), 1U);

    Menu(IDM_REVERSE_ENGINEERING);
    ChooseOdbcMode(true);
    RunToTheEnd(LogIn(login_.password));
    EXPECT_EQ(ModelWindows().size(), 2U);
    Screenshot("journey_odbc_windows_" + DbmsName(GetParam()));
    Menu(IDM_SAVE);
    ChooseFile(Path("SECOND.PDM"));
    const std::string saved = ReadFileText("SECOND.PDM");
    for (const std::string_view part : {"VXTREFR", "emp_salary"}) {
        EXPECT_NE(saved.find(part), std::string::npos) << part;
    }
}

}  // namespace
}  // namespace qv
