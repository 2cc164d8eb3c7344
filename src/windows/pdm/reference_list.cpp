// The list of references.
#include "engine/diagram/symbols/object_symbols.h"
#include "engine/pdm/drafts.h"
#include "engine/pdm/references.h"
#include "engine/pdm/symbols.h"
#include "windows/pdm/dialog_ids.h"
#include "windows/pdm/dialogs.h"
#include "windows/pdm/extensions.h"
#include "windows/shell/common_dialogs.h"
#include "windows/shell/list_dialog.h"

namespace qv {

namespace text {
inline constexpr Text kPdmChildMustBeEntered{26527, "The Child table must be entered !"};
inline constexpr Text kPdmParentMustBeEntered{26528, "The Parent table must be entered !"};
}  // namespace text

namespace {

// Positions in kColumns; the two lists must keep the same order, since cells are read and written
// by these numbers.
enum { kName, kCode, kParent, kChild };
constexpr ListColumn kColumns[] = {
    NameColumn(123),
    CodeColumn(123),
    TextColumn({.control = IDC_REFERENCES_PARENT}),
    TextColumn({.control = IDC_REFERENCES_CHILD}),
};

constexpr ListSpec kList{.templateId = IDD_REFERENCE_LIST,
                         .helpContext = IDH_REFERENCE_LIST,
                         .gridId = IDC_REFERENCES_GRID,
                         .columns = kColumns,
                         .objectClass = &PdmReference::kClass,
                         .uniqueNames = false,
                         .ofSubModel = true};

// Lists references and creates new ones from two typed table codes. A new row passes CheckRow,
// then CreateObject, then OnRowValid, which migrates the keys. ApplyRow later settles the
// reference's place in the model and its symbol, while DiscardObject undoes a creation.
class ReferenceListDialog : public ListDialog {
public:
    explicit ReferenceListDialog(PdmDocument& document) : ListDialog(kList, document.model), document_(document) {
        OnClick(IDC_REFERENCES_PICK_PARENT, [this] { PickTable(kParent); });
        OnClick(IDC_REFERENCES_PICK_CHILD, [this] { PickTable(kChild); });
        // The pick buttons fill in a row that has no reference yet; a row with one has its tables
        // fixed.
        EnableWhen({IDC_REFERENCES_PICK_PARENT, IDC_REFERENCES_PICK_CHILD},
                   [this] { return CurrentRow() && !CurrentObject(); });
        OnValidRow(IDC_REFERENCES_DEFINE, [this] { EditReference(PdmOpenReferenceDialog); });
        OnValidRow(IDC_REFERENCES_INTEGRITY, [this] { EditReference(PdmOpenIntegrityDialog); });
        OnRowClick<PdmReference>(
            IDC_EXTENDED, [this](PdmReference& reference) { PdmExtensions().editAttributeValues(Window(), reference); },
            [this] { return PdmCanEditAttributeValues(Model()); });
    }

private:
    // It always opens in the order of the codes.
    void OnInit() override {
        // The base class prepares the list first. Then the radio button, the sort column and the
        // order of the records are set to agree, and the grid is loaded again to show the new
        // order.
        ListDialog::OnInit();
        CheckRadioButton(Window(), IDC_SORT_BY_NAME, IDC_SORT_BY_CODE, IDC_SORT_BY_CODE);
        Table().sortColumn = kCode;
        TblSort(Table());
        LbxGridLoadRows(Grid());
    }

    void FillRows() override {
        for (PdmReference& reference : MdlListOfClass<PdmReference>(Model())) {
            // A reference that lacks an end gets no row, which lets ReadRow, Migrate and ApplyRow
            // dereference both tables without a test.
            if (reference.Parent() && reference.Child()) AddRow(reference);
        }
    }

    void ReadRow(TblRecord& row) override {
        const auto* reference = row.Bound<PdmReference>();
        // EditReference sends every record through here, so a row whose reference is not visible
        // must be passed over and keeps its texts.
        if (!ObjIsVisible(reference)) return;
        TblSetText(row, kParent, reference->Parent()->Code());
        TblSetText(row, kChild, reference->Child()->Code());
    }

    // A reference keeps its tables; an end is moved in the diagram.
    void OnRowShown(TblRecord& row) override {
        // Sent for both states, because the same two fields serve each row in turn: a bound row
        // locks them and an unbound one opens them again.
        for (const int id : {IDC_REFERENCES_PARENT, IDC_REFERENCES_CHILD})
            Item(id).Send(EM_SETREADONLY, static_cast<bool>(row.bound));
    }

    void PickTable(int column) {
        // Writes the table's code as if it had been typed; the table is looked up by that code
        // when the row is checked.
        if (const auto* table = DlgListObjectsSimple<PdmTable>(Window(), Model()))
            LbxGridSetCellValue(Grid(), column, table->Code());
    }

    // Reads the field, not the record, so it answers for the current row. Null if no table in the
    // model has the code.
    PdmTable* TypedTable(int id) const { return MdlFindObjectByCode<PdmTable>(Model(), Item(id).GetText()); }

    LbxRowFault CheckTable(int id, const Text& missing) const {
        if (Item(id).GetText().empty()) return Refuse(missing, id);
        // Names the typed code for the message that follows if no table has it.
        ClsSetCodeVar(PdmTable::kClass, Item(id).GetText());
        return TypedTable(id) ? kRowIsValid : Refuse(text::kNoSuchCode, id);
    }

