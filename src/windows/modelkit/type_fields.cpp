/*
 * Moves a data type between three dialog controls and a DataTypeFields value, and checks,
 * normalises and edits it there. Conceptual types are parsed and normalised as a whole, either in
 * the fields or in a modal dialog with one radio button for each standard type. Physical types
 * carry their sizes in the type text, so notifications make the size fields follow the text and
 * the text follow the size fields. The free functions work on a dialog handle and control ids and
 * keep no state, so the controls hold the current value.
 */
#include "windows/modelkit/type_fields.h"

#include "engine/dbms/type_pattern.h"
#include "engine/modelkit/texts.h"
#include "engine/pdm/target.h"
#include "windows/modelkit/kit_ids.h"
#include "windows/shell/list_controls.h"

namespace qv {
namespace {

constexpr Range kLengthRange{.minimum = 0, .maximum = kMaxTypeLength, .blankZero = true};
constexpr Range kPrecisionRange{.minimum = 0, .maximum = kMaxTypePrecision, .blankZero = true};
constexpr TypeFieldIds kDialogFields{IDC_TYPES_CODE, IDC_TYPES_LENGTH, IDC_TYPES_PRECISION};
// Posted to the dialog: a combo box fills its edit field only after it has reported the new selection.
constexpr int kTypeWasChosen = 0x7FF0;

// Text that does not parse counts as 0, without a message; callers that must refuse it check the
// ranges first.
int32_t ReadSize(const DlgItem& field) {
    return DlgParseInt(field.GetText()).value_or(0);
}

void ShowSize(const DlgItem& field, int32_t size) {
    field.SetText(size > 0 ? std::to_string(size) : "");
}

// IsChild is needed for combo boxes, where the focus is in the edit control inside and not in the
// combo itself.
bool HasFocus(const DlgItem& item) {
    return GetFocus() == item.Window() || IsChild(item.Window(), GetFocus());
}

// `type` is both input and result: it changes only in OnOk, after the checks have passed. The
// radio buttons decide which fields are open, and the last one stands for a type typed freely.
class DataTypeDialog : public Dialog {
public:
    explicit DataTypeDialog(const DataTypeFields& given) : Dialog(IDD_DATA_TYPES, IDH_DATA_TYPES), type(given) {
        // The button ids must be consecutive and in the order of CdmStdDataTypes, because Choose
        // subtracts the first id to get the index: the third button gives entry 2.
        for (int id = IDC_TYPES_FIRST; id <= IDC_TYPES_OTHER; ++id) OnClick(id, [this, id] { Choose(id); });
    }

    DataTypeFields type;

private:
    void OnInit() override {
        Item(IDC_TYPES_CODE).LimitText(kMaxNameLength);
        // The limit is the number of digits of the maximum: a maximum of 999 would allow 3
        // characters.
        Item(IDC_TYPES_LENGTH).LimitText(std::to_string(kMaxTypeLength).size());
        Item(IDC_TYPES_PRECISION).LimitText(std::to_string(kMaxTypePrecision).size());
        // Formatting and parsing the given fields finds the matching standard type. If there is
        // none, only the code is kept and both sizes start out empty.
        const auto parsed = CdmParseDataType(CdmFormatDataType(type.code, type.length, type.precision));
        KitShowTypeFields(Window(), kDialogFields, parsed ? parsed->fields : DataTypeFields{type.code});
        // Comes after the fields are filled, since Choose blanks the sizes that the type does not
        // take.
        Choose(parsed ? IDC_TYPES_FIRST + static_cast<int>(parsed->index) : IDC_TYPES_OTHER);
    }

    void Choose(int button) {
        CheckRadioButton(Window(), IDC_TYPES_FIRST, IDC_TYPES_OTHER, button);
        standard_ = button == IDC_TYPES_OTHER ? nullptr : &CdmStdDataTypes()[button - IDC_TYPES_FIRST];
        // The last button leaves the code as it is, so the user can start from the code of the
        // type chosen before.
        if (standard_) Item(IDC_TYPES_CODE).SetText(standard_->code);
        Item(IDC_TYPES_CODE).Enable(!standard_);
        Offer(IDC_TYPES_LENGTH, !standard_ || standard_->TakesLength());
        Offer(IDC_TYPES_PRECISION, !standard_ || standard_->takesPrecision);
        // The arrow keys must be able to go on through the buttons.
        if (GetKeyState(VK_UP) < 0 || GetKeyState(VK_DOWN) < 0) return;
        Item(!standard_ ? IDC_TYPES_CODE : standard_->TakesLength() ? IDC_TYPES_LENGTH : button).Focus();
    }

