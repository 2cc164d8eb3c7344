#include "windows/shell/list_controls.h"

#include "windows/shell/dialog_item.h"
#include "windows/shell/grid_contract.h"

namespace qv {
namespace {

// List boxes and combo boxes do the same things under different numbers.
struct ItemMessages {
    UINT count, textLength, text, getSelection, setSelection;
};
constexpr ItemMessages kList{LB_GETCOUNT, LB_GETTEXTLEN, LB_GETTEXT, LB_GETCURSEL, LB_SETCURSEL};
constexpr ItemMessages kCombo{CB_GETCOUNT, CB_GETLBTEXTLEN, CB_GETLBTEXT, CB_GETCURSEL, CB_SETCURSEL};

int Send(HWND dialog, int id, UINT message, int wParam = 0, const void* data = nullptr) {
    return static_cast<int>(SendDlgItemMessageA(dialog, id, message, wParam, reinterpret_cast<LPARAM>(data)));
}

int SendText(HWND dialog, int id, UINT message, int index, std::string_view text) {
    return Send(dialog, id, message, index, std::string(text).c_str());
}

bool HasItem(const ItemMessages& kind, HWND dialog, int id, int index) {
    return index >= 0 && index < Send(dialog, id, kind.count);
}

std::optional<std::string> ItemText(const ItemMessages& kind, HWND dialog, int id, int index) {
    if (!HasItem(kind, dialog, id, index)) return std::nullopt;
    std::string text(std::max(Send(dialog, id, kind.textLength, index), 0) + sizeof(LPARAM), '\0');
    Send(dialog, id, kind.text, index, text.data());
    return text.c_str();
}

int FindExact(const ItemMessages& kind, HWND dialog, int id, std::string_view text) {
    for (int index = 0, count = Send(dialog, id, kind.count); index < count; ++index) {
        if (ItemText(kind, dialog, id, index) == text) return index;
    }
    return -1;
}

bool Select(const ItemMessages& kind, HWND dialog, int id, int index) {
    return HasItem(kind, dialog, id, index) && Send(dialog, id, kind.setSelection, index) >= 0;
}

}  // namespace

bool LbxIsGridWindow(HWND window) {
    std::array<char, sizeof kGridClassName + 1> name{};
    GetClassNameA(window, name.data(), name.size());
    return std::string_view(name.data()) == kGridClassName;
}

bool LbxIsGridControl(HWND dialog, int id) {
    return LbxIsGridWindow(GetDlgItem(dialog, id));
}

int LbxGetCount(HWND dialog, int id) {
    return LbxIsGridControl(dialog, id) ? GridControl(GetDlgItem(dialog, id)).RowCount()
                                        : Send(dialog, id, kList.count);
}

int LbxGetCurSel(HWND dialog, int id) {
    if (LbxIsGridControl(dialog, id)) return std::max(GridControl(GetDlgItem(dialog, id)).CurrentRow(), -1);
    return Send(dialog, id, kList.getSelection);
}

bool LbxSetCurSel(HWND dialog, int id, int index) {
    if (!LbxIsGridControl(dialog, id)) return Select(kList, dialog, id, index);
    const GridControl grid(GetDlgItem(dialog, id));
    grid.GoTo(grid.CurrentColumn(), index);
    return grid.CurrentRow() == index;
}

std::optional<int> LbxNavigationTarget(int command, int row, int count) {
    int target = row;
    switch (command) {
        case IDC_NEXT_ROW: target = row + 1; break;
        case IDC_PREVIOUS_ROW: target = row - 1; break;
        case IDC_FIRST_ROW: target = 0; break;
        case IDC_LAST_ROW: target = count - 1; break;
    }
    if (count < 2 || target == row || target < 0 || target >= count) return std::nullopt;
    return target;
}

bool LbxMoveSelection(HWND dialog, int id, int command) {
    const std::optional<int> target = LbxNavigationTarget(command, LbxGetCurSel(dialog, id), LbxGetCount(dialog, id));
    return target && LbxSetCurSel(dialog, id, *target);
}

void LbxUpdateMoveButtons(HWND dialog, int id) {
    const int count = LbxGetCount(dialog, id);
    const int row = LbxGetCurSel(dialog, id);
    for (int button : {IDC_PREVIOUS_ROW, IDC_FIRST_ROW, IDC_MOVE_UP})
        DlgItem(dialog, button).Enable(count > 1 && row != 0);
    for (int button : {IDC_NEXT_ROW, IDC_LAST_ROW, IDC_MOVE_DOWN})
        DlgItem(dialog, button).Enable(count > 1 && row != count - 1);
}

int LbxAddString(HWND dialog, int id, std::string_view text) {
    return SendText(dialog, id, LB_ADDSTRING, 0, text);
}

void LbxInsertString(HWND dialog, int id, int index, std::string_view text) {
    SendText(dialog, id, LB_INSERTSTRING, index, text);
}

bool LbxReplaceString(HWND dialog, int id, int index, std::string_view text) {
    if (!HasItem(kList, dialog, id, index)) return false;
    Send(dialog, id, WM_SETREDRAW, FALSE);
    Send(dialog, id, LB_DELETESTRING, index);
    Send(dialog, id, WM_SETREDRAW, TRUE);
    LbxInsertString(dialog, id, index, text);
    return true;
}

bool LbxReplaceCurSelString(HWND dialog, int id, std::string_view text) {
    return LbxReplaceString(dialog, id, LbxGetCurSel(dialog, id), text);
}

std::optional<std::string> LbxGetItemText(HWND dialog, int id, int index) {
    return ItemText(kList, dialog, id, index);
}

std::optional<std::string> LbxGetCurSelText(HWND dialog, int id) {
    return LbxGetItemText(dialog, id, LbxGetCurSel(dialog, id));
}

bool LbxHasString(HWND dialog, int id, std::string_view text) {
    return FindExact(kList, dialog, id, text) >= 0;
}

int LbxSelectString(HWND dialog, int id, std::string_view prefix) {
    SendText(dialog, id, LB_SELECTSTRING, 0, prefix);
    return LbxGetCurSel(dialog, id);
}

int LbxGetSelCount(HWND dialog, int id) {
    return std::max(Send(dialog, id, LB_GETSELCOUNT), 0);
}

std::vector<int> LbxGetSelItems(HWND dialog, int id) {
    std::vector<int> items(LbxGetSelCount(dialog, id));
    if (!items.empty()) Send(dialog, id, LB_GETSELITEMS, static_cast<int>(items.size()), items.data());
    return items;
}

int LbxComboAddString(HWND dialog, int id, std::string_view text) {
    return SendText(dialog, id, CB_ADDSTRING, 0, text);
}

void LbxComboInsertString(HWND dialog, int id, int index, std::string_view text) {
    SendText(dialog, id, CB_INSERTSTRING, index, text);
}

std::optional<std::string> LbxComboGetItemText(HWND dialog, int id, int index) {
    return ItemText(kCombo, dialog, id, index);
}

std::optional<std::string> LbxComboGetCurSelText(HWND dialog, int id) {
    return LbxComboGetItemText(dialog, id, LbxComboGetCurSel(dialog, id));
}

bool LbxComboHasString(HWND dialog, int id, std::string_view text) {
    return FindExact(kCombo, dialog, id, text) >= 0;
}

int LbxComboGetCurSel(HWND dialog, int id) {
    return Send(dialog, id, kCombo.getSelection);
}

bool LbxComboSetCurSel(HWND dialog, int id, int index) {
    return Select(kCombo, dialog, id, index);
}

int LbxComboSelectExact(HWND dialog, int id, std::string_view text) {
    const int index = FindExact(kCombo, dialog, id, text);
    LbxComboSetCurSel(dialog, id, index);
    return index;
}

}  // namespace qv
