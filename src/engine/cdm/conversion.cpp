/*
 * Replaces each association of a model by a relationship or an entity, or each relationship by an
 * association with two links, and draws the successors in the diagrams that showed the originals.
 * A converter makes the successor and its symbols while the old object and its connectors can
 * still be looked up; only then is the old object deleted. ConvertAll is the frame for both
 * directions: it runs the converter over the objects, then clears the path and refreshes the
 * windows.
 */
#include "engine/cdm/conversion.h"

#include <utility>

#include "engine/cdm/connectors.h"
#include "engine/cdm/symbols.h"
#include "engine/core/settings.h"
#include "engine/diagram/symbols/arrange.h"

namespace qv {
namespace {

// Hands the successor back, so that the call can be wrapped round the function that creates it.
template <typename To, typename From>
To& Succeed(To& successor, const From& original) {
    ObjCopyTexts(successor, original);
    successor.label = original.label;
    RulCopyAttachments(successor, original);
    return successor;
}

// Without a deletion mark: the object has not gone, it has become another.
void Retire(ObjHeader& original) {
    // The dependants get the flag as well, those already deleted included, and before ObjDelete
    // runs, so that no mark is left for them either.
    for (ObjLink& link : ObjDependants(original, Deleted::Include)) link.flags.Set(ObjFlag::New);
    original.flags.Set(ObjFlag::New);
    ObjDelete(original);
}

// Null unless the diagram shows the link with both its ends.
const LnkSymbol* ConnectorIn(const GrpGraph& graph, const ObjLink& link) {
    const auto* connector = SymCast<LnkSymbol>(ObjFindSymbolInGraph(link, graph));
    return connector && connector->Start() && connector->End() ? connector : nullptr;
}

// The link's entity becomes entity 1, on which the new one, entity 2, depends. A link with minimum
// '0' gives mandatory1 = false, while mandatory2 is true whatever the link says, since a dependent
// entity cannot do without its parent.
void ConvertLinkToDependency(CdmDocument& document, const CdmLink& link, CdmEntity& entity) {
    CdmRelationship& relationship = CdmCreateRelationship(document.model, *link.Entity(), entity);
    relationship.role1 = link.Name();
    relationship.mandatory1 = link.minCardinality != '0';
    relationship.mandatory2 = true;
    relationship.dependent = true;
    RulCopyAttachments(relationship, link);
    for (const GrpGraph* graph : GrpAllGraphs(document.model)) {
        const LnkSymbol* old = ConnectorIn(*graph, link);
        SymSymbol* end = ObjFindSymbolInGraph(entity, *graph);
        if (!old || !end) continue;
        CdmAddConnector(document, relationship, *old->Start(), *end, LnkCopyRouteFrom(*old, *old->Start(), *end));
    }
}

void ConvertToEntity(CdmDocument& document, const CdmAssociation& association) {
    CdmEntity& entity = Succeed(CdmCreateEntity(document.model), association);
    for (const CdmAssociationAttribute& old : association.Attributes()) {
        CdmEntityAttribute& attribute = CdmCreateEntityAttribute(document.model, entity, *old.DataItem());
        attribute.mandatory = old.mandatory;
        attribute.displayed = old.displayed;
    }
    for (GrpGraph* graph : GrpAllGraphs(document.model)) {
        if (const SymSymbol* old = ObjFindSymbolInGraph(association, *graph)) {
            GrpAddObjectSymbol(*graph, entity, CdmCreateEntitySymbol(document, GeoRectCenter(old->rect)));
        }
    }
    // This comes after the symbols are made: each new connector ends at the entity's symbol in its
    // diagram, and a diagram without one gets no connector.
    for (const CdmLink& link : association.Links()) ConvertLinkToDependency(document, link, entity);
}

void ConvertToRelationship(CdmDocument& document, const CdmAssociation& association, const CdmLink& link1,
                           const CdmLink& link2) {
    // Each link supplies the side of its own entity. Cardinality '0' to 'n' becomes mandatory =
    // false and many = true, '1' to '1' becomes mandatory = true and many = false. AddLink does
    // the reverse.
    CdmRelationship& relationship =
        Succeed(CdmCreateRelationship(document.model, *link1.Entity(), *link2.Entity()), association);
    relationship.role1 = link1.Name();
    relationship.many1 = link1.maxCardinality != '1';
    relationship.mandatory1 = link1.minCardinality != '0';
    relationship.role2 = link2.Name();
    relationship.many2 = link2.maxCardinality != '1';
    relationship.mandatory2 = link2.minCardinality != '0';
    relationship.dependent = link1.identifying || link2.identifying;
    for (const GrpGraph* graph : GrpAllGraphs(document.model)) {
        const SymSymbol* middle = ObjFindSymbolInGraph(association, *graph);
        const LnkSymbol* first = ConnectorIn(*graph, link1);
        const LnkSymbol* second = ConnectorIn(*graph, link2);
        if (!middle || !first || !second) continue;
        // Both old connectors start at their entity and end at the association, so the new route
        // follows the first one to the middle and the second one back.
        CdmAddConnector(document, relationship, *first->Start(), *second->Start(),
                        LnkJoinRoutes(*first, *second, *first->Start(), *second->Start(), *middle));
    }
}

void ConvertAssociation(CdmDocument& document, const CdmAssociation& association) {
    std::vector<CdmLink*> links = association.Links().Pointers();
    if (links.size() > 2 || !association.Attributes().empty()) return ConvertToEntity(document, association);
    // Nothing is made for fewer than two links, but ConvertAll retires the association all the
    // same.
    if (links.size() < 2) return;
    // The dependent side is entity 2.
    if (links[0]->identifying) std::swap(links[0], links[1]);
    // The swap above changed only the local list of pointers. With links[0] identifying, its
    // entity is now passed as the second and becomes entity 2.
    ConvertToRelationship(document, association, *links[0], *links[1]);
}

GeoPoint MeanOf(const LnkPointList& points) {
    int64_t x = 0;
    int64_t y = 0;
    for (const GeoPoint point : points) {
        x += point.x;
        y += point.y;
    }
    // std::ssize is signed, which matters for negative coordinates: x values of -300 and 100 give
    // -200 / 2 = -100, where an unsigned size would turn the sum into a huge number. The list must
    // not be empty.
    return {GeoClamp(x / std::ssize(points)), GeoClamp(y / std::ssize(points))};
}

CdmLink& AddLink(CdmEntity& entity, CdmAssociation& association, std::string_view role, bool mandatory, bool many) {
    CdmLink& link = CdmCreateLink(entity.Model(), entity, association);
    ObjSetName(link, role);
    link.minCardinality = mandatory ? '1' : '0';
    link.maxCardinality = many ? 'n' : '1';
    return link;
}

void ConvertRelationship(CdmDocument& document, const CdmRelationship& old) {
    CdmAssociation& association = Succeed(CdmCreateAssociation(document.model), old);
    CdmLink& link1 = AddLink(*old.Entity1(), association, old.role1, old.mandatory1, old.many1);
    CdmLink& link2 = AddLink(*old.Entity2(), association, old.role2, old.mandatory2, old.many2);
    // Entity 2 is the dependent side of a relationship, so its link is the identifying one.
    link2.identifying = old.dependent;
    for (GrpGraph* graph : GrpAllGraphs(document.model)) {
        const LnkSymbol* connector = ConnectorIn(*graph, old);
        if (!connector) continue;
        SymSymbol& middle =
            GrpAddObjectSymbol(*graph, association, CdmCreateAssociationSymbol(document, MeanOf(connector->points)));
        // The old bends are not kept. The association sits at the mean of the old points, and each
        // link runs to it by a route of its own.
        CdmAddConnector(document, link1, *connector->Start(), middle);
        CdmAddConnector(document, link2, *connector->End(), middle);
    }
}

template <typename Object>
void ConvertAll(CdmDocument& document, void (*convert)(CdmDocument&, const Object&)) {
    // What is made here has no row in the file, and needs its default name and code.
    const auto loading = ObjSetLoading(false);
    const GedRedrawPause pause(document);
    for (Object& object : MdlListObjectsOfClass<Object>(document.model)) {
        convert(document, object);
        // Only now, since the converter still finds routes and positions through the symbols of
        // the original.
        Retire(object);
    }
    MdlModel& root = MdlGetRoot(document.model);
    root.path.clear();
    MdlPropagateDefinition(root);
    LnkReattachLinks(document.graph, GrpScope::All, false);
    GedRefreshModelWindows(document, true);
}

}  // namespace

void CdmConvertAssociations(CdmDocument& document) {
    ConvertAll(document, ConvertAssociation);
}

void CdmConvertRelationships(CdmDocument& document) {
    ConvertAll(document, ConvertRelationship);
}

// An English build works with relationships and converts associations, but only those of an
// Earlier producer. Any other build works with associations and converts the relationships of a
// Current one. An English build given a Current model therefore changes nothing and returns false.
bool CdmConvertNotation(CdmDocument& document, ModelProducer producer) {
    if (producer != (SysIsEnglish() ? ModelProducer::Earlier : ModelProducer::Current)) return false;
    if (SysIsEnglish()) {
        CdmConvertAssociations(document);
    } else {
        CdmConvertRelationships(document);
    }
    return true;
}

}  // namespace qv
