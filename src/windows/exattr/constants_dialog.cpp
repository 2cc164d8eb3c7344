// The list of constants, and the chooser that offers the constants of one type.
#include "engine/core/messages.h"
#include "engine/core/variables.h"
#include "engine/exattr/texts.h"
#include "windows/exattr/dialogs.h"
#include "windows/exattr/exattr_ids.h"
#include "windows/exattr/fields.h"
#include "windows/shell/app_state.h"
#include "windows/shell/list_binding.h"

namespace qv {
namespace {

// These are indexes into kConstantColumns, so both must keep the same order.
enum { kName, kType, kValue, kReserved };

// Two tables, because the titles are fixed at compile time. Without a title the last column still
// exists, so kReserved remains a valid index and the flag is carried along.
template <bool ReservedShown>
constexpr ListColumn kConstantColumns[] = {
    TextColumn({.title = "Name", .width = 90, .length = kMaxNameLength}),
    TextColumn({.title = "Type", .width = 60, .control = IDC_EXA_CONSTANTS_TYPE, .length = 20}),
    TextColumn({.title = "Value", .width = 118, .length = 80, .button = GridCellButton::Pick}),
    CheckColumn({.title = ReservedShown ? "R" : nullptr}),
};

template <bool ReservedShown>
constexpr ListSpec kConstantList{.templateId = IDD_EXA_CONSTANTS,
                                 .helpContext = IDH_EXA_CONSTANTS,
                                 .gridId = IDC_EXA_CONSTANTS_GRID,
                                 .columns = kConstantColumns<ReservedShown>};

class ConstantsDialog : public ExaGridDialog {
public:
    // Ctrl is read once here to choose the columns, and again in CheckRow each time a row is
    // checked.
    explicit ConstantsDialog(ExaAttributeSet& set)
        : ExaGridDialog(AppIsCtrlDown() ? kConstantList<true> : kConstantList<false>, set,
                        {IDC_EXA_CONSTANTS_BY_NAME, IDC_EXA_CONSTANTS_BY_TYPE, IDC_EXA_CONSTANTS_TYPE}) {}

private:
    void FillRows() override {
        for (const ExaConstantRow& constant : ExaConstantRows(Set())) {
            TblRecord& row = TblAppendRecord(Table());
            // The id ties the row to its stored constant, even after the user has changed the
            // name.
            row.tag = constant.id;
            TblSetText(row, kName, constant.name);
            TblSetText(row, kType, constant.type);
            TblSetText(row, kValue, constant.value);
            TblSetCheck(row, kReserved, constant.reserved);
        }
    }

    // Returns the first fault found, with the column to blame. The name and type are tested first
    // because the later comparisons build on them.
    LbxRowFault CheckRow(TblRecord& row) override {
        const std::string_view name = TblGetText(row, kName);
        if (name.empty()) return Refuse(text::kNameMustBeEntered, kName);
        if (const LbxRowFault fault = CheckType(row, kType)) return fault;
        const std::string_view type = TblGetText(row, kType);
        // The variables are set before any message that may name the constant is given.
        VarSet("NAME", name);
        VarSet("TYPE", type);
        for (const auto& other : Table().records) {
            // Only the pair must be unique: MAX of type A and MAX of type B may stand side by
            // side, as may names that differ in case.
            if (other.get() != &row && TblGetText(*other, kName) == name && TblGetText(*other, kType) == type)
                return Refuse(text::kExaSameConstant, kName);
        }
        const ExaConstant* stored = ExaFindConstantById(Set(), RecordId(row));
        // Applies to a constant stored as reserved whose row is still ticked: name and type are
        // fixed, but the value may change. Holding Ctrl lifts this, and a new row has no stored
        // constant to compare with.
        if (stored && stored->reserved && TblGetCheck(row, kReserved) && !AppIsCtrlDown()) {
            if (stored->name != name) return Refuse(text::kExaReservedConstantName, kName);
            if (stored->type != type) return Refuse(text::kExaReservedConstantType, kType);
        }
        return kRowIsValid;
    }

    void OnRowValid(TblRecord& row) override {
        MarkReserved(row, kReserved);
        // The record was handled outside the grid, so the row on show has to be refreshed.
        LbxGridRefreshCurrentRow(Grid());
    }

