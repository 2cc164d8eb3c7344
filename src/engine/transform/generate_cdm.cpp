/*
 * Builds a conceptual model from the tables, columns and references of a physical one. WayBack
 * first derives rules and domains, then an entity for each ordinary table, and only then the
 * relationships, which come from pure link tables and from the references between entities. Each
 * derived object is recorded in made_ under its physical source, and later steps find their ends,
 * domains and rules there, so the order in Run matters. RgnGenerateCdm wraps this with the model's
 * properties, the proposed path and the display of the diagram.
 */
#include "engine/transform/generate_cdm.h"

#include "engine/cdm/connectors.h"
#include "engine/cdm/symbols.h"
#include "engine/modelkit/model_diagram.h"
#include "engine/modelkit/model_file.h"
#include "engine/pdm/saved_model.h"
#include "engine/pdm/type_mapping.h"
#include "engine/transform/run.h"

namespace qv {
namespace {

// A recorded source class decides alone. Otherwise a table counts as a mere link only if it has
// columns, all of them both primary and foreign, is nobody's parent and is the child of exactly
// two references. With key columns A_ID and B_ID it is a link; one more column QTY makes it an
// entity.
bool RgnIsEntityTable(const PdmTable& table) {
    if (table.sourceClass != 0) return table.sourceClass == CdmEntity::kClass.id;
    const ObjList<PdmColumn> columns = table.Columns();
    const auto links = [](const PdmColumn& column) { return column.primary && column.foreign; };
    return columns.empty() || !std::ranges::all_of(columns, links) || !table.ReferencesAsParent().empty() ||
           table.ReferencesAsChild().Count() != 2;
}

bool RgnIsIdentifyingReference(const PdmReference& reference) {
    const std::vector<PdmJoinedColumns> joins = reference.JoinedColumns();
    const auto inKey = [](const PdmJoinedColumns& joined) { return joined.child.primary; };
    // The test for emptiness is needed because all_of is true for no joins at all; then only the
    // flag counts.
    return reference.identifying || (!joins.empty() && std::ranges::all_of(joins, inKey));
}

// The other half of a one-to-one relationship.
PdmReference* RgnFindReverseReference(const PdmReference& reference) {
    // The child must exist, which GenerateRelationship has made sure of by finding its entity. Two
    // references between the same tables in opposite directions form a pair if they share a
    // source: 7 and 7 match, 7 and 8 do not. If either source is 0, they match only when the
    // parent table takes part in just two references.
    for (PdmReference& other : reference.Child()->ReferencesAsParent()) {
        if (&other == &reference || other.Child() != reference.Parent()) continue;
        const bool sameSource = reference.sourceId != 0 && other.sourceId == reference.sourceId;
        const bool otherSources = reference.sourceId != 0 && other.sourceId != 0 && !sameSource;
        if (sameSource || (!otherSources && reference.Parent()->References().Count() == 2)) return &other;
    }
    return nullptr;
}

class WayBack {
public:
    WayBack(const PdmModel& source, CdmDocument& target) : source_(source), target_(target), model_(target.model) {}

    void Run() {
        RgnGenerateRules();
        RgnGenerateDomains();
        // Link tables wait until all entities exist, since either end may be a table that comes
        // later in the list.
        ObjList<PdmTable> linkTables;
        for (const PdmTable& table : MdlListOfClass<PdmTable>(source_)) {
            RgnIsEntityTable(table) ? GenerateEntity(table) : linkTables.Append(table);
        }
        for (const PdmTable& table : linkTables) GenerateAssociation(table);
        for (const PdmReference& reference : MdlListOfClass<PdmReference>(source_)) {
            // GenerateRelationship also marks the reverse half it uses, so a one-to-one pair
            // yields one relationship, not two.
            if (processed_.Add(reference)) GenerateRelationship(reference);
        }
    }

private:
    template <typename T>
    T* MadeFrom(const ObjHeader* physical) const {
        // Gives null for a null source, for one from which nothing was made, and for one that
        // became another class of object.
        const auto found = made_.find(physical);
        return found == made_.end() ? nullptr : ObjCast<T>(found->second);
    }

    void RgnCopyRuleAttachments(const ObjHeader& conceptual, const ObjHeader& physical) const {
        // The result of MadeFrom is used unchecked, so all rules must have been generated before
        // anything that carries them.
        for (const BusinessRule& rule : RulRulesOf(physical)) RulAttachObject(conceptual, *MadeFrom<CdmRule>(&rule));
    }

    // Copies what all derived objects have in common and records the pair in made_. Labels are
    // copied only from classes that have them, checks and data types only from those that hold
    // values.
    template <typename Conceptual, typename Physical>
    Conceptual& Derive(Conceptual& conceptual, const Physical& physical) {
        TakeNameAndCode(conceptual, physical);
        conceptual.description = physical.description;
        if constexpr (requires { physical.label; }) conceptual.label = physical.label;
        if constexpr (std::derived_from<Physical, ValueSpec>) {
            conceptual.SetChecks(physical.Checks());
            SetDataType(conceptual, RgnMapToConceptualTypeOfModel(physical));
        }
        RgnCopyRuleAttachments(conceptual, physical);
        made_[&physical] = &conceptual;
        return conceptual;
    }

    DataTypeFields RgnMapToConceptualTypeOfModel(const ValueSpec& values) const {
        return RgnMapToConceptualType(source_.definition.physicalToConceptual, DataTypeOf(values));
    }

    void RgnGenerateRules() {
        for (const PdmRule& physical : MdlListOfClass<PdmRule>(source_)) {
            CdmRule& rule = Derive(CdmCreateRule(model_), physical);
            rule.annotation = physical.annotation;
            rule.type = physical.type;
            rule.clientExpression = physical.clientExpression;
            rule.serverExpression = physical.serverExpression;
        }
    }

