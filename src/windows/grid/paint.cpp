/*
 * Draws the grid in layers, each covering what the one before let spill over. OnPaint sets up an
 * off-screen bitmap and calls Paint, which fills the background, paints the visible rows cell by
 * cell, frames the current cell and puts the headers on top. Positions come from CellRect and
 * contents from CellData, while the small helpers turn system colours into fills, lines, text and
 * check marks.
 */
#include "windows/grid/grid.h"

namespace qv::grid {
namespace {

constexpr int kTextIndent = 4;

// Every colour is a system colour or lies between two, so that high-contrast schemes work.
COLORREF Blend(int base, int tint, int percent) {
    const COLORREF a = GetSysColor(base);
    const COLORREF b = GetSysColor(tint);
    const auto mix = [percent](int from, int to) { return from + MulDiv(to - from, percent, 100); };
    return RGB(mix(GetRValue(a), GetRValue(b)), mix(GetGValue(a), GetGValue(b)), mix(GetBValue(a), GetBValue(b)));
}

COLORREF LineColour() {
    return Blend(COLOR_WINDOW, COLOR_WINDOWTEXT, 13);
}
COLORREF HeaderColour() {
    return Blend(COLOR_WINDOW, COLOR_WINDOWTEXT, 6);
}
COLORREF HeaderLineColour() {
    return Blend(COLOR_WINDOW, COLOR_WINDOWTEXT, 26);
}
COLORREF CurrentRowColour() {
    return Blend(COLOR_WINDOW, COLOR_HIGHLIGHT, 12);
}
COLORREF CurrentHeaderColour() {
    return Blend(COLOR_WINDOW, COLOR_HIGHLIGHT, 28);
}
COLORREF QuietInk() {
    return Blend(COLOR_WINDOW, COLOR_WINDOWTEXT, 64);
}

// The stock DC brush takes its colour from the device context, so there is no brush to create or
// delete. The next call on the same context changes the colour, so use the brush at once.
HBRUSH Brush(HDC dc, COLORREF colour) {
    SetDCBrushColor(dc, colour);
    return static_cast<HBRUSH>(GetStockObject(DC_BRUSH));
}

void Fill(HDC dc, RECT rect, COLORREF colour) {
    FillRect(dc, &rect, Brush(dc, colour));
}

void Frame(HDC dc, RECT rect, COLORREF colour) {
    FrameRect(dc, &rect, Brush(dc, colour));
}

// Fills a cell and its two grid lines, and returns what lies inside them.
RECT FillCell(HDC dc, RECT rect, COLORREF background, COLORREF line) {
    // The line colour goes over the whole cell and the background over all but the last pixel
    // column and row: a cell from 0 to 70 keeps its line at x = 69.
    Fill(dc, rect, line);
    --rect.right;
    --rect.bottom;
    Fill(dc, rect, background);
    return rect;
}

void Write(HDC dc, RECT rect, std::string_view text, UINT alignment, COLORREF ink) {
    if (alignment != DT_CENTER) InflateRect(&rect, -kTextIndent, 0);
    SetTextColor(dc, ink);
    // DT_NOPREFIX draws an ampersand as it stands instead of underlining the next letter.
    DrawTextA(dc, text.data(), static_cast<int>(text.size()), &rect,
              alignment | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
}

UINT AlignmentOf(GridCellKind kind) {
    if (GridIsCheck(kind)) return DT_CENTER;
    return kind == GridCellKind::ReadOnlyNumber ? DT_RIGHT : DT_LEFT;
}

// Column by column: a slanted line would come out ragged at this size.
void DrawTick(HDC dc, RECT box, COLORREF ink) {
    const int size = box.right - box.left;
    const int inset = size / 4;
    const int length = size - 2 * inset;
    // The tick falls for a third of its length and then rises. A box of 13 gives inset 3, length 7
    // and knee 2: the lowest point is at step 2, and step 6 ends 4 pixels higher.
    const int knee = length / 3;
    for (int step = 0; step < length; ++step) {
        const int x = box.left + inset + step;
        const int bottom = box.bottom - inset - std::abs(step - knee);
        Fill(dc, {x, bottom - inset, x + 1, bottom}, ink);
    }
}

// Only a mark that the user can change has a box.
void DrawCheck(HDC dc, RECT cell, int size, bool checked, bool editable, COLORREF ink) {
    const int left = (cell.left + cell.right - size) / 2;
    const int top = (cell.top + cell.bottom - size) / 2;
    const RECT box{left, top, left + size, top + size};
    if (editable) {
        Fill(dc, box, GetSysColor(COLOR_WINDOW));
        Frame(dc, box, QuietInk());
    }
    // An editable mark lies on its own window-coloured box, so it keeps the window's text colour
    // even in a selected row. Without a box it takes the row's ink.
    if (checked) DrawTick(dc, box, editable ? GetSysColor(COLOR_WINDOWTEXT) : ink);
}

}  // namespace

// The picture is made out of sight and shown in one piece, so nothing flickers.
void Grid::OnPaint() {
    PAINTSTRUCT paint;
    const HDC screen = BeginPaint(window_, &paint);
    // The bitmap is declared before the memory context, so it is destroyed after it: GDI does not
    // delete a bitmap that is still selected into a context.
    const Owned<HBITMAP, DeleteObject> picture(CreateCompatibleBitmap(screen, client_.cx, client_.cy));
    const Owned<HDC, DeleteDC> memory(CreateCompatibleDC(screen));
    if (picture && memory) {
        SelectObject(memory.Get(), picture.Get());
        Paint(memory.Get());
        BitBlt(screen, 0, 0, client_.cx, client_.cy, memory.Get(), 0, 0, SRCCOPY);
    } else {
        // Without memory for the bitmap, the grid is still painted, straight to the screen.
        Paint(screen);
    }
    EndPaint(window_, &paint);
}

void Grid::Paint(HDC dc) {
    // One row more than fits whole, for the row cut off at the bottom. From top row 10 with a page
    // of 20, rows 10 to 30 are painted.
    const int endRow = std::min(topRow_ + PageRows() + 1, rowCount_);
    // Each paint drops the kept rows that are out of view, so scrolling through a long grid does
    // not pile them up. The current row stays wherever it is.
    std::erase_if(rows_, [&](const auto& kept) {
        return (kept.first < topRow_ || kept.first >= endRow) && kept.first != current_.row;
    });
    const int saved = SaveDC(dc);
    SelectObject(dc, font_);
    SetBkMode(dc, TRANSPARENT);
    Fill(dc, {0, 0, client_.cx, client_.cy}, GetSysColor(COLOR_WINDOW));
    for (int row = topRow_; row < endRow; ++row) PaintRow(dc, row);
    if (HasCell(current_) && !IsSelected(current_.row)) PaintCurrentCell(dc);
    // Comes last because cells scrolled sideways reach under the row numbers, and the current
    // cell's frame may reach into the headers.
    PaintHeaders(dc, endRow);
    RestoreDC(dc, saved);
}

void Grid::PaintRow(HDC dc, int row) {
    const bool selected = IsSelected(row);
    const COLORREF plain = row == current_.row ? CurrentRowColour() : GetSysColor(COLOR_WINDOW);
    for (int column = 0; column < ColumnCount(); ++column) {
        const Cell cell{column, row};
        const bool quiet =
            !IsWindowEnabled(window_) || (settings_.userAddsRows && !GridIsEditable(columns_[column].kind));
        if (selected) {
            PaintCell(dc, cell, GetSysColor(COLOR_HIGHLIGHT), GetSysColor(COLOR_HIGHLIGHTTEXT));
        } else {
            // The current cell keeps the plain window colour, which sets it off from the tint of
            // its row.
            PaintCell(dc, cell, cell == current_ ? GetSysColor(COLOR_WINDOW) : plain,
                      quiet ? QuietInk() : GetSysColor(COLOR_WINDOWTEXT));
        }
    }
}

void Grid::PaintCell(HDC dc, Cell cell, COLORREF background, COLORREF ink) {
    const RECT whole = CellRect(cell);
    // Leaves before CellData is called, so columns out of view ask for no data.
    if (whole.right <= numbersWidth_ || whole.left >= client_.cx) return;
    const RECT inside = FillCell(dc, whole, background, LineColour());
    const GridCellKind kind = columns_[cell.column].kind;
    if (GridIsCheck(kind)) {
        DrawCheck(dc, inside, character_.cy | 1, GridUnpackCheck(CellData(cell)), GridIsEditable(kind), ink);
    } else if (!editorIsOpen_ || cell != current_) {
        Write(dc, inside, GridUnpackText(CellData(cell)), AlignmentOf(kind), ink);
    }
}

void Grid::PaintCurrentCell(HDC dc) const {
    RECT frame = CellRect(current_);
    // One pixel further left and up, the frame covers the lines of the neighbouring cells and so
    // lies on a grid line on all four sides.
    --frame.left;
    --frame.top;
    // An open editor counts as focus in the grid. Otherwise the cell gets a single grey frame and
    // no button.
    if (GetFocus() != window_ && !editorIsOpen_) return Frame(dc, frame, HeaderLineColour());
    Frame(dc, frame, GetSysColor(COLOR_HIGHLIGHT));
    // A second frame just inside the first makes the border two pixels thick.
    InflateRect(&frame, -1, -1);
    Frame(dc, frame, GetSysColor(COLOR_HIGHLIGHT));

    const RECT button = ButtonRect();
    if (IsRectEmpty(&button)) return;
    Fill(dc, button, CurrentHeaderColour());
    const bool fills = columns_[current_.column].button == GridCellButton::Fill;
    Write(dc, button, fills ? "=" : "...", DT_CENTER, GetSysColor(COLOR_WINDOWTEXT));
}

void Grid::PaintHeaders(HDC dc, int endRow) const {
    // The bar also covers the stretch to the right of the last column. The extra pixel of width
    // puts its right-hand line outside the window.
    FillCell(dc, {0, 0, client_.cx + 1, headerHeight_}, HeaderColour(), HeaderLineColour());
    for (int index = 0; index < ColumnCount(); ++index) {
        const Column& column = columns_[index];
        const RECT inside = FillCell(dc, CellRect({index, kGridHeaderRow}), HeaderColour(), HeaderLineColour());
        Write(dc, inside, column.title, AlignmentOf(column.kind), GetSysColor(COLOR_WINDOWTEXT));
    }
    // The corner is painted after the titles, since a column scrolled to the left has its title
    // running into it.
    FillCell(dc, CellRect({kRowNumberColumn, kGridHeaderRow}), HeaderColour(), HeaderLineColour());
    for (int row = topRow_; row < endRow; ++row) {
        const bool marked = row == current_.row || IsSelected(row);
        const RECT inside = FillCell(dc, CellRect({kRowNumberColumn, row}),
                                     marked ? CurrentHeaderColour() : HeaderColour(), HeaderLineColour());
        Write(dc, inside, std::to_string(row + 1), DT_RIGHT, marked ? GetSysColor(COLOR_WINDOWTEXT) : QuietInk());
    }
}

}  // namespace qv::grid
