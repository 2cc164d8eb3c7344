/*
 * Turns a link's points into a route of horizontal and vertical segments, and converts point lists
 * to and from bytes. LnkNormalizeRoute is the main path: it drops inner points covered by the end
 * symbols, then either builds a loop for a link with both ends on one symbol, or tries a single
 * straight line, or else squares the segments, thins the points and moves the bend clear of the
 * ends. Sums and differences of coordinates are taken in 64 bits and clamped where they become
 * coordinates again.
 */
#include "engine/diagram/symbols/route.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/scope.h"

namespace qv {
namespace {

constexpr std::size_t kBytesPerPoint = 8;
constexpr int32_t kStraightTolerance = 1000;
constexpr int32_t kLoopDistance = 2400;   // From the side that a loop goes round.
constexpr int32_t kLoopClearance = 2000;  // From the two other sides of a narrow symbol.
constexpr int32_t kLoopInset = 1000;
constexpr int32_t kNarrowSymbol = 4000;

int64_t Distance(int32_t a, int32_t b) {
    // Widened first, as the difference of two 32-bit coordinates may not fit in 32 bits.
    return std::abs(int64_t{a} - b);
}

int32_t Shifted(int32_t coordinate, int32_t by) {
    return GeoClamp(int64_t{coordinate} + by);
}

bool IsWide(GeoPoint a, GeoPoint b) {
    // Equal distances count as not wide, so an exact diagonal is treated as vertical.
    return Distance(a.y, b.y) < Distance(a.x, b.x);
}

// Each rule is written for one axis; for the other it runs on the mirror image in the diagonal.
GeoPoint Transposed(GeoPoint point) {
    return {point.y, point.x};
}

GeoRect Transposed(const GeoRect& rect) {
    return {rect.y1, rect.x1, rect.y2, rect.x2};
}

void Transpose(LnkPointList& points) {
    for (GeoPoint& point : points) point = Transposed(point);
}

// Reverses the points now and again when the result goes out of scope, so a rule can assume one
// direction and the caller gets back its own. It refers to the list itself, so points assigned in
// between are turned as well. The result must be kept in a variable.
auto ReverseForScope(LnkPointList& points, bool reverse) {
    const auto turn = [&points, reverse] {
        if (reverse) std::ranges::reverse(points);
    };
    turn();
    return ScopeExit(turn);
}

int32_t ReadCoordinate(std::string_view bytes) {
    uint32_t value = 0;
    // The lowest byte comes first: 10 27 00 00 in hexadecimal gives 0x2710, or 10000. The cast to
    // uint8_t stops a byte above 0x7F from spreading its sign over the others.
    for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<uint8_t>(bytes[i]);
    return static_cast<int32_t>(value);
}

bool IsRedundant(GeoPoint before, GeoPoint middle, GeoPoint after) {
    const auto between = [](int32_t a, int32_t value, int32_t b) {
        return std::min(a, b) < value && value < std::max(a, b);
    };
    if (middle == before || middle == after) return true;
    if (before.x == middle.x && middle.x == after.x) return !between(before.y, middle.y, after.y);
    if (before.y == middle.y && middle.y == after.y) return !between(before.x, middle.x, after.x);
    return false;
}

int32_t LoopSide(int32_t low, int32_t high, bool beyondHigh) {
    return beyondHigh ? Shifted(high, kLoopDistance) : Shifted(low, -kLoopDistance);
}

void RouteLoopSideways(LnkPointList& points, const GeoRect& rect, int32_t side) {
    // Makes `first` the end nearer to y1, so the two arms do not change places.
    const auto order = ReverseForScope(points, Distance(points.back().y, rect.y1) < Distance(points[0].y, rect.y1));
    const GeoPoint first{points.front().x, Shifted(rect.y1, kLoopInset)};
    const GeoPoint last{points.back().x, Shifted(rect.y2, -kLoopInset)};
    // With y from 0 to 5000, both ends at x 3000 and `side` at 8400, the route is (3000, 1000),
    // (8400, 1000), (8400, 4000), (3000, 4000). Below 4000 in height the arms would run too close
    // together, so the loop leaves through the y1 side and returns through the y2 side: from 0 to
    // 3000 it passes y -2000 and 5000.
    if (int64_t{rect.y2} - rect.y1 >= kNarrowSymbol) {
        points = {first, {side, first.y}, {side, last.y}, last};
        return;
    }
    const int32_t below = Shifted(rect.y1, -kLoopClearance);
    const int32_t above = Shifted(rect.y2, kLoopClearance);
    points = {first, {first.x, below}, {side, below}, {side, above}, {last.x, above}, last};
}

void RouteLoopRoundCorner(LnkPointList& points, GeoPoint corner) {
    // The route leaves `first` horizontally and reaches `last` vertically. It is turned when the
    // back is nearer to the corner in x or farther from it in y.
    const auto order =
        ReverseForScope(points, Distance(points.back().x, corner.x) < Distance(points.front().x, corner.x) ||
                                    Distance(points.back().y, corner.y) > Distance(points.front().y, corner.y));
    const GeoPoint first = points.front();
    const GeoPoint last = points.back();
    points = {first, {corner.x, first.y}, corner, {last.x, corner.y}, last};
}

void RouteLoop(LnkPointList& points, const GeoRect& rect) {
    // The mean of the remaining inner points tells where the loop was drawn. Without any, the
    // centre stands in, which leads to OverUnder.
    GeoPoint hint = GeoRectCenter(rect);
    if (const int64_t inner = std::ssize(points) - 2; inner > 0) {
        int64_t x = 0;
        int64_t y = 0;
        for (GeoPoint point : std::span(points).subspan(1, points.size() - 2)) {
            x += point.x;
            y += point.y;
        }
        hint = {GeoClamp(x / inner), GeoClamp(y / inner)};
    }
    // For a symbol from (0, 0) to (6000, 5000), a hint of (9000, 2000) is beyond it in x alone and
    // gives Sideways; (9000, 8000) is beyond it in both and gives Corner. The x range is tested
    // first and includes its borders.
    const LnkLoop loop = hint.x >= rect.x1 && hint.x <= rect.x2   ? LnkLoop::OverUnder
                         : hint.y >= rect.y1 && hint.y <= rect.y2 ? LnkLoop::Sideways
                                                                  : LnkLoop::Corner;
    LnkRouteSelfLoop(points, loop, rect, hint);
}

bool LiesInAnEnd(GeoPoint point, const LnkRouteEnds& ends) {
    return GeoRectContainsPoint(ends.startRect, point) || GeoRectContainsPoint(ends.endRect, point);
}

// Makes a short route that is nearly horizontal or vertical exactly so, unless its anchors forbid it.
bool Straighten(LnkPointList& points, const std::optional<LnkRouteEnds>& ends) {
    if (points.size() > 4 || (ends && ends->anchoredStart && ends->anchoredEnd)) return false;
    GeoPoint first = points.front();
    GeoPoint last = points.back();
    // The coordinate that should become equal: y for a wide route, x otherwise. From (0, 0) to
    // (9000, 600) the y values differ by less than 1000, so without anchors both become 300.
    int32_t GeoPoint::* const across = IsWide(first, last) ? &GeoPoint::y : &GeoPoint::x;
    if (Distance(first.*across, last.*across) >= kStraightTolerance) return false;

    if (ends && ends->anchoredStart) {
        last.*across = first.*across;
        // The free end moves onto the line of the anchored one, but not out of its own symbol.
        // `first` and `last` are copies, so a refusal leaves the route untouched.
        if (!GeoRectContainsPoint(ends->endRect, last)) return false;
    } else if (ends && ends->anchoredEnd) {
        first.*across = last.*across;
        if (!GeoRectContainsPoint(ends->startRect, first)) return false;
    } else {
        first.*across = last.*across = LnkMidpoint(first, last).*across;
    }
    points = {first, last};
    return true;
}

void MakeOrthogonal(LnkPointList& points) {
    // A line of two points needs a bend to become square.
    if (points.size() == 2) points.insert(points.begin() + 1, LnkMidpoint(points[0], points[1]));
    // Begins at the other end if the first segment is slanted. In the loop an inner point takes
    // over the coordinate in which it differs less from the one before; the two ends never move.
    const auto order = ReverseForScope(points, points[0].x != points[1].x && points[0].y != points[1].y);
    const std::size_t last = points.size() - 1;
    for (std::size_t i = 1; i < last; ++i) {
        if (IsWide(points[i - 1], points[i])) {
            points[i].y = points[i - 1].y;
        } else {
            points[i].x = points[i - 1].x;
        }
    }
    // The last bend must also line up with the final point, and may slide only along the segment
    // that leads to it. From (0, 0) to (10000, 4000) this gives the single bend (0, 4000).
    if (points[last - 2].y == points[last - 1].y) {
        points[last - 1].x = points[last].x;
    } else {
        points[last - 1].y = points[last].y;
    }
}

// Moves the bend of a short route out of the end symbols, to halfway between their borders.
void DetourRoundEnds(LnkPointList& points, const LnkRouteEnds& ends) {
    if (points.size() < 3 || points.size() > 4) return;
    if (!LiesInAnEnd(points[1], ends) && !LiesInAnEnd(points[points.size() - 2], ends)) return;
    const GeoPoint first = points.front();
    const GeoPoint last = points.back();
    const bool wide = IsWide(first, last);
    // Where a straight line from `from`, along the route's main direction, crosses the symbol's
    // border; `from` itself if it crosses none.
    const auto leaves = [wide](const GeoRect& rect, GeoPoint from, GeoPoint toward) {
        const GeoPoint along = wide ? GeoPoint{toward.x, from.y} : GeoPoint{from.x, toward.y};
        return LnkSegmentBorderPoint(rect, GeoRectFromPoints(from, along)).value_or(from);
    };
    // Take symbols with x from 0 to 4000 and from 10000 to 14000, and ends at (2000, 3000) and
    // (12000, 5000). The borders are met at x 4000 and 10000, so the route now crosses over at x
    // 7000.
    const GeoPoint middle = LnkMidpoint(leaves(ends.startRect, first, last), leaves(ends.endRect, last, first));
    if (wide) {
        points = {first, {middle.x, first.y}, {middle.x, last.y}, last};
    } else {
        points = {first, {first.x, middle.y}, {last.x, middle.y}, last};
    }
}

}  // namespace

std::string LnkPointsToBlob(std::span<const GeoPoint> points) {
    std::string bytes;
    for (GeoPoint point : points) {
        for (int32_t value : {point.x, point.y}) {
            for (int shift = 0; shift < 32; shift += 8) bytes += static_cast<char>(value >> shift);
        }
    }
    return bytes;
}

std::optional<LnkPointList> LnkPointsFromBlob(std::string_view bytes, int32_t count) {
    // Dividing the size avoids a product that might overflow. Of 20 bytes 2 points can be read,
    // and bytes beyond `count` are ignored.
    if (count < 0 || bytes.size() / kBytesPerPoint < static_cast<std::size_t>(count)) return std::nullopt;
    LnkPointList points(count);
    for (GeoPoint& point : points) {
        point = {ReadCoordinate(bytes), ReadCoordinate(bytes.substr(kBytesPerPoint / 2))};
        bytes.remove_prefix(kBytesPerPoint);
    }
    return points;
}

GeoPoint LnkMidpoint(GeoPoint a, GeoPoint b) {
    // The shift rounds down for negative sums too: -3 and 0 give -2, where a division would give
    // -1.
    return {GeoClamp((int64_t{a.x} + b.x) >> 1), GeoClamp((int64_t{a.y} + b.y) >> 1)};
}

std::optional<GeoPoint> LnkSegmentBorderPoint(const GeoRect& rect, const GeoRect& segment) {
    return GeoSegmentCrossesRectBorder(segment, GeoRectNormalize(rect));
}

bool LnkRemoveRedundantPoints(LnkPointList& points) {
    std::size_t remaining = points.size();
    LnkPointList kept;
    for (GeoPoint point : points) {
        // After a removal the new last point is tested against the same `point`. At least three
        // points remain of a longer route, and its first and last are always kept.
        while (remaining >= 4 && kept.size() >= 2 && IsRedundant(kept[kept.size() - 2], kept.back(), point)) {
            kept.pop_back();
            --remaining;
        }
        kept.push_back(point);
    }
    points.swap(kept);
    // After the swap `kept` holds the old route, so this tells whether any point went.
    return points.size() < kept.size();
}

void LnkRouteSelfLoop(LnkPointList& points, LnkLoop loop, const GeoRect& rect, GeoPoint hint) {
    if (points.empty()) return;
    const GeoPoint center = GeoRectCenter(rect);
    const GeoPoint outside{LoopSide(rect.x1, rect.x2, hint.x >= center.x),
                           LoopSide(rect.y1, rect.y2, hint.y >= center.y)};
    switch (loop) {
        case LnkLoop::Sideways: RouteLoopSideways(points, rect, outside.x); break;
        case LnkLoop::Corner: RouteLoopRoundCorner(points, outside); break;
        case LnkLoop::OverUnder:
            // On the mirror image, above and below become the two sides, so the y of `outside`
            // serves as the side.
            Transpose(points);
            RouteLoopSideways(points, Transposed(rect), outside.y);
            Transpose(points);
            break;
    }
}

bool LnkNormalizeRoute(LnkPointList& points, const std::optional<LnkRouteEnds>& ends) {
    if (points.size() < 2) return false;
    if (ends) {
        // The range given to remove_if leaves out the first and last points, which normally lie in
        // the ends themselves.
        const auto covered = [&](GeoPoint point) { return LiesInAnEnd(point, *ends); };
        points.erase(std::remove_if(points.begin() + 1, points.end() - 1, covered), points.end() - 1);
    }
    if (ends && ends->sameSymbol) {
        RouteLoop(points, ends->startRect);
    } else if (!Straighten(points, ends)) {
        MakeOrthogonal(points);
        LnkRemoveRedundantPoints(points);
        if (ends) DetourRoundEnds(points, *ends);
    }
    // True means that the route was long enough to be handled, not that it changed.
    return true;
}

}  // namespace qv
