// Reference Definition and Referential Integrity.
#include "engine/core/messages.h"
#include "engine/pdm/drafts.h"
#include "windows/pdm/dialog_ids.h"
#include "windows/pdm/dialog_texts.h"
#include "windows/pdm/dialogs.h"
#include "windows/pdm/extensions.h"
#include "windows/shell/common_dialogs.h"
#include "windows/shell/list_binding.h"
#include "windows/shell/object_texts.h"

namespace qv {
namespace {

// What both dialogs begin with: a button for each of the two tables.
class ReferenceDialogBase : public Dialog {
protected:
    ReferenceDialogBase(int templateId, int helpContext, MdlModel& model, PdmReference& reference)
        : Dialog(templateId, helpContext), model_(model), reference_(&reference) {}

    // Dereferences both ends of the reference, so it must have a parent and a child. The two
    // functions that open these dialogs test this before they construct one.
    void BindTables(int parentId, int childId) {
        BindTable(parentId, *reference_->Parent());
        BindTable(childId, *reference_->Child());
    }

    // A nested dialog may have changed the columns and with them the joins, or have deleted the reference.
    void AfterNestedDialog() {
        // The return keeps OnJoinsChanged from reading a reference that is gone. When one of these
        // dialogs has opened the other, both come through here, so each closes in turn.
        if (!ObjIsVisible(reference_.Get())) return End(IDCANCEL);
        OnJoinsChanged();
    }
    // Empty for a dialog that shows no joins; ReferenceDialog overrides it to bring its list up to
    // date.
    virtual void OnJoinsChanged() {}

    // Passed on to the table dialog. Like the tables captured by the buttons, it is held by
    // reference and has to outlive the dialog.
    MdlModel& model_;
    Handle<PdmReference> reference_;

private:
    void BindTable(int id, PdmTable& table) {
        // Windows takes a single & in a button's caption as the mark of its access key. Doubling
        // it keeps the code readable: R&D is set as R&&D and appears as R&D.
        BindText(id, [&table] { return StrReplaceAll(table.Code(), "&", "&&"); });
        OnClick(id, [this, &table] {
            PdmOpenTableDialog(Window(), model_, table);
            AfterNestedDialog();
        });
    }
};

// Edits a draft of the rules, name and code. The reference itself is written when the dialog is
// accepted, through PdmApplyIntegrity, whose result is handed back to the accept step.
class IntegrityDialog : public ReferenceDialogBase {
public:
    // The title comes separately from the reference because the caller may hold a name and code
    // that are not stored yet: ReferenceDialog passes its own draft, PdmOpenIntegrityDialog the
    // stored values.
    IntegrityDialog(MdlModel& model, PdmReference& reference, const NameAndCode& title)
        : ReferenceDialogBase(IDD_INTEGRITY, IDH_INTEGRITY, model, reference), draft_(reference, title) {
        using enum PdmIntegrityRule;
        BindTables(IDC_INTEGRITY_PARENT, IDC_INTEGRITY_CHILD);
        BindNameAndCode(IDC_INTEGRITY_NAME, IDC_INTEGRITY_CODE, draft_);
        BindRadio(draft_.updateRule, {{IDC_UPDATE_RESTRICT, Restrict}, {IDC_UPDATE_CASCADE, Cascade}});
        BindRadio(draft_.deleteRule,
                  {{IDC_DELETE_RESTRICT, Restrict}, {IDC_DELETE_CASCADE, Cascade}, {IDC_DELETE_SET_NULL, SetNull}});
        Bind(IDC_MANDATORY_PARENT, draft_.mandatory);
        Bind(IDC_CHANGE_PARENT, draft_.changeParentAllowed);
        // Disabling the Set Null button below does not change a rule that was already chosen, so
        // the draft is corrected here as well. A mandatory parent means that the child's columns
        // can't be emptied.
        OnChange(IDC_MANDATORY_PARENT, [this] { draft_.ExcludeSetNullIfMandatory(); });
        EnableWhen({IDC_DELETE_SET_NULL}, [this] { return !draft_.mandatory; });
        OnAccept([this] { return PdmApplyIntegrity(*reference_, draft_); });
    }

private:
    void OnInit() override { Item(IDC_INTEGRITY_NAME).Focus(); }

