// A table shown in a list box, with its current row in the dialog's side controls. A dialog holds the binding as a
// member, fills its table and binds it; the binding draws the list by itself.
//
//     LbxBinding keys_{{{.length = 30, .control = IDC_KEY_NAME, .width = 120}, ...}};
//     LbxBindTable(keys_, Window(), IDC_KEYS);
#pragma once

#include <windows.h>

#include <string_view>
#include <vector>

#include "engine/core/model.h"
#include "engine/core/table.h"
#include "windows/shell/list_controls.h"
#include "windows/shell/message_hook.h"

namespace qv {

namespace text {
inline constexpr Text kAskCancelChanges{26025, "Do you want to cancel all the changes you have made in this window ?"};
}  // namespace text

// The operations that take an LbxTableView serve list boxes and grids alike.
struct LbxTableView {
    explicit LbxTableView(std::vector<TblColumnDef> columns) : table(std::move(columns)) {}
    virtual ~LbxTableView() = default;

    // The row in the side controls; -1 for none.
    virtual int CurrentIndex() const = 0;

    TblTable table;
    HWND dialog = nullptr;
    int id = 0;
    MessageHook hook;
};

struct LbxBinding : LbxTableView {
    using LbxTableView::LbxTableView;
    int CurrentIndex() const override { return LbxGetCurSel(dialog, id); }
};

// ---- Binding and drawing

void LbxBindTable(LbxBinding& list, HWND dialog, int id);
// After the table was changed directly. The selection stays on its index.
void LbxRefreshRows(LbxBinding& list);
void LbxClearTable(LbxBinding& list);
void LbxDrawRow(const LbxBinding& list, const DRAWITEMSTRUCT& item);
// The letter by which the keyboard finds the row.
std::string LbxRowKeyText(const TblRecord& record);

// ---- Rows and side controls

TblRecord* LbxGetCurrentRow(const LbxTableView& view);
template <typename T = ObjHeader>
T* LbxGetCurrentObject(const LbxTableView& view) {
    const TblRecord* row = LbxGetCurrentRow(view);
    return row ? row->Bound<T>() : nullptr;
}
void LbxSetCurrentObject(LbxTableView& view, MemPoolItem* object);

// With a control id, only the fields bound to that control.
void LbxShowRecord(HWND dialog, const TblRecord& record, int control = 0);
void LbxReadControlsIntoRecord(HWND dialog, TblRecord& record, int control = 0);

// The snapshot is what the side controls held when it was taken; showing, inserting and updating a row take one.
void LbxSnapshotRow(LbxTableView& view);
void LbxSetSnapshotAlwaysDiffers(LbxTableView& view);
bool LbxRowControlsChanged(const LbxTableView& view);
bool LbxControlChanged(const LbxTableView& view, int control);

void LbxShowRow(LbxBinding& list, int row);
bool LbxShowCurrentRow(LbxBinding& list);

// A control bound to the row-number column gives the row's place. When that is refused, nothing is stored.
TblRecord* LbxInsertRowFromControls(LbxBinding& list);
bool LbxUpdateRow(LbxBinding& list, int row);
bool LbxUpdateCurrentRow(LbxBinding& list);

// A deleted row goes to the table's removed list.
void LbxDeleteRow(LbxBinding& list, int row);
void LbxDeleteCurrentRow(LbxBinding& list);
void LbxSortByColumn(LbxBinding& list, int column);
void LbxMoveRowUp(LbxBinding& list);
void LbxMoveRowDown(LbxBinding& list);

// ---- Duplicates. Names match whatever their case and accents; codes match exactly.

bool LbxNameUsedInTable(const TblTable& table, int column, const TblRecord* skipped, std::string_view name);
bool LbxCodeUsedInTable(const TblTable& table, int column, const TblRecord* skipped, std::string_view code);
// Only for a sub-model: such an object of the root model that no row stands for.
ObjHeader* LbxFindSameNameInModel(const TblTable& table, std::string_view name, ClassId id, const MdlModel& model);
ObjHeader* LbxFindSameCodeInModel(const TblTable& table, std::string_view code, ClassId id, const MdlModel& model);

// ---- Changes against the model

ObjList<> LbxRowObjects(const TblTable& table);
ObjList<> LbxDeletedRowObjects(const TblTable& table);  // Without those that were listed again.
bool LbxIsObjectInDeletedRows(const TblTable& table, const MemPoolItem& object);
bool LbxTableHasChanges(const TblTable& table);
[[nodiscard]] bool LbxConfirmCancelChanges(const TblTable& table);
// Deletes the objects of the new rows, listed or removed. With a sub-model, they only leave it.
void LbxDiscardNewRowObjects(TblTable& table, MdlModel* model = nullptr);
// Deletes the objects of the removed rows, unless they were listed again. With a sub-model, they only leave it.
void LbxApplyDeletedRows(TblTable& table, MdlModel* model = nullptr);
void LbxRemoveObject(ObjHeader& object, MdlModel* model);

}  // namespace qv
