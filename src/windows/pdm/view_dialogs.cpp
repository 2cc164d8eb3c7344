// View Definition, the list of views, and the command that makes a view.
#include "engine/pdm/drafts.h"
#include "engine/pdm/symbols.h"
#include "engine/pdm/view_tables.h"
#include "windows/diagram/select_objects.h"
#include "windows/pdm/dialog_ids.h"
#include "windows/pdm/dialog_texts.h"
#include "windows/pdm/dialogs.h"
#include "windows/pdm/extensions.h"
#include "windows/pdm/symbol_display.h"
#include "windows/shell/list_dialog.h"

namespace qv {

namespace text {
inline constexpr Text kPdmChooseViewTables{5113, "Choose the Tables and References of the View"};
}  // namespace text

namespace {

// No value means that the user made no choice, which callers tell apart from an empty list. The
// objects in chosen are selected at the start.
std::optional<ObjList<>> AskTables(HWND owner, const Text& title, const MdlModel& model, const ObjList<>& chosen) {
    return ObjSelectObjects(owner, {.title = title,
                                    .classes = {&PdmTable::kClass, &PdmReference::kClass},
                                    .source = MdlList(model),
                                    .selection = chosen,
                                    .withLinks = true,
                                    .helpContext = IDH_VIEW_TABLES});
}

// Replaces the view's tables at once. True means that a choice was made, even an empty one;
// otherwise the view is left as it was.
bool PdmVwChooseTables(HWND owner, const MdlModel& model, PdmView& view) {
    const std::optional<ObjList<>> chosen = AskTables(owner, text::kPdmChooseViewTables, model, view.objects);
    if (chosen) PdmVwSetTables(view, *chosen);
    return chosen.has_value();
}

void PdmVwEditSql(HWND owner, PdmView& view) {
    // The editor starts from text built out of the stored query. The view is written only if text
    // comes back.
    const auto edited = PdmExtensions().editQueryText(owner, PdmRoot(view), "Query", QryBuildSelectText(view.query),
                                                      kSedQueryHelpWithRules);
    if (edited) PdmVwSetSql(view, *edited);
}

// The editors are optional function pointers. This test and the next one disable the buttons that
// would otherwise call a null pointer.
bool HasSqlEditor() {
    return PdmExtensions().editQueryText != nullptr;
}

bool HasQueryEditor() {
    return PdmExtensions().openQueryEditor != nullptr;
}

// Name, label and options wait in a draft for acceptance, whereas the Tables and SQL buttons write
// to the view straight away. The query editor is left to the caller, which opens it after this
// dialog has closed.
class ViewDialog : public Dialog {
public:
    ViewDialog(MdlModel& model, PdmView& view) : Dialog(IDD_VIEW, IDH_VIEW), draft_(view) {
        BindText(IDC_VIEW_MODEL, [&model] { return model.Name().str(); });
        BindNameAndCode(IDC_VIEW_NAME, IDC_VIEW_CODE, draft_);
        Bind(IDC_VIEW_LABEL, draft_.label);
        BindRadio(draft_.updatable, {{IDC_VIEW_QUERY_ONLY, false}, {IDC_VIEW_UPDATABLE, true}});
        Bind(IDC_VIEW_GENERATE, draft_.generate);
        Bind(IDC_VIEW_CHECK_OPTION, draft_.withCheckOption);
        for (const int id : {IDC_VIEW_QUERY_ONLY, IDC_VIEW_GENERATE}) {
            // The &= can clear the check option but not set it. If it was on and the view becomes
            // query-only, it goes off, and making the view updatable again does not bring it back.
            OnChange(id, [this] { draft_.withCheckOption &= draft_.AllowsCheckOption(); });
        }
        // Registered ahead of the handlers below for the same buttons, so that the typed code is
        // in place when their dialogs open.
        for (const int id : {IDC_VIEW_TABLES, IDC_VIEW_SQL, IDC_EXTENDED}) {
            OnClick(id, [this] { ClsSetNameVar(PdmView::kClass, draft_.code); });
        }
        OnClick(IDC_VIEW_TABLES, [this, &model, &view] { PdmVwChooseTables(Window(), model, view); });
        OnClick(IDC_VIEW_SQL, [this, &view] { PdmVwEditSql(Window(), view); });
        OnClick(IDC_VIEW_QUERY, [this] {
            wantsQueryEditor = true;
            // Posts a click on OK, so the dialog closes by the usual way, with its checks and
            // OnAccept, once this handler has returned.
            Item(IDOK).PostNotify(BN_CLICKED);
        });
        OnClick(IDC_EXTENDED, [this, &view] { PdmExtensions().editAttributeValues(Window(), view); });
        DlgBindObjectTexts(*this, view, draft_.code);
        EnableWhen({IDC_VIEW_CHECK_OPTION}, [this] { return draft_.AllowsCheckOption(); });
        EnableWhen({IDC_VIEW_SQL}, HasSqlEditor);
        EnableWhen({IDC_VIEW_QUERY}, HasQueryEditor);
        EnableWhen({IDC_EXTENDED}, [&view] { return PdmCanEditAttributeValues(view); });
        OnAccept([this, &view] { return PdmApplyView(view, draft_); });
    }

