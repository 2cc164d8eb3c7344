#include <dlgs.h>

#include "engine/core/strings.h"
#include "windows/pdm/editor_ids.h"
#include "windows/reverse/reverse_ids.h"
#include "windows/shell/frame_ids.h"
#include "windows/support/journey.h"

namespace qv {
namespace {

struct TestBed {
    const char* dbms;
    const char* script;
};

class ReverseJourney : public Journey, public testing::WithParamInterface<TestBed> {};

// A new model of each test bed's DBMS, its hand-written creation script read through 436 and 435, saved and opened.
TEST_P(ReverseJourney, ReadsTheHandWrittenScriptIntoAModelThatIsSavedAndOpened) {
    const std::string script = CopyIn(StrCat("tests/engine/reverse/scripts/", GetParam().script));
    Start();
    {
        const HeldKey shift(VK_SHIFT);
        Menu(IDM_NEW);
    }
    const JourneyWindow target = FindDialog("Choose the Target Database");
    target.Item(1270).Choose(GetParam().dbms);
    target.Ok();

    PressKey({VK_CONTROL, 'A'});
    const JourneyWindow mode = FindDialog("Reverse Engineering a Database");
    EXPECT_TRUE(mode.Item(IDC_REV_MODE_SCRIPT).IsChecked());
    EXPECT_FALSE(mode.Item(IDC_REV_MODE_NEW_WINDOW).IsChecked());
    mode.Ok();

    const JourneyWindow chooser = FindDialog("Choose the Script File Name");
    EXPECT_EQ(chooser.Item(edt1).Text(), "crebas.sql");
    ChooseFile(script);

    const JourneyWindow progress = FindDialog("Reverse Engineering a Database Creation Script");
    WaitForWindow("the run's end", [&](JourneyWindow) { return progress.Item(IDC_MESSAGES_OK).IsEnabled(); });
    EXPECT_EQ(progress.Item(IDC_REV_PROGRESS_PERCENT).Text(), "100");
    const std::string log = progress.Item(IDC_MESSAGES_TEXT).Text();
    for (const char* line : {"Reverse engineering the script file", "Line 2, Table 'customer'",
                             "Index 'IX_CUSTOMER_NAME' of Table 'customer'", "Generating default graphics ...",
                             "The database has been successfully reverse-engineered."}) {
        EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
    }
    Screenshot(StrCat("reverse_script_", GetParam().dbms));
    progress.CloseWith(IDC_MESSAGES_OK);
    EXPECT_EQ(Setting("RevODBC"), "no");

    Menu(IDM_SAVE);
    ChooseFile(Path("SHOP.PDM"));
    Menu("File|Exit");
    EXPECT_EQ(WaitForExit(), 0u);
    const std::string saved = ReadFileText("SHOP.PDM");
    for (const char* part :
         {"VXTTABL", "VXTCOLN", "VXTINDX", "VXTREFR", "VXTVIEW", "CUSTOMER", "IX_CUSTOMER_NAME", "BIG_ORDERS"}) {
        EXPECT_NE(saved.find(part), std::string::npos) << part;
    }

    Start(Path("SHOP.PDM"));
    Screenshot(StrCat("reverse_script_reopened_", GetParam().dbms));
    Exit();
}

INSTANTIATE_TEST_SUITE_P(TestBeds, ReverseJourney,
                         testing::Values(TestBed{"SQLite", "sqlite.sql"}, TestBed{"PostgreSQL", "postgresql.sql"},
                                         TestBed{"MariaDB", "mariadb.sql"}),
                         [](const auto& info) { return std::string(info.param.dbms); });

}  // namespace
}  // namespace qv
