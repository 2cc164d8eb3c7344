// What the program and the grid control of QVDTBL32.DLL say to each other. Loading the library registers the window
// class; everything else passes through window messages. The grid keeps only the rows it shows and asks for them.
#pragma once

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>

namespace qv {

inline constexpr char kGridLibraryName[] = "QVDTBL32.DLL";
inline constexpr char kGridClassName[] = "QVDataTbl";

// Rows and columns count from 0. These stand for places that are no cell.
inline constexpr int kGridEnd = -2;  // After the last row or column.
inline constexpr int kGridNoRow = -3;
inline constexpr int kGridHeaderRow = -4;

// Messages to the grid. "The addressed cell" is the one last named with Address. The grid announces only the insertions
// and deletions that the user makes, and asks for no row while it inserts or deletes one.
enum class GridMessage : UINT {
    RemoveAllRows = WM_USER + 0x01,
    GetCellStyle = WM_USER + 0x0B,  // wParam: column. Answers a GridCellStyle.
    GetFieldName = WM_USER + 0x13,  // wParam: column. lParam: kGridFieldNameSize characters.
    GetRowCount = WM_USER + 0x1E,
    GetTopRow = WM_USER + 0x20,
    SetTopRow = WM_USER + 0x21,  // lParam: row. The grid forgets its rows and asks for them again.
    GetCurrentRow = WM_USER + 0x24,
    GetCurrentColumn = WM_USER + 0x25,
    SetCurrentCell = WM_USER + 0x26,  // wParam: column. lParam: row.
    Address = WM_USER + 0x29,         // wParam: column. lParam: row.
    ReplaceRow = WM_USER + 0x2B,      // wParam: GridRowChoice. lParam: packed row.
    InsertRow = WM_USER + 0x2C,       // lParam: packed row, for the addressed place.
    DeleteRow = WM_USER + 0x2D,       // wParam: GridRowChoice.
    GetCell = WM_USER + 0x35,         // lParam: room for the addressed cell, packed.
    SetCell = WM_USER + 0x36,         // lParam: the addressed cell, packed.
    DeselectRow = WM_USER + 0x3B,     // lParam: row.
    HasSelection = WM_USER + 0x3E,
    GetFirstSelected = WM_USER + 0x40,  // Negative when there is none.
    GetNextSelected = WM_USER + 0x41,   // lParam: row.
    GetPageRows = WM_USER + 0x51,
    GetNotifiedRow = WM_USER + 0x53,  // Of the notification being handled.
    GetNotifiedColumn = WM_USER + 0x54,
    Editing = WM_USER + 0x5F,      // wParam: GridEditing.
    SetRowCount = WM_USER + 0x6A,  // lParam: count. Drops the selection.
    SetFont = WM_USER + 0x79,      // lParam: LOGFONTA, its height in points.
    GetRowHeight = WM_USER + 0x8C,
    SetRowHeight = WM_USER + 0x8D,  // lParam: pixels, for the header or for all rows, whichever is addressed.
    ShowCell = WM_USER + 0x93,      // wParam: column. lParam: row.
    Configure = WM_USER + 0x9C,     // lParam: LbxGridSettings. Removes all columns and rows.
    Refuse = WM_USER + 0xAB,        // lParam: 1. Refuses what the notification being handled announces.
    AddColumn = WM_USER + 0xAD,     // lParam: LbxGridColumnSpec, for the addressed place.
    GetCellRect = WM_USER + 0xB0,   // lParam: RECT, for the addressed cell. Column -1 is the row's number.
};

enum class GridRowChoice { Addressed, Current, FirstSelected };

// End stores what is being typed. Editing is enabled again by the message, or as soon as the user types or clicks.
enum class GridEditing { Query, Enable, End };

// Sent by the grid to its parent. wParam: the grid's id. lParam: LbxGridRowRequest.
enum class GridRequest : UINT { Row = WM_USER + 0x6B, First, Last, Previous, Next, Percent };

// Sent by the grid to its parent as the code of a WM_COMMAND.
enum class GridNotice : WORD {
    Fill = 10,             // The "=" button of the current cell.
    CellChanged = 12,      // The user changed the notified cell.
    Settled = 19,          // A move is over; rows may be rearranged now.
    RowLeft = 28,          // Sent after the move, about the row that was left. Refusing undoes the move.
    RowDeleted = 31,       // Follows Deleting.
    RowInserted = 32,      // Follows Inserting; the new row is current.
    Deleting = 33,         // May be refused.
    Inserting = 34,        // May be refused.
    Pick = 40,             // The "..." button of the current cell, or a double click in a read-only cell.
    RowEntered = 41,       // Another row is current.
    ValidateRow = 42,      // The user ended a cell with Enter.
    SortIsPending = 5691,  // The program's own: a value of the sort column has changed.
};

enum class GridCellKind : uint16_t {
    Text = 0x0105,
    Check = 0x0106,
    ReadOnlyText = 0x0109,
    ReadOnlyCheck = 0x010A,
    ReadOnlyNumber = 0x0189,  // Read-only text, aligned to the right.
};

enum class GridCellStyle { Text = 135, Check = 148 };

// The button at the right of the current cell; F4 presses it.
enum class GridCellButton : uint8_t { None = 0, Fill = 0x02, Pick = 0x20 };

constexpr bool GridIsCheck(GridCellKind kind) {
    return kind == GridCellKind::Check || kind == GridCellKind::ReadOnlyCheck;
}

constexpr bool GridIsEditable(GridCellKind kind) {
    return kind == GridCellKind::Text || kind == GridCellKind::Check;
}

struct LbxGridSettings {
    bool userAddsRows = false;  // Whether keys insert and delete rows.
    bool fitColumns = false;    // The text columns share the grid's width in proportion, so nothing scrolls sideways.
};

inline constexpr std::size_t kGridFieldNameSize = 32;

struct LbxGridColumnSpec {
    GridCellKind kind = GridCellKind::ReadOnlyText;
    int32_t maxLength = 0;  // Of a text cell, with its terminator.
    int32_t width = 0;      // In dialog units.
    const char* title = "";
    const char* fieldName = "";
    GridCellButton button = GridCellButton::None;
};

enum class GridRowStatus : uint16_t { Delivered = 0, NoSuchRow = 0xFFE4 };

struct LbxGridRowRequest {
    GridRowStatus status = GridRowStatus::NoSuchRow;
    int32_t row = 0;         // The parent changes it to the row that it delivers.
    char* buffer = nullptr;  // Room for one packed row.
};

// The row that a request means, among `count` rows. There may be no such row.
constexpr int32_t GridRequestedRow(GridRequest request, int32_t given, int32_t count) {
    switch (request) {
        case GridRequest::First: return 0;
        case GridRequest::Last: return count - 1;
        case GridRequest::Previous: return given - 1;
        case GridRequest::Next: return given + 1;
        case GridRequest::Percent: return static_cast<int32_t>(int64_t{given} * count / 100);
        default: return given;
    }
}

// A packed row is its cells, one after the other: a text padded with zeros, or a check mark as a 32-bit 0 or 1.
constexpr std::size_t GridPackedCellSize(GridCellKind kind, int32_t maxLength) {
    return GridIsCheck(kind) ? sizeof(int32_t) : static_cast<std::size_t>(std::max(maxLength, 1));
}

inline void GridPackText(std::span<char> cell, std::string_view text) {
    std::ranges::fill(cell, '\0');
    text.copy(cell.data(), cell.size() - 1);
}

inline void GridPackCheck(std::span<char> cell, bool checked) {
    const int32_t value = checked ? 1 : 0;
    std::memcpy(cell.data(), &value, sizeof value);
}

inline std::string_view GridUnpackText(std::span<const char> cell) {
    return {cell.data(), strnlen(cell.data(), cell.size() - 1)};
}

inline bool GridUnpackCheck(std::span<const char> cell) {
    int32_t value = 0;
    std::memcpy(&value, cell.data(), sizeof value);
    return value != 0;
}

// The messages, with types.
class GridControl {
public:
    explicit GridControl(HWND window = nullptr) : window_(window) {}

