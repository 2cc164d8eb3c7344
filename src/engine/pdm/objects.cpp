/*
 * Implements the objects of the physical model: how they are created, listed and deleted.
 * Ownership is expressed by links, so a table's columns, indexes and references are found by
 * walking its dependants and keeping the visible ones of the wanted class. Members such as index
 * columns and joins depend on two objects and can be reached from either. The OnDelete methods
 * undo what other objects hold about the deleted one, such as attribute values, rules and views,
 * before the default deletion.
 */
#include "engine/pdm/objects.h"

#include <algorithm>

#include "engine/pdm/model.h"
#include "engine/pdm/references.h"
#include "engine/pdm/table_triggers.h"

namespace qv {
namespace {

// Results keep the order of the dependants. A link of another class casts to null, so the
// visibility test must come before the predicate, which takes a reference.
template <typename T, typename Predicate>
ObjList<T> DependantsWhere(const ObjHeader& owner, Predicate wanted) {
    ObjList<T> list;
    for (const ObjLink* link : owner.AllDependants()) {
        const T* object = ObjCast<T>(link);
        if (ObjIsVisible(object) && wanted(*object)) list.Append(*object);
    }
    return list;
}

// The predicate is called once for each visible object of the class, in order, until it returns
// true. PdmMoveColumn counts on this.
template <typename T, typename Predicate>
T* FirstDependant(const ObjHeader& owner, Predicate wanted) {
    for (const ObjLink* link : owner.AllDependants()) {
        T* object = ObjCast<T>(link);
        if (ObjIsVisible(object) && wanted(*object)) return object;
    }
    return nullptr;
}

// Passing the object itself as excluded lets a caller ask whether another one has its code. Null
// excludes nothing.
template <typename T>
T* FindByCode(const PdmTable& table, std::string_view code, const T* excluded) {
    return FirstDependant<T>(table, [&](const T& object) { return &object != excluded && object.Code() == code; });
}

template <typename T>
bool HasDependant(const ObjHeader& owner) {
    return FirstDependant<T>(owner, [](const T&) { return true; }) != nullptr;
}

// The columns that the members of an index or an alternate key stand for.
template <typename Member>
ObjList<PdmColumn> ColumnsOf(const ObjList<Member>& members) {
    ObjList<PdmColumn> columns;
    for (const Member& member : members) {
        // A member without a column is skipped, so the result can be shorter than the list of
        // members.
        if (const PdmColumn* column = member.Column()) columns.Append(*column);
    }
    return columns;
}

void PurgeAttributes(const ObjHeader& object) {
    // A model that is only read has no attribute set, and then there is nothing to purge.
    if (ExaAttributeSet* attributes = PdmRoot(object).attributes.get()) ExaPurgeObjectValues(*attributes, object);
}

void LeaveViews(const ObjHeader& object) {
    for (PdmView& view : MdlListOfClass<PdmView>(object.Model())) {
        // Only views that held the object are redrawn and marked as modified. The views themselves
        // remain.
        if (!view.objects.Remove(object)) continue;
        ObjRedrawSymbols(view);
        ObjMarkModified(view);
    }
}

// The default deletion comes last, so that the values and rules are detached while the object is
// still in place.
void DeleteWithAttachments(ObjHeader& object) {
    PurgeAttributes(object);
    RulDetachObject(object);
    ObjDeleteDefault(object);
}

}  // namespace

void PdmDomain::OnDelete() {
    DeleteWithAttachments(*this);
}

ObjList<PdmColumn> PdmTable::Columns() const {
    return ObjDependants<PdmColumn>(*this);
}

// One walk of the dependants finds both the key's columns and the indexes that may give its order.
ObjList<PdmColumn> PdmTable::PrimaryKey() const {
    ObjList<PdmColumn> key;
    ObjList<PdmIndex> keyIndexes;
    for (const ObjLink* link : AllDependants()) {
        if (!ObjIsVisible(link)) continue;
        if (const auto* column = ObjCast<PdmColumn>(link)) {
            if (column->primary) key.Append(*column);
        } else if (const auto* index = ObjCast<PdmIndex>(link); index && index->primary) {
            keyIndexes.Append(*index);
        }
    }
    // Until here the key is in the order of the table's columns. A primary index over the same
    // columns replaces that order.
    PdmOrderKeyByIndex(key, keyIndexes);
    return key;
}

ObjList<PdmIndex> PdmTable::Indexes() const {
    return ObjDependants<PdmIndex>(*this);
}

ObjList<PdmAltKey> PdmTable::AltKeys() const {
    return ObjDependants<PdmAltKey>(*this);
}

ObjList<PdmReference> PdmTable::References() const {
    return ObjDependants<PdmReference>(*this);
}

ObjList<PdmReference> PdmTable::ReferencesAsChild() const {
    // A reference depends on both of its tables, so its end has to be tested. A table that refers
    // to itself finds the link here and in ReferencesAsParent.
    return DependantsWhere<PdmReference>(*this, [&](const PdmReference& link) { return link.Child() == this; });
}

ObjList<PdmReference> PdmTable::ReferencesAsParent() const {
    return DependantsWhere<PdmReference>(*this, [&](const PdmReference& link) { return link.Parent() == this; });
}

PdmColumn* PdmTable::FindColumn(std::string_view code, const PdmColumn* excluded) const {
    return FindByCode(*this, code, excluded);
}

PdmIndex* PdmTable::FindIndex(std::string_view code, const PdmIndex* excluded) const {
    return FindByCode(*this, code, excluded);
}

PdmAltKey* PdmTable::FindAltKey(std::string_view code, const PdmAltKey* excluded) const {
    return FindByCode(*this, code, excluded);
}

// The references go first, while their joins still tell which columns of other tables cease to be foreign keys:
// the table's own key columns would take the pairs with them, and the last of several references that share a
// column must find the others gone.
void PdmTable::OnDelete() {
    for (PdmReference& reference : ObjDependants<PdmReference>(*this, Deleted::Include)) ObjDelete(reference);
    TrgRemoveTriggersOfTable(*this);
    LeaveViews(*this);
    DeleteWithAttachments(*this);
}

void PdmTable::OnRelease() {
    options.clear();
    primaryKeyOptions.clear();
}

// The column may still point to a domain that has been deleted. Callers get null for it, as for a
// column without a domain.
PdmDomain* PdmColumn::LiveDomain() const {
    return ObjIsVisible(domain.Get()) ? domain.Get() : nullptr;
}

void PdmColumn::OnDelete() {
    DeleteWithAttachments(*this);
}

ObjList<PdmJoin> PdmReference::Joins() const {
    return ObjDependants<PdmJoin>(*this);
}

// Joins that lack a pair or either column are left out, so the result may be shorter than Joins(),
// or empty. The entries refer to the model's own objects and must not outlive them.
std::vector<PdmJoinedColumns> PdmReference::JoinedColumns() const {
    std::vector<PdmJoinedColumns> joined;
    for (PdmJoin& join : Joins()) {
        PdmColumnPair* pair = join.Pair();
        if (!pair || !pair->ParentColumn() || !pair->ChildColumn()) continue;
        joined.push_back({*pair->ParentColumn(), *pair->ChildColumn(), *pair, join});
    }
    return joined;
}

void PdmReference::OnDelete() {
    // Must come first: the joins are still needed to tell which child columns cease to be foreign
    // keys.
    PdmUnmigrateReferenceKeys(*this);
    LeaveViews(*this);
    DeleteWithAttachments(*this);
}

ObjList<PdmIndexColumn> PdmIndex::IndexColumns() const {
    return ObjDependants<PdmIndexColumn>(*this);
}

ObjList<PdmColumn> PdmIndex::Columns() const {
    return ColumnsOf(IndexColumns());
}

// Reorders the key in place by the first primary index that has exactly its columns. With a key of
// A, B, an index over B, A gives B, A, while one over B alone is passed over. If none fits, the
// key keeps its order; with fewer than two columns there is nothing to order.
void PdmOrderKeyByIndex(ObjList<PdmColumn>& key, const ObjList<PdmIndex>& indexes) {
    if (indexes.empty() || key.Count() < 2) return;
    const std::vector<PdmColumn*> columns = key.Pointers();
    for (const PdmIndex& index : indexes) {
        if (!index.primary) continue;
        const std::vector<PdmColumn*> ordered = index.Columns().Pointers();
        if (!std::ranges::is_permutation(ordered, columns)) continue;
        // Clearing waits until an index has matched, so a key is never lost. The pointers in
        // ordered lead to the columns themselves, not into the list.
        key.Clear();
        for (const PdmColumn* column : ordered) key.Append(*column);
        return;
    }
}

void PdmIndex::OnDelete() {
    DeleteWithAttachments(*this);
}

ObjList<PdmAltKeyColumn> PdmAltKey::KeyColumns() const {
    return ObjDependants<PdmAltKeyColumn>(*this);
}

ObjList<PdmColumn> PdmAltKey::Columns() const {
    return ColumnsOf(KeyColumns());
}

void PdmView::OnDelete() {
    DeleteWithAttachments(*this);
}

void PdmView::OnRelease() {
    objects.Clear();
    query = {};
}

void PdmRule::OnDelete() {
    // The attribute values go first here too; the rest is left to the deletion of the base class.
    PurgeAttributes(*this);
    BusinessRule::OnDelete();
}

PdmDomain& PdmCreateDomain(MdlModel& model) {
    return ObjCreate<PdmDomain>(model);
}

// The default options come from the root's definition, even when a sub-model is passed. They are
// copied at creation, so a later change of the definition doesn't reach tables that exist.
PdmTable& PdmCreateTable(MdlModel& model) {
    PdmTable& table = ObjCreate<PdmTable>(model);
    table.options = PdmDefinitionOf(model).tableOptions.defaultText;
    table.primaryKeyOptions = PdmDefinitionOf(model).primaryKeyOptions.defaultText;
    return table;
}

PdmProcedure& PdmCreateProcedure(MdlModel& model) {
    return ObjCreate<PdmProcedure>(model);
}

PdmView& PdmCreateView(MdlModel& model) {
    return ObjCreate<PdmView>(model);
}

PdmRule& PdmCreateRule(MdlModel& model) {
    return ObjCreate<PdmRule>(model);
}

PdmTablespace& PdmCreateTablespace(MdlModel& model) {
    PdmTablespace& tablespace = ObjCreate<PdmTablespace>(model);
    tablespace.options = PdmDefinitionOf(model).tablespaceOptions.defaultText;
    return tablespace;
}

PdmStorage& PdmCreateStorage(MdlModel& model) {
    PdmStorage& storage = ObjCreate<PdmStorage>(model);
    storage.options = PdmDefinitionOf(model).storageOptions.defaultText;
    return storage;
}

PdmColumn& PdmCreateColumn(PdmTable& table) {
    return ObjCreateLink<PdmColumn>(table.Model(), &table);
}

PdmIndex& PdmCreateIndex(PdmTable& table) {
    PdmIndex& index = ObjCreateLink<PdmIndex>(table.Model(), &table);
    index.options = PdmDefinitionOf(table).indexOptions.defaultText;
    return index;
}

// The column is the second owner, so the member also appears among the column's dependants, where
// PdmColumnInIndex looks for it.
PdmIndexColumn& PdmCreateIndexColumn(PdmIndex& index, PdmColumn& column) {
    return ObjCreateLink<PdmIndexColumn>(index.Model(), &index, &column);
}

PdmAltKey& PdmCreateAltKey(PdmTable& table) {
    PdmAltKey& key = ObjCreateLink<PdmAltKey>(table.Model(), &table);
    key.options = PdmDefinitionOf(table).altKeyOptions.defaultText;
    return key;
}

PdmAltKeyColumn& PdmCreateAltKeyColumn(PdmAltKey& key, PdmColumn& column) {
    return ObjCreateLink<PdmAltKeyColumn>(key.Model(), &key, &column);
}

// The order of the owners carries the meaning: parent first, then child. PdmCreateColumnPair keeps
// the same order.
PdmReference& PdmCreateReference(PdmTable& parent, PdmTable& child) {
    return ObjCreateLink<PdmReference>(parent.Model(), &parent, &child);
}

PdmColumnPair& PdmCreateColumnPair(PdmColumn& parentColumn, PdmColumn& childColumn) {
    return ObjCreateLink<PdmColumnPair>(parentColumn.Model(), &parentColumn, &childColumn);
}

PdmJoin& PdmCreateJoin(PdmReference& reference, PdmColumnPair& pair) {
    return ObjCreateLink<PdmJoin>(reference.Model(), &reference, &pair);
}

// Doesn't look for a pair that already links the two columns: each call asks for a new one.
PdmJoin& PdmJoinColumns(PdmReference& reference, PdmColumn& parentColumn, PdmColumn& childColumn) {
    return PdmCreateJoin(reference, PdmCreateColumnPair(parentColumn, childColumn));
}

// The position is counted from 0 among the visible columns other than the moved one. In A, B, C,
// D, moving A to 2 counts past B and C and finds D, which gives B, C, A, D. The moved column must
// not use up a count, so it is tested first. A position past the last column finds no successor,
// and null is passed on. The column must belong to a table.
void PdmMoveColumn(PdmColumn& column, std::size_t position) {
    PdmTable& table = *column.Table();
    const PdmColumn* successor =
        FirstDependant<PdmColumn>(table, [&](const PdmColumn& other) { return &other != &column && position-- == 0; });
    ObjMoveDependantBefore(table, column, successor);
}

void PdmSetIndexCode(PdmIndex& index, std::string_view code) {
    ObjSetCode(index, code);
    // The name is taken from the index and not from the argument, so that it equals the code as it
    // was stored.
    ObjSetName(index, index.Code());
}

// Works because PdmCreateAltKeyColumn makes the member a dependant of the column as well as of the
// key. Members that are no longer visible don't count.
bool PdmColumnInAltKey(const PdmColumn& column) {
    return HasDependant<PdmAltKeyColumn>(column);
}

bool PdmColumnInIndex(const PdmColumn& column) {
    return HasDependant<PdmIndexColumn>(column);
}

}  // namespace qv
