/*
 * Plugs the application generator into the physical model's editor and runs it as a loop of
 * dialogs around a prepared context.
 */
#include "windows/appgen/commands.h"

#include "engine/appgen/context.h"
#include "engine/core/settings.h"
#include "windows/appgen/main_dialog.h"
#include "windows/appgen/options_dialog.h"
#include "windows/appgen/selection.h"
#include "windows/appgen/template_variables_dialog.h"
#include "windows/devtool/template_pickers.h"
#include "windows/pdm/editor.h"
#include "windows/pdm/editor_ids.h"

namespace qv {
namespace {

// The generator works on the model's extended attributes.
bool HasAttributes(const PdmEditorState& editor) {
    return SysHasExtendedAttributes() && editor.Root().attributes != nullptr;
}

constexpr Command<PdmEditorState> kCommands[] = {
    {IDM_GENERATE_KF_APPLICATION, PdmAfterUndoCleared<AgnRunGenerator>, HasAttributes},
};

}  // namespace

// Each confirmed options dialog prepares the context again from the settings it changed.
void AgnRunGenerator(PdmEditorState& editor) {
    PdmModel& root = editor.Root();
    if (!AgnAskSelection(editor.Window(), editor.Document(), root)) return;
    // Ends when either dialog returns false or no context can be prepared; both ways lead to
    // AgnEndRun. A refused selection returns earlier, before there is a run to end.
    while (AgnContext* context = AgnPrepareRun(root)) {
        if (!AgnRunMainDialog(editor.Window(), *context) || !AgnRunOptionsDialog(editor.Window(), *context)) break;
    }
    AgnEndRun();
}

bool AgnAddCommands() {
    if (SysIsKfEdition()) PdmAddCommands(kCommands);
    // Installed in every edition, unlike the command above.
    KfInstallVariableEditor(AgnEditTemplateVariables);
    return true;
}

}  // namespace qv
