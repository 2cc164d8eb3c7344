#include "windows/exattr/selectors.h"

#include "engine/exattr/editing.h"
#include "windows/shell/list_controls.h"

namespace qv {
namespace {

void ResetCombo(HWND dialog, int combo, std::size_t count) {
    const HWND window = GetDlgItem(dialog, combo);
    SendMessageA(window, CB_RESETCONTENT, 0, 0);
    // Columns may be many: room for all at once.
    SendMessageA(window, CB_INITSTORAGE, count, static_cast<LPARAM>(count * 24));
}

}  // namespace

void ExaObjectTypeSelector::Fill(HWND dialog) {
    ResetCombo(dialog, combo_, set_.objectTypes.size());
    int selected = 0;
    for (const ExaObjectType& type : set_.objectTypes) {
        if (onlyType_ != 0 && type.code != onlyType_) continue;
        const int index = LbxComboAddString(dialog, combo_, type.name);
        if (type.code == onlyType_) selected = index;
    }
    LbxComboSetCurSel(dialog, combo_, selected);
    EnableWindow(GetDlgItem(dialog, combo_), SendDlgItemMessageA(dialog, combo_, CB_GETCOUNT, 0, 0) > 1);
    Select(dialog);
}

void ExaObjectTypeSelector::Select(HWND dialog) {
    index_ = LbxComboGetCurSel(dialog, combo_);
    code_ = ExaFindObjectTypeCode(set_, LbxComboGetCurSelText(dialog, combo_).value_or(""));
}

void ExaObjectTypeSelector::Restore(HWND dialog) const {
    LbxComboSetCurSel(dialog, combo_, index_);
}

void ExaObjectSelector::Fill(HWND dialog, const ExaObjectType* type, bool keep) {
    objects_.clear();
    if (type && type->modelLevel) {
        objects_.push_back(set_.model);
    } else if (type && given_) {
        objects_.push_back(given_.Get());
    } else if (type) {
        objects_ = ExaListObjects(set_, *type, ExaGetDispName());
    }
    const HWND combo = GetDlgItem(dialog, combo_);
    SendMessageA(combo, WM_SETREDRAW, FALSE, 0);
    ResetCombo(dialog, combo_, objects_.size());
    const ObjHeader* wanted = keep ? object_.Get() : given_.Get();
    int selected = 0;
    for (const ObjHeader* object : objects_) {
        const int index = LbxComboAddString(dialog, combo_, ExaObjectLabel(*type, *object, ExaGetDispName()));
        if (object == wanted) selected = index;
    }
    SendMessageA(combo, WM_SETREDRAW, TRUE, 0);
    LbxComboSetCurSel(dialog, combo_, objects_.empty() ? -1 : selected);
    if (!keep) EnableWindow(combo, objects_.size() > 1);
    Select(dialog);
}

void ExaObjectSelector::Select(HWND dialog) {
    index_ = LbxComboGetCurSel(dialog, combo_);
    object_ = index_ >= 0 && index_ < std::ssize(objects_) ? objects_[index_] : nullptr;
}

void ExaObjectSelector::Restore(HWND dialog) const {
    LbxComboSetCurSel(dialog, combo_, index_);
}

}  // namespace qv
