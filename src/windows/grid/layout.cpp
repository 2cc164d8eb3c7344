/*
 * Turns the font's measure, the window's client size and the scroll position into the pixel
 * geometry that painting and hit tests share. A change of font sets the character and row sizes,
 * then runs Arrange, which sizes the columns, places them and ends in ScrollTo. Scrolling by bar,
 * by wheel or to a cell ends there too: ScrollTo limits the position, updates the bars, moves the
 * editor and repaints. CellRect maps a cell to window pixels, and CellAt and ColumnEdgeAt map a
 * point back.
 */
#include "windows/grid/grid.h"

namespace qv::grid {
namespace {

constexpr int kUnitsPerCharacter = 4;
constexpr int kRowPadding = 5;
constexpr int kHeaderExtra = 2;
constexpr int kEdgeReach = 3;  // How near the mouse must be to take a column's edge.
constexpr int kLeastNumberDigits = 3;
constexpr int kLeastColumnCharacters = 4;
constexpr int kCharactersPerScrollStep = 4;
constexpr int kPointsPerInch = 72;

// The result is not limited: SB_LINEUP at 0 gives a negative position and SB_BOTTOM gives nMax,
// which may lie past the last valid one. ScrollTo brings both into range. Codes not listed leave
// the position as it is.
int ScrollTarget(const SCROLLINFO& bar, int code, int step) {
    switch (code) {
        case SB_LINEUP: return bar.nPos - step;
        case SB_LINEDOWN: return bar.nPos + step;
        case SB_PAGEUP: return bar.nPos - static_cast<int>(bar.nPage);
        case SB_PAGEDOWN: return bar.nPos + static_cast<int>(bar.nPage);
        case SB_THUMBTRACK: return bar.nTrackPos;
        case SB_TOP: return 0;
        case SB_BOTTOM: return bar.nMax;
        default: return bar.nPos;
    }
}

}  // namespace

// The character width is the mean over the 52 letters, rounded: a total of 364 pixels gives 7. A
// null font selects the system's stock font.
void Grid::UseFont(HFONT font) {
    font_ = font ? font : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    constexpr std::string_view kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    constexpr int kLetterCount = kLetters.size();
    const HDC dc = GetDC(window_);
    const HGDIOBJ previous = SelectObject(dc, font_);
    GetTextExtentPoint32A(dc, kLetters.data(), kLetterCount, &character_);
    SelectObject(dc, previous);
    ReleaseDC(window_, dc);
    character_.cx = MulDiv(character_.cx, 1, kLetterCount);
    rowHeight_ = character_.cy + kRowPadding;
    headerHeight_ = rowHeight_ + kHeaderExtra;
    Arrange();
}

void Grid::UseOwnFont(LOGFONTA description) {
    const HDC dc = GetDC(window_);
    // The height comes in points. A negative lfHeight asks for the height of the characters
    // without their internal leading, so 9 points at 96 dots per inch become -12.
    description.lfHeight = -MulDiv(std::abs(description.lfHeight), GetDeviceCaps(dc, LOGPIXELSY), kPointsPerInch);
    ReleaseDC(window_, dc);
    CommitEditor();
    ownFont_.Reset(CreateFontIndirectA(&description));
    UseFont(ownFont_.Get());
}

void Grid::Arrange() {
    RECT client;
    GetClientRect(window_, &client);
    client_ = {client.right, client.bottom};
    const int digits = std::max<int>(std::to_string(rowCount_).size(), kLeastNumberDigits);
    // 1000 rows take 4 + 2 characters, and fewer than 1000 take 3 + 2. This must be set before
    // SizeColumns, which reads it through ViewWidth.
    numbersWidth_ = (digits + 2) * character_.cx;
    if (!userSizedColumns_) SizeColumns();
    PlaceColumns();
    ScrollTo(scrollLeft_, topRow_);
}

void Grid::SizeColumns() {
    int checksWidth = 0;
    int textWidth = 0;
    for (Column& column : columns_) {
        // Units are quarters of a character: 40 units at 7 pixels a character make 70 pixels.
        column.width = std::max(MulDiv(column.units, character_.cx, kUnitsPerCharacter), rowHeight_ + kHeaderExtra);
        (GridIsCheck(column.kind) ? checksWidth : textWidth) += column.width;
    }
    if (!settings_.fitColumns) return;
    int room = ViewWidth() - checksWidth;
    for (Column& column : columns_) {
        if (GridIsCheck(column.kind)) continue;
        // Each text column takes its share of the room still left, so rounding never adds up to a
        // gap: 100 pixels over three equal columns give 33, 34 and 33. Where the least width
        // exceeds the share, later columns divide what remains, and the total may outgrow the
        // view.
        const int share = MulDiv(room, column.width, textWidth);
        textWidth -= column.width;
        column.width = std::max<int>(share, kLeastColumnCharacters * character_.cx);
        room -= column.width;
    }
}

void Grid::PlaceColumns() {
    int left = 0;
    // The exchange returns the old sum and stores the new one: widths 70 and 50 give lefts 0 and
    // 70. These count from the first column's edge, without the row numbers or the scrolling.
    for (Column& column : columns_) column.left = std::exchange(left, left + column.width);
}

// The vertical bar stays when it is idle, so that the columns keep their widths as rows come and go.
void Grid::UpdateScrollBars() {
    constexpr UINT kAll = SIF_RANGE | SIF_PAGE | SIF_POS;
    // The range's end is inclusive, hence the count less one. With 100 rows and a page of 20,
    // Windows lets the thumb reach 99 - 20 + 1 = 80, the same limit as in ScrollTo.
    const SCROLLINFO rows{
        sizeof rows, kAll | SIF_DISABLENOSCROLL, 0, std::max(rowCount_ - 1, 0), static_cast<UINT>(PageRows()), topRow_};
    SetScrollInfo(window_, SB_VERT, &rows, TRUE);
    const SCROLLINFO pixels{sizeof pixels, kAll, 0, std::max(ColumnsWidth() - 1, 0), static_cast<UINT>(ViewWidth()),
                            scrollLeft_};
    SetScrollInfo(window_, SB_HORZ, &pixels, TRUE);
}

void Grid::ScrollTo(int left, int topRow) {
    scrollLeft_ = std::clamp(left, 0, std::max(ColumnsWidth() - ViewWidth(), 0));
    topRow_ = std::clamp(topRow, 0, std::max(rowCount_ - PageRows(), 0));
    UpdateScrollBars();
    PlaceEditor();
    Repaint();
}

void Grid::ShowCell(Cell cell) {
    if (!HasCell(cell)) return;
    const Column& column = columns_[cell.column];
    // Scrolls no further than needed. The outer min comes last, so a column wider than the view
    // shows its left edge. For rows, a page of 20 at top row 0 moves to top row 6 to show row 25.
    const int left = std::min(std::max(scrollLeft_, column.left + column.width - ViewWidth()), column.left);
    ScrollTo(left, std::clamp(topRow_, cell.row - PageRows() + 1, cell.row));
}

void Grid::OnScroll(int bar, int code) {
    CommitEditor();
    SCROLLINFO state{sizeof state, SIF_ALL};
    // SIF_ALL also fetches nTrackPos, the full thumb position, of which the scroll message carries
    // only 16 bits.
    GetScrollInfo(window_, bar, &state);
    if (bar == SB_VERT) return ScrollTo(scrollLeft_, ScrollTarget(state, code, 1));
    ScrollTo(ScrollTarget(state, code, kCharactersPerScrollStep * character_.cx), topRow_);
}

// `delta` is positive towards the end. Fine wheels send fractions of a notch, which add up.
void Grid::OnWheel(int delta, bool sideways) {
    CommitEditor();
    UINT lines = 3;
    SystemParametersInfoA(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
    // The system's setting for a page per notch is the largest UINT, which the min turns into
    // PageRows. At 3 lines, a delta of 30 adds 90 and moves nothing; the next 30 makes 180, which
    // is one step with 60 left over.
    wheelRest_ += delta * static_cast<int>(std::min<UINT>(lines, PageRows()));
    const int steps = wheelRest_ / WHEEL_DELTA;
    wheelRest_ %= WHEEL_DELTA;
    if (sideways) return ScrollTo(scrollLeft_ + steps * kCharactersPerScrollStep * character_.cx, topRow_);
    ScrollTo(scrollLeft_, topRow_ + steps);
}

int Grid::PageRows() const {
    // At least 1 even in a window too low for a row, so that the bounds of the clamp in ShowCell
    // never cross.
    return std::max<int>((client_.cy - headerHeight_) / rowHeight_, 1);
}

int Grid::ViewWidth() const {
    return std::max<int>(client_.cx - numbersWidth_, 1);
}

// Reads the last column's left, so PlaceColumns must have run since a width changed.
int Grid::ColumnsWidth() const {
    return columns_.empty() ? 0 : columns_.back().left + columns_.back().width;
}

// With the grid lines at its right and bottom. Also for the header row and the row numbers.
RECT Grid::CellRect(Cell cell) const {
    RECT rect{0, 0, numbersWidth_, headerHeight_};
    if (HasColumn(cell.column)) {
        // Columns scrolled to the left get a left edge below numbersWidth_, beneath the row
        // numbers.
        rect.left = numbersWidth_ + columns_[cell.column].left - scrollLeft_;
        rect.right = rect.left + columns_[cell.column].width;
    }
    if (cell.row != kGridHeaderRow) {
        rect.top = headerHeight_ + (cell.row - topRow_) * rowHeight_;
        rect.bottom = rect.top + rowHeight_;
    }
    return rect;
}

// Empty when the current cell has no button.
RECT Grid::ButtonRect() const {
    if (!HasCell(current_) || columns_[current_.column].button == GridCellButton::None) return {};
    const RECT cell = CellRect(current_);
    return {cell.right - rowHeight_, cell.top + 1, cell.right - 2, cell.bottom - 2};
}

// The answer may lie past the last row or column.
Cell Grid::CellAt(POINT point) const {
    Cell cell{kRowNumberColumn, kGridHeaderRow};
    if (point.y >= headerHeight_) cell.row = topRow_ + (point.y - headerHeight_) / rowHeight_;
    if (point.x >= numbersWidth_) {
        const int x = point.x - numbersWidth_ + scrollLeft_;
        const auto endsBefore = [x](const Column& column) { return column.left + column.width <= x; };
        // The columns lie side by side in order, so the number that end at or before x is the
        // index of the one holding x. With widths 70 and 50, x = 69 gives 0, x = 70 gives 1 and x
        // = 120 gives 2, past the last.
        cell.column = static_cast<int>(std::ranges::count_if(columns_, endsBefore));
    }
    return cell;
}

std::optional<int> Grid::ColumnEdgeAt(POINT point) const {
    if (point.y >= headerHeight_ || point.x < numbersWidth_) return std::nullopt;
    for (int column = 0; column < ColumnCount(); ++column) {
        const int edge = CellRect({column, kGridHeaderRow}).right;
        // Check columns offer no edge to drag. Where two edges are within reach, the column
        // further left is taken.
        if (!GridIsCheck(columns_[column].kind) && std::abs(point.x - edge) <= kEdgeReach) return column;
    }
    return std::nullopt;
}

}  // namespace qv::grid
