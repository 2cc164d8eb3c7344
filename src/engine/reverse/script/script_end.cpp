// The end of a script's reading: each reference joined to its parent and its parent's key, what of its clauses the
// model cannot keep said, keys kept in the order that the script gives them and their columns made mandatory where the
// server makes them so, and what was passed over counted.
#include <algorithm>
#include <optional>

#include "engine/core/messages.h"
#include "engine/core/naming.h"
#include "engine/pdm/key_indexes.h"
#include "engine/pdm/sql_names.h"
#include "engine/reverse/new_model.h"
#include "engine/reverse/script/reader.h"
#include "engine/reverse/sql/clauses.h"
#include "engine/reverse/texts.h"

namespace qv {

void RevScriptReader::Join(const RevForeignKey& key) {
    line_ = key.line;
    RevScriptTable* parent = FindTable(key.parent, key.parentOwner);
    const std::string written = !key.name.empty() ? key.name
                                : parent          ? StrCat("FK_", key.child->table->Code(), "_", parent->table->Code())
                                                  : StrCat("FK_", key.child->table->Code(), "_", TableCode(key.parent));
    // A reference that cannot be tied to its parent or to each of its columns would join others; it is left out.
    const auto leaveOut = [&](std::string_view missing) {
        VarSet("REFERENCE", written);
        VarSet("TABLE", key.child->table->Name());
        VarSet("NAME", missing);
        LeaveOut(text::kRevReferenceLeftOut);
    };
    if (!parent) return leaveOut(key.parentOwner.empty() ? key.parent : StrCat(key.parentOwner, ".", key.parent));
    std::vector<PdmColumn*> parentColumns;
    const ObjList<PdmColumn> primaryKey = parent->table->PrimaryKey();
    const bool listed = key.parentColumns.size() == key.columns.size();
    if (listed) {
        for (const std::string& name : key.parentColumns) {
            parentColumns.push_back(FindColumn(*parent, name));
            if (!parentColumns.back()) return leaveOut(StrCat(parent->table->Name(), ".", name));
        }
    } else {
        for (PdmColumn& column : primaryKey) parentColumns.push_back(&column);
        if (parentColumns.size() < key.columns.size()) return leaveOut(StrCat(parent->table->Name(), " key"));
    }
    for (const std::string& name : key.columns) {
        if (!FindColumn(*key.child, name)) return leaveOut(StrCat(key.child->table->Name(), ".", name));
    }
    PdmReference& reference = PdmCreateReference(*parent->table, *key.child->table);
    ObjSetName(reference, written);
    ObjSetCode(reference, FreeCode(referenceCodes_, written));
    reference.deleteRule = key.deleteRule;
    reference.updateRule = key.updateRule;
    reference.deferral = key.deferral;
    SayClausesNotKept(key, written);
    // A parent that has a primary key keeps it; a reference to a unique key joins the columns that it names. A parent
    // without one takes the columns as its key, unless they are one of its unique keys or indexes already: a key
    // would make them mandatory where the unique key lets them be null.
    const bool givesKey = primaryKey.empty() && !RevIsUniqueKeyOf(*parent->table, parentColumns);
    for (std::size_t at = 0; at < key.columns.size(); ++at) {
        PdmColumn* parentColumn = parentColumns[at];
        PdmColumn* childColumn = FindColumn(*key.child, key.columns[at]);
        if (!parentColumn || !childColumn) continue;
        if (givesKey) parentColumn->primary = true;
        childColumn->foreign = true;
        PdmJoinColumns(reference, *parentColumn, *childColumn);
    }
}

void RevScriptReader::SayClausesNotKept(const RevForeignKey& key, std::string_view reference) {
    VarSet("REFERENCE", reference);
    VarSet("TABLE", key.child->table->Name());
    for (const std::string& clause : key.restricts) {
        VarSet("CLAUSE", clause);
        LeaveOut(text::kRevRestrictNotKept);
    }
    for (const std::string& clause : key.clausesLeftOut) {
        VarSet("CLAUSE", clause);
        LeaveOut(text::kRevReferenceClauseLeftOut);
    }
    if (key.deferral == PdmDeferral::Immediate || definition_.enableDeferral) return;
    VarSet("CLAUSE", key.deferral == PdmDeferral::Deferrable ? "DEFERRABLE" : "DEFERRABLE INITIALLY DEFERRED");
    LeaveOut(text::kRevDeferralNotWritten);
}

// A key in another order than its table's columns keeps that order in the table's primary-key index: the script's
// unique index over its columns in that order, or else one under the constraint's name. Before the joins, which take
// a parent's key in its order where a reference names no columns.
void RevScriptReader::KeepKeyOrder(RevScriptTable& entry) {
    const std::vector<PdmColumn*> order = entry.keyOrder.Pointers();
    if (order.size() < 2) return;
    const std::vector<PdmColumn*> key = entry.table->PrimaryKey().Pointers();
    if (order == key || !std::ranges::is_permutation(order, key)) return;
    for (PdmIndex& index : entry.table->Indexes()) {
        if (!index.unique || index.Columns().Pointers() != order) continue;
        index.primary = true;
        return;
    }
    line_ = entry.keyLine;
    const std::string name = entry.keyName.empty() ? PdmPrimaryKeyIndexCode(*entry.table) : entry.keyName;
    PdmIndex& index = NewIndex(entry, name, true, false);
    index.primary = true;
    IndexOn(entry, index, order);
}

void RevScriptReader::Finish() {
    for (RevScriptTable& entry : entries_) {
        if (entry.table) KeepKeyOrder(entry);
    }
    for (const RevForeignKey& key : foreignKeys_) Join(key);
    ReportUnusedUserTypes();
    ReportPassedOver();
    for (const RevScriptTable& entry : entries_) {
        if (entry.table) MakeKeyMandatory(entry);
    }
}

// A key column holds no null, but on SQLite, which lets a key column declared without NOT NULL hold one, as the
// reverse through its catalog keeps: not the integer key that names a row, nor the key of a table without rowids.
void RevScriptReader::MakeKeyMandatory(const RevScriptTable& entry) {
    const ObjList<PdmColumn> key = entry.table->PrimaryKey();
    const bool nullable = definition_.dbmsAlias == "SQLITE" &&
                          !(key.Count() == 1 && StrEqualNoCase(key.First()->dataType, "integer")) &&
                          StrFindNoCase(entry.table->options, "without rowid") == std::string_view::npos;
    if (nullable) return;
    for (PdmColumn& column : key) column.mandatory = true;
}

}  // namespace qv
