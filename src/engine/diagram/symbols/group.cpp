/*
 * Keeps the ordered children of a container and moves, transforms, copies, hit-tests and paints
 * them as a whole. Insert and Remove hand over ownership and keep parent_ in step with the list.
 * Walks that may change something take a snapshot from GrpList, while Children() reads the list
 * itself. Moving or transforming a container leads back through GrpMoveSymbols and
 * GrpTransformSymbols, which hold the routes of lines still until the last symbol is done.
 */
#include "engine/diagram/symbols/group.h"

#include "engine/diagram/symbols/lines.h"

namespace qv {
namespace {

// Lists a symbol before its contents, to any depth. Nested containers are read through GrpList, so
// a deleted member is left out together with its own members.
void ListDeep(const SymList& symbols, SymList& all) {
    SymEach(symbols, [&](SymSymbol& symbol) {
        all.emplace_back(&symbol);
        if (const GrpContainer* container = symbol.AsContainer()) ListDeep(GrpList(*container), all);
    });
}

// While it lives the lines among some symbols keep their shape, as their ends move one after the other.
class RouteFreeze {
public:
    explicit RouteFreeze(const SymList& symbols) {
        SymList all;
        ListDeep(symbols, all);
        for (const Handle<SymSymbol> symbol : all) {
            auto* line = SymCast<SymPolyline>(symbol.Get());
            // A line that is already frozen is not recorded. Moving a group inside GrpMoveSymbols
            // makes a second guard, and its end must not thaw lines that the outer guard still
            // holds.
            if (!line || line->lineStyle.Has(LnkLineFlag::Frozen)) continue;
            line->lineStyle.Set(LnkLineFlag::Frozen);
            frozen_.emplace_back(line);
        }
    }
    // Thawing goes through LnkSetLineStyle, not just the flag, because that also runs
    // UpdateGeometry: the route is tidied once, with the ends in their final places.
    ~RouteFreeze() {
        SymEach(std::move(frozen_),
                [](SymPolyline& line) { LnkSetLineStyle(line, line.lineStyle.Without(LnkLineFlag::Frozen)); });
    }
    // A copy of the guard would thaw the lines as soon as the first of the two died.
    RouteFreeze(const RouteFreeze&) = delete;
    RouteFreeze& operator=(const RouteFreeze&) = delete;

private:
    std::vector<Handle<SymPolyline>> frozen_;
};

// An end that was not copied is returned itself, so the copied link joins the original symbol; a
// missing end stays null.
SymSymbol* CopyOfEnd(const OidMaps& maps, SymSymbol* end) {
    SymSymbol* copy = end ? OidLookupSymbol<SymSymbol>(maps, end->id) : nullptr;
    return copy ? copy : end;
}

// The request is taken by value, so the ends set for one member do not reach the next. Each copy
// is entered in the map, where CopyOfEnd finds it for links copied later; a member that gives no
// copy is passed over.
void CopyMember(const SymSymbol& member, GrpGroup& into, SymCopyRequest request) {
    const LnkSymbol* link = member.AsLink();
    request.start = link ? CopyOfEnd(request.maps, link->Start()) : nullptr;
    request.end = link ? CopyOfEnd(request.maps, link->End()) : nullptr;
    if (std::unique_ptr<SymSymbol> copy = member.Copy(request)) {
        request.maps.symbols.Map(member.id, GrpAddSymbol(into, std::move(copy)));
    }
}

}  // namespace

GrpContainer::GrpContainer(const SymClass& symbolClass) : SymSymbol(symbolClass, {}) {
    pen = {};
    brush = {};
}

// The symbol must not be null. An `above` that belongs to another container counts as null, and
// the symbol goes on top.
void GrpContainer::Insert(std::unique_ptr<SymSymbol> symbol, const SymSymbol* above) {
    SymSymbol& child = *symbol;
    child.parent_ = this;
    // A list iterator stays valid while siblings come and go, so Remove can find the child without
    // a search.
    child.place_ =
        children_.insert(above && above->parent_ == this ? above->place_ : children_.end(), std::move(symbol));
    SymMarkChanged(child);
    SymInvalidate(child);
}

std::unique_ptr<SymSymbol> GrpContainer::Remove(SymSymbol& child) {
    assert(child.parent_ == this);
    // Both calls come before the child is detached, while parent_ still leads to this container.
    SymMarkChanged(child);
    SymInvalidate(child);
    // The pointer is taken out of its slot first; otherwise erase would destroy the symbol.
    std::unique_ptr<SymSymbol> removed = std::move(*child.place_);
    children_.erase(child.place_);
    child.parent_ = nullptr;
    return removed;
}

void GrpContainer::Clear() {
    children_.clear();
}

void GrpContainer::Draw(GrvView& view) const {
    for (const SymSymbol& child : Children()) SymDraw(view, child);
}

void GrpContainer::Paint(GrvView& view, const GeoRect& clip) const {
    for (const SymSymbol& child : Children()) SymPaint(view, child, clip);
}

GeoRect GrpContainer::GetBounds() const {
    GeoRect bounds;
    for (const SymSymbol& child : Children()) {
        if (!child.IsHidden()) bounds = GeoRectUnion(bounds, child.GetBounds());
    }
    return bounds;
}

bool GrpContainer::IntersectsRect(const GeoRect& area) const {
    return std::ranges::any_of(Children(), [&](const SymSymbol& child) { return SymIntersectsRect(child, area); });
}

void GrpContainer::Move(GeoPoint offset) {
    GrpMoveSymbols(GrpList(*this), offset);
}

void GrpContainer::Transform(const GeoTransform& transform) {
    GrpTransformSymbols(GrpList(*this), transform);
}

// Exactly, where the size has not changed.
void GrpContainer::RestorePlace(const SymPlace& place) {
    const GeoRect bounds = GetBounds();
    // With equal sizes a plain shift is enough and nothing is scaled. Bounds of
    // (100,100)-(300,200) and a saved (150,120)-(350,220) are both 200 by 100, so the members move
    // by (50,20).
    if (GeoRectWidth(bounds) == GeoRectWidth(place.rect) && GeoRectHeight(bounds) == GeoRectHeight(place.rect)) {
        SymMove(*this, GeoRectFirstCorner(place.rect) - GeoRectFirstCorner(bounds));
    } else {
        SymMapToRect(*this, place.rect);
    }
}

// Links are copied last, so that they can join the copies of their ends.
std::unique_ptr<SymSymbol> GrpGroup::Copy(const SymCopyRequest& request) const {
    auto copy = std::make_unique<GrpGroup>();
    SymCopyAttributes(*copy, *this);
    copy->rect = GetBounds();
    for (const bool links : {false, true}) {
        SymEach(GrpList(*this), [&](const SymSymbol& member) {
            if ((member.AsLink() != nullptr) == links) CopyMember(member, *copy, request);
        });
    }
    return copy;
}

GrpGraph::GrpGraph(MdlModel& shown) : GrpContainer(theClass), model(shown) {
    // A new graph must not count as modified, and IsModified reads its answer from these flags.
    state = {};
}

GrpGraph* GrpGraphOf(const MdlModel& model) {
    // The cast relies on a model's diagram being a GrpGraph, as GrpEnsureGraph makes it. Null
    // stays null.
    return static_cast<GrpGraph*>(model.diagram.get());
}

GrpGraph& GrpEnsureGraph(MdlModel& model) {
    if (!model.diagram) model.diagram = std::make_unique<GrpGraph>(model);
    return *GrpGraphOf(model);
}

std::vector<GrpGraph*> GrpSubGraphs(const MdlModel& model) {
    std::vector<GrpGraph*> graphs;
    for (const MdlModel& subModel : MdlSubModels(model)) {
        if (GrpGraph* graph = GrpGraphOf(subModel)) graphs.push_back(graph);
    }
    return graphs;
}

std::vector<GrpGraph*> GrpAllGraphs(const MdlModel& model) {
    std::vector<GrpGraph*> graphs = GrpSubGraphs(model);
    // When the root has no diagram the list starts with a sub-graph, so the first entry need not
    // be the root's.
    if (GrpGraph* root = GrpGraphOf(MdlGetRoot(model))) graphs.insert(graphs.begin(), root);
    return graphs;
}

// False empties the whole state of each graph, New included, not just Changed.
void GrpSetModifiedAll(const MdlModel& model, bool modified) {
    for (GrpGraph* graph : GrpAllGraphs(model)) graph->SetModified(modified);
}

const SymSymbol* GrpFirstAboveLinks(const GrpContainer& container) {
    for (const SymSymbol& child : container.Children()) {
        // Links count too, so a new link goes beneath the older ones. Null, when no child
        // qualifies, makes Insert put the link on top.
        if (child.object || !child.links.empty() || child.AsContainer() || child.AsLink()) return &child;
    }
    return nullptr;
}

SymList GrpList(const GrpContainer& container) {
    SymList symbols;
    symbols.reserve(container.ChildCount());
    for (SymSymbol& child : container.Children()) {
        if (!child.IsDeleted()) symbols.emplace_back(&child);
    }
    return symbols;
}

SymList GrpListDeep(const GrpContainer& container) {
    SymList all;
    ListDeep(GrpList(container), all);
    return all;
}

SymList GrpCollectSelection(const GrpContainer& container) {
    SymList selection;
    for (SymSymbol& child : container.Children()) {
        if (child.IsSelected()) selection.emplace_back(&child);
    }
    return selection;
}

bool GrpHasSelection(const GrpContainer& container) {
    return std::ranges::any_of(container.Children(), &SymSymbol::IsSelected);
}

SymSymbol* GrpGetSingleSelected(const GrpContainer& container) {
    const SymList selection = GrpCollectSelection(container);
    return selection.size() == 1 ? selection.front().Get() : nullptr;
}

void GrpSelect(const SymList& symbols) {
    SymEach(symbols, [](SymSymbol& symbol) {
        if (!symbol.IsHidden() && !symbol.IsProtected()) SymSelect(symbol);
    });
}

void GrpDeselectAll(const GrpContainer& container) {
    for (SymSymbol& child : container.Children()) SymDeselect(child);
}

// Hidden symbols count here, unlike in GrpContainer::GetBounds; handles that have become null are
// skipped.
GeoRect GrpBoundsOf(const SymList& symbols) {
    GeoRect bounds;
    for (const Handle<SymSymbol> symbol : symbols) {
        if (symbol) bounds = GeoRectUnion(bounds, symbol->GetBounds());
    }
    return bounds;
}

GeoRect GrpGetSelectionBounds(const GrpContainer& container) {
    return GrpBoundsOf(GrpCollectSelection(container));
}

void GrpMoveSymbols(const SymList& symbols, GeoPoint offset) {
    // Declared before the walk, so that it is destroyed after the last symbol has moved.
    const RouteFreeze freeze(symbols);
    SymEach(symbols, [&](SymSymbol& symbol) { SymMove(symbol, offset); });
}

void GrpTransformSymbols(const SymList& symbols, const GeoTransform& transform) {
    const RouteFreeze freeze(symbols);
    SymEach(symbols, [&](SymSymbol& symbol) { SymTransform(symbol, transform); });
}

std::optional<GrpHit> GrpHitTest(GrvView* view, const GrpContainer& container, GeoPoint point) {
    constexpr int32_t kLineTolerance = 5;
    // The bounds are compared with an area, not the bare point, since a handle reaches beyond them
    // and a level line has bounds without height.
    const GeoRect reach = view ? SymHandleReach(*view, point)
                               : GeoRectInflate(GeoRectFromPoints(point, point), kLineTolerance, kLineTolerance);
    std::optional<GrpHit> topmost;
    for (SymSymbol& child : container.Children() | std::views::reverse) {
        // Goes from the top down. After the first hit just the selected children are tried, and
        // the first of them that is hit wins: with C over B over a selected A, all at the point, C
        // is found, B is skipped and A replaces C.
        if ((topmost && !child.IsSelected()) || !GeoRectsIntersect(child.GetBounds(), reach)) continue;
        if (const std::optional<SymHit> hit = SymHitTest(view, child, point)) {
            topmost = GrpHit{*hit, &child};
            if (child.IsSelected()) break;
        }
    }
    return topmost;
}

void GrpPaint(GrvView& view, const GrpContainer& container, const GeoRect& clip) {
    container.Paint(view, clip);
    // A second pass, so that no higher symbol is painted over the handles of a lower one.
    for (const SymSymbol& child : container.Children()) SymPaintMarks(view, child, clip);
}

}  // namespace qv