    void RgnGenerateDomains() {
        for (const PdmDomain& domain : MdlListOfClass<PdmDomain>(source_)) Derive(CdmCreateDomain(model_), domain);
    }

    void GenerateEntity(const PdmTable& table) {
        CdmEntity& entity = Derive(CdmCreateEntity(model_), table);
        entity.occurrences = table.rowCount;
        for (const PdmColumn& column : table.Columns()) {
            // A foreign column becomes no attribute, since in the conceptual model the
            // relationship stands for it.
            if (column.foreign) continue;
            CdmEntityAttribute& attribute = CdmCreateEntityAttribute(model_, entity, DataItemFor(column));
            attribute.identifier = column.primary;
            attribute.mandatory = column.mandatory;
            attribute.displayed = column.displayed;
            if (column.primary) CdmOrderIdentifierAttribute(entity, attribute);
        }
        if (const SymSymbol* symbol = ObjFindSymbol(table, source_)) {
            GenCopyLooks(GrpAddObjectSymbol(target_.graph, entity, CdmCreateEntitySymbol(target_, {})), *symbol);
        }
    }

    CdmDataItem& DataItemFor(const PdmColumn& column) {
        auto* namesake = MdlFindObjectByCode<CdmDataItem>(model_, column.Code());
        // Columns with the same code and the same conceptual type share one data item. If CUST_ID
        // is a number in one table and a text in another, the second gets an item of its own. A
        // shared item keeps the checks and domain of the column that made it.
        if (namesake && DataTypeOf(*namesake) == RgnMapToConceptualTypeOfModel(column)) return *namesake;
        CdmDataItem& item = Derive(CdmCreateDataItem(model_), column);
        item.domain = MadeFrom<CdmDomain>(column.LiveDomain());
        return item;
    }

    void GenerateAssociation(const PdmTable& table) {
        const std::vector<PdmReference*> references = table.ReferencesAsChild().Pointers();
        // A link table with fewer than two references has no two ends to connect and yields
        // nothing.
        if (references.size() < 2) return;
        const PdmReference& first = *references.front();
        const PdmReference& last = *references.back();
        auto* entity1 = MadeFrom<CdmEntity>(first.Parent());
        auto* entity2 = MadeFrom<CdmEntity>(last.Parent());
        if (!entity1 || !entity2) return;
        CdmRelationship& relationship = Derive(CdmCreateRelationship(model_, *entity1, *entity2), table);
        relationship.role1 = first.Name();
        relationship.role2 = last.Name();
        relationship.many1 = relationship.many2 = true;
        RgnCopyRuleAttachments(relationship, first);
        RgnCopyRuleAttachments(relationship, last);
        const LnkSymbol* line1 = LineOf(first);
        const LnkSymbol* line2 = LineOf(last);
        if (!line1 || !line2) return;
        // Both lines end at the link table, so they are joined there into one route from the first
        // parent to the second.
        Connect(relationship, LnkJoinRoutes(*line1, *line2, *line1->Start(), *line2->Start(), *line1->End()));
    }

    void GenerateRelationship(const PdmReference& reference) {
        auto* parent = MadeFrom<CdmEntity>(reference.Parent());
        auto* child = MadeFrom<CdmEntity>(reference.Child());
        // The references of a link table stop here, because their child became a relationship and
        // not an entity.
        if (!parent || !child) return;
        CdmRelationship& relationship = Derive(CdmCreateRelationship(model_, *parent, *child), reference);
        relationship.mandatory2 = reference.mandatory;
        relationship.dependent = RgnIsIdentifyingReference(reference);
        // Adding fails if the reverse was already turned into a relationship, and then it may not
        // serve a second time. Otherwise the pair becomes one-to-one, with each half giving the
        // mandatory flag of its own side.
        if (const PdmReference* reverse = RgnFindReverseReference(reference); reverse && processed_.Add(*reverse)) {
            relationship.many1 = false;
            relationship.mandatory1 = reverse->mandatory;
        }
        if (const LnkSymbol* line = LineOf(reference)) Connect(relationship, line->points);
    }

    const LnkSymbol* LineOf(const PdmReference& reference) const {
        const auto* line = SymCast<LnkSymbol>(ObjFindSymbol(reference, source_));
        return line && line->Start() && line->End() ? line : nullptr;
    }

    void Connect(CdmRelationship& relationship, LnkPointList route) const {
        SymSymbol* start = ObjFindSymbol(*relationship.Entity1(), model_);
        SymSymbol* end = ObjFindSymbol(*relationship.Entity2(), model_);
        // An entity whose table had no symbol has none either, and the relationship then exists
        // without a line.
        if (start && end) CdmAddConnector(target_, relationship, *start, *end, std::move(route));
    }

    const PdmModel& source_;
    CdmDocument& target_;
    MdlModel& model_;
    std::unordered_map<const ObjHeader*, ObjHeader*> made_;
    ObjSet processed_;
};

}  // namespace

void RgnGenerateCdm(const PdmDocument& source, CdmDocument& target) {
    const GedRedrawPause pause(target);
    auto& model = static_cast<DataModel&>(target.model);
    // GenCopyModelProperties overwrites the version, so the conceptual model's own is kept aside
    // and put back. The copied description is dropped.
    const auto version = model.version;
    GenCopyModelProperties(model, source.Root());
    model.version = version;
    model.description.clear();
    WayBack(source.Root(), target).Run();
    if (!source.Root().path.empty()) {
        model.path = FilReplaceExtension(source.Root().path, kCdmFileKind.extension);
        model.pathOrigin = PathOrigin::Proposed;
    }
    GedUpdateWindowTitle(model);
    MdlShowMergedDiagram(target);
}

}  // namespace qv
