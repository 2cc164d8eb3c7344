#include "engine/pdm/key_indexes.h"

#include <optional>
#include <vector>

#include "engine/core/messages.h"
#include "engine/core/strings.h"
#include "engine/pdm/codes.h"
#include "engine/pdm/model.h"

namespace qv {
namespace {

// The table's code is cut so that the suffix fits.
std::string KeyIndexCode(const PdmTable& table, std::string_view suffix) {
    return StrCat(StrTruncate(table.Code(), kMaxNameLength - suffix.size()), suffix);
}

PdmIndex& CreateKeyIndex(PdmTable& table, std::string_view suffix, const ObjList<PdmColumn>& columns) {
    PdmIndex& index = PdmCreateIndex(table);
    PdmSetIndexCode(index, KeyIndexCode(table, suffix));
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

// What a table's indexes are compared with: its primary key, and the columns of each of its foreign keys.
struct TableKeys {
    ObjList<PdmColumn> primaryKey;
    std::vector<std::vector<const PdmColumn*>> foreignKeys;

    explicit TableKeys(const PdmTable& table) : primaryKey(table.PrimaryKey()) {
        for (const PdmReference& reference : table.ReferencesAsChild()) {
            std::vector<const PdmColumn*>& columns = foreignKeys.emplace_back();
            for (const PdmJoinedColumns& joined : reference.JoinedColumns()) columns.push_back(&joined.child);
        }
    }
};

// An index over part of the key, or over its columns in another order, is an index of its own. So is one that a
// foreign key's own index would not stand for, as a server that makes such indexes itself makes them: one over more
// or fewer columns than the foreign key, or over its columns in another order, or a unique one, which also refuses
// rows. Its columns are read as Columns() lists them, without the list.
void ComputeKeyFlags(PdmIndex& index, const TableKeys& keys) {
    auto keyColumn = keys.primaryKey.begin();
    bool primary = true;
    std::vector<const PdmColumn*> columns;
    for (const ObjLink* link : index.AllDependants()) {
        const auto* member = ObjCast<PdmIndexColumn>(link);
        const PdmColumn* column = ObjIsVisible(member) ? member->Column() : nullptr;
        if (!column) continue;
        columns.push_back(column);
        primary = primary && keyColumn != keys.primaryKey.end() && &*keyColumn == column;
        if (keyColumn != keys.primaryKey.end()) ++keyColumn;
    }
    const bool any = !columns.empty();
    index.primary = any && primary && keyColumn == keys.primaryKey.end();
    index.foreign = any && !index.unique && std::ranges::find(keys.foreignKeys, columns) != keys.foreignKeys.end();
}

}  // namespace

std::string PdmPrimaryKeyIndexCode(const PdmTable& table) {
    return KeyIndexCode(table, "_PK");
}

PdmIndex* PdmCreatePrimaryKeyIndex(PdmTable& table) {
    return PdmCreatePrimaryKeyIndex(table, table.PrimaryKey());
}

PdmIndex* PdmCreatePrimaryKeyIndex(PdmTable& table, const ObjList<PdmColumn>& key) {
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

// A key's order lives in its index: it is taken before the index goes.
void PdmRebuildIndexes(MdlModel& model) {
    std::vector<std::pair<PdmTable*, ObjList<PdmColumn>>> keys;
    for (PdmTable& table : MdlListObjectsOfClass<PdmTable>(model)) {
        if (table.generate) keys.emplace_back(&table, table.PrimaryKey());
    }
    for (PdmIndex& index : MdlListObjectsOfClass<PdmIndex>(model)) {
        if (index.primary || index.foreign) ObjDelete(index);
    }
    for (auto& [table, key] : keys) {
        PdmCreatePrimaryKeyIndex(*table, key);
        PdmCreateForeignKeyIndexes(*table, 0);
    }
    MwnClear();
    PdmMakeIndexCodesUnique(model, PdmDefinitionOf(model), true);
}

void PdmComputeIndexKeyFlags(PdmIndex& index) {
    ComputeKeyFlags(index, TableKeys(*index.Table()));
}

// The indexes of a table mostly follow one another: its keys are listed once for them, not once for each.
void PdmRecomputeIndexKeyFlags(MdlModel& model) {
    const PdmTable* table = nullptr;
    std::optional<TableKeys> keys;
    for (PdmIndex& index : MdlListObjectsOfClass<PdmIndex>(model)) {
        if (index.Table() != table) {
            table = index.Table();
            keys.emplace(*table);
        }
        ComputeKeyFlags(index, *keys);
    }
}

}  // namespace qv
