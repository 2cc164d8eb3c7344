// The window of a conceptual model, or of one of its sub-models. Higher folders add their commands at start-up:
//
//     constexpr Command<CdmEditorState> kCommands[] = {{IDM_CDM_GENERATE_PDM, CdmAfterUndoCleared<GeneratePdm>}};
//     CdmAddCommands(kCommands);
//
// cdm_ids.h has the ids of the menu's own items. Their status-bar lines are there already.
#pragma once

#include <memory>
#include <span>

#include "engine/cdm/clipboard.h"
#include "engine/cdm/document.h"
#include "windows/cdm/cdm_ids.h"
#include "windows/modelkit/model_window.h"

namespace qv {

class CdmEditorState : public ModelWindow {
public:
    static constexpr GedDocOps kDocOps{ModelKind::Conceptual, "VxtMcdEdt",           kCdmFileKind, kCdmFamily,
                                       kCdmClipboardFormat,   kCdmClipboardFormatAlt};

    CdmEditorState() : ModelWindow(kDocOps) {}

    CdmDocument& Document() const { return static_cast<CdmDocument&>(ModelWindow::Document()); }
    CdmEditorState& Main() const { return static_cast<CdmEditorState&>(ModelWindow::Main()); }

    bool OnCreate(const WndCreation& creation) override;
    bool OnCommand(const WndCommand& command) override;
    std::optional<CommandState> StateOf(int commandId) const override;
    void OnModelToolPress(GedTool tool, SymSymbol* symbol) override;
    void OnSymbolDoubleClick(SymSymbol* symbol) override;

    bool LoadFile(std::string_view path) override;
    bool SaveFile() override;
    bool MergeFile(std::string_view path, MergePrompter& prompter) override;
    std::optional<std::string> CopySelection() override;
    bool PasteSelection(std::string data) override;
    bool PlaceMissingSymbols(bool placeNodes) override;
    void SetShowNames(bool names) override;
    void EditPreferences() override;

private:
    GedWindowSetup Setup() const override;
    std::unique_ptr<GedDocument> MakeDocument(const GedSurface& surface, MdlModel* subModel) override;
    bool CustomizePopup(HMENU popup, SymSymbol* symbol) override;
};

[[nodiscard]] bool CdmRegisterEditorClass();
// On a new, empty model. Null on failure.
CdmEditorState* CdmCreateEditorWindow();

void CdmAddCommands(std::span<const Command<CdmEditorState>> rows);

// For a command that reads or changes the model, which must first lose what only undo still holds.
template <void (*Run)(CdmEditorState&)>
void CdmAfterUndoCleared(CdmEditorState& editor) {
    GedUndoClearAll(editor.Document());
    Run(editor);
}

// `what` is one of the four model tools.
void CdmOpenSymbolProperty(CdmEditorState& editor, const SymSymbol& symbol, GedTool what);
void CdmOpenModelProperty(CdmEditorState& editor, GedTool what);

}  // namespace qv
