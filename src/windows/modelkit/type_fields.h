// A data type as three fields of a dialog: type, length and precision.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "engine/dbms/definition.h"
#include "engine/modelkit/data_types.h"
#include "windows/shell/dialog.h"
#include "windows/shell/grid_binding.h"

namespace qv {

struct TypeFieldIds {
    int type = 0;
    int length = 0;
    int precision = 0;
};

// An empty field is 0, and the reverse.
DataTypeFields KitReadTypeFields(HWND dialog, const TypeFieldIds& ids);
void KitShowTypeFields(HWND dialog, const TypeFieldIds& ids, const DataTypeFields& fields);
// A list shows a size of 0 as "0": call this from OnRowShown.
void KitBlankZeroSizes(HWND dialog, const TypeFieldIds& ids);
// Since the list's current row was shown.
bool KitTypeFieldsChanged(const LbxTableView& list, const TypeFieldIds& ids);
// The ranges of length and precision. A fault is reported at its field.
[[nodiscard]] bool KitCheckTypeSizes(HWND dialog, const TypeFieldIds& ids);

// ---- Conceptual types

// The Standard Data Types dialog; nothing after Cancel.
[[nodiscard]] std::optional<DataTypeFields> CdmRunDataTypeDialog(HWND owner, const DataTypeFields& type);
// The same on the fields, for their "?" button.
bool CdmEditDataTypeFields(HWND dialog, const TypeFieldIds& ids);
// Checks and normalises the fields, and gives the type as lists display it; nothing when the user has to correct it.
// With `ask`, a type that is not standard must be confirmed: in a list, pass KitTypeFieldsChanged.
[[nodiscard]] std::optional<std::string> CdmValidateDataTypeFields(HWND dialog, const TypeFieldIds& ids, bool ask);
// When one of the fields is left: a standard type goes into the current row. It says nothing, since a box would take
// the focus from where the user is going, and Cancel must stay possible. What is wrong comes up when the row is left.
void CdmCommitTypeFields(LbxGrid& grid, const TypeFieldIds& ids);

// ---- Physical types, whose text holds the sizes: decimal(8,2). The type field is a combo box.

// For the constructor: keeps the text and the two sizes in step while any of them is typed.
void PdmCoupleTypeFields(Dialog& dialog, const TypeFieldIds& ids);
// A type typed into the list's cell, which shows it in the type field: the sizes follow it as when it is typed there,
// and the row takes all three.
void PdmCommitTypeFromCell(LbxGrid& grid, const TypeFieldIds& ids);
void PdmFillDataTypeCombo(HWND dialog, int id, const DbmDefinition& definition);

}  // namespace qv
