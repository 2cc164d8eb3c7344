/*
 * Gives a default symbol to model objects that the document's diagram does not show yet. New
 * entities and inheritances are set out in rows by one shared layout, then moved as a group to a
 * place beside what the diagram already held. Connectors follow, since a link can be drawn only
 * once both its ends have symbols. Whatever already has a symbol in the graph is skipped, so
 * running it again adds nothing for those objects.
 */
#include "engine/cdm/placement.h"

#include <algorithm>

#include "engine/cdm/connectors.h"
#include "engine/cdm/symbols.h"
#include "engine/diagram/files/sections.h"
#include "engine/modelkit/model_diagram.h"

namespace qv {
namespace {

// Lays symbols out like words on a page.
class RowLayout {
public:
    // Y falls down the page. A first symbol 5000 wide and 3000 high puts next_.x at -30000 + 2000
    // + 5000 = -23000 and rowBottom_ at 13000.
    void Place(SymSymbol& symbol) {
        const GeoRect bounds = symbol.GetBounds();
        SymMove(symbol, next_ - GeoPoint{GeoRectLeft(bounds), GeoRectTop(bounds)});
        rowBottom_ = std::min(rowBottom_, GeoClamp(int64_t{next_.y} - GeoRectHeight(bounds)));
        next_.x = GeoClamp(int64_t{next_.x} + kSpacing + GeoRectWidth(bounds));
        // Tested after placing, so the last symbol of a row may cross the margin. rowBottom_ needs
        // no reset: the new row starts below it.
        if (next_.x > kRightMargin) next_ = {kTopLeft.x, GeoClamp(int64_t{rowBottom_} - kSpacing)};
        placed_.emplace_back(&symbol);
    }

    const SymList& Placed() const { return placed_; }

private:
    static constexpr GeoPoint kTopLeft{-30000, 16000};
    static constexpr int32_t kRightMargin = 30000;
    static constexpr int32_t kSpacing = 2000;

    GeoPoint next_ = kTopLeft;
    int32_t rowBottom_ = kTopLeft.y;
    SymList placed_;
};

void PlaceNodes(CdmDocument& document) {
    // Taken before anything is added, or the new symbols would count as occupied space.
    const GeoRect occupied = document.graph.GetBounds();
    RowLayout layout;
    for (CdmEntity& entity : MdlListOfClass<CdmEntity>(document.model)) {
        if (ObjFindSymbolInGraph(entity, document.graph)) continue;
        SymSymbol& symbol = GrpAddObjectSymbol(document.graph, entity, CdmCreateEntitySymbol(document, {}));
        // Sized before placing, because the layout reads the symbol's bounds.
        SymAdjustSize(document, symbol);
        layout.Place(symbol);
    }
    for (CdmInheritance& inheritance : MdlListOfClass<CdmInheritance>(document.model)) {
        if (ObjFindSymbolInGraph(inheritance, document.graph)) continue;
        layout.Place(GrpAddObjectSymbol(document.graph, inheritance, CdmCreateInheritanceSymbol({})));
    }
    DgsPlaceGroup(occupied, layout.Placed());
}

// The far end is passed separately because a root's connector ends at the inheritance, which is
// not the root's End2.
void Connect(CdmDocument& document, ObjLink* link, const ObjHeader* to) {
    if (!link || !link->End1() || !to || ObjFindSymbolInGraph(*link, document.graph)) return;
    SymSymbol* start = ObjFindSymbolInGraph(*link->End1(), document.graph);
    SymSymbol* end = ObjFindSymbolInGraph(*to, document.graph);
    if (start && end) CdmAddConnector(document, *link, *start, *end);
}

template <typename Link>
void ConnectAll(CdmDocument& document) {
    for (Link& link : MdlListOfClass<Link>(document.model)) Connect(document, &link, link.End2());
}

}  // namespace

void CdmPlaceMissingSymbols(CdmDocument& document, bool placeNodes) {
    const GedRedrawPause pause(document);
    // Nodes come first: Connect gives up on a link whose ends have no symbol.
    if (placeNodes) PlaceNodes(document);
    // A root joins a sub-model only with its connector, so it is reached through its inheritance.
    for (const CdmInheritance& inheritance : MdlListOfClass<CdmInheritance>(document.model)) {
        Connect(document, inheritance.Root(), &inheritance);
    }
    ConnectAll<CdmLink>(document);
    ConnectAll<CdmRelationship>(document);
    ConnectAll<CdmInheritanceLink>(document);
}

void CdmUpdateGraphics(CdmDocument& document) {
    MdlUpdateGraphics(document, [&](bool placeNodes) { CdmPlaceMissingSymbols(document, placeNodes); });
}

}  // namespace qv
