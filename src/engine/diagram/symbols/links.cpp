/*
 * Ties each link to the symbols at its two ends and keeps both sides in step: the link holds a
 * handle to either end, and an end symbol lists the link. Attaching and detaching change these
 * ties without touching the points; reattaching an end also moves its point and may change the
 * model object. When a symbol moves, its link ends are carried along while the inner points stay.
 * The route functions at the end build new lists and leave the links as they are.
 */
#include "engine/diagram/symbols/lines.h"

namespace qv {
namespace {

constexpr LnkPlace kEnds[] = {LnkPlace::Start, LnkPlace::End};

std::optional<GeoPoint> CenterOf(const SymSymbol* symbol) {
    return symbol ? std::optional(GeoRectCenter(symbol->GetBounds())) : std::nullopt;
}

// Needs at least two points, or size() - 2 wraps round. With exactly two the span is empty.
std::span<GeoPoint> InnerPoints(LnkPointList& points) {
    return std::span(points).subspan(1, points.size() - 2);
}

// A link with both ends on the symbol is listed once, so both its end points are mapped in one
// pass, before its geometry is updated.
template <typename Map>
void CarryAttachedEnds(const SymSymbol& symbol, Map map) {
    for (const Handle<LnkSymbol> link : symbol.links) {
        if (!link) continue;
        const SymChange change(*link);
        for (const LnkPlace end : kEnds) {
            if (link->EndAt(end) == &symbol) link->PointAt(end) = map(link->PointAt(end));
        }
        link->UpdateGeometry();
    }
}

LnkPointList RouteOf(const LnkSymbol& link, bool reversed) {
    return reversed ? LnkPointList(link.points.rbegin(), link.points.rend()) : link.points;
}

// A symbol's links are mostly let go of in the reverse order of their coming (a symbol that goes takes its links with
// it, the last first), so the search starts at the back: letting go of them all is then linear in their number.
void ForgetLink(std::vector<Handle<LnkSymbol>>& links, LnkSymbol& link) {
    const auto found = std::ranges::find(links.rbegin(), links.rend(), Handle<LnkSymbol>(&link));
    // base() of a reverse iterator lies one past its element, hence the std::next. A link that is
    // not listed changes nothing.
    if (found != links.rend()) links.erase(std::next(found).base());
}

}  // namespace

LnkSymbol::LnkSymbol(const SymClass& symbolClass, SymSymbol& start, SymSymbol& end, LnkPointList route,
                     LnkEndFlags flags)
    : SymPolyline(symbolClass, std::move(route)), endFlags(flags) {
    LnkAttachEnds(*this, start, end);
    // The code that uses InnerPoints and PointAt counts on these two points.
    if (points.size() < 2) points = {GeoRectCenter(start.GetBounds()), GeoRectCenter(end.GetBounds())};
}

SymSymbol* LnkSymbol::OtherEnd(const SymSymbol& symbol) const {
    if (Start() == &symbol) return End();
    return End() == &symbol ? Start() : nullptr;
}

bool LnkSymbol::IsAnchored(LnkPlace place) const {
    return endFlags.Has(place == LnkPlace::Start ? LnkEndFlag::StartAnchored : LnkEndFlag::EndAnchored);
}

bool LnkSymbol::IsMovable(LnkPlace place) const {
    return endFlags.Has(place == LnkPlace::Start ? LnkEndFlag::StartMovable : LnkEndFlag::EndMovable);
}

std::optional<GeoPoint> LnkSymbol::GetStartPoint() const {
    return CenterOf(Start());
}

std::optional<GeoPoint> LnkSymbol::GetEndPoint() const {
    return CenterOf(End());
}

void LnkSymbol::Move(GeoPoint offset) {
    for (GeoPoint& point : InnerPoints(points)) point = point + offset;
    UpdateGeometry();
}

void LnkSymbol::Transform(const GeoTransform& transform) {
    for (GeoPoint& point : InnerPoints(points)) point = GeoTransformPoint(point, transform);
    UpdateGeometry();
}

std::unique_ptr<SymSymbol> LnkSymbol::Copy(const SymCopyRequest& request) const {
    // An end that the request leaves out is taken from this link; without both there is no copy.
    // The points are handed over unchanged, even when the copy joins other symbols.
    SymSymbol* start = request.start ? request.start : Start();
    SymSymbol* end = request.end ? request.end : End();
    if (!start || !end) return nullptr;
    auto copy = std::make_unique<LnkSymbol>(*start, *end, points);
    SymCopyAttributes(*copy, *this);
    return copy;
}

void LnkAttachEnds(LnkSymbol& link, SymSymbol& start, SymSymbol& end) {
    // The old ties go first; otherwise a former end would still list the link, and an end that
    // stays would list it twice.
    LnkDetachEnds(link);
    link.start_ = &start;
    link.end_ = &end;
    start.links.emplace_back(&link);
    if (&end != &start) end.links.emplace_back(&link);
}

void LnkDetachEnds(LnkSymbol& link) {
    SymSymbol* start = link.Start();
    SymSymbol* end = link.End();
    if (start) ForgetLink(start->links, link);
    if (end && end != start) ForgetLink(end->links, link);
    link.start_ = link.end_ = nullptr;
}

void GedReattachLinkEnd(LnkSymbol& link, LnkPlace place, SymSymbol& symbol, GeoPoint point) {
    const bool atStart = place == LnkPlace::Start;
    SymSymbol* start = atStart ? &symbol : link.Start();
    SymSymbol* end = atStart ? link.End() : &symbol;
    if (!start || !end) return;

    // Read now, because LnkAttachEnds below replaces the handle.
    const ObjHeader* formerEnd = link.EndAt(place) ? link.EndAt(place)->Object() : nullptr;
    auto* object = link.Object<ObjLink>();
    // The object follows only if its end still matches the symbol being left. Once the object has
    // its new end, as when LnkPropagateEndToViews calls this, the test fails and just the symbol
    // is moved.
    if (object && symbol.object && symbol.Object() != formerEnd &&
        (atStart ? object->End1() : object->End2()) == formerEnd) {
        ObjSetLinkEnds(*object, atStart ? symbol.Object() : object->End1(), atStart ? object->End2() : symbol.Object());
        ObjMarkModified(*object);
    }

    if (symbol.IsHidden()) SymHide(link);
    const SymChange change(link);
    LnkAttachEnds(link, *start, *end);
    link.PointAt(place) = point;
    link.UpdateGeometry();
}

void LnkReattachLink(LnkSymbol& link, bool force) {
    if (!link.Start() || !link.End()) return;
    // Works on a copy, so that an unforced call that changes nothing never reaches LnkSetPoints.
    LnkPointList points = link.points;
    for (const LnkPlace end : kEnds) {
        const std::optional<GeoPoint> home = end == LnkPlace::Start ? link.GetStartPoint() : link.GetEndPoint();
        GeoPoint& point = end == LnkPlace::Start ? points.front() : points.back();
        const bool stays = !force && !link.IsAnchored(end) && GeoRectContainsPoint(link.EndAt(end)->GetBounds(), point);
        if (home && !stays) point = *home;
    }
    if (force || points != link.points) LnkSetPoints(link, std::move(points));
}

void SymMoveAttachedLinks(SymSymbol& symbol, GeoPoint offset) {
    CarryAttachedEnds(symbol, [&](GeoPoint point) { return point + offset; });
}

void SymTransformAttachedLinks(SymSymbol& symbol, const GeoTransform& transform) {
    CarryAttachedEnds(symbol, [&](GeoPoint point) { return GeoTransformPoint(point, transform); });
}

LnkPointList LnkCopyRouteFrom(const LnkSymbol& link, const SymSymbol& from, const SymSymbol& to) {
    LnkPointList route = RouteOf(link, link.End() == &from);
    route.back() = GeoRectCenter(to.rect);
    return route;
}

LnkPointList LnkJoinRoutes(const LnkSymbol& linkA, const LnkSymbol& linkB, const SymSymbol& endA, const SymSymbol& endB,
                           const SymSymbol& middle) {
    // Both routes are turned to run from endA through `middle` to endB. Between different ends,
    // A's last point goes to the centre of `middle` and B's first is dropped: 3 and 3 points give
    // 5. If both ends are one symbol, the two meeting points are kept, giving 6.
    const bool meetInTheMiddle = &endA != &endB;
    LnkPointList route = RouteOf(linkA, linkA.Start() != &endA);
    const LnkPointList rest = RouteOf(linkB, linkB.Start() == &endB);
    if (meetInTheMiddle) route.back() = GeoRectCenter(middle.rect);
    route.insert(route.end(), rest.begin() + (meetInTheMiddle ? 1 : 0), rest.end());
    return route;
}

}  // namespace qv