    LbxRowFault CheckRow(TblRecord& row) override {
        // The tables of an existing reference can't be edited here, so there is nothing to check.
        if (row.bound) return kRowIsValid;
        // The condition relies on kRowIsValid counting as false: any other value is a fault and is
        // returned before the child is looked at.
        if (const LbxRowFault fault = CheckTable(IDC_REFERENCES_PARENT, text::kPdmParentMustBeEntered)) return fault;
        return CheckTable(IDC_REFERENCES_CHILD, text::kPdmChildMustBeEntered);
    }

    ObjHeader* CreateObject(TblRecord&) override {
        // Dereferences both lookups without a test, which holds because CheckRow has found both
        // tables for a row without an object.
        return &Created(PdmCreateReference(*TypedTable(IDC_REFERENCES_PARENT), *TypedTable(IDC_REFERENCES_CHILD)));
    }

    void OnRowValid(TblRecord& row) override {
        // The row may just have received its reference, so the two table fields are set again, now
        // read-only.
        OnRowShown(row);
        if (auto* reference = row.Bound<PdmReference>(); ObjIsVisible(reference)) Migrate(*reference);
    }

    void Migrate(PdmReference& reference) {
        PdmTable& child = *reference.Child();
        // Columns and joins are noted before the migration, as the difference afterwards is what
        // tells which columns it made. If the child had A and B and now has A, B and C, then C
        // goes into migrated_.
        const ObjSet columnsBefore(child.Columns());
        const std::vector<PdmJoin*> joinsBefore = reference.Joins().Pointers();
        PdmMigrateReferenceKeys(reference, PdmGetAutoMigrFkey());
        // The same joins in the same order mean that nothing was migrated; the child is then
        // neither marked as modified nor redrawn.
        if (reference.Joins().Pointers() == joinsBefore) return;
        for (const PdmColumn& column : child.Columns()) {
            if (!columnsBefore.Contains(column)) migrated_.Add(column);
        }
        ObjMarkModified(child);
        ObjRedrawSymbols(child);
        PdmRefreshReferenceSymbols(reference);
    }

    // Only the columns that were made for it go with it: the child may have had others before.
    void DiscardObject(ObjHeader& object) override {
        ObjList<PdmColumn> columns;
        // The columns are collected while the reference still exists, because its joins are the
        // way to them. Of joined columns A and C, where C alone is in migrated_, C is the one
        // collected.
        for (const PdmJoinedColumns& joined : static_cast<PdmReference&>(object).JoinedColumns()) {
            if (migrated_.Contains(joined.child)) columns.Append(joined.child);
        }
        // Held until the function returns, so it covers the deletion of the reference as well as
        // that of the columns.
        const auto keepColumns = PdmSuspendAutoMigr();
        ObjDelete(object);
        for (PdmColumn& column : columns) {
            // Fetched before the column may be deleted, since the table is still needed for
            // redrawing.
            const PdmTable& table = *column.Table();
            // A column still marked as foreign after the reference is gone is kept.
            if (!column.foreign) ObjDelete(column);
            ObjRedrawSymbols(table);
        }
    }

    // Takes either of the two dialog functions, which share one signature, so that both buttons
    // get the same handling of the row afterwards.
    void EditReference(bool (*edit)(HWND, MdlModel&, PdmReference&)) {
        auto* reference = CurrentObject<PdmReference>();
        if (!ObjIsVisible(reference)) return;
        // A copy, because the dialog writes to the reference itself. A cell is set afterwards if
        // its value differs from this copy.
        const NameAndCode before(*reference);
        if (edit(Window(), Model(), *reference)) {
            if (reference->Name() != before.name) LbxGridSetCellValue(Grid(), kName, reference->Name());
            if (reference->Code() != before.code) LbxGridSetCellValue(Grid(), kCode, reference->Code());
        }
        // The tables can be recoded from there, whichever way it ends.
        for (const auto& row : Table().records) ReadRow(*row);
        // Brings the fields of the current row into step with the records that were just read
        // again.
        LbxGridShowRow(Grid(), Table().current);
    }

    void ApplyRow(TblRecord& row) override {
        auto* reference = row.Bound<PdmReference>();
        if (!ObjIsVisible(reference)) return;
        ListDialog::ApplyRow(row);
        const PdmTable& parent = *reference->Parent();
        const PdmTable& child = *reference->Child();
        // If either table is not the model's own, the reference is taken out of this model.
        if (!MdlHasOwnObject(Model(), parent) || !MdlHasOwnObject(Model(), child)) SubRemoveObject(Model(), *reference);
        // A reference is drawn between two table symbols, so it is connected and shown only where
        // both are visible.
        if (ObjIsShownInModel(parent, Model()) && ObjIsShownInModel(child, Model())) {
            PdmConnectReference(document_, document_.graph, *reference);
            ObjShowSymbolIn(*reference, Model());
        }
        PdmRefreshReferenceSymbols(*reference);
    }

    void RemoveObject(ObjHeader& object) override {
        const auto& reference = static_cast<PdmReference&>(object);
        // Removing from a submodel is recorded as a detachment, from the whole model as a
        // deletion. The record is written first, while the reference is still there to be
        // described.
        if (MdlIsSubModel(Model())) {
            JnlRecordDetachRefr(Model(), reference);
        } else {
            JnlRecordDeleteRefr(reference);
        }
        ListDialog::RemoveObject(object);
    }

    PdmDocument& document_;
    // Columns that Migrate added to child tables while this dialog was open. DiscardObject
    // consults it to leave older columns alone.
    ObjSet migrated_;
};

}  // namespace

bool PdmOpenReferenceListDialog(HWND owner, PdmDocument& document) {
    return ReferenceListDialog(document).Run(owner);
}

}  // namespace qv
