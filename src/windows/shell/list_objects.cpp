// The rows of a bound table against the objects that they stand for.
#include "engine/core/messages.h"
#include "engine/diagram/symbols/object_symbols.h"
#include "windows/shell/list_binding.h"

namespace qv {
namespace {

// Nearly every pair differs in a plain letter, and is told apart without making a copy.
bool IsSameName(std::string_view name, std::string_view upperCased) {
    // Bytes above 127 pass here, as a single byte of an accented letter cannot be compared alone;
    // the full StrToUpper comparison decides them.
    const auto mayMatch = [](unsigned char a, char b) {
        return a > SCHAR_MAX || StrCompareNoCase({reinterpret_cast<char*>(&a), 1}, {&b, 1}) == 0;
    };
    // Compared from the end, where numbered names differ: Column_1 and COLUMN_2 are told apart at
    // the first step. The second argument must already be in upper case.
    return name.size() == upperCased.size() && std::equal(name.rbegin(), name.rend(), upperCased.rbegin(), mayMatch) &&
           StrToUpper(name) == upperCased;
}

bool HasRowOf(const TblRecordList& rows, const MemPoolItem& object) {
    return std::ranges::any_of(rows, [&](const auto& row) { return row->bound == &object; });
}

template <typename Matches>
ObjHeader* FindOutsideTable(const TblTable& table, ClassId id, const MdlModel& model, Matches matches) {
    // Only a sub-model has a root with further objects to find. Rows in table.removed are not
    // consulted, so the object of a deleted row can be found and taken back.
    if (!MdlIsSubModel(model)) return nullptr;
    for (ObjHeader& object : MdlListOfClass(MdlGetRoot(model), id)) {
        if (matches(object) && !HasRowOf(table.records, object)) return &object;
    }
    return nullptr;
}

}  // namespace

bool LbxNameUsedInTable(const TblTable& table, int column, const TblRecord* skipped, std::string_view name) {
    // Converted once, before the loop, for all rows. The skipped row is the one being checked,
    // which would otherwise match itself; null skips none.
    const std::string wanted = StrToUpper(name);
    return std::ranges::any_of(table.records, [&](const auto& row) {
        return row.get() != skipped && IsSameName(TblGetText(*row, column), wanted);
    });
}

bool LbxCodeUsedInTable(const TblTable& table, int column, const TblRecord* skipped, std::string_view code) {
    // Unlike names, codes are compared with case: Cust and CUST may stand side by side.
    return std::ranges::any_of(
        table.records, [&](const auto& row) { return row.get() != skipped && TblGetText(*row, column) == code; });
}

ObjHeader* LbxFindSameNameInModel(const TblTable& table, std::string_view name, ClassId id, const MdlModel& model) {
    const std::string wanted = StrToUpper(name);
    return FindOutsideTable(table, id, model,
                            [&](const ObjHeader& object) { return IsSameName(object.Name(), wanted); });
}

ObjHeader* LbxFindSameCodeInModel(const TblTable& table, std::string_view code, ClassId id, const MdlModel& model) {
    return FindOutsideTable(table, id, model, [&](const ObjHeader& object) { return object.Code() == code; });
}

ObjList<> LbxRowObjects(const TblTable& table) {
    ObjList<> objects;
    for (const auto& row : table.records) {
        if (const ObjHeader* object = row->Bound<ObjHeader>()) objects.Append(*object);
    }
    return objects;
}

ObjList<> LbxDeletedRowObjects(const TblTable& table) {
    ObjList<> objects;
    if (table.removed.empty()) return objects;
    // Starting from the objects of the live rows keeps an object that was deleted and then taken
    // back out of the result. With a live row for A and removed rows for A, B and B, only B is
    // returned, once.
    ObjSet seen(LbxRowObjects(table));
    for (const auto& row : table.removed) {
        const ObjHeader* object = row->Bound<ObjHeader>();
        if (object && seen.Add(*object)) objects.Append(*object);
    }
    return objects;
}

bool LbxIsObjectInDeletedRows(const TblTable& table, const MemPoolItem& object) {
    return HasRowOf(table.removed, object);
}

bool LbxTableHasChanges(const TblTable& table) {
    const auto isChanged = [](const auto& row) { return row->flags.HasAny({TblRowFlag::New, TblRowFlag::Modified}); };
    return !table.removed.empty() || std::ranges::any_of(table.records, isChanged);
}

bool LbxConfirmCancelChanges(const TblTable& table) {
    // The user is asked only when there is something to lose; true means that the dialog may
    // close.
    return !LbxTableHasChanges(table) || MsgConfirm(text::kAskCancelChanges);
}

void LbxDiscardNewRowObjects(TblTable& table, MdlModel* model) {
    // Removed rows count too, since a row that was added and then deleted still has its new
    // object.
    for (const TblRecordList* rows : {&table.records, &table.removed}) {
        for (const auto& row : *rows) {
            ObjHeader* object = row->Bound<ObjHeader>();
            // The object is tested before use, as it may be null or already gone by the time its
            // row is reached. Rows without New stand for objects that were there before, and are
            // left alone.
            if (!ObjIsVisible(object) || !row->flags.Has(TblRowFlag::New)) continue;
            if (model && MdlIsSubModel(*model)) {
                SubRemoveObject(*model, *object);
            } else {
                ObjDelete(*object);
            }
        }
    }
}

void LbxApplyDeletedRows(TblTable& table, MdlModel* model) {
    // The objects are gathered from the removed records, so those records are freed only
    // afterwards.
    for (ObjHeader& object : LbxDeletedRowObjects(table)) LbxRemoveObject(object, model);
    TblFreeRemovedRecords(table);
}

void LbxRemoveObject(ObjHeader& object, MdlModel* model) {
    // Without a model the object is deleted outright. ListDialog passes one only for a list of
    // sub-model members, and the second argument below then tells a sub-model from a root.
    if (!model) return ObjDelete(object);
    GedRemoveObjectFromModel(*model, MdlIsSubModel(*model), object, true);
}

}  // namespace qv
