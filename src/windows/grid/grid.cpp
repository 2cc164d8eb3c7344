/*
 * Answers the grid's window messages and keeps its rows, current cell and selection in step.
 * Messages below WM_USER that are not handled at once go to OnInput, the others are tried as a
 * query and then as an order. The grid keeps row data only as a cache, which CellData fills by
 * asking the parent, and changes to the row numbers or the cell layout drop what no longer fits.
 * The parent can send orders while it handles a notification, so the state may be different when
 * Notify returns.
 */
#include "windows/grid/grid.h"

#include "engine/core/scope.h"

namespace qv::grid {

Grid::Grid(HWND window) : window_(window) {
    // Keeps the grid from painting over the cell editor, which is its child window.
    SetWindowLongA(window_, GWL_STYLE, GetWindowLongA(window_, GWL_STYLE) | WS_CLIPCHILDREN);
    UseFont(nullptr);
}

std::optional<LRESULT> Grid::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT: OnPaint(); return 0;
        case WM_PRINTCLIENT: Paint(reinterpret_cast<HDC>(wParam)); return 0;
        // Nonzero says that the background is dealt with, so the system wipes nothing before
        // WM_PAINT and the grid does not flicker.
        case WM_ERASEBKGND: return 1;
        case WM_SIZE: Arrange(); return 0;
        case WM_SETFONT: UseFont(reinterpret_cast<HFONT>(wParam)); return 0;
        case WM_GETFONT: return reinterpret_cast<LRESULT>(font_);
        case WM_VSCROLL: OnScroll(SB_VERT, LOWORD(wParam)); return 0;
        case WM_HSCROLL: OnScroll(SB_HORZ, LOWORD(wParam)); return 0;
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
        case WM_ENABLE: Repaint(); return 0;
    }
    if (message < WM_USER) return OnInput(message, wParam, lParam);
    const auto own = static_cast<GridMessage>(message);
    const std::optional<LRESULT> answer = OnQuery(own, static_cast<int>(wParam), lParam);
    return answer ? answer : OnOrder(own, static_cast<int>(wParam), lParam);
}

std::optional<LRESULT> Grid::OnQuery(GridMessage message, int wParam, LPARAM lParam) {
    using enum GridMessage;
    char* const out = reinterpret_cast<char*>(lParam);
    switch (message) {
        case GetRowCount: return rowCount_;
        case GetTopRow: return topRow_;
        case GetCurrentRow: return current_.row;
        case GetCurrentColumn: return current_.column;
        case HasSelection: return NextSelected(-1) >= 0;
        case GetFirstSelected: return NextSelected(-1);
        // The row given is itself left out, so passing back each answer walks through the
        // selection until -1.
        case GetNextSelected: return NextSelected(static_cast<int>(lParam));
        case GetPageRows: return PageRows();
        case GetNotifiedRow: return notification_.cell.row;
        case GetNotifiedColumn: return notification_.cell.column;
        case GetRowHeight: return addressed_.row == kGridHeaderRow ? headerHeight_ : rowHeight_;
        case GetCellStyle:
            if (!HasColumn(wParam)) return 0;
            return static_cast<int>(GridIsCheck(columns_[wParam].kind) ? GridCellStyle::Check : GridCellStyle::Text);
        case GetFieldName:
            GridPackText({out, kGridFieldNameSize}, HasColumn(wParam) ? columns_[wParam].fieldName : "");
            return 0;
        case GetCellRect: *reinterpret_cast<RECT*>(lParam) = CellRect(addressed_); return 0;
        case GetCell:
            // Copies the whole packed cell, so the caller's buffer must have room for the column's
            // size and not just for the text.
            if (HasCell(addressed_)) std::ranges::copy(CellData(addressed_), out);
            return HasCell(addressed_);
        default: return std::nullopt;
    }
}

