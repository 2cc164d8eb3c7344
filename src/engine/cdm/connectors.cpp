/*
 * Makes and maintains the lines of conceptual diagrams: association links, relationships, and the
 * two kinds of inheritance line. A connector refers to a model object, and Derive sets its arrows
 * and labels from that object and the document's display settings and fonts. New connectors and
 * copies both go through CdmCreateConnector, which sets the object before Derive and updates the
 * geometry after it. When an object changes later, the update functions walk its symbols and
 * derive them again.
 */
#include "engine/cdm/connectors.h"

#include <algorithm>

#include "engine/cdm/duplicate.h"
#include "engine/cdm/sections.h"
#include "engine/cdm/symbols.h"

namespace qv {
namespace {

std::string CardinalityText(const CdmLink& link) {
    // The braces make a string of exactly three characters. Cardinalities 0 and n give 0,n, and an
    // identifying link with 1 and 1 gives (1,1).
    const std::string text{link.minCardinality, ',', link.maxCardinality};
    return link.identifying ? StrCat("(", text, ")") : text;
}

// With roles switched off the label is still set, but to empty text, so an earlier role does not
// stay on the line.
std::string_view ShownRole(const CdmDocument& document, std::string_view role) {
    return document.display.showRoles ? role : std::string_view();
}

// A point outside an entity's inner zone moves to the centre of the entity; other kinds of symbol
// leave the point as it is.
void KeepInInnerZone(GeoPoint& point, const SymSymbol& symbol) {
    const auto* entity = SymCast<CdmEntitySymbol>(&symbol);
    if (entity && !entity->InnerZoneContains(point)) point = GeoRectCenter(entity->rect);
}

// The class of the object decides the kind of connector. CdmConnector::Copy and CdmAddConnector
// use the result without a test, so a new connector class needs a case here.
std::unique_ptr<CdmConnector> NewConnector(const ObjHeader& object, SymSymbol& start, SymSymbol& end,
                                           LnkPointList route) {
    switch (object.Class().id) {
        case CdmLink::kClass.id: return std::make_unique<CdmLinkSymbol>(start, end, std::move(route));
        case CdmRelationship::kClass.id: return std::make_unique<CdmRelationshipSymbol>(start, end, std::move(route));
        case CdmInheritanceRoot::kClass.id: return std::make_unique<CdmRootLinkSymbol>(start, end, std::move(route));
        case CdmInheritanceLink::kClass.id:
            return std::make_unique<CdmInheritanceLinkSymbol>(start, end, std::move(route));
        default: return nullptr;
    }
}

// Symbols that are no connectors, or belong to no document, are passed over, so this can run over
// a whole graph. The change is opened before Derive alters the symbol.
void Refresh(SymSymbol& symbol) {
    auto* connector = SymCast<CdmConnector>(&symbol);
    const CdmDocument* document = connector ? CdmDocumentOf(symbol) : nullptr;
    if (!document) return;
    const SymChange change(symbol);
    connector->Derive(*document);
}

void TurnRound(SymSymbol& symbol) {
    LnkSymbol* link = symbol.AsLink();
    if (!link || !link->Start() || !link->End()) return;
    LnkAttachEnds(*link, *link->End(), *link->Start());
    // Reversing the points along with the ends keeps the line on its path while its first point
    // stays at its new start.
    LnkSetPoints(*link, {link->points.rbegin(), link->points.rend()});
}

}  // namespace

int32_t CdmEndShape(bool mandatory, bool many, bool dependent) {
    // Dependence outranks many: a dependent, mandatory end gets the dependent arrow even when many
    // is set.
    if (dependent) return mandatory ? kArrowDependentMandatory : kArrowDependentOptional;
    if (many) return mandatory ? kArrowManyMandatory : kArrowManyOptional;
    return mandatory ? kArrowOneMandatory : kArrowOneOptional;
}

std::unique_ptr<SymSymbol> CdmConnector::Copy(const SymCopyRequest& request) const {
    // Ends named in the request win, and the connector's own ends fill in. A duplicate gets an
    // object of its own from DuplicateObject, whereas a plain copy shows the same object; a null
    // from DuplicateObject means that no connector is made.
    SymSymbol* start = request.start ? request.start : Start();
    SymSymbol* end = request.end ? request.end : End();
    if (!start || !end || !object) return nullptr;
    ObjHeader* shown = request.duplicate ? DuplicateObject(request) : object.Get();
    if (!shown) return nullptr;
    auto copy = CdmCreateConnector(static_cast<CdmDocument&>(request.document), *shown, *start, *end, points);
    SymCopyAttributes(*copy, *this);
    copy->object = shown;
    return copy;
}

CdmLinkSymbol::CdmLinkSymbol(SymSymbol& entity, SymSymbol& association, LnkPointList route)
    : CdmConnector(theClass, entity, association, std::move(route)) {}

void CdmLinkSymbol::Derive(const CdmDocument& document) {
    const auto* link = Object<CdmLink>();
    if (!link) return;
    LnkSetLabel(document.view, *this, LnkPlace::Start, CardinalityText(*link), document.fonts.linkCardinality);
    LnkSetLabel(document.view, *this, LnkPlace::Middle, ShownRole(document, link->Name()), document.fonts.linkName);
}

// Labels are set together with their font, so a change of fonts means deriving them again.
bool CdmLinkSymbol::ApplyWindowFonts(GedDocument& document) {
    Derive(static_cast<CdmDocument&>(document));
    return true;
}

ObjHeader* CdmLinkSymbol::DuplicateObject(const SymCopyRequest& request) const {
    return CdmDuplicateLink(*Object<CdmLink>(), request.maps);
}

CdmRelationshipSymbol::CdmRelationshipSymbol(SymSymbol& entity1, SymSymbol& entity2, LnkPointList route)
    : CdmConnector(theClass, entity1, entity2, std::move(route)) {
    KeepInInnerZone(points.front(), entity1);
    KeepInInnerZone(points.back(), entity2);
    // With only two points, both in the same entity, there is no way round it, so a rounded route
    // is worked out from the entity's bounds. A longer route is kept as given.
    if (&entity1 == &entity2 && points.size() == 2) {
        lineStyle = LnkLineFlag::Rounded;
        LnkNormalizeRoute(points, LnkRouteEnds{entity1.GetBounds(), entity1.GetBounds(), true});
    }
}

void CdmRelationshipSymbol::Derive(const CdmDocument& document) {
    const auto* relationship = Object<CdmRelationship>();
    if (!relationship) return;
    // The arrows are crossed and the roles are not: the start, at the first entity, shows
    // mandatory2 and many2 but role1. The end shows mandatory1 and many1 with the dependence,
    // which belongs to the second entity.
    LnkSetArrow(*this, LnkPlace::Start, CdmEndShape(relationship->mandatory2, relationship->many2, false));
    LnkSetArrow(*this, LnkPlace::End,
                CdmEndShape(relationship->mandatory1, relationship->many1, relationship->dependent));
    const FntFont& font = document.fonts.relationshipName;
    LnkSetLabel(document.view, *this, LnkPlace::Start, ShownRole(document, relationship->role1), font);
    LnkSetLabel(document.view, *this, LnkPlace::End, ShownRole(document, relationship->role2), font);
}

bool CdmRelationshipSymbol::ApplyWindowFonts(GedDocument& document) {
    Derive(static_cast<CdmDocument&>(document));
    return true;
}

ObjHeader* CdmRelationshipSymbol::DuplicateObject(const SymCopyRequest& request) const {
    return CdmDuplicateRelationship(*Object<CdmRelationship>(), request.maps);
}

CdmRootLinkSymbol::CdmRootLinkSymbol(SymSymbol& parent, SymSymbol& inheritance, LnkPointList route)
    : CdmConnector(theClass, parent, inheritance, std::move(route),
                   {LnkEndFlag::StartMovable, LnkEndFlag::EndAnchored}) {
    // The anchored end sits at the centre of the inheritance symbol, whatever the given route
    // says.
    points.back() = GeoRectCenter(inheritance.GetBounds());
    LnkSetArrow(*this, LnkPlace::Start, kArrowFilledShort);
}

// The id is worked out from the inheritance's id, not the root's own; 0 stands for a missing root
// or inheritance.
int32_t CdmRootLinkSymbol::StoredObjectId() const {
    const auto* root = Object<CdmInheritanceRoot>();
    const CdmInheritance* inheritance = root ? CdmGetRootInheritance(*root) : nullptr;
    return inheritance ? CdmStoredRootId(inheritance->Id()) : 0;
}

// The root is duplicated with its inheritance, which usually makes this connector too.
ObjHeader* CdmRootLinkSymbol::DuplicateObject(const SymCopyRequest& request) const {
    // The maps lead from the old root's id to its duplicate. Null when that one already has a
    // symbol in the target graph, which keeps Copy from adding a second line.
    auto* root = OidLookupId<CdmInheritanceRoot>(request.maps, object->Id());
    return root && !ObjFindSymbolInGraph(*root, request.document.graph) ? root : nullptr;
}

CdmInheritanceLinkSymbol::CdmInheritanceLinkSymbol(SymSymbol& inheritance, SymSymbol& child, LnkPointList route)
    : CdmConnector(theClass, inheritance, child, std::move(route),
                   {LnkEndFlag::StartAnchored, LnkEndFlag::EndMovable}) {
    points.front() = GeoRectCenter(inheritance.GetBounds());
}

ObjHeader* CdmInheritanceLinkSymbol::DuplicateObject(const SymCopyRequest& request) const {
    return CdmDuplicateInheritanceLink(*Object<CdmInheritanceLink>(), request.maps);
}

std::unique_ptr<CdmConnector> CdmCreateConnector(const CdmDocument& document, ObjHeader& object, SymSymbol& start,
                                                 SymSymbol& end, LnkPointList route) {
    std::unique_ptr<CdmConnector> connector = NewConnector(object, start, end, std::move(route));
    if (!connector) return nullptr;
    connector->object = &object;
    connector->Derive(document);
    connector->UpdateGeometry();
    return connector;
}

CdmConnector& CdmAddConnector(const CdmDocument& document, ObjLink& object, SymSymbol& start, SymSymbol& end,
                              LnkPointList route) {
    std::unique_ptr<CdmConnector> connector = CdmCreateConnector(document, object, start, end, std::move(route));
    // A line with a hidden end is hidden too. The graph of the start symbol takes ownership of the
    // connector.
    connector->display.Set(SymDisplay::Hidden, start.IsHidden() || end.IsHidden());
    return GrpAddObjectSymbol(*start.Graph(), object, std::move(connector));
}

void CdmUpdateLinkObjectLabels(const CdmLink& link) {
    SymEach(ObjAllSymbols(link), Refresh);
}

void CdmUpdateRelationshipSymbols(CdmRelationship& relationship, bool reverse) {
    // The object is reversed first, then its lines, and only then are arrows and labels derived,
    // since Derive reads the reversed fields and places them by start and end.
    if (reverse) {
        CdmReverseRelationship(relationship);
        SymEach(ObjAllSymbols(relationship), TurnRound);
    }
    SymEach(ObjAllSymbols(relationship), Refresh);
}

void CdmRefreshConnectorLabels(const MdlModel& model) {
    // Covers every graph of the model, with the symbols nested in others.
    for (const GrpGraph* graph : GrpAllGraphs(model)) SymEach(GrpListDeep(*graph), Refresh);
}

}  // namespace qv
