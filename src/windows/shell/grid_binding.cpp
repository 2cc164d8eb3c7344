#include "windows/shell/grid_binding.h"

#include "engine/core/scope.h"
#include "windows/shell/dialog_item.h"

namespace qv {
namespace {

GridCellKind CellKind(const TblColumnDef& column, bool readOnly) {
    if (column.type == TblColumnType::Check) return readOnly ? GridCellKind::ReadOnlyCheck : GridCellKind::Check;
    return readOnly ? GridCellKind::ReadOnlyText : GridCellKind::Text;
}

std::size_t CellSize(const TblColumnDef& column) {
    return GridPackedCellSize(CellKind(column, false), column.length + 1);
}

void MarkModified(LbxGrid& grid, TblRecord& row, int column) {
    row.flags.Set(TblRowFlag::Modified);
    if (column == grid.table.sortColumn) grid.sortIsPending = true;
}

// Moves the grid's current cell without the questions that a user's move would bring.
void PlaceCursor(LbxGrid& grid, int gridColumn, int row) {
    const ScopedValue syncing(grid.syncing, true);
    grid.control.GoTo(gridColumn, row);
}

void Enter(LbxGrid& grid, int gridColumn, int row) {
    PlaceCursor(grid, gridColumn, row);
    LbxGridShowRow(grid, row);
    LbxGridEnableEdit(grid);
    grid.client.OnRowsChanged();
}

// A number that was not given shows as an empty field.
void ShowFields(const LbxGrid& grid, const TblRecord& row, int control = 0) {
    LbxShowRecord(grid.dialog, row, control);
    for (int index = 0; index < TblColumnCount(grid.table); ++index) {
        const TblColumnDef& column = grid.table.columns[index];
        const DlgItem field(grid.dialog, column.control);
        const bool isNumber = column.type == TblColumnType::Int || column.type == TblColumnType::Long;
        if (isNumber && (control == 0 || control == column.control) && field.IsEdit() && TblGetLong(row, index) == 0)
            field.SetText("");
    }
}

void ChangeCell(LbxGrid& grid, int column, const std::function<void(TblRecord&)>& change) {
    LbxGridEndEdit(grid);
    TblRecord* row = LbxGetCurrentRow(grid);
    const TblColumnDef* definition = TblGetColumn(grid.table, column);
    if (!row || !definition) return;
    change(*row);
    MarkModified(grid, *row, column);
    if (definition->control != 0) ShowFields(grid, *row, definition->control);
    LbxGridRefreshCurrentRow(grid);
}

void ToggleCheck(LbxGrid& grid, int column) {
    TblRecord* row = LbxGetCurrentRow(grid);
    if (!row) return;
    LbxGridSetCellCheck(grid, column, !TblGetCheck(*row, column));
    grid.client.OnCheckChanged(*row, column);
}

TblRecord& AddRecord(LbxGrid& grid, int place) {
    auto record = grid.blankRow ? std::make_unique<TblRecord>(*grid.blankRow) : TblNewRecord(grid.table);
    grid.client.InitNewRow(*record);
    record->flags = TblRowFlag::New;
    TblRecord& added = TblInsertRecord(grid.table, place, std::move(record));
    TblRenumber(grid.table, place);
    return added;
}

// Typing goes on in the name or code column, if that is where it was; else in the first.
TblRecord* AddRow(LbxGrid& grid, bool atEnd) {
    if (!LbxGridValidateCurrentRow(grid)) return nullptr;
    const int place = atEnd ? TblRecordCount(grid.table) : std::max(grid.table.current, 0);
    TblRecord& record = AddRecord(grid, place);
    grid.control.Address(0, place);
    grid.control.SendData(GridMessage::InsertRow, LbxGridPackRow(grid, record).data());

    const int column = grid.control.CurrentColumn();
    std::array<char, kGridFieldNameSize> field{};
    grid.control.SendData(GridMessage::GetFieldName, field.data(), column);
    Enter(grid, StrEqualNoCase(field.data(), "NAME") || StrEqualNoCase(field.data(), "CODE") ? column : 0, place);
    DlgItem(grid.dialog, grid.id).Focus();
    return &record;
}

void MoveCurrentRow(LbxGrid& grid, int step) {
    if (!LbxGridValidateCurrentRow(grid)) return;
    const int row = grid.table.current;
    if (row < 0 || !TblGetRecord(grid.table, row + step)) return;
    TblMoveRecord(grid.table, row, row + step);
    TblRenumber(grid.table);
    LbxGridRedraw(grid);
    Enter(grid, grid.control.CurrentColumn(), row + step);
}

void OnCellChanged(LbxGrid& grid) {
    const int index = grid.control.Send(GridMessage::GetNotifiedRow);
    const int gridColumn = grid.control.Send(GridMessage::GetNotifiedColumn);
    const int column = LbxGridToTableColumn(grid, gridColumn);
    const TblColumnDef* definition = TblGetColumn(grid.table, column);
    TblRecord* row = TblGetRecord(grid.table, index);
    if (!row || !definition) return;

    std::vector<char> cell(CellSize(*definition));
    grid.control.Address(gridColumn, index);
    grid.control.SendData(GridMessage::GetCell, cell.data());
    if (definition->type == TblColumnType::Check) {
        if (GridUnpackCheck(cell) != TblGetCheck(*row, column)) ToggleCheck(grid, column);
    } else if (GridUnpackText(cell) != TblGetFieldText(*row, column)) {
        TblSetFieldText(*row, column, GridUnpackText(cell));
        MarkModified(grid, *row, column);
        if (definition->control != 0) ShowFields(grid, *row, definition->control);
        grid.client.OnTextTyped(*row, column);
    }
}

// The grid has moved on already, but the binding's current row is still the one that was left.
void OnRowLeft(LbxGrid& grid) {
    const TblRecord* row = LbxGetCurrentRow(grid);
    if (grid.syncing || !row) return;
    if (grid.userInserted && !LbxRowIsKept(*row) && row == grid.table.records.back().get()) {
        grid.userInserted = false;
        LbxGridDeleteRow(grid, grid.table.current);
    } else if (!LbxGridValidateCurrentRow(grid)) {
        grid.control.Refuse();
    }
}

void OnRowEntered(LbxGrid& grid) {
    if (grid.syncing) return;
    LbxGridShowRow(grid, grid.control.CurrentRow());
    grid.client.OnRowsChanged();
}

void OnRowInserted(LbxGrid& grid) {
    const int place = grid.control.Send(GridMessage::GetNotifiedRow);
    grid.userInserted = true;
    AddRecord(grid, place);
    LbxGridRefreshRow(grid, place);
    OnRowEntered(grid);
}

std::optional<LRESULT> OnDialogMessage(LbxGrid& grid, UINT message, WPARAM wParam, LPARAM lParam) {
    if (LbxGridOnDataRequest(grid, message, wParam, lParam)) return TRUE;
    if (message != WM_COMMAND) return std::nullopt;
    if (LOWORD(wParam) == grid.id) {
        LbxGridOnNotify(grid, static_cast<GridNotice>(HIWORD(wParam)));
        return 0;
    }
    for (int index = 0; HIWORD(wParam) == BN_CLICKED && index < TblColumnCount(grid.table); ++index) {
        const TblColumnDef& column = grid.table.columns[index];
        if (column.type == TblColumnType::Check && column.control != 0 && column.control == LOWORD(wParam))
            ToggleCheck(grid, index);
    }
    return std::nullopt;
}

}  // namespace

void LbxGridSetup(LbxGrid& grid, HWND dialog, int id, std::span<const LbxGridColumn> layout,
                  const LbxGridSettings& settings) {
    grid.dialog = dialog;
    grid.id = id;
    grid.control = GridControl(GetDlgItem(dialog, id));
    grid.control.SendData(GridMessage::Configure, &settings);
    grid.tableColumns.clear();
    for (int index = 0; index < TblColumnCount(grid.table); ++index) {
        const TblColumnDef& column = grid.table.columns[index];
        if (column.width == 0 || column.type == TblColumnType::RowNumber) continue;
        assert(grid.tableColumns.size() < layout.size());
        const LbxGridColumn& look = layout[grid.tableColumns.size()];
        grid.control.AppendColumn(
            {CellKind(column, look.readOnly), column.length + 1, column.width, look.title, look.title, look.button});
        grid.tableColumns.push_back(index);
    }
    grid.hook.Install(dialog, std::bind_front(OnDialogMessage, std::ref(grid)));
}

void LbxGridLoadRows(LbxGrid& grid, int currentRow) {
    const int count = TblRecordCount(grid.table);
    grid.control.Send(GridMessage::SetRowCount, 0, count);
    Enter(grid, grid.control.CurrentColumn(), std::min(std::max(currentRow, 0), count - 1));
}

bool LbxGridOnDataRequest(const LbxGrid& grid, UINT message, WPARAM wParam, LPARAM lParam) {
    const auto kind = static_cast<GridRequest>(message);
    if (kind < GridRequest::Row || kind > GridRequest::Percent || static_cast<int>(wParam) != grid.id) return false;
    auto& request = *reinterpret_cast<LbxGridRowRequest*>(lParam);
    request.row = GridRequestedRow(kind, request.row, TblRecordCount(grid.table));
    const TblRecord* record = TblGetRecord(grid.table, request.row);
    if (record) std::ranges::copy(LbxGridPackRow(grid, *record), request.buffer);
    request.status = record ? GridRowStatus::Delivered : GridRowStatus::NoSuchRow;
    return true;
}

void LbxGridOnNotify(LbxGrid& grid, GridNotice notice) {
    switch (notice) {
        case GridNotice::Fill: return grid.client.OnFillRequest();
        case GridNotice::Pick: return grid.client.OnPickRequest();
        case GridNotice::CellChanged: return OnCellChanged(grid);
        case GridNotice::RowLeft: return OnRowLeft(grid);
        case GridNotice::RowEntered: return OnRowEntered(grid);
        case GridNotice::RowInserted: return OnRowInserted(grid);
        case GridNotice::RowDeleted: TblRemoveRecord(grid.table, grid.control.Send(GridMessage::GetNotifiedRow)); break;
        case GridNotice::SortIsPending: grid.sortIsPending = true; break;
        case GridNotice::Settled:
            if (std::exchange(grid.sortIsPending, false)) LbxGridResort(grid);
            break;
        case GridNotice::Deleting:
            if (grid.client.OnDeleteKey()) grid.control.Refuse();
            break;
        case GridNotice::Inserting:
        case GridNotice::ValidateRow:
            if (!LbxGridValidateCurrentRow(grid)) grid.control.Refuse();
            break;
    }
}

int LbxGridToTableColumn(const LbxGrid& grid, int gridColumn) {
    return static_cast<std::size_t>(gridColumn) < grid.tableColumns.size() ? grid.tableColumns[gridColumn] : gridColumn;
}

int LbxTableToGridColumn(const LbxGrid& grid, int tableColumn) {
    const auto found = std::ranges::find(grid.tableColumns, tableColumn);
    return found == grid.tableColumns.end() ? -1 : static_cast<int>(found - grid.tableColumns.begin());
}

std::vector<char> LbxGridPackRow(const LbxGrid& grid, const TblRecord& record) {
    std::vector<char> packed;
    for (const int index : grid.tableColumns) {
        const TblColumnDef& column = grid.table.columns[index];
        packed.resize(packed.size() + CellSize(column));
        const std::span<char> cell = std::span(packed).last(CellSize(column));
        if (column.type == TblColumnType::Check) {
            GridPackCheck(cell, TblGetCheck(record, index));
        } else {
            GridPackText(cell, TblGetFieldText(record, index));
        }
    }
    return packed;
}

bool LbxRowIsKept(const TblRecord& record) {
    return !record.flags.Has(TblRowFlag::New) || record.flags.Has(TblRowFlag::Modified);
}

void LbxGridEndEdit(LbxGrid& grid) {
    grid.control.Editing(GridEditing::End);
}

void LbxGridEnableEdit(LbxGrid& grid) {
    grid.control.Editing(GridEditing::Enable);
}

void LbxGridRedraw(LbxGrid& grid) {
    grid.control.Send(GridMessage::SetTopRow, 0, grid.control.Send(GridMessage::GetTopRow));
}

void LbxGridRefreshRow(LbxGrid& grid, int row) {
    const TblRecord* record = TblGetRecord(grid.table, row);
    if (!record) return;
    grid.control.Address(0, row);
    grid.control.SendData(GridMessage::ReplaceRow, LbxGridPackRow(grid, *record).data());
}

void LbxGridRefreshCurrentRow(LbxGrid& grid) {
    LbxGridRefreshRow(grid, grid.table.current);
}

void LbxGridFocusColumn(LbxGrid& grid, int columnOrControl) {
    const int gridColumn = LbxTableToGridColumn(grid, columnOrControl);
    PlaceCursor(grid, gridColumn >= 0 ? gridColumn : grid.control.CurrentColumn(), grid.table.current);
    if (gridColumn >= 0) {
        DlgItem(grid.dialog, grid.id).Focus();
        return LbxGridEnableEdit(grid);
    }
    const TblColumnDef* column = TblGetColumn(grid.table, columnOrControl);
    if (const int control = column ? column->control : columnOrControl) DlgItem(grid.dialog, control).Focus();
}

void LbxGridScrollToEndIfNear(LbxGrid& grid, int row) {
    if (TblRecordCount(grid.table) - 1 - row >= grid.control.Send(GridMessage::GetPageRows)) return;
    SendMessageA(grid.control.Window(), WM_VSCROLL, SB_BOTTOM, 0);
}

void LbxGridShowRow(LbxGrid& grid, int row) {
    TblRecord* record = TblGetRecord(grid.table, row);
    grid.table.current = record ? row : -1;
    // The row itself, not a copy: showing it is what fills its cells of the columns filled later.
    const TblRecord blank(grid.table);
    ShowFields(grid, record ? *record : blank);
    if (record) grid.client.OnRowShown(*record);
    LbxSnapshotRow(grid);
}

void LbxGridCommitRow(LbxGrid& grid) {
    TblRecord* row = LbxGetCurrentRow(grid);
    if (!row) return;
    // Filled before the side controls are read, so that only what was typed there differs.
    const std::vector<TblCell> before = TblGetCells(*row);
    LbxReadControlsIntoRecord(grid.dialog, *row);
    grid.client.OnRowCommitted(*row);
    if (TblGetCells(*row) != before) row->flags.Set(TblRowFlag::Modified);
    LbxGridRefreshCurrentRow(grid);
}

bool LbxGridValidateCurrentRow(LbxGrid& grid) {
    LbxGridEndEdit(grid);
    TblRecord* row = LbxGetCurrentRow(grid);
    if (!row) return true;
    if (const LbxRowFault fault = grid.client.ValidateRow(*row)) {
        LbxGridFocusColumn(grid, *fault);
        return false;
    }
    LbxGridCommitRow(grid);
    LbxSnapshotRow(grid);
    return true;
}

void LbxGridSetCellValue(LbxGrid& grid, int column, std::string_view text) {
    ChangeCell(grid, column, [&](TblRecord& row) { TblSetFieldText(row, column, text); });
}

void LbxGridSetCellCheck(LbxGrid& grid, int column, bool checked) {
    ChangeCell(grid, column, [&](TblRecord& row) { TblSetCheck(row, column, checked); });
}

bool LbxGridGoToRow(LbxGrid& grid, int row) {
    if (!TblGetRecord(grid.table, row) || !LbxGridValidateCurrentRow(grid)) return false;
    Enter(grid, grid.control.CurrentColumn(), row);
    return true;
}

bool LbxGridMoveSelection(LbxGrid& grid, int command) {
    const std::optional<int> row = LbxNavigationTarget(command, grid.table.current, TblRecordCount(grid.table));
    return row && LbxGridGoToRow(grid, *row);
}

TblRecord* LbxGridAppendRow(LbxGrid& grid) {
    return AddRow(grid, true);
}

TblRecord* LbxGridInsertRow(LbxGrid& grid) {
    return AddRow(grid, false);
}

void LbxMoveRowUp(LbxGrid& grid) {
    MoveCurrentRow(grid, -1);
}

void LbxMoveRowDown(LbxGrid& grid) {
    MoveCurrentRow(grid, 1);
}

std::vector<int> LbxGridChosenRows(const LbxGrid& grid) {
    std::vector<int> rows;
    for (int row = grid.control.Send(GridMessage::GetFirstSelected); row >= 0;
         row = grid.control.Send(GridMessage::GetNextSelected, 0, row)) {
        rows.push_back(row);
    }
    if (rows.empty() && grid.table.current >= 0) rows.push_back(grid.table.current);
    return rows;
}

// In one pass, however many rows go. The current row may stay, with whatever is wrong with it: then it stays current.
void LbxGridDeleteRows(LbxGrid& grid) {
    LbxGridEndEdit(grid);
    const std::vector<int> rows = LbxGridChosenRows(grid);
    if (rows.empty()) return;
    const bool currentGoes = std::ranges::binary_search(rows, grid.table.current);
    if (!currentGoes) LbxGridCommitRow(grid);
    const int goneBefore = static_cast<int>(std::ranges::lower_bound(rows, grid.table.current) - rows.begin());
    for (const int row : rows) grid.table.removed.push_back(std::move(grid.table.records[row]));
    std::erase(grid.table.records, nullptr);
    TblRenumber(grid.table, rows.front());
    LbxGridLoadRows(grid, std::exchange(grid.table.current, -1) - goneBefore);
}

void LbxGridDeleteRow(LbxGrid& grid, int row) {
    grid.control.Address(0, row);
    grid.control.Send(GridMessage::DeleteRow, static_cast<int>(GridRowChoice::Addressed));
    TblRemoveRecord(grid.table, row);
    OnRowEntered(grid);
}

bool LbxGridSortByColumn(LbxGrid& grid, int column) {
    if (grid.table.sortColumn < 0 || !TblGetColumn(grid.table, column)) return false;
    LbxGridEndEdit(grid);
    grid.table.sortColumn = column;
    grid.sortIsPending = false;
    TblSort(grid.table);
    LbxGridRedraw(grid);
    // The current row is the same record, so the side controls keep what was typed into them.
    PlaceCursor(grid, grid.control.CurrentColumn(), grid.table.current);
    LbxGridEnableEdit(grid);
    grid.client.OnRowsChanged();
    return true;
}

bool LbxGridResort(LbxGrid& grid) {
    return grid.table.current + 1 != TblRecordCount(grid.table) && LbxGridSortByColumn(grid, grid.table.sortColumn);
}

}  // namespace qv
