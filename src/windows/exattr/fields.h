// What the grids of extended attributes share: the type field, the value field that lists the names of constants, the
// pickers behind "...", the sort buttons and the object selectors.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/exattr/editing.h"
#include "windows/shell/list_dialog.h"

namespace qv {

// The value that "..." gives for a value of the type. Nothing for a type without a picker, with Shift held, or after
// Cancel. With `expand` the picker starts from a constant's value, and a value that a constant has gives its name.
std::optional<std::string> ExaPickValue(HWND owner, const ExaAttributeSet& set, std::string_view type,
                                        std::string_view value, ExaExpand expand);

// Whether a row accepted now is to be reserved: Ctrl reserves it, Ctrl and Shift do not. Nothing without Ctrl.
std::optional<bool> ExaReservedByKeys();

// A list dialog over the records of an attribute set, whose rows carry their record's id as their tag.
class ExaGridDialog : public ListDialog {
protected:
    struct Ids {
        int byName = 0;
        int byType = 0;
        int type = 0;       // The type combo, or 0.
        int value = 0;      // The value edit, or 0.
        int valueList = 0;  // The combo at the same spot, which lists the constants of the type.
    };

    ExaGridDialog(const ListSpec& spec, ExaAttributeSet& set, const Ids& ids);

    void OnInit() override;
    bool OnCancel() override;
    ExaAttributeSet& Set() const { return set_; }
    void Reload();  // After the table was filled anew.

    // Refuses the type in its combo, or writes its proper spelling back there and into the row's column. A new data
    // type is confirmed first.
    LbxRowFault CheckType(TblRecord& row, int column);
    std::string TypeOf(const TblRecord& row, int column) const;
    void FillTypeList();

    // The value field: the list of constant names of the type, keeping what is typed.
    void FillValueList(std::string_view type);
    std::string ValueText() const;
    void SetValueText(std::string_view text);
    // Asks whether a value that a constant has is to be replaced by the constant's name.
    void OfferConstant(std::string_view type);
    void Pick(std::string_view type, ExaExpand expand);

    // The id of the row's record; 0 for a row that has none yet.
    static int32_t RecordId(const TblRecord& row) { return row.tag > 0 ? static_cast<int32_t>(row.tag) : 0; }
    // The rows, and the removed rows that had a record, as the engine takes them.
    template <typename Row>
    std::pair<std::vector<Row>, std::vector<Row>> RowsAndRemoved(Row (*rowOf)(const TblRecord&)) const {
        std::pair<std::vector<Row>, std::vector<Row>> rows;
        for (const auto& row : Table().records) rows.first.push_back(rowOf(*row));
        for (const auto& row : Table().removed) {
            if (RecordId(*row) != 0) rows.second.push_back(rowOf(*row));
        }
        return rows;
    }

    // Sets the reserved mark of a row accepted for the first time, as the keys say.
    void MarkReserved(TblRecord& row, int column);
    static bool IsFirstAccepted(TblRecord& row);

private:
    void SortBy(bool byName);

    ExaAttributeSet& set_;
    Ids ids_;
    std::vector<std::string> types_;
    bool valueListShown_ = false;
};

}  // namespace qv
