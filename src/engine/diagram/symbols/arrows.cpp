/*
 * Places and draws the heads of lines from a table of shapes indexed by style. A shape is
 * described with its tip at the origin, and a placement turns it toward the neighbouring point of
 * the line and moves it to the tip. Placing stores the tip, direction, base and bounds in the
 * arrow; drawing reads the stored tip and direction again, so an arrow has to be placed before it
 * is drawn.
 */
#include "engine/diagram/symbols/arrows.h"

namespace qv {
namespace {

// The frames in the table allow for this radius and for the reach of the bar: a ring centred at
// 800 ends at 1062. A change here needs the frames changed too.
constexpr int32_t kRingRadius = 262;
constexpr int32_t kBarReach = 412;

// A head with its point at the origin and its axis along x, back along the line.
struct LnkArrowShape {
    // The table fills these fields by position in several rows, so their order matters.
    int32_t axisLength = 0;
    GeoRect frame;
    std::vector<GeoPoint> outline;
    bool closed = true;
    bool filled = false;
    std::optional<int32_t> ringCenter;
    std::optional<int32_t> bar;
};

const LnkArrowShape& ShapeOf(int32_t style) {
    static const auto shapes = [] {
        const GeoRect longFrame{0, -225, 1000, 225};
        const GeoRect shortFrame{0, -225, 500, 225};
        const std::vector<GeoPoint> longTriangle{{0, 0}, {1000, 225}, {1000, -225}};
        const std::vector<GeoPoint> shortTriangle{{0, 0}, {500, 225}, {500, -225}};
        // Negative x lies beyond the tip, away from the line. The first point is repeated at the
        // end because this outline is drawn as an open polyline.
        const std::vector<GeoPoint> crowsFoot{{-1000, 700}, {1000, 0}, {-1000, -700}, {-1000, 700}};
        const std::vector<GeoPoint> dependency{{1000, 500}, {2000, 0}, {1000, -500}};

        std::array<LnkArrowShape, kArrowStyleCount> table;
        table[kArrowFilled] = {1000, longFrame, longTriangle, true, true};
        table[kArrowFilledShort] = {500, shortFrame, shortTriangle, true, true};
        table[kArrowBarbed] = {1000, longFrame, {{0, 0}, {1000, 225}, {800, 0}, {1000, -225}}, true, true};
        table[kArrowHollow] = {1000, longFrame, longTriangle};
        table[kArrowHollowShort] = {500, shortFrame, shortTriangle};
        // A copy, so it has to follow the assignment of the hollow head.
        table[kArrowHollowShort + 1] = table[kArrowHollow];
        table[kArrowOneOptional] = {.axisLength = 800, .frame = {0, -262, 1062, 262}, .ringCenter = 800};
        table[kArrowOneMandatory] = {.axisLength = 800, .frame = {700, -412, 1000, 412}, .bar = 1000};
        table[kArrowManyOptional] = {1262, {-1000, -800, 1525, 800}, crowsFoot, false, false, 1262};
        table[kArrowManyMandatory] = {1000, {-1000, -800, 1100, 800}, crowsFoot, false, false, {}, 1000};
        table[kArrowDependentOptional] = {2525, {1000, -500, 2525, 500}, dependency, true, false, 2262};
        table[kArrowDependentMandatory] = {2000, {1000, -500, 2100, 500}, dependency, true, false, {}, 2000};
        return table;
    }();
    // Styles without a row keep an empty shape and draw nothing. A style outside the table,
    // negative ones included, throws std::out_of_range.
    return shapes.at(style);
}

// From a shape's own coordinates to the diagram's.
class Placement {
public:
    explicit Placement(const SymArrow& arrow) : tip_(arrow.tip) {
        const double dx = static_cast<double>(arrow.toward.x) - tip_.x;
        const double dy = static_cast<double>(arrow.toward.y) - tip_.y;
        // When both points coincide there is no direction, and the head keeps the default one
        // along positive x.
        if (const double length = std::hypot(dx, dy); length > 0) {
            cosine_ = dx / length;
            sine_ = dy / length;
        }
    }

    GeoPoint operator()(GeoPoint point) const {
        // With the line going straight up, cosine is 0 and sine is 1, so (1000, 225) lands at
        // (-225, 1000) from the tip.
        return tip_ + GeoPoint{GeoRoundFloat(point.x * cosine_ - point.y * sine_),
                               GeoRoundFloat(point.x * sine_ + point.y * cosine_)};
    }

private:
    GeoPoint tip_;
    double cosine_ = 1;
    double sine_ = 0;
};

void DrawOutline(GrvView& view, const LnkArrowShape& shape, const Placement& place) {
    std::vector<GeoPoint> points;
    std::ranges::transform(shape.outline, std::back_inserter(points), place);
    // Replaces the brush the caller has just selected, so a filled head is black when colours are
    // off.
    if (shape.filled && !view.context.colorMode) GdcSelectBlackBrush(view.context);
    if (shape.closed) {
        GrvDrawPolygon(view, points);
    } else {
        GrvDrawPolyline(view, points);
    }
}

}  // namespace

void SymArrowPlaceShape(SymArrow& arrow, GeoPoint tip, GeoPoint toward) {
    arrow.tip = tip;
    arrow.toward = toward;
    const LnkArrowShape& shape = ShapeOf(arrow.style);
    const Placement place(arrow);
    const auto [left, bottom, right, top] = shape.frame;
    arrow.base = place({shape.axisLength, 0});
    // Both diagonals are needed: turned by 45 degrees, one diagonal of a square becomes a vertical
    // line and alone would give bounds without breadth.
    arrow.rect = GeoRectUnion(GeoRectNormalize(GeoRectFromPoints(place({left, top}), place({right, bottom}))),
                              GeoRectNormalize(GeoRectFromPoints(place({right, top}), place({left, bottom}))));
}

void SymArrowDraw(GrvView& view, const SymArrow& arrow, const GdiPen& linePen, Color fill) {
    if (linePen && linePen->style == GdiPenStyle::Invisible) return;
    const LnkArrowShape& shape = ShapeOf(arrow.style);
    const Placement place(arrow);
    GrvSelectPen(view, GdiGetPen(GdiPenStyle::Solid, GdiPenColor(linePen)));
    GrvSelectBrush(view, GdiGetBrush(GdiBrushStyle::Solid, shape.filled ? fill : kWhite));

    if (!shape.outline.empty()) DrawOutline(view, shape, place);
    if (shape.bar) GrvDrawLine(view, place({*shape.bar, -kBarReach}), place({*shape.bar, kBarReach}));
    if (shape.ringCenter) {
        // The ring comes after the outline, so its filled interior covers what lies beneath.
        const GeoPoint center = place({*shape.ringCenter, 0});
        GrvDrawEllipse(view, GeoRectInflate(GeoRectFromPoints(center, center), kRingRadius, kRingRadius));
    }
}

}  // namespace qv
