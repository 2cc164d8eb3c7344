/*
 * Finds where a segment crosses another segment, the border of a rectangle or the outline of an
 * ellipse. A segment is a GeoRect running from its first corner to its second, in any direction.
 * Two segments are solved as endless lines, and the point counts only if it lies near both; the
 * rectangle test sorts out the plain cases by outcodes and then reuses this for its four borders.
 * The ellipse is solved on its own, by its equation. An empty result means no crossing.
 */
#include <cmath>

#include "engine/core/flags.h"
#include "engine/diagram/geometry/geometry.h"

namespace qv {
namespace {

constexpr int32_t kTolerance = 5;

// A segment, made exactly vertical or horizontal when it nearly is, and the line y = slope x + intercept through it.
struct Line {
    explicit Line(const GeoRect& segment) : ends(segment) {
        // GeoRectWidth counts both ends, so one less is the distance. A segment from (0, 0) to (5,
        // 100) becomes vertical at x = 5. One that is short both ways shrinks to a point and
        // counts as vertical.
        if (GeoRectWidth(ends) - 1 <= kTolerance) ends.x1 = ends.x2;
        if (GeoRectHeight(ends) - 1 <= kTolerance) ends.y1 = ends.y2;
        // A vertical line keeps slope 0 and has no usable y for an x, so At must not be called on
        // it; Crossing tests for that first.
        if (IsVertical()) return;
        slope = static_cast<float>((static_cast<double>(ends.y1) - ends.y2) / (static_cast<double>(ends.x1) - ends.x2));
        intercept = static_cast<float>(ends.y1 - double{slope} * ends.x1);
    }

    bool IsVertical() const { return ends.x1 == ends.x2; }
    GeoPoint At(int32_t x) const {
        return {x, slope == 0 ? ends.y1 : GeoTruncate(double{slope} * x + intercept + 0.5)};
    }
    // Normalizing comes first because inflating a rectangle with reversed corners would shrink it.
    // The margin also gives a flat line some thickness, so rounding does not lose the point.
    bool Reaches(GeoPoint point) const {
        return GeoRectContainsPoint(GeoRectInflate(GeoRectNormalize(ends), kTolerance, kTolerance), point);
    }

    GeoRect ends;
    float slope = 0;
    float intercept = 0;
};

std::optional<GeoPoint> Crossing(const Line& a, const Line& b) {
    if (a.IsVertical()) return b.IsVertical() ? std::nullopt : std::optional(b.At(a.ends.x1));
    if (b.IsVertical()) return a.At(b.ends.x1);
    // Parallel lines give no point, even when they coincide.
    if (a.slope == b.slope) return std::nullopt;
    // Equal y on both lines gives x: for y = x and y = -x + 10 it is (10 - 0) / (1 + 1) = 5. The y
    // is then taken from a horizontal line if there is one, since that is exact.
    const int32_t x = GeoTruncate((double{b.intercept} - a.intercept) / (double{a.slope} - b.slope) + 0.5);
    return (b.slope == 0 ? b : a).At(x);
}

enum class Beyond { Left = 1, Right = 2, Bottom = 4, Top = 8 };
using GeoOutcode = Flags<Beyond>;

// A point on a border counts as beyond it.
GeoOutcode OutcodeOf(GeoPoint point, const GeoRect& ordered) {
    GeoOutcode code;
    code.Set(Beyond::Left, point.x <= ordered.x1);
    code.Set(Beyond::Right, point.x >= ordered.x2);
    code.Set(Beyond::Bottom, point.y <= ordered.y1);
    code.Set(Beyond::Top, point.y >= ordered.y2);
    return code;
}

struct Ellipse {
    // The half-axes are one more than the distance from the centre to the edge, so they are never
    // zero and the middle of each edge lies inside. For x from 0 to 10 the centre is 5 and a is 6.
    explicit Ellipse(const GeoRect& rect)
        : center(GeoRectCenter(rect)), a(1.0 + GeoRectRight(rect) - center.x), b(1.0 + GeoRectTop(rect) - center.y) {}

    bool IsFlat() const { return a <= 2 || b <= 2; }

    // Below 1 inside, 1 on the outline.
    double Level(GeoPoint point) const {
        const GeoPoint offset = point - center;
        return std::pow(offset.x / a, 2) + std::pow(offset.y / b, 2);
    }

