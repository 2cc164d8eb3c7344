#include "windows/sqlgen/commands.h"

#include "engine/core/messages.h"
#include "engine/pdm/change_target.h"
#include "engine/sqlgen/generate.h"
#include "engine/sqlgen/texts.h"
#include "windows/dbaccess/commands.h"
#include "windows/dbaccess/query_dialogs.h"
#include "windows/pdm/editor_ids.h"
#include "windows/shell/app_state.h"
#include "windows/sqlgen/generation_dialog.h"
#include "windows/sqlgen/options_dialogs.h"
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

std::optional<SqlScriptFiles> RunGeneration(HWND owner, MdlModel& scope) {
    const WaitCursor wait;
    ScxDialogs dialogs(owner);
    return SqlGenerateDatabase(scope, dialogs);
}

void GenerateDatabase(PdmEditorState& editor) {
    const HWND owner = editor.Window();
    const auto connect = [&editor](HWND dialog) { return OdbConnectModel(dialog, editor) != nullptr; };
    MdlModel* scope = SqlAskGenerationScope(owner, editor.Document().model);
    if (!scope || !SqlRunGenerationDialog(owner, editor.Root(), connect)) return;
    const std::optional<SqlScriptFiles> files = RunGeneration(owner, *scope);
    if (files && !editor.Root().genOptions.executeDirectly && MsgConfirm(text::kSqlAskViewScript)) {
        SqlShowGeneratedFiles(owner, *files);
    }
}

void ChangeTarget(PdmEditorState& editor) {
    if (!MsgConfirm(text::kAskChangeTarget)) return;
    const bool changed = DbmChangeTargetDbms(editor.Root(), editor.DbmsChooser());
    if (changed) GedRefreshModelWindows(editor.Document(), editor.Document().options.autoAdjust);
    MsgInfo(changed ? text::kTargetChanged : text::kTargetNotChanged);
}

constexpr Command<PdmEditorState> kCommands[] = {
    {IDM_GENERATE_DATABASE, PdmAfterUndoCleared<GenerateDatabase>},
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