std::optional<LRESULT> Grid::OnOrder(GridMessage message, int wParam, LPARAM lParam) {
    const int number = static_cast<int>(lParam);
    const char* const packed = reinterpret_cast<const char*>(lParam);
    switch (message) {
        case GridMessage::RemoveAllRows: SetRowCount(0); break;
        case GridMessage::SetRowCount: SetRowCount(std::max(number, 0)); break;
        case GridMessage::SetTopRow:
            // The commit has to come first: it tells the parent about the typed text, which would
            // otherwise be dropped with the cached rows.
            CommitEditor();
            rows_.clear();
            ScrollTo(scrollLeft_, number);
            break;
        case GridMessage::SetCurrentCell: ClearSelection(); return MoveTo({wParam, number});
        // Takes any numbers unchecked. The messages that use the address later test it themselves,
        // and some give an address outside the grid a meaning, such as adding at the end.
        case GridMessage::Address: addressed_ = {wParam, number}; break;
        case GridMessage::ReplaceRow: ReplaceRow(ChosenRow(static_cast<GridRowChoice>(wParam)), packed); break;
        case GridMessage::InsertRow: {
            const int row = HasRow(addressed_.row) ? addressed_.row : rowCount_;
            // The row must exist before ReplaceRow, which ignores rows outside the grid.
            InsertRow(row);
            ReplaceRow(row, packed);
            break;
        }
        case GridMessage::DeleteRow: DeleteRow(ChosenRow(static_cast<GridRowChoice>(wParam))); break;
        case GridMessage::SetCell: SetCell(addressed_, packed); break;
        case GridMessage::DeselectRow: Select(number, false); break;
        case GridMessage::Editing: SetEditing(static_cast<GridEditing>(wParam)); return editingIsEnabled_;
        case GridMessage::SetFont: UseOwnFont(*reinterpret_cast<const LOGFONTA*>(lParam)); break;
        case GridMessage::SetRowHeight:
            (addressed_.row == kGridHeaderRow ? headerHeight_ : rowHeight_) = std::max(number, 1);
            Arrange();
            break;
        case GridMessage::ShowCell: ShowCell({wParam, number}); break;
        case GridMessage::Configure: Configure(*reinterpret_cast<const LbxGridSettings*>(lParam)); break;
        // Meant to be sent by the parent while it handles a notification. It marks the innermost
        // one, and Notify reads the mark when SendMessageA returns.
        case GridMessage::Refuse: notification_.refused = lParam != 0; break;
        case GridMessage::AddColumn: AddColumn(*reinterpret_cast<const LbxGridColumnSpec*>(lParam)); break;
        default: return std::nullopt;
    }
    return 0;
}

// False when the parent refuses. Its answer may cause further notifications, each with a cell and a verdict of its own.
bool Grid::Notify(GridNotice notice, Cell cell) {
    const ScopedValue handled(notification_, Notification{cell});
    SendMessageA(GetParent(window_), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(window_), notice),
                 reinterpret_cast<LPARAM>(window_));
    return !notification_.refused;
}

// The result may be no row at all, such as -1 without a selection, so callers have to check it.
int Grid::ChosenRow(GridRowChoice choice) const {
    if (choice == GridRowChoice::FirstSelected) return NextSelected(-1);
    return choice == GridRowChoice::Current ? current_.row : addressed_.row;
}

void Grid::Configure(const LbxGridSettings& settings) {
    settings_ = settings;
    userSizedColumns_ = false;
    columnDrag_.reset();
    columns_.clear();
    rowSize_ = 0;
    current_ = {};
    // Closes the editor without a commit. Its text belonged to a column that is gone by now.
    SetRowCount(0);
}

void Grid::AddColumn(const LbxGridColumnSpec& spec) {
    HideEditor();
    // An addressed column gets the new one in front of it; otherwise the new one goes last.
    const int place = HasColumn(addressed_.column) ? addressed_.column : ColumnCount();
    columns_.insert(columns_.begin() + place, {spec.kind, spec.button, spec.title, spec.fieldName, spec.width,
                                               GridPackedCellSize(spec.kind, spec.maxLength)});
    rowSize_ = 0;
    // Gives each column the sum of the sizes before it. Sizes of 4, 21 and 11 give offsets 0, 4
    // and 25 and a row of 36 bytes.
    for (Column& column : columns_) column.offset = std::exchange(rowSize_, rowSize_ + column.size);
    // The cached rows are packed in the former layout, so they have to be requested again.
    rows_.clear();
    userSizedColumns_ = false;
    Arrange();
}

void Grid::SetRowCount(int count) {
    HideEditor();
    rowCount_ = count;
    rows_.clear();
    selected_.clear();
    // The current row moves up if it would lie past the end: row 7 becomes 4 when 5 rows are left.
    current_.row = count == 0 ? kGridNoRow : std::clamp(current_.row, 0, count - 1);
    anchorRow_ = current_.row;
    Arrange();
}

void Grid::ReplaceRow(int row, const char* packed) {
    if (!HasRow(row)) return;
    // Reads rowSize_ bytes, so the caller must pass a full row packed with the present columns.
    rows_[row].assign(packed, packed + rowSize_);
    Repaint();
}

