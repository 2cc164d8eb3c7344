// Change Target Database, run from the physical editor's menu.
#include "engine/pdm/table_triggers.h"
#include "support/definitions.h"
#include "support/pdm_builder.h"
#include "windows/gdi/system_fonts.h"
#include "windows/pdm/dialog_ids.h"
#include "windows/pdm/editor.h"
#include "windows/sqlgen/commands.h"
#include "windows/support/dialog_driver.h"

namespace qv {
namespace {

class ChangeTargetCommand : public DialogTest {
protected:
    ChangeTargetCommand() {
        InstallDefinitions(host);
        // Chained with &&, so the first step that fails keeps the later ones from running; as an
        // EXPECT it marks the test failed but lets it go on.
        EXPECT_TRUE(DspInit() && FntStartup() && PdmRegisterEditorClass() && SqlRegisterCommands());
    }

    // The window's new model asks for its DBMS too.
    PdmEditorState& NewWindow() {
        // Queued before the window is made, because the dialog opens inside KitNewModelWindow and
        // has to find its script waiting.
        ChooseDbms("SQLite");
        return static_cast<PdmEditorState&>(*KitNewModelWindow(PdmEditorState::kDocOps));
    }

    void ChooseDbms(std::string name, std::string_view screenshot = {}) {
        OnDialog([name, screenshot](DialogDriver& dialog) {
            dialog.Choose(IDC_TARGET_DBMS, name);
            if (!screenshot.empty()) dialog.Screenshot(screenshot);
            dialog.Click(IDOK);
        });
    }

    void ChangeTarget(PdmEditorState& editor) {
        Answer(MsgAnswer::Yes);
        // SendMessageA returns only when the command is done, so the answer and the script of the
        // DBMS dialog must both be queued before it.
        SendMessageA(editor.Window(), WM_COMMAND, IDM_CHANGE_TARGET, 0);
    }
};

TEST_F(ChangeTargetCommand, RefitsTheModelOrSaysWhyNot) {
    PdmEditorState& editor = NewWindow();
    PdmModel& model = editor.Root();
    PdmBuilder db(model);
    // Gives the change two things to work on: varchar(20) has to become varchar2(20), and the
    // table's own trigger has to go.
    TrgSetTableTrigger(db.Table("ORDERS").Key("NUM").Column("NOTE", "varchar(20)"), "InsertTrigger", "own", "x", true);

    ChooseDbms("ORACLE Version 7", "change_target");
    ChangeTarget(editor);
    // 3150 comes with each run of the command; 3151 follows where the target changed and 3152
    // where it did not.
    EXPECT_EQ(TakeBoxes(), (BoxIds{3150, 3151}));
    EXPECT_EQ(model.definitionFile, "ORACLE7.DEF");
    EXPECT_EQ(db.Column("ORDERS", "NOTE").dataType, "varchar2(20)");
    EXPECT_EQ(TrgFindTableTrigger(db.Table("ORDERS"), "InsertTrigger"), nullptr);

    // The trigger is put back so that a run which wrongly refitted the model would show. Choosing
    // the current target again and cancelling the dialog must both leave it.
    TrgSetTableTrigger(db.Table("ORDERS"), "InsertTrigger", "own", "x", true);
    ChooseDbms("ORACLE Version 7");
    ChangeTarget(editor);
    OnDialog([](DialogDriver& dialog) { dialog.Click(IDCANCEL); });
    ChangeTarget(editor);
    EXPECT_EQ(TakeBoxes(), (BoxIds{3150, 3152, 3150, 3152}));
    EXPECT_NE(TrgFindTableTrigger(db.Table("ORDERS"), "InsertTrigger"), nullptr);
    EXPECT_EQ(model.definitionFile, "ORACLE7.DEF");

    MdlSetModified(model, false);
    editor.Close();
}

}  // namespace
}  // namespace qv
