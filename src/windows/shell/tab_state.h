// What a tab control knows, shared by its window procedure and its painting.
#pragma once

#include <windows.h>

#include <vector>

#include "windows/gdi/gdi_objects.h"
#include "windows/shell/tab_control.h"

namespace qv {

struct TabCtrlState {
    static constexpr int kStagger = 5;  // How far each further row is shifted to the right.

    int Count() const { return static_cast<int>(items.size()); }
    // Row 0 is next to the page, and always holds the selected tab. Neighbours overlap by a pixel.
    RECT CellRect(int row, int column) const {
        const int left = column * (tab.cx - 1) + row * kStagger;
        const int top = tabsTop + (abovePage ? -row : row) * tab.cy;
        return {left, top, left + tab.cx, top + tab.cy};
    }
    // Count() or more for an empty cell.
    int TabInCell(int row, int column) const { return ((selected / columns + row) % rows) * columns + column; }

    HWND window = nullptr;
    HWND focusWindow = nullptr;  // Stands in the dialog's tab order and takes the keys.
    std::vector<TabItem> items;
    int selected = 0;
    int rows = 1;
    int columns = 1;
    bool abovePage = true;
    SIZE tab{};
    int tabsTop = 0;
    RECT page{};  // Inside its border.
    OwnedFont normalFont;
    OwnedFont boldFont;
};

void TabPaint(const TabCtrlState& state, HDC dc);

}  // namespace qv
