/*
 * Runs an editable list of model objects on a working table, so that edits to name, code and
 * members wait in rows until OK. OnInit sets up the grid, fills the rows, sorts them and loads
 * them, in that order. Each row is bound to an object: its name and code are copied at once, and
 * ReadCells supplies the rest through the table's filler. ValidateRow gives a row without an
 * object one through GiveObject, and objects that pass through Created are remembered. Apply
 * writes the flagged rows, then deals with the deleted ones; OnCancel discards what was created
 * instead.
 */
#include "windows/shell/list_dialog.h"

#include "engine/core/messages.h"
#include "engine/diagram/document/document.h"
#include "engine/diagram/symbols/object_symbols.h"
#include "windows/shell/app_state.h"
#include "windows/shell/common_dialogs.h"
#include "windows/shell/window.h"

namespace qv {
namespace {

bool IsSortedBy(const ListColumn& column) {
    return column.role == ListRole::Name || column.role == ListRole::Code;
}

// A row reads its name and code up front, for the sort and the duplicates, and the rest when it is first asked for.
std::vector<TblColumnDef> TableColumns(std::span<const ListColumn> columns) {
    std::vector<TblColumnDef> definitions;
    for (const ListColumn& column : columns) {
        const ListCell& cell = column.cell;
        // Each spec column gets one definition, in the same order, so an index into the table is
        // also an index into spec_.columns. Many loops below rely on that. A column without a
        // title therefore stays in the table, with width 0.
        definitions.push_back({.type = column.type,
                               .length = cell.length,
                               .control = cell.control,
                               .width = cell.title ? cell.width : 0,
                               .filledLater = !IsSortedBy(column)});
    }
    return definitions;
}

}  // namespace

ListDialog::ListDialog(const ListSpec& spec, MdlModel& model)
    : Dialog(spec.templateId, spec.helpContext), spec_(spec), model_(model), grid_(*this, TableColumns(spec.columns)) {
    Table().filler = [this](TblRecord& row) { ReadCells(row); };
    AddButtons();
    for (const ListColumn& column : spec_.columns) {
        if (column.cell.control != 0) EnableWithRows({column.cell.control});
    }
}

void ListDialog::AddButtons() {
    EnableWithRows({IDC_DELETE});
    OnClick(IDC_NEW, [this] { LbxGridAppendRow(grid_); });
    OnClick(IDC_DELETE, [this] { DeleteRows(); });
    for (const int id : {IDC_FIRST_ROW, IDC_PREVIOUS_ROW, IDC_NEXT_ROW, IDC_LAST_ROW}) {
        OnClick(id, [this, id] { LbxGridMoveSelection(grid_, id); });
    }
    OnClick(IDC_MOVE_UP, [this] { LbxMoveRowUp(grid_); });
    OnClick(IDC_MOVE_DOWN, [this] { LbxMoveRowDown(grid_); });
    OnClick(IDC_SORT_BY_NAME, [this] { SortBy(true); });
    OnClick(IDC_SORT_BY_CODE, [this] { SortBy(false); });
    OnValidRow(IDC_DESCRIBE, [this] { EditText(false); }, ObjHasTextEditor);
    OnValidRow(IDC_ANNOTATE, [this] { EditText(true); }, ObjHasTextEditor);
    // A new row has no object until it has been validated, so the object is tested before it is
    // dereferenced.
    const auto isShown = [this] {
        return Item(IDC_FIND) && CurrentObject() && ObjIsShownInModel(*CurrentObject(), model_);
    };
    OnValidRow(IDC_FIND, [this] { Find(); }, isShown);
    if (!spec_.ofSubModel) return;
    ShowWhen({IDC_ADD}, [this] { return SubModel() != nullptr; });
    OnClick(IDC_ADD, [this] {
        // The current row is validated first, because AppendRows makes another row current.
        if (ValidateCurrentRow()) AppendRows(DlgPickObjectsNotInList(Window(), model_, *spec_.objectClass, Table()));
    });
}

void ListDialog::OnInit() {
    const WaitCursor wait;
    if (SubModel()) SetCaption(GedAppendSubModelTitle(WndGetText(Window()), model_));
    SetUpGrid();
    FillRows();
    if (Item(IDC_SORT_BY_NAME)) {
        const bool byName = DlgGetSortByName();
        Item(byName ? IDC_SORT_BY_NAME : IDC_SORT_BY_CODE).SetChecked(true);
        // The sort column is set before TblSort runs, and the grid is loaded only after the sort,
        // so that it takes the rows in their final order.
        Table().sortColumn = ColumnOf(byName ? ListRole::Name : ListRole::Code);
    }
    TblSort(Table());
    LbxGridLoadRows(grid_);
    Item(spec_.gridId).Focus();
}

void ListDialog::SetUpGrid() {
    // The two columns get a Fill button only when the list has both, since each is then derived
    // from the other.
    const bool derives = ColumnOf(ListRole::Name) >= 0 && ColumnOf(ListRole::Code) >= 0;
    std::vector<LbxGridColumn> layout;
    for (const ListColumn& column : spec_.columns) {
        const ListCell& cell = column.cell;
        const bool fills = derives && (column.role == ListRole::Name || column.role == ListRole::Code);
        if (cell.title) layout.push_back({cell.title, cell.readOnly, fills ? GridCellButton::Fill : cell.button});
        if (cell.control != 0 && cell.length != 0) Item(cell.control).LimitText(cell.length);
    }
    LbxGridSetup(grid_, Window(), spec_.gridId, layout, {.userAddsRows = !spec_.fixedRows, .fitColumns = true});
    grid_.blankRow = TblNewRecord(Table());
    for (int index = 0; index < TblColumnCount(Table()); ++index) {
        TblSetCheck(*grid_.blankRow, index, spec_.columns[index].cell.initiallyChecked);
    }
}

// A list that is not ofSubModel shows the root model's objects even when the dialog was opened on
// a sub-model. The spec's class is dereferenced here, so a list without one must override this.
void ListDialog::FillRows() {
    for (ObjHeader& object : MdlListOfClass(spec_.ofSubModel ? model_ : MdlGetRoot(model_), spec_.objectClass->id))
        AddRow(object);
}

// Sets neither New nor Modified: a row that merely shows an existing object is not written back by
// Apply unless something flags it later.
TblRecord& ListDialog::AddRow(MemPoolItem& object) {
    TblRecord& row = TblAppendRecordAwaitingFiller(Table());
    ReadNameAndCode(row, object);
    return row;
}

void ListDialog::LoadRow(TblRecord& row, MemPoolItem& object) {
    ReadNameAndCode(row, object);
    // The filler reads the rest of the new object at once, into a row that has all its cells.
    row.awaitsFiller = true;
    static_cast<void>(TblGetCells(row));
}

void ListDialog::ReadNameAndCode(TblRecord& row, MemPoolItem& object) {
    // Bound before SubjectOf is called, because the default SubjectOf reads the row's own object.
    // Without a subject the texts stay as they are.
    row.bound = &object;
    const ObjHeader* subject = SubjectOf(row);
    if (!subject) return;
    if (const int name = ColumnOf(ListRole::Name); name >= 0) TblSetText(row, name, subject->Name());
    if (const int code = ColumnOf(ListRole::Code); code >= 0) TblSetText(row, code, subject->Code());
}

// The object may have gone since the row was added: a row read late then shows nothing of it.
void ListDialog::ReadCells(TblRecord& row) {
    MemPoolItem* object = row.bound.Get();
    if (!object) return;
    const ObjHeader* subject = SubjectOf(row);
    for (int index = 0; index < TblColumnCount(Table()); ++index) {
        const ListColumn& column = spec_.columns[index];
        // The row's own object is offered to the reader first, and the subject only when the
        // reader returns false. In a list of attributes, a column can thus come from the data item
        // behind the attribute. ApplyRow writes by the same rule.
        if (column.read && !column.read(*object, row, index) && subject) column.read(*subject, row, index);
        if (subject && column.role == ListRole::Annotated) TblSetCheck(row, index, !subject->annotation.empty());
    }
    ReadRow(row);
    if (!row.flags.Has(TblRowFlag::New)) return;
    // What the dialog fills itself starts as in any new row: an object that joins a sub-model is to be displayed.
    for (int index = 0; index < TblColumnCount(Table()); ++index) {
        if (spec_.columns[index].cell.initiallyChecked && !spec_.columns[index].read) TblSetCheck(row, index, true);
    }
}

void ListDialog::AppendRows(const ObjList<>& objects) {
    if (objects.empty()) return;
    const WaitCursor wait;
    for (ObjHeader& object : objects) {
        TblRecord& row = TblAppendRecord(Table());
        // The flags are set before LoadRow, because ReadCells runs inside it and ticks the
        // initially checked columns only in a row that is New.
        row.flags = {TblRowFlag::New, TblRowFlag::Modified};
        LoadRow(row, object);
    }
    // The last added row is made current before the sort, and the load then uses Table().current
    // as the sort left it, not the index computed here.
    Table().current = TblRecordCount(Table()) - 1;
    TblSort(Table());
    LbxGridLoadRows(grid_, Table().current);
}

void ListDialog::ShowObjectInRow(MemPoolItem& object) {
    TblRecord* row = CurrentRow();
    if (!row) return;
    // Modified is added to the flags that the row already has, so a New row stays New and gets its
    // initial ticks again from ReadCells.
    row->flags.Set(TblRowFlag::Modified);
    LoadRow(*row, object);
    LbxGridShowRow(grid_, Table().current);
    LbxGridRefreshCurrentRow(grid_);
}

LbxRowFault ListDialog::Refuse(const Text& message, int columnOrControl) {
    MsgError(message);
    return columnOrControl;
}

LbxRowFault ListDialog::CheckNameAndCode(TblRecord& row) {
    const int name = ColumnOf(ListRole::Name);
    const int code = ColumnOf(ListRole::Code);
    if (const LbxRowFault fault = LbxGridCheckNameCode(grid_, row, code, name, SubjectOf(row))) return fault;
    // The duplicate checks need the class, so a list without one stops after the naming rules.
    if (!spec_.objectClass) return kRowIsValid;
    if (name >= 0 && spec_.uniqueNames && !LbxCheckRowNameUnique(row, name, *spec_.objectClass, SubModel()))
        return name;
    if (code >= 0 && !LbxCheckRowCodeUnique(row, code, *spec_.objectClass, SubModel())) return code;
    return kRowIsValid;
}

// The object comes last: a row refused by any check has created nothing. CheckRow must therefore
// cope with a row that has no object yet.
LbxRowFault ListDialog::ValidateRow(TblRecord& row) {
    if (const LbxRowFault fault = CheckNameAndCode(row)) return fault;
    for (const ListColumn& column : spec_.columns) {
        const ListCell& cell = column.cell;
        // A maximum of 0 means that the column has no range to check. The number is read from the
        // side control, not from the row; with a maximum of 99, for example, 100 is refused and
        // the control's id is returned as the fault.
        if (cell.maximum != 0 &&
            !Item(cell.control).CheckInt({.minimum = 0, .maximum = cell.maximum, .blankZero = true}))
            return cell.control;
    }
    if (const LbxRowFault fault = CheckRow(row)) return fault;
    if (!row.bound) GiveObject(row);
    OnRowValid(row);
    return kRowIsValid;
}

// In a sub-model, a code that belongs to a root object without a row here takes over that object
// instead of creating another. If the user types CUST and the root has CUST, the row is bound to
// it and shows its values, replacing the typed name. Such an object never passes through Created
// here, so Cancel does not discard it. ShowObjectInRow loads the current row, so the row passed in
// must be the current one.
void ListDialog::GiveObject(TblRecord& row) {
    const std::string_view code = TblGetText(row, ColumnOf(ListRole::Code));
    if (ObjHeader* existing =
            SubModel() ? LbxFindSameCodeInModel(Table(), code, spec_.objectClass->id, model_) : nullptr) {
        return ShowObjectInRow(*existing);
    }
    if (ObjHeader* object = CreateObject(row)) row.bound = object;
    // Nested editors speak of the new object by the name that the user gave it.
    if (const ObjHeader* subject = SubjectOf(row); subject && WasCreated(*subject)) WriteNameAndCode(row);
}

bool ListDialog::ValidateCurrentRow() {
    return LbxGridValidateCurrentRow(grid_);
}

void ListDialog::WriteNameAndCode(const TblRecord& row) const {
    ObjHeader* subject = SubjectOf(row);
    if (!subject) return;
    if (const int name = ColumnOf(ListRole::Name); name >= 0) ObjSetName(*subject, TblGetText(row, name));
    if (const int code = ColumnOf(ListRole::Code); code >= 0) ObjSetCode(*subject, TblGetText(row, code));
}

bool ListDialog::Apply() {
    const WaitCursor wait;
    // Asked before the flags and removed records are cleared below, as these are what counts as a
    // change.
    if (LbxTableHasChanges(Table())) MdlSetModified(MdlGetRoot(model_));
    for (const auto& row : Table().records) {
        if (row->flags.HasAny({TblRowFlag::New, TblRowFlag::Modified})) ApplyRow(*row);
    }
    for (ObjHeader& object : LbxDeletedRowObjects(Table())) {
        // An object created in this dialog whose row was deleted again is discarded; RemoveObject
        // might only take it out of the sub-model and leave it in the root.
        if (WasCreated(object)) {
            DiscardObject(object);
        } else {
            RemoveObject(object);
        }
    }
    // An override may yet keep the dialog open; what has been applied is no longer Cancel's to take back.
    for (const auto& row : Table().records) row->flags.Clear({TblRowFlag::New, TblRowFlag::Modified});
    TblFreeRemovedRecords(Table());
    created_.Clear();
    return true;
}

void ListDialog::ApplyRow(TblRecord& row) {
    if (!row.bound) return;
    ObjHeader* object = row.Bound<ObjHeader>();
    ObjHeader* subject = SubjectOf(row);
    WriteNameAndCode(row);
    for (int index = 0; index < TblColumnCount(Table()); ++index) {
        const ListColumn& column = spec_.columns[index];
        if (column.write && !column.write(*row.bound, row, index) && subject) column.write(*subject, row, index);
    }
    // A subject apart from the row's object is marked here; the object itself is marked below,
    // once it has joined the sub-model.
    if (subject && subject != object) ObjMarkModified(*subject);
    // The bound item need not be an ObjHeader. Its members have been written by now, but it has no
    // sub-model membership, mark or symbols to update.
    if (!object) return;
    if (SubModel()) SubAddObject(model_, *object);
    ObjMarkModified(*object);
    ObjRedrawSymbols(*object);
}

void ListDialog::RemoveObject(ObjHeader& object) {
    LbxRemoveObject(object, spec_.ofSubModel ? &model_ : nullptr);
}

bool ListDialog::OnOk() {
    // The order matters: nothing is applied until the current row is valid and the base class has
    // agreed to close.
    return ValidateCurrentRow() && Dialog::OnOk() && Apply();
}

bool ListDialog::OnCancel() {
    LbxGridEndEdit(grid_);
    if (!LbxConfirmCancelChanges(Table())) return false;
    std::vector<Handle<ObjHeader>> objects;
    // Handles are collected first because discarding one object may take others with it; each is
    // tested again just before its turn. With A created before B, B goes first, and A only if it
    // is still there.
    for (ObjHeader& object : created_.List()) objects.emplace_back(&object);
    for (const Handle<ObjHeader> object : std::views::reverse(objects)) {
        if (ObjIsVisible(object.Get())) DiscardObject(*object);
    }
    return true;
}

void ListDialog::OnValidRow(int id, Action action, Condition enabled) {
    EnableWhen({id}, [this, enabled = std::move(enabled)] { return CurrentRow() && (!enabled || enabled()); });
    OnClick(id, [this, action = std::move(action)] {
        if (!CurrentRow() || !ValidateCurrentRow()) return;
        const int title = ColumnOf(ListRole::Name) >= 0 ? ColumnOf(ListRole::Name) : ColumnOf(ListRole::Code);
        // Read after validation, which may have replaced the row's texts with those of an existing
        // object.
        if (spec_.objectClass) ClsSetNameVar(*spec_.objectClass, TblGetText(*CurrentRow(), title));
        action();
    });
}

void ListDialog::EnableWithRows(std::initializer_list<int> ids) {
    EnableWhen(ids, [this] { return CurrentRow() != nullptr; });
}

void ListDialog::Find() {
    // The button's handler has already validated the row. The object is looked up again after
    // Apply, which may have changed what the row stands for.
    if (!Apply() || !CurrentObject()) return;
    ObjSelectSymbolIn(*CurrentObject(), model_);
    End(IDOK);
}

void ListDialog::OnRowsChanged() {
    LbxUpdateMoveButtons(Window(), spec_.gridId);
    Refresh();
}

void ListDialog::OnFillRequest() {
    LbxGridFillNameOrCode(grid_, ColumnOf(ListRole::Code), ColumnOf(ListRole::Name));
}

bool ListDialog::OnDeleteKey() {
    // The result is true even when ConfirmDelete refuses and no row goes.
    DeleteRows();
    return true;
}

void ListDialog::DeleteRows() {
    if (!ConfirmDelete()) return;
    LbxGridDeleteRows(grid_);
    Item(spec_.gridId).Focus();
}

void ListDialog::SortBy(bool byName) {
    // CheckRadioButton clears every button whose id lies between the two, so no unrelated radio
    // button may have an id in that range.
    CheckRadioButton(Window(), IDC_SORT_BY_NAME, IDC_SORT_BY_CODE, byName ? IDC_SORT_BY_NAME : IDC_SORT_BY_CODE);
    LbxGridSortByColumn(grid_, ColumnOf(byName ? ListRole::Name : ListRole::Code));
    DlgSetSortByName(byName);
}

void ListDialog::EditText(bool annotation) {
    // There is a current row here, because OnValidRow runs the action only with one.
    TblRecord& row = *CurrentRow();
    ObjHeader* subject = SubjectOf(row);
    if (!subject) return;
    const std::string title(TblGetText(row, ColumnOf(ListRole::Name)));
    if (!annotation) {
        ObjEditDescription(Window(), *subject, title, spec_.descriptionCaption);
    } else if (ObjEditAnnotation(Window(), *subject, title, spec_.annotationCaption)) {
        // The annotation is already in the subject, so only the tick that shows it needs to
        // follow.
        TblSetCheck(row, ColumnOf(ListRole::Annotated), !subject->annotation.empty());
        LbxGridRefreshCurrentRow(grid_);
    }
}

// The first column with the role, or -1 when there is none; callers test for that before using it
// as an index. With the columns Code, Name, the role Name gives 1.
int ListDialog::ColumnOf(ListRole role) const {
    const auto found = std::ranges::find(spec_.columns, role, &ListColumn::role);
    return found == spec_.columns.end() ? -1 : static_cast<int>(found - spec_.columns.begin());
}

// Null for a root model and also for a list that is not ofSubModel, so callers can use it both as
// the test and as the model.
const MdlModel* ListDialog::SubModel() const {
    return spec_.ofSubModel && MdlIsSubModel(model_) ? &model_ : nullptr;
}

}  // namespace qv
