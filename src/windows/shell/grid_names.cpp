// The names and codes that are typed into a grid.
#include "engine/core/messages.h"
#include "engine/core/naming.h"
#include "engine/core/refusal.h"
#include "windows/shell/grid_binding.h"

namespace qv {

namespace text {
inline constexpr Text kAskAttachSameName{26041,
                                         "%@CONE% %@CLSSNAME% of same name (%@OBJTNAME%) already exists. Do you really "
                                         "want to attach this object to the sub-model ?"};
inline constexpr Text kAskAttachSameCode{26042,
                                         "%@CONE% %@CLSSNAME% of same code (%@OBJTCODE%) already exists. Do you really "
                                         "want to attach this object to the sub-model ?"};
}  // namespace text

namespace {

// Since check gets the text by reference and may change it, the comparison with the row comes
// last, and the cell is written only when the resulting text differs from the stored one. A
// negative column stands for a grid without that column and counts as passed.
bool StoreChecked(LbxGrid& grid, const TblRecord& row, int column, NameText& typed, Verdict (*check)(NameText&)) {
    if (column < 0) return true;
    if (const Verdict refusal = check(typed)) {
        MsgError(refusal->message);
        return false;
    }
    if (typed != TblGetText(row, column)) LbxGridSetCellValue(grid, column, typed);
    return true;
}

}  // namespace

void LbxGridFillNameOrCode(LbxGrid& grid, int codeColumn, int nameColumn) {
    LbxGridEndEdit(grid);
    const TblRecord* row = LbxGetCurrentRow(grid);
    if (!row || codeColumn < 0 || nameColumn < 0) return;
    const int column = LbxGridToTableColumn(grid, grid.control.CurrentColumn());
    // The current cell decides the direction: in the code column the code is made from the name,
    // in the name column the name from the code. Any other column changes nothing.
    if (column == codeColumn) LbxGridSetCellValue(grid, column, NamFixCode(TblGetText(*row, nameColumn)));
    if (column == nameColumn) LbxGridSetCellValue(grid, column, NamNameFromCode(TblGetText(*row, codeColumn)));
    LbxGridEnableEdit(grid);
}

LbxRowFault LbxGridCheckNameCode(LbxGrid& grid, TblRecord& row, int codeColumn, int nameColumn,
                                 const ObjHeader* object) {
    NameAndCode typed;
    typed.name = StrSqueezeBlanks(TblGetText(row, nameColumn));
    typed.code = StrSqueezeBlanks(TblGetText(row, codeColumn));
    NamFillNameOrCode(typed);
    // The code goes first, so a corrected code is already in the grid when the name is refused. An
    // own code that is kept skips the check and the write alike.
    if (!NamKeepsOwnCode(object, typed.code) && !StoreChecked(grid, row, codeColumn, typed.code, NamCheckCodeField))
        return codeColumn;
    if (!NamKeepsOwnName(object, typed.name) && !StoreChecked(grid, row, nameColumn, typed.name, NamCheckNameField))
        return nameColumn;
    return kRowIsValid;
}

bool LbxCheckRowNameUnique(const TblRecord& row, int column, const ObjClassDesc& desc, const MdlModel* model) {
    const std::string_view name = TblGetText(row, column);
    // Set ahead of the messages, because the wording of the question holds variables such as
    // %@OBJTNAME%.
    ClsSetNameVar(desc, name);
    if (LbxNameUsedInTable(*row.table, column, &row, name)) {
        MsgError(text::kSameNameExists);
        return false;
    }
    // A double in the table is refused outright, one in the model is only asked about, and the
    // answer becomes the result. Without a model the table alone decides.
    return !model || !LbxFindSameNameInModel(*row.table, name, desc.id, *model) || MsgConfirm(text::kAskAttachSameName);
}

// Keeps the order of LbxCheckRowNameUnique: the variable, the table, then the model.
bool LbxCheckRowCodeUnique(const TblRecord& row, int column, const ObjClassDesc& desc, const MdlModel* model) {
    const std::string_view code = TblGetText(row, column);
    ClsSetCodeVar(desc, code);
    if (LbxCodeUsedInTable(*row.table, column, &row, code)) {
        MsgError(text::kSameCodeExists);
        return false;
    }
    return !model || !LbxFindSameCodeInModel(*row.table, code, desc.id, *model) || MsgConfirm(text::kAskAttachSameCode);
}

}  // namespace qv
