/*
 * Keeps the child's foreign key columns in step with the parent's primary key. A reference holds
 * joins, a join holds a column pair, and a pair links a key column to a child column; most
 * functions here walk that chain. KeyMigration builds it by reusing joins, matching columns by
 * code or creating them, and PdmUnmigrateReferenceKeys undoes the effect on the columns. The rest
 * carries renames and replacements along the chain, reconciles mandatory flags, and copies or
 * prunes references. One flag shared by the whole file decides whether unmigrating also deletes
 * columns.
 */
#include "engine/pdm/references.h"

#include "engine/core/settings.h"
#include "engine/pdm/codes.h"
#include "engine/pdm/duplicate.h"
#include "engine/pdm/target.h"

namespace qv {
namespace {

constexpr std::string_view kAutoMigrateKey = "PdmAutoMigrFkey";

bool autoMigrate = false;

bool IsColumnOf(const PdmColumn* column, const PdmTable* table) {
    return ObjIsVisible(column) && column->Table() == table;
}

// One run of PdmMigrateKeys.
class KeyMigration {
public:
    // Both ends are dereferenced here, so the reference must have them; PdmMigrateKeys checks that
    // first.
    KeyMigration(PdmReference& reference, PdmMigration how)
        : reference_(reference), parent_(*reference.Parent()), child_(*reference.Child()), how_(how) {}

    void Run() {
        // Stale joins go before the count, because dropping one may delete a child column and so
        // shift the insertion point.
        for (const PdmJoin& join : reference_.Joins()) DropIfStale(join);
        insertionPoint_ = CountLeadingKeyColumns();

        ObjList<ObjLink> joins;
        for (PdmColumn& key : parent_.PrimaryKey()) {
            if (const PdmJoin* join = JoinKey(key)) joins.Append(*join);
        }
        // Puts the joins, kept and new alike, in the order of the parent's primary key.
        ObjReorderDependants(reference_, joins);
        if (!joins.empty()) ObjMarkModified(reference_);
        // When no columns are created, the matched ones decide the reference's flags; otherwise
        // the flags decide the new columns, in CreateForeignKeyColumn. The test for an empty list
        // is needed because all_of is true of nothing, which would make the reference identifying.
        if (!how_.createColumns && !matched_.empty()) {
            reference_.identifying = std::ranges::all_of(matched_, &PdmColumn::primary);
            reference_.mandatory = std::ranges::all_of(matched_, &PdmColumn::mandatory);
        }
    }

private:
    // Counts only up to the first plain column: for ID (primary), ORD (foreign), NAME, X (foreign)
    // the result is 2.
    std::size_t CountLeadingKeyColumns() const {
        const ObjList<PdmColumn> columns = child_.Columns();
        const auto isKey = [](const PdmColumn& column) { return column.primary || column.foreign; };
        return std::distance(columns.begin(), std::ranges::find_if_not(columns, isKey));
    }

    void DropIfStale(const PdmJoin& join) {
        PdmColumnPair* pair = join.Pair();
        if (!pair) return;
        const PdmColumn* key = pair->ParentColumn();
        PdmColumn* column = pair->ChildColumn();
        const bool inPlace = IsColumnOf(key, &parent_) && IsColumnOf(column, &child_);
        // The join stays while its key column is still in the parent's primary key and both
        // columns are in their tables.
        if (inPlace && key->primary) return;
        ObjDelete(*pair);
        // The child column goes only if both columns were in place and the key has left the
        // primary key. With null, a join of any reference protects the column; this reference's
        // own pair is already deleted.
        if (inPlace && column != key && !PdmIsForeignKeyOfOtherReference(*column, nullptr)) ObjDelete(*column);
    }

    const PdmJoin* JoinKey(PdmColumn& key) {
        // An existing join is reused, so migrating twice does not add a second column for the same
        // key.
        if (PdmJoin* join = PdmFindKeyJoin(key, reference_)) {
            ObjMarkModified(*join);
            return join;
        }
        // In a reference from a table to itself, the key column must not match itself.
        PdmColumn* column = how_.matchByCode ? child_.FindColumn(key.Code(), &key) : nullptr;
        if (column) matched_.Append(*column);
        if (!column && how_.createColumns) column = &CreateForeignKeyColumn(key);
        if (!column) return nullptr;
        column->foreign = true;
        return &PdmJoinColumns(reference_, key, *column);
    }

