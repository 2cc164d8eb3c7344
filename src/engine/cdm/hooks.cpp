// What the tools of a conceptual diagram may draw, and which objects they make.
#include <algorithm>

#include "engine/cdm/connectors.h"
#include "engine/cdm/symbols.h"
#include "engine/diagram/files/sections.h"

namespace qv {
namespace {

// A symbol's object always suits its class: see MakeFileSymbol.
template <typename Object>
bool Shows(const SymSymbol& symbol) {
    return symbol.Object<Object>() != nullptr;
}

template <typename Symbol>
bool IsTool(int32_t toolClass) {
    return toolClass == Symbol::theClass.id;
}

// A connector's points run from its start symbol to its end symbol. When the user has drawn the
// other way, the route has to be turned along with the ends.
LnkPointList Reversed(const LnkPointList& route) {
    return {route.rbegin(), route.rend()};
}

// A drawn route, cut in two for the symbol that goes in its middle.
struct SplitRoute {
    // Both halves contain this point: it ends `first` and begins `second`.
    GeoPoint middle;
    LnkPointList first;
    LnkPointList second;
};

// The route must not be empty; CreateLinkSymbol refuses such routes beforehand. With two points
// the middle is computed, and each half gets two points.
SplitRoute Split(const LnkPointList& route) {
    if (route.size() <= 2) {
        const GeoPoint middle = LnkMidpoint(route.front(), route.back());
        return {middle, {route.front(), middle}, {middle, route.back()}};
    }
    // An existing corner becomes the middle. Four points p0 to p3 give index 2, so the halves are
    // p0, p1, p2 and p2, p3; three points give index 1 and two halves of two points.
    const auto middle = route.begin() + std::ssize(route) / 2;
    return {*middle, {route.begin(), middle + 1}, {middle, route.end()}};
}

// The entity comes first, whichever way the user drew. Both objects are dereferenced unchecked, so
// callers must have made sure of their classes.
CdmConnector& DrawLink(CdmDocument& document, SymSymbol& entity, SymSymbol& association, LnkPointList route) {
    CdmLink& link = CdmCreateLink(document.model, *entity.Object<CdmEntity>(), *association.Object<CdmAssociation>());
    return CdmAddConnector(document, link, entity, association, std::move(route));
}

// Two entities joined with the link tool get a new association between them. Both links start at
// an entity, but the second half runs from the middle to `end`, so it is reversed.
void DrawAssociationBetween(CdmDocument& document, SymSymbol& start, SymSymbol& end, const LnkPointList& route) {
    const SplitRoute split = Split(route);
    SymSymbol& middle = GrpAddObjectSymbol(document.graph, CdmCreateAssociation(document.model),
                                           CdmCreateAssociationSymbol(document, split.middle));
    LnkSetLineStyle(DrawLink(document, start, middle, split.first), document.options.lineStyle);
    LnkSetLineStyle(DrawLink(document, end, middle, Reversed(split.second)), document.options.lineStyle);
}

// CanLink has made sure that at least one end is an entity. If `end` shows an association, `start`
// is therefore the entity; if neither shows one, both are entities. Null then stands for two
// connectors drawn instead of one.
LnkSymbol* UseLinkTool(CdmDocument& document, SymSymbol& start, SymSymbol& end, const LnkPointList& route) {
    if (Shows<CdmAssociation>(end)) return &DrawLink(document, start, end, route);
    if (Shows<CdmAssociation>(start)) return &DrawLink(document, end, start, Reversed(route));
    DrawAssociationBetween(document, start, end, route);
    return nullptr;
}

void DrawChild(CdmDocument& document, SymSymbol& inheritance, SymSymbol& child, LnkPointList route) {
    CdmInheritanceLink& link =
        CdmCreateInheritanceLink(document.model, *inheritance.Object<CdmInheritance>(), *child.Object<CdmEntity>());
    CdmAddConnector(document, link, inheritance, child, std::move(route));
}

// Between two entities, the one where the drawing starts becomes the parent. Neither half is
// reversed: the root connector runs from parent to inheritance, and the child's from inheritance
// to child.
void UseInheritanceTool(CdmDocument& document, SymSymbol& start, SymSymbol& end, const LnkPointList& route) {
    if (Shows<CdmInheritance>(start)) return DrawChild(document, start, end, route);
    if (Shows<CdmInheritance>(end)) return DrawChild(document, end, start, Reversed(route));
    const SplitRoute split = Split(route);
    CdmInheritance& inheritance = CdmCreateInheritance(document.model, *start.Object<CdmEntity>());
    SymSymbol& middle = GrpAddObjectSymbol(document.graph, inheritance, CdmCreateInheritanceSymbol(split.middle));
    // Root() can be dereferenced because creating an inheritance without naming a root makes one.
    CdmAddConnector(document, *inheritance.Root(), start, middle, split.first);
    DrawChild(document, middle, end, split.second);
}

// Refuses the parent as its own child and a child that is already linked. Symbols given in the
// wrong order yield null objects and so false, which lets CanLink try both orders.
bool MayBecomeChild(const SymSymbol& inheritanceSymbol, const SymSymbol& entitySymbol) {
    const auto* inheritance = inheritanceSymbol.Object<CdmInheritance>();
    const auto* entity = entitySymbol.Object<CdmEntity>();
    return inheritance && entity && inheritance->Parent() != entity && !CdmFindInheritanceLink(*inheritance, *entity);
}

// A link keeps its entity at the start and its association at the end. A root connector can move
// only to another symbol of the same parent, and a child connector only at its child end, to an
// entity other than the parent. A relationship accepts an entity at either end.
bool MayReattach(const LnkSymbol& link, const SymSymbol& target, LnkPlace place) {
    const auto* entity = target.Object<CdmEntity>();
    if (Shows<CdmLink>(link)) return place == LnkPlace::Start ? entity != nullptr : Shows<CdmAssociation>(target);
    if (!entity) return false;
    if (const auto* root = link.Object<CdmInheritanceRoot>())
        return place == LnkPlace::Start && root->Parent() == entity;
    if (const auto* child = link.Object<CdmInheritanceLink>()) {
        return place == LnkPlace::End && child->Inheritance() && child->Inheritance()->Parent() != entity;
    }
    return Shows<CdmRelationship>(link);
}

// The class stored in the row and the actual object must agree. A row for an entity symbol whose
// object is an association matches nothing.
template <typename Object, typename Symbol>
bool RowIs(const DgsSymbolRequest& request) {
    return request.row.classId == Symbol::theClass.id && ObjCast<Object>(&request.object);
}

template <typename Object, typename Symbol, typename Start, typename End>
bool RowJoins(const DgsSymbolRequest& request) {
    return RowIs<Object, Symbol>(request) && SymCast<Start>(request.start) && SymCast<End>(request.end);
}

bool RowIsConnector(const DgsSymbolRequest& request) {
    return RowJoins<CdmLink, CdmLinkSymbol, CdmEntitySymbol, CdmAssociationSymbol>(request) ||
           RowJoins<CdmRelationship, CdmRelationshipSymbol, CdmEntitySymbol, CdmEntitySymbol>(request) ||
           RowJoins<CdmInheritanceRoot, CdmRootLinkSymbol, CdmEntitySymbol, CdmInheritanceSymbol>(request) ||
           RowJoins<CdmInheritanceLink, CdmInheritanceLinkSymbol, CdmInheritanceSymbol, CdmEntitySymbol>(request);
}

// The file's rectangle replaces the one from creation, so callers can create the symbol at a
// default point.
std::unique_ptr<SymSymbol> WithRect(std::unique_ptr<SymSymbol> symbol, const GeoRect& rect) {
    symbol->rect = rect;
    return symbol;
}

}  // namespace

std::unique_ptr<SymSymbol> CdmDocument::MakeFileSymbol(const DgsSymbolRequest& request) {
    const GeoRect& rect = request.row.rect;
    if (RowIs<CdmEntity, CdmEntitySymbol>(request)) return WithRect(CdmCreateEntitySymbol(*this, {}), rect);
    if (RowIs<CdmAssociation, CdmAssociationSymbol>(request)) {
        return WithRect(CdmCreateAssociationSymbol(*this, {}), rect);
    }
    // Only the centre of the stored rectangle is used here; the size comes from creation.
    if (RowIs<CdmInheritance, CdmInheritanceSymbol>(request)) return CdmCreateInheritanceSymbol(GeoRectCenter(rect));
    // RowIsConnector has also checked both end symbols, so they can be dereferenced below.
    if (!RowIsConnector(request) || request.points.empty()) return nullptr;
    return CdmCreateConnector(*this, request.object, *request.start, *request.end, request.points);
}

SymSymbol* CdmDocument::CreateObjectSymbol(GeoPoint point, int32_t toolClass) {
    SymSymbol* symbol = nullptr;
    if (IsTool<CdmEntitySymbol>(toolClass)) {
        symbol = &GrpAddObjectSymbol(graph, CdmCreateEntity(model), CdmCreateEntitySymbol(*this, point));
    } else if (IsTool<CdmAssociationSymbol>(toolClass)) {
        symbol = &GrpAddObjectSymbol(graph, CdmCreateAssociation(model), CdmCreateAssociationSymbol(*this, point));
    }
    // Sizing waits until the symbol has its object and is in the graph. For other tools nothing is
    // made and the result is null.
    if (symbol) SymAdjustSize(*this, *symbol);
    return symbol;
}

bool CdmDocument::CanStartLink(SymSymbol& start, int32_t toolClass) {
    if (IsTool<CdmLinkSymbol>(toolClass)) return Shows<CdmEntity>(start) || Shows<CdmAssociation>(start);
    if (IsTool<CdmInheritanceSymbol>(toolClass)) return Shows<CdmEntity>(start) || Shows<CdmInheritance>(start);
    return IsTool<CdmRelationshipSymbol>(toolClass) && Shows<CdmEntity>(start);
}

bool CdmDocument::CanLink(SymSymbol& start, SymSymbol& end, int32_t toolClass) {
    if (!CanStartLink(start, toolClass) || !CanStartLink(end, toolClass)) return false;
    // This refuses a link between two associations. For the relationship tool, CanStartLink has
    // already required entities at both ends.
    if (!IsTool<CdmInheritanceSymbol>(toolClass)) return Shows<CdmEntity>(start) || Shows<CdmEntity>(end);
    // Objects are compared, not symbols: two symbols of one entity would make it its own parent.
    if (Shows<CdmEntity>(start) && Shows<CdmEntity>(end)) return start.object != end.object;
    return MayBecomeChild(start, end) || MayBecomeChild(end, start);
}

// Null does not always mean that nothing was drawn. The inheritance tool, and the link tool
// between two entities, make several symbols and return null as well.
LnkSymbol* CdmDocument::CreateLinkSymbol(SymSymbol& start, SymSymbol& end, const LnkPointList& route,
                                         int32_t toolClass) {
    // A loop needs a corner.
    if (route.empty() || (&start == &end && route.size() <= 2) || !CanLink(start, end, toolClass)) return nullptr;
    if (IsTool<CdmLinkSymbol>(toolClass)) return UseLinkTool(*this, start, end, route);
    if (IsTool<CdmInheritanceSymbol>(toolClass)) {
        UseInheritanceTool(*this, start, end, route);
        return nullptr;
    }
    // The symbol where drawing starts gives entity 1, the other entity 2.
    CdmRelationship& relationship = CdmCreateRelationship(model, *start.Object<CdmEntity>(), *end.Object<CdmEntity>());
    return &CdmAddConnector(*this, relationship, start, end, route);
}

// An allowed move is carried out here, not merely tested. The answer is false in both cases, so a
// caller cannot tell from it whether the link has moved.
bool CdmDocument::CanReattachLink(LnkSymbol& link, SymSymbol& target, GeoPoint point, LnkPlace place) {
    if (!MayReattach(link, target, place)) return false;
    // For a relationship, a point that the target does not accept is replaced by the centre of the
    // target.
    if (Shows<CdmRelationship>(link) && !target.ContainsLinkPoint(link, point)) point = GeoRectCenter(target.rect);
    LnkChangeEndEverywhere(link, place, target, point);
    return false;
}

}  // namespace qv
