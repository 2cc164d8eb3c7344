/*
 * Copies tables, references, views and columns inside the model that holds the originals. A
 * duplicated table, reference or view takes over the original's texts and settings, gets a unique
 * code and is entered in the caller's id maps. References look up their ends there, so tables must
 * be duplicated first if the new reference is to join the copies. Duplicated and migrating columns
 * share one helper but differ in attributes, origin and foreign-key flag.
 */
#include "engine/pdm/duplicate.h"

#include "engine/pdm/model.h"
#include "engine/pdm/references.h"
#include "engine/pdm/target.h"

namespace qv {
namespace {

void CopyAttributes(ObjHeader& copy, const ObjHeader& source) {
    if (ExaAttributeSet* attributes = PdmRoot(copy).attributes.get()) ExaCopyObjectValues(*attributes, copy, source);
}

void RecordCopy(OidMaps& copies, const ObjHeader& source, ObjHeader& copy) {
    OidMapObject(copies, source.Id(), source.key, copy);
}

// A table may be duplicated twice with the same maps, so its columns are looked up here and not there.
using ColumnCopies = std::unordered_map<const PdmColumn*, PdmColumn*>;

// The table's columns must have been copied before, since members are found through `columns`; a
// member without an entry there is left out.
void DuplicateIndex(const PdmIndex& source, PdmTable& table, const ColumnCopies& columns) {
    PdmIndex& index = PdmCreateIndex(table);
    ObjCopyTexts(index, source);
    index.primary = source.primary;
    index.foreign = source.foreign;
    index.unique = source.unique;
    index.cluster = source.cluster;
    CopyAttributes(index, source);
    MdlMakeCodeUnique(index, true);
    for (const PdmIndexColumn& member : source.IndexColumns()) {
        const auto column = columns.find(member.Column());
        if (column != columns.end()) PdmCreateIndexColumn(index, *column->second).ascending = member.ascending;
    }
}

void DuplicateAltKey(const PdmAltKey& source, PdmTable& table, const ColumnCopies& columns) {
    PdmAltKey& key = PdmCreateAltKey(table);
    ObjCopyTexts(key, source);
    MdlMakeCodeUnique(key, true);
    for (const PdmColumn& original : source.Columns()) {
        const auto column = columns.find(&original);
        if (column != columns.end()) PdmCreateAltKeyColumn(key, *column->second);
    }
}

// Copying ORDER and its reference to CUSTOMER, but not CUSTOMER itself, gives a reference between
// the original CUSTOMER and the copy of ORDER. If a table references itself, both ends resolve to
// the same copy.
PdmTable& CopyOrSelf(PdmTable& table, const OidMaps& copies) {
    PdmTable* copy = OidLookupId<PdmTable>(copies, table.Id());
    return copy ? *copy : table;
}

void CopyDefinition(PdmColumn& target, const PdmColumn& source) {
    ObjCopyTexts(target, source);
    target.Values() = source.Values();
    target.label = source.label;
    target.domain = source.domain;
    target.primary = source.primary;
    target.foreign = source.foreign;
    target.mandatory = source.mandatory;
    target.displayed = source.displayed;
    RulCopyAttachments(target, source);
}

// The search stops at the first column outside the key: key, key, plain, key gives 2, and a table
// of key columns alone gives their full number.
std::size_t CountLeadingKeyColumns(const PdmTable& table) {
    const ObjList<PdmColumn> columns = table.Columns();
    return std::distance(columns.begin(), std::ranges::find(columns, false, &PdmColumn::primary));
}

}  // namespace

PdmTable& PdmTableDuplicate(const PdmTable& source, OidMaps& copies) {
    PdmTable& table = PdmCreateTable(source.Model());
    ObjCopyTexts(table, source);
    table.label = source.label;
    table.rowCount = source.rowCount;
    table.generate = source.generate;
    table.options = source.options;
    table.primaryKeyOptions = source.primaryKeyOptions;
    CopyAttributes(table, source);
    MdlMakeCodeUnique(table, true);
    RecordCopy(copies, source, table);

    ColumnCopies columns;
    for (const PdmColumn& original : source.Columns()) {
        PdmColumn& column = PdmCreateColumn(table);
        // Column codes stay as they are, unlike those of the table and its indexes; a reference
        // duplicated later finds its child columns by them.
        PdmColumnCopy(column, original);
        RecordCopy(copies, original, column);
        columns[&original] = &column;
    }
    for (const PdmIndex& index : source.Indexes()) DuplicateIndex(index, table, columns);
    for (const PdmAltKey& key : source.AltKeys()) DuplicateAltKey(key, table, columns);
    RulCopyAttachments(table, source);
    return table;
}

PdmReference* PdmReferenceDuplicate(const PdmReference& source, OidMaps& copies) {
    if (!source.Parent() || !source.Child()) return nullptr;
    PdmReference& reference =
        PdmCreateReference(CopyOrSelf(*source.Parent(), copies), CopyOrSelf(*source.Child(), copies));
    ObjCopyTexts(reference, source);
    reference.dependentMark = source.dependentMark;
    reference.inheritanceMark = source.inheritanceMark;
    reference.identifying = source.identifying;
    reference.updateRule = source.updateRule;
    reference.deleteRule = source.deleteRule;
    reference.deferral = source.deferral;
    reference.mandatory = source.mandatory;
    reference.changeParentAllowed = source.changeParentAllowed;
    CopyAttributes(reference, source);
    PdmMigrateReferenceKeys(reference, false);
    RulCopyAttachments(reference, source);
    MdlMakeCodeUnique(reference);
    RecordCopy(copies, source, reference);
    return &reference;
}

PdmView& PdmViewDuplicate(const PdmView& source, OidMaps& copies) {
    PdmView& view = PdmCreateView(source.Model());
    ObjCopyTexts(view, source);
    view.label = source.label;
    view.updatable = source.updatable;
    view.generate = source.generate;
    view.withCheckOption = source.withCheckOption;
    // The new list names the same objects as the source's, even if `copies` has duplicates of
    // them; the query is likewise taken over unchanged.
    view.objects = ObjListOfClass<ObjHeader>(source.objects);
    view.query = source.query;
    RulCopyAttachments(view, source);
    MdlMakeCodeUnique(view, true);
    RecordCopy(copies, source, view);
    return view;
}

void PdmColumnCopy(PdmColumn& target, const PdmColumn& source) {
    CopyDefinition(target, source);
    CopyAttributes(target, source);
}

void PdmCopyColumn(PdmColumn& target, const PdmColumn& source, PdmColumnCopyOptions options) {
    CopyDefinition(target, source);
    target.originTable = source.originTable;
    if (options.withSource) target.Source() = source.Source();
    // Overrides the flag that CopyDefinition has just set: a key column becomes a foreign one, and
    // a foreign column outside the key loses the flag.
    if (!options.keepForeign) target.foreign = source.primary;
}

void PdmCopyMissingColumns(PdmTable& target, PdmTable& source, bool asOptional) {
    // Place for the next key column. With A (key) and B in the target and K1 (key), X, K2 (key) in
    // the source, K1 goes to position 1 and K2 to position 2, so the key reads A, K1, K2.
    std::size_t keyLength = CountLeadingKeyColumns(target);
    for (const PdmColumn& original : source.Columns()) {
        if (target.FindColumn(original.Code())) continue;
        PdmColumn& column = PdmCreateColumn(target);
        PdmCopyColumn(column, original, {.withSource = true, .keepForeign = asOptional});
        PdmDropSerialType(column);
        // Must follow PdmCopyColumn, which carries over the original's own origin; here the origin
        // is the table copied from.
        column.originTable = &source;
        if (asOptional) column.primary = column.mandatory = false;
        if (column.primary) PdmMoveColumn(column, keyLength++);
    }
}

}  // namespace qv
