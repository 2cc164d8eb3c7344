/*
 * Connects the general model window to conceptual documents: it supplies the toolbox, the command
 * rows and overrides that pass loading, saving, merging, clipboard and placement work to engine
 * functions on the window's document. A menu command enters through OnCommand, is looked up in a
 * single table shared by the windows of this class, and goes on to the base window when no row
 * takes it; StateOf takes the same path for the state of an item. Commands hold no state of their
 * own and get the editor as an argument. Rows that open a list or check the model clear the undo
 * history before they run.
 */
#include "windows/cdm/editor.h"

#include "engine/cdm/check.h"
#include "engine/cdm/connectors.h"
#include "engine/cdm/file.h"
#include "engine/cdm/placement.h"
#include "engine/cdm/symbols.h"
#include "engine/core/settings.h"
#include "windows/cdm/dialogs.h"
#include "windows/diagram/preferences_dialogs.h"
#include "windows/diagram/tools.h"
#include "windows/modelkit/kit_dialogs.h"
#include "windows/shell/app_state.h"
#include "windows/shell/dialog.h"
#include "windows/shell/status_bar.h"

namespace qv {
namespace {

constexpr int kWindowPopup = 7;

// Some ids here, such as IDM_CDM_GENERATE_PDM, have no row in kCommands. Their text is registered
// all the same, whoever adds the command later through CdmAddCommands.
constexpr Text kCommandLines[] = {
    {IDM_CDM_NEW_PDM, "Start a new physical model"},
    {IDM_CDM_OPEN_PDM, "Open a physical model"},
    {IDM_CDM_REVERSE_ENGINEERING, "Make a physical model from a database or a script"},
    {IDM_CDM_IMPORT_PROCESSES, "Import Domains and Data Items defined in ProcessVantelor"},
    {IDM_CDM_IMPORT_ERX, "Import ERWin ERX files"},
    {IDM_CDM_RULES, "List and define the business rules"},
    {IDM_CDM_DOMAINS, "List and define the domains"},
    {IDM_CDM_DATA_ITEMS, "List and define the data items"},
    {IDM_CDM_ENTITIES, "List and define the entities"},
    {IDM_CDM_GENERATE_PDM, "Generate the physical model for a target database"},
    {IDM_CDM_SHOW_IDENTIFIERS, "Show or hide the identifiers of entities"},
    {IDM_CDM_SHOW_ATTRIBUTES, "Show or hide the other attributes of entities"},
    {IDM_CDM_SHOW_DATA_TYPES, "Show or hide the data types of attributes"},
    {IDM_CDM_SHOW_ROLES, "Show or hide the labels of relationships"},
};

// The returned span owns nothing, so the array is static: it is built on the first call and stays
// valid for the rest of the run. The two link tools have the same kind and cursor; besides the
// bitmap, only the symbol class id tells a relationship from an inheritance.
std::span<const TbxTool> Tools() {
    static const TbxTool tools[] = {
        tool::kPointer,
        tool::kGroupPointer,
        tool::kWholeDiagram,
        tool::kZoomRectangle,
        tool::kZoomIn,
        tool::kZoomOut,
        tool::kEraser,
        GedMakeTool(IDB_TOOL_ENTITY, GedTool::ObjectSymbol, IDC_CURSOR_ENTITY, CdmEntitySymbol::theClass.id),
        GedMakeTool(IDB_TOOL_RELATIONSHIP, GedTool::LinkSymbol, IDC_CURSOR_CROSS, CdmRelationshipSymbol::theClass.id),
        GedMakeTool(IDB_TOOL_INHERITANCE, GedTool::LinkSymbol, IDC_CURSOR_CROSS, CdmInheritanceSymbol::theClass.id),
        tool::kDefinition,
        tool::kAttributes,
        tool::kDescription,
        tool::kAnnotation,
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

// One non-empty Home entry in either file is enough. The second file is read only when the first
// has none.
bool IsProcessModellerInstalled() {
    const auto namesHome = [](std::string_view file) {
        return !IniReadString(file, "ProcessVantelor", "Home").empty();
    };
    return namesHome("QVFLW.INI") || namesHome("QVMOD.INI");
}

// Whether the check is to stay within the sub-model; nothing after Cancel.
std::optional<bool> CdmAskCheckScope(HWND owner) {
    // With false as the start value, the choice bound to it is the global model.
    bool subModelOnly = false;
    Dialog dialog(IDD_CDM_CHECK_SCOPE);
    dialog.BindRadio(subModelOnly, {{IDC_CHECK_GLOBAL_MODEL, false}, {IDC_CHECK_SUB_MODEL, true}});
    return dialog.Run(owner) ? std::optional(subModelOnly) : std::nullopt;
}

// `own` has three outcomes. A root model is not asked about and counts as true, so it is checked
// itself. From a sub-model, true checks that sub-model alone, false climbs to the root, and an
// empty value, after Cancel, ends the command.
void CheckModel(CdmEditorState& editor) {
    const MdlModel& model = editor.Document().model;
    const std::optional<bool> own = MdlIsSubModel(model) ? CdmAskCheckScope(editor.Window()) : true;
    if (!own) return;
    // Declared after the question, so that the wait cursor covers the check and not the time the
    // dialog is open.
    const WaitCursor wait;
    std::ignore = CdmCheckModel(*own ? model : MdlGetRoot(model));
}

// OpenOnModel does not fit here: the entity list takes the whole document, because it also adds
// symbols to the graph.
void ListEntities(CdmEditorState& editor) {
    CdmListEntities(editor.Window(), editor.Document());
}

// The dialog function is a template argument, so each instantiation is a plain function that fits
// a command row. Whether the dialog ended with OK is not passed on.
template <bool (*Open)(HWND, MdlModel&)>
void OpenOnModel(CdmEditorState& editor) {
    Open(editor.Window(), editor.Document().model);
}

// Option points to a member of the display options. The command sets the opposite of the current
// value: if showRoles is true, it becomes false, and the last function then reports false for the
// menu item. The null stands where other rows have a test such as EntityIsSelected.
template <CdmDisplayOption Option>
constexpr Command<CdmEditorState> DisplayCommand(int id) {
    return {id,
            [](CdmEditorState& editor) {
                CdmSetDisplayOption(editor.Document(), Option, !(editor.Document().display.*Option));
            },
            nullptr, [](const CdmEditorState& editor) { return editor.Document().display.*Option; }};
}

// Of the one selected symbol, or else of the model.
template <GedTool What>
void OpenProperty(CdmEditorState& editor) {
    if (const SymSymbol* symbol = GrpGetSingleSelected(editor.Document().graph)) {
        CdmOpenSymbolProperty(editor, *symbol, What);
    } else {
        CdmOpenModelProperty(editor, What);
    }
}

// Attributes need this test because only an entity has a list of them to open. For anything else
// the tool would end in EditText, which does nothing with it.
bool EntityIsSelected(const CdmEditorState& editor) {
    return SymCast<CdmEntitySymbol>(GrpGetSingleSelected(editor.Document().graph)) != nullptr;
}

bool HasPhysicalEditor(const CdmEditorState&) {
    return AppHasModelKind(ModelKind::Physical);
}

// The rows from IDM_DEFINITION to IDM_ATTRIBUTES are not wrapped in CdmAfterUndoCleared.
// CdmOpenSymbolProperty clears the undo history itself, and only for definitions and attributes,
// so writing a description does not cost the user the history.
constexpr Command<CdmEditorState> kCommands[] = {
    {IDM_CDM_NEW_PDM, [](CdmEditorState&) { AppNewModel(ModelKind::Physical); }, HasPhysicalEditor},
    {IDM_CDM_OPEN_PDM, [](CdmEditorState&) { AppOpenModel(ModelKind::Physical); }, HasPhysicalEditor},
    {IDM_MODEL_DEFINITION, OpenOnModel<CdmEditModelDefinition>},
    {IDM_CDM_RULES, CdmAfterUndoCleared<OpenOnModel<KitListRules>>},
    {IDM_CDM_DOMAINS, CdmAfterUndoCleared<OpenOnModel<KitListDomains>>},
    {IDM_CDM_DATA_ITEMS, CdmAfterUndoCleared<OpenOnModel<CdmListDataItems>>},
    {IDM_CDM_ENTITIES, CdmAfterUndoCleared<ListEntities>},
    {IDM_CHECK_MODEL, CdmAfterUndoCleared<CheckModel>},
    {IDM_DEFINITION, OpenProperty<GedTool::Definition>},
    {IDM_DESCRIPTION, OpenProperty<GedTool::Description>},
    {IDM_ANNOTATION, OpenProperty<GedTool::Annotation>},
    {IDM_ATTRIBUTES, OpenProperty<GedTool::Attributes>, EntityIsSelected},
    DisplayCommand<&CdmDisplayOptions::showIdentifiers>(IDM_CDM_SHOW_IDENTIFIERS),
    DisplayCommand<&CdmDisplayOptions::showAttributes>(IDM_CDM_SHOW_ATTRIBUTES),
    DisplayCommand<&CdmDisplayOptions::showDataTypes>(IDM_CDM_SHOW_DATA_TYPES),
    DisplayCommand<&CdmDisplayOptions::showRoles>(IDM_CDM_SHOW_ROLES),
};

// Built on first use, so CdmAddCommands can be called at start-up before a window exists. As the
// table is shared, added rows also reach windows that are already open.
CommandTable<CdmEditorState>& Commands() {
    static CommandTable<CdmEditorState> commands(kCommands);
    return commands;
}

}  // namespace

GedWindowSetup CdmEditorState::Setup() const {
    return {IDR_CDM, kWindowPopup, Tools(), ModelKind::Conceptual};
}

// Without a sub-model the window gets an independent document. For a sub-model, the new document
// is built on the one of the root model, which must therefore exist already and be a CdmDocument,
// as the cast is not checked.
std::unique_ptr<GedDocument> CdmEditorState::MakeDocument(const GedSurface& surface, MdlModel* subModel) {
    if (!subModel) return std::make_unique<CdmDocument>(surface);
    auto& main = static_cast<CdmDocument&>(*GedDocumentOf(MdlGetRoot(*subModel)));
    return std::make_unique<CdmDocument>(main, *subModel, surface);
}

bool CdmEditorState::OnCreate(const WndCreation& creation) {
    if (!ModelWindow::OnCreate(creation)) return false;
    // Removed by command id, so the item's position in the menu does not matter.
    if (!IsProcessModellerInstalled()) DeleteMenu(instance.menu, IDM_CDM_IMPORT_PROCESSES, MF_BYCOMMAND);
    return true;
}

// The document test comes first because the commands call Document() freely. Without a document,
// not even the base window sees the command.
bool CdmEditorState::OnCommand(const WndCommand& command) {
    return HasDocument() && (Commands().Run(command.id, *this) || ModelWindow::OnCommand(command));
}

std::optional<CommandState> CdmEditorState::StateOf(int commandId) const {
    if (!HasDocument()) return std::nullopt;
    // A row in the table wins over the base window, which is asked only when the table has no
    // answer.
    const std::optional<CommandState> state = Commands().StateOf(commandId, *this);
    return state ? state : ModelWindow::StateOf(commandId);
}

bool CdmEditorState::LoadFile(std::string_view path) {
    return CdmLoadFile(Document(), path);
}

bool CdmEditorState::SaveFile() {
    return CdmSaveFile(Document());
}

bool CdmEditorState::MergeFile(std::string_view path, MergePrompter& prompter) {
    return CdmMergeFile(Document(), path, prompter);
}

std::optional<std::string> CdmEditorState::CopySelection() {
    return CdmCopySelection(Document());
}

bool CdmEditorState::PasteSelection(std::string data) {
    return CdmPasteSelection(Document(), std::move(data));
}

// Success is judged by the count: 12 symbols before and 15 after give true, 12 and 12 give false.
// A symbol that was merely moved would not count.
bool CdmEditorState::PlaceMissingSymbols(bool placeNodes) {
    const std::size_t before = GrpList(Document().graph).size();
    CdmPlaceMissingSymbols(Document(), placeNodes);
    return GrpList(Document().graph).size() > before;
}

void CdmEditorState::SetShowNames(bool names) {
    CdmSetShowNames(Document(), names);
}

void CdmEditorState::EditPreferences() {
    // The dialog works from this copy, and the document's fonts are set only by the callback. The
    // callback captures `fonts` by reference, so it must not be kept beyond this call.
    CdmFonts fonts = Document().fonts;
    const SymPrefList list{
        {CdmEntitySymbol::theClass.id,
         text::kCdmEntity,
         {{text::kCdmFontEntityName, fonts.entityName},
          {text::kCdmFontEntityIdentifiers, fonts.entityIdentifier},
          {text::kCdmFontEntityAttributes, fonts.entityAttribute}}},
        {CdmRelationshipSymbol::theClass.id,
         text::kCdmRelationship,
         {{text::kCdmFontRelationshipName, fonts.relationshipName}}},
        {CdmInheritanceSymbol::theClass.id, text::kCdmInheritance},
        {CdmRootLinkSymbol::theClass.id, text::kCdmInheritanceRoot},
        {CdmInheritanceLinkSymbol::theClass.id, text::kCdmInheritanceLink},
    };
    GedEditPreferences(Window(), Document(), list, [&] { CdmSetFonts(Document(), fonts); });
}

bool CdmRegisterEditorClass() {
    SbrAddCommandLines(kCommandLines);
    return KitRegisterEditor<CdmEditorState>(IDI_CDM);
}

// A null from KitCreateModelWindow stays null through the cast, so callers can test the result for
// failure.
CdmEditorState* CdmCreateEditorWindow() {
    return static_cast<CdmEditorState*>(KitCreateModelWindow(CdmEditorState::kDocOps));
}

void CdmAddCommands(std::span<const Command<CdmEditorState>> rows) {
    Commands().Add(rows);
}

}  // namespace qv