    PdmIntegrityDraft draft_;
};

// A join is made at once, so that the nested dialogs see it; Cancel deletes it again. Deleting one waits for OK.
class ReferenceDialog : public ReferenceDialogBase {
public:
    // The bindings work on draft_ and typed_, while the joins come from the reference itself. The
    // list of joins has no window yet at this point, so it is filled in OnInit.
    ReferenceDialog(MdlModel& model, PdmReference& reference)
        : ReferenceDialogBase(IDD_REFERENCE, IDH_REFERENCE, model, reference), draft_(reference) {
        BindTables(IDC_REFERENCE_PARENT, IDC_REFERENCE_CHILD);
        BindNameAndCode(IDC_REFERENCE_NAME, IDC_REFERENCE_CODE, draft_);
        BindJoins();
        OnClick(IDC_REFERENCE_INTEGRITY, [this] { EditIntegrity(); });
        DlgBindObjectTexts(*this, reference, draft_.name);
        OnClick(IDC_EXTENDED, [this] {
            // Takes the name from the draft, so a name typed but not yet stored is the one in use
            // while the attribute editor is open.
            ClsSetNameVar(PdmReference::kClass, draft_.name);
            PdmExtensions().editAttributeValues(Window(), *reference_);
        });
        EnableWhen({IDC_EXTENDED}, [&model] { return PdmCanEditAttributeValues(model); });
    }

private:
    // Column numbers of the list of joins, in the order in which joins_ lays its columns out.
    enum { kParent, kEquals, kChild };

    void BindJoins() {
        // The two fields are a scratch pad: typing or picking a column changes typed_ and no join.
        // A join comes from New, or from OK after a question.
        Bind(IDC_JOIN_PARENT, typed_.parentCode);
        Bind(IDC_JOIN_CHILD, typed_.childCode);
        OnClick(IDC_JOIN_PICK_PARENT, [this] { PickColumn(*reference_->Parent(), typed_.parentCode); });
        OnClick(IDC_JOIN_PICK_CHILD, [this] { PickColumn(*reference_->Child(), typed_.childCode); });
        OnClick(IDC_NEW, [this] { AddJoin(); });
        OnClick(IDC_JOIN_CLEAR, [this] {
            // Both copies are emptied together, so that OK finds no difference between them and
            // doesn't ask about an unfinished join.
            shown_ = typed_ = {};
            Item(IDC_JOIN_CHILD).Focus();
        });
        OnNotify(IDC_JOINS, LBN_SELCHANGE, [this] { ShowCurrentJoin(); });
        OnJoinClick(IDC_DELETE, [this] { LbxDeleteCurrentRow(joins_); });
        OnJoinClick(IDC_MOVE_UP, [this] { LbxMoveRowUp(joins_); });
        OnJoinClick(IDC_MOVE_DOWN, [this] { LbxMoveRowDown(joins_); });
        for (const int id : {IDC_FIRST_ROW, IDC_PREVIOUS_ROW, IDC_NEXT_ROW, IDC_LAST_ROW}) {
            OnJoinClick(id, [this, id] { LbxMoveSelection(Window(), IDC_JOINS, id); });
        }
        EnableWhen({IDC_DELETE}, [this] { return LbxGetCurrentRow(joins_) != nullptr; });
    }

    // Registers two handlers for one button and relies on them running in that order: the action
    // first changes the current row, then the fields are loaded from whichever row is current
    // afterwards.
    void OnJoinClick(int id, Action action) {
        OnClick(id, std::move(action));
        OnClick(id, [this] { ShowCurrentJoin(); });
    }

    void OnInit() override {
        // The list must be tied to its control before OnJoinsChanged refreshes it and selects a
        // row.
        LbxBindTable(joins_, Window(), IDC_JOINS);
        OnJoinsChanged();
        Item(IDC_JOIN_PARENT).Focus();
    }

    // Brings the rows into step with the reference, and keeps their order.
    void OnJoinsChanged() override {
        TblTable& table = joins_.table;
        // Rows of deleted pairs go first, because WriteRow below follows each remaining pair to
        // its two columns.
        std::erase_if(table.records, [](const auto& row) { return !ObjIsVisible(row->template Bound<ObjHeader>()); });
        const ObjSet listed(LbxRowObjects(table));
        for (const PdmJoinedColumns& joined : reference_->JoinedColumns()) {
            // A pair whose row was deleted here stays on the reference until OK, so without the
            // second test it would come back. With rows A, B, C, where B is deleted and a nested
            // dialog adds D, the list becomes A, C, D.
            if (!listed.Contains(joined.pair) && !LbxIsObjectInDeletedRows(table, joined.pair))
                TblAppendRecord(table).bound = &joined.pair;
        }
        // Rows that were already listed are written again too, since a nested dialog may have
        // changed the code of a column.
        for (const auto& row : table.records) WriteRow(*row);
        LbxRefreshRows(joins_);
        if (joins_.CurrentIndex() < 0) LbxSetCurSel(Window(), IDC_JOINS, 0);
        // Reloads the fields if the user has typed nothing new; a half-entered join survives the
        // nested dialog.
        if (typed_ == shown_) ShowCurrentJoin();
    }

