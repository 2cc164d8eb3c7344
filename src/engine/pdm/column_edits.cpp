/*
 * Carries out column edits so that joins, migrated child columns, the journal and the symbols stay
 * in step. A deletion is journalled while the column still exists, then takes its migrated columns
 * along. PdmFinishColumnEdits reads the columns as they stand, so it comes after the edits.
 */
#include "engine/pdm/column_edits.h"

#include "engine/pdm/duplicate.h"
#include "engine/pdm/journal.h"
#include "engine/pdm/references.h"
#include "engine/pdm/symbols.h"

namespace qv {
namespace {

void DeleteMigratedColumns(const PdmColumn& keyColumn) {
    for (PdmColumnPair& pair : ObjDependants<PdmColumnPair>(keyColumn)) {
        if (pair.ParentColumn() != &keyColumn) continue;
        PdmColumn* child = pair.ChildColumn();
        ObjDelete(pair);
        // The pair is already gone, so a column that still counts as a foreign key here serves
        // another join and stays.
        if (child && child != &keyColumn && !PdmIsForeignKeyOfOtherReference(*child, nullptr)) ObjDelete(*child);
    }
}

}  // namespace

ObjList<> PdmColumnsWithOtherCodes(const ObjList<PdmColumn>& columns, std::unordered_set<std::string> taken) {
    ObjList<> candidates;
    for (const PdmColumn& column : columns) {
        // Each accepted code becomes taken too: with ID taken, the columns ID, NAME, NAME yield
        // only the first NAME.
        if (taken.insert(column.Code().str()).second) candidates.Append(column);
    }
    return candidates;
}

PdmColumn& PdmAddColumnCopy(PdmTable& table, const PdmColumn& source) {
    PdmColumn& copy = PdmCreateColumn(table);
    PdmCopyColumn(copy, source);
    copy.primary = copy.foreign = copy.mandatory = false;
    copy.displayed = true;
    copy.Source() = {};
    return copy;
}

void PdmDeleteColumn(PdmColumn& column, PdmColumn* replacement) {
    if (ObjIsVisible(replacement) && PdmReplaceForeignKeyColumn(*replacement, column)) {
        JnlRecordReplaceFkey(*replacement, column);
    } else {
        JnlRecordDeleteColn(column);
    }
    // The child columns are found through the key column's pairs, so they go before it does.
    if (column.primary) DeleteMigratedColumns(column);
    ObjDelete(column);
}

void PdmFinishColumnEdits(PdmTable& table) {
    for (PdmReference& reference : table.References()) {
        const bool mandatory = PdmComputeReferenceMandatory(reference);
        if (std::exchange(reference.mandatory, mandatory) != mandatory) ObjMarkModified(reference);
        if (PdmGetAutoMigrFkey() && reference.Parent() == &table) PdmMigrateKeys(reference, {.createColumns = true});
        // The child end of a self-reference is this table, which is redrawn once at the end.
        if (reference.Child() != &table) ObjRedrawSymbols(*reference.Child());
        PdmRefreshReferenceSymbols(reference);
    }
    ObjRedrawSymbols(table);
}

}  // namespace qv
