#include "engine/pdm/check.h"

#include <algorithm>

#include "engine/core/variables.h"
#include "engine/modelkit/check_report.h"
#include "engine/pdm/codes.h"
#include "engine/pdm/key_indexes.h"
#include "engine/pdm/model.h"

namespace qv {
namespace {

// Whether the table has such a dependant: a table's first column usually tells, where listing them all would read
// every column of the model.
template <typename T>
bool HasDependant(const PdmTable& table, bool (*wanted)(const T&) = [](const T&) { return true; }) {
    return std::ranges::any_of(table.AllDependants(), [&](const ObjLink* link) {
        const T* object = ObjCast<T>(link);
        return ObjIsVisible(object) && wanted(*object);
    });
}

void PdmCheckTables(MdlModel& scope, CheckReport& report) {
    report.Line(text::kPdmCheckingTables);
    PdmMakeTableCodesUnique(scope, PdmDefinitionOf(scope), true);
    PdmTruncateColumnCodes(scope, PdmDefinitionOf(scope), true);
    for (const PdmTable& table : MdlListOfClass<PdmTable>(scope)) {
        if (!HasDependant<PdmColumn>(table)) {
            report.Error(text::kPdmTableHasNoColumn, table);
            continue;
        }
        const auto isKey = [](const PdmColumn& column) { return column.primary; };
        if (!HasDependant<PdmColumn>(table, isKey)) report.Warning(text::kPdmTableHasNoPrimaryKey, table);
        if (!HasDependant<PdmIndex>(table)) report.Warning(text::kPdmTableHasNoIndex, table);
    }
}

void PdmCheckReferences(MdlModel& scope, CheckReport& report) {
    report.Line(text::kPdmCheckingReferences);
    PdmMakeReferenceCodesUnique(scope, PdmDefinitionOf(scope), true);
    for (const PdmReference& reference : MdlListOfClass<PdmReference>(scope)) {
        if (!reference.Joins().empty()) continue;
        VarSet("OBJNAME1", reference.Parent()->Name());
        VarSet("OBJNAME2", reference.Child()->Name());
        report.Error(text::kPdmReferenceHasNoJoin, reference);
        report.Line(text::kPdmReferenceHasNoJoinEnd);
    }
}

// Indexes and alternate keys are never members of a sub-model: they are in scope with their table.
template <typename T>
ObjList<T> OfTablesIn(const MdlModel& scope) {
    ObjList<T> objects = MdlListObjectsOfClass<T>(scope);
    objects.RemoveIf([&](const T& object) { return !MdlHasOwnObject(scope, *object.Table()); });
    return objects;
}

// Whether any member of the index or key stands for a column, as its Columns() would list it.
template <typename Member, typename T>
bool HasAColumn(const T& object) {
    return std::ranges::any_of(object.AllDependants(), [](const ObjLink* link) {
        const Member* member = ObjCast<Member>(link);
        return ObjIsVisible(member) && member->Column() != nullptr;
    });
}

template <typename Member, typename T>
void CheckHaveColumns(const ObjList<T>& objects, const Text& finding, CheckReport& report) {
    for (const T& object : objects) {
        if (HasAColumn<Member>(object)) continue;
        VarSet("TABLE", object.Table()->Name());
        report.Error(finding, object);
    }
}

void PdmCheckIndexes(MdlModel& scope, CheckReport& report) {
    report.Line(text::kPdmCheckingIndexes);
    PdmMakeIndexCodesUnique(scope, PdmDefinitionOf(scope), true);
    PdmRecomputeIndexKeyFlags(scope);
    CheckHaveColumns<PdmIndexColumn>(OfTablesIn<PdmIndex>(scope), text::kPdmIndexHasNoColumn, report);
}

void PdmCheckAltKeys(const MdlModel& scope, CheckReport& report) {
    const ObjList<PdmAltKey> keys = OfTablesIn<PdmAltKey>(scope);
    if (!keys.empty()) report.Line(text::kPdmCheckingAltKeys);
    CheckHaveColumns<PdmAltKeyColumn>(keys, text::kPdmAltKeyHasNoColumn, report);
}

}  // namespace

bool PdmCheckModel(MdlModel& scope) {
    CheckReport report;
    report.Begin(text::kPdmCheckingModel, scope);
    PdmCheckTables(scope, report);
    PdmCheckReferences(scope, report);
    PdmCheckIndexes(scope, report);
    PdmCheckAltKeys(scope, report);
    return report.End(text::kPdmModelCorrect, text::kPdmModelIncorrect);
}

}  // namespace qv
