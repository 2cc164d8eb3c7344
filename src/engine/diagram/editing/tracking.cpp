/*
 * Follows a drag in a GrvTrackState without touching the diagram. A state is made at the press,
 * GrvUpdateTracking takes each new pointer position, and GrvDrawTrackFeedback shows the result.
 * Lines and rectangles are computed anew from the anchor and the press point every time, whereas
 * point lists change by the step since the last update. Feedback is drawn in XOR, so drawing the
 * same state a second time removes it; it has to be drawn once more before the state changes.
 */
#include "engine/diagram/editing/tracking.h"

namespace qv {
namespace {

constexpr int32_t kCrossHairReach = 5120;

// Differences are taken in 64 bits, as two distant coordinates could overflow. Equal distances
// count as vertical.
bool IsMostlyHorizontal(GeoPoint a, GeoPoint b) {
    return GeoAbs(int64_t{b.y} - a.y) < GeoAbs(int64_t{b.x} - a.x);
}

// The point, moved the shorter way to where it lies level with `fixed` or straight above or below it.
GeoPoint LinedUp(GeoPoint point, GeoPoint fixed) {
    return IsMostlyHorizontal(point, fixed) ? GeoPoint{point.x, fixed.y} : GeoPoint{fixed.x, point.y};
}

// An inner neighbour follows the point; the ends of the list stay, and hold the point back.
void GrvOrthoAroundPoint(LnkPointList& points, std::size_t index, GeoPoint old) {
    const std::size_t last = points.size() - 1;
    if (index == 0 || index == last) {
        points[index] = LinedUp(points[index], points[index == 0 ? 1 : last - 1]);
        return;
    }
    for (const std::size_t neighbour : {index - 1, index + 1}) {
        const auto axis = old.x == points[neighbour].x ? &GeoPoint::x : &GeoPoint::y;
        if (neighbour == 0 || neighbour == last) {
            points[index].*axis = points[neighbour].*axis;
        } else {
            points[neighbour].*axis = points[index].*axis;
        }
    }
}

// Inner points, and all points of a figure that is no link, go anywhere. A link's end moves only
// if it isn't anchored and the new position still hits its symbol.
bool MayGo(const GrvTrackState& track, std::size_t index, GeoPoint point) {
    if (!track.link || (index != 0 && index != track.points.size() - 1)) return true;
    const LnkPlace end = index == 0 ? LnkPlace::Start : LnkPlace::End;
    const SymSymbol* symbol = track.link->EndAt(end);
    return symbol && !track.link->IsAnchored(end) && SymHitsLinkPoint(*symbol, *track.link, point);
}

void MovePoint(GrvTrackState& track, std::size_t index, GeoPoint offset) {
    const GeoPoint moved = track.points[index] + offset;
    if (MayGo(track, index, moved)) track.points[index] = moved;
}

// A closed figure holds its first point again as its last, so whichever of the two moved is copied
// to the other.
void KeepClosed(GrvTrackState& track, std::size_t moved) {
    if (!track.closed) return;
    if (moved == 0) track.points.back() = track.points.front();
    if (moved == track.points.size() - 1) track.points.front() = track.points.back();
}

void DragSegment(GrvTrackState& track, GeoPoint offset) {
    const auto end = static_cast<std::size_t>(track.segment);
    if (track.constraint == GrvConstraint::Orthogonal) {
        (track.points[end].x == track.points[end - 1].x ? offset.y : offset.x) = 0;
    }
    for (const std::size_t index : {end - 1, end}) {
        MovePoint(track, index, offset);
        KeepClosed(track, index);
    }
}

void DragPoint(GrvTrackState& track, GeoPoint offset) {
    const auto index = static_cast<std::size_t>(track.handle);
    // Read before the move, since GrvOrthoAroundPoint needs the former position to tell the
    // directions apart.
    const GeoPoint old = track.points[index];
    MovePoint(track, index, offset);
    if (track.constraint == GrvConstraint::Orthogonal) GrvOrthoAroundPoint(track.points, index, old);
    // Comes last, because the lining up above may have shifted the point once more.
    KeepClosed(track, index);
}

GeoPoint NextCorner(const GrvTrackState& track, GeoPoint after) {
    return track.constraint == GrvConstraint::Orthogonal ? LinedUp(track.point, after) : track.point;
}

void UpdatePoints(GrvTrackState& track, GeoPoint offset) {
    const auto count = std::ssize(track.points);
    // The code below reads the last point but one.
    if (count < 2) return;
    if (track.drawingNew) {
        track.points.back() = NextCorner(track, track.points[count - 2]);
    } else if (track.handle >= 0 && track.handle < count) {
        DragPoint(track, offset);
    } else if (track.segment > 0 && track.segment < count) {
        DragSegment(track, offset);
    }
}

// For (0, 0) to (100, 10) with the second end dragged by (20, 5) under the orthogonal constraint,
// the end reaches (120, 15) and is then levelled to (120, 0).
GeoRect DraggedLine(const GrvTrackState& track) {
    GeoPoint offset = track.point - track.pressPoint;
    if (track.constraint == GrvConstraint::Horizontal) offset.y = 0;
    if (track.constraint == GrvConstraint::Vertical) offset.x = 0;
    if (track.handle == kWholeShape) return GeoRectOffset(track.anchor, offset.x, offset.y);

    GeoPoint first = GeoRectFirstCorner(track.anchor);
    GeoPoint second = GeoRectSecondCorner(track.anchor);
    GeoPoint& dragged = track.handle == 0 ? first : second;
    GeoPoint& other = track.handle == 0 ? second : first;
    // Taken before the ends move: `dragged` and `other` are references into the same two points. A
    // symmetric drag levels on the midpoint, which stays put, any other on the end that isn't
    // dragged.
    const GeoPoint level = track.resize.symmetric ? LnkMidpoint(first, second) : other;
    dragged = dragged + offset;
    if (track.resize.symmetric) other = other - offset;
    if (track.constraint == GrvConstraint::Orthogonal) {
        const auto axis = IsMostlyHorizontal(first, second) ? &GeoPoint::y : &GeoPoint::x;
        first.*axis = second.*axis = level.*axis;
    }
    return GeoRectFromPoints(first, second);
}

void DrawCrossHair(GrvView& view, GeoPoint at) {
    GrvXorLine(view, at - GeoPoint{kCrossHairReach, 0}, at + GeoPoint{kCrossHairReach, 0});
    GrvXorLine(view, at - GeoPoint{0, kCrossHairReach}, at + GeoPoint{0, kCrossHairReach});
}

// Between two presses a new list shows where its next segment would go.
void DrawPoints(GrvView& view, const GrvTrackState& track) {
    GrvXorPolyline(view, track.points);
    if (!track.drawingNew) return;
    // During a drag the last point already lies at the next corner, and a preview from there would
    // have no length.
    const bool isDragging = track.points.back() == NextCorner(track, track.points[track.points.size() - 2]);
    if (!isDragging) GrvXorLine(view, track.points.back(), NextCorner(track, track.points.back()));
}

GrvTrackState Begin(GrvTrackKind kind, GeoPoint at, const GeoRect& shape, int handle = kWholeShape) {
    // `current` starts equal to `anchor`, so a release without any move yields the original shape.
    return {.kind = kind, .anchor = shape, .current = shape, .handle = handle, .pressPoint = at, .point = at};
}

}  // namespace

GrvTrackState GrvTrackPoint(GeoPoint at) {
    return Begin(GrvTrackKind::Point, at, GeoRectFromPoints(at, at));
}

GrvTrackState GrvTrackCrossHair(GeoPoint at) {
    return Begin(GrvTrackKind::CrossHair, at, GeoRectFromPoints(at, at));
}

GrvTrackState GrvTrackLine(GeoPoint at, const GeoRect& line, int handle, bool symmetric) {
    GrvTrackState track = Begin(GrvTrackKind::Line, at, line, handle);
    track.resize.symmetric = symmetric;
    return track;
}

GrvTrackState GrvTrackRect(GeoPoint at, const GeoRect& rect, int handle, GeoResizeOptions options, GrvTrackKind kind) {
    GrvTrackState track = Begin(kind, at, rect, handle);
    track.resize = options;
    return track;
}

GrvTrackState GrvTrackRectHere(GeoPoint at, GeoResizeOptions options, GrvTrackKind kind) {
    // An empty rectangle held by its bottom right corner opens out from the press point.
    return GrvTrackRect(at, GeoRectFromPoints(at, at), static_cast<int>(GeoHandle::BottomRight), options, kind);
}

GrvTrackState GrvTrackPoints(GeoPoint at, const LnkPointSymbol& symbol, SymHit hit) {
    GrvTrackState track = Begin(GrvTrackKind::Points, at, {}, hit.handle);
    // A copy: the symbol keeps its own points until the release.
    track.points = symbol.points;
    track.segment = hit.part;
    track.closed = symbol.IsClosed();
    track.link = symbol.AsLink();
    return track;
}

GrvTrackState GrvTrackNewPoints(GeoPoint at) {
    GrvTrackState track = Begin(GrvTrackKind::Points, at, {});
    // The first point is fixed, while the second follows the pointer.
    track.points = {at, at};
    track.drawingNew = true;
    return track;
}

void GrvSetTrackConstraint(GrvTrackState& track, LnkLineStyle style) {
    const bool isRouted = style.HasAny({LnkLineFlag::Routed, LnkLineFlag::Rounded});
    track.constraint = isRouted ? GrvConstraint::Orthogonal : GrvConstraint::Free;
}

void GrvUpdateTracking(GrvTrackState& track, GeoPoint point) {
    // The new position is stored before the switch, since DraggedLine and NextCorner read it from
    // the state. The step is taken against the one before.
    const GeoPoint offset = point - std::exchange(track.point, point);
    track.dragged = true;
    switch (track.kind) {
        case GrvTrackKind::Point:
        case GrvTrackKind::CrossHair: break;
        case GrvTrackKind::Line: track.current = DraggedLine(track); break;
        case GrvTrackKind::Points: UpdatePoints(track, offset); break;
        case GrvTrackKind::Rect:
        case GrvTrackKind::Ellipse:
        case GrvTrackKind::RoundRect: {
            const GeoHandle handle = track.handle == kWholeShape ? GeoHandle::Whole : GeoHandle(track.handle);
            track.current = GeoResizeByHandle(track.anchor, handle, track.pressPoint, point, track.resize);
            break;
        }
    }
}

// After a press at P the list is P, P. Adding Q moves the second point, giving P, Q; adding R then
// appends, giving P, Q, R. The closing update lines the new point up if the constraint asks for
// it. A second press on the last point adds nothing.
void GrvTrackAddPoint(GrvTrackState& track, GeoPoint point) {
    LnkPointList& points = track.points;
    if (point == points.back()) return;
    // A first press without a drag has left its point twice.
    if (points.back() != points[points.size() - 2]) points.push_back(point);
    GrvUpdateTracking(track, point);
}

void GrvDrawTrackFeedback(GrvView& view, const GrvTrackState& track) {
    // Drawn ahead of the test below, so the cross hair shows before the pointer has moved.
    if (track.kind == GrvTrackKind::CrossHair) DrawCrossHair(view, track.point);
    if (!track.dragged) return;
    const GeoRect& shape = track.current;
    if (track.resize.symmetric) GrvDrawHandle(view, GeoRectCenter(shape), true);
    switch (track.kind) {
        case GrvTrackKind::Point:
        case GrvTrackKind::CrossHair: break;
        case GrvTrackKind::Line: GrvXorLine(view, GeoRectFirstCorner(shape), GeoRectSecondCorner(shape)); break;
        case GrvTrackKind::Rect: GrvXorRect(view, shape); break;
        case GrvTrackKind::Ellipse: GrvXorEllipse(view, shape); break;
        case GrvTrackKind::RoundRect: GrvXorRoundRect(view, shape); break;
        case GrvTrackKind::Points: DrawPoints(view, track); break;
    }
}

}  // namespace qv