    static void WriteRow(TblRecord& row) {
        const PdmColumnPair& pair = *row.Bound<PdmColumnPair>();
        TblSetText(row, kParent, pair.ParentColumn()->Code());
        TblSetText(row, kEquals, "=");
        TblSetText(row, kChild, pair.ChildColumn()->Code());
    }

    void ShowCurrentJoin() {
        const TblRecord* row = LbxGetCurrentRow(joins_);
        // Sets both copies at once, which makes the current row the state that later typing is
        // compared with. Without a current row both become blank.
        shown_ = typed_ = row ? PdmJoinDraft{TblGetText(*row, kParent), TblGetText(*row, kChild)} : PdmJoinDraft{};
        LbxUpdateMoveButtons(Window(), IDC_JOINS);
    }

    void PickColumn(const PdmTable& table, NameText& code) {
        // If no column is picked, the field keeps its text.
        if (const ObjLink* column = DlgListObjectLinks(Window(), PdmColumn::kClass, table)) code = column->Code();
    }

    // The pairs in the order of the rows. Moving a row up or down takes effect through this order
    // when OK passes it to PdmApplyJoins.
    ObjList<PdmColumnPair> ListedPairs() const { return ObjListOfClass<PdmColumnPair>(LbxRowObjects(joins_.table)); }

    bool AddJoin() {
        // The check is given the listed pairs, not those of the reference, so a pair whose row was
        // deleted in this dialog is not among them.
        if (!Accepts(PdmCheckJoin(*reference_, ListedPairs(), typed_))) return false;
        TblRecord& row = TblAppendRecord(joins_.table);
        row.bound = &PdmAddJoin(*reference_, typed_);
        // The mark by which Cancel finds the joins that were made in this dialog.
        row.flags.Set(TblRowFlag::New);
        WriteRow(row);
        LbxRefreshRows(joins_);
        // The new row is the last one: with three rows before, the count is now 4 and the index 3.
        // Selecting it from code sends no LBN_SELCHANGE, hence the explicit call that follows.
        LbxSetCurSel(Window(), IDC_JOINS, TblRecordCount(joins_.table) - 1);
        ShowCurrentJoin();
        return true;
    }

    void EditIntegrity() {
        // The nested dialog starts from the name and code as typed here. Once accepted, they are
        // read back from the reference; otherwise this draft stays as it was.
        if (IntegrityDialog(model_, *reference_, draft_).Run(Window())) draft_ = NameAndCode(*reference_);
        AfterNestedDialog();
    }

    // False when the dialog is to stay.
    bool SettleTypedJoin() {
        if (typed_ == shown_) return true;
        ClsSetClassVars(PdmJoin::kClass);
        // Yes adds the join, and the dialog stays if that is refused. No goes on without the typed
        // values. Cancel stays.
        const MsgAnswer answer = MsgAsk(text::kAskCreateFromValues, MsgButtons::YesNoCancel);
        return answer == MsgAnswer::No || (answer == MsgAnswer::Yes && AddJoin());
    }

    bool OnOk() override {
        // The question about the typed join comes last because Yes creates a join at once; a field
        // or name that fails must stop OK before that.
        if (!CheckFields() || !Accepts(PdmCheckReferenceNameAndCode(*reference_, draft_)) || !SettleTypedJoin())
            return false;
        ObjSetNameAndCode(*reference_, draft_);
        // The listed pairs are collected after SettleTypedJoin, so a join added by its question is
        // included. The pairs of deleted rows are handed over here for the first time.
        PdmApplyJoins(*reference_, ListedPairs(), ObjListOfClass<PdmColumnPair>(LbxDeletedRowObjects(joins_.table)));
        return true;
    }

    bool OnCancel() override {
        if (!LbxConfirmCancelChanges(joins_.table)) return false;
        // Deletes the joins that AddJoin has already put on the reference. The name and code need
        // no undoing, as they were changed in draft_ alone.
        LbxDiscardNewRowObjects(joins_.table);
        return true;
    }

    NameAndCode draft_;
    PdmJoinDraft typed_;
    PdmJoinDraft shown_;  // What the two fields held before the user typed.
    LbxBinding joins_{{{.length = kMaxNameLength, .width = 122},
                       {.length = 1, .width = 14},
                       {.length = kMaxNameLength, .width = 108}}};
};

}  // namespace

bool PdmOpenReferenceDialog(HWND owner, MdlModel& model, PdmReference& reference) {
    // Without both tables no dialog is constructed and the result is false.
    return reference.Parent() && reference.Child() && ReferenceDialog(model, reference).Run(owner);
}

bool PdmOpenIntegrityDialog(HWND owner, MdlModel& model, PdmReference& reference) {
    return reference.Parent() && reference.Child() &&
           IntegrityDialog(model, reference, NameAndCode(reference)).Run(owner);
}

}  // namespace qv
