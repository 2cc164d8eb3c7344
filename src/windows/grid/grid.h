// The grid control: one object for each window. Its work is spread over four files: the messages of the contract
// (grid.cpp), sizes and scrolling (layout.cpp), mouse, keys and the cell editor (input.cpp), and drawing (paint.cpp).
#pragma once

#include <windows.h>

#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/owned.h"
#include "windows/shell/grid_contract.h"

namespace qv::grid {

struct Cell {
    int column = 0;
    int row = kGridNoRow;

    friend bool operator==(Cell, Cell) = default;
};

struct Column {
    GridCellKind kind;
    GridCellButton button;
    std::string title;
    std::string fieldName;
    int units;               // The width asked for, in dialog units.
    std::size_t size;        // Of a packed cell.
    std::size_t offset = 0;  // In a packed row.
    int left = 0;            // Pixels from the first column's left edge.
    int width = 0;
};

inline constexpr int kRowNumberColumn = -1;

class Grid {
public:
    explicit Grid(HWND window);

    // Nothing for a message that is left to the system.
    std::optional<LRESULT> OnMessage(UINT message, WPARAM wParam, LPARAM lParam);

private:
    struct Notification {
        Cell cell;
        bool refused = false;
    };
    struct ColumnDrag {
        int column;
        int grabOffset;
    };
    enum class Selecting { No, Extend, Toggle };

    // Rows, cells and the contract.
    std::optional<LRESULT> OnQuery(GridMessage message, int wParam, LPARAM lParam);
    std::optional<LRESULT> OnOrder(GridMessage message, int wParam, LPARAM lParam);
    bool Notify(GridNotice notice, Cell cell);
    int ColumnCount() const { return static_cast<int>(columns_.size()); }
    bool HasColumn(int column) const { return column >= 0 && column < ColumnCount(); }
    bool HasRow(int row) const { return row >= 0 && row < rowCount_; }
    bool HasCell(Cell cell) const { return HasColumn(cell.column) && HasRow(cell.row); }
    int ChosenRow(GridRowChoice choice) const;
    void Configure(const LbxGridSettings& settings);
    void AddColumn(const LbxGridColumnSpec& spec);
    void SetRowCount(int count);
    void ReplaceRow(int row, const char* packed);
    void InsertRow(int row);
    void DeleteRow(int row);
    void SetCell(Cell cell, const char* packed);
    std::span<char> CellData(Cell cell);
    bool MoveTo(Cell target);
    void SetEditing(GridEditing request);

    // Selected rows.
    bool IsSelected(int row) const { return static_cast<std::size_t>(row) < selected_.size() && selected_[row]; }
    int NextSelected(int after) const;
    void Select(int row, bool on);
    void SelectRange(int from, int to);
    void ClearSelection();

    // Sizes and scrolling.
    void UseFont(HFONT font);
    void UseOwnFont(LOGFONTA description);
    void Arrange();
    void SizeColumns();
    void PlaceColumns();
    void UpdateScrollBars();
    void ScrollTo(int left, int topRow);
    void ShowCell(Cell cell);
    void OnScroll(int bar, int code);
    void OnWheel(int delta, bool sideways);
    int PageRows() const;
    int ViewWidth() const;
    int ColumnsWidth() const;
    RECT CellRect(Cell cell) const;
    RECT ButtonRect() const;
    Cell CellAt(POINT point) const;
    std::optional<int> ColumnEdgeAt(POINT point) const;
    void Repaint() const { InvalidateRect(window_, nullptr, FALSE); }

    // Mouse and keys.
    std::optional<LRESULT> OnInput(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT WantedKeys() const;
    void OnPress(POINT point, WPARAM keys, bool twice);
    void OnCellPress(Cell cell, POINT point, bool twice);
    void OnDrag(POINT point);
    bool OnSetCursor() const;
    void OnKey(WPARAM key);
    void OnChar(WPARAM character);
    void OnDeleteKey();
    void OnTab();
    std::optional<Cell> KeyTarget(WPARAM key) const;
    bool UserMove(Cell target, Selecting selecting);
    void UserInsert(int row);
    void UserDelete();
    void ToggleCheck();
    void PressCellButton();

    // The cell editor.
    static LRESULT CALLBACK EditorProc(HWND editor, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                       DWORD_PTR grid);
    bool OpenEditor();
    void PlaceEditor() const;
    void HideEditor();
    void CommitEditor();
    void LoadEditor();

    // Drawing.
    void OnPaint();
    void Paint(HDC dc);
    void PaintRow(HDC dc, int row);
    void PaintCell(HDC dc, Cell cell, COLORREF background, COLORREF ink);
    void PaintCurrentCell(HDC dc) const;
    void PaintHeaders(HDC dc, int endRow) const;

    HWND window_;
    LbxGridSettings settings_;
    std::vector<Column> columns_;
    std::size_t rowSize_ = 0;
    int rowCount_ = 0;
    std::map<int, std::vector<char>> rows_;  // The packed rows in view.
    std::vector<bool> selected_;             // May be shorter than the rows.
    int anchorRow_ = 0;                      // Where a range of selected rows starts.
    Cell current_;
    Cell addressed_;
    Notification notification_;

    HFONT font_ = nullptr;
    Owned<HFONT, DeleteObject> ownFont_;
    SIZE character_{};
    SIZE client_{};
    int rowHeight_ = 1;
    int headerHeight_ = 0;
    int numbersWidth_ = 0;
    int topRow_ = 0;
    int scrollLeft_ = 0;
    int wheelRest_ = 0;
    bool userSizedColumns_ = false;

    std::optional<ColumnDrag> columnDrag_;
    bool draggingRows_ = false;
    HWND editor_ = nullptr;
    bool editorIsOpen_ = false;
    bool editingIsEnabled_ = false;
};

}  // namespace qv::grid
