/*
 * Turns mouse, key and timer messages into moves, selections, changes of rows and edits of cells.
 * Moves by the user go through UserMove, which leaves the move itself to MoveTo and then brings
 * the selection up to date. Text is typed in a single child window, created at the first need and
 * laid over the current cell. CommitEditor takes over its text and notifies the parent, while
 * HideEditor alone drops it. Notify runs the parent's code, so rows and the current cell may have
 * changed after it.
 */
#include <windows.h>

#include <commctrl.h>
#include <windowsx.h>

#include "windows/grid/grid.h"

namespace qv::grid {
namespace {

constexpr UINT_PTR kDragTimer = 1;
constexpr UINT kDragTimerMilliseconds = 60;
constexpr int kEditorId = 0x7FFF;
constexpr int kEditorIndent = 4;

// Control with a letter arrives in WM_CHAR as the letter's place in the alphabet, so C gives 3.
constexpr WPARAM ControlCharacter(char letter) {
    return letter - 'A' + 1;
}

bool IsDown(int key) {
    // The high bit marks a key that is down, which makes the short negative. The state is that of
    // the message being handled, not of this instant.
    return GetKeyState(key) < 0;
}

POINT PointOf(LPARAM lParam) {
    // These macros keep the sign. While the mouse is captured it can be left of or above the
    // window, where the coordinates are negative.
    return {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
}

POINT CursorIn(HWND window) {
    POINT point{};
    GetCursorPos(&point);
    ScreenToClient(window, &point);
    return point;
}

// The keys that end the typing in a cell.
bool IsGridKey(WPARAM key) {
    constexpr WPARAM kKeys[] = {VK_UP, VK_DOWN, VK_PRIOR, VK_NEXT, VK_TAB, VK_RETURN, VK_ESCAPE, VK_F4};
    return std::ranges::find(kKeys, key) != std::end(kKeys);
}

}  // namespace

std::optional<LRESULT> Grid::OnInput(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_GETDLGCODE: return WantedKeys();
        case WM_KEYDOWN: OnKey(wParam); return 0;
        case WM_CHAR: OnChar(wParam); return 0;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK: OnPress(PointOf(lParam), wParam, message == WM_LBUTTONDBLCLK); return 0;
        case WM_MOUSEMOVE: OnDrag(PointOf(lParam)); return 0;
        // Repeats the drag with the mouse at rest, so that rows go on scrolling while it is held
        // outside the window.
        case WM_TIMER: OnDrag(CursorIn(window_)); return 0;
        case WM_LBUTTONUP:
            // Releasing the capture sends WM_CAPTURECHANGED, and only there does a drag end. That
            // way it also ends when another window takes the capture.
            if (GetCapture() == window_) ReleaseCapture();
            return 0;
        case WM_CAPTURECHANGED:
            KillTimer(window_, kDragTimer);
            columnDrag_.reset();
            draggingRows_ = false;
            return 0;
        // A wheel turned forward counts as positive but means up, so its sign is reversed. The
        // sideways wheel is positive to the right and keeps its sign.
        case WM_MOUSEWHEEL: OnWheel(-GET_WHEEL_DELTA_WPARAM(wParam), (wParam & MK_SHIFT) != 0); return 0;
        case WM_MOUSEHWHEEL: OnWheel(GET_WHEEL_DELTA_WPARAM(wParam), true); return 0;
        case WM_SETCURSOR:
            if (LOWORD(lParam) == HTCLIENT && OnSetCursor()) return TRUE;
            break;
    }
    return std::nullopt;
}

LRESULT Grid::WantedKeys() const {
    // Without a current cell the grid does not ask for Tab, so the dialog can use it to move on.
    return DLGC_WANTARROWS | DLGC_WANTCHARS | (HasCell(current_) ? DLGC_WANTTAB : 0);
}

void Grid::OnPress(POINT point, WPARAM keys, bool twice) {
    // Must be read first, since the commit and SetFocus change both.
    const bool hadFocus = GetFocus() == window_ || editorIsOpen_;
    CommitEditor();
    SetFocus(window_);
    editingIsEnabled_ = true;
    const Cell cell = CellAt(point);
    if (const std::optional<int> column = ColumnEdgeAt(point)) {
        // Keeps the distance between mouse and width. Grabbed at 203 with a width of 80 it is 123,
        // so moving to 230 makes the column 107 wide.
        columnDrag_ = {*column, static_cast<int>(point.x) - columns_[*column].width};
        SetCapture(window_);
    } else if (cell == Cell{kRowNumberColumn, kGridHeaderRow}) {
        SelectRange(0, rowCount_ - 1);
    } else if (!HasRow(cell.row)) {
        // A double press below the last row adds a row at the end.
        if (twice && cell.row != kGridHeaderRow) UserInsert(rowCount_);
    } else if (keys & (MK_SHIFT | MK_CONTROL)) {
        UserMove({current_.column, cell.row}, keys & MK_SHIFT ? Selecting::Extend : Selecting::Toggle);
    } else if (HasColumn(cell.column) && cell == current_ && (hadFocus || twice)) {
        OnCellPress(cell, point, twice);
    } else if (UserMove({HasColumn(cell.column) ? cell.column : current_.column, cell.row}, Selecting::No)) {
        // UserMove has just cleared the selection, so a press on a row's number selects that row
        // alone.
        if (cell.column == kRowNumberColumn) Select(current_.row, true);
        if (HasColumn(cell.column) && GridIsCheck(columns_[cell.column].kind)) return ToggleCheck();
        // A question or a new order of the rows may have come between the press and now.
        if (!IsDown(VK_LBUTTON) || current_.row != cell.row) return;
        SetCapture(window_);
        // Without a timer there is no dragging of rows, though the capture is still released with
        // the button.
        draggingRows_ = SetTimer(window_, kDragTimer, kDragTimerMilliseconds, nullptr) != 0;
    }
}

// A press in the cell that was current already.
void Grid::OnCellPress(Cell cell, POINT point, bool twice) {
    ClearSelection();
    const RECT button = ButtonRect();
    const GridCellKind kind = columns_[cell.column].kind;
    // In a double press the first half has already worked the button, so the second goes on to
    // what the cell itself does.
    if (PtInRect(&button, point) && !twice) return PressCellButton();
    if (kind == GridCellKind::Check) return ToggleCheck();
    if (kind != GridCellKind::Text) {
        if (twice) Notify(GridNotice::Pick, cell);
    } else if (OpenEditor() && !twice) {
        // OpenEditor selects the whole text. A single press replaces that with a caret under the
        // mouse, for which the point must be in the editor's coordinates.
        MapWindowPoints(window_, editor_, &point, 1);
        const auto place =
            static_cast<short>(SendMessageA(editor_, EM_CHARFROMPOS, 0, MAKELPARAM(std::max(point.x, 0L), 1)));
        if (place >= 0) Edit_SetSel(editor_, place, place);
    }
}

void Grid::OnDrag(POINT point) {
    if (columnDrag_) {
        userSizedColumns_ = true;
        // A column cannot be dragged narrower than two row heights, so its edge can still be
        // grabbed.
        columns_[columnDrag_->column].width = std::max<int>(point.x - columnDrag_->grabOffset, 2 * rowHeight_);
        Arrange();
    } else if (draggingRows_ && rowCount_ > 0) {
        // Above the first row in view the row before it counts as hit, so UserMove scrolls up by
        // one row at each step.
        const int under = point.y < headerHeight_ ? topRow_ - 1 : CellAt(point).row;
        const int row = std::clamp(under, 0, rowCount_ - 1);
        // The timer calls this again and again, so a row that is current already must not be moved
        // to and notified anew.
        if (row != current_.row) UserMove({current_.column, row}, Selecting::Extend);
    }
}

bool Grid::OnSetCursor() const {
    if (!ColumnEdgeAt(CursorIn(window_))) return false;
    SetCursor(LoadCursor(nullptr, IDC_SIZEWE));
    return true;
}

// The target may lie outside the grid, such as column -1 or one past the last. OnKey brings it
// back to the nearest cell.
std::optional<Cell> Grid::KeyTarget(WPARAM key) const {
    const auto [column, row] = current_;
    const bool control = IsDown(VK_CONTROL);
    switch (key) {
        case VK_LEFT: return Cell{column - 1, row};
        case VK_RIGHT: return Cell{column + 1, row};
        case VK_UP: return Cell{column, row - 1};
        case VK_DOWN: return Cell{column, row + 1};
        case VK_PRIOR: return Cell{column, row - PageRows()};
        case VK_NEXT: return Cell{column, row + PageRows()};
        case VK_HOME: return control ? Cell{column, 0} : Cell{0, row};
        case VK_END: return control ? Cell{column, rowCount_} : Cell{ColumnCount(), row};
        default: return std::nullopt;
    }
}

void Grid::OnKey(WPARAM key) {
    editingIsEnabled_ = true;
    const bool shift = IsDown(VK_SHIFT);
    // Comes before the test for a current cell, because an empty grid has none and Down must still
    // add its first row.
    if (key == VK_DOWN && !shift && (rowCount_ == 0 || current_.row == rowCount_ - 1)) return UserInsert(rowCount_);
    if (key == VK_INSERT && !shift && !IsDown(VK_CONTROL)) return UserInsert(std::max(current_.row, 0));
    if (!HasCell(current_)) return;
    if (const std::optional<Cell> target = KeyTarget(key)) {
        // The test above ensures at least one column and one row, without which the clamps would
        // have no valid range.
        const Cell cell{std::clamp(target->column, 0, ColumnCount() - 1), std::clamp(target->row, 0, rowCount_ - 1)};
        UserMove(cell, shift ? Selecting::Extend : Selecting::No);
        return;
    }
    switch (key) {
        case VK_TAB: return OnTab();
        case VK_DELETE: return OnDeleteKey();
        case VK_F4: return PressCellButton();
        case VK_ESCAPE: return HideEditor();
        case VK_F2:
            // Puts the caret behind the text with nothing selected, so typing adds to it.
            if (OpenEditor()) Edit_SetSel(editor_, GetWindowTextLengthA(editor_), -1);
            break;
        case VK_RETURN:
            CommitEditor();
            // The parent may refuse the row in the first notice; the second is sent only if it
            // does not.
            if (Notify(GridNotice::ValidateRow, current_)) Notify(GridNotice::Settled, current_);
            break;
    }
}

void Grid::OnChar(WPARAM character) {
    if (!HasCell(current_)) return;
    if (character == ControlCharacter('A')) return SelectRange(0, rowCount_ - 1);
    if (character == ' ' && IsDown(VK_CONTROL)) return Select(current_.row, !IsSelected(current_.row));
    if (character == ' ' && GridIsCheck(columns_[current_.column].kind)) return ToggleCheck();
    // Copy, cut and paste open the editor too. It starts with all its text selected, so Control+C
    // in a closed cell copies the whole cell.
    const bool edits = character >= ' ' || character == '\b' || character == ControlCharacter('C') ||
                       character == ControlCharacter('V') || character == ControlCharacter('X');
    if (edits && OpenEditor()) SendMessageA(editor_, WM_CHAR, character, 0);
}

void Grid::OnDeleteKey() {
    // With rows selected, or with Control held, Delete removes rows. Otherwise it empties the
    // cell, since the opened editor has everything selected.
    if (NextSelected(-1) >= 0 || IsDown(VK_CONTROL)) return UserDelete();
    if (OpenEditor()) SendMessageA(editor_, WM_CLEAR, 0, 0);
}

// Tab visits the row's editable cells and then goes on through the dialog, where the row's other fields are.
void Grid::OnTab() {
    CommitEditor();
    const bool back = IsDown(VK_SHIFT);
    const int step = back ? -1 : 1;
    int column = current_.column + step;
    while (HasColumn(column) && !GridIsEditable(columns_[column].kind)) column += step;
    if (HasColumn(column)) {
        UserMove({column, current_.row}, Selecting::No);
    } else {
        // With FALSE as the last argument the dialog reads `back` as a direction, nonzero being
        // the previous control.
        SendMessageA(GetParent(window_), WM_NEXTDLGCTL, back, FALSE);
    }
}

bool Grid::UserMove(Cell target, Selecting selecting) {
    const int from = current_.row;
    // Both values are taken before the move, which changes the current row, and before the
    // selection is cleared.
    const bool hadSelection = NextSelected(-1) >= 0;
    if (selecting == Selecting::No) ClearSelection();
    if (!MoveTo(target)) return false;
    if (selecting == Selecting::Extend) {
        // The first extension starts at the row being left, later ones keep that anchor.
        // Shift+Down twice from row 2 selects 2 to 3 and then 2 to 4.
        if (!hadSelection || !HasRow(anchorRow_)) anchorRow_ = HasRow(from) ? from : current_.row;
        SelectRange(anchorRow_, current_.row);
    } else if (selecting == Selecting::Toggle) {
        // The row the user came from joins the selection: Control and a press on row 5, coming
        // from row 2, selects both.
        if (!hadSelection && from != current_.row) Select(from, true);
        Select(current_.row, !IsSelected(current_.row));
    } else if (from != current_.row) {
        Notify(GridNotice::Settled, current_);
    }
    if (selecting != Selecting::Extend) anchorRow_ = current_.row;
    ShowCell(current_);
    return true;
}

void Grid::UserInsert(int row) {
    CommitEditor();
    if (!settings_.userAddsRows || !Notify(GridNotice::Inserting, {current_.column, row})) return;
    ClearSelection();
    // The parent may have removed rows while it was asked, so the place is limited to the present
    // end.
    row = std::min(row, rowCount_);
    InsertRow(row);
    // Set directly and not by MoveTo, so the parent hears RowInserted in place of RowLeft and
    // RowEntered.
    current_ = {0, row};
    Notify(GridNotice::RowInserted, current_);
    ShowCell(current_);
}

// From the bottom up, so that the rows still to go keep their numbers.
void Grid::UserDelete() {
    if (!settings_.userAddsRows) return;
    // With nothing selected the current row is the one to go.
    if (NextSelected(-1) < 0) Select(current_.row, true);
    for (int row = rowCount_ - 1; row >= 0; --row) {
        if (!IsSelected(row)) continue;
        // A refusal ends the whole run. Rows already deleted stay deleted, and those further up
        // stay selected.
        if (!Notify(GridNotice::Deleting, {current_.column, row})) break;
        DeleteRow(row);
        // Reports the number the row had before it went.
        Notify(GridNotice::RowDeleted, {current_.column, row});
    }
    // The deletions may have put another row in the current place, or left none.
    Notify(GridNotice::RowEntered, current_);
}

void Grid::ToggleCheck() {
    // Narrower than GridIsCheck: a cell of another kind that is drawn as a check does not change
    // here.
    if (!HasCell(current_) || columns_[current_.column].kind != GridCellKind::Check) return;
    const std::span<char> data = CellData(current_);
    // The value is written before the notice, because the span is good only until the parent is
    // next called.
    GridPackCheck(data, !GridUnpackCheck(data));
    Repaint();
    Notify(GridNotice::CellChanged, current_);
}

void Grid::PressCellButton() {
    CommitEditor();
    const GridCellButton button = columns_[current_.column].button;
    if (button == GridCellButton::None) return;
    Notify(button == GridCellButton::Fill ? GridNotice::Fill : GridNotice::Pick, current_);
}

LRESULT CALLBACK Grid::EditorProc(HWND editor, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR grid) {
    Grid& self = *reinterpret_cast<Grid*>(grid);
    switch (message) {
        // Asks for every key, or the dialog would take Tab, Return and Escape before the editor
        // sees them.
        case WM_GETDLGCODE: return DLGC_WANTALLKEYS | DLGC_WANTARROWS | DLGC_WANTCHARS | DLGC_WANTTAB;
        case WM_KEYDOWN:
            // The grid handles these as if it had the focus: Down, for example, commits the text
            // and moves to the next row.
            if (IsGridKey(wParam)) return SendMessageA(self.window_, message, wParam, lParam);
            break;
        case WM_CHAR:
            // Their key messages went to the grid. Passed on, these characters would make a
            // single-line edit control beep.
            if (wParam == '\t' || wParam == '\r' || wParam == VK_ESCAPE) return 0;
            break;
        case WM_KILLFOCUS:
            // A look at another program does not end the typing.
            if (wParam != 0) self.CommitEditor();
            break;
    }
    return DefSubclassProc(editor, message, wParam, lParam);
}

// Opens with the whole text selected, so that typing replaces it.
bool Grid::OpenEditor() {
    if (editorIsOpen_) return true;
    if (!HasCell(current_) || columns_[current_.column].kind != GridCellKind::Text) return false;
    if (!editor_) {
        editor_ = CreateWindowExA(0, "Edit", "", WS_CHILD | ES_AUTOHSCROLL, 0, 0, 0, 0, window_,
                                  reinterpret_cast<HMENU>(kEditorId), GetModuleHandleA(nullptr), nullptr);
        if (!editor_) return false;
        // The editor keeps a bare pointer to this object, which therefore must stay at its address
        // as long as the editor can get messages.
        SetWindowSubclass(editor_, EditorProc, 0, reinterpret_cast<DWORD_PTR>(this));
    }
    // Set before the editor is placed, since PlaceEditor does nothing while the flag is false.
    editorIsOpen_ = editingIsEnabled_ = true;
    ClearSelection();
    ShowCell(current_);
    SetWindowFont(editor_, font_, FALSE);
    SendMessageA(editor_, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, 0);
    // One byte of the packed cell is kept for the final zero, so a cell of 21 bytes takes 20
    // characters.
    Edit_LimitText(editor_, columns_[current_.column].size - 1);
    LoadEditor();
    ShowWindow(editor_, SW_SHOW);
    SetFocus(editor_);
    return true;
}

void Grid::LoadEditor() {
    // The unpacked text is copied to a string to give it the final zero that SetWindowTextA needs.
    SetWindowTextA(editor_, std::string(GridUnpackText(CellData(current_))).c_str());
    Edit_SetSel(editor_, 0, -1);
}

void Grid::PlaceEditor() const {
    if (!editorIsOpen_) return;
    const RECT cell = CellRect(current_);
    const RECT button = ButtonRect();
    const int left = cell.left + kEditorIndent;
    const int right = IsRectEmpty(&button) ? cell.right - kEditorIndent : button.left - 1;
    // Centres one line of text in the row: with a row height of 20 and characters 13 high, it
    // starts 3 pixels below the top.
    MoveWindow(editor_, left, cell.top + (rowHeight_ - 1 - character_.cy) / 2, right - left, character_.cy, TRUE);
}

void Grid::HideEditor() {
    // The flag falls before the focus moves. That move sends WM_KILLFOCUS to the editor, whose
    // commit then finds nothing open and returns.
    if (!std::exchange(editorIsOpen_, false)) return;
    if (GetFocus() == editor_) SetFocus(window_);
    ShowWindow(editor_, SW_HIDE);
    Repaint();
}

void Grid::CommitEditor() {
    if (!editorIsOpen_) return;
    // As large as the packed cell, so the text that GetWindowTextA stores here, final zero
    // included, fits the cell as well.
    std::vector<char> typed(columns_[current_.column].size);
    GetWindowTextA(editor_, typed.data(), static_cast<int>(typed.size()));
    // Closed before the parent is notified, so that an order it sends back cannot commit the same
    // text again.
    HideEditor();
    // Text that is the same as before causes no notice, so opening and leaving a cell does not
    // count as a change.
    if (GridUnpackText(typed) == GridUnpackText(CellData(current_))) return;
    GridPackText(CellData(current_), GridUnpackText(typed));
    Notify(GridNotice::CellChanged, current_);
}

}  // namespace qv::grid
