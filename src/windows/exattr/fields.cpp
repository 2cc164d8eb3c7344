#include "windows/exattr/fields.h"

#include "engine/core/messages.h"
#include "engine/core/variables.h"
#include "engine/exattr/texts.h"
#include "windows/diagram/style_dialogs.h"
#include "windows/exattr/dialogs.h"
#include "windows/shell/app_state.h"
#include "windows/shell/choosers.h"

namespace qv {
namespace {

constexpr std::string_view kAnyFile = "*.*|*.*|";

std::optional<std::string> PickFont(HWND owner, ExaPicker picker, std::string_view value) {
    // The faces of the screen, whatever the diagrams show.
    const bool wysiwyg = FntIsWysiwyg();
    FntSetWysiwyg(false);
    const std::optional<FntSpec> chosen = GedFontsDialog(owner, ExaFontOfText(picker, value));
    FntSetWysiwyg(wysiwyg);
    return chosen ? std::optional(ExaTextOfFont(picker, *chosen)) : std::nullopt;
}

std::optional<std::string> Choose(HWND owner, ExaPicker picker, std::string_view value) {
    switch (picker) {
        case ExaPicker::Color:
            if (const std::optional<Color> color = ColChooseColor(owner, ColParse(value))) return ColFormat(*color);
            return std::nullopt;
        case ExaPicker::File: return FilChooseFile(owner, text::kFilChooseFile, kAnyFile, value);
        case ExaPicker::Path: return FilChooseDirectory(owner, text::kFilChooseDirectory, value);
        case ExaPicker::None: return std::nullopt;
        default: return PickFont(owner, picker, value);
    }
}

}  // namespace

std::optional<std::string> ExaPickValue(HWND owner, const ExaAttributeSet& set, std::string_view type,
                                        std::string_view value, ExaExpand expand) {
    const ExaPicker picker = ExaPickerOf(type);
    if (picker == ExaPicker::None || AppIsShiftDown()) return std::nullopt;
    std::string start(value);
    if (expand == ExaExpand::Yes && value.size() <= kMaxNameLength) {
        if (const auto constant = ExaGetConstantValue(set, value, type)) start = constant->str();
    }
    std::optional<std::string> chosen = Choose(owner, picker, start);
    if (!chosen) return std::nullopt;
    chosen->resize(std::min(chosen->size(), ExaValueText::kCapacity));
    if (expand == ExaExpand::Yes) {
        if (const auto name = ExaFindConstantName(set, type, *chosen)) return name->str();
    }
    return chosen;
}

std::optional<bool> ExaReservedByKeys() {
    if (!AppIsCtrlDown()) return std::nullopt;
    return !AppIsShiftDown();
}

ExaGridDialog::ExaGridDialog(const ListSpec& spec, ExaAttributeSet& set, const Ids& ids)
    : ListDialog(spec, *set.model), set_(set), ids_(ids) {
    OnClick(ids_.byName, [this] { SortBy(true); });
    OnClick(ids_.byType, [this] { SortBy(false); });
    if (ids_.type != 0) {
        OnNotify(ids_.type, CBN_SELCHANGE, [this] {
            const std::optional<std::string> chosen = LbxComboGetCurSelText(Window(), ids_.type);
            if (chosen) Item(ids_.type).SetText(*chosen);
            LbxGridCommitRow(Grid());
        });
        OnNotify(ids_.type, CBN_KILLFOCUS, [this] { LbxGridCommitRow(Grid()); });
    }
    if (ids_.valueList == 0) return;
    ShowWhen({ids_.value}, [this] { return !valueListShown_; });
    ShowWhen({ids_.valueList}, [this] { return valueListShown_; });
    EnableWithRows({ids_.valueList});
    // The edit is the row's side control; the list only offers names for it.
    OnNotify(ids_.valueList, CBN_EDITCHANGE, [this] { Item(ids_.value).SetText(Item(ids_.valueList).GetText()); });
    OnNotify(ids_.valueList, CBN_SELCHANGE, [this] {
        if (const auto chosen = LbxComboGetCurSelText(Window(), ids_.valueList)) Item(ids_.value).SetText(*chosen);
    });
    OnNotify(ids_.valueList, CBN_KILLFOCUS, [this] { LbxGridCommitRow(Grid()); });
}

void ExaGridDialog::OnInit() {
    const bool byName = ExaGetSortName();
    Item(byName ? ids_.byName : ids_.byType).SetChecked(true);
    Table().sortColumn = byName ? 0 : 1;
    if (ids_.type != 0) {
        Item(ids_.type).LimitText(ExaTypeText::kCapacity);
        FillTypeList();
    }
    if (ids_.valueList != 0) Item(ids_.valueList).LimitText(ExaValueText::kCapacity);
    ListDialog::OnInit();
}

// What is typed beside the grid counts as a change too.
bool ExaGridDialog::OnCancel() {
    LbxGridCommitRow(Grid());
    return ListDialog::OnCancel();
}

void ExaGridDialog::Reload() {
    TblSort(Table());
    LbxGridLoadRows(Grid());
    OnRowsChanged();
}

void ExaGridDialog::SortBy(bool byName) {
    CheckRadioButton(Window(), ids_.byName, ids_.byType, byName ? ids_.byName : ids_.byType);
    LbxGridSortByColumn(Grid(), byName ? 0 : 1);
    ExaSetSortName(byName);
}

void ExaGridDialog::FillTypeList() {
    types_ = ExaTypeList(set_);
    const std::string typed = Item(ids_.type).GetText();
    SendMessageA(Item(ids_.type).Window(), CB_RESETCONTENT, 0, 0);
    for (const std::string& type : types_) LbxComboAddString(Window(), ids_.type, type);
    Item(ids_.type).SetText(typed);
}

std::string ExaGridDialog::TypeOf(const TblRecord& row, int column) const {
    return ids_.type != 0 ? Item(ids_.type).GetText() : std::string(TblGetText(row, column));
}

LbxRowFault ExaGridDialog::CheckType(TblRecord& row, int column) {
    const ExaTypeCheck check = ExaCheckType(Item(ids_.type).GetText(), types_, AppIsCtrlDown());
    if (check.refusal) return Refuse(*check.refusal, ids_.type);
    if (std::ranges::find(types_, check.type) == types_.end()) {
        VarSet("TYPE", check.type);
        if (!MsgConfirm(text::kExaAskCreateType)) return ids_.type;
        types_.push_back(check.type);
        LbxComboAddString(Window(), ids_.type, check.type);
    }
    if (Item(ids_.type).GetText() != check.type) Item(ids_.type).SetText(check.type);
    if (TblGetText(row, column) != check.type) TblSetText(row, column, check.type);
    return kRowIsValid;
}

void ExaGridDialog::FillValueList(std::string_view type) {
    if (ids_.valueList == 0) return;
    const std::string typed = Item(ids_.value).GetText();
    const HWND list = Item(ids_.valueList).Window();
    SendMessageA(list, CB_RESETCONTENT, 0, 0);
    for (const ExaConstant& constant : ExaLive(set_.constants)) {
        if (StrEqualNoCase(constant.type, type)) LbxComboAddString(Window(), ids_.valueList, constant.name);
    }
    valueListShown_ = SendMessageA(list, CB_GETCOUNT, 0, 0) > 0;
    Item(ids_.valueList).SetText(typed);
    Refresh();
}

std::string ExaGridDialog::ValueText() const {
    return Item(ids_.value).GetText();
}

void ExaGridDialog::SetValueText(std::string_view text) {
    Item(ids_.value).SetText(text);
    Item(ids_.valueList).SetText(text);
}

void ExaGridDialog::OfferConstant(std::string_view type) {
    const std::string value = ValueText();
    const std::optional<NameText> name = ExaFindConstantName(set_, type, value);
    if (!name || *name == value) return;
    VarSet("VALE", value);
    if (!MsgConfirm(text::kExaAskUseConstant)) return;
    if (const std::optional<NameText> chosen = ExaChooseConstant(Window(), set_, type, value)) {
        SetValueText(*chosen);
    }
}

void ExaGridDialog::Pick(std::string_view type, ExaExpand expand) {
    if (!ValidateCurrentRow()) return;
    if (const std::optional<std::string> value = ExaPickValue(Window(), set_, type, ValueText(), expand)) {
        SetValueText(*value);
        LbxGridCommitRow(Grid());
    }
}

bool ExaGridDialog::IsFirstAccepted(TblRecord& row) {
    if (row.tag != 0) return false;
    row.tag = -1;
    return true;
}

void ExaGridDialog::MarkReserved(TblRecord& row, int column) {
    if (!IsFirstAccepted(row)) return;
    if (const std::optional<bool> reserved = ExaReservedByKeys()) TblSetCheck(row, column, *reserved);
}

}  // namespace qv
