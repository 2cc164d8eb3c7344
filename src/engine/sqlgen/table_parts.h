// The dependants of a table that its statements are written from, listed in one walk. Each walk of a table's
// dependants reads every one of its columns, and the statements of a table would otherwise walk them some ten times.
#pragma once

#include "engine/pdm/objects.h"

namespace qv {

struct SqlTableParts {
    const PdmTable* table = nullptr;
    ObjList<PdmColumn> columns;
    ObjList<PdmColumn> primaryKey;  // In the order that PdmTable::PrimaryKey() gives.
    ObjList<PdmIndex> indexes;
    ObjList<PdmAltKey> altKeys;
    ObjList<PdmReference> foreignKeys;  // The references of which it is the child.
};

// Into `parts`, whose lists keep their room.
void SqlListTableParts(const PdmTable& table, SqlTableParts& parts);

}  // namespace qv
