// The columns of one table.
#include "engine/core/messages.h"
#include "engine/pdm/column_edits.h"
#include "engine/pdm/references.h"
#include "engine/pdm/target.h"
#include "windows/modelkit/domain_field.h"
#include "windows/modelkit/kit_dialogs.h"
#include "windows/modelkit/type_fields.h"
#include "windows/pdm/dialog_ids.h"
#include "windows/pdm/dialogs.h"
#include "windows/pdm/extensions.h"
#include "windows/shell/common_dialogs.h"
#include "windows/shell/list_dialog.h"

namespace qv {

namespace text {
inline constexpr Text kPdmColumnsCaption{3106, " Columns of Table : %@OBJTNAME% "};
inline constexpr Text kPdmAskReplaceColumn{
    3160, "Do you want to replace the column \"%@OBJTCODE%\" by another foreign key column ?"};
inline constexpr Text kPdmChooseReplacement{3161, " Choose a Column to Replace \"%@OBJTCODE%\" "};
}  // namespace text

namespace {

constexpr TypeFieldIds kTypeIds{IDC_COLUMNS_TYPE, IDC_COLUMNS_LENGTH, IDC_COLUMNS_PRECISION};
// Posted to the type field once the grid has finished with a type typed into its cell.
constexpr int kTypeWasTyped = 0x7FE0;

// Positions in kColumns, which must keep this order. The last two columns of the grid have no name
// here because no code below addresses them.
enum { kName, kCode, kLabel, kType, kLength, kPrecision, kPrimary, kForeign, kMandatory };
constexpr ListColumn kColumns[] = {
    NameColumn(82),
    CodeColumn(81),
    MemberColumn<&PdmColumn::label>({.control = IDC_COLUMNS_LABEL}),
    // Typed in the cell as in the Data Type field; "..." opens the field's list.
    MemberColumn<&PdmColumn::dataType>(
        {.title = "Type", .width = 50, .control = IDC_COLUMNS_TYPE, .button = GridCellButton::Pick}),
    MemberColumn<&PdmColumn::length>({.control = IDC_COLUMNS_LENGTH, .length = 8}),
    MemberColumn<&PdmColumn::precision>({.control = IDC_COLUMNS_PRECISION, .length = 2}),
    MemberColumn<&PdmColumn::primary>({.title = "P", .control = IDC_COLUMNS_PRIMARY}),
    MemberColumn<&PdmColumn::foreign>({.title = "F", .control = IDC_COLUMNS_FOREIGN}),
    MemberColumn<&PdmColumn::mandatory>({.title = "M", .control = IDC_COLUMNS_MANDATORY}),
    MemberColumn<&PdmColumn::displayed>({.title = "D", .control = IDC_COLUMNS_DISPLAY, .initiallyChecked = true}),
    AnnotationColumn(),
};

constexpr ListSpec kList{.templateId = IDD_COLUMN_LIST,
                         .helpContext = IDH_COLUMN_LIST,
                         .gridId = IDC_COLUMNS_GRID,
                         .columns = kColumns,
                         .objectClass = &PdmColumn::kClass,
                         .uniqueNames = false};

// Edits collect in the rows of the grid, and ApplyRow carries each to its column. Some things do
// not wait for that: new columns and copies are created in the table at once, and a domain is
// attached as soon as its row is valid. The type, length and precision fields are shared by the
// grid, the coupling of type text and sizes, and the domain field, through kTypeIds.
class ColumnListDialog : public ListDialog {
public:
    explicit ColumnListDialog(PdmTable& table) : ListDialog(kList, table.Model()), table_(table) {
        SetCaption(text::kPdmColumnsCaption);
        PdmCoupleTypeFields(*this, kTypeIds);
        // Leaving the combo box brings the type and both sizes into the row together.
        OnNotify(IDC_COLUMNS_TYPE, CBN_KILLFOCUS, [this] { LbxGridCommitRow(Grid()); });
        OnNotify(IDC_COLUMNS_TYPE, kTypeWasTyped, [this] { PdmCommitTypeFromCell(Grid(), kTypeIds); });
        EnableWithRows({IDC_COLUMNS_DOMAIN, IDC_COLUMNS_PICK_DOMAIN});
        OnClick(IDC_COLUMNS_PICK_DOMAIN, [this] { PickDomain(); });
        OnClick(IDC_ADD, [this] { AddCopies(); });
        OnRowClick<PdmColumn>(IDC_CHECK, [this](PdmColumn& column) { EditCheckParameters(column); });
        OnValidRow(IDC_COLUMNS_ALT_KEYS, [this] {
            // Supplies the table's name for the caption of the dialog opened next.
            ClsSetNameVar(PdmTable::kClass, table_.Name());
            PdmOpenAltKeyDialog(Window(), table_);
        });
        OnRowClick<PdmColumn>(
            IDC_EXTENDED, [this](PdmColumn& column) { PdmExtensions().editAttributeValues(Window(), column); },
            [this] { return PdmCanEditAttributeValues(table_); });
    }

private:
    DataTypeFields DefaultType() const { return PdmGetDefaultDataType(PdmDefinitionOf(table_)); }