void Grid::InsertRow(int row) {
    CommitEditor();
    ++rowCount_;
    // Rows from here on get new numbers, so their cached data would show in the wrong place. Those
    // above stay.
    rows_.erase(rows_.lower_bound(row), rows_.end());
    // An entry of zeros, so that CellData finds the new row and does not ask the parent for it.
    rows_[row].resize(rowSize_);
    if (static_cast<std::size_t>(row) < selected_.size()) selected_.insert(selected_.begin() + row, false);
    // The current cell stays with its data. From row 4, an insertion at 2 makes it 5, and one at 6
    // leaves it at 4.
    current_.row = current_.row == kGridNoRow ? 0 : current_.row + (current_.row >= row ? 1 : 0);
    Arrange();
}

void Grid::DeleteRow(int row) {
    if (!HasRow(row)) return;
    // Typing in the row that goes is dropped, while typing in another row is committed by the next
    // line.
    if (row == current_.row) HideEditor();
    CommitEditor();
    --rowCount_;
    rows_.erase(rows_.lower_bound(row), rows_.end());
    if (static_cast<std::size_t>(row) < selected_.size()) selected_.erase(selected_.begin() + row);
    // The count is already lowered here. Of 5 rows with the last one current, deleting row 4 or
    // row 2 both lead to 3. Deleting a current row in the middle keeps the number, so the next row
    // becomes current.
    if (current_.row > row || current_.row == rowCount_) --current_.row;
    if (rowCount_ == 0) current_.row = kGridNoRow;
    anchorRow_ = current_.row;
    Arrange();
}

void Grid::SetCell(Cell cell, const char* packed) {
    if (!HasCell(cell)) return;
    if (GridIsCheck(columns_[cell.column].kind)) {
        GridPackCheck(CellData(cell), GridUnpackCheck({packed, sizeof(int32_t)}));
    } else {
        GridPackText(CellData(cell), packed);
    }
    // Without this the editor would keep the older text and write it back over the new value at
    // its commit.
    if (editorIsOpen_ && cell == current_) LoadEditor();
    Repaint();
}

// Valid until the parent is next notified.
std::span<char> Grid::CellData(Cell cell) {
    if (!rows_.contains(cell.row)) {
        // The parent fills a local buffer, which enters the map only after the call, because
        // orders sent meanwhile may clear rows_. A parent that does not answer leaves zeros.
        std::vector<char> packed(rowSize_);
        LbxGridRowRequest request{.row = cell.row, .buffer = packed.data()};
        SendMessageA(GetParent(window_), static_cast<UINT>(GridRequest::Row), GetDlgCtrlID(window_),
                     reinterpret_cast<LPARAM>(&request));
        rows_[cell.row] = std::move(packed);
    }
    return std::span(rows_[cell.row]).subspan(columns_[cell.column].offset, columns_[cell.column].size);
}

bool Grid::MoveTo(Cell target) {
    CommitEditor();
    if (!HasCell(target)) return false;
    // The move is made before the parent is asked, so during RowLeft the current cell is the new
    // one and the notified cell the old one. A move within the row asks nothing.
    const Cell left = std::exchange(current_, target);
    Repaint();
    if (left.row == target.row) return true;
    if (HasRow(left.row) && !Notify(GridNotice::RowLeft, left)) {
        // The parent may have gone back itself, to the cell that it objects to.
        if (current_.row != left.row && HasCell(left)) current_ = left;
        ShowCell(current_);
        return false;
    }
    Notify(GridNotice::RowEntered, current_);
    return true;
}

void Grid::SetEditing(GridEditing request) {
    // End commits the text and, by the next line, also turns editing off. Query changes nothing.
    if (request == GridEditing::End) CommitEditor();
    if (request != GridEditing::Query) editingIsEnabled_ = request == GridEditing::Enable;
}

int Grid::NextSelected(int after) const {
    for (int row = std::max(after + 1, 0); static_cast<std::size_t>(row) < selected_.size(); ++row) {
        if (selected_[row]) return row;
    }
    return -1;
}

void Grid::Select(int row, bool on) {
    if (!HasRow(row)) return;
    // The list may be shorter than the rows, so it gets its full length before it is indexed.
    selected_.resize(rowCount_);
    selected_[row] = on;
    Repaint();
}

void Grid::SelectRange(int from, int to) {
    // An empty grid passes 0 and -1 when everything is to be selected, and ends here.
    if (!HasRow(from) || !HasRow(to)) return;
    selected_.assign(rowCount_, false);
    // The ends may come in either order: 4 and 2 select rows 2 to 4, the added 1 being there
    // because fill stops before its end.
    std::fill(selected_.begin() + std::min(from, to), selected_.begin() + std::max(from, to) + 1, true);
    Repaint();
}

void Grid::ClearSelection() {
    selected_.clear();
    Repaint();
}

}  // namespace qv::grid
