#include "windows/shell/tab_state.h"

namespace qv {
namespace {

constexpr int kCorner = 5;  // Of a tab, cut off.
constexpr COLORREF kBlack = RGB(0, 0, 0);

// Everything is worked out for tabs above the page. For tabs below it, the painter turns each shape upside down.
class TabPainter {
public:
    TabPainter(const TabCtrlState& state, HDC dc)
        : state_(state), dc_(dc), highlight_(GetSysColor(COLOR_BTNHIGHLIGHT)), shadow_(GetSysColor(COLOR_BTNSHADOW)) {
        const LRESULT brush = SendMessageA(GetParent(state.window), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                                           reinterpret_cast<LPARAM>(state.window));
        background_ = brush ? reinterpret_cast<HBRUSH>(brush) : GetSysColorBrush(COLOR_WINDOW);
        SelectObject(dc, GetStockObject(DC_PEN));
        SetBkMode(dc, TRANSPARENT);
    }

    void Paint() {
        MirrorWithin(state_.page.top, state_.page.bottom);
        DrawPageFrame();
        for (int row = 1; row < state_.rows; ++row) DrawRowEdge(row);
        for (int row = 0; row < state_.rows; ++row) {
            for (int column = 0; column < state_.columns; ++column)
                DrawTab(state_.CellRect(row, column), state_.TabInCell(row, column));
        }
    }

private:
    void MirrorWithin(int first, int last) { mirror_ = first + last; }
    int Y(int y) const { return state_.abovePage ? y : mirror_ - y; }

    // Both end points are drawn.
    void Lines(COLORREF colour, std::vector<POINT> points) const {
        for (POINT& point : points) point.y = Y(point.y);
        SetDCPenColor(dc_, colour);
        Polyline(dc_, points.data(), static_cast<int>(points.size()));
        SetPixel(dc_, points.back().x, points.back().y, colour);
    }

    // The whole frame first; then the opening by which the selected tab joins the page.
    void DrawPageFrame() const {
        const auto [left, top, right, bottom] = state_.page;
        Lines(kBlack, {{left - 3, top - 3},
                       {left - 3, bottom + 2},
                       {right + 2, bottom + 2},
                       {right + 2, top - 3},
                       {left - 3, top - 3}});
        for (int depth = 1; depth <= 2; ++depth) {
            Lines(highlight_,
                  {{left - depth, bottom + depth - 2}, {left - depth, top - depth}, {right + depth - 1, top - depth}});
            Lines(shadow_, {{left - depth, bottom + depth - 1},
                            {right + depth - 1, bottom + depth - 1},
                            {right + depth - 1, top - 2}});
        }
        const RECT cell = state_.CellRect(0, state_.selected % state_.columns);
        const RECT opening{cell.left + 3, std::min(Y(top - 3), Y(top - 1)), cell.right - 3,
                           std::max(Y(top - 3), Y(top - 1)) + 1};
        FillRect(dc_, &opening, background_);
        Lines(highlight_, {{cell.left + 1, top - 3}, {cell.left + 2, top - 3}});
        Lines(shadow_, {{cell.right - 2, top - 3}, {cell.right - 3, top - 3}, {cell.right - 3, top - 2}});
    }

    // A row behind the first shows as the edge of a card behind the page.
    void DrawRowEdge(int row) const {
        const int left = state_.page.right + TabCtrlState::kStagger * (row - 1) + 3;
        const int top = state_.page.top - row * state_.tab.cy - 5;
        const int bottom = state_.page.bottom - row * state_.tab.cy - 4;
        Lines(shadow_, {{left, bottom - 1}, {left + 3, bottom - 1}, {left + 3, top}});
        Lines(kBlack, {{left, bottom}, {left + 4, bottom}, {left + 4, top}});
    }

    void DrawTab(const RECT& cell, int index) {
        MirrorWithin(cell.top, cell.bottom - 1);
        FillRect(dc_, &cell, background_);
        const int left = cell.left;
        const int right = cell.right - 1;
        const int shoulder = cell.top + kCorner;
        const int bevels = index == state_.selected ? 2 : 1;
        for (int depth = 0; depth <= bevels; ++depth) {
            const int top = cell.top + depth;
            Lines(depth == 0 ? kBlack : highlight_, {{left + depth, cell.bottom - 1},
                                                     {left + depth, shoulder},
                                                     {left + kCorner, top},
                                                     {right - kCorner, top}});
            Lines(depth == 0 ? kBlack : shadow_,
                  {{right - kCorner, top}, {right - depth, shoulder}, {right - depth, cell.bottom - 1}});
        }
        if (index < state_.Count()) DrawLabel(cell, index);
    }

    void DrawLabel(const RECT& cell, int index) const {
        const TabItem& item = state_.items[index];
        const bool selected = index == state_.selected;
        const SelectedObject font(dc_, selected ? state_.boldFont.Get() : state_.normalFont.Get());
        RECT text{};
        DrawTextA(dc_, item.label.c_str(), -1, &text, DT_SINGLELINE | DT_CALCRECT);
        OffsetRect(&text, (cell.left + cell.right - text.right) / 2,
                   (cell.top + cell.bottom + (state_.abovePage ? 3 : -3) - text.bottom) / 2);
        SetTextColor(dc_, item.enabled ? GetSysColor(COLOR_BTNTEXT) : shadow_);
        DrawTextA(dc_, item.label.c_str(), -1, &text, DT_SINGLELINE);
        InflateRect(&text, 1, 1);
        if (selected && GetFocus() == state_.focusWindow) DrawFocusRect(dc_, &text);
    }

    const TabCtrlState& state_;
    HDC dc_;
    COLORREF highlight_;
    COLORREF shadow_;
    HBRUSH background_ = nullptr;
    int mirror_ = 0;
};

}  // namespace

void TabPaint(const TabCtrlState& state, HDC dc) {
    if (state.items.empty()) return;
    const SavedDC saved(dc);
    TabPainter(state, dc).Paint();
}

}  // namespace qv
