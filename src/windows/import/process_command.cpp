#include "windows/import/process_command.h"

#include "engine/core/paths.h"
#include "engine/import/process_modeller.h"
#include "windows/cdm/editor.h"
#include "windows/modelkit/dictionary.h"
#include "windows/shell/app_state.h"

namespace qv {
namespace {

void ImportProcessModel(CdmEditorState& editor) {
    FilRestoreDirectory(kDfdPathKey);
    const std::optional<std::string> path =
        DicChooseFileToOpen(editor.Window(), text::kPviChooseFile, kPviFileKind, kPviFilter);
    if (!path) return;
    const WaitCursor wait;
    MergeDialogs questions(editor.Window());
    (void)PviImportFile(editor.Document(), *path, questions);
}

constexpr Command<CdmEditorState> kCommands[] = {
    {IDM_CDM_IMPORT_PROCESSES, CdmAfterUndoCleared<ImportProcessModel>},
};

}  // namespace

bool PviAddCommands() {
    CdmAddCommands(kCommands);
    return true;
}

}  // namespace qv