    PdmColumn& CreateForeignKeyColumn(const PdmColumn& key) {
        PdmColumn& column = PdmCreateColumn(child_);
        PdmCopyColumn(column, key, {.withSource = how_.copySource});
        PdmDropSerialType(column);
        column.primary = reference_.identifying;
        column.mandatory = reference_.mandatory;
        column.displayed = true;
        column.originTable = &parent_;
        // New columns follow the leading key columns in key order: with two of those, the first
        // new column goes to position 2 and the next to 3.
        PdmMoveColumn(column, insertionPoint_++);
        PdmRenameMigratedColumn(column, how_.report);
        return column;
    }

    PdmReference& reference_;
    PdmTable& parent_;
    PdmTable& child_;
    PdmMigration how_;
    std::size_t insertionPoint_ = 0;
    ObjList<PdmColumn> matched_;  // The child's columns that were found by their code.
};

// Live, or deleted in a diagram where that can still be undone.
bool IsLiveOrUndoable(const ObjHeader* object) {
    return object && (!object->IsDeleted() || object->flags.Has(ObjFlag::SoftDeleted));
}

// A reference deleted in a diagram keeps its columns for as long as that can be undone, so when the deletion becomes
// final its joins, and the pairs of a parent deleted with it, are still soft-deleted.
ObjList<PdmColumn> MigratedColumns(const PdmReference& reference) {
    ObjList<PdmColumn> columns;
    for (const PdmJoin& join : ObjDependants<PdmJoin>(reference, Deleted::Include)) {
        if (!IsLiveOrUndoable(&join)) continue;
        const PdmColumnPair* pair = join.Pair();
        // A pair that has the same column at both ends is skipped, as there is no migrated copy to
        // report.
        if (!IsLiveOrUndoable(pair) || !pair->ChildColumn() || pair->ChildColumn() == pair->ParentColumn()) continue;
        columns.Append(*pair->ChildColumn());
    }
    return columns;
}

// The column keeps its name and source code, which renaming a migrated column would change too.
void SetUniqueCode(PdmColumn& column, std::string_view code, PdmTable* parent) {
    const NameText name = column.Name();
    const ScopedValue keepSourceCode(column.sourceCode, NameText());
    column.originTable = parent;
    ObjSetCode(column, code);
    if (PdmRenameMigratedColumn(column, false)) ObjSetName(column, name);
}

// Moves the place that an index or an alternate key gives to a column.
template <typename Member>
void ReplaceMember(ObjHeader& owner, PdmColumn& newColumn, const PdmColumn& oldColumn) {
    const ObjList<Member> members = ObjDependants<Member>(owner);
    const auto old = std::ranges::find(members, &oldColumn, &Member::Column);
    if (old == members.end()) return;
    // If the new column is already a member, the old place is removed, so that the column is not
    // listed twice.
    if (std::ranges::find(members, &newColumn, &Member::Column) != members.end()) {
        ObjDelete(*old);
    } else {
        // The members were listed before this change, so the reordering gives the new column the
        // old one's place: (A, B, C) with X for B becomes (A, X, C).
        ObjSetLinkEnds(*old, &owner, &newColumn);
        ObjReorderDependants(owner, members);
    }
    ObjMarkModified(owner);
}

PdmColumn& Namesake(PdmColumn& column, const PdmTable& table) {
    PdmColumn* namesake = table.FindColumn(column.Code());
    return namesake ? *namesake : column;
}

}  // namespace

bool PdmReadAutoMigrFkey() {
    return autoMigrate = IniReadAppBool(kAutoMigrateKey, false);
}

// Changes the flag and stores it, unlike PdmSuspendAutoMigr, which leaves the stored setting
// alone.
void PdmSetAutoMigrFkey(bool on) {
    autoMigrate = on;
    IniWriteAppBool(kAutoMigrateKey, on);
}

bool PdmGetAutoMigrFkey() {
    return autoMigrate;
}

// The caller must keep the returned object for as long as the flag should stay off; its
// destruction restores the former value.
ScopedValue<bool> PdmSuspendAutoMigr() {
    return {autoMigrate, false};
}

bool PdmMigrateKeys(PdmReference& reference, PdmMigration how) {
    if (!reference.Parent() || !reference.Child()) return false;
    KeyMigration(reference, how).Run();
    return true;
}

bool PdmMigrateReferenceKeys(PdmReference& reference, bool createColumns) {
    return PdmMigrateKeys(reference, {.createColumns = createColumns});
}

void PdmMigrateAllReferences(MdlModel& model, bool report) {
    for (PdmReference& reference : MdlListObjectsOfClass<PdmReference>(model)) {
        // PdmCopyTableReferences marks the originals it has copied as visited, so they are passed
        // over here.
        if (reference.dependentMark || reference.inheritanceMark || reference.visited) continue;
        // Without matching by code, every key column that has no join yet gets a new child column,
        // even if the child has one with the same code.
        PdmMigrateKeys(reference, {.createColumns = true, .matchByCode = false, .copySource = true, .report = report});
    }
}

void PdmUnmigrateReferenceKeys(PdmReference& reference) {
    bool changed = false;
    for (PdmColumn& column : MigratedColumns(reference)) {
        // A column that another reference also uses remains a foreign key and is left untouched.
        if (PdmIsForeignKeyOfOtherReference(column, &reference)) continue;
        column.foreign = false;
        if (autoMigrate) ObjDelete(column);
        changed = true;
    }
    if (changed && reference.Child()) ObjRedrawSymbols(*reference.Child());
}

// A key column may be in thousands of pairs, so the search starts from the reference.
PdmJoin* PdmFindKeyJoin(const PdmColumn& keyColumn, const PdmReference& reference) {
    for (const PdmJoinedColumns& joined : reference.JoinedColumns()) {
        if (&joined.parent == &keyColumn) return &joined.join;
    }
    return nullptr;
}

bool PdmIsForeignKeyOfOtherReference(const PdmColumn& column, const PdmReference* reference) {
    for (const PdmColumnPair& pair : ObjDependants<PdmColumnPair>(column)) {
        // The column may also be the parent side of a pair, when it is itself a key that has
        // migrated further; such pairs do not make it a foreign key.
        if (pair.ChildColumn() != &column) continue;
        for (const PdmJoin& join : ObjDependants<PdmJoin>(pair)) {
            // With a null reference, any reference counts.
            if (join.Reference() && join.Reference() != reference) return true;
        }
    }
    return false;
}

bool PdmPropagateKeyRename(const PdmColumn& keyColumn, std::string_view oldName, std::string_view oldCode,
                           bool redraw) {
    if (!keyColumn.primary) return false;
    for (const PdmReference& reference : keyColumn.Table()->ReferencesAsParent()) {
        for (const auto& [parent, child, pair, join] : reference.JoinedColumns()) {
            if (&parent != &keyColumn) continue;
            // The key already has its new name, and a child follows only if it still has the old
            // one. After CUST_ID becomes CLIENT_ID, a child column CUST_ID is renamed, but one
            // called BILL_TO keeps its name. The code is judged separately in the same way.
            const bool takesName = keyColumn.Name() != oldName && child.Name() == oldName;
            const bool takesCode = keyColumn.Code() != oldCode && child.Code() == oldCode;
            if (takesName) ObjSetName(child, keyColumn.Name());
            if (takesCode) SetUniqueCode(child, keyColumn.Code(), keyColumn.Table());
            if (!takesName && !takesCode) continue;
            ObjMarkModified(child);
            if (redraw) ObjRedrawSymbols(*reference.Child());
        }
    }
    // True means that the column is a primary key, not that a child was changed.
    return true;
}

bool PdmReplaceForeignKeyColumn(PdmColumn& newColumn, PdmColumn& oldColumn) {
    if (!newColumn.foreign || !oldColumn.foreign || &newColumn == &oldColumn) return false;
    const PdmTable& table = *oldColumn.Table();
    for (const PdmReference& reference : table.ReferencesAsChild()) {
        for (const auto& [parent, child, pair, join] : reference.JoinedColumns()) {
            if (&child != &oldColumn) continue;
            // Only the child end of the pair moves; the parent column stays, and the join is not
            // touched.
            ObjSetLinkEnds(pair, &parent, &newColumn);
            ObjMarkModified(pair);
            ObjMarkModified(oldColumn);
            ObjMarkModified(newColumn);
        }
    }
    for (PdmIndex& index : table.Indexes()) ReplaceMember<PdmIndexColumn>(index, newColumn, oldColumn);
    for (PdmAltKey& key : table.AltKeys()) ReplaceMember<PdmAltKeyColumn>(key, newColumn, oldColumn);
    return true;
}

bool PdmComputeReferenceMandatory(PdmReference& reference) {
    const std::vector<PdmJoinedColumns> joins = reference.JoinedColumns();
    const auto isMandatory = [](const PdmJoinedColumns& joined) { return joined.child.mandatory; };
    // all_of is true of an empty list, so a reference without joins is answered here, with false.
    if (std::ranges::all_of(joins, isMandatory)) return !joins.empty();
    for (const PdmJoinedColumns& joined : joins) {
        // One optional column makes the whole reference optional, so the others follow: with A
        // mandatory and B optional, A becomes optional too. Primary key columns are left as they
        // are. The reference's own flag is not set here; the caller gets the result.
        if (!joined.child.primary && std::exchange(joined.child.mandatory, false)) ObjMarkModified(joined.child);
    }
    return false;
}

void PdmSyncReferenceMandatory(MdlModel& model) {
    const auto isMandatory = [](const PdmJoinedColumns& joined) { return joined.child.mandatory; };
    for (PdmReference& reference : MdlListObjectsOfClass<PdmReference>(model)) {
        const std::vector<PdmJoinedColumns> joins = reference.JoinedColumns();
        // Here the columns decide and are not changed, unlike in PdmComputeReferenceMandatory. A
        // reference without joins becomes optional.
        const bool mandatory = !joins.empty() && std::ranges::all_of(joins, isMandatory);
        if (std::exchange(reference.mandatory, mandatory) != mandatory) ObjMarkModified(reference);
    }
}

bool PdmReferenceCoversJoins(const PdmReference& reference, const PdmReference& other) {
    if (&reference == &other) return false;
    const std::vector<PdmJoinedColumns> covering = reference.JoinedColumns();
    const std::vector<PdmJoinedColumns> covered = other.JoinedColumns();
    const auto childOf = [](const PdmJoinedColumns& joined) { return &joined.child; };
    const auto isCovered = [&](const PdmColumn* child) { return std::ranges::count(covering, child, childOf) > 0; };
    // Compares child columns by identity and not the parents. A reference over X and Y covers one
    // over X, but not the other way round; one without joins is never covered.
    return !covered.empty() && std::ranges::all_of(covered, isCovered, childOf);
}

void PdmRemoveRedundantReferences(PdmTable& child) {
    const ObjList<PdmReference> references = child.ReferencesAsChild();
    for (PdmReference& reference : references) {
        const auto covers = [&](const PdmReference& other) { return PdmReferenceCoversJoins(other, reference); };
        // With one reference over X and another over X and Y, the first is deleted and the second
        // stays.
        if (std::ranges::any_of(references, covers)) ObjDelete(reference);
    }
}

ObjList<PdmReference> PdmCopyTableReferences(PdmTable& source, PdmTable& target) {
    ObjList<PdmReference> copies;
    for (PdmReference& original : source.References()) {
        if (original.dependentMark || original.inheritanceMark) continue;
        const bool asParent = original.Parent() == &source;
        PdmReference& copy =
            asParent ? PdmCreateReference(target, *original.Child()) : PdmCreateReference(*original.Parent(), target);
        // The flag speaks of the child's columns, so it is taken over only when the target is the
        // child.
        if (!asParent) copy.mandatory = original.mandatory;
        copy.Source() = original.Source();
        // Makes PdmMigrateAllReferences skip the original, while the copy keeps its own mark.
        original.visited = true;
        copies.Append(copy);
    }
    return copies;
}

PdmReference* PdmCopyReference(const PdmReference& reference, PdmTable& oldTable, PdmTable& newTable) {
    const bool asParent = reference.Parent() == &oldTable;
    // Null when the old table is at neither end, or when there are no joins to copy.
    if ((!asParent && reference.Child() != &oldTable) || reference.Joins().empty()) return nullptr;
    PdmReference& copy =
        asParent ? PdmCreateReference(newTable, *reference.Child()) : PdmCreateReference(*reference.Parent(), newTable);
    ObjSetName(copy, reference.Name());
    ObjSetCode(copy, reference.Code());
    copy.identifying = reference.identifying;
    copy.dependentMark = reference.dependentMark;
    copy.inheritanceMark = reference.inheritanceMark;
    copy.mandatory = reference.mandatory;
    copy.changeParentAllowed = reference.changeParentAllowed;
    copy.Source() = reference.Source();
    for (const auto& [parent, child, pair, join] : reference.JoinedColumns()) {
        // Only the end that moved is looked up again, by code, in the new table; the other end
        // keeps the same column object.
        PdmJoinColumns(copy, asParent ? Namesake(parent, newTable) : parent,
                       asParent ? child : Namesake(child, newTable));
    }
    return &copy;
}

}  // namespace qv
