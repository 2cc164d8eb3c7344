// Keeps the foreign key of each reference in step with its parent's primary key. What also draws connectors, such as
// default references, is in reference_commands.h.
#pragma once

#include <functional>
#include <string_view>

#include "engine/core/scope.h"
#include "engine/pdm/objects.h"

namespace qv {

// Auto-migration, a setting of the program. When it is on, a new reference creates the columns that its child lacks,
// and deleting a reference deletes its columns. When it is off, only the foreign-key flags come and go.
bool PdmReadAutoMigrFkey();
void PdmSetAutoMigrFkey(bool on);
bool PdmGetAutoMigrFkey();
ScopedValue<bool> PdmSuspendAutoMigr();

struct PdmMigration {
    bool createColumns = false;
    bool matchByCode = true;  // A column of the child that has the key column's code is used as it is.
    bool copySource = false;
    bool report = false;  // Renamed columns are written to the Messages log.
};

// Drops the joins that no longer fit the parent's key, and joins each key column, in key order. False when the
// reference lacks an end.
bool PdmMigrateKeys(PdmReference& reference, PdmMigration how);
bool PdmMigrateReferenceKeys(PdmReference& reference, bool createColumns);
// Gives columns of their own to the references that carry none of the generation's marks.
void PdmMigrateAllReferences(MdlModel& model, bool report);
// Lets go of the child columns that no other reference uses. The joins are left to the caller.
void PdmUnmigrateReferenceKeys(PdmReference& reference);

PdmJoin* PdmFindKeyJoin(const PdmColumn& keyColumn, const PdmReference& reference);
// With null: whether it is a child column of any reference.
bool PdmIsForeignKeyOfOtherReference(const PdmColumn& column, const PdmReference* reference);

// After a key column's name or code changed: the child columns that still have the old one follow. False for a column
// outside the primary key.
bool PdmPropagateKeyRename(const PdmColumn& keyColumn, std::string_view oldName, std::string_view oldCode, bool redraw);

// Hands the joins, index places and alternate-key places of one foreign-key column to another of the same table. The
// old column is left to the caller. False unless both are foreign-key columns.
bool PdmReplaceForeignKeyColumn(PdmColumn& newColumn, PdmColumn& oldColumn);

// Whether the reference has child columns and all are mandatory. Otherwise all but the key columns become optional.
bool PdmComputeReferenceMandatory(PdmReference& reference);
// Each reference is mandatory when it has child columns and all are; the columns keep their own NOT NULL, as a
// database says it.
void PdmSyncReferenceMandatory(MdlModel& model);

// Whether two different references have joins, and every child column of `other` is also one of `reference`.
bool PdmReferenceCoversJoins(const PdmReference& reference, const PdmReference& other);
// Deletes the table's foreign keys that another of them covers.
void PdmRemoveRedundantReferences(PdmTable& child);

// Shows what a long command is doing, as in the status bar.
using PdmStatusLine = std::function<void(std::string_view)>;

// Whether the model has several tables and no reference.
bool PdmLacksReferences(const MdlModel& model);
// In such a model, makes a reference from each table to every other one that has columns with all the codes of its key.
// Returns those that it made and kept.
ObjList<PdmReference> PdmCreateDefaultReferences(MdlModel& model, const PdmStatusLine& status = {});

// For the generation of inheritances. The copies have no connectors; PdmConnectReference draws one.

// Gives `target` a reference, without joins, for each plain one of `source`, and marks those as visited.
ObjList<PdmReference> PdmCopyTableReferences(PdmTable& source, PdmTable& target);
// A copy with its joins, in which `newTable` takes the place of `oldTable`. Null when that is neither end, or the
// reference has no joins.
PdmReference* PdmCopyReference(const PdmReference& reference, PdmTable& oldTable, PdmTable& newTable);

}  // namespace qv
