// Reverse engineering a live database through ODBC, as the user does it, on each of the test servers: into a new,
// empty model, then once more into the model that holds what the first run read, and the result saved and opened
// again.
#include "engine/core/strings.h"
#include "support/test_database.h"
#include "windows/dbaccess/database_ids.h"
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
              "create index emp_salary on emp (salary desc)", "create table kfcattbl (id int)"}) {
            EXPECT_TRUE(database.Execute(sql)) << sql << ": " << database.connection.error.text;
        }
    }

    // Reverse Engineering in ODBC mode, connected, up to the options dialog.
    JourneyWindow OpenOptions() const {
        Menu(IDM_REVERSE_ENGINEERING);
        const JourneyWindow mode = FindDialog("Reverse Engineering a Database");
        mode.Item(IDC_REV_MODE_ODBC).Click();
        mode.Ok();
        const JourneyWindow login = FindDialog("Connect to an ODBC Data Source");
        for (const std::string& source : login.Item(IDC_CONNECT_SOURCE).Choices()) {
            if (source.starts_with(login_.source.name + " (")) login.Item(IDC_CONNECT_SOURCE).Choose(source);
        }
        login.Item(IDC_CONNECT_USER).SetText(login_.user);
        login.Item(IDC_CONNECT_PASSWORD).SetText(login_.password);
        login.Ok();
        return FindDialog("ODBC Reverse Engineering Options");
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
    for (const int id : {IDC_REV_OPT_CHECKS, IDC_REV_OPT_TRIGGERS, IDC_REV_OPT_PROCEDURES, IDC_REV_OPT_VIEWS}) {
        EXPECT_FALSE(options.Item(id).IsEnabled()) << id;
    }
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
    for (const std::string_view part : {"VXTTABL", "VXTCOLN", "VXTINDX", "VXTREFR", "emp_salary", "dept_id"}) {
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

}  // namespace
}  // namespace qv
