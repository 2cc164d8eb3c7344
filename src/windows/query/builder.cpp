/*
 * Runs a six-page dialog in which each page edits one clause of the editor's query as a table of
 * rows. A page's rows are filled from editor_.query when it comes into view, changed through the
 * entry fields below them, and collected back into the query on a tab change, on OK or after
 * tables were added or removed. Only pages that aren't stale are collected, so a page that was
 * merely marked can't overwrite newer query data. Typed text stays pending in the fields until
 * Commit, Modify or Add puts it into a row. The where and having pages share their code, with
 * control ids a fixed offset apart.
 */
#include "windows/query/builder.h"

#include <windowsx.h>

#include "engine/pdm/model.h"
#include "engine/pdm/view_query.h"
#include "windows/pdm/extensions.h"
#include "windows/query/editor.h"
#include "windows/query/query_ids.h"
#include "windows/query/query_texts.h"
#include "windows/shell/app_state.h"

namespace qv {
namespace {

// These sizes are in dialog units and go through MapDialogRect before use, so they follow the
// dialog's font. Layout takes the extra width as the difference from kTemplateWidth.
constexpr int kTemplateWidth = 340;
constexpr int kTemplateHeight = 124;
constexpr int kMinChoiceWidth = 20;
constexpr int kDropDownHeight = 140;
// Longest text taken over from a choices list into a row or field; ToggleChoice cuts anything
// beyond it.
constexpr int kChoiceTextLength = 127;

// The control ids that let one set of handlers serve every page. A zero makes the constructor skip
// the handler; zero in modify also tells Commit that the page has no fields with pending edits.
struct PageIds {
    QryPage kind;
    int page;
    int choices;  // 0 for none.
    int rows;
    int add, modify, remove, down, up;  // 0 for none.
    int focus;
    std::array<int, 5> fields;  // Bound to the visible columns, in order.
    int lastControl;            // The page's controls run up to this id.
};

// Each page kind needs an entry here, because the constructor creates pages_ from this table and
// later loops dereference every element of pages_ without a null check. Pages keep references into
// it, which its static lifetime allows.
constexpr PageIds kPageIds[] = {
    {QryPage::Tables,
     PAGE_QRY_TABLES,
     IDC_QRY_TABLE_CHOICES,
     IDC_QRY_TABLE_ROWS,
     IDC_QRY_TABLE_ADD,
     IDC_QRY_TABLE_MODIFY,
     IDC_QRY_TABLE_REMOVE,
     IDC_QRY_TABLE_DOWN,
     IDC_QRY_TABLE_UP,
     IDC_QRY_TABLE_NAME,
     {IDC_QRY_TABLE_NAME, IDC_QRY_TABLE_ALIAS},
     140},
    {QryPage::Columns,
     PAGE_QRY_COLUMNS,
     IDC_QRY_COLUMN_CHOICES,
     IDC_QRY_COLUMN_ROWS,
     IDC_QRY_COLUMN_ADD,
     IDC_QRY_COLUMN_MODIFY,
     IDC_QRY_COLUMN_REMOVE,
     IDC_QRY_COLUMN_DOWN,
     IDC_QRY_COLUMN_UP,
     IDC_QRY_COLUMN_EXPRESSION,
     {IDC_QRY_COLUMN_EXPRESSION, IDC_QRY_COLUMN_ALIAS},
     160},
    {QryPage::Where,
     PAGE_QRY_WHERE,
     0,
     IDC_QRY_WHERE_ROWS,
     IDC_QRY_WHERE_ADD,
     IDC_QRY_WHERE_MODIFY,
     IDC_QRY_WHERE_REMOVE,
     IDC_QRY_WHERE_DOWN,
     IDC_QRY_WHERE_UP,
     IDC_QRY_WHERE_EXPRESSION1,
     {IDC_QRY_WHERE_CONNECTOR, IDC_QRY_WHERE_EXPRESSION1, IDC_QRY_WHERE_OPERATOR, IDC_QRY_WHERE_EXPRESSION2,
      IDC_QRY_WHERE_CLOSING},
     190},
    {QryPage::GroupBy,
     PAGE_QRY_GROUP_BY,
     IDC_QRY_GROUP_CHOICES,
     IDC_QRY_GROUP_ROWS,
     0,
     0,
     0,
     IDC_QRY_GROUP_DOWN,
     IDC_QRY_GROUP_UP,
     IDC_QRY_GROUP_ROWS,
     {},
     210},
    {QryPage::Having,
     PAGE_QRY_HAVING,
     0,
     IDC_QRY_WHERE_ROWS + QRY_HAVING_OFFSET,
     IDC_QRY_WHERE_ADD + QRY_HAVING_OFFSET,
     IDC_QRY_WHERE_MODIFY + QRY_HAVING_OFFSET,
     IDC_QRY_WHERE_REMOVE + QRY_HAVING_OFFSET,
     IDC_QRY_WHERE_DOWN + QRY_HAVING_OFFSET,
     IDC_QRY_WHERE_UP + QRY_HAVING_OFFSET,
     IDC_QRY_WHERE_EXPRESSION1 + QRY_HAVING_OFFSET,
     {IDC_QRY_WHERE_CONNECTOR + QRY_HAVING_OFFSET, IDC_QRY_WHERE_EXPRESSION1 + QRY_HAVING_OFFSET,
      IDC_QRY_WHERE_OPERATOR + QRY_HAVING_OFFSET, IDC_QRY_WHERE_EXPRESSION2 + QRY_HAVING_OFFSET,
      IDC_QRY_WHERE_CLOSING + QRY_HAVING_OFFSET},
     240},
    {QryPage::OrderBy,
     PAGE_QRY_ORDER_BY,
     IDC_QRY_ORDER_CHOICES,
     IDC_QRY_ORDER_ROWS,
     IDC_QRY_ORDER_ADD,
     IDC_QRY_ORDER_MODIFY,
     IDC_QRY_ORDER_REMOVE,
     IDC_QRY_ORDER_DOWN,
     IDC_QRY_ORDER_UP,
     IDC_QRY_ORDER_EXPRESSION,
     {IDC_QRY_ORDER_EXPRESSION, IDC_QRY_ORDER_DIRECTION},
     270},
};

constexpr int kExpressionColumns[] = {1, 3};  // Of a where or having row, which share the extra width.
constexpr std::array<std::string_view, 2> kDirections = {"ASC", "DESC"};

bool IsCondition(QryPage kind) {
    return kind == QryPage::Where || kind == QryPage::Having;
}

// Ties the visible columns to the page's entry fields, so that the Lbx calls can move text between
// a row and its controls. Columns beyond the visible ones keep the definition they came with.
std::vector<TblColumnDef> BoundColumns(const PageIds& ids) {
    std::vector<TblColumnDef> columns = QryRowTableColumns(ids.kind);
    for (std::size_t column = 0; column < QryPageColumns(ids.kind).size(); ++column) {
        columns[column].control = ids.fields[column];
    }
    return columns;
}

// Drawing is held back while a list is refilled. Switching it on again doesn't repaint what
// changed meanwhile, hence the explicit invalidation.
void SetRedraw(HWND dialog, int id, bool on) {
    SendDlgItemMessageA(dialog, id, WM_SETREDRAW, on, 0);
    if (on) InvalidateRect(GetDlgItem(dialog, id), nullptr, TRUE);
}

// The selection of a multiple-selection list as one flag per item. An error from LB_GETSELCOUNT is
// negative and gives the same all-false result as an empty selection; indexes outside count are
// dropped.
std::vector<bool> SelectionOf(HWND dialog, int id, std::size_t count) {
    std::vector<bool> selected(count);
    const LRESULT total = SendDlgItemMessageA(dialog, id, LB_GETSELCOUNT, 0, 0);
    if (total <= 0) return selected;
    std::vector<int> indexes(static_cast<std::size_t>(total));
    SendDlgItemMessageA(dialog, id, LB_GETSELITEMS, indexes.size(), reinterpret_cast<LPARAM>(indexes.data()));
    for (const int index : indexes) {
        if (index >= 0 && static_cast<std::size_t>(index) < count) selected[static_cast<std::size_t>(index)] = true;
    }
    return selected;
}

template <typename Items>
void FillCombo(HWND dialog, int id, const Items& items) {
    // CB_RESETCONTENT also clears the edit field, so the text is saved first and put back after
    // filling. Otherwise a refill would lose what the user has typed.
    const DlgItem combo(dialog, id);
    const std::string text = combo.GetText();
    combo.Send(CB_RESETCONTENT);
    for (const auto& item : items) {
        const std::string text(item);
        combo.Send(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
    combo.SetText(text);
}

}  // namespace

// The working state of one page. The constructor's handlers hold references to it, so it lives on
// the heap behind pages_ and must not be replaced while the dialog exists.
struct QryBuilder::Page {
    explicit Page(const PageIds& pageIds) : ids(pageIds), list(BoundColumns(pageIds)) {}

    const PageIds& ids;
    LbxBinding list;
    // Runs parallel to the items of the choices list box: item n there is choices[n] and
    // snapshot[n].
    std::vector<std::string> choices;
    QryChoiceIndex index;
    // The list selection as last known. ToggleChoice finds the clicked item by comparing against
    // it, so code that changes the selection must update it too.
    std::vector<bool> snapshot;
    // The row whose values are in the entry fields, or -1. It can differ from the list's current
    // row: after a click the list has already moved while the fields still hold the previous row.
    int shownRow = -1;
    // Behind the query, which holds what the page would show; it is filled when it is shown.
    bool stale = true;
};

QryBuilder::QryBuilder(QryEditorState& editor) : Dialog(IDD_QUERY_BUILDER, IDH_QUERY_BUILDER), editor_(editor) {
    for (const PageIds& ids : kPageIds) {
        auto page = std::make_unique<Page>(ids);
        Page& rows = *page;
        pages_[static_cast<std::size_t>(ids.kind)] = std::move(page);
        if (ids.choices) OnNotify(ids.choices, LBN_SELCHANGE, [this, &rows] { ToggleChoice(rows); });
        OnNotify(ids.rows, LBN_SELCHANGE, [this, &rows] { RowSelected(rows); });
        if (ids.add) OnClick(ids.add, [this, &rows] { Add(rows); });
        if (ids.modify) OnClick(ids.modify, [this, &rows] { Modify(rows, rows.list.CurrentIndex()); });
        if (ids.remove) OnClick(ids.remove, [this, &rows] { Remove(rows); });
        OnClick(ids.down, [this, &rows] { Move(rows, true); });
        OnClick(ids.up, [this, &rows] { Move(rows, false); });
        if (!IsCondition(ids.kind)) continue;
        // Zero for the where page and QRY_HAVING_OFFSET for the having page; added to any
        // IDC_QRY_WHERE_ id it gives this page's own control.
        const int offset = ids.rows - IDC_QRY_WHERE_ROWS;
        OnClick(IDC_QRY_WHERE_AND + offset, [this, &rows] { ToggleConnector(rows, true); });
        OnClick(IDC_QRY_WHERE_OR + offset, [this, &rows] { ToggleConnector(rows, false); });
        OnClick(IDC_QRY_WHERE_OPEN + offset, [this, offset] { AppendToField(IDC_QRY_WHERE_CONNECTOR + offset, "("); });
        OnClick(IDC_QRY_WHERE_CLOSE + offset, [this, offset] { AppendToField(IDC_QRY_WHERE_CLOSING + offset, ")"); });
    }
    // Zoom works on the expression field that last had the focus, while it has it.
    const std::pair<int, int> zoomed[] = {{IDC_QRY_COLUMN_EXPRESSION, EN_SETFOCUS},
                                          {IDC_QRY_ORDER_EXPRESSION, EN_SETFOCUS},
                                          {IDC_QRY_WHERE_EXPRESSION1, CBN_SETFOCUS},
                                          {IDC_QRY_WHERE_EXPRESSION2, CBN_SETFOCUS},
                                          {IDC_QRY_WHERE_EXPRESSION1 + QRY_HAVING_OFFSET, CBN_SETFOCUS},
                                          {IDC_QRY_WHERE_EXPRESSION2 + QRY_HAVING_OFFSET, CBN_SETFOCUS}};
    for (const auto& [id, gained] : zoomed) {
        OnNotify(id, gained, [this, id] {
            zoomTarget_ = id;
            Item(IDC_QRY_ZOOM).Enable();
        });
        OnNotify(id, gained == EN_SETFOCUS ? EN_KILLFOCUS : CBN_KILLFOCUS, [this] {
            // Clicking Zoom takes the focus from the field. Without this exception the target
            // would be cleared and the button disabled before its click arrives.
            if (GetFocus() == Item(IDC_QRY_ZOOM).Window()) return;
            zoomTarget_ = 0;
            Item(IDC_QRY_ZOOM).Enable(false);
        });
    }
    OnClick(IDC_QRY_ZOOM, [this] { Zoom(); });
}

QryBuilder::~QryBuilder() = default;

void QryBuilder::OnInit() {
    // Records each child's place in client pixels before anything is moved. Layout works from
    // these places alone, so this must run before the first resize that is to have an effect.
    for (HWND control = GetWindow(Window(), GW_CHILD); control; control = GetWindow(control, GW_HWNDNEXT)) {
        RECT place;
        GetWindowRect(control, &place);
        MapWindowPoints(nullptr, Window(), reinterpret_cast<POINT*>(&place), 2);
        template_.emplace_back(GetDlgCtrlID(control), place);
    }
    for (const auto& page : pages_) {
        LbxBindTable(page->list, Window(), page->ids.rows);
        const auto columns = QryPageColumns(page->ids.kind);
        for (std::size_t column = 0; column < columns.size(); ++column) {
            Item(page->ids.fields[column]).LimitText(static_cast<std::size_t>(columns[column].typedLength));
        }
    }
    const std::vector<std::string> operators = QryOperatorChoices(&PdmDefinitionOf(editor_.OwnerRoot()));
    for (const int offset : {0, QRY_HAVING_OFFSET}) FillCombo(Window(), IDC_QRY_WHERE_OPERATOR + offset, operators);
    static const TabItem kTabs[] = {{"&Tables", PAGE_QRY_TABLES}, {"&Columns", PAGE_QRY_COLUMNS},
                                    {"Wh&ere", PAGE_QRY_WHERE},   {"&Group By", PAGE_QRY_GROUP_BY},
                                    {"Ha&ving", PAGE_QRY_HAVING}, {"Or&der By", PAGE_QRY_ORDER_BY}};
    tabs_.Attach(Window(), IDC_QRY_TABS, {.tabs = kTabs, .selected = 1});
    tabs_.mayChange = [this](int) {
        // The copy must be taken before CollectPages replaces editor_.query, since the rewrite
        // compares the two. It also runs before SyncTables, while editor_.tables is still the list
        // from before the collected change.
        const QryStream before = editor_.query;
        CollectPages();
        QryRewriteNames(editor_.tables, before, editor_.query);
        if (editor_.SyncTables()) editor_.ShowTablesInDiagram();
        return true;
    };
    // By now CurrentPage is the new page: RefreshPages fills it and marks the others stale, so the
    // page just left is read afresh from the query when it is next shown.
    tabs_.changed = [this](int page) {
        RefreshPages();
        ShowPage(page);
    };
    ShowPage(PAGE_QRY_COLUMNS);
}

std::optional<INT_PTR> QryBuilder::OnMessage(UINT message, WPARAM, LPARAM lParam) {
    if (message != WM_SIZE) return std::nullopt;
    Layout(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
    return TRUE;
}

SIZE QryBuilder::TemplateSize() const {
    RECT size{0, 0, kTemplateWidth, kTemplateHeight};
    MapDialogRect(Window(), &size);
    return {size.right, size.bottom};
}

int QryBuilder::Units(int x) const {
    RECT rect{0, 0, x, 0};
    MapDialogRect(Window(), &rect);
    return rect.right;
}

bool QryBuilder::IsKeptWhole() const {
    return QryIsKeptWhole(editor_.query);
}

// Null when the current tab id matches no page; callers check for it.
QryBuilder::Page* QryBuilder::CurrentPageRows() const {
    for (const auto& page : pages_) {
        if (page->ids.page == CurrentPage()) return page.get();
    }
    return nullptr;
}

// ---- Filling and collecting

void QryBuilder::ReloadTableChoices() {
    tableChoicesStale_ = true;
}

// Refills the choices a page offers and marks those its rows already use. Condition pages have no
// list; their two expression combo boxes get the columns instead.
void QryBuilder::FillChoices(Page& page) {
    const QryPage kind = page.ids.kind;
    if (IsCondition(kind)) {
        const std::vector<std::string> columns = QryColumnChoices(kind, editor_.tables, editor_.query);
        const int offset = page.ids.rows - IDC_QRY_WHERE_ROWS;
        FillCombo(Window(), IDC_QRY_WHERE_EXPRESSION1 + offset, columns);
        FillCombo(Window(), IDC_QRY_WHERE_EXPRESSION2 + offset, columns);
        return;
    }
    if (!page.ids.choices) return;
    const DlgItem list = Item(page.ids.choices);
    // The table list is read again only after ReloadTableChoices, as it may be very long. Column
    // choices depend on the query and its tables and are rebuilt each time.
    const bool refill = kind != QryPage::Tables || tableChoicesStale_;
    if (kind == QryPage::Tables && tableChoicesStale_) {
        tableChoices_ = QryTableChoices(editor_.OwnerRoot());
        tableChoicesStale_ = false;
    }
    if (refill) {
        page.choices = kind == QryPage::Tables ? tableChoices_ : QryColumnChoices(kind, editor_.tables, editor_.query);
        list.Send(LB_RESETCONTENT);
        list.Send(LB_INITSTORAGE, page.choices.size(), 0);
        for (const std::string& choice : page.choices) {
            list.Send(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(choice.c_str()));
        }
    }
    // The index and the selection are rebuilt even when the list itself is kept, because the rows
    // may have changed.
    page.index = QryChoiceIndex(page.choices, kind, editor_.tables, editor_.query);
    page.snapshot = page.index.Chosen(page.list.table, 0);
    // With -1 as the item, LB_SETSEL clears the whole selection. It sends no LBN_SELCHANGE, so
    // none of this reaches ToggleChoice.
    list.Send(LB_SETSEL, FALSE, -1);
    for (std::size_t item = 0; item < page.snapshot.size(); ++item) {
        if (page.snapshot[item]) list.Send(LB_SETSEL, TRUE, static_cast<LPARAM>(item));
    }
    // Selecting an item can scroll the list to it, so the view is put back to the top at the end.
    list.Send(LB_SETTOPINDEX, 0);
}

// Only the page in view is filled: with 5,000 tables and queries of hundreds of columns, filling six lists and combo
// boxes at each change of page would keep the user waiting. The query holds what the others would show.
void QryBuilder::RefreshPage(Page& page) {
    const bool current = page.ids.page == CurrentPage();
    page.stale = !current;
    if (!current) return;
    SetRedraw(Window(), page.ids.rows, false);
    if (page.ids.choices) SetRedraw(Window(), page.ids.choices, false);
    if (page.ids.kind == QryPage::OrderBy) {
        FillCombo(Window(), IDC_QRY_ORDER_DIRECTION, kDirections);
    }
    QryFillRows(page.ids.kind, editor_.query, page.list.table);
    LbxRefreshRows(page.list);
    FillChoices(page);
    page.shownRow = -1;
    ShowRow(page, 0);
    SetRedraw(Window(), page.ids.rows, true);
    if (page.ids.choices) SetRedraw(Window(), page.ids.choices, true);
    if (current) UpdateButtons(page, true);
}

void QryBuilder::RefreshPages() {
    const WaitCursor wait;
    for (const auto& page : pages_) RefreshPage(*page);
    ShowKeptWhole();
}

void QryBuilder::RefreshClausePages() {
    const WaitCursor wait;
    for (const auto& page : pages_) {
        if (page->ids.kind != QryPage::Tables) RefreshPage(*page);
    }
}

// Does nothing for a query kept whole, whose pages are empty and would wipe it. Otherwise pending
// edits are committed first, so that the copy of the rows includes them. The result of Commit is
// ignored: a refused edit stays in the fields and its row is collected unchanged.
void QryBuilder::CollectPages() {
    if (IsKeptWhole()) return;
    if (Page* current = CurrentPageRows()) Commit(*current);
    const WaitCursor wait;
    // Rows are collected into a copy that replaces the query at the end. Clauses of stale pages
    // pass through it untouched.
    QryStream collected = editor_.query;
    for (const auto& page : pages_) {
        if (!page->stale) QryCollectRows(page->ids.kind, page->list.table, collected);
    }
    editor_.query = std::move(collected);
}

// When the table list didn't change, both flags are ignored and nothing is refreshed or redrawn,
// though the query has still been collected.
bool QryBuilder::CollectAndSync(bool refresh, bool redraw) {
    CollectPages();
    if (!editor_.SyncTables()) return false;
    if (refresh) RefreshPages();
    if (redraw) editor_.ShowTablesInDiagram();
    return true;
}

// A query kept whole is edited as text; its pages stay empty and grey.
void QryBuilder::ShowKeptWhole() {
    const bool whole = IsKeptWhole();
    Item(IDC_QRY_KEPT_WHOLE).SetText(whole ? text::kQryKeptWhole.wording : "");
    Item(IDC_QRY_KEPT_WHOLE).Show(whole && CurrentPage() == PAGE_QRY_COLUMNS);
    Item(IDC_QRY_TABS).Enable(!whole);
    DlgShowPage(Window(), whole ? 0 : CurrentPage());
}

// ---- Pages and rows

void QryBuilder::ShowPage(int pageId) {
    // Cleared before the focus is set below: when the page's focus control is an expression field,
    // its focus notification switches Zoom on again for the new target.
    Item(IDC_QRY_ZOOM).Enable(false);
    zoomTarget_ = 0;
    ShowKeptWhole();
    Page* page = CurrentPageRows();
    if (!page || IsKeptWhole()) return;
    if (page->stale) RefreshPage(*page);
    const int selected = page->list.CurrentIndex();
    page->shownRow = -1;
    ShowRow(*page, selected < 0 ? 0 : selected);
    UpdateButtons(*page, true);
    if (page->ids.page == pageId) Item(page->ids.focus).Focus();
}

// Brings a row into the fields. A row that doesn't exist falls back to row 0, which exists if the
// table has records, so the recursion ends after one step. With an empty table shownRow is left
// alone, which is why callers set it to -1 where an old value would mislead.
void QryBuilder::ShowRow(Page& page, int row) {
    if (TblGetRecord(page.list.table, row)) {
        LbxShowRow(page.list, row);
        page.shownRow = row;
    } else if (!page.list.table.records.empty()) {
        return ShowRow(page, 0);
    }
    if (!IsCondition(page.ids.kind)) return;
    const int offset = page.ids.rows - IDC_QRY_WHERE_ROWS;
    const QryConnectorChecks checks = QryConnectorWords(Item(IDC_QRY_WHERE_CONNECTOR + offset).GetText());
    Item(IDC_QRY_WHERE_AND + offset).SetChecked(checks.andWord);
    Item(IDC_QRY_WHERE_OR + offset).SetChecked(checks.orWord);
}

// Modify and remove are disabled as soon as the table is empty, but enabled only with force. Up
// and down follow the current row: with 3 rows and row 2 selected, down is disabled and up
// enabled.
void QryBuilder::UpdateButtons(const Page& page, bool force) {
    const int count = TblRecordCount(page.list.table);
    const int row = page.list.CurrentIndex();
    const auto disable = [this](int id, bool disabled) {
        if (!id) return;
        // A disabled control can't handle keys, so the focus moves to OK before the button that
        // holds it goes grey.
        if (disabled && GetFocus() == Item(id).Window()) Item(IDOK).Focus();
        Item(id).Enable(!disabled);
    };
    for (const int id : {page.ids.modify, page.ids.remove}) {
        if (count == 0) disable(id, true);
        if (count > 0 && force) disable(id, false);
    }
    disable(page.ids.up, count < 2 || row <= 0);
    disable(page.ids.down, count < 2 || row < 0 || row >= count - 1);
}

// Keeps the choices list in step with a row added, renamed or removed by other means than a click
// there. The snapshot changes with it, or the next ToggleChoice would take this for the user's
// click. Text that matches no choice is ignored.
void QryBuilder::SelectChoiceOf(Page& page, std::string_view text, bool selected) {
    if (!page.ids.choices) return;
    const int item = page.index.Find(text);
    if (item < 0) return;
    Item(page.ids.choices).Send(LB_SETSEL, selected, item);
    page.snapshot[static_cast<std::size_t>(item)] = selected;
}

// The notification doesn't say which item changed, so the first difference from the snapshot is
// taken. With a snapshot of {0,1,0} and a selection of {0,1,1} that is item 2, now selected, and
// QryToggleChoice decides whether a row is added or removed for it.
void QryBuilder::ToggleChoice(Page& page) {
    const std::vector<bool> now = SelectionOf(Window(), page.ids.choices, page.choices.size());
    std::size_t item = 0;
    while (item < now.size() && item < page.snapshot.size() && now[item] == page.snapshot[item]) ++item;
    // Updated before any row changes, because Add and Remove below write to the snapshot through
    // SelectChoiceOf.
    page.snapshot = now;
    if (item >= now.size()) return;
    const std::string choice = page.choices[item].substr(0, kChoiceTextLength);
    const QryChoiceToggle toggle =
        QryToggleChoice(page.ids.kind, page.list.table, choice, now[item], editor_.tables, editor_.query);
    if (toggle.action == QryChoiceToggle::Action::AddRow) {
        // The group-by page has no entry fields, so its row is appended directly rather than
        // through Add.
        if (page.ids.kind == QryPage::GroupBy) {
            TblSetText(TblAppendRecord(page.list.table), 0, choice);
            LbxRefreshRows(page.list);
            ShowRow(page, TblRecordCount(page.list.table) - 1);
            return UpdateButtons(page, true);
        }
        // The fields are about to be overwritten with the choice, so edits pending for the shown
        // row are saved first.
        Commit(page);
        Item(page.ids.fields[0]).SetText(choice);
        Item(page.ids.fields[1]).SetText("");
        Add(page);
    } else if (toggle.action == QryChoiceToggle::Action::RemoveRow) {
        // Remove works on the current row, so the row to go is shown first.
        ShowRow(page, toggle.row);
        if (page.ids.kind != QryPage::GroupBy) return Remove(page);
        LbxDeleteRow(page.list, toggle.row);
        ShowRow(page, page.list.CurrentIndex());
        UpdateButtons(page, false);
    }
}

// The list has already moved to the new row when this runs, while the fields belong to shownRow.
// Going from row 2 to row 5 commits the fields into row 2, then shows row 5; if the commit is
// refused, the selection returns to row 2.
void QryBuilder::RowSelected(Page& page) {
    const int selected = page.list.CurrentIndex();
    if (selected != page.shownRow && page.ids.modify && !Commit(page)) {
        LbxSetCurSel(Window(), page.ids.rows, page.shownRow);
        return;
    }
    ShowRow(page, page.list.CurrentIndex() == page.shownRow ? page.shownRow : selected);
    UpdateButtons(page, true);
}

// The pending edits of the shown row go into it. False when they are refused.
bool QryBuilder::Commit(Page& page) {
    // Nothing to commit counts as success: a page without fields, no shown row, or fields equal to
    // the row.
    const TblRecord* shown = TblGetRecord(page.list.table, page.shownRow);
    if (!page.ids.modify || !shown || !FieldsDiffer(page, *shown)) return true;
    // Modify is aimed at shownRow, not at the list's current row, and the selection is put back
    // afterwards so that the user's click isn't lost.
    const int selected = page.list.CurrentIndex();
    const bool done = Modify(page, page.shownRow);
    if (done && selected >= 0) LbxSetCurSel(Window(), page.ids.rows, selected);
    return done;
}

// Whether something was typed into the fields of the shown row; a long list is slow to fill again for nothing.
bool QryBuilder::FieldsDiffer(const Page& page, const TblRecord& row) const {
    const std::size_t columns = QryPageColumns(page.ids.kind).size();
    for (std::size_t column = 0; column < columns; ++column) {
        if (Item(page.ids.fields[column]).GetText() != TblGetText(row, static_cast<int>(column))) return true;
    }
    return false;
}

// Inserts a row from the fields. Condition rows go in without a check; others must pass
// QryMayAddRow first, and the new row's choice is then marked. A new table also updates the
// diagram and the other pages.
void QryBuilder::Add(Page& page) {
    if (!IsCondition(page.ids.kind)) {
        const std::string text = Item(page.ids.fields[0]).GetText();
        if (!QryMayAddRow(page.ids.kind, page.list.table, text, editor_.tables, editor_.query)) return;
        if (!LbxInsertRowFromControls(page.list)) return;
        SelectChoiceOf(page, text, true);
    } else if (!LbxInsertRowFromControls(page.list)) {
        return;
    }
    ShowRow(page, page.list.CurrentIndex());
    UpdateButtons(page, true);
    if (page.ids.kind == QryPage::Tables) AfterTablesChanged();
}

bool QryBuilder::Modify(Page& page, int row) {
    TblRecord* record = TblGetRecord(page.list.table, row);
    if (!record) return false;
    if (!IsCondition(page.ids.kind)) {
        const std::string text = Item(page.ids.fields[0]).GetText();
        if (!QryMayModifyRow(page.ids.kind, page.list.table, row, text, editor_.tables, editor_.query)) return false;
        // Copied because the update below overwrites the record's text. The comparison ignores
        // case, so changing orders to ORDERS leaves the choices alone.
        const std::string old(TblGetText(*record, 0));
        const bool renamed = !StrEqualNoCase(old, text);
        // The old choice is cleared before the new one is set. Should both texts find the same
        // item, it ends up selected.
        if (renamed) SelectChoiceOf(page, old, false);
        LbxUpdateRow(page.list, row);
        if (renamed) SelectChoiceOf(page, text, true);
    } else {
        LbxUpdateRow(page.list, row);
    }
    ShowRow(page, page.list.CurrentIndex());
    UpdateButtons(page, true);
    return true;
}

void QryBuilder::Remove(Page& page) {
    const TblRecord* record = LbxGetCurrentRow(page.list);
    if (!record) return;
    // Copied before the record is deleted, as the text is still needed to clear its choice.
    const std::string text(TblGetText(*record, 0));
    LbxDeleteCurrentRow(page.list);
    if (!IsCondition(page.ids.kind)) SelectChoiceOf(page, text, false);
    // The fields' row is gone. If it was the last one, ShowRow leaves this at -1 and Commit has
    // nothing to write to.
    page.shownRow = -1;
    ShowRow(page, page.list.CurrentIndex());
    UpdateButtons(page, false);
    if (page.ids.kind == QryPage::Tables) AfterTablesChanged();
}

void QryBuilder::Move(Page& page, bool down) {
    down ? LbxMoveRowDown(page.list) : LbxMoveRowUp(page.list);
    ShowRow(page, page.list.CurrentIndex());
    UpdateButtons(page, true);
}

// The diagram and the other pages' choices follow the FROM items at once.
void QryBuilder::AfterTablesChanged() {
    CollectAndSync(false, true);
    RefreshClausePages();
}

// Checking one box clears the other, but unchecking it leaves both clear. The connector text is
// rebuilt after that from the boxes' final state.
void QryBuilder::ToggleConnector(Page& page, bool andBox) {
    const int offset = page.ids.rows - IDC_QRY_WHERE_ROWS;
    const int clicked = andBox ? IDC_QRY_WHERE_AND + offset : IDC_QRY_WHERE_OR + offset;
    const int other = andBox ? IDC_QRY_WHERE_OR + offset : IDC_QRY_WHERE_AND + offset;
    if (Item(clicked).IsChecked()) Item(other).SetChecked(false);
    const DlgItem connector = Item(IDC_QRY_WHERE_CONNECTOR + offset);
    connector.SetText(QryRebuildConnector(connector.GetText(), {Item(IDC_QRY_WHERE_AND + offset).IsChecked(),
                                                                Item(IDC_QRY_WHERE_OR + offset).IsChecked()}));
}

// Changes the field only; the text reaches a row through Add, Modify or Commit.
void QryBuilder::AppendToField(int id, std::string_view text) {
    Item(id).SetText(Item(id).GetText() + std::string(text));
}

void QryBuilder::Zoom() {
    // Copied because the focus handlers may reset zoomTarget_ while the text is being edited. An
    // empty result leaves the field as it was, and the focus returns to it either way.
    const int target = zoomTarget_;
    if (!target || !PdmExtensions().editQueryText) return;
    const std::optional<std::string> edited = PdmExtensions().editQueryText(
        Window(), editor_.OwnerRoot(), "Query", Item(target).GetText(), kSedQueryHelpWithRules);
    if (edited) Item(target).SetText(*edited);
    Item(target).Focus();
}

// ---- OK and Cancel

bool QryBuilder::OnOk() {
    // The same order as for a tab change: copy, collect, rewrite names, then sync. EndEdit comes
    // last so that it finds the finished query.
    const QryStream before = editor_.query;
    CollectPages();
    QryRewriteNames(editor_.tables, before, editor_.query);
    editor_.SyncTables();
    editor_.EndEdit(true);
    return true;
}

bool QryBuilder::OnCancel() {
    editor_.EndEdit(false);
    return true;
}

// ---- Layout. Every size is worked out from the template's, so that many small changes add up to the whole one.

void QryBuilder::Layout(int width, int height) {
    const int extra = width - Units(kTemplateWidth);
    // A control that wasn't recorded gives null and is left where it is.
    const auto place = [this](int id) -> const RECT* {
        const auto found = std::ranges::find(template_, id, &std::pair<int, RECT>::first);
        return found == template_.end() ? nullptr : &found->second;
    };
    const auto set = [this](int id, const RECT& rect) {
        if (const HWND control = GetDlgItem(Window(), id)) {
            SetWindowPos(control, nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                         SWP_NOZORDER | SWP_NOACTIVATE);
        }
    };
    const auto shifted = [&](int id, int dx, int grow = 0) {
        if (const RECT* rect = place(id)) set(id, {rect->left + dx, rect->top, rect->right + dx + grow, rect->bottom});
    };
    if (const RECT* line = place(IDC_QRY_LINE)) set(IDC_QRY_LINE, {0, line->top, width, line->bottom});
    for (const int id : {IDOK, IDCANCEL, IDC_HELP_BUTTON, IDC_QRY_ZOOM}) shifted(id, extra);
    if (const RECT* tabs = place(IDC_QRY_TABS)) {
        set(IDC_QRY_TABS, {tabs->left, tabs->top, tabs->left + width - Units(50), height - Units(8) + tabs->top});
    }
    for (const PageIds& ids : kPageIds) {
        if (ids.choices) {
            const RECT* list = place(ids.choices);
            if (!list) continue;
            const int templateWidth = list->right - list->left;
            // The choices list takes all the extra width but keeps a minimum. If it is 200 pixels
            // in the template, the minimum is 40 and extra is -180, it becomes 40 wide and the
            // controls beside it move by -160 instead of -180.
            const int newWidth = std::max(templateWidth + extra, Units(kMinChoiceWidth));
            shifted(ids.choices, 0, newWidth - templateWidth);
            // Relies on the page's other controls having consecutive ids from choices + 1 up to
            // lastControl.
            for (int id = ids.choices + 1; id <= ids.lastControl; ++id) shifted(id, newWidth - templateWidth);
            continue;
        }
        // Rounds down for negative values too: -5 gives -3, where plain division would give -2.
        // The two combo boxes together then shrink by at least as much as the closing field moves
        // left, and don't run into it.
        const int half = extra >= 0 ? extra / 2 : -((1 - extra) / 2);
        const int offset = ids.rows - IDC_QRY_WHERE_ROWS;
        shifted(ids.rows, 0, extra);
        for (const int id : {IDC_QRY_WHERE_LABEL_OPERATOR, IDC_QRY_WHERE_LABEL_EXPRESSION2, IDC_QRY_WHERE_OPERATOR}) {
            shifted(id + offset, half);
        }
        shifted(IDC_QRY_WHERE_CLOSING + offset, extra);
        for (const int id : {IDC_QRY_WHERE_EXPRESSION1, IDC_QRY_WHERE_EXPRESSION2}) {
            const RECT* combo = place(id + offset);
            if (!combo) continue;
            const int dx = id == IDC_QRY_WHERE_EXPRESSION2 ? half : 0;
            // The height set for a combo box is that of its dropped-down state, so it comes from
            // kDropDownHeight and not from the recorded place.
            RECT drop{0, 0, 0, kDropDownHeight};
            MapDialogRect(Window(), &drop);
            set(id + offset, {combo->left + dx, combo->top, combo->right + dx + half, combo->top + drop.bottom});
        }
        TblTable& rows = PageOf(ids.kind).list.table;
        // Column widths are in dialog units, so the pixels are converted back: with Units(100) at
        // 200, a half of 50 pixels becomes 25 units.
        const int halfUnits = half * 100 / Units(100);
        for (const int column : kExpressionColumns) {
            // Starts from the defined width each time, so repeated resizing doesn't add up.
            rows.columns[column].width = QryPageColumns(ids.kind)[column].width + halfUnits;
        }
        // Each column starts where the one before it ends, so positions are worked out from left
        // to right once all widths are set.
        for (std::size_t column = 1; column < rows.columns.size(); ++column) {
            rows.columns[column].x = rows.columns[column - 1].x + rows.columns[column - 1].width;
        }
    }
    InvalidateRect(Window(), nullptr, TRUE);
}

}  // namespace qv
