#include "windows/shell/list_binding.h"

#include <windowsx.h>

#include "windows/gdi/gdi_objects.h"
#include "windows/shell/dialog_item.h"

namespace qv {
namespace {

constexpr int kRowUnits = 8;
constexpr int kColumnGap = 2;
constexpr LRESULT kDefaultKeyAction = -1;
constexpr LRESULT kNoKeyAction = -2;

DlgItem ListItem(const LbxBinding& list) {
    return {list.dialog, list.id};
}

RECT UnitsToPixels(HWND dialog, RECT rect) {
    MapDialogRect(dialog, &rect);
    return rect;
}

bool IsBound(const TblColumnDef& column, int control) {
    return column.control != 0 && (control == 0 || column.control == control);
}

// The list box holds no more than the number of rows, unless its template asks for strings.
void FillList(LbxBinding& list, int selection) {
    const DlgItem box = ListItem(list);
    const LONG style = GetWindowLongA(box.Window(), GWL_STYLE);
    const LRESULT top = box.Send(LB_GETTOPINDEX);
    box.Send(LB_RESETCONTENT);
    if (style & LBS_NODATA) {
        box.Send(LB_SETCOUNT, list.table.records.size());
    } else {
        for (const auto& record : list.table.records) LbxAddString(list.dialog, list.id, LbxRowKeyText(*record));
    }
    box.Send(LB_SETTOPINDEX, top);
    LbxSetCurSel(list.dialog, list.id, std::min(selection, TblRecordCount(list.table) - 1));
    InvalidateRect(box.Window(), nullptr, TRUE);
}

void DrawItem(const LbxBinding& list, const DRAWITEMSTRUCT& item) {
    const bool onlyFocus = item.itemAction == ODA_FOCUS || static_cast<int>(item.itemID) < 0;
    if (!onlyFocus) LbxDrawRow(list, item);
    if (onlyFocus || (item.itemState & ODS_FOCUS)) DrawFocusRect(item.hDC, &item.rcItem);
}

LRESULT NextRowWithKey(const LbxBinding& list, char key) {
    const int count = TblRecordCount(list.table);
    const int current = list.CurrentIndex();
    for (int step = 1; step <= count; ++step) {
        const int row = (current + step) % count;
        if (StrSameText(LbxRowKeyText(*list.table.records[row]), {&key, 1})) return row;
    }
    return kNoKeyAction;
}

std::optional<LRESULT> LbxOwnerDraw(const LbxBinding& list, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DRAWITEM && static_cast<int>(wParam) == list.id) {
        DrawItem(list, *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        return TRUE;
    }
    if (message != WM_CHARTOITEM && message != WM_VKEYTOITEM) return std::nullopt;
    if (reinterpret_cast<HWND>(lParam) != ListItem(list).Window()) return std::nullopt;
    return message == WM_VKEYTOITEM ? kDefaultKeyAction : NextRowWithKey(list, static_cast<char>(LOWORD(wParam)));
}

// Where the row-number control wants the row, among so many places. Nothing when it is refused.
std::optional<int> WantedPlace(const LbxBinding& list, int usual, int places) {
    for (const TblColumnDef& column : list.table.columns) {
        if (column.type != TblColumnType::RowNumber || column.control == 0) continue;
        const DlgItem field(list.dialog, column.control);
        if (field.GetText().empty()) break;
        const std::optional<int32_t> number = field.CheckInt({1, places});
        return number ? std::optional(*number - 1) : std::nullopt;
    }
    return usual;
}

// Shows the table after a row has been put at `row`, with the selection on it wherever sorting takes it.
void Settle(LbxBinding& list, int row) {
    list.table.current = row;
    TblSort(list.table);
    TblRenumber(list.table);
    FillList(list, list.table.current);
}

void MoveCurrentRow(LbxBinding& list, int step) {
    const int row = list.CurrentIndex();
    if (row < 0 || !TblGetRecord(list.table, row + step)) return;
    TblMoveRecord(list.table, row, row + step);
    TblRenumber(list.table);
    FillList(list, row + step);
}

}  // namespace

void LbxBindTable(LbxBinding& list, HWND dialog, int id) {
    list.dialog = dialog;
    list.id = id;
    list.hook.Install(dialog, std::bind_front(LbxOwnerDraw, std::cref(list)));
    ListItem(list).Send(LB_SETITEMHEIGHT, 0, UnitsToPixels(dialog, {0, 0, 0, kRowUnits}).bottom);
    FillList(list, -1);
    LbxSnapshotRow(list);
}

void LbxRefreshRows(LbxBinding& list) {
    FillList(list, list.CurrentIndex());
}

void LbxClearTable(LbxBinding& list) {
    TblFreeAllRecords(list.table);
    FillList(list, -1);
}

void LbxDrawRow(const LbxBinding& list, const DRAWITEMSTRUCT& item) {
    const TblRecord* record = TblGetRecord(list.table, static_cast<int>(item.itemID));
    if (!record) return;
    const bool selected = item.itemState & ODS_SELECTED;
    const SavedDC saved(item.hDC);
    FillRect(item.hDC, &item.rcItem, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    SelectObject(item.hDC, GetWindowFont(list.dialog));
    SetBkMode(item.hDC, TRANSPARENT);
    SetTextColor(item.hDC, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    for (int index = 0; index < TblColumnCount(list.table); ++index) {
        const TblColumnDef& column = list.table.columns[index];
        if (column.width == 0) continue;
        const RECT span = UnitsToPixels(list.dialog, {column.x, 0, column.x + column.width, 0});
        RECT cell{item.rcItem.left + span.left + kColumnGap, item.rcItem.top,
                  item.rcItem.left + span.right - kColumnGap, item.rcItem.bottom};
        DrawTextA(item.hDC, TblGetFieldText(*record, index).c_str(), -1, &cell,
                  DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    }
}

std::string LbxRowKeyText(const TblRecord& record) {
    const TblTable& table = *record.table;
    int column = table.sortColumn;
    if (!TblGetColumn(table, column)) {
        const auto isNumber = [](const TblColumnDef& def) { return def.type == TblColumnType::RowNumber; };
        column = static_cast<int>(std::ranges::find_if_not(table.columns, isNumber) - table.columns.begin());
    }
    return TblGetFieldText(record, column).substr(0, 1);
}

TblRecord* LbxGetCurrentRow(const LbxTableView& view) {
    return TblGetRecord(view.table, view.CurrentIndex());
}

void LbxSetCurrentObject(LbxTableView& view, MemPoolItem* object) {
    if (TblRecord* row = LbxGetCurrentRow(view)) row->bound = object;
}

void LbxShowRecord(HWND dialog, const TblRecord& record, int control) {
    for (int index = 0; index < TblColumnCount(*record.table); ++index) {
        const TblColumnDef& column = record.table->columns[index];
        if (!IsBound(column, control)) continue;
        const DlgItem item(dialog, column.control);
        const std::string text = TblGetFieldText(record, index);
        if (item.IsCheckButton()) {
            item.SetChecked(text.starts_with(kTblTrueMark) || text.starts_with('1'));
        } else if (!item.IsComboBox()) {
            item.SetText(text);
        } else if (LbxComboSelectExact(dialog, column.control, text) < 0) {
            item.Send(CB_SETCURSEL, static_cast<WPARAM>(-1));
            item.SetText(text);
        }
    }
}

void LbxReadControlsIntoRecord(HWND dialog, TblRecord& record, int control) {
    for (int index = 0; index < TblColumnCount(*record.table); ++index) {
        const TblColumnDef& column = record.table->columns[index];
        const DlgItem item(dialog, column.control);
        if (!IsBound(column, control) || !item) continue;
        if (!item.IsCheckButton()) {
            // A field shows no more than its column's length; reading that back must not cut the value.
            if (const std::string text = item.GetText(); text != TblGetFieldText(record, index))
                TblSetFieldText(record, index, text);
        } else if (column.type == TblColumnType::Check) {
            TblSetCheck(record, index, item.IsChecked());
        } else {
            TblSetFieldText(record, index, item.IsChecked() ? "1" : "0");
        }
    }
}

void LbxSnapshotRow(LbxTableView& view) {
    view.table.scratch = TblNewRecord(view.table);
    LbxReadControlsIntoRecord(view.dialog, *view.table.scratch);
}

void LbxSetSnapshotAlwaysDiffers(LbxTableView& view) {
    if (view.table.scratch) view.table.scratch->flags.Set(TblRowFlag::Snapshot);
}

bool LbxRowControlsChanged(const LbxTableView& view) {
    return view.table.scratch && (view.table.scratch->flags.Has(TblRowFlag::Snapshot) || LbxControlChanged(view, 0));
}

bool LbxControlChanged(const LbxTableView& view, int control) {
    if (!view.table.scratch) return false;
    TblRecord now = *view.table.scratch;
    LbxReadControlsIntoRecord(view.dialog, now, control);
    return TblGetCells(now) != TblGetCells(*view.table.scratch);
}

void LbxShowRow(LbxBinding& list, int row) {
    const TblRecord* record = TblGetRecord(list.table, row);
    if (!record) return;
    LbxShowRecord(list.dialog, *record);
    LbxSetCurSel(list.dialog, list.id, row);
    LbxSnapshotRow(list);
}

bool LbxShowCurrentRow(LbxBinding& list) {
    LbxShowRow(list, list.CurrentIndex());
    return LbxGetCurrentRow(list) != nullptr;
}

TblRecord* LbxInsertRowFromControls(LbxBinding& list) {
    const int count = TblRecordCount(list.table);
    const std::optional<int> place = WantedPlace(list, count, count + 1);
    LbxSnapshotRow(list);
    if (!place) return nullptr;
    TblRecord& record = TblInsertRecord(list.table, *place, TblNewRecord(list.table));
    LbxReadControlsIntoRecord(list.dialog, record);
    record.flags.Set(TblRowFlag::New);
    Settle(list, *place);
    return &record;
}

bool LbxUpdateRow(LbxBinding& list, int row) {
    TblRecord* record = TblGetRecord(list.table, row);
    if (!record) return false;
    const std::optional<int> place = WantedPlace(list, row, TblRecordCount(list.table));
    LbxSnapshotRow(list);
    if (!place) return false;
    LbxReadControlsIntoRecord(list.dialog, *record);
    record->flags.Set(TblRowFlag::Modified);
    TblMoveRecord(list.table, row, *place);
    Settle(list, *place);
    return true;
}

bool LbxUpdateCurrentRow(LbxBinding& list) {
    return LbxUpdateRow(list, list.CurrentIndex());
}

void LbxDeleteRow(LbxBinding& list, int row) {
    if (!TblRemoveRecord(list.table, row)) return;
    TblRenumber(list.table, row);
    FillList(list, row);
}

void LbxDeleteCurrentRow(LbxBinding& list) {
    LbxDeleteRow(list, list.CurrentIndex());
}

void LbxSortByColumn(LbxBinding& list, int column) {
    if (!TblGetColumn(list.table, column) || column == list.table.sortColumn) return;
    list.table.sortColumn = column;
    Settle(list, list.CurrentIndex());
}

void LbxMoveRowUp(LbxBinding& list) {
    MoveCurrentRow(list, -1);
}

void LbxMoveRowDown(LbxBinding& list) {
    MoveCurrentRow(list, 1);
}

}  // namespace qv
