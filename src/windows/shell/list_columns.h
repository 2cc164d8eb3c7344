// The columns of a list dialog. One line says what a column holds, where it shows, and which member it comes from and
// goes back to:
//
//     enum { kName, kCode, kLabel, kRowCount, kDisplayed, kAnnotated };
//     constexpr ListColumn kColumns[] = {
//         NameColumn(108),
//         CodeColumn(107),
//         MemberColumn<&PdmTable::label>({.control = IDC_TABLES_LABEL}),
//         MemberColumn<&PdmTable::rowCount>({.control = IDC_TABLES_ROWS, .length = 8, .maximum = 99999999}),
//         CheckColumn({.title = "D", .control = IDC_TABLES_DISPLAY, .initiallyChecked = true}),
//         AnnotationColumn(),
//     };
#pragma once

#include <cstdint>
#include <type_traits>

#include "engine/core/object.h"
#include "engine/core/table.h"
#include "windows/shell/grid_contract.h"

namespace qv {

struct ListCell {
    const char* title = nullptr;  // In the grid. A column without one shows only in its side control.
    int width = 0;                // In the grid, in dialog units. A check mark needs none.
    int control = 0;              // The side control that shows the current row's value.
    int length = 0;               // The most characters; for a BoundedText member its capacity, unless given.
    int32_t maximum = 0;          // Not 0: the side control must hold a whole number from 0 to this.
    bool readOnly = false;        // In the grid.
    bool initiallyChecked = false;
    GridCellButton button = GridCellButton::None;
};

enum class ListRole { Value, Name, Code, Annotated };

struct ListColumn {
    TblColumnType type;
    ListCell cell;
    ListRole role = ListRole::Value;
    // Both are false for an object of a class that lacks the member.
    bool (*read)(const MemPoolItem& object, TblRecord& row, int column) = nullptr;
    bool (*write)(MemPoolItem& object, const TblRecord& row, int column) = nullptr;
};

// Columns that the dialog fills and applies itself, in ReadRow and ApplyRow.
constexpr ListColumn TextColumn(ListCell cell) {
    if (cell.length == 0) cell.length = kMaxNameLength;
    return {TblColumnType::Text, cell};
}
constexpr ListColumn NumberColumn(ListCell cell) {
    return {TblColumnType::Long, cell};
}
constexpr ListColumn CheckColumn(ListCell cell) {
    constexpr int kCheckWidth = 8;
    if (cell.width == 0) cell.width = kCheckWidth;
    return {TblColumnType::Check, cell};
}

// These three belong to the row's subject (ListDialog::SubjectOf).
constexpr ListColumn NameColumn(int width, const char* title = "Name") {
    return {TblColumnType::Text, {title, width, 0, kMaxNameLength}, ListRole::Name};
}
constexpr ListColumn CodeColumn(int width, const char* title = "Code") {
    return {TblColumnType::Text, {title, width, 0, kMaxNameLength}, ListRole::Code};
}
constexpr ListColumn AnnotationColumn() {
    return {TblColumnType::Check, CheckColumn({.title = "N", .readOnly = true}).cell, ListRole::Annotated};
}

template <auto Member>
struct ListMember;

// A bool is a check mark, another integer or an enum a number, and anything else a text.
template <typename Object, typename Value, Value Object::* Member>
struct ListMember<Member> {
    static constexpr bool kIsCheck = std::is_same_v<Value, bool>;
    static constexpr bool kIsNumber = std::is_integral_v<Value> || std::is_enum_v<Value>;

    static constexpr ListColumn Column(ListCell cell) {
        if constexpr (requires { Value::kCapacity; }) {
            if (cell.length == 0) cell.length = Value::kCapacity;
        }
        return kIsCheck ? CheckColumn(cell) : kIsNumber ? NumberColumn(cell) : TextColumn(cell);
    }

    static bool Read(const MemPoolItem& item, TblRecord& row, int column) {
        const auto* object = dynamic_cast<const Object*>(&item);
        if (!object) return false;
        if constexpr (kIsCheck) {
            TblSetCheck(row, column, object->*Member);
        } else if constexpr (kIsNumber) {
            TblSetLong(row, column, static_cast<int64_t>(object->*Member));
        } else {
            TblSetText(row, column, object->*Member);
        }
        return true;
    }

    static bool Write(MemPoolItem& item, const TblRecord& row, int column) {
        auto* object = dynamic_cast<Object*>(&item);
        if (!object) return false;
        if constexpr (kIsCheck) {
            object->*Member = TblGetCheck(row, column);
        } else if constexpr (kIsNumber) {
            object->*Member = static_cast<Value>(TblGetLong(row, column));
        } else {
            object->*Member = TblGetText(row, column);
        }
        return true;
    }
};

// A member of the row's object or, when that has no such member, of its subject. It may be a base class's.
template <auto Member>
constexpr ListColumn MemberColumn(ListCell cell) {
    ListColumn column = ListMember<Member>::Column(cell);
    column.read = ListMember<Member>::Read;
    column.write = ListMember<Member>::Write;
    return column;
}

}  // namespace qv
