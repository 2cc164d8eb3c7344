/*
 * Pairs the tables and columns of an archived model with those of the current one, lists what
 * differs between them, and decides whether a table can be altered where it stands or must be
 * rebuilt. Matching comes first: AltCompareTables takes the finished table matches and matches the
 * columns of a pair itself. A rebuild follows from a column change that the definition has no
 * clause for, from a changed key that the table's statement declares, or from a foreign key there
 * whose parent changes under it. Nothing is kept between calls; the answers depend on the two
 * models and on the clauses that the DBMS definition fills in.
 */
#include "engine/sqlgen/alter_plan.h"

#include <map>

#include "engine/core/strings.h"
#include "engine/pdm/target.h"

namespace qv {
namespace {

// One pass of the matching: pairs objects whose keys are equal and leaves alone those that an
// earlier pass has matched, so the order of the passes decides which kind of key wins.
template <typename T, typename KeyOf>
void MatchBy(AltMatches<T>& matches, const ObjList<T>& current, const ObjList<T>& archived, KeyOf keyOf) {
    std::unordered_map<std::string, T*> waiting;
    for (T& object : archived) {
        // emplace keeps the first of several archived objects with the same key; the others stay
        // unmatched in this pass.
        if (!matches.Other(object)) waiting.emplace(keyOf(object), &object);
    }
    // An empty key means that the object has nothing to be matched by. Without this, an archived
    // object without a source code would be paired with a new one that has none either.
    waiting.erase("");
    for (T& object : current) {
        if (waiting.empty()) return;
        if (matches.Other(object)) continue;
        // extract takes the archived object out of the map, so a second current object with the
        // same key finds nothing and no archived object is matched twice.
        if (const auto node = waiting.extract(keyOf(object))) matches.Add(object, *node.mapped());
    }
}

// Objects generated from the same conceptual object, where each side has only one that is not matched yet. A
// regeneration gives a table the name and code of its entity again, so neither code tells that it is the table that
// the user had renamed.
template <typename T>
void MatchBySource(AltMatches<T>& matches, const ObjList<T>& current, const ObjList<T>& archived) {
    using Source = std::pair<int32_t, ClassId>;
    // What one source has on each side. The pair counts only while neither side has had a second
    // object.
    struct Candidates {
        T* current = nullptr;
        T* archived = nullptr;
        bool ambiguous = false;
    };
    std::map<Source, Candidates> sources;
    const auto note = [&](T& object, T* Candidates::* side) {
        if (object.sourceId == 0 || matches.Other(object)) return;
        Candidates& candidates = sources[{object.sourceId, object.sourceClass}];
        // The side is already filled when a second object of it arrives. If one entity has two
        // unmatched tables in the current model and one in the archive, none of the three is
        // matched here, since nothing tells which of the two is the old one.
        candidates.ambiguous = candidates.ambiguous || candidates.*side;
        candidates.*side = &object;
    };
    for (T& object : archived) note(object, &Candidates::archived);
    for (T& object : current) note(object, &Candidates::current);
    for (const auto& [source, candidates] : sources) {
        if (candidates.current && candidates.archived && !candidates.ambiguous)
            matches.Add(*candidates.current, *candidates.archived);
    }
}

// A new object that took the old code of a renamed one has the same source code once it has been saved; the id tells
// the two apart.
template <typename T>
AltMatches<T> Match(const ObjList<T>& current, const ObjList<T>& archived) {
    // The surest key goes first: id with source code, then source code alone, then the common
    // source, then the present code. Were the present code tried first, a new table that took over
    // the code of a renamed one would be matched with the old table, and its rows would go to the
    // wrong place.
    AltMatches<T> matches;
    MatchBy(matches, current, archived, [](const T& object) {
        return object.sourceCode.empty() ? "" : StrCat(StrFromLong(object.Id()), " ", object.sourceCode);
    });
    MatchBy(matches, current, archived, [](const T& object) { return object.sourceCode.str(); });
    MatchBySource(matches, current, archived);
    MatchBy(matches, current, archived, [](const T& object) { return object.Code().str(); });
    return matches;
}

bool HasEither(std::string_view clause, std::string_view statement) {
    return !clause.empty() || !statement.empty();
}

bool IsInKey(const PdmColumn& column) {
    return column.primary || column.foreign || PdmColumnInAltKey(column);
}

// A key would be left without one of its columns, so dropping that takes a new table.
bool FitsInPlace(const DbmDefinition& definition, const AltColumnChange& change) {
    if (!change.current)
        return HasEither(definition.altDropColumn, definition.dropColumn) && !IsInKey(*change.archived);
    // A new column is added in place only if it is optional; a mandatory one means a rebuild even
    // where it has a default.
    if (!change.archived) return !change.current->mandatory;
    // A change that both renames and modifies needs a way to do each. A definition that can modify
    // a whole column is enough for the second; only without one do the finer clauses that
    // AltModifiesInPlace looks at count.
    return (!change.renamed || HasEither(definition.altRenameColumn, definition.renameColumn)) &&
           (!change.modified || HasEither(definition.altModifyColumn, definition.modifyColumn) ||
            AltModifiesInPlace(definition, change));
}

// A type that keeps its name, and at least its length, its digits before the point and its scale.
bool Widens(std::string_view from, std::string_view to) {
    const TypParts before = TypParseTypeText(from);
    const TypParts after = TypParseTypeText(to);
    // Going from length 8 and precision 2 to 10 and 2 widens: 8 digits before the point instead of
    // 6. Going to 9 and 4 does not, though both numbers grow, as 9 - 4 leaves 5 digits where there
    // were 6.
    return !before.name.empty() && StrEqualNoCase(before.name, after.name) && after.length >= before.length &&
           after.precision >= before.precision && after.length - after.precision >= before.length - before.precision;
}

// A serial type is no type that a column can be changed to or from: it stands for a type and a counter.
bool TakesTypeInPlace(const DbmDefinition& definition, const PdmColumn& current, const PdmColumn& archived) {
    if (definition.altColumnType.empty() || PdmHasSerialType(current) || PdmHasSerialType(archived)) return false;
    return !definition.altTypeWidensOnly || Widens(archived.dataType, current.dataType);
}

// Whether a column would be given a name before the column that has it now has been renamed.
bool TakesNameInUse(const SqlTarget& target, const std::vector<AltColumnChange>& changes) {
    std::unordered_set<std::string_view, StrTextHash, StrTextEqual> wanted;
    for (const AltColumnChange& change : changes) {
        // The order of the changes matters. With A renamed to B and then B to C, B is wanted
        // before its holder has given it up, so the answer is true; with B to C listed first, it
        // is false. Two columns that swap names give true in either order. The old name is looked
        // up before the column's own new name goes in, so a column cannot collide with itself.
        if (change.renamed && wanted.contains(SqlBareColumnName(target, *change.archived))) return true;
        if (change.current) wanted.insert(SqlBareColumnName(target, *change.current));
    }
    return false;
}

std::vector<AltColumnChange> ColumnChanges(const SqlTarget& target, const PdmTable& current, const PdmTable& archived) {
    const AltMatches<PdmColumn> matches = AltMatchColumns(current, archived);
    std::vector<AltColumnChange> changes;
    // Gone columns go first in the list. They want no name, so TakesNameInUse does not count a
    // name that a dropped column leaves to a later one.
    for (PdmColumn& column : archived.Columns()) {
        if (!matches.Other(column)) changes.push_back({.archived = &column});
    }
    for (PdmColumn& column : current.Columns()) {
        PdmColumn* old = matches.Other(column);
        const AltColumnChange change = old ? AltCompareColumns(target, column, *old) : AltColumnChange{&column};
        // Unchanged columns are left out, so an empty list means that the columns need nothing.
        if (!old || change.renamed || change.modified) changes.push_back(change);
    }
    return changes;
}

bool NeedsRebuild(const SqlTarget& target, const PdmTable& archived, const std::vector<AltColumnChange>& changes) {
    const auto fits = [&](const AltColumnChange& change) { return FitsInPlace(target.definition, change); };
    const auto dropped = std::ranges::count(changes, nullptr, &AltColumnChange::current);
    // Dropping each of the old columns would leave the table with none, even if new ones are to
    // follow, so that takes a rebuild. The test for more than zero keeps an archived table without
    // columns from counting as emptied.
    const bool emptied = dropped > 0 && static_cast<std::size_t>(dropped) == archived.Columns().Count();
    return emptied || !std::ranges::all_of(changes, fits) || TakesNameInUse(target, changes);
}

bool IsRenamed(const SqlTarget& target, const PdmTable& current, const PdmTable& archived) {
    return SqlTableName(target, current) != SqlTableName(target, archived);
}

// Whether the columns are those of the archived list, matched, in the same order.
bool SameColumns(const AltMatches<PdmColumn>& columns, const ObjList<PdmColumn>& current,
                 const ObjList<PdmColumn>& archived) {
    // Compares by match and not by name: a renamed column is still the same one, while a key of
    // (A, B) differs from (B, A), and so do lists of different lengths.
    const auto matched = [&](const PdmColumn& column, const PdmColumn& old) { return columns.Other(column) == &old; };
    return std::ranges::equal(current, archived, matched);
}

bool SameKey(const PdmTable& current, const PdmTable& archived) {
    return SameColumns(AltMatchColumns(current, archived), current.PrimaryKey(), archived.PrimaryKey());
}

// A foreign key that is part of its table's statement follows a renaming in place, but neither a drop nor a copy;
// and it lists its columns in the order of its parent's key, so a key in another order needs it declared again.
bool LosesItsParent(const SqlTarget& target, const AltMatches<PdmTable>& tables, const PdmReference& archived) {
    const PdmTable& oldParent = *archived.Parent();
    const PdmTable* parent = tables.Other(oldParent);
    if (!parent) return true;
    const bool renamedByCopy = target.definition.renameTable.empty() && IsRenamed(target, *parent, oldParent);
    // A reference of the table to itself does not count here, nor in the key test below:
    // AltCompareTables judges that table's own keys and columns directly.
    if (renamedByCopy) return !archived.IsReflexive();
    if (target.definition.enablePrimaryKey && !archived.IsReflexive() && !SameKey(*parent, oldParent)) return true;
    const std::vector<AltColumnChange> changes = ColumnChanges(target, *parent, oldParent);
    const auto movesKey = [](const AltColumnChange& change) {
        // The order of the tests guards the pointer: a new column has no archived self, but it is
        // neither renamed nor gone, so `archived` is not read for it.
        return (change.renamed || !change.current) && change.archived->primary;
    };
    // A renamed key column alone is not enough. If the parent's ID becomes CUST_ID in place, the
    // child's key follows; if the parent also gains a mandatory column, it is rebuilt and the
    // child loses it. Asking NeedsRebuild, and not AltCompareTables, keeps tables that refer to
    // each other in a circle from recursing without end.
    return std::ranges::any_of(changes, movesKey) && NeedsRebuild(target, oldParent, changes);
}

// A key that the table's statement declares changes only with a new table. Alternate keys are told apart by code.
bool KeysDiffer(const DbmDefinition& definition, const PdmTable& current, const PdmTable& archived) {
    const AltMatches<PdmColumn> columns = AltMatchColumns(current, archived);
    if (definition.enablePrimaryKey && !SameColumns(columns, current.PrimaryKey(), archived.PrimaryKey())) return true;
    if (!definition.enableUniqueConstraint) return false;
    const ObjList<PdmAltKey> keys = current.AltKeys();
    const ObjList<PdmAltKey> oldKeys = archived.AltKeys();
    if (keys.Count() != oldKeys.Count()) return true;
    return !std::ranges::all_of(keys, [&](const PdmAltKey& key) {
        const auto old =
            std::ranges::find_if(oldKeys, [&](const PdmAltKey& other) { return other.Code() == key.Code(); });
        // A key whose code has changed finds no old one and so counts as different, even over the
        // same columns.
        return old != oldKeys.end() && SameColumns(columns, key.Columns(), old->Columns());
    });
}

bool IsOneOf(std::string_view code, std::initializer_list<std::string_view> codes) {
    return std::ranges::any_of(codes, [code](std::string_view other) { return StrEqualNoCase(code, other); });
}

}  // namespace

AltMatches<PdmTable> AltMatchTables(const PdmModel& current, const PdmModel& archive) {
    return Match(MdlListOfClass<PdmTable>(current), MdlListOfClass<PdmTable>(archive));
}

AltMatches<PdmColumn> AltMatchColumns(const PdmTable& current, const PdmTable& archived) {
    return Match(current.Columns(), archived.Columns());
}

AltColumnChange AltCompareColumns(const SqlTarget& target, PdmColumn& current, PdmColumn& archived) {
    const CheckParameters& now = current.Checks();
    const CheckParameters& then = archived.Checks();
    const bool checksDiffer =
        now.minimum != then.minimum || now.maximum != then.maximum || now.listOfValues != then.listOfValues;
    // Types are compared without regard to case, so INTEGER and integer are the same. A check or
    // default that differs is ignored where the definition does not write such clauses, since the
    // script could not express it.
    AltColumnChange change{.current = &current,
                           .archived = &archived,
                           .renamed = SqlBareColumnName(target, current) != SqlBareColumnName(target, archived),
                           .typeChanged = !StrEqualNoCase(current.dataType, archived.dataType),
                           .mandatoryChanged = current.mandatory != archived.mandatory,
                           .checksChanged = target.definition.enableCheck && checksDiffer,
                           .defaultChanged = target.definition.enableDefault && now.defaultValue != then.defaultValue};
    change.modified = change.typeChanged || change.mandatoryChanged || change.checksChanged || change.defaultChanged;
    return change;
}

bool AltModifiesInPlace(const DbmDefinition& definition, const AltColumnChange& change) {
    // Being in a key on either side is enough to refuse, so a column that joins or leaves a key is
    // refused too. The change may still be made in place if FitsInPlace finds a clause that
    // modifies whole columns.
    if (!change.current || !change.archived || IsInKey(*change.current) || IsInKey(*change.archived)) return false;
    if (!definition.altRedeclareColumn.empty()) return true;
    // Which clause is needed depends on where the column ends up: a default that was removed needs
    // the one that drops it, a new or different one the clause that sets it.
    const bool defaults = change.current->Checks().defaultValue.empty() ? !definition.altDropDefault.empty()
                                                                        : !definition.altSetDefault.empty();
    const bool nulls =
        change.current->mandatory ? !definition.altSetNotNull.empty() : !definition.altDropNotNull.empty();
    // Each difference needs its own clause, and a changed check has none here, so only redeclaring
    // the column above can carry it. A renaming is not looked at; FitsInPlace tests that apart.
    return !change.checksChanged && (!change.defaultChanged || defaults) && (!change.mandatoryChanged || nulls) &&
           (!change.typeChanged || TakesTypeInPlace(definition, *change.current, *change.archived));
}

AltTableChange AltCompareTables(const SqlTarget& target, const AltMatches<PdmTable>& tables, PdmTable& current) {
    // The table must have a match: a new table has no archived self and must not be passed in.
    PdmTable& archived = *tables.Other(current);
    AltTableChange change{.current = &current,
                          .archived = &archived,
                          .renamed = IsRenamed(target, current, archived),
                          .columns = ColumnChanges(target, current, archived)};
    const auto losesParent = [&](const PdmReference& reference) { return LosesItsParent(target, tables, reference); };
    const bool keysInTable = target.definition.enableForeignKey && target.definition.fkInTable;
    // A new name alone does not set `rebuilt`; `renamed` says that separately. The archived
    // references are the ones tested, because those are the foreign keys that the old table
    // carries.
    change.rebuilt = NeedsRebuild(target, archived, change.columns) ||
                     KeysDiffer(target.definition, current, archived) ||
                     (keysInTable && std::ranges::any_of(archived.ReferencesAsChild(), losesParent));
    return change;
}

bool AltCompareIndexes(const PdmIndex& current, const PdmIndex& archived) {
    const auto sameColumn = [](const PdmIndexColumn& a, const PdmIndexColumn& b) {
        // Columns are compared by present code and not by match, so an index over a renamed column
        // counts as different although its column is the same one.
        return a.ascending == b.ascending && a.Column()->Code() == b.Column()->Code();
    };
    return current.unique != archived.unique || current.cluster != archived.cluster ||
           !std::ranges::equal(current.IndexColumns(), archived.IndexColumns(), sameColumn);
}

std::optional<std::string> AltFillValue(const DbmDefinition& definition, const TypPatternMap& types,
                                        const PdmColumn& column) {
    const SparseText<30>& given = column.Checks().defaultValue;
    // A default wins even for an optional column, so existing rows get it and not NULL.
    if (!given.empty()) return SqlDefaultText(definition, given);
    if (!column.mandatory) return "NULL";
    // Only the name of the converted type is compared, not its length. A type that the map does
    // not know becomes an empty name, is in neither list and so ends with no value.
    const std::string code = TypParseTypeText(TypMapConvert(types, column.dataType).value_or("")).name;
    if (IsOneOf(code, {"A", "VA", "LA", "LVA", "TXT"})) return SqlQuoteValue(definition, "");
    if (IsOneOf(code, {"BT", "SI", "I", "N", "DC", "F", "SF", "LF", "MN", "NO"})) return "0";
    return std::nullopt;
}

}  // namespace qv
