#include <dlgs.h>

#include "windows/pdm/editor_ids.h"
#include "windows/reverse/reverse_ids.h"
#include "windows/shell/frame_ids.h"
#include "windows/support/journey.h"

namespace qv {
namespace {

using ReverseJourney = Journey;

// A new SQLite model, its creation script read through 436 and 435, saved and opened again.
TEST_F(ReverseJourney, ReadsTheHandWrittenScriptOfSqliteIntoAModelThatIsSavedAndOpened) {
    const std::string script = CopyIn("tests/engine/reverse/scripts/sqlite.sql");
    Start();
    {
        const HeldKey shift(VK_SHIFT);
        Menu(IDM_NEW);
    }
    const JourneyWindow target = FindDialog("Choose the Target Database");
    target.Item(1270).Choose("SQLite");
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
                             "Line 31, Index 'IX_CUSTOMER_NAME' of Table 'customer'", "Generating default graphics ...",
                             "The database has been successfully reverse-engineered."}) {
        EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
    }
    Screenshot("reverse_script_journey");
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
    Screenshot("reverse_script_reopened");
    Exit();
}

}  // namespace
}  // namespace qv
