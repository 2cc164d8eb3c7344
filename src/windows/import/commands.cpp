#include "windows/import/commands.h"

#include "engine/core/files.h"
#include "engine/core/messages.h"
#include "engine/core/paths.h"
#include "engine/core/settings.h"
#include "engine/diagram/symbols/group.h"
#include "engine/import/conceptual.h"
#include "engine/import/physical.h"
#include "engine/import/texts.h"
#include "engine/pdm/attributes.h"
#include "windows/cdm/cdm_ids.h"
#include "windows/cdm/editor.h"
#include "windows/modelkit/dictionary.h"
#include "windows/pdm/editor.h"
#include "windows/pdm/editor_ids.h"
#include "windows/shell/app_state.h"

namespace qv {
namespace {

constexpr std::string_view kErxFileKind = "ERX";
constexpr std::string_view kErxFilter = "ERX Model (*.erx)|*.erx|All (*.*)|*.*|";
constexpr int kHelpErxImport = 20220;

// The file's text, after the chooser; nothing when the user cancelled or it cannot be read, which the reading says.
std::optional<std::string> ChooseErxFile(HWND owner, std::string& path) {
    FilRestoreDirectory(kImportPathKey);
    const std::optional<std::string> chosen =
        DicChooseFileToOpen(owner, text::kErxChooseFile, kErxFileKind, kErxFilter, kHelpErxImport);
    if (!chosen) return std::nullopt;
    path = *chosen;
    return FilLoadFile(path);
}

// An import fills a window whose model holds nothing and was never changed; any other gets a window of its own.
bool IsEmpty(const GedDocument& document) {
    const MdlModel& root = MdlGetRoot(document.model);
    const GrpGraph* graph = GrpGraphOf(root);
    return (!graph || (graph->ChildCount() == 0 && !graph->IsModified())) && MdlCountObjects(root) == 0 &&
           !MdlHasSubModels(root);
}

void BringForward(HWND window) {
    if (IsIconic(window)) ShowWindow(window, SW_RESTORE);
    BringWindowToTop(window);
}

PdmEditorState* PdmTargetOf(PdmEditorState& editor) {
    if (IsEmpty(editor.Document())) {
        BringForward(editor.Window());
        return &editor;
    }
    PdmEditorState* window = PdmCreateEditorWindow();
    if (!window) return nullptr;
    ExaCreatePdmSet(window->Root());
    if (SysHasExtendedAttributes()) (void)ExaLoadDefaultAttributes(window->Root());
    return window;
}

CdmEditorState* CdmTargetOf(CdmEditorState& editor) {
    if (!IsEmpty(editor.Document())) return CdmCreateEditorWindow();
    BringForward(editor.Window());
    return &editor;
}

// What a failed import made is only part of the file: its window goes, without the question about saving, once the
// command that is running has returned.
void DiscardImport(ModelWindow& target) {
    MdlModel& root = MdlGetRoot(target.Document().model);
    MdlSetModifiedTree(root, false);
    GrpSetModifiedAll(root, false);
    PostMessageA(target.Window(), WM_CLOSE, 0, 0);
}

// The file's directory is remembered after a good import; a failed one says so once, whatever failed.
template <typename Editor, auto Import>
void ImportErx(Editor& editor, Editor* (*targetOf)(Editor&)) {
    std::string path;
    const std::optional<std::string> file = ChooseErxFile(editor.Window(), path);
    if (!file) return;
    const WaitCursor wait;
    Editor* target = targetOf(editor);
    if (!target || !Import(target->Document(), *file)) {
        MsgError(text::kErxImportFailed);
        if (target) DiscardImport(*target);
        return;
    }
    FilRememberDirectory(path, kImportPathKey);
}

void ImportIntoPdm(PdmEditorState& editor) {
    ImportErx<PdmEditorState, ErxImportIntoPdm>(editor, PdmTargetOf);
}

void ImportIntoCdm(CdmEditorState& editor) {
    ImportErx<CdmEditorState, ErxImportIntoCdm>(editor, CdmTargetOf);
}

constexpr Command<PdmEditorState> kPdmCommands[] = {
    {IDM_PDM_IMPORT, PdmAfterUndoCleared<ImportIntoPdm>},
};
constexpr Command<CdmEditorState> kCdmCommands[] = {
    {IDM_CDM_IMPORT_ERX, CdmAfterUndoCleared<ImportIntoCdm>},
};

}  // namespace

bool ErxAddImportCommands() {
    PdmAddCommands(kPdmCommands);
    CdmAddCommands(kCdmCommands);
    return true;
}

}  // namespace qv
