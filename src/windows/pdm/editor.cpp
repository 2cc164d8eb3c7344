/*
 * Connects a physical model's window to the engine: it supplies the tools, menus and document, and
 * forwards file, clipboard and symbol work to functions that take the document. Menu commands are
 * looked up in the shared table from PdmCommands() first and fall back to ModelWindow. Presses of
 * the model tools and double clicks both end in PdmOpenSymbolDialog. PdmRegisterEditorClass
 * prepares the window class, symbol classes, object classes and status-bar lines for all this.
 */
#include "windows/pdm/editor.h"

#include "engine/core/settings.h"
#include "engine/diagram/symbols/object_symbols.h"
#include "engine/pdm/clipboard.h"
#include "engine/pdm/file.h"
#include "engine/pdm/merge.h"
#include "engine/pdm/placement.h"
#include "engine/pdm/reference_commands.h"
#include "engine/pdm/symbols.h"
#include "windows/diagram/preferences_dialogs.h"
#include "windows/diagram/tools.h"
#include "windows/pdm/dialogs.h"
#include "windows/pdm/editor_commands.h"
#include "windows/shell/status_bar.h"

namespace qv {
namespace {

constexpr int kWindowPopup = 8;
// Counted from zero: the first two items of a symbol's popup stay above what is inserted.
constexpr int kModelItemsPosition = 2;

// The popups of the menu PdmPopup.
enum PopupKind { kModelPopup, kTablePopup, kReferencePopup, kViewPopup };

std::span<const TbxTool> Tools() {
    // Static because the returned span only refers to the array, which must outlive the call.
    static const TbxTool tools[] = {
        tool::kPointer,
        tool::kWholeDiagram,
        tool::kEraser,
        tool::kZoomRectangle,
        tool::kZoomIn,
        tool::kZoomOut,
        GedMakeTool(IDB_TOOL_TABLE, GedTool::ObjectSymbol, IDC_CURSOR_TABLE, PdmTableSymbol::theClass.id),
        GedMakeTool(IDB_TOOL_REFERENCE, GedTool::LinkSymbol, IDC_CURSOR_CROSS, PdmReferenceSymbol::theClass.id),
        tool::kDefinition,
        GedMakeTool(IDB_TOOL_COLUMNS, GedTool::Attributes, IDC_CURSOR_COLUMNS),
        tool::kDescription,
        tool::kText,
        tool::kLine,
        tool::kRectangle,
        tool::kEllipse,
        tool::kRoundRect,
        tool::kPolyline,
        tool::kPolygon,
    };
    return tools;
}

std::optional<PopupKind> PopupOf(const SymSymbol& symbol) {
    if (symbol.Object<PdmTable>()) return kTablePopup;
    if (symbol.Object<PdmReference>()) return kReferencePopup;
    if (symbol.Object<PdmView>()) return kViewPopup;
    // Reached for symbols such as titles and plain shapes, which show none of these three kinds of
    // object.
    return std::nullopt;
}

// Items of the Kestrelforge edition, which the shipped program does not offer.
constexpr int kEditionItems[] = {IDM_GENERATE_KF_APPLICATION};

}  // namespace

bool PdmRegisterEditorClass() {
    // On failure nothing further is registered, and the caller is told.
    if (!KitRegisterEditor<PdmEditorState>(IDR_PDM)) return false;
    PdmRegisterSymbolClasses();
    PdmRegisterObjectClasses();
    SbrAddCommandLines(PdmCommandLines());
    return true;
}

void PdmAddCommands(std::span<const Command<PdmEditorState>> rows) {
    PdmCommands().Add(rows);
}

GedWindowSetup PdmEditorState::Setup() const {
    return {IDR_PDM, kWindowPopup, Tools(), ModelKind::Physical};
}

std::unique_ptr<GedDocument> PdmEditorState::MakeDocument(const GedSurface& surface, MdlModel* subModel) {
    if (!subModel) return std::make_unique<PdmDocument>(surface);
    // A sub-model's document is built on the one its root model already has. That document must
    // exist, as the result of PdmDocumentOf is dereferenced untested.
    return std::make_unique<PdmDocument>(*PdmDocumentOf(MdlGetRoot(*subModel)), *subModel, surface);
}

bool PdmEditorState::OnCreate(const WndCreation& creation) {
    if (!ModelWindow::OnCreate(creation)) return false;
    if (!SysIsKfEdition()) {
        // Deleted by command id, so the place of the item in the menu does not matter.
        for (const int id : kEditionItems) DeleteMenu(instance.menu, id, MF_BYCOMMAND);
    }
    return true;
}

bool PdmEditorState::OnCommand(const WndCommand& command) {
    // The table is asked first, so a row in it takes precedence over a ModelWindow command with
    // the same id.
    return PdmCommands().Run(command.id, *this) || ModelWindow::OnCommand(command);
}

std::optional<CommandState> PdmEditorState::StateOf(int commandId) const {
    const std::optional<CommandState> state = PdmCommands().StateOf(commandId, *this);
    // Tests whether the table gave an answer, not what it says: a command that it reports as
    // disabled does not fall through to the base class.
    return state ? state : ModelWindow::StateOf(commandId);
}

void PdmEditorState::OnModelToolPress(GedTool tool, SymSymbol* symbol) {
    // A negative GetKeyState means that the key is down. On an empty spot the tool therefore acts
    // only with Ctrl held, and the null symbol then stands for the model.
    if (symbol || GetKeyState(VK_CONTROL) < 0) PdmOpenSymbolDialog(*this, symbol, tool);
}

void PdmEditorState::OnSymbolDoubleClick(SymSymbol* symbol) {
    OnModelToolPress(GedTool::Definition, symbol);
}

bool PdmEditorState::CustomizePopup(HMENU popup, SymSymbol* symbol) {
    const OwnedMenu items = GedLoadMenu("PdmPopup");
    if (!items) return false;
    if (!symbol) {
        // Away from any symbol, the model's items replace the popup's contents instead of joining
        // them.
        GedMenuClear(popup);
        return GedMenuCopyPopup(popup, items.Get(), kModelPopup, 0, false);
    }
    GedPrunePopupMenu(popup, *symbol);
    const std::optional<PopupKind> kind = PopupOf(*symbol);
    // Other symbols keep the pruned general popup, and that counts as success.
    if (!kind) return true;
    InsertMenuA(popup, kModelItemsPosition, MF_BYPOSITION | MF_SEPARATOR, 0, nullptr);
    // The kind doubles as the index of a popup inside PdmPopup, so the order of PopupKind and that
    // of the menu resource must match.
    return GedMenuCopyPopup(popup, items.Get(), *kind, kModelItemsPosition, false);
}

PdmDbmsChooser PdmEditorState::DbmsChooser() const {
    // Holds the window handle by value and not the editor; the window must still exist when the
    // chooser is called.
    return [owner = Window()] { return PdmAskTargetDbms(owner); };
}

void PdmEditorState::OfferDefaultReferences() {
    InvalidateAll();
    // Goes to the main document even from a sub-model's window. The progress text is cleared when
    // the call reports true.
    if (PdmOfferDefaultReferences(Document().Main(), SbrSetText)) SbrSetText("");
}

bool PdmEditorState::StartNewModel() {
    return PdmStartNewModel(Document(), DbmsChooser());
}

bool PdmEditorState::LoadFile(std::string_view path) {
    if (!PdmLoadFile(Document(), path, DbmsChooser())) return false;
    // References are offered after a successful load, never on a model that failed to load.
    OfferDefaultReferences();
    return true;
}

bool PdmEditorState::SaveFile() {
    return PdmSaveFile(Document());
}

bool PdmEditorState::MergeFile(std::string_view path, MergePrompter& prompter) {
    if (!PdmMergeFile(Document(), path, prompter)) return false;
    OfferDefaultReferences();
    return true;
}

std::optional<std::string> PdmEditorState::CopySelection() {
    return PdmCopySelection(Document());
}

bool PdmEditorState::PasteSelection(std::string data) {
    return PdmPasteSelection(Document(), std::move(data));
}

bool PdmEditorState::PlaceMissingSymbols(bool placeNodes) {
    const auto shown = [this] {
        // Counts the objects of this model that have a symbol in it. With 5 before and 7 after,
        // the result is true; an unchanged count gives false.
        return std::ranges::count_if(MdlList(Document().model), [this](const ObjHeader& object) {
            return ObjFindSymbol(object, Document().model);
        });
    };
    const auto before = shown();
    PdmPlaceMissingSymbols(Document(), placeNodes);
    return shown() > before;
}

void PdmEditorState::SetShowNames(bool names) {
    PdmSetShowNames(Document(), names);
}

void PdmEditorState::EditPreferences() {
    // A working copy: the document's fonts change when the callback passes it to PdmSetFonts. The
    // callback refers to this local variable, so it must not be kept beyond this call.
    PdmFonts fonts = Document().fonts;
    SymPrefList list{
        {PdmTableSymbol::theClass.id,
         text::kPdmTable,
         {{text::kPdmTableNameFont, fonts.tableName},
          {text::kPdmTablePrimaryKeyFont, fonts.tablePrimaryKey},
          {text::kPdmTableColumnFont, fonts.tableColumn}}},
        {PdmReferenceSymbol::theClass.id, text::kPdmReference, {{text::kPdmReferenceNameFont, fonts.referenceName}}},
        {PdmViewSymbol::theClass.id,
         text::kPdmView,
         {{text::kPdmViewNameFont, fonts.viewName},
          {text::kPdmViewColumnFont, fonts.viewColumn},
          {text::kPdmViewFormulaFont, fonts.viewFormula},
          {text::kPdmViewTableFont, fonts.viewTable}}},
    };
    GedEditPreferences(Window(), Document(), std::move(list), [&] { PdmSetFonts(Document(), fonts); });
}

}  // namespace qv
