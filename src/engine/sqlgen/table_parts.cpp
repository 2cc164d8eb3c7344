/*
 * Sorts the dependants of a table into lists by their class, leaving out the deleted ones. The
 * lists are cleared first, so one SqlTableParts can serve table after table.
 */
#include "engine/sqlgen/table_parts.h"

namespace qv {

void SqlListTableParts(const PdmTable& table, SqlTableParts& parts) {
    parts.table = &table;
    parts.columns.Clear();
    parts.primaryKey.Clear();
    parts.indexes.Clear();
    parts.altKeys.Clear();
    parts.foreignKeys.Clear();
    ObjList<PdmIndex> keyIndexes;
    for (const ObjLink* link : table.AllDependants()) {
        if (link->IsDeleted()) continue;
        const ObjClassDesc& type = link->Class();
        if (&type == &PdmColumn::kClass) {
            const auto& column = static_cast<const PdmColumn&>(*link);
            parts.columns.Append(column);
            if (column.primary) parts.primaryKey.Append(column);
        } else if (&type == &PdmIndex::kClass) {
            const auto& index = static_cast<const PdmIndex&>(*link);
            parts.indexes.Append(index);
            if (index.primary) keyIndexes.Append(index);
        } else if (&type == &PdmAltKey::kClass) {
            parts.altKeys.Append(static_cast<const PdmAltKey&>(*link));
        } else if (&type == &PdmReference::kClass) {
            const auto& reference = static_cast<const PdmReference&>(*link);
            // References in which this table is the parent turn up in the walk too, and are left
            // out.
            if (reference.Child() == &table) parts.foreignKeys.Append(reference);
        }
    }
    // Done after the walk, since an index that decides the order of the key may come later than
    // the key's columns.
    PdmOrderKeyByIndex(parts.primaryKey, keyIndexes);
}

}  // namespace qv
