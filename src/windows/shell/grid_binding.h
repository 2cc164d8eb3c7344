// A table shown in the grid control. The binding answers the grid's requests and notifications by itself, and asks the
// dialog what only it can know through LbxGridClient. Most dialogs use it through ListDialog.
#pragma once

#include <windows.h>

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "windows/shell/grid_contract.h"
#include "windows/shell/list_binding.h"

namespace qv {

// The verdict on a row: nothing when it is valid; else the table column, or the id of the control, to put the focus in.
using LbxRowFault = std::optional<int>;
inline constexpr LbxRowFault kRowIsValid;

// The row in question is always the binding's current one, and the side controls hold its values.
class LbxGridClient {
public:
    // Before the row is left or acted on. It tells the user what is wrong.
    virtual LbxRowFault ValidateRow(TblRecord& /*row*/) { return kRowIsValid; }
    virtual void OnRowShown(TblRecord& /*row*/) {}
    // The side controls have been read into the row. Changing its cells here marks it modified.
    virtual void OnRowCommitted(TblRecord& /*row*/) {}
    virtual void OnRowsChanged() {}  // The rows, or which one is current.
    virtual void InitNewRow(TblRecord& /*row*/) {}
    // The user has changed a check mark, in its cell or in its side control; both show the new value.
    virtual void OnCheckChanged(TblRecord& /*row*/, int /*column*/) {}
    // The user has typed a text into a cell; the cell's side control, if any, shows it.
    virtual void OnTextTyped(TblRecord& /*row*/, int /*column*/) {}
    virtual void OnFillRequest() {}  // The cell's "=" button.
    virtual void OnPickRequest() {}  // The cell's "..." button, or a double click in a read-only cell.
    // The Delete key. True when the client has dealt with it, as it would with its Delete button.
    virtual bool OnDeleteKey() { return false; }

protected:
    ~LbxGridClient() = default;
};

// How a column looks in the grid. There is one for each column of the table that has a width and is no row number.
struct LbxGridColumn {
    const char* title = "";
    bool readOnly = false;
    GridCellButton button = GridCellButton::None;
};

struct LbxGrid : LbxTableView {
    LbxGrid(LbxGridClient& owner, std::vector<TblColumnDef> columns)
        : LbxTableView(std::move(columns)), client(owner) {}

    int CurrentIndex() const override { return table.current; }

    LbxGridClient& client;
    GridControl control;
    std::vector<int> tableColumns;        // Of the grid's columns.
    std::unique_ptr<TblRecord> blankRow;  // When set, what a new row starts as.
    bool syncing = false;                 // The program itself is moving the current cell.
    bool sortIsPending = false;
    bool userInserted = false;
};

// Binds the table and gives the grid its columns. The rows follow with LbxGridLoadRows.
void LbxGridSetup(LbxGrid& grid, HWND dialog, int id, std::span<const LbxGridColumn> layout,
                  const LbxGridSettings& settings = {.userAddsRows = true, .fitColumns = true});
// After the table was filled or changed directly. Only the number of rows is sent.
void LbxGridLoadRows(LbxGrid& grid, int currentRow = 0);
// False when the message is no request, or is another grid's.
bool LbxGridOnDataRequest(const LbxGrid& grid, UINT message, WPARAM wParam, LPARAM lParam);
void LbxGridOnNotify(LbxGrid& grid, GridNotice notice);

int LbxGridToTableColumn(const LbxGrid& grid, int gridColumn);
int LbxTableToGridColumn(const LbxGrid& grid, int tableColumn);  // -1 when it is not in the grid.
std::vector<char> LbxGridPackRow(const LbxGrid& grid, const TblRecord& record);
bool LbxRowIsKept(const TblRecord& record);  // False for a new row that nothing was typed into.

void LbxGridEndEdit(LbxGrid& grid);
void LbxGridEnableEdit(LbxGrid& grid);
void LbxGridRedraw(LbxGrid& grid);
void LbxGridRefreshRow(LbxGrid& grid, int row);
void LbxGridRefreshCurrentRow(LbxGrid& grid);
void LbxGridFocusColumn(LbxGrid& grid, int columnOrControl);
void LbxGridScrollToEndIfNear(LbxGrid& grid, int row);

// Makes the row the binding's current one and copies it into the side controls; LbxGridCommitRow is the way back.
void LbxGridShowRow(LbxGrid& grid, int row);
void LbxGridCommitRow(LbxGrid& grid);
// Commits a valid row; else puts the focus where the fault is. True without a row.
[[nodiscard]] bool LbxGridValidateCurrentRow(LbxGrid& grid);

// Into the current row, which becomes modified, and into the cell and the side control.
void LbxGridSetCellValue(LbxGrid& grid, int column, std::string_view text);
void LbxGridSetCellCheck(LbxGrid& grid, int column, bool checked);

// These validate the current row first, and do nothing when it is refused.
bool LbxGridGoToRow(LbxGrid& grid, int row);
bool LbxGridMoveSelection(LbxGrid& grid, int command);  // Of a navigation button.
TblRecord* LbxGridAppendRow(LbxGrid& grid);
TblRecord* LbxGridInsertRow(LbxGrid& grid);
void LbxMoveRowUp(LbxGrid& grid);
void LbxMoveRowDown(LbxGrid& grid);

// The selected rows, or else the current one.
std::vector<int> LbxGridChosenRows(const LbxGrid& grid);
void LbxGridDeleteRows(LbxGrid& grid);
void LbxGridDeleteRow(LbxGrid& grid, int row);

// Only a table that has a sort column is sorted. The current row stays current.
bool LbxGridSortByColumn(LbxGrid& grid, int column);
// By the same column again, unless the current row is the last: that is where the user is adding rows.
bool LbxGridResort(LbxGrid& grid);

// ---- Names and codes. A grid without one of the two columns passes -1.

// Derives the current cell, when it is one of the two, from the other.
void LbxGridFillNameOrCode(LbxGrid& grid, int codeColumn, int nameColumn);
// Fills an empty one from the other, and stores both as the naming rules want them; a name or code of the row's object
// that the rules refuse stays as it is while it is not changed.
LbxRowFault LbxGridCheckNameCode(LbxGrid& grid, TblRecord& row, int codeColumn, int nameColumn,
                                 const ObjHeader* object = nullptr);
// False after telling the user of a duplicate. With a sub-model, the user is asked about one in the root model.
[[nodiscard]] bool LbxCheckRowNameUnique(const TblRecord& row, int column, const ObjClassDesc& desc,
                                         const MdlModel* model = nullptr);
[[nodiscard]] bool LbxCheckRowCodeUnique(const TblRecord& row, int column, const ObjClassDesc& desc,
                                         const MdlModel* model = nullptr);

}  // namespace qv