    GeoPoint center;
    double a;
    double b;
};

// Flattens a segment at least 1024 times as long one way as the other: 2048 by 2 becomes
// horizontal, 2047 by 2 stays. An exactly vertical one passes unchanged, and what remains sloping
// has a nonzero run to divide by.
GeoRect SnappedToAxis(GeoRect segment) {
    constexpr int64_t kSteepness = 1024;
    const int64_t width = GeoRectWidth(segment) - 1;
    const int64_t height = GeoRectHeight(segment) - 1;
    if (width >= kSteepness * height) {
        segment.y2 = segment.y1;
    } else if (height >= kSteepness * width) {
        segment.x2 = segment.x1;
    }
    return segment;
}

GeoPoint VerticalCrossing(const Ellipse& ellipse, const GeoRect& segment) {
    const double x = static_cast<double>(segment.x1) - ellipse.center.x;
    // The root is real because the caller has made sure that one end, and so this x, lies within
    // the ellipse. If the upper point is off the segment, the lower one is returned for the caller
    // to check.
    const double rise = ellipse.b * std::sqrt(ellipse.a * ellipse.a - x * x) / ellipse.a;
    const GeoPoint upper{segment.x1, GeoTruncate(ellipse.center.y + rise)};
    return GeoRectContainsPoint(segment, upper) ? upper : GeoPoint{segment.x1, GeoTruncate(ellipse.center.y - rise)};
}

// Puts the line y = slope x + intercept, taken from the centre, into the ellipse's equation.
GeoPoint SlopingCrossing(const Ellipse& ellipse, const GeoRect& segment) {
    const GeoPoint run = GeoRectSecondCorner(segment) - GeoRectFirstCorner(segment);
    const GeoPoint start = GeoRectFirstCorner(segment) - ellipse.center;
    const double slope = static_cast<double>(run.y) / run.x;
    const double intercept = start.y - slope * start.x;
    const double a2 = ellipse.a * ellipse.a;
    const double b2 = ellipse.b * ellipse.b;
    // These are the factors of square * x^2 + linear * x + a2 * (intercept^2 - b2) = 0, with x
    // measured from the centre.
    const double square = b2 + a2 * slope * slope;
    const double linear = 2 * a2 * slope * intercept;
    const double root = std::sqrt(linear * linear - 4 * square * a2 * (intercept * intercept - b2));

    // The larger solution is tried first. With centre (5, 5) and both half-axes 6, a segment from
    // (5, 5) to (-10, 5) first gives x = 11, which is off it, and then -1.
    double x = (root - linear) / (2 * square);
    const int32_t rightmost = GeoTruncate(ellipse.center.x + x);
    if (rightmost < GeoRectLeft(segment) || rightmost > GeoRectRight(segment)) x = (-linear - root) / (2 * square);
    return {GeoTruncate(ellipse.center.x + x), GeoTruncate(ellipse.center.y + intercept + slope * x)};
}

}  // namespace

std::optional<GeoPoint> GeoSegmentIntersect(const GeoRect& a, const GeoRect& b) {
    const Line first(a);
    const Line second(b);
    const std::optional<GeoPoint> point = Crossing(first, second);
    return point && first.Reaches(*point) && second.Reaches(*point) ? point : std::nullopt;
}

std::optional<GeoPoint> GeoSegmentCrossesRectBorder(const GeoRect& segment, const GeoRect& ordered) {
    const GeoOutcode first = OutcodeOf(GeoRectFirstCorner(segment), ordered);
    const GeoOutcode second = OutcodeOf(GeoRectSecondCorner(segment), ordered);
    // Two ends beyond the same side cannot cross, and neither can two ends strictly inside.
    if (first.HasAny(second) || (first | second).IsEmpty()) return std::nullopt;

    const auto [x1, y1, x2, y2] = ordered;
    const GeoRect borders[] = {{x1, y1, x2, y1}, {x2, y1, x2, y2}, {x1, y2, x2, y2}, {x1, y1, x1, y2}};
    // The first border that matches wins, not the one nearest the segment's start: a vertical
    // segment right through gives its point on the y1 side.
    for (const GeoRect& border : borders) {
        if (const auto point = GeoSegmentIntersect(border, segment)) return point;
    }
    return std::nullopt;
}

bool GeoSegmentMeetsRect(const GeoRect& segment, const GeoRect& ordered) {
    return OutcodeOf(GeoRectFirstCorner(segment), ordered).IsEmpty() ||
           OutcodeOf(GeoRectSecondCorner(segment), ordered).IsEmpty() ||
           GeoSegmentCrossesRectBorder(segment, ordered).has_value();
}

bool GeoPointInEllipse(const GeoRect& rect, GeoPoint point) {
    const Ellipse ellipse(rect);
    return GeoRectContainsPoint(rect, point) && (ellipse.IsFlat() || ellipse.Level(point) <= 1);
}

std::optional<GeoPoint> GeoEllipseSegmentCrossing(const GeoRect& rect, const GeoRect& segment) {
    const Ellipse ellipse(rect);
    if (ellipse.IsFlat()) return ellipse.center;

    const GeoRect line = SnappedToAxis(segment);
    const bool startsInside = ellipse.Level(GeoRectFirstCorner(line)) < 1;
    // Exactly one end must be inside. A segment that passes right through with both ends outside
    // gives nothing.
    if (startsInside == (ellipse.Level(GeoRectSecondCorner(line)) < 1)) return std::nullopt;

    const GeoPoint point = line.x1 == line.x2 ? VerticalCrossing(ellipse, line) : SlopingCrossing(ellipse, line);
    return GeoRectContainsPoint(line, point) ? std::optional(point) : std::nullopt;
}

}  // namespace qv