    void OnPickRequest() override {
        TblRecord* row = CurrentRow();
        // A row with a fault opens no chooser, since the type decides which values are offered.
        if (!row || !ValidateCurrentRow()) return;
        const std::string type = Item(IDC_EXA_CONSTANTS_TYPE).GetText();
        const std::optional<std::string> value =
            ExaPickValue(Window(), Set(), type, TblGetText(*row, kValue), ExaExpand::No);
        if (value) LbxGridSetCellValue(Grid(), kValue, *value);
    }

    // The last member tells whether the row is new or modified. Static, so that Apply can pass it
    // to RowsAndRemoved as a plain function.
    static ExaConstantRow RowOf(const TblRecord& row) {
        return {RecordId(row),
                TblGetText(row, kName),
                TblGetText(row, kType),
                TblGetText(row, kValue),
                TblGetCheck(row, kReserved),
                row.flags.HasAny({TblRowFlag::New, TblRowFlag::Modified})};
    }

    // Until this runs, the edits live in the grid's table and the set is untouched.
    bool Apply() override {
        const auto [rows, removed] = RowsAndRemoved(RowOf);
        ExaApplyConstantRows(Set(), rows, removed);
        return ListDialog::Apply();
    }
};

// The rows of the chooser.
enum { kChoiceNumber, kChoiceName, kChoiceValue };

class ChooseConstantDialog : public Dialog {
public:
    // Type and value are copied, while the set is kept by reference and must outlive the dialog.
    // No value means that constants of any value are listed; an empty value lists those whose
    // value is empty.
    ChooseConstantDialog(ExaAttributeSet& set, std::string_view type, std::optional<std::string_view> value)
        : Dialog(IDD_EXA_CHOOSE_CONSTANT), set_(set), type_(type) {
        if (value) value_ = *value;
        BindText(IDC_EXA_CHOOSE_TYPE, [this] { return type_.str(); });
        OnClick(IDC_EXA_CHOOSE_DEFINE, [this] {
            // The user may have added or removed constants there, so the list is built again.
            if (ExaOpenConstantsDialog(Window(), set_)) Fill();
        });
        OnNotify(IDC_EXA_CHOOSE_LIST, LBN_DBLCLK, [this] { End(OnOk() ? IDOK : IDCANCEL); });
    }

    std::optional<NameText> chosen;

private:
    void OnInit() override {
        // Set before Fill, which sorts by it.
        list_.table.sortColumn = kChoiceName;
        LbxBindTable(list_, Window(), IDC_EXA_CHOOSE_LIST);
        Fill();
        Item(IDC_EXA_CHOOSE_LIST).Focus();
    }

    void Fill() {
        LbxClearTable(list_);
        for (const ExaConstant& constant : ExaLive(set_.constants)) {
            // The type is compared without regard to case, the value exactly.
            if (!StrEqualNoCase(constant.type, type_) || (value_ && constant.value != *value_)) continue;
            TblRecord& row = TblAppendRecord(list_.table);
            row.tag = constant.id;
            TblSetText(row, kChoiceName, constant.name);
            TblSetText(row, kChoiceValue, constant.value);
        }
        // Sorted before numbering, so that the row numbers run from top to bottom in the order
        // shown.
        TblSort(list_.table);
        TblRenumber(list_.table);
        LbxRefreshRows(list_);
        LbxShowRow(list_, 0);
    }

    bool OnOk() override {
        const TblRecord* row = LbxGetCurrentRow(list_);
        // With no current row the choice stays empty, yet the dialog still closes as accepted.
        if (row) chosen = TblGetText(*row, kChoiceName);
        return true;
    }

    ExaAttributeSet& set_;
    ExaTypeText type_;
    std::optional<ExaValueText> value_;
    // The columns follow the order of kChoiceNumber, kChoiceName and kChoiceValue.
    LbxBinding list_{{{.type = TblColumnType::RowNumber, .width = 18},
                      {.length = kMaxNameLength, .width = 96},
                      {.length = 80, .width = 124}}};
};

}  // namespace

bool ExaOpenConstantsDialog(HWND owner, ExaAttributeSet& set) {
    return ConstantsDialog(set).Run(owner);
}

std::optional<NameText> ExaChooseConstant(HWND owner, ExaAttributeSet& set, std::string_view type,
                                          std::optional<std::string_view> value) {
    // Without a type there is nothing to list, so no dialog opens.
    if (type.empty()) return std::nullopt;
    ChooseConstantDialog dialog(set, type, value);
    if (!dialog.Run(owner)) return std::nullopt;
    // Also empty when the user accepted without a current row, so callers cannot tell that from
    // Cancel.
    return dialog.chosen;
}

}  // namespace qv
