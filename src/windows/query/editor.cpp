#include "windows/query/editor.h"

#include "engine/core/messages.h"
#include "engine/core/variables.h"
#include "engine/dbaccess/query_check.h"
#include "engine/diagram/symbols/object_symbols.h"
#include "engine/pdm/model.h"
#include "engine/pdm/placement.h"
#include "engine/pdm/query_pages.h"
#include "engine/pdm/view_query.h"
#include "engine/pdm/view_tables.h"
#include "windows/dbaccess/commands.h"
#include "windows/diagram/select_objects.h"
#include "windows/diagram/tools.h"
#include "windows/pdm/dialog_ids.h"
#include "windows/pdm/dialog_texts.h"
#include "windows/pdm/extensions.h"
#include "windows/query/builder.h"
#include "windows/query/query_texts.h"
#include "windows/shell/app_state.h"
#include "windows/shell/frame.h"
#include "windows/shell/list_binding.h"
#include "windows/shell/menus.h"
#include "windows/shell/status_bar.h"
#include "windows/shell/tool_bar.h"

namespace qv {
namespace {

constexpr int kWindowPopup = 1;
constexpr SIZE kMinimumSize{560, 360};
constexpr int kMinimumViewHeight = 40;

constexpr TbrButton kButtons[] = {
    {"BTN_PRINT", IDM_PRINT_GRAPHICS},         {"BTN_UNDO", IDM_UNDO, true},
    {"BTN_ADJTXT", IDM_ADJUST_TO_TEXT},        {"BTN_GLOBALV", IDM_GLOBAL_VIEW},
    {"BTN_ADDTABL", IDM_QRY_ADD_TABLES, true}, {"BTN_SHOWSQL", IDM_QRY_SHOW_SQL},
    {"BTN_CHKSQL", IDM_QRY_VERIFY_SQL},        {"BTN_HELP", IDM_HELP_INDEX, true},
};

// The dialogs of a table or a reference, which may change what the builder offers.
constexpr int kSymbolCommands[] = {IDM_DEFINITION, IDM_DESCRIPTION, IDM_ANNOTATION, IDM_ATTRIBUTES};

std::span<const TbxTool> Tools() {
    static const TbxTool tools[] = {tool::kPointer,       tool::kWholeDiagram, tool::kEraser,
                                    tool::kZoomRectangle, tool::kZoomIn,       tool::kZoomOut};
    return tools;
}

bool IsEditable(const QryEditorState& editor) {
    return editor.Builder() && !editor.Builder()->IsKeptWhole();
}

bool Never(const QryEditorState&) {
    return false;
}

void Nothing(QryEditorState&) {}

template <int Page>
void SelectPage(QryEditorState& editor) {
    if (editor.Builder()) editor.Builder()->SelectPage(Page);
}

template <int Page>
bool IsPageShown(const QryEditorState& editor) {
    return editor.Builder() && editor.Builder()->CurrentPage() == Page;
}

void AddTablesAndReferences(QryEditorState& editor) {
    MdlModel& root = editor.OwnerRoot();
    ObjList<> source = MdlListOfClass(root, PdmTable::kClass.id);
    for (const ObjHeader& reference : MdlListOfClass(root, PdmReference::kClass.id)) source.Append(reference);
    const std::optional<ObjList<>> chosen =
        ObjSelectObjects(editor.Window(), {.title = text::kPdmChooseQueryTables,
                                           .classes = {&PdmTable::kClass, &PdmReference::kClass},
                                           .source = std::move(source),
                                           .selection = editor.tables,
                                           .withLinks = true,
                                           .helpContext = IDH_VIEW_TABLES});
    if (!chosen) return;
    editor.tables = *chosen;
    ObjListDropDanglingLinks(editor.tables);
    editor.Builder()->CollectPages();
    QryRebuildFromItems(editor.query, editor.tables);
    editor.Builder()->RefreshPages();
    editor.ShowTablesInDiagram();
}

std::string QueryName(const QryEditorState& editor) {
    return editor.View() ? editor.View()->Code().str() : "Query";
}

void ShowSql(QryEditorState& editor) {
    const HWND focus = GetFocus();
    editor.Builder()->CollectAndSync(true, true);
    const std::optional<std::string> edited =
        PdmExtensions().editQueryText(editor.Window(), editor.OwnerRoot(), QueryName(editor),
                                      QryBuildSelectText(editor.query), kSedQueryHelpWithRules);
    if (edited) {
        const DbmDialect& dialect = editor.View() ? DbmDialectOf(PdmDefinitionOf(*editor.View())) : DbmAnyDialect();
        const QryStream before = std::exchange(editor.query, QryParseSelectText(*edited, dialect));
        // Against the tables that the editor lists now, as a page change does.
        QryRewriteNames(editor.tables, before, editor.query);
        if (editor.SyncTables()) editor.ShowTablesInDiagram();
        editor.Builder()->RefreshPages();
        editor.Builder()->SelectPage(editor.Builder()->CurrentPage());
    }
    if (IsWindow(focus)) SetFocus(focus);
}

void VerifySql(QryEditorState& editor) {
    const HWND focus = GetFocus();
    editor.Builder()->CollectAndSync(true, true);
    const std::string text = QryVerifyText(editor.query);
    if (TxtIsBlank(text)) return;
    if (OdbConnection* connection = OdbConnectModel(editor.Window(), editor)) {
        static_cast<void>(OdbVerifyQuery(*connection, text));
    }
    if (IsWindow(focus)) SetFocus(focus);
}

bool CanShowSql(const QryEditorState& editor) {
    return editor.Builder() && PdmExtensions().editQueryText;
}

bool HasBuilder(const QryEditorState& editor) {
    return editor.Builder() != nullptr;
}

const CommandTable<QryEditorState>& Commands() {
    static const Command<QryEditorState> rows[] = {
        {IDM_QRY_ADD_TABLES, AddTablesAndReferences, IsEditable},
        {IDM_QRY_PAGE_TABLES, SelectPage<PAGE_QRY_TABLES>, IsEditable, IsPageShown<PAGE_QRY_TABLES>},
        {IDM_QRY_PAGE_COLUMNS, SelectPage<PAGE_QRY_COLUMNS>, IsEditable, IsPageShown<PAGE_QRY_COLUMNS>},
        {IDM_QRY_PAGE_WHERE, SelectPage<PAGE_QRY_WHERE>, IsEditable, IsPageShown<PAGE_QRY_WHERE>},
        {IDM_QRY_PAGE_GROUP_BY, SelectPage<PAGE_QRY_GROUP_BY>, IsEditable, IsPageShown<PAGE_QRY_GROUP_BY>},
        {IDM_QRY_PAGE_HAVING, SelectPage<PAGE_QRY_HAVING>, IsEditable, IsPageShown<PAGE_QRY_HAVING>},
        {IDM_QRY_PAGE_ORDER_BY, SelectPage<PAGE_QRY_ORDER_BY>, IsEditable, IsPageShown<PAGE_QRY_ORDER_BY>},
        {IDM_QRY_SHOW_SQL, ShowSql, CanShowSql},
        {IDM_QRY_VERIFY_SQL, VerifySql, HasBuilder},
        // The model must not change behind the edit, which Cancel could not undo.
        {IDM_DELETE, Nothing, Never},
        {IDM_CUT, Nothing, Never},
        {IDM_PASTE, Nothing, Never},
        {IDM_DUPLICATE, Nothing, Never},
        {IDM_CREATE_SYNONYM, Nothing, Never},
    };
    static const CommandTable<QryEditorState> table(rows);
    return table;
}

void OpenQueryEditor(PdmDocument& document, PdmView& view) {
    const WaitCursor wait;
    PdmEditorState* owner = PdmGetEditorState(document);
    if (!owner) return;
    std::unique_ptr<MdlModel> made = document.Main().NewModel();
    if (!made) return;
    made->transient = true;
    MdlModel& subModel = MdlAttachSubModel(MdlGetRoot(document.model), std::move(made));
    if (auto* physical = dynamic_cast<PdmModel*>(&subModel)) PdmCopyModelSettings(*physical, PdmRoot(view));
    GrpEnsureGraph(subModel);
    const Handle<MdlModel> kept(&subModel);
    auto* editor =
        dynamic_cast<QryEditorState*>(GedCreateGraphWindow(FrmGetFrameWindow(), QryEditorState::kClassName, &subModel));
    if (!editor) {
        if (kept) MdlDetachSubModel(*kept.Get());
        return;
    }
    editor->Start(*owner, view);
}

bool SameObjects(const ObjList<>& a, const ObjList<>& b) {
    const ObjSet inA(a);
    return a.Count() == b.Count() &&
           std::ranges::all_of(b, [&](const ObjHeader& object) { return inA.Contains(object); });
}

}  // namespace

QryEditorState::QryEditorState() = default;
QryEditorState::~QryEditorState() = default;

bool QryRegisterEditorClass() {
    if (!WndRegisterClass<QryEditorState>(QryEditorState::kClassName, IDR_QUERY_EDITOR)) return false;
    SbrAddCommandLines(text::kQryCommandLines);
    PdmExtensions().openQueryEditor = OpenQueryEditor;
    return true;
}

GedWindowSetup QryEditorState::Setup() const {
    return {IDR_QUERY_EDITOR, kWindowPopup, Tools(), std::nullopt};
}

bool QryEditorState::OnCreate(const WndCreation& creation) {
    if (!PdmEditorState::OnCreate(creation)) return false;
    SetWindowLongA(Window(), GWL_STYLE, GetWindowLongA(Window(), GWL_STYLE) & ~WS_MINIMIZEBOX);
    SetWindowPos(Window(), nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
    instance.toolBar = TbrCreateWindow(FrmGetFrameWindow(), kButtons);
    instance.closesFirst = true;
    WndSetText(Window(), text::kQryEditorTitle.wording);
    builder_ = std::make_unique<QryBuilder>(*this);
    if (!builder_->Open(Window())) return false;
    AppSetEmbeddedDialog(builder_->Window());
    RECT client;
    GetClientRect(Window(), &client);
    OnSize(client);
    DlgItem(builder_->Window(), IDOK).Focus();
    return true;
}

void QryEditorState::Start(PdmEditorState& owner, PdmView& view) {
    ownerWindow_ = owner.Window();
    view_ = &view;
    query = view.query;
    tables = view.objects;
    VarSet("@OBJTNAME", view.Code());
    WndSetText(Window(), VarExpandText(text::kQryViewQueryTitle.wording));
    EnableModelWindows(false);
    builder_->RefreshPages();
    ShowTablesInDiagram();
    builder_->SelectPage(PAGE_QRY_COLUMNS);
    if (!builder_->IsKeptWhole()) DlgItem(builder_->Window(), IDC_QRY_COLUMN_EXPRESSION).Focus();
}

void QryEditorState::EnableModelWindows(bool enabled) const {
    const MdlModel& root = OwnerRoot();
    std::vector<HWND> windows;
    if (const GedDocument* main = GedDocumentOf(root)) {
        if (const GedWindow* window = GedWindowOf(*main)) windows.push_back(window->Window());
    }
    for (const MdlModel& subModel : MdlSubModels(root)) {
        const GrpGraph* graph = GrpGraphOf(subModel);
        const GedWindow* window = graph && graph->document ? GedWindowOf(*graph->document) : nullptr;
        if (window) windows.push_back(window->Window());
    }
    for (const HWND window : windows) EnableWindow(window, enabled);
}

bool QryEditorState::SyncTables() {
    return PdmVwSyncTableList(query, OwnerRoot(), tables);
}

void QryEditorState::ShowTablesInDiagram() {
    GrpGraph& graph = Document().graph;
    {
        const GedRedrawPause pause(Document());
        ClearDiagram();
        MdlModel& subModel = Document().model;
        for (const ObjHeader& object : tables) {
            if (ObjCast<PdmTable>(&object) || ObjCast<PdmReference>(&object)) SubAddObject(subModel, object);
        }
        PdmPlaceMissingSymbols(Document(), true);
    }
    if (graph.ChildCount() > 0) {
        ShowAll();
    } else {
        InvalidateAll();
    }
}

// The symbols go and the objects leave the sub-model; they stay in the model.
void QryEditorState::ClearDiagram() {
    std::vector<Handle<SymSymbol>> symbols;
    for (SymSymbol& symbol : Document().graph.Children()) symbols.emplace_back(&symbol);
    for (const Handle<SymSymbol>& symbol : symbols) {
        if (symbol) GedRemoveSymbol(*symbol.Get());
    }
    MdlModel& subModel = Document().model;
    for (const ObjHeader& member : MdlList(subModel, Deleted::Include)) SubRemoveObject(subModel, member);
}

bool QryEditorState::HasChanges() const {
    const PdmView* view = View();
    return view && (query != view->query || !SameObjects(tables, view->objects));
}

void QryEditorState::EndEdit(bool apply) {
    if (ended_) return;
    ended_ = true;
    if (PdmView* view = View(); apply && view) {
        view->query = query;
        view->objects = tables;
        ObjRedrawSymbols(*view);
        ObjMarkModified(*view);
    }
    EnableModelWindows(true);
    if (builder_) AppClearEmbeddedDialog(builder_->Window());
    PostMessageA(Window(), WM_CLOSE, 0, 0);
}

bool QryEditorState::OnClose() {
    if (!ended_ && !AppIsClosing() && builder_ && builder_->Window()) {
        builder_->CollectPages();
        if (HasChanges() && !MsgConfirm(text::kAskCancelChanges)) return true;
    }
    ended_ = true;
    EnableModelWindows(true);
    return false;
}

void QryEditorState::OnDestroy() {
    if (builder_) {
        AppClearEmbeddedDialog(builder_->Window());
        if (builder_->Window()) DestroyWindow(builder_->Window());
        builder_.reset();
    }
    if (!ended_) EnableModelWindows(true);
    Handle<MdlModel> subModel;
    if (HasDocument() && MdlIsSubModel(Document().model)) {
        subModel = &Document().model;
        const GedRedrawPause pause(Document());
        ClearDiagram();
    }
    const HWND toolBar = std::exchange(instance.toolBar, nullptr);
    PdmEditorState::OnDestroy();
    if (subModel) MdlDetachSubModel(*subModel.Get());
    if (toolBar) DestroyWindow(toolBar);
    if (IsWindow(ownerWindow_) && FrmIsMdiChild(ownerWindow_)) FrmActivateChild(ownerWindow_);
}

bool QryEditorState::OnSize(const RECT& client) {
    const HWND dialog = builder_ ? builder_->Window() : nullptr;
    RECT place{};
    if (dialog) GetWindowRect(dialog, &place);
    const int height = place.bottom - place.top;
    const int width = client.right - client.left;
    if (dialog) {
        SetWindowPos(dialog, nullptr, 0, client.bottom - height, width + 1, height, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    return PdmEditorState::OnSize({client.left, client.top, client.right, client.bottom - height});
}

std::optional<LRESULT> QryEditorState::OnOtherMessage(const WndMsg& msg) {
    const HWND dialog = builder_ ? builder_->Window() : nullptr;
    if (msg.message == WM_GETMINMAXINFO && dialog) {
        // Never smaller than the builder's template, at any DPI.
        const SIZE builder = builder_->TemplateSize();
        RECT frame{0, 0, builder.cx, builder.cy + kMinimumViewHeight};
        AdjustWindowRectEx(&frame, GetWindowLongA(Window(), GWL_STYLE), FALSE, GetWindowLongA(Window(), GWL_EXSTYLE));
        auto& limits = *reinterpret_cast<MINMAXINFO*>(msg.lParam);
        limits.ptMinTrackSize = {std::max(kMinimumSize.cx, frame.right - frame.left),
                                 std::max(kMinimumSize.cy, frame.bottom - frame.top)};
        return 0;
    }
    if (msg.message == WM_MENUCHAR && dialog) {
        return SendDlgItemMessageA(dialog, IDC_QRY_TABS, WM_MENUCHAR, msg.wParam, msg.lParam);
    }
    if (msg.message == WM_MDIACTIVATE && dialog) {
        // The keyboard of the loop's slot is the active editor's.
        if (reinterpret_cast<HWND>(msg.lParam) == Window()) AppSetEmbeddedDialog(dialog);
        if (reinterpret_cast<HWND>(msg.wParam) == Window()) AppClearEmbeddedDialog(dialog);
    }
    return PdmEditorState::OnOtherMessage(msg);
}

bool QryEditorState::OnCommand(const WndCommand& command) {
    if (std::ranges::find(kSymbolCommands, command.id) != std::end(kSymbolCommands) &&
        GrpGetSingleSelected(Document().graph)) {
        PdmEditorState::OnCommand(command);
        if (builder_) {
            builder_->ReloadTableChoices();
            builder_->RefreshPages();
        }
        return true;
    }
    return Commands().Run(command.id, *this) || PdmEditorState::OnCommand(command);
}

std::optional<CommandState> QryEditorState::StateOf(int commandId) const {
    const std::optional<CommandState> state = Commands().StateOf(commandId, *this);
    return state ? state : PdmEditorState::StateOf(commandId);
}

void QryEditorState::OnModelToolPress(GedTool tool, SymSymbol* symbol) {
    if (!symbol) return;
    PdmEditorState::OnModelToolPress(tool, symbol);
    if (builder_) {
        builder_->ReloadTableChoices();
        builder_->RefreshPages();
    }
}

void QryEditorState::OnSymbolDoubleClick(SymSymbol* symbol) {
    OnModelToolPress(GedTool::Definition, symbol);
}

bool QryEditorState::CustomizePopup(HMENU popup, SymSymbol* symbol) {
    const bool table = symbol && symbol->Object<PdmTable>();
    const bool reference = symbol && symbol->Object<PdmReference>();
    if (!table && !reference) return GedWindow::CustomizePopup(popup, symbol);
    const OwnedMenu items = GedLoadMenu("ViewPopup");
    if (!items) return false;
    GedMenuClear(popup);
    return GedMenuCopyPopup(popup, items.Get(), table ? QRY_TABLE_POPUP : QRY_REFERENCE_POPUP, 0, false);
}

}  // namespace qv
