// What follows from editing the columns of a table.
#pragma once

#include <string>
#include <unordered_set>

#include "engine/pdm/objects.h"

namespace qv {

// The columns of other tables that could be copied into a list: one for each code that is not taken.
ObjList<> PdmColumnsWithOtherCodes(const ObjList<PdmColumn>& columns, std::unordered_set<std::string> taken);
// A plain, displayed column that is no key and has no source.
PdmColumn& PdmAddColumnCopy(PdmTable& table, const PdmColumn& source);

// Records it in the journal. A key column takes with it the child columns that no other join uses. A foreign-key column
// may leave its place in references, indexes and keys to another.
void PdmDeleteColumn(PdmColumn& column, PdmColumn* replacement = nullptr);

// Brings the table's references up to date with its columns, and redraws all that is concerned.
void PdmFinishColumnEdits(PdmTable& table);

}  // namespace qv
