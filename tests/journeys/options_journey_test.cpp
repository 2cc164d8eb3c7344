/*
 * Starts the program once per target database and compares which of the tablespace and storage
 * commands are enabled, then creates one of each in the last model. The storage is confirmed
 * first, because the tablespace dialog is expected to offer it as a choice.
 */
#include "windows/pdm/dialog_ids.h"
#include "windows/pdm/editor_ids.h"
#include "windows/shell/dialog_ids.h"
#include "windows/shell/frame_ids.h"
#include "windows/sqlgen/options_ids.h"
#include "windows/support/journey.h"

namespace qv {
namespace {

using OptionsJourney = Journey;

TEST_F(OptionsJourney, TablespacesAndStoragesAreOfferedWhereTheTargetHasThem) {
    const std::tuple<const char*, bool, bool> cases[] = {
        {"SQLite", false, false}, {"ORACLE Version 7", true, false}, {"DB2", true, true}};
    // A program for each, because a second new model does not see the Shift key.
    for (const auto& [dbms, tablespaces, storages] : cases) {
        Kill();
        Start();
        NewPhysicalModel(dbms);
        EXPECT_EQ(MenuItem(IDM_TABLESPACES).enabled, tablespaces) << dbms;
        EXPECT_EQ(MenuItem(IDM_STORAGES).enabled, storages) << dbms;
    }
    // The loop leaves the program of its last case running. The steps below need both commands, so
    // DB2, the one case that has them, must stay last.
    Menu(IDM_STORAGES);
    const JourneyWindow storages = FindDialog("Storages");
    storages.Press(IDC_NEW);
    TypeText("SG1\r");
    storages.Ok();
    Menu(IDM_TABLESPACES);
    const JourneyWindow tablespaces = FindDialog("Tablespaces");
    tablespaces.Press(IDC_NEW);
    TypeText("DATA\r");
    tablespaces.Item(IDC_OPT_LIST).Focus();
    TypeText("u");
    EXPECT_EQ(tablespaces.Item(IDC_OPT_CHOICE).Choices(), std::vector<std::string>{"SG1"});
    tablespaces.Press(IDCANCEL);
    AnswerBox("cancel all the changes", IDYES);
}

}  // namespace
}  // namespace qv
