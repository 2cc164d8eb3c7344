/*
 * Fills a conceptual model from an ERX file by running a fixed list of steps over one shared
 * context. The steps defined here each open one section, turn its rows into model objects and
 * return false when the section cannot be opened. Objects are kept in the context under the file's
 * ids, and later steps find them there, so the order of the steps matters: entities come before
 * their codes, relationships and attributes, and domains before the attributes that use them.
 * Domains are made through a callback that the entry function sets. A row whose references cannot
 * be resolved is mostly passed over and does not stop the import.
 */
#include "engine/import/conceptual.h"

#include "engine/core/naming.h"
#include "engine/core/strings.h"
#include "engine/import/conceptual_steps.h"
#include "engine/import/diagram.h"
#include "engine/import/shared.h"
#include "engine/import/texts.h"
#include "engine/pdm/type_mapping.h"

namespace qv {
namespace {

using namespace erx;

// A relationship end of such a type holds the id of a subtype, not of an entity, so
// ReadRelationships looks it up among the subtypes.
bool IsCategory(std::string_view type) {
    return ErxIsAnyOf(type, {kw::kStCs, kw::kStIs});
}

// The result can be null, and callers test it before use.
CdmEntity* EntityOf(const ErxImportContext& context, int32_t id) {
    return ObjCast<CdmEntity>(ErxEntityObject(context, id));
}

bool ReadEntities(ErxImportContext& context) {
    std::optional<ErxSection> section = context.Open(kErwinEntitySection);
    if (!section) return false;
    for (ErxRow row; section->Next(row);) {
        CdmEntity& entity = CdmCreateEntity(context.model);
        // The label keeps the file's wording, cut to 80, while the name and code come from the
        // adjusted name.
        entity.label = StrTruncate(row.Text(col::kEntityName), 80);
        ErxSetNameAndCode(entity, ErxFixName(row.Text(col::kEntityName)));
        entity.description = context.TextOf(row, col::kEntityDefinition);
        entity.annotation = context.TextOf(row, col::kEntityNote);
        ErxMakeUnique(context, entity, true);
        // Later steps reach the entity only through this entry, under the file's id.
        context.entities.Add(row.Number(col::kEntityId), {.object = &entity});
    }
    return true;
}

// Replaces the codes that ReadEntities derived from the names, for entities that have a kEpTbn
// property. Other entities keep the derived code.
bool ReadEntityCodes(ErxImportContext& context) {
    std::optional<ErxSection> section = context.Open(kEntPhysicalPvSection);
    if (!section) return false;
    for (ErxRow row; section->Next(row);) {
        CdmEntity* entity = EntityOf(context, row.Number(col::kEntityId));
        if (!entity || !ErxIs(row.Text(col::kPhysPropId), kw::kEpTbn)) continue;
        ObjSetCode(*entity, ErxFixCode(context.TextOf(row, col::kPhysPropValue)));
        // The entity was made unique under its old code; the new one may clash again.
        ErxMakeUnique(context, *entity, true);
    }
    return true;
}

bool ReadValidationRules(ErxImportContext& context) {
    std::optional<ErxSection> section = context.Open(kCsValidationRuleSection);
    if (!section) return false;
    for (ErxRow row; section->Next(row);) {
        if (!ErxIs(row.Text(col::kCsValRuleType), kw::kVrSvr)) continue;
        // The entry is kept even when no model rule is made, so that a domain can still find it by
        // id. Its users test the rule and the list of values separately.
        ErxRuleEntry entry{.clientType = row.Number(col::kClientType)};
        const std::string text = context.TextOf(row, col::kServerRule);
        // Only client types 0 and 1 with a server text make a business rule. A row of client type
        // 2, say, adds an entry without one.
        if ((entry.clientType == 0 || entry.clientType == 1) && !text.empty()) {
            CdmRule& rule = CdmCreateRule(context.model);
            rule.label = StrTruncate(row.Text(col::kCsValRuleName), 80);
            ErxSetNameAndCode(rule, ErxFixName(row.Text(col::kCsValRuleName)));
            ErxMakeUnique(context, rule, true);
            rule.type = RuleType::Validation;
            rule.serverExpression = ErxRewriteRuleText(text);
            entry.rule = &rule;
        }
        context.rules.Add(row.Number(col::kCsValRuleId), std::move(entry));
    }
    return true;
}

// Makes the two objects that stand for a category: the inheritance, and the root that ties it to
// its parent entity. The root is what the relationship's id leads to when the diagram is read.
void MakeCategory(ErxImportContext& context, const ErxRow& row, CdmEntity& parent, ErxSubtypeEntry& subtype) {
    CdmInheritanceRoot& root = CdmCreateInheritanceRoot(context.model, parent);
    CdmInheritance& inheritance = CdmCreateInheritance(context.model, parent, root);
    ErxSetNameAndCode(inheritance, ErxFixName(subtype.discriminator));
    // The discriminator may be empty or leave no usable code.
    if (inheritance.Code().empty()) ObjSetDefaultNameCode(inheritance);
    ObjSetDefaultNameCode(root);
    ErxMakeUnique(context, inheritance, false);
    ErxMakeUnique(context, root, false);
    // MakeInheritanceLink depends on this being set, which is why categories are made in a pass of
    // their own.
    subtype.inheritance = &inheritance;
    context.links.push_back({row.Number(col::kRelationshipId), &root});
}

void MakeInheritanceLink(ErxImportContext& context, const ErxRow& row, const ErxSubtypeEntry& subtype,
                         CdmEntity& child) {
    auto* inheritance = ObjCast<CdmInheritance>(subtype.inheritance);
    // The first pass made no inheritance for this subtype, for instance because its parent entity
    // is unknown; the child then gets no link.
    if (!inheritance) return;
    CdmInheritanceLink& link = CdmCreateInheritanceLink(context.model, *inheritance, child);
    // The inheritance is shared by its children, so each child's row writes here again and the
    // last one read decides. The same goes for a verb phrase, which also replaces the name taken
    // from the discriminator.
    inheritance->description = context.TextOf(row, col::kRelationshipDefinition);
    if (const std::string_view verb = StrTruncate(row.Text(col::kVerbPhrase), 30); !verb.empty()) {
        ErxSetNameAndCode(*inheritance, NamFixName(verb));
    }
    // The file's number, as the inheritance held it while the file was read.
    if (inheritance->Code().empty()) ErxSetDefaultNameCode(*inheritance, subtype.subtypeId);
    ErxMakeUnique(context, link, false);
    context.links.push_back({row.Number(col::kRelationshipId), &link});
}

// Works from the relationship type, the null rule and the cardinality. For a kRtNi row without
// kNrNn and with kCtZr, many1, mandatory1, mandatory2 and dependent all end up false; kCtPr
// instead would make many1 and mandatory1 true. A cardinality outside the three codes leaves many1
// false and mandatory1 as creation set it.
void SetCardinalities(CdmRelationship& relationship, const ErxRow& row) {
    const std::string_view type = row.Text(col::kRelationshipType);
    relationship.many1 = false;
    const bool identifying = !ErxIs(type, kw::kRtNi);
    relationship.mandatory2 = identifying || ErxIs(row.Text(col::kNullRule), kw::kNrNn);
    relationship.dependent = identifying;
    const std::string_view cardinality = row.Text(col::kCardinality);
    if (ErxIsAnyOf(cardinality, {kw::kCtPr, kw::kCtZr, kw::kCtZm})) {
        relationship.many1 = !ErxIs(cardinality, kw::kCtZr);
        relationship.mandatory1 = ErxIs(cardinality, kw::kCtPr);
    }
}

void MakeRelationship(ErxImportContext& context, const ErxRow& row, CdmEntity& parent, CdmEntity& child) {
    CdmRelationship& relationship = CdmCreateRelationship(context.model, parent, child);
    SetCardinalities(relationship, row);
    relationship.description = context.TextOf(row, col::kRelationshipDefinition);
    if (const std::string_view verb = StrTruncate(row.Text(col::kVerbPhrase), 30); !verb.empty()) {
        ErxSetNameAndCode(relationship, NamFixName(verb));
    }
    if (relationship.Code().empty()) ObjSetDefaultNameCode(relationship);
    // Must follow SetCardinalities, which treats every type but kRtNi as identifying and would
    // leave such a row mandatory and dependent.
    if (ErxIs(row.Text(col::kRelationshipType), kw::kRtMm)) {
        relationship.mandatory1 = relationship.mandatory2 = relationship.dependent = false;
        relationship.many1 = relationship.many2 = true;
    }
    ErxMakeUnique(context, relationship, false);
    context.relationships.Add(row.Number(col::kRelationshipId), &relationship);
}

// Reads the section twice. The first pass makes the inheritances and the second the links to
// children and the plain relationships, so a child's row may stand before its category's row in
// the file.
bool ReadRelationships(ErxImportContext& context) {
    std::optional<ErxSection> section = context.Open(kErwinRelationshipSection);
    if (!section) return false;
    for (ErxRow row; section->Next(row);) {
        CdmEntity* parent = EntityOf(context, row.Number(col::kParentEntity));
        ErxSubtypeEntry* subtype = ErxFindSubtype(context, row.Number(col::kChildEntity));
        if (ErxIs(row.Text(col::kRelationshipType), kw::kRtSc) && IsCategory(row.Text(col::kChildType)) && parent &&
            subtype) {
            MakeCategory(context, row, *parent, *subtype);
        }
    }
    section->Rewind();
    for (ErxRow row; section->Next(row);) {
        // The first pass has dealt with these rows.
        if (IsCategory(row.Text(col::kChildType))) continue;
        auto* child = ObjCast<CdmEntity>(ErxNamedEntity(context, *section, row.Number(col::kChildEntity)));
        if (IsCategory(row.Text(col::kParentType))) {
            const ErxSubtypeEntry* subtype = ErxFindSubtype(context, row.Number(col::kParentEntity));
            if (subtype && child) MakeInheritanceLink(context, row, *subtype, *child);
        } else if (auto* parent = ObjCast<CdmEntity>(ErxNamedEntity(context, *section, row.Number(col::kParentEntity)));
                   parent && child) {
            MakeRelationship(context, row, *parent, *child);
        }
    }
    return true;
}

// Without a type context the file's type, length and precision are taken over unchanged.
void SetConceptualType(const ErxImportContext& context, ValueSpec& values, const ErxDomainEntry& entry) {
    const DataTypeFields type{entry.dataType, entry.length, entry.precision};
    SetDataType(values,
                context.typeContext ? RgnMapToConceptualType(context.typeContext->physicalToConceptual, type) : type);
}

bool MakeCdmDomain(ErxImportContext& context, ErxDomainEntry& entry) {
    // An entry passed over here returns true like any other but keeps no result, so data items
    // that refer to it get no domain.
    if (entry.flags == 0 || entry.name.empty()) return true;
    CdmDomain& domain = CdmCreateDomain(context.model);
    ObjSetName(domain, entry.name);
    ObjSetCode(domain, entry.code);
    // The definition text is carried by a rule of its own, attached to the domain and named after
    // it, cut to 30 characters.
    if (!entry.definition.empty()) {
        CdmRule& rule = CdmCreateRule(context.model);
        ErxSetNameAndCode(rule, StrTruncate(StrCat(kw::kDefinitionPrefix.wording, domain.Name()), 30));
        rule.type = RuleType::Definition;
        rule.description = entry.definition;
        RulAttachObject(domain, rule);
        ErxMakeUnique(context, rule, false);
    }
    SetConceptualType(context, domain, entry);
    // FillDataItem reads this to tie data items to the domain.
    entry.result = &domain;
    if (entry.defaultValue) domain.EditChecks().defaultValue = entry.defaultValue->serverValue;
    if (entry.rule) {
        if (!entry.rule->valuesText.empty()) domain.EditChecks().listOfValues = entry.rule->valuesText;
        if (entry.rule->rule) RulAttachObject(domain, *entry.rule->rule);
    }
    ErxMakeUnique(context, domain, false);
    return true;
}

void FillDataItem(ErxImportContext& context, CdmDataItem& item, CdmEntityAttribute& attribute, const ErxRow& row,
                  std::string_view name) {
    item.description = context.TextOf(row, col::kEauDefinition);
    item.annotation = context.TextOf(row, col::kEauNote);
    item.label = StrTruncate(name, 80);
    ObjSetName(item, ErxFixName(name));
    const ErxDomainEntry* domain = context.domains.Find(row.Number(col::kCsDomainId));
    // The domain's column name has priority for the code; without one, the code follows from the
    // item's adjusted name.
    ObjSetCode(item, domain && !domain->columnName.empty() ? ErxFixCode(domain->columnName) : NamFixCode(item.Name()));
    ErxMakeUnique(context, item, true);
    if (ErxIs(row.Text(col::kAttributeType), kw::kAtPk)) attribute.identifier = attribute.mandatory = true;
    // Without a domain, an identifier stays mandatory as set above.
    if (!domain) return;
    if (!domain->dataType.empty()) SetConceptualType(context, item, *domain);
    // The domain decides, for an identifier too: one that it leaves optional is an identifier that the model check
    // reports.
    attribute.mandatory = domain->notNull;
    item.domain = ObjCast<CdmDomain>(domain->result);
    // The item gets the checks and the rule itself, besides its reference to the domain.
    if (domain->defaultValue) item.EditChecks().defaultValue = domain->defaultValue->serverValue;
    if (domain->rule) {
        if (!domain->rule->valuesText.empty()) item.EditChecks().listOfValues = domain->rule->valuesText;
        if (domain->rule->rule) RulAttachObject(item, *domain->rule->rule);
    }
}

bool ReadAttributes(ErxImportContext& context) {
    std::optional<ErxSection> section = context.Open(kErwinEauSection);
    if (!section) return false;
    for (ErxRow row; section->Next(row);) {
        ErxEntityEntry* entry = context.entities.Find(row.Number(col::kEntityId));
        auto* entity = entry ? ObjCast<CdmEntity>(entry->object) : nullptr;
        if (!entry) ErxNamedEntity(context, *section, row.Number(col::kEntityId));
        if (!entity || !ErxIs(row.Text(col::kRelationshipType), kw::kRtOa)) continue;
        ErxAttributeEntry attribute{.attributeId = row.Number(col::kAttributeId),
                                    .relationshipId = row.Number(col::kRelationshipId),
                                    .name = std::string(row.Text(col::kEauRolename)),
                                    .baseName = std::string(row.Text(col::kEauBasename))};
        // The role name goes before the base name.
        if (attribute.name.empty()) attribute.name = attribute.baseName;
        // Rows of one entity with the same name share a data item. If two rows are named "Code",
        // the first makes the item and notes its index in the list; the second takes the item from
        // there and makes no further entity attribute.
        if (const auto same = entry->byName.find(attribute.name); same != entry->byName.end()) {
            attribute.dataItem = entry->attributes[same->second].dataItem;
        } else {
            CdmDataItem& item = CdmCreateDataItem(context.model);
            FillDataItem(context, item, CdmCreateEntityAttribute(context.model, *entity, item), row, attribute.name);
            attribute.dataItem = &item;
            // The size before the append below is the index that this attribute will get. An
            // index, unlike a pointer, stays right while the list grows.
            entry->byName.emplace(attribute.name, entry->attributes.size());
        }
        entry->attributes.push_back(std::move(attribute));
    }
    return true;
}

// A step may use only what the steps before it left in the context. ReadRelationships needs the
// entities and subtypes, ReadAttributes needs the domains, and the diagram comes last because it
// looks up entities, inheritances, links and relationships.
constexpr ErxStep kSequence[] = {
    ErxReadDiagramOptions, ErxReadTextIndex,      ErxReadSubjects, ReadValidationRules,     ErxReadValidValues,
    ErxReadDefaults,       ReadEntities,          ReadEntityCodes, ErxReadTableConstraints, ErxReadSubtypes,
    ReadRelationships,     ErxReadDomains,        ReadAttributes,  ErxReadColors,           ErxReadFonts,
    ErxReadTextBlocks,     ErxReadDiagramIntoCdm,
};

}  // namespace

bool ErxImportIntoCdm(CdmDocument& document, std::string_view file) {
    ErxImportContext context(file, ErxImportKind::Conceptual, document);
    // Has to be set before the steps run: MakeCdmDomain is not in the list and is reached only
    // through this.
    context.makeDomain = MakeCdmDomain;
    return ErxRunSteps(context, kSequence);
}

}  // namespace qv