    void OnInit() override {
        // The combo box gets its types before the base class sets up the list.
        PdmFillDataTypeCombo(Window(), IDC_COLUMNS_TYPE, PdmDefinitionOf(table_));
        Item(IDC_COLUMNS_DOMAIN).LimitText(kMaxNameLength);
        ListDialog::OnInit();
    }

    void FillRows() override {
        for (PdmColumn& column : table_.Columns()) AddRow(column);
    }

    // The domain is not a column of the grid, so its field is filled by hand here. A row without
    // an object, or a column without a live domain, shows it as empty.
    void OnRowShown(TblRecord& row) override {
        const auto* column = row.Bound<PdmColumn>();
        const PdmDomain* domain = column ? column->LiveDomain() : nullptr;
        Item(IDC_COLUMNS_DOMAIN).SetText(domain ? domain->Code() : NameText());
        KitBlankZeroSizes(Window(), kTypeIds);
    }

    void OnRowCommitted(TblRecord& row) override {
        // A row never keeps an empty type. The default replaces the sizes too: a length of 10
        // typed without a type gives way to the default length.
        if (!TblGetText(row, kType).empty()) return;
        const DataTypeFields type = DefaultType();
        TblSetText(row, kType, type.code);
        TblSetLong(row, kLength, type.length);
        TblSetLong(row, kPrecision, type.precision);
    }

    void OnTextTyped(TblRecord&, int column) override {
        if (column == kType) Item(IDC_COLUMNS_TYPE).PostNotify(kTypeWasTyped);
    }

    void OnPickRequest() override {
        const DlgItem type = Item(IDC_COLUMNS_TYPE);
        type.Focus();
        type.Send(CB_SHOWDROPDOWN, TRUE);
    }

    void OnCheckChanged(TblRecord& row, int column) override {
        // A primary column is mandatory: checking P also checks M, and clearing M while P is
        // checked sets it again. Clearing P leaves M as it is.
        if ((column == kPrimary || column == kMandatory) && TblGetCheck(row, kPrimary))
            LbxGridSetCellCheck(Grid(), kMandatory, true);
    }

    // Returns the id of the control at fault, or kRowIsValid. Creating an unknown domain is
    // offered last, when the domain has passed its check and the type field is filled.
    LbxRowFault CheckRow(TblRecord& row) override {
        if (!domain_.Check(row.Bound<PdmColumn>())) return IDC_COLUMNS_DOMAIN;
        if (Item(IDC_COLUMNS_TYPE).GetText().empty()) KitShowTypeFields(Window(), kTypeIds, DefaultType());
        domain_.OfferCreation(row.Bound<PdmColumn>());
        return kRowIsValid;
    }

    ObjHeader* CreateObject(TblRecord&) override { return &Created(PdmCreateColumn(table_)); }

    // Attaching gives the column the domain's type at once; the row has the one that the user chose to keep.
    void OnRowValid(TblRecord& row) override {
        auto* column = row.Bound<PdmColumn>();
        if (!column) return;
        // Compared after Attach to see whether the domain really changed. Only then is the row
        // marked, so that its own type is written over the one the domain has brought.
        const PdmDomain* before = column->LiveDomain();
        domain_.Attach(*column);
        if (column->LiveDomain() != before) row.flags.Set(TblRowFlag::Modified);
    }

    void PickDomain() {
        const auto* domain = DlgListObjectsSimple<PdmDomain>(Window(), Model());
        if (!domain) return;
        // The domain is only put into the fields here; the commit takes them into the row, and
        // OnRowValid does the attaching.
        domain_.Show(*domain);
        LbxGridCommitRow(Grid());
    }