    HWND Window() const { return window_; }

    int Send(GridMessage message, int wParam = 0, LPARAM lParam = 0) const {
        return static_cast<int>(SendMessageA(window_, static_cast<UINT>(message), wParam, lParam));
    }
    int SendData(GridMessage message, const void* data, int wParam = 0) const {
        return Send(message, wParam, reinterpret_cast<LPARAM>(data));
    }

    int RowCount() const { return Send(GridMessage::GetRowCount); }
    int CurrentRow() const { return window_ ? Send(GridMessage::GetCurrentRow) : kGridNoRow; }
    int CurrentColumn() const { return Send(GridMessage::GetCurrentColumn); }
    void Address(int column, int row) const { Send(GridMessage::Address, column, row); }
    bool Editing(GridEditing request) const { return Send(GridMessage::Editing, static_cast<int>(request)) != 0; }
    void Refuse() const { Send(GridMessage::Refuse, 0, 1); }

    void AppendColumn(const LbxGridColumnSpec& column) const {
        Address(kGridEnd, 0);
        SendData(GridMessage::AddColumn, &column);
    }
    void GoTo(int column, int row) const {
        Send(GridMessage::SetCurrentCell, column, row);
        Send(GridMessage::ShowCell, CurrentColumn(), CurrentRow());
    }

private:
    HWND window_;
};

}  // namespace qv
