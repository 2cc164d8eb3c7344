#include "engine/pdm/key_indexes.h"

#include "engine/core/messages.h"
#include "engine/core/strings.h"
#include "engine/pdm/codes.h"
#include "engine/pdm/model.h"

namespace qv {
namespace {

// The table's code is cut so that the suffix fits.
PdmIndex& CreateKeyIndex(PdmTable& table, std::string_view suffix, const ObjList<PdmColumn>& columns) {
    PdmIndex& index = PdmCreateIndex(table);
    PdmSetIndexCode(index, StrCat(StrTruncate(table.Code(), kMaxNameLength - suffix.size()), suffix));
    index.sourceCode = index.Code();
    for (PdmColumn& column : columns) PdmCreateIndexColumn(index, column);
    return index;
}

// An index serves the lookups of a reference when the reference's columns lead it, in any order. Columns that are
// merely somewhere in another index, such as the second column of a key, leave the reference without one.
bool IsServedByAnIndex(const PdmTable& table, const std::vector<PdmColumn*>& columns) {
    return std::ranges::any_of(table.Indexes(), [&](const PdmIndex& index) {
        std::vector<PdmColumn*> leading = index.Columns().Pointers();
        if (leading.size() < columns.size()) return false;
        leading.resize(columns.size());
        return std::ranges::is_permutation(leading, columns);
    });
}

// An index over part of the key, or over its columns in another order, is an index of its own. Its columns are read
// as Columns() lists them, without the list.
void ComputeKeyFlags(PdmIndex& index, const ObjList<PdmColumn>& primaryKey) {
    auto keyColumn = primaryKey.begin();
    bool any = false;
    bool primary = true;
    bool foreign = true;
    for (const ObjLink* link : index.AllDependants()) {
        const auto* member = ObjCast<PdmIndexColumn>(link);
        const PdmColumn* column = ObjIsVisible(member) ? member->Column() : nullptr;
        if (!column) continue;
        any = true;
        primary = primary && keyColumn != primaryKey.end() && &*keyColumn == column;
        if (keyColumn != primaryKey.end()) ++keyColumn;
        foreign = foreign && column->foreign;
    }
    index.primary = any && primary && keyColumn == primaryKey.end();
    index.foreign = any && foreign;
}

}  // namespace

PdmIndex* PdmCreatePrimaryKeyIndex(PdmTable& table) {
    const ObjList<PdmColumn> key = table.PrimaryKey();
    if (key.empty()) return nullptr;
    PdmIndex& index = CreateKeyIndex(table, "_PK", key);
    index.primary = index.unique = true;
    return &index;
}

void PdmCreateForeignKeyIndexes(PdmTable& table, int32_t threshold) {
    if (threshold != 0 && table.rowCount != 0 && table.rowCount < threshold) return;
    int32_t count = 0;
    for (const PdmReference& reference : table.ReferencesAsChild()) {
        ObjList<PdmColumn> columns;
        for (const PdmJoinedColumns& joined : reference.JoinedColumns()) columns.Append(joined.child);
        if (columns.empty() || IsServedByAnIndex(table, columns.Pointers())) continue;
        CreateKeyIndex(table, StrCat("_FK", StrFromLong(++count)), columns).foreign = true;
    }
}

void PdmGenerateKeyIndexes(MdlModel& model, int32_t threshold) {
    for (PdmTable& table : MdlListObjectsOfClass<PdmTable>(model)) {
        if (!table.generate) continue;
        PdmCreatePrimaryKeyIndex(table);
        PdmCreateForeignKeyIndexes(table, threshold);
    }
}

void PdmRebuildIndexes(MdlModel& model) {
    for (PdmIndex& index : MdlListObjectsOfClass<PdmIndex>(model)) {
        if (index.primary || index.foreign) ObjDelete(index);
    }
    PdmGenerateKeyIndexes(model, 0);
    MwnClear();
    PdmMakeIndexCodesUnique(model, PdmDefinitionOf(model), true);
}

void PdmComputeIndexKeyFlags(PdmIndex& index) {
    ComputeKeyFlags(index, index.Table()->PrimaryKey());
}

// The indexes of a table mostly follow one another: its key is listed once for them, not once for each.
void PdmRecomputeIndexKeyFlags(MdlModel& model) {
    const PdmTable* table = nullptr;
    ObjList<PdmColumn> primaryKey;
    for (PdmIndex& index : MdlListObjectsOfClass<PdmIndex>(model)) {
        if (index.Table() != table) {
            table = index.Table();
            primaryKey = table->PrimaryKey();
        }
        ComputeKeyFlags(index, primaryKey);
    }
}

}  // namespace qv
