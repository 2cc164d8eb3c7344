/*
 * Edits sets of a table's columns, with the sets in the inherited grid and the current set's links
 * in the list `members_`. Showing a grid row refills that list from the set's dependants. The
 * buttons then add, move or remove list rows, and new links go into the model right away.
 * Validating the row settles text that was typed but not used, then CommitMembers writes order,
 * changes and removals to the set. ShowMember gives `typed_` and `shown_` the same value, so a
 * later difference between them means that the user typed something.
 */
#include "windows/pdm/column_set_dialog.h"

#include "engine/core/messages.h"
#include "engine/pdm/column_edits.h"
#include "engine/pdm/drafts.h"
#include "windows/pdm/dialog_texts.h"
#include "windows/pdm/extensions.h"
#include "windows/shell/common_dialogs.h"

namespace qv {

void PdmEditObjectOptions(HWND owner, const Text& caption, ObjHeader& object, const DbmOptions& kind,
                          MemBlock& options) {
    // The object counts as modified when the options editor reports true; otherwise its mark stays
    // as it was.
    if (PdmExtensions().editOptions(owner, caption, PdmRoot(object), kind, options)) ObjMarkModified(object);
}

ColumnSetDialog::ColumnSetDialog(const ColumnSetSpec& spec, PdmTable& table, std::array<int, 3> widths)
    : ListDialog(spec.list, table.Model()),
      table_(table),
      members_({{.type = TblColumnType::RowNumber, .width = 16},
                {.length = kMaxNameLength, .width = widths[0]},
                {.length = kMaxNameLength, .width = widths[1]},
                {.length = 5, .width = widths[2]}}),
      spec_(spec) {
    Bind(spec.name, typed_.name);
    Bind(spec.code, typed_.code);
    // The set is validated first because a member is a link from it; when the row is refused, no
    // link is made.
    OnClick(spec.create, [this] { std::ignore = HasValidSet() && CreateTypedMember(); });
    OnClick(spec.pick, [this] { PickColumns(); });
    OnClick(spec.modify, [this] { ModifyMember(); });
    OnClick(spec.remove, [this] { RemoveCurrentMember(); });
    OnNotify(spec.members, LBN_SELCHANGE, [this] { ShowMember(); });
    EnableWithRows({spec.name, spec.code, spec.create, spec.pick});
    EnableWhen({spec.modify}, [this] { return CanModify(); });
    EnableWhen({spec.remove}, [this] { return LbxGetCurrentRow(members_) != nullptr; });
    // Up and Down are the members', and so follow them after whatever the grid did to them.
    EnableWhen({IDC_MOVE_UP}, [this] { return members_.CurrentIndex() > 0; });
    // The row test comes first, as the index means something only with a current row. With three
    // rows, index 2 gives 2 + 1 < 3, which is false, so Down is off at the last one.
    EnableWhen({IDC_MOVE_DOWN}, [this] {
        return LbxGetCurrentRow(members_) && members_.CurrentIndex() + 1 < TblRecordCount(members_.table);
    });
}

void ColumnSetDialog::OnInit() {
    // The list is bound before the base class initialises, so OnRowShown can already use it should
    // a row be shown from there.
    LbxBindTable(members_, Window(), spec_.members);
    ListDialog::OnInit();
}

std::optional<INT_PTR> ColumnSetDialog::OnMessage(UINT message, WPARAM wParam, LPARAM) {
    const int id = LOWORD(wParam);
    if (message != WM_COMMAND || (id != IDC_MOVE_UP && id != IDC_MOVE_DOWN)) return std::nullopt;
    // Other notifications of the two buttons are taken as handled, without moving anything.
    if (HIWORD(wParam) != BN_CLICKED && HIWORD(wParam) != WM_LBUTTONUP) return TRUE;
    id == IDC_MOVE_UP ? LbxMoveRowUp(members_) : LbxMoveRowDown(members_);
    // CommitMembers turns this mark into a modified mark on the member's object, then clears it.
    if (TblRecord* moved = LbxGetCurrentRow(members_)) moved->flags.Set(TblRowFlag::Modified);
    ShowMember();
    Refresh();
    return TRUE;
}

void ColumnSetDialog::OnRowShown(TblRecord& row) {
    TblFreeAllRecords(members_.table);
    // A row that has no object yet leaves the member list empty.
    if (const ObjHeader* set = row.Bound<ObjHeader>()) {
        for (ObjLink& member : ObjDependants(*set)) {
            // Other kinds of dependants are passed over, and so are links without a column. That
            // is why WriteMemberRow and ShowMember may dereference End2() without a test.
            if (&member.Class() != spec_.memberClass || !member.End2()) continue;
            TblRecord& added = TblAppendRecord(members_.table);
            added.bound = &member;
            WriteMemberRow(added);
        }
    }
    TblRenumber(members_.table);
    LbxRefreshRows(members_);
    // A list box sends no LBN_SELCHANGE for a selection made by the program, so ShowMember has to
    // be called here.
    LbxSetCurSel(Window(), spec_.members, 0);
    ShowMember();
    Refresh();
}

void ColumnSetDialog::WriteMemberRow(TblRecord& row) const {
    const ObjHeader& column = *row.Bound<ObjLink>()->End2();
    TblSetText(row, kMemberName, column.Name());
    TblSetText(row, kMemberCode, column.Code());
}

void ColumnSetDialog::ShowMember() {
    const auto* member = LbxGetCurrentObject<ObjLink>(members_);
    // Without a member both become empty, so whatever is typed next counts as new text.
    shown_ = typed_ = member ? NameAndCode(*member->End2()) : NameAndCode();
    justRemoved_ = false;
}

// The rows speak for this table's own sets, whose codes may just have been changed.
LbxRowFault ColumnSetDialog::CheckRow(TblRecord& row) {
    if (!CodesAreUniqueInModel()) return kRowIsValid;
    const std::string_view code = TblGetText(row, spec_.codeColumn);
    // The row's own object is left out of the search, so a set that keeps its code does not clash
    // with itself.
    const ObjHeader* other = MdlFindObjectByCode(Model(), spec_.list.objectClass->id, code, row.Bound<ObjHeader>());
    if (!other || other->AsLink()->End1() == &table_) return kRowIsValid;
    ClsSetCodeVar(*spec_.list.objectClass, code);
    return Refuse(text::kSameCodeExists, spec_.codeColumn);
}

LbxRowFault ColumnSetDialog::ValidateRow(TblRecord& row) {
    if (const LbxRowFault fault = ListDialog::ValidateRow(row)) return fault;
    // While a button is being served, HasValidSet sets `editingMembers_`, and validation stops
    // here without asking about typed text or committing. A row without an object has no set to
    // commit to.
    if (editingMembers_ || !row.bound) return kRowIsValid;
    if (!SettleTypedMember()) return spec_.code;
    CommitMembers(*row.Bound<ObjHeader>());
    return kRowIsValid;
}

bool ColumnSetDialog::HasValidSet() {
    // Without this, pressing Create would make ValidateRow ask about the very text that the button
    // is about to use. The old value returns on every way out.
    const ScopedValue editing(editingMembers_, true);
    // The second test is needed because a row may be valid and still have no object.
    return ValidateCurrentRow() && CurrentObject();
}

PdmColumn* ColumnSetDialog::TypedColumn(const TblRecord* skipped) {
    // A column from a database may have a code that the naming rules would change: typed as it is, it is taken.
    if (!table_.FindColumn(typed_.code) && !Accepts(CheckTypedTexts())) return nullptr;
    // Looked up again, since CheckTypedTexts may have completed or changed the code after the
    // first search.
    PdmColumn* column = table_.FindColumn(typed_.code);
    // `skipped` lets a row that is being modified keep its own column. Create passes null, so
    // there every listed code counts as taken.
    if (column && !LbxCodeUsedInTable(members_.table, kMemberCode, skipped, typed_.code)) return column;
    // Two failures meet here: a column that is listed already is reported under the member class,
    // and a code that no column has under the column class.
    ClsSetCodeVar(column ? *spec_.memberClass : PdmColumn::kClass, typed_.code);
    std::ignore = Accepts(Refusal{column ? text::kSameCodeExists : text::kNoSuchCode, &typed_.code});
    return nullptr;
}

bool ColumnSetDialog::CreateTypedMember() {
    PdmColumn* column = TypedColumn(nullptr);
    if (column) AddMember(*column);
    return column != nullptr;
}

void ColumnSetDialog::AddMember(PdmColumn& column) {
    TblRecord& row = TblAppendRecord(members_.table);
    row.bound = &CreateMember(*CurrentObject(), column);
    // If this row is removed before the next commit, the mark makes CommitMembers delete its link
    // outright instead of calling DeleteMember.
    row.flags.Set(TblRowFlag::New);
    WriteMemberRow(row);
    TblRenumber(members_.table);
    LbxRefreshRows(members_);
    LbxSetCurSel(Window(), spec_.members, TblRecordCount(members_.table) - 1);
    ShowMember();
}

void ColumnSetDialog::RemoveCurrentMember() {
    LbxDeleteCurrentRow(members_);
    ShowMember();
    // Must follow ShowMember, which clears it. While it is set CanModify is false, so text typed
    // after a removal is offered as a new member and not as a change to the row that became
    // current.
    justRemoved_ = true;
}

void ColumnSetDialog::PickColumns() {
    if (!HasValidSet()) return;
    std::unordered_set<std::string> taken;
    // Columns whose codes are in the list already are not offered again.
    for (const auto& row : members_.table.records) taken.emplace(TblGetText(*row, kMemberCode));
    const DlgListOptions options{.multiple = true, .objects = PdmColumnsWithOtherCodes(table_.Columns(), taken)};
    for (ObjHeader& column : DlgListObjects(Window(), Model(), PdmColumn::kClass, options)) {
        OnMemberPicked();
        AddMember(static_cast<PdmColumn&>(column));
    }
}

bool ColumnSetDialog::SettleTypedMember() {
    if (typed_.name == shown_.name && typed_.code == shown_.code) return true;
    ClsSetClassVars(*spec_.memberClass);
    // Read once, so that the question asked and the action taken agree.
    const bool modifies = CanModify();
    const MsgAnswer answer =
        MsgAsk(modifies ? text::kAskModifyFromValues : text::kAskCreateFromValues, MsgButtons::YesNoCancel);
    if (answer == MsgAnswer::Yes) return modifies ? ModifyMember() : CreateTypedMember();
    // No drops the typed text and lets validation go on. Cancel returns false and keeps the text,
    // and ValidateRow then names the code field as the fault.
    if (answer == MsgAnswer::No) ShowMember();
    return answer == MsgAnswer::No;
}

void ColumnSetDialog::CommitMembers(ObjHeader& set) {
    TblTable& rows = members_.table;
    if (!LbxTableHasChanges(rows)) return;
    ObjReorderDependants(set, ObjListOfClass<ObjLink>(LbxRowObjects(rows)));
    for (const auto& row : rows.records) {
        // Reads and clears the flags in one step; members without a flag are not marked modified.
        if (std::exchange(row->flags, {}) != Flags<TblRowFlag>()) ObjMarkModified(*row->Bound<ObjHeader>());
    }
    for (const auto& row : rows.removed) {
        ObjHeader& member = *row->Bound<ObjHeader>();
        row->flags.Has(TblRowFlag::New) ? ObjDelete(member) : DeleteMember(member);
    }
    // Comes after the loop, which still needs the removed rows to reach their objects.
    TblFreeRemovedRecords(rows);
    ObjMarkModified(set);
    ObjRedrawSymbols(table_);
}

bool ColumnSetDialog::ConfirmDelete() {
    // New objects are discarded while the rows that refer to them still exist; clearing the list
    // comes second.
    LbxDiscardNewRowObjects(members_.table);
    LbxClearTable(members_);
    ShowMember();
    return true;
}

// Only changes to the members are asked about.
bool ColumnSetDialog::OnCancel() {
    LbxGridEndEdit(Grid());
    if (!LbxConfirmCancelChanges(members_.table)) return false;
    LbxDiscardNewRowObjects(members_.table);
    // The flags and removed records of the sets go before the base class runs, so it finds no
    // pending set changes in the grid.
    for (const auto& row : Table().records) row->flags = {};
    TblFreeRemovedRecords(Table());
    const bool cancelled = ListDialog::OnCancel();
    ObjRedrawSymbols(table_);
    return cancelled;
}

}  // namespace qv