    // A size that is not offered is blanked as well as disabled, otherwise OnOk would still read
    // the old number.
    void Offer(int id, bool offered) const {
        if (!offered) Item(id).SetText("");
        Item(id).Enable(offered);
    }

    bool OnOk() override {
        const bool needsLength = standard_ && standard_->length == TypeLength::Required;
        const DlgItem length = Item(IDC_TYPES_LENGTH);
        if (!Item(IDC_TYPES_CODE).RequireText()) return false;
        // An empty length passes if the type does not require one. Whatever is typed must be at
        // least 1, so a typed 0 is refused here although kLengthRange admits it.
        if ((needsLength || !length.GetText().empty()) &&
            !length.CheckInt({.minimum = 1, .maximum = kMaxTypeLength, .required = true})) {
            return false;
        }
        if (!Item(IDC_TYPES_PRECISION).CheckInt(kPrecisionRange)) return false;
        type = KitReadTypeFields(Window(), kDialogFields);
        // A precision means nothing without a length: an empty length with precision 2 gives 0 and
        // 0.
        if (type.length == 0) type.precision = 0;
        return true;
    }

    // Points into the list of standard types; null while the type is typed freely.
    const CdmStdDataType* standard_ = nullptr;
};

// Both size fields are overwritten from the type text: decimal(8,2) shows 8 and 2.
void ShowSizesOfType(HWND dialog, const TypeFieldIds& ids) {
    const TypSizeTexts sizes = TypShowLengthPrecision(DlgItem(dialog, ids.type).GetText());
    DlgItem(dialog, ids.length).SetText(sizes.length);
    DlgItem(dialog, ids.precision).SetText(sizes.precision);
}

}  // namespace

DataTypeFields KitReadTypeFields(HWND dialog, const TypeFieldIds& ids) {
    return {DlgItem(dialog, ids.type).GetText(), ReadSize({dialog, ids.length}), ReadSize({dialog, ids.precision})};
}

void KitShowTypeFields(HWND dialog, const TypeFieldIds& ids, const DataTypeFields& fields) {
    ShowSize({dialog, ids.length}, fields.length);
    ShowSize({dialog, ids.precision}, fields.precision);
    DlgItem(dialog, ids.type).SetText(fields.code);
}

// Only a text of exactly "0" is blanked; "10" stays.
void KitBlankZeroSizes(HWND dialog, const TypeFieldIds& ids) {
    for (const int id : {ids.length, ids.precision}) {
        if (const DlgItem field(dialog, id); field.GetText() == "0") field.SetText("");
    }
}

bool KitTypeFieldsChanged(const LbxTableView& list, const TypeFieldIds& ids) {
    return std::ranges::any_of(std::array{ids.type, ids.length, ids.precision},
                               [&](int id) { return LbxControlChanged(list, id); });
}

// The precision is not looked at while the length is wrong, so one fault is reported at a time.
bool KitCheckTypeSizes(HWND dialog, const TypeFieldIds& ids) {
    return DlgItem(dialog, ids.length).CheckInt(kLengthRange) &&
           DlgItem(dialog, ids.precision).CheckInt(kPrecisionRange);
}

std::optional<DataTypeFields> CdmRunDataTypeDialog(HWND owner, const DataTypeFields& type) {
    DataTypeDialog dialog(type);
    return dialog.Run(owner) ? std::optional(dialog.type) : std::nullopt;
}

bool CdmEditDataTypeFields(HWND dialog, const TypeFieldIds& ids) {
    const std::optional<DataTypeFields> chosen = CdmRunDataTypeDialog(dialog, KitReadTypeFields(dialog, ids));
    if (chosen) KitShowTypeFields(dialog, ids, *chosen);
    return chosen.has_value();
}

std::optional<std::string> CdmValidateDataTypeFields(HWND dialog, const TypeFieldIds& ids, bool ask) {
    using enum NormalizedDataType::Verdict;
    const DlgItem typeField(dialog, ids.type);
    // With an empty type the sizes are not checked, and the fields go straight to normalising.
    if (!typeField.GetText().empty() && !KitCheckTypeSizes(dialog, ids)) return std::nullopt;
    const NormalizedDataType type = CdmNormalizeDataType(KitReadTypeFields(dialog, ids));
    if (type.verdict == PrecisionTooLarge) {
        DlgItem(dialog, ids.length).Refuse(text::kPrecisionNotBelowLength);
        return std::nullopt;
    }
    // The normalised form is shown before the question, and it stays in the fields when the user
    // declines to keep the type.
    KitShowTypeFields(dialog, ids, type.fields);
    if (type.verdict == NotStandard && ask && !CdmAskKeepDataType(type.display)) {
        typeField.Focus();
        return std::nullopt;
    }
    return type.display;
}

void CdmCommitTypeFields(LbxGrid& grid, const TypeFieldIds& ids) {
    if (!LbxGetCurrentRow(grid) || !KitTypeFieldsChanged(grid, ids)) return;
    const NormalizedDataType type = CdmNormalizeDataType(KitReadTypeFields(grid.dialog, ids));
    // Any other verdict leaves both the fields and the row as they are.
    if (type.verdict != NormalizedDataType::Verdict::Standard) return;
    KitShowTypeFields(grid.dialog, ids, type.fields);
    LbxGridCommitRow(grid);
}

void PdmCoupleTypeFields(Dialog& dialog, const TypeFieldIds& ids) {
    dialog.OnNotify(ids.type, CBN_SELCHANGE, [&dialog, ids] { dialog.Item(ids.type).PostNotify(kTypeWasChosen); });
    dialog.OnNotify(ids.type, kTypeWasChosen, [&dialog, ids] {
        ShowSizesOfType(dialog.Window(), ids);
        const DlgItem combo = dialog.Item(ids.type);
        // Selecting the placeholder in the chosen type lets the next key typed replace it.
        if (const auto placeholder = TypSelectPlaceholder(combo.GetText())) {
            combo.Send(CB_SETEDITSEL, 0, MAKELPARAM(placeholder->start, placeholder->end));
        }
    });
    dialog.OnNotify(ids.type, CBN_EDITCHANGE, [&dialog, ids] {
        // The focus test limits this to what the user types into the combo box.
        if (HasFocus(dialog.Item(ids.type))) ShowSizesOfType(dialog.Window(), ids);
    });
    for (const TypSize size : {TypSize::Length, TypSize::Precision}) {
        const int id = size == TypSize::Length ? ids.length : ids.precision;
        dialog.OnNotify(id, EN_CHANGE, [&dialog, ids, size, id] {
            const DlgItem field = dialog.Item(id);
            // EN_CHANGE also arrives when the program sets the text, as ShowSizesOfType does.
            // Without these tests, showing the sizes of a type would rewrite the type text in
            // turn.
            if (!HasFocus(field) || !field.Send(EM_GETMODIFY)) return;
            const DlgItem combo = dialog.Item(ids.type);
            // With decimal(8,2) in the combo box and 10 typed as the length, the text follows as
            // decimal(10,2). No result leaves the text alone.
            if (const auto rebuilt = TypRebuildTypeText(combo.GetText(), size, field.GetText()))
                combo.SetText(*rebuilt);
        });
    }
}

void PdmCommitTypeFromCell(LbxGrid& grid, const TypeFieldIds& ids) {
    // The size fields must be up to date before the commit, which takes them into the row.
    ShowSizesOfType(grid.dialog, ids);
    LbxGridCommitRow(grid);
}

// Adds to what the combo box already holds, so call it once for each dialog.
void PdmFillDataTypeCombo(HWND dialog, int id, const DbmDefinition& definition) {
    for (const std::string& type : PdmListPhysicalTypes(definition)) LbxComboAddString(dialog, id, type);
}

}  // namespace qv
