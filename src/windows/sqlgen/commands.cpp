/*
 * Binds the physical editor's script and target commands to handlers that ask, write and report.
 * Each handler takes the editor's state and opens its dialogs over the editor's window. Options
 * are asked for on the root model, and only database generation can be narrowed to a sub-model.
 * The connection is passed down as a callback, so that a dialog decides when to ask for it.
 */
#include "windows/sqlgen/commands.h"

#include "engine/core/messages.h"
#include "engine/pdm/change_target.h"
#include "engine/sqlgen/generate.h"
#include "windows/dbaccess/commands.h"
#include "windows/pdm/editor_ids.h"
#include "windows/sqlgen/generation_dialog.h"
#include "windows/sqlgen/options_dialogs.h"
#include "windows/sqlgen/script_commands.h"
#include "windows/sqlgen/script_editor.h"
#include "windows/sqlgen/trigger_dialogs.h"

namespace qv {

namespace text {
inline constexpr Text kAskChangeTarget{
    3150, "This option will change the target database of the current Physical Data Model. Do you want to continue ?"};
inline constexpr Text kTargetChanged{3151, "The target database has been changed."};
inline constexpr Text kTargetNotChanged{3152, "The target database has not been changed."};
}  // namespace text

namespace {

// The callback refers to the editor instead of copying it, so it must not outlive the command that
// made it.
SqlConnect Connector(PdmEditorState& editor, OdbAsk ask) {
    return [&editor, ask](HWND dialog) { return OdbConnectModel(dialog, editor, ask) != nullptr; };
}

void GenerateDatabase(PdmEditorState& editor) {
    const HWND owner = editor.Window();
    MdlModel* scope = SqlAskGenerationScope(owner, editor.Document().model);
    // The options belong to the root even when the scope is a sub-model; only the writer below
    // receives the scope. A null scope ends the command before the second dialog opens.
    if (!scope || !SqlRunGenerationDialog(owner, editor.Root(), Connector(editor, OdbAsk::IfNotConnectedToTarget)))
        return;
    SqlRunScriptCommand(owner, editor.Root(),
                        [scope](ScxPrompter& prompter) { return SqlGenerateDatabase(*scope, prompter); });
}

void GenerateTriggers(PdmEditorState& editor) {
    TrgRunCommand(editor.Window(), editor.Root(), Connector(editor, OdbAsk::Always));
}

void ModifyDatabase(PdmEditorState& editor) {
    AltRunCommand(editor.Window(), editor.Root(), Connector(editor, OdbAsk::IfNotConnectedToTarget));
}

bool TargetHasTriggers(const PdmEditorState& editor) {
    return editor.Root().definition.enableTrigger;
}

// Declining the question ends without a message. The windows are refreshed only after a change,
// and before the result is reported.
void ChangeTarget(PdmEditorState& editor) {
    if (!MsgConfirm(text::kAskChangeTarget)) return;
    const bool changed = DbmChangeTargetDbms(editor.Root(), editor.DbmsChooser());
    if (changed) GedRefreshModelWindows(editor.Document(), editor.Document().options.autoAdjust);
    MsgInfo(changed ? text::kTargetChanged : text::kTargetNotChanged);
}

constexpr Command<PdmEditorState> kCommands[] = {
    {IDM_GENERATE_DATABASE, PdmAfterUndoCleared<GenerateDatabase>},
    {IDM_GENERATE_TRIGGERS, PdmAfterUndoCleared<GenerateTriggers>, TargetHasTriggers},
    {IDM_MODIFY_DATABASE, PdmAfterUndoCleared<ModifyDatabase>},
    {IDM_CHANGE_TARGET, PdmAfterUndoCleared<ChangeTarget>},
};

}  // namespace

bool SqlRegisterCommands() {
    PdmAddCommands(kCommands);
    SedRegisterEditors();
    OptRegisterDialogs();
    return TrgRegisterTemplateCommands();
}

}  // namespace qv
