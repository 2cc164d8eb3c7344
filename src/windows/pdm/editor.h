// The window of a physical model, or of one of its sub-models. Higher folders add their commands at start-up:
//
//     constexpr Command<PdmEditorState> kCommands[] = {
//         {IDM_GENERATE_DATABASE, PdmAfterUndoCleared<GenerateDatabase>},
//         {IDM_TRIGGER_LIST, PdmAfterUndoCleared<ListTriggers>, PdmTargetHasTriggers},
//     };
//     PdmAddCommands(kCommands);
//
// editor_ids.h has the ids of all the menu's items. Their status-bar lines are there already.
#pragma once

#include <memory>
#include <span>
#include <vector>

#include "engine/pdm/clipboard.h"
#include "engine/pdm/document.h"
#include "engine/pdm/target.h"
#include "windows/modelkit/model_window.h"
#include "windows/pdm/editor_ids.h"

namespace qv {

using PdmEditorPart = ModelWindowPart;

class PdmEditorState : public ModelWindow {
public:
    static constexpr GedDocOps kDocOps{ModelKind::Physical, "VxtMpdEdt",         kPdmFileKind,
                                       kPdmFamily,          kPdmClipboardFormat, kPdmClipboardFormatAlt};

    PdmEditorState() : ModelWindow(kDocOps) {}

    PdmDocument& Document() const { return static_cast<PdmDocument&>(ModelWindow::Document()); }
    PdmEditorState& Main() const { return static_cast<PdmEditorState&>(ModelWindow::Main()); }
    PdmModel& Root() const { return Document().Root(); }

    // Asks for a definition file over this window.
    PdmDbmsChooser DbmsChooser() const;
    // After a model was opened, merged or imported.
    void OfferDefaultReferences();

    bool OnCreate(const WndCreation& creation) override;
    bool OnCommand(const WndCommand& command) override;
    std::optional<CommandState> StateOf(int commandId) const override;
    void OnModelToolPress(GedTool tool, SymSymbol* symbol) override;
    void OnSymbolDoubleClick(SymSymbol* symbol) override;

    bool StartNewModel() override;
    bool LoadFile(std::string_view path) override;
    bool SaveFile() override;
    bool MergeFile(std::string_view path, MergePrompter& prompter) override;
    std::optional<std::string> CopySelection() override;
    bool PasteSelection(std::string data) override;
    bool PlaceMissingSymbols(bool placeNodes) override;
    void SetShowNames(bool names) override;
    void EditPreferences() override;

protected:
    GedWindowSetup Setup() const override;
    std::unique_ptr<GedDocument> MakeDocument(const GedSurface& surface, MdlModel* subModel) override;
    bool CustomizePopup(HMENU popup, SymSymbol* symbol) override;
};

// Once, at start-up.
[[nodiscard]] bool PdmRegisterEditorClass();

// A window on an empty model that has no definition yet, for a generation or an import to fill. Null on failure.
inline PdmEditorState* PdmCreateEditorWindow() {
    return static_cast<PdmEditorState*>(KitCreateModelWindow(PdmEditorState::kDocOps));
}
// Null for a document that no window shows.
inline PdmEditorState* PdmGetEditorState(const PdmDocument& document) {
    return dynamic_cast<PdmEditorState*>(GedWindowOf(document));
}

void PdmAddCommands(std::span<const Command<PdmEditorState>> rows);

// For a command that reads or changes objects: what was deleted in a diagram is first deleted for good.
template <void (*Run)(PdmEditorState&)>
void PdmAfterUndoCleared(PdmEditorState& editor) {
    GedUndoClearAll(editor.Document());
    Run(editor);
}

inline bool PdmTargetHasTriggers(const PdmEditorState& editor) {
    return editor.Root().definition.enableTrigger;
}
inline bool PdmTargetHasTablespaces(const PdmEditorState& editor) {
    const DbmDefinition& target = editor.Root().definition;
    return !target.createTablespace.empty() || !target.tablespaceOptions.optionTemplate.empty();
}
inline bool PdmTargetHasStorages(const PdmEditorState& editor) {
    const DbmDefinition& target = editor.Root().definition;
    return !target.createStorage.empty() || !target.storageOptions.optionTemplate.empty();
}

}  // namespace qv