    void AddCopies() {
        // Comes first because the code in the current row counts as taken too.
        if (!ValidateCurrentRow()) return;
        std::unordered_set<std::string> taken;
        // Codes are read from the rows, not from the columns, so that edits not yet applied count.
        // After renaming ID to KEY in the grid, KEY is taken and ID is free again.
        for (const auto& row : Table().records) taken.emplace(TblGetText(*row, kCode));
        const DlgListOptions options{.multiple = true,
                                     .objects = PdmColumnsWithOtherCodes(MdlListOfClass<PdmColumn>(Model()), taken),
                                     .excluded = LbxRowObjects(Table())};
        ObjList<> copies;
        for (const ObjHeader& source : DlgListObjects(Window(), Model(), PdmColumn::kClass, options)) {
            // Each copy belongs to the table from here on, while its row follows for all copies
            // together after the loop.
            copies.Append(Created(PdmAddColumnCopy(table_, static_cast<const PdmColumn&>(source))));
        }
        AppendRows(copies);
    }

    void EditCheckParameters(PdmColumn& column) {
        TblRecord& row = *CurrentRow();
        CheckParamsDraft draft;
        draft.name = TblGetText(row, kName);
        draft.code = TblGetText(row, kCode);
        // Type and sizes come from the row, since the column may still have the old ones; the
        // check parameters come from the column.
        draft.Values() = {column.Checks(), TblGetText(row, kType), TblGetInt(row, kLength), TblGetInt(row, kPrecision)};
        if (KitEditCheckParameters(Window(), column, draft)) row.flags.Set(TblRowFlag::Modified);
    }

    // True lets the deletion go on. The question comes up only for a foreign column, and only if
    // the list has another foreign column that could take its place.
    bool ConfirmDelete() override {
        const auto* column = CurrentObject<PdmColumn>();
        if (!column || !column->foreign) return true;
        ObjList<> others;
        for (const PdmColumn& other : ObjListOfClass<PdmColumn>(LbxRowObjects(Table()))) {
            if (other.foreign && &other != column) others.Append(other);
        }
        if (others.empty()) return true;

        ClsSetCodeVar(PdmColumn::kClass, column->Code());
        const MsgAnswer answer = MsgAsk(text::kPdmAskReplaceColumn, MsgButtons::YesNoCancel);
        // No deletes without a replacement, and Cancel keeps the column. Closing the next list
        // without a choice keeps it too.
        if (answer != MsgAnswer::Yes) return answer == MsgAnswer::No;
        const DlgListOptions options{.title = text::kPdmChooseReplacement, .objects = others};
        auto* chosen = ObjCast<PdmColumn>(DlgListObjects(Window(), Model(), PdmColumn::kClass, options).First());
        // Only noted here; RemoveObject uses it when the column is really deleted.
        if (chosen) replacements_[column] = chosen;
        return chosen != nullptr;
    }

    void ApplyRow(TblRecord& row) override {
        const auto* column = row.Bound<PdmColumn>();
        if (!column) return;
        // A copy of name and code, taken before the base class overwrites them; without it the
        // comparison below would find no change.
        const NameAndCode old(*column);
        ListDialog::ApplyRow(row);
        if (column->Name() != old.name || column->Code() != old.code)
            PdmPropagateKeyRename(*column, old.name, old.code, false);
    }

    void RemoveObject(ObjHeader& object) override {
        // For a column without a recorded replacement, the lookup adds an empty handle, and the
        // column is deleted without one.
        PdmDeleteColumn(static_cast<PdmColumn&>(object), replacements_[&object].Get());
    }

    bool Apply() override {
        // The order of the rows becomes the order of the columns in the table.
        const auto order = ObjListOfClass<ObjLink>(LbxRowObjects(Table()));
        ObjReorderDependants(table_, order);
        // Every column in the list is marked, including those whose place has not changed.
        for (ObjLink& column : order) ObjMarkModified(column);
        if (!ListDialog::Apply()) return false;
        // Runs only when the base class has applied the rows, because it works on the finished
        // columns.
        PdmFinishColumnEdits(table_);
        return true;
    }

    // Attaching a domain is not taken back, and shows in the symbol.
    void OnDestroy() override { ObjRedrawSymbols(table_); }

    PdmTable& table_;
    // Built from the grid and the model of the base class, which is complete before the members
    // are.
    DomainField<PdmColumn> domain_{Grid(), Model(), IDC_COLUMNS_DOMAIN, kTypeIds};
    // Filled by ConfirmDelete and read by RemoveObject.
    std::unordered_map<const ObjHeader*, Handle<PdmColumn>> replacements_;  // By the deleted column.
};

}  // namespace

bool PdmOpenColumnListDialog(HWND owner, PdmTable& table) {
    return ColumnListDialog(table).Run(owner);
}

}  // namespace qv