    // Public because PdmVwOpenDefinitionDialog reads it after Run.
    bool wantsQueryEditor = false;

private:
    PdmViewDraft draft_;
};

// Positions in kColumns; both must keep the same order, since the checks are read and set by
// number.
enum { kName, kCode, kLabel, kDisplayed, kUpdatable, kGenerate, kCheckOption };
constexpr ListColumn kColumns[] = {
    NameColumn(120),
    CodeColumn(120),
    MemberColumn<&PdmView::label>({.control = IDC_VIEW_LABEL}),
    CheckColumn({.title = "D", .control = IDC_VIEWS_DISPLAY, .initiallyChecked = true}),
    MemberColumn<&PdmView::updatable>({.initiallyChecked = true}),
    MemberColumn<&PdmView::generate>({.title = "G", .control = IDC_VIEW_GENERATE, .initiallyChecked = true}),
    MemberColumn<&PdmView::withCheckOption>({.control = IDC_VIEW_CHECK_OPTION, .initiallyChecked = true}),
    AnnotationColumn(),
};

constexpr ListSpec kList{.templateId = IDD_VIEW_LIST,
                         .helpContext = IDH_VIEW_LIST,
                         .gridId = IDC_VIEWS_GRID,
                         .columns = kColumns,
                         .objectClass = &PdmView::kClass,
                         .ofSubModel = true};

// The rule for the check option, taken from the cells and not from the view, so that it follows
// unsaved changes. No row gives false.
bool AllowsCheckOption(const TblRecord* row) {
    return row && TblGetCheck(*row, kUpdatable) && TblGetCheck(*row, kGenerate);
}

// From one symbol that the list has to make to the next: up and to the right.
constexpr GeoPoint kShownSymbolStep{1000, 1000};

// Lists views and makes new ones, asking for the tables of each as its row is validated. The flag
// tablesAsked_ links that step to the Tables button, and toQuery carries a request for the query
// editor out to the caller.
class ViewListDialog : public ListDialog {
public:
    explicit ViewListDialog(PdmDocument& document)
        : ListDialog(kList, document.model), display_(document, kShownSymbolStep) {
        // Two buttons show the one updatable column from opposite sides: exactly one of them is
        // checked for a current row.
        BindUsage(IDC_VIEW_QUERY_ONLY, false);
        BindUsage(IDC_VIEW_UPDATABLE, true);
        EnableWhen({IDC_VIEW_CHECK_OPTION}, [this] { return AllowsCheckOption(CurrentRow()); });
        // The validation that this click brings about may itself ask for a new view's tables.
        OnClick(IDC_VIEWS_TABLES, [this] { tablesAsked_ = false; });
        OnRowClick<PdmView>(IDC_VIEWS_TABLES, [this](PdmView& view) {
            // For an existing view the flag is still false and the tables are asked for here. If
            // this click has just created the view, CreateObject has set the flag and asked
            // already, so a second question is avoided.
            if (!tablesAsked_) PdmVwChooseTables(Window(), Model(), view);
        });
        OnRowClick<PdmView>(IDC_VIEWS_SQL, [this](PdmView& view) { PdmVwEditSql(Window(), view); }, HasSqlEditor);
        OnRowClick<PdmView>(IDC_VIEWS_QUERY, [this](PdmView& view) { EndWithQuery(view); }, HasQueryEditor);
        OnRowClick<PdmView>(
            IDC_EXTENDED, [this](PdmView& view) { PdmExtensions().editAttributeValues(Window(), view); },
            [this] { return PdmCanEditAttributeValues(Model()); });
    }

