// The trigger templates and the list of triggers, reached from the menus and from each other on a generated model.
#include "windows/cdm/cdm_ids.h"
#include "windows/pdm/dialog_ids.h"
#include "windows/pdm/editor_ids.h"
#include "windows/shell/frame_ids.h"
#include "windows/sqlgen/trigger_dialogs_ids.h"
#include "windows/support/journey.h"
#include "windows/transform/transform_ids.h"

namespace qv {
namespace {

// Walks through the trigger windows of a physical model that is first generated from the
// conceptual sample. Each window is reached by a menu command or by a button of the window before
// it, and is closed before the test goes back to the one that opened it.
class TriggerJourney : public Journey {
protected:
    JourneyWindow Open(int command, std::string_view caption) const {
        Menu(command);
        return FindDialog(caption);
    }

    // Call this before any Open of a trigger or table window, as it starts the program and makes
    // the model they show. The Messages window that follows generation is closed here, so the
    // tests begin with it out of the way.
    void StartOnGeneratedModel() {
        Start(CopyIn("data/samples/BOOKSHOP.CDM"));
        const JourneyWindow options = Open(IDM_CDM_GENERATE_PDM, "Generating Physical Data Model");
        options.Item(IDC_TRANSFORM_DBMS).Choose("SQLite");
        options.Ok();
        FindDialog("Messages").Cancel();
    }
};

TEST_F(TriggerJourney, TheTemplatesAndTheTriggersOpenFromTheMenusTheirButtonsAndTheTables) {
    StartOnGeneratedModel();
    const JourneyWindow list = Open(IDM_TRIGGER_LIST, "List of Triggers");
    EXPECT_TRUE(list.Item(IDC_TRG_LIST_TABLE).IsEnabled());
    Screenshot("trigger_list_window");
    list.Press(IDC_TRG_LIST_TEMPLATES);
    const JourneyWindow templates = FindDialog("Trigger Templates");
    templates.Press(IDC_TRG_TEMPLATE_ITEMS);
    FindDialog("Trigger Template Items for").Cancel();
    templates.Cancel();
    list.Press(IDC_TRG_LIST_TABLE_BUTTON);
    const JourneyWindow table = FindDialog("Table Definition");
    EXPECT_FALSE(table.Item(IDC_TABLE_CODE).IsEnabled());  // The list knows its tables by their codes.
    table.Cancel();
    list.Cancel();

    Open(IDM_TRIGGER_TEMPLATE_ITEMS, "Trigger Template Items").Cancel();
    const JourneyWindow tables = Open(IDM_TABLE_LIST, "List of Tables");
    tables.Press(IDC_TABLES_TRIGGERS);
    const JourneyWindow ofTable = FindDialog("List of Triggers");
    // Reached from a table, the list is held to that table and the choice is disabled, whereas
    // from the menu it was enabled.
    EXPECT_FALSE(ofTable.Item(IDC_TRG_LIST_TABLE).IsEnabled());
    ofTable.Cancel();
    tables.Cancel();
}

}  // namespace
}  // namespace qv
