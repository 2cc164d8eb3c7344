// The graph editor: the base of every window that edits a diagram. It owns the document, the view that shows it and the
// tool box, and runs the commands that all diagrams have.
//
//     class PdmEditorState : public GedWindow {
//         GedWindowSetup Setup() const override { return {IDR_PDM, kWindowPopup, kTools, ModelKind::Physical}; }
//         std::unique_ptr<GedDocument> MakeDocument(const GedSurface& surface, MdlModel* subModel) override;
//         bool OnCommand(const WndCommand& command) override {
//             return Commands().Run(command.id, *this) || GedWindow::OnCommand(command);
//         }
//         std::optional<CommandState> StateOf(int id) const override;  // Likewise.
//     };
//
// A subclass that overrides OnCreate calls this class's first; one that overrides OnDestroy calls it last.
#pragma once

#include <windows.h>

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/diagram/editing/mouse.h"
#include "windows/gdi/gdi_context.h"
#include "windows/shell/menus.h"
#include "windows/shell/tool_box.h"
#include "windows/shell/window.h"

namespace qv {

class GrvViewWindow;

struct GedWindowSetup {
    int menuId = 0;                  // Of the menu and the accelerators.
    int windowPopup = -1;            // The position of the popup that lists the windows.
    std::span<const TbxTool> tools;  // See tools.h. Empty: no tool box.
    std::optional<ModelKind> modelKind;
};

class GedWindow : public WndClassOps, public GedFrontEnd, public GedMouseHost {
public:
    // These three are there from OnCreate to OnDestroy.
    GedDocument& Document() const { return *document_; }
    GrvViewport& Viewport() const { return *viewport_; }
    GedMouse& Mouse() const { return *mouse_; }
    bool HasDocument() const { return document_ != nullptr; }
    HWND ViewWindow() const { return view_; }
    HWND ToolBox() const { return toolBox_; }
    GedWindow& Main() const;  // The root model's window.

    bool OnCreate(const WndCreation& creation) override;
    void OnDestroy() override;                 // The root model's window takes those of its sub-models with it.
    bool OnSize(const RECT& client) override;  // The view fills it; to keep room, pass a smaller rectangle on.
    bool OnKeyDown(const WndKey& key) override;
    bool OnCommand(const WndCommand& command) override;
    std::optional<CommandState> StateOf(int commandId) const override;
    void OnToolSelected(const WndTool& tool) override;
    void OnToolDoubleClick(const WndTool& tool) override;
    std::optional<LRESULT> OnOtherMessage(const WndMsg& msg) override;

    void InvalidateAll() override;
    void InvalidateArea(const GeoRect& device) override;
    void ScrollTo(GeoPoint logicalCentre) override;
    void ShowArea(const GeoRect& area) override;
    void ShowAll() override;
    void PagesChanged() override;
    void TitleChanged() override;
    void ResetCurrent() override;
    void Close() override;

    std::optional<std::string> EditSymbolText(std::string_view text) override;
    std::optional<GedDeletion> ConfirmDelete(bool several) override;

protected:
    // ---- What a kind of editor supplies. See also OnModelToolPress and OnSymbolDoubleClick of GedMouseHost.

    virtual GedWindowSetup Setup() const = 0;
    // The document of a new, empty model; or, with a sub-model, its document, whose main one is
    // GedDocumentOf(MdlGetRoot(*subModel)). Null refuses the window.
    virtual std::unique_ptr<GedDocument> MakeDocument(const GedSurface& surface, MdlModel* subModel) = 0;
    // Changes a fresh copy of the symbols' popup menu; false shows none. The default is GedPrunePopupMenu.
    virtual bool CustomizePopup(HMENU popup, SymSymbol* symbol);

private:
    void CaptureMouse(bool captured) final;
    void DrawFeedback(const GrvTrackState& track) final;
    void ShowStatus(std::string_view text) final;
    void SelectDefaultTool() final;
    void ShowPopup(SymSymbol* symbol) final;

    GrvViewWindow* View() const;
    void SetUpMenu(const GedWindowSetup& setup);

    GdiContext context_;
    OwnedMenu menu_;
    HWND view_ = nullptr;
    HWND toolBox_ = nullptr;
    std::unique_ptr<GedDocument> document_;
    std::unique_ptr<GrvViewport> viewport_;
    std::unique_ptr<GedMouse> mouse_;
};

// Once, at start-up: the diagram layer, the view's window class and the status bar's lines.
[[nodiscard]] bool GedStartDiagramEngine();

// A window of a registered editor class, on a new model or on the sub-model given: an MDI child of `frame`, or without
// one a hidden top-level window. Null on failure.
GedWindow* GedCreateGraphWindow(HWND frame, std::string_view className, MdlModel* subModel = nullptr);
// Null for a document that no window shows.
GedWindow* GedWindowOf(const GedDocument& document);

// Further commands for every graph editor.
void GedAddCommands(std::span<const Command<GedWindow>> rows);
bool GedHasSelection(const GedWindow& window);  // For such rows.

// Edits the text of a symbol; nothing after Cancel. Until one is set, texts cannot be edited.
using GedTextEditor = std::optional<std::string> (*)(HWND owner, std::string_view text);
void GedSetSymbolTextEditor(GedTextEditor editor);

// Without `confirm` nothing is asked, and GedDefaultDeletion says what happens to objects. False after Cancel.
bool GedDeleteSelection(GedWindow& window, bool confirm);

// Removes what does not apply to the symbol. Position 2, after Edit and its separator, is where a model's items go.
void GedPrunePopupMenu(HMENU popup, const SymSymbol& symbol);

}  // namespace qv