    // Set once the changes have been applied, and read after the dialog has closed. Left empty, it
    // means that no query editor is wanted.
    Handle<PdmView> toQuery;

private:
    void BindUsage(int id, bool updatable) {
        BindCheck(
            id, [this, updatable] { return CurrentRow() && TblGetCheck(*CurrentRow(), kUpdatable) == updatable; },
            [this, updatable](bool checked) {
                // Unchecking needs no action, because checking the other button writes the column.
                // Without a current row there is no cell to write.
                if (!checked || !CurrentRow()) return;
                LbxGridSetCellCheck(Grid(), kUpdatable, updatable);
                // Called by hand so that the check option follows this change as it follows a
                // click in the grid.
                OnCheckChanged(*CurrentRow(), kUpdatable);
            });
        EnableWithRows({id});
    }

    void OnCheckChanged(TblRecord& row, int) override {
        // The grid call names no row, so the row passed in has to be the current one. The option
        // is cleared when no longer allowed and otherwise left alone.
        if (!AllowsCheckOption(&row)) LbxGridSetCellCheck(Grid(), kCheckOption, false);
        Refresh();
    }

    void ReadRow(TblRecord& row) override {
        TblSetCheck(row, kDisplayed, ObjIsShownInModel(*row.Bound<PdmView>(), Model()));
        // A stored check option is shown as off if the view is query-only or not generated.
        if (!AllowsCheckOption(&row)) TblSetCheck(row, kCheckOption, false);
    }

    ObjHeader* CreateObject(TblRecord& row) override {
        PdmView& view = Created(PdmCreateView(Model()));
        row.bound = &view;  // Losing the focus to the next dialog may have the row validated again.
        // Set before the tables are asked for, so that the Tables click which may have led here
        // does not ask again.
        tablesAsked_ = true;
        ClsSetNameVar(PdmView::kClass, TblGetText(row, kCode));
        // A default query is built once tables have been chosen. If the choice is cancelled, the
        // view is still created, without that query.
        if (PdmVwChooseTables(Window(), Model(), view)) PdmVwBuildDefaultQuery(view);
        return &view;
    }

    void ApplyRow(TblRecord& row) override {
        ListDialog::ApplyRow(row);
        // Comes after the base class has applied the row, and passes over a row that has no view.
        if (auto* view = row.Bound<PdmView>()) display_.Set(*view, TblGetCheck(row, kDisplayed));
    }

    void EndWithQuery(PdmView& view) {
        // If the changes can't be applied, the list stays open and no query editor is requested.
        if (!Apply()) return;
        toQuery = &view;
        End(IDOK);
    }

    // Counts the symbols made during the whole dialog, so new ones land at (0, 0), (1000, 1000),
    // (2000, 2000) and so on.
    PdmSymbolDisplay<PdmAddViewSymbol> display_;
    bool tablesAsked_ = false;
};

}  // namespace

bool PdmVwOpenDefinitionDialog(HWND owner, PdmDocument& document, PdmView& view) {
    ViewDialog dialog(document.model, view);
    const bool accepted = dialog.Run(owner);
    // Opened after Run has returned, so the editor does not sit on top of the definition dialog.
    // The button that sets the flag is enabled only where this function pointer is present.
    if (dialog.wantsQueryEditor) PdmExtensions().openQueryEditor(document, view);
    return accepted;
}

bool PdmVwOpenListDialog(HWND owner, PdmDocument& document) {
    ViewListDialog dialog(document);
    const bool accepted = dialog.Run(owner);
    // The list has applied its changes before it names a view here, so the editor starts from the
    // stored state.
    if (dialog.toQuery) PdmExtensions().openQueryEditor(document, *dialog.toQuery);
    return accepted;
}

PdmView* PdmVwCreateFromSelection(HWND owner, PdmDocument& document) {
    std::optional<ObjList<>> objects = PdmVwSelectedObjects(document);
    // Asks only if nothing suitable is selected in the diagram, and starts with nothing chosen.
    if (objects->empty()) objects = AskTables(owner, text::kPdmChooseQueryTables, document.model, {});
    // Null if the question was cancelled. An empty choice still counts as an answer and makes a
    // view.
    return objects ? &PdmVwCreateInDiagram(document, *objects) : nullptr;
}

}  // namespace qv
