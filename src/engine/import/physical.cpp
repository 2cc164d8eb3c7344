/*
 * Builds the physical model by running a fixed sequence of steps, each of which opens the sections
 * it needs, walks their rows and returns false if a section is missing. The steps hand their
 * results on through the context, whose maps lead from the file's ids to the rules, tables,
 * references and domains already made. A row can therefore be resolved only after the step that
 * fills the map it looks in, which makes the order of kSequence part of the logic. Domains are
 * made through a callback that the entry point sets before the run, and columns later copy type
 * and checks from the same domain entries.
 */
#include "engine/import/physical.h"

#include "engine/core/naming.h"
#include "engine/core/settings.h"
#include "engine/core/strings.h"
#include "engine/import/diagram.h"
#include "engine/import/kf_attributes.h"
#include "engine/import/physical_steps.h"
#include "engine/import/shared.h"
#include "engine/import/texts.h"
#include "engine/pdm/type_mapping.h"

namespace qv {
namespace {

using namespace erx;

// Files each table twice: by entity id, for the later sections whose rows name it, and by object,
// so that JoinAttribute can get from an end of a reference back to that entity's attributes.
bool ReadEntities(ErxImportContext& context) {
    std::optional<ErxSection> section = context.Open(kErwinEntitySection);
    if (!section) return false;
    for (ErxRow row; section->Next(row);) {
        PdmTable& table = PdmCreateTable(context.model);
        table.label = StrTruncate(row.Text(col::kEntityName), 80);
        ErxSetNameAndCode(table, ErxFixName(row.Text(col::kEntityName)));
        table.description = context.TextOf(row, col::kEntityDefinition);
        table.annotation = context.TextOf(row, col::kEntityNote);
        ErxMakeUnique(context, table, true);
        ErxEntityEntry& entry = context.entities.Add(row.Number(col::kEntityId), {.object = &table});
        // The map keeps the entry's address, so an entry must stay where it is while later
        // entities are added.
        context.entryOfObject.try_emplace(&table, &entry);
    }
    return true;
}

// Each server-side row gets an entry, even when no business rule comes of it. entry.rule then
// stays null, which is why the domain and column code tests it apart from the entry's value list.
bool ReadValidationRules(ErxImportContext& context) {
    std::optional<ErxSection> section = context.Open(kCsValidationRuleSection);
    if (!section) return false;
    for (ErxRow row; section->Next(row);) {
        if (row.Text(col::kCsValRuleType) != kw::kVrSvr.wording) continue;
        ErxRuleEntry entry{.clientType = row.Number(col::kClientType)};
        const std::string text = context.TextOf(row, col::kServerRule);
        // With client type 2, or with an empty text, the row leaves an entry that has no rule.
        if ((entry.clientType == 0 || entry.clientType == 1) && !text.empty()) {
            PdmRule& rule = PdmCreateRule(context.model);
            rule.label = StrTruncate(row.Text(col::kCsValRuleName), 80);
            ErxSetNameAndCode(rule, ErxFixName(row.Text(col::kCsValRuleName)));
            ErxMakeUnique(context, rule, true);
            rule.type = RuleType::Validation;
            rule.NoteEdit(PdmRuleEdit::ServerExpression);
            rule.serverExpression = ErxRewriteRuleText(text);
            entry.rule = &rule;
        }
        context.rules.Add(row.Number(col::kCsValRuleId), std::move(entry));
    }
    return true;
}

// When the parent is a subtype group, the row's parent id is the group's, not an entity's, and the
// reference goes to the group's supertype instead. Null when the group is unknown or its supertype
// was not found; the caller then makes no reference.
PdmTable* ParentOf(ErxImportContext& context, const ErxSection& section, const ErxRow& row) {
    if (ErxIsAnyOf(row.Text(col::kParentType), {kw::kStCs, kw::kStIs})) {
        const ErxSubtypeEntry* group = ErxFindSubtype(context, row.Number(col::kParentEntity));
        return group ? ObjCast<PdmTable>(group->supertype) : nullptr;
    }
    return ObjCast<PdmTable>(ErxNamedEntity(context, section, row.Number(col::kParentEntity)));
}

void MakeReference(ErxImportContext& context, const ErxRow& row, PdmTable& parent, PdmTable& child) {
    PdmReference& reference = PdmCreateReference(parent, child);
    reference.description = context.TextOf(row, col::kRelationshipDefinition);
    if (const std::string_view verb = StrTruncate(row.Text(col::kVerbPhrase), 30); !verb.empty()) {
        ErxSetNameAndCode(reference, NamFixName(verb));
    }
    // Takes over when the row has no verb phrase, and also when the phrase leaves nothing usable
    // as a code.
    if (reference.Code().empty()) ObjSetDefaultNameCode(reference);
    // The number is cast straight to PdmIntegrityRule, so the two numberings must agree. 0 leaves
    // the rule that the new reference was created with.
    if (const int32_t rule = ErxReferentialAction(row.Text(col::kParentDeleteRule))) {
        reference.deleteRule = static_cast<PdmIntegrityRule>(rule);
    }
    // A Set Null on update is not kept.
    if (const int32_t rule = ErxReferentialAction(row.Text(col::kParentUpdateRule)); rule == 1 || rule == 2) {
        reference.updateRule = static_cast<PdmIntegrityRule>(rule);
    }
    ErxMakeUnique(context, reference, false);
    context.relationships.Add(row.Number(col::kRelationshipId), &reference);
}

// Needs two passes. The first finds the rows that tie a supertype to a subtype group and stores
// the supertype in the group; the second makes the references and may meet a group as a parent. In
// one pass, a row that leaves a group could come before the row that tells its supertype, and its
// reference would be lost.
bool ReadRelationships(ErxImportContext& context) {
    std::optional<ErxSection> section = context.Open(kErwinRelationshipSection);
    if (!section) return false;
    for (ErxRow row; section->Next(row);) {
        if (row.Text(col::kRelationshipType) != kw::kRtSc.wording ||
            !ErxIsAnyOf(row.Text(col::kChildType), {kw::kStCs, kw::kStIs})) {
            continue;
        }
        if (ErxSubtypeEntry* group = ErxFindSubtype(context, row.Number(col::kChildEntity))) {
            group->supertype = ErxTableOf(context, row.Number(col::kParentEntity));
        }
    }
    section->Rewind();
    for (ErxRow row; section->Next(row);) {
        // These rows have a group as their child. They served the first pass and make no reference
        // of their own.
        if (ErxIsAnyOf(row.Text(col::kChildType), {kw::kStCs, kw::kStIs})) continue;
        PdmTable* child = ObjCast<PdmTable>(ErxNamedEntity(context, *section, row.Number(col::kChildEntity)));
        PdmTable* parent = ParentOf(context, *section, row);
        if (parent && child) MakeReference(context, row, *parent, *child);
    }
    // From here on no subtype group can be looked up, so a step that needs one has to run before
    // this one.
    context.subtypes.clear();
    return true;
}

// Null for a relationship that made no reference, for instance because one of its ends was not
// found.
PdmReference* ReferenceOf(const ErxImportContext& context, int32_t relationshipId) {
    ObjHeader* const* found = context.relationships.Find(relationshipId);
    return found ? ObjCast<PdmReference>(*found) : nullptr;
}

// Replaces the code that MakeReference gave, while the name keeps the verb phrase. A row for
// another target system or without a name leaves the earlier code in place.
bool ReadForeignKeyNames(ErxImportContext& context) {
    std::optional<ErxSection> section = context.Open(kRelPhysPropSection);
    if (!section) return false;
    for (ErxRow row; section->Next(row);) {
        PdmReference* reference = ReferenceOf(context, row.Number(col::kRelationshipId));
        const std::string_view name = StrTruncate(row.Text(col::kForeignKeyName), 30);
        if (!context.OfTarget(row.Text(col::kTargetSystem)) || !reference || name.empty()) continue;
        ObjSetCode(*reference, NamFixCode(name));
        // The new code can clash with that of another reference, so uniqueness is established
        // again.
        ErxMakeUnique(context, *reference, false);
    }
    return true;
}

// Called through context.makeDomain. A domain that is passed over still returns true, because
// false would stand for a failure. Its entry.result is then left unset, yet its columns lose
// nothing but the link: FillColumn takes type, default and checks from the entry, not from the
// PdmDomain.
bool MakePdmDomain(ErxImportContext& context, ErxDomainEntry& entry) {
    if (entry.flags == 0 || entry.name.empty()) return true;
    PdmDomain& domain = PdmCreateDomain(context.model);
    ObjSetName(domain, entry.name);
    ObjSetCode(domain, entry.code);
    if (!entry.definition.empty()) {
        // The rule's name is built from the domain's, so the domain must be named first. The text
        // argument is empty, which leaves the server expression alone; the definition goes into
        // the description.
        PdmRule& rule = ErxAddTableRule(context, domain, kw::kDefinitionPrefix, RuleType::Definition,
                                        PdmRuleEdit::Description, {}, false);
        rule.description = entry.definition;
    }
    SetDataType(domain, {entry.dataType, entry.length, entry.precision});
    entry.result = &domain;
    if (entry.defaultValue) domain.EditChecks().defaultValue = entry.defaultValue->serverValue;
    if (entry.rule) {
        if (!entry.rule->valuesText.empty()) domain.EditChecks().listOfValues = entry.rule->valuesText;
        if (entry.rule->rule) RulAttachObject(domain, *entry.rule->rule);
    }
    ErxMakeUnique(context, domain, false);
    if (SysIsKfEdition()) ErxKfWriteColumnAttributes(context, entry, domain);
    return true;
}

void FillColumn(ErxImportContext& context, PdmColumn& column, const ErxRow& row, std::string_view name) {
    column.description = context.TextOf(row, col::kEauDefinition);
    column.annotation = context.TextOf(row, col::kEauNote);
    column.label = StrTruncate(name, 80);
    ObjSetName(column, ErxFixName(name));
    const ErxDomainEntry* domain = context.domains.Find(row.Number(col::kCsDomainId));
    // The column name given by the domain wins. Otherwise the code is made from the column's name,
    // which for that reason has to be set before this line.
    ObjSetCode(column,
               domain && !domain->columnName.empty() ? ErxFixCode(domain->columnName) : NamFixCode(column.Name()));
    if (domain) {
        if (!domain->dataType.empty()) SetDataType(column, {domain->dataType, domain->length, domain->precision});
        column.mandatory = domain->notNull;
        column.domain = ObjCast<PdmDomain>(domain->result);
        // Default, value list and rule are put on the column itself as well, so they also reach a
        // column whose domain made no PdmDomain.
        if (domain->defaultValue) column.EditChecks().defaultValue = domain->defaultValue->serverValue;
        if (domain->rule) {
            if (!domain->rule->valuesText.empty()) column.EditChecks().listOfValues = domain->rule->valuesText;
            if (domain->rule->rule) RulAttachObject(column, *domain->rule->rule);
        }
        if (SysIsKfEdition()) ErxKfWriteColumnAttributes(context, *domain, column);
    }
    // Comes after the domain's notNull and overrides it: a key column is mandatory even where its
    // domain allows null.
    if (ErxIsAnyOf(row.Text(col::kAttributeType), {kw::kAtPk, kw::kAtPkg})) column.primary = column.mandatory = true;
    column.foreign = ErxIsAnyOf(row.Text(col::kRelationshipType), {kw::kRtSc, kw::kRtId, kw::kRtNi});
}

// Packs the pair into one map key, the attribute in the high half and the relationship in the low
// half. The cast to unsigned matters for negative ids: attribute 5 with relationship -1 gives
// 0x5FFFFFFFF, whereas a sign-extended -1 would set all the high bits and give every attribute the
// same key.
int64_t AttributeOfRelationship(int32_t attributeId, int32_t relationshipId) {
    return (int64_t{attributeId} << 32) | static_cast<uint32_t>(relationshipId);
}

// An attribute that reaches its entity several times under one name makes one column.
void AddAttribute(ErxImportContext& context, ErxEntityEntry& entity, const ErxRow& row) {
    ErxAttributeEntry attribute{.attributeId = row.Number(col::kAttributeId),
                                .relationshipId = row.Number(col::kRelationshipId),
                                .name = std::string(row.Text(col::kEauRolename)),
                                .baseName = std::string(row.Text(col::kEauBasename))};
    if (attribute.name.empty()) attribute.name = attribute.baseName;
    // The repeated attribute shares the first one's column but still gets an entry. If attribute 7
    // arrives through relationships 3 and 4 under one name, there are one column and two entries,
    // and both (7, 3) and (7, 4) lead to that column.
    if (const auto same = entity.byName.find(attribute.name); same != entity.byName.end()) {
        attribute.dataItem = entity.attributes[same->second].dataItem;
    } else if (auto* table = ObjCast<PdmTable>(entity.object)) {
        PdmColumn& column = PdmCreateColumn(*table);
        FillColumn(context, column, row, attribute.name);
        attribute.dataItem = &column;
        // The present size is the index that the entry will have once it is appended at the end of
        // this function. The maps hold indexes rather than pointers because the vector may move
        // its elements as it grows.
        entity.byName.emplace(attribute.name, entity.attributes.size());
    }
    // try_emplace keeps the first entry for an attribute; JoinAttribute relies on that to find the
    // column at the far end.
    entity.firstOfAttribute.try_emplace(attribute.attributeId, entity.attributes.size());
    entity.firstOfRelationship.try_emplace(AttributeOfRelationship(attribute.attributeId, attribute.relationshipId),
                                           entity.attributes.size());
    entity.attributes.push_back(std::move(attribute));
}

PdmColumn* ColumnAt(const ErxEntityEntry& entity, const std::unordered_map<int32_t, std::size_t>& index,
                    int32_t attributeId) {
    const auto found = index.find(attributeId);
    return found == index.end() ? nullptr : ObjCast<PdmColumn>(entity.attributes[found->second].dataItem);
}

// Finds the column pair of one migrated attribute. On the row's own side the column is the one
// that came by this very relationship; on the other side it is the first with that attribute id.
// In a table that refers to itself both sides are one entry: attribute 5 at index 0, and again at
// index 3 through relationship 9, joins columns 0 and 3.
void JoinAttribute(ErxImportContext& context, const ErxRow& row) {
    const int32_t relationshipId = row.Number(col::kRelationshipId);
    const int32_t attributeId = row.Number(col::kAttributeId);
    PdmReference* reference = ReferenceOf(context, relationshipId);
    PdmTable* table = ErxTableOf(context, row.Number(col::kEntityId));
    if (!reference || !reference->Parent() || !reference->Child()) return;
    // A table that is not the parent is taken for the child.
    const bool ownIsParent = table == reference->Parent();
    // The lookup adds a null for a table without an entry, hence the test that follows.
    const ErxEntityEntry* own = context.entryOfObject[ownIsParent ? reference->Parent() : reference->Child()];
    const ErxEntityEntry* other = context.entryOfObject[ownIsParent ? reference->Child() : reference->Parent()];
    if (!own || !other) return;
    PdmColumn* otherColumn = ColumnAt(*other, other->firstOfAttribute, attributeId);
    const auto ownAt = own->firstOfRelationship.find(AttributeOfRelationship(attributeId, relationshipId));
    PdmColumn* ownColumn =
        ownAt == own->firstOfRelationship.end() ? nullptr : ObjCast<PdmColumn>(own->attributes[ownAt->second].dataItem);
    if (otherColumn && ownColumn) PdmCreateJoin(*reference, PdmCreateColumnPair(*otherColumn, *ownColumn));
}

// The joins wait for a second pass, since a join needs the columns of both tables and the other
// table's rows may come later.
bool ReadAttributes(ErxImportContext& context) {
    std::optional<ErxSection> section = context.Open(kErwinEauSection);
    if (!section) return false;
    for (ErxRow row; section->Next(row);) {
        if (ErxEntityEntry* entity = context.entities.Find(row.Number(col::kEntityId))) {
            AddAttribute(context, *entity, row);
        } else {
            ErxNamedEntity(context, *section, row.Number(col::kEntityId));
        }
    }
    section->Rewind();
    for (ErxRow row; section->Next(row);) {
        const int32_t relationshipId = row.Number(col::kRelationshipId);
        if (relationshipId && relationshipId != -1 && row.Number(col::kEntityId) && row.Number(col::kAttributeId)) {
            JoinAttribute(context, row);
        }
    }
    return true;
}

// Within each table: a column's code and name may not be another column's.
void MakeColumnsUnique(const PdmTable& table) {
    std::unordered_set<std::string> codes;
    std::unordered_set<std::string> names;
    // Returns the text itself if it is still free, else the first free numbered form. For ID2, ID,
    // ID the third tries ID2, finds it taken and becomes ID3.
    const auto unique = [](std::unordered_set<std::string>& taken, const std::string& text, auto key) {
        if (taken.insert(key(text)).second) return text;
        for (int32_t n = 2;; ++n) {
            const std::string suffix = std::to_string(n);
            // The text gives up as many characters as the suffix needs, so the result never
            // exceeds kMaxNameLength.
            std::string candidate = text.substr(0, kMaxNameLength - suffix.size()) + suffix;
            if (taken.insert(key(candidate)).second) return candidate;
        }
    };
    const auto same = [](const std::string& text) { return text; };
    const auto upper = [](const std::string& text) { return StrToUpper(text); };
    // Codes are compared exactly, names without regard to case: Id and ID may both stay as codes,
    // but as names the second becomes ID2. The earlier column keeps its text.
    for (PdmColumn& column : table.Columns()) {
        if (const std::string code = unique(codes, column.Code().str(), same); code != column.Code().view()) {
            ObjSetCode(column, code);
        }
        if (const std::string name = unique(names, column.Name().str(), upper); name != column.Name().view()) {
            ObjSetName(column, name);
        }
    }
}

bool MakeUniqueColumnCodes(ErxImportContext& context) {
    for (PdmTable& table : MdlListOfClass<PdmTable>(context.model)) MakeColumnsUnique(table);
    return true;
}

// Only the development tool's edition has them.
bool ReadKfValidationRules(ErxImportContext& context) {
    // In other editions the step reports success, so that the sequence goes on.
    return !SysIsKfEdition() || ErxReadKfValidationRules(context);
}

// Several places are fixed by what a step looks up: physical objects come before the table and
// index options that name tablespaces, subtypes before relationships, domains before attributes,
// and indexes and attributes before the index members. The diagram needs tables, references,
// colors and text blocks, so it comes last.
constexpr ErxStep kSequence[] = {
    ErxReadDiagramOptions, ErxReadTextIndex,      ErxReadSubjects,         ReadValidationRules,
    ErxReadValidValues,    ReadKfValidationRules, ErxReadPhysicalObjects,  ErxReadDefaults,
    ReadEntities,          ErxReadTableOptions,   ErxReadTableConstraints, ErxReadSubtypes,
    ReadRelationships,     ReadForeignKeyNames,   ErxReadDomains,          ReadAttributes,
    ErxReadIndexes,        ErxReadIndexOptions,   ErxReadIndexMembers,     ErxReadIndexMemberOptions,
    ErxReadTemplates,      MakeUniqueColumnCodes, ErxReadColors,           ErxReadFonts,
    ErxReadTextBlocks,     ErxReadDiagramIntoPdm,
};

}  // namespace

PdmTable* ErxTableOf(const ErxImportContext& context, int32_t entityId) {
    return ObjCast<PdmTable>(ErxEntityObject(context, entityId));
}

// Despite its name it serves domains too. Prefix and object name together are cut to 30, so with a
// prefix of 4 characters two objects that share their first 26 get the same rule name, which the
// uniqueness step then has to settle. An empty text leaves the server expression untouched.
PdmRule& ErxAddTableRule(ErxImportContext& context, ObjHeader& object, const Text& prefix, RuleType type,
                         PdmRuleEdit edit, std::string_view text, bool uniqueName) {
    PdmRule& rule = PdmCreateRule(context.model);
    ErxSetNameAndCode(rule, StrTruncate(StrCat(prefix.wording, object.Name()), 30));
    rule.type = type;
    rule.NoteEdit(edit);
    if (!text.empty()) rule.serverExpression = text;
    RulAttachObject(object, rule);
    ErxMakeUnique(context, rule, uniqueName);
    return rule;
}

// The keywords for insert, update and delete share one numbering, that of PdmIntegrityRule: 1, 2
// and 3 are the three groups below, and 3 is the Set Null group.
int32_t ErxReferentialAction(std::string_view keyword) {
    using namespace erx::kw;
    if (ErxIsAnyOf(keyword, {kIrSn, kIrPsn, kUrSn, kUrCsn, kUrSnu, kDrSn, kDrCsn, kDrSnu})) return 3;
    if (ErxIsAnyOf(keyword, {kIrCa, kIrPca, kUrCa, kUrCca, kUrCas, kDrCa, kDrCca, kDrCas})) return 2;
    if (ErxIsAnyOf(keyword, {kIrRe, kIrPre, kUrRe, kUrCre, kUrRes, kDrRe, kDrCre, kDrRes})) return 1;
    return 0;
}

bool ErxImportIntoPdm(PdmDocument& document, std::string_view file) {
    ErxImportContext context(file, ErxImportKind::Physical, document);
    // Must be set before the steps run, since the domain step is what calls it.
    context.makeDomain = MakePdmDomain;
    const ScopedValue<bool> loading = ObjSetLoading();
    return ErxRunSteps(context, kSequence);
}

}  // namespace qv
