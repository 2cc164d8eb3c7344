// The shape of every object list: a grid with a row for each object, side controls for the current row, and the usual
// buttons. A list is a template, a table of columns (list_columns.h) and a few overrides; see the list of sub-models.
//
// Whichever of these the template has work by their ids: New, Delete, the navigation and up and down buttons, Sort By
// Name and Code (whose presence makes the list a sorted one), Describe, Annotate and Find. Side controls are greyed
// without rows. Check boxes need no handler, and may be automatic or not.
//
// A new row gets its object when it is first found valid. Everything else reaches the objects at OK. Cancel deletes
// what was created, and keeps what nested editors have confirmed.
#pragma once

#include <functional>
#include <span>

#include "windows/shell/dialog.h"
#include "windows/shell/grid_binding.h"
#include "windows/shell/list_columns.h"
#include "windows/shell/object_texts.h"

namespace qv {

struct ListSpec {
    int templateId = 0;
    int helpContext = 0;
    int gridId = 0;
    std::span<const ListColumn> columns;
    const ObjClassDesc* objectClass = nullptr;  // What is listed, and what messages speak of.
    bool uniqueNames = true;                    // Among the rows. Codes are always unique.
    // In a sub-model, list only its members: a new row joins it, by taking the root model's object of the same code
    // when there is one, and a deleted row only leaves it. Add then works by itself, and is hidden in a root model.
    bool ofSubModel = false;
    bool fixedRows = false;  // The keyboard neither inserts nor deletes rows.
    Text descriptionCaption = text::kDescriptionCaption;
    Text annotationCaption = text::kAnnotationCaption;
};

// The overrides of LbxGridClient (OnRowShown, OnRowCommitted, InitNewRow, OnCheckChanged, OnPickRequest) are all free
// for the taking, and need not call the base.
class ListDialog : public Dialog, protected LbxGridClient {
protected:
    ListDialog(const ListSpec& spec, MdlModel& model);

    // ---- Opening. An override of OnInit prepares its own controls, then calls this one.

    void OnInit() override;
    // By default the model's objects of the class, each through AddRow.
    virtual void FillRows();
    // The cells that no member fills.
    virtual void ReadRow(TblRecord& /*row*/) {}
    // Whose name, code and texts the row shows, when that is not the row's own object: an attribute's data item.
    virtual ObjHeader* SubjectOf(const TblRecord& row) const { return row.Bound<ObjHeader>(); }

    // ---- Validation, in this order

    // The naming rules, then duplicates.
    virtual LbxRowFault CheckNameAndCode(TblRecord& row);
    // The dialog's own checks. What was typed beside the grid is still only in the side controls.
    virtual LbxRowFault CheckRow(TblRecord& /*row*/) { return kRowIsValid; }
    // The object for a valid row that has none. Pass what you create through Created. Null where rows need no object.
    virtual ObjHeader* CreateObject(TblRecord& /*row*/) { return nullptr; }
    virtual void OnRowValid(TblRecord& /*row*/) {}
    LbxRowFault ValidateRow(TblRecord& row) override;

    // ---- Ending

    virtual bool ConfirmDelete() { return true; }
    // At OK: ApplyRow for each new or modified row, then RemoveObject for the object of each deleted row. False keeps
    // the dialog open.
    virtual bool Apply();
    // Writes name, code and members, marks the object modified and redraws its symbols.
    virtual void ApplyRow(TblRecord& row);
    // Deletes the object, or takes it out of the sub-model.
    virtual void RemoveObject(ObjHeader& object);
    // At Cancel, for what went through Created, the latest first.
    virtual void DiscardObject(ObjHeader& object) { ObjDelete(object); }
    bool OnOk() override;
    bool OnCancel() override;

    // ---- For the constructor

    // A button that works on the current row's object: grey without rows, and run only when the row is valid, with the
    // class variables and @OBJTNAME set from it.  OnRowClick<PdmTable>(IDC_COLUMNS, [this](PdmTable& table) { ... });
    template <typename Object>
    void OnRowClick(int id, std::function<void(Object&)> action, Condition enabled = {}) {
        OnValidRow(
            id,
            [this, action = std::move(action)] {
                if (Object* object = CurrentObject<Object>()) action(*object);
            },
            std::move(enabled));
    }
    void OnValidRow(int id, Action action, Condition enabled = {});
    // For controls that belong to the current row but to no column.
    void EnableWithRows(std::initializer_list<int> ids);

    // ---- For the overrides and handlers. grid_binding.h has more: LbxGridSetCellValue(Grid(), ...).

    MdlModel& Model() const { return model_; }
    LbxGrid& Grid() { return grid_; }
    TblTable& Table() { return grid_.table; }
    const TblTable& Table() const { return grid_.table; }
    TblRecord* CurrentRow() const { return LbxGetCurrentRow(grid_); }
    template <typename Object = ObjHeader>
    Object* CurrentObject() const {
        return LbxGetCurrentObject<Object>(grid_);
    }
    [[nodiscard]] bool ValidateCurrentRow();

    template <typename Object>
    Object& Created(Object& object) {
        created_.Add(object);
        return object;
    }
    bool WasCreated(const ObjHeader& object) const { return created_.Contains(object); }

    TblRecord& AddRow(MemPoolItem& object);
    // New rows for these objects, after Add; the last becomes current.
    void AppendRows(const ObjList<>& objects);
    // Makes the current row stand for the object, and shows the object's values.
    void ShowObjectInRow(MemPoolItem& object);
    // Before validation returns its verdict:  return Refuse(text::kSameCodeExists, kCode);
    static LbxRowFault Refuse(const Text& message, int columnOrControl);

    // An override calls this one too.
    void OnRowsChanged() override;

private:
    void OnFillRequest() override;
    bool OnDeleteKey() final;

    void AddButtons();
    void SetUpGrid();
    void SortBy(bool byName);
    void DeleteRows();
    void Find();
    void EditText(bool annotation);
    void LoadRow(TblRecord& row, MemPoolItem& object);
    void ReadNameAndCode(TblRecord& row, MemPoolItem& object);
    void ReadCells(TblRecord& row);
    void GiveObject(TblRecord& row);
    void WriteNameAndCode(const TblRecord& row) const;
    int ColumnOf(ListRole role) const;
    const MdlModel* SubModel() const;

    ListSpec spec_;
    MdlModel& model_;
    LbxGrid grid_;
    ObjSet created_;
};

}  // namespace qv
