/*
 * Turns the conceptual objects in a run's scope into physical ones and settles their codes.
 * Domains come first, then the tables whose columns use them, then the references between those
 * tables. GenRun carries the results from step to step: its maps record which tables and
 * references a conceptual object became, and TableOf answers from them. Rules follow key migration
 * so that they also reach migrated columns, and codes are settled last, when tables and columns
 * have stopped coming and going.
 */
#include "engine/core/naming.h"
#include "engine/core/strings.h"
#include "engine/pdm/codes.h"
#include "engine/pdm/key_indexes.h"
#include "engine/pdm/type_mapping.h"
#include "engine/transform/run.h"

namespace qv {
namespace {

constexpr std::size_t kSourceCodeStem = 29;  // Leaves room for the digit of the side.

using DomainMap = std::unordered_map<const CdmDomain*, PdmDomain*>;

PdmSource SourceOf(const ObjHeader& object, std::string_view code) {
    return {object.Id(), object.Class().id, code};
}

// The physical object serves to find the definition whose type mapping applies, so it must already
// belong to a model.
DataTypeFields GenMapTypeForRun(const ObjHeader& physical, const DataTypeFields& type) {
    return GenMapToPhysicalType(PdmDefinitionOf(physical).conceptualToPhysical, type);
}

template <typename T>
void TakeValues(T& physical, const ValueSpec& conceptual) {
    physical.SetChecks(conceptual.Checks());
    SetDataType(physical, GenMapTypeForRun(physical, DataTypeOf(conceptual)));
}

template <typename Physical, typename Conceptual>
void TakeTitles(Physical& physical, const Conceptual& conceptual) {
    ObjSetName(physical, conceptual.Name());
    ObjSetCode(physical, conceptual.Code());
    physical.label = conceptual.label;
    physical.description = conceptual.description;
}

DomainMap GenGenerateDomains(const GenRun& run) {
    DomainMap domains;
    for (const CdmDomain& source : MdlListObjectsOfClass<CdmDomain>(run.scope)) {
        PdmDomain& domain = PdmCreateDomain(run.model);
        ObjSetName(domain, source.Name());
        ObjSetCode(domain, source.Code());
        TakeValues(domain, source);
        domain.sourceId = source.Id();
        domains[&source] = &domain;
    }
    return domains;
}

void GenGenerateEntityColumns(PdmTable& table, const CdmEntity& entity, const DomainMap& domains) {
    for (const CdmEntityAttribute& attribute : entity.Attributes()) {
        const CdmDataItem* item = attribute.DataItem();
        if (!item) break;
        PdmColumn& column = PdmCreateColumn(table);
        TakeTitles(column, *item);
        TakeValues(column, *item);
        // A domain outside the scope is not in the map, and an item without one is not found
        // either; the column then keeps just the type and checks taken from the item.
        if (const auto found = domains.find(item->domain.Get()); found != domains.end()) column.domain = found->second;
        // The id is the attribute's but the code is the data item's. RuleTargets later follows the
        // id back to the attribute, and from there to the item.
        column.Source() = SourceOf(attribute, item->Code());
        column.primary = attribute.identifier;
        column.mandatory = attribute.mandatory;
        column.displayed = attribute.displayed;
        // CopyDown replaces this in a migrated copy with the parent table that the copy came from.
        column.originTable = &table;
    }
}

template <typename Conceptual>
PdmTable& CreateTable(GenRun& run, const Conceptual& source) {
    PdmTable& table = PdmCreateTable(run.model);
    TakeTitles(table, source);
    table.Source() = SourceOf(source, source.Code());
    // Registers entities and many-to-many relationships alike, which is why TableOf accepts
    // either.
    run.tables[&source] = &table;
    return table;
}

void GenGenerateTables(GenRun& run, const DomainMap& domains) {
    for (const CdmEntity& entity : MdlListOfClass<CdmEntity>(run.scope)) {
        PdmTable& table = CreateTable(run, entity);
        table.rowCount = entity.occurrences;
        table.generate = entity.generate;
        GenGenerateEntityColumns(table, entity, domains);
    }
}

void RequireParent(PdmReference& reference) {
    reference.mandatory = true;
    reference.changeParentAllowed = false;
}

PdmReference& CreateReference(GenRun& run, const CdmRelationship& source, GenSide side, PdmTable& parent,
                              PdmTable& child) {
    PdmReference& reference = PdmCreateReference(parent, child);
    // Role 1 serves where entity 1 is the parent of the link table, and where it is the child of
    // entity 2. An empty role gives way to the relationship's own name and code.
    const bool first = side == GenSide::LinkToEntity1 || side == GenSide::Entity2IsParent;
    const NameText& role = first ? source.role1 : source.role2;
    ObjSetName(reference, role.empty() ? source.Name() : role);
    ObjSetCode(reference, role.empty() ? source.Code().str() : NamFixCode(role));
    // The digit tells apart the references that one relationship makes. A relationship coded OWNS
    // gives OWNS1 and OWNS2 for a link table, OWNS3 when entity 1 is the parent and OWNS4 when
    // entity 2 is.
    reference.Source() =
        SourceOf(source, std::string(StrTruncate(source.Code(), kSourceCodeStem)) + static_cast<char>(side));
    run.references[&source].emplace_back(&reference, side);
    return reference;
}

void GenerateRelationship(GenRun& run, const CdmRelationship& source) {
    // Many on both sides makes a link table with two references. With many1 alone set, table1
    // becomes the parent of table2; with many2 alone, the reverse. With neither set, both of those
    // references are made, one in each direction.
    PdmTable* link = source.many1 && source.many2 ? &CreateTable(run, source) : nullptr;
    PdmTable* table1 = run.TableOf(source.Entity1());
    PdmTable* table2 = run.TableOf(source.Entity2());
    if (!table1 || !table2) return;
    if (link) {
        for (const auto& [side, parent] :
             {std::pair{GenSide::LinkToEntity1, table1}, {GenSide::LinkToEntity2, table2}}) {
            PdmReference& reference = CreateReference(run, source, side, *parent, *link);
            // The link table is created without columns of its own; key migration brings them in
            // from the two parents.
            reference.identifying = true;
            RequireParent(reference);
        }
    }
    if (!source.many2) {
        PdmReference& reference = CreateReference(run, source, GenSide::Entity1IsParent, *table1, *table2);
        // Set in this direction only, so a dependent relationship has entity 1 as the parent. Key
        // migration searches for the mark.
        reference.dependentMark = source.dependent;
        if (source.mandatory2) RequireParent(reference);
    }
    if (!source.many1) {
        PdmReference& reference = CreateReference(run, source, GenSide::Entity2IsParent, *table2, *table1);
        if (source.mandatory1) RequireParent(reference);
    }
}

void GenGenerateInheritanceReferences(GenRun& run) {
    for (const CdmInheritance& inheritance : MdlListOfClass<CdmInheritance>(run.scope)) {
        PdmTable* parent = run.TableOf(inheritance.Parent());
        if (!parent || !ObjIsVisible(inheritance.Root())) continue;
        for (const CdmInheritanceLink& link : inheritance.ChildLinks()) {
            PdmTable* child = run.TableOf(link.Child());
            if (!child) continue;
            PdmReference& reference = PdmCreateReference(*parent, *child);
            ObjSetName(reference, inheritance.Name());
            ObjSetCode(reference, NamFixCode(inheritance.Name()));
            // LinkingReferences recognises an inheritance by this mark; without it neither key nor
            // other columns would come down to the child.
            reference.identifying = reference.inheritanceMark = true;
            RequireParent(reference);
            // The source is the link and not the inheritance, so the references to several
            // children of one inheritance have different sources.
            reference.Source() = SourceOf(link, link.Code());
            run.references[&link].emplace_back(&reference, GenSide::Entity1IsParent);
        }
    }
}

// By the id of the conceptual object whose rules they take: for a column, that is its data item.
std::unordered_map<int32_t, ObjList<>> RuleTargets(const GenRun& run) {
    std::unordered_map<int32_t, ObjList<>> targets;
    for (const PdmTable& table : MdlListOfClass<PdmTable>(run.model)) targets[table.sourceId].Append(table);
    for (const PdmReference& each : MdlListOfClass<PdmReference>(run.model)) targets[each.sourceId].Append(each);
    for (const PdmDomain& domain : MdlListOfClass<PdmDomain>(run.model)) targets[domain.sourceId].Append(domain);
    for (const PdmColumn& column : MdlListOfClass<PdmColumn>(run.model)) {
        // One data item may stand behind many columns, through several entities or through
        // migration, and they all take its rules. A specifying column comes from an inheritance,
        // so the cast gives null and it takes none.
        const auto* attribute = ObjCast<CdmEntityAttribute>(MdlFindObjectById(run.scope, column.sourceId));
        if (attribute) targets[attribute->DataItem()->Id()].Append(column);
    }
    return targets;
}

void GenGenerateRules(const GenRun& run) {
    const ObjList<CdmRule> sources = MdlListObjectsOfClass<CdmRule>(run.scope);
    if (sources.empty()) return;
    auto targets = RuleTargets(run);
    for (const CdmRule& source : sources) {
        PdmRule& rule = PdmCreateRule(run.model);
        TakeTitles(rule, source);
        rule.annotation = source.annotation;
        rule.type = source.type;
        rule.clientExpression = source.clientExpression;
        rule.serverExpression = source.serverExpression;
        rule.sourceId = source.Id();
        rule.sourceCode = source.Code();
        for (const ObjHeader& attached : source.AttachedObjects()) {
            // An attached object that produced nothing physical yields an empty list here, and the
            // rule is simply made without it.
            for (const ObjHeader& target : targets[attached.Id()]) RulAttachObject(target, rule);
        }
    }
}

void SettleCodes(const GenRun& run) {
    const DbmDefinition& definition = run.model.definition;
    const bool report = run.options.showWarning;
    // The prefix must itself be a legal part of a code: where '-' is illegal and '_' is the
    // default character, "A-" is applied as "A_".
    const std::string prefix =
        StrReplaceCharSet(run.options.tablePrefix, definition.illegalChars, definition.defaultChar);
    PdmApplyTablePrefix(run.model, definition, prefix, report);
    PdmTruncateColumnCodes(run.model, definition, report);
    // Comes after the table prefix and the column truncation, and before the pass that makes index
    // codes unique, which needs the indexes to exist.
    PdmGenerateKeyIndexes(run.model, run.options.indexThreshold);
    PdmMakeIndexCodesUnique(run.model, definition, report);
    PdmMakeReferenceCodesUnique(run.model, definition, report);
}

}  // namespace

void GenCreateSpecifyingColumn(PdmTable& table, const CdmInheritance& inheritance) {
    // Both texts are needed; an inheritance that lacks either is rolled up without a specifying
    // column.
    if (inheritance.specifierName.empty() || inheritance.specifierCode.empty()) return;
    PdmColumn& column = PdmCreateColumn(table);
    ObjSetName(column, inheritance.specifierName);
    ObjSetCode(column, inheritance.specifierCode);
    SetDataType(column, GenMapTypeForRun(table, {inheritance.specifierType, inheritance.specifierLength}));
    column.Source() = SourceOf(inheritance, inheritance.Code());
}

void GenGenerateObjects(GenRun& run) {
    GenGenerateTables(run, GenGenerateDomains(run));
    for (const CdmRelationship& each : MdlListOfClass<CdmRelationship>(run.scope)) GenerateRelationship(run, each);
    GenGenerateInheritanceReferences(run);
    // The diagram is filled before keys migrate, because GenMigrateKeys connects the references
    // that it copies in this same graph.
    GenCopyDiagram(run, run.scope, run.target.graph);
    GenMigrateKeys(run);
    GenGenerateRules(run);
    SettleCodes(run);
}

}  // namespace qv
