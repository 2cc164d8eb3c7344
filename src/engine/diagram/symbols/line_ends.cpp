/*
 * Works out where the heads and labels of a line go from its points and the borders of the symbols
 * at its ends. LnkPlaceOrnaments places the heads first, because a label is measured from the base
 * of a head. End labels lie part of the way along the outer segment, and a middle label lies at
 * the middle corner or on the middle segment. Each is moved off the line or the symbol where it
 * would not fit. A larger y is higher up.
 */
#include "engine/diagram/symbols/line_ends.h"

#include "engine/diagram/symbols/shapes.h"

namespace qv {
namespace {

constexpr int64_t kFlatSlope = 4;  // A segment is nearly horizontal when it runs this many times as far as it rises.
constexpr int64_t kSteepRise = 400;
constexpr int64_t kMiddleLabelGap = 150;

// Wide enough for any difference of coordinates.
struct Point {
    Point(GeoPoint point) : x(point.x), y(point.y) {}
    Point(int64_t atX, int64_t atY) : x(atX), y(atY) {}

    int64_t x;
    int64_t y;
};

bool IsNearlyHorizontal(Point a, Point b) {
    // Strict: a run of 400 with a rise of 99 passes (396 < 400), a rise of 100 does not. Two equal
    // points never pass, so a true result also means that the x values differ.
    return kFlatSlope * std::abs(b.y - a.y) < std::abs(b.x - a.x);
}

LnkPlace Opposite(LnkPlace end) {
    return end == LnkPlace::Start ? LnkPlace::End : LnkPlace::Start;
}

// The line's points, counted from one of its ends.
GeoPoint FromEnd(const SymPolyline& line, LnkPlace end, std::size_t index) {
    // With four points, index 1 from the End is points[2].
    return line.points[end == LnkPlace::Start ? index : line.points.size() - 1 - index];
}

// Where the line comes out of the symbol at that end.
GeoPoint VisibleEnd(const SymPolyline& line, LnkPlace end) {
    const SymSymbol* symbol = line.AsLink() ? line.AsLink()->EndAt(end) : nullptr;
    const GeoPoint point = FromEnd(line, end, 0);
    // Without a symbol, or when its border is not met on the way to the next point, the line's own
    // end point serves.
    return symbol ? symbol->BorderPoint(GeoRectFromPoints(point, FromEnd(line, end, 1))).value_or(point) : point;
}

// And where it comes out of its head.
GeoPoint FreeEnd(const SymPolyline& line, LnkPlace end) {
    // The base is current only after SymArrowAttach has run for the present points.
    return line.Arrow(end) ? line.Arrow(end)->base : VisibleEnd(line, end);
}

void SymArrowAttach(const SymPolyline& line, LnkPlace place, SymArrow& arrow) {
    if (place != LnkPlace::Middle) {
        SymArrowPlaceShape(arrow, VisibleEnd(line, place), FromEnd(line, place, 1));
        return;
    }
    const std::size_t half = line.points.size() / 2;
    const GeoPoint before = line.points[half - 1];
    // An odd count has a middle point, and the head's tip goes there: points[2] of five. An even
    // count has a middle segment, and the tip goes halfway along it: between points[1] and
    // points[2] of four.
    const bool onPoint = line.points.size() % 2 == 1;
    SymArrowPlaceShape(arrow, onPoint ? line.points[half] : LnkMidpoint(before, line.points[half]), before);
}

// A third or a quarter of the way along the end's segment; pushed out and aside when it would cover the symbol.
Point EndLabelCenter(const SymPolyline& line, LnkPlace end, GeoSize label) {
    const bool straight = line.points.size() == 2;
    const Point a = FreeEnd(line, end);
    const Point b = straight ? FreeEnd(line, Opposite(end)) : FromEnd(line, end, 1);
    const Point next = straight ? b : FromEnd(line, end, 2);
    const int64_t share = straight ? 4 : 3;
    Point center{a.x + (b.x - a.x) / share, a.y + (b.y - a.y) / share};
    // A steep segment, or one where the label has room beside the symbol, keeps the label centred
    // on the line.
    if (!IsNearlyHorizontal(a, center) || std::abs(center.x - a.x) >= label.width / 2) return center;

    center.x = a.x + (a.x > center.x ? -1 : 1) * int64_t{label.width / 2};
    if (center.y - a.y < kSteepRise) {
        // The division cannot be by zero, as the segment is nearly horizontal here. On a straight
        // line from (0,0) to (400,40) with a label 300 by 100, the centre (100,10) moves to x =
        // 150, where the line is at 15, and then up by 50 to (150,65).
        center.y = a.y + (b.y - a.y) * (center.x - a.x) / (b.x - a.x);
        center.y += (next.y - b.y < b.y - a.y ? 1 : -1) * int64_t{label.height / 2};
    }
    return center;
}

Point CornerLabelCenter(Point before, Point corner, Point after, GeoSize label) {
    // The label goes right and down where the line bends upwards, otherwise left and up. From
    // (0,0) over (100,0) to (100,200) with a label 40 high, the shift is 20 and the centre
    // (120,-20).
    const int64_t shift = (after.y - corner.y > corner.y - before.y ? 1 : -1) * int64_t{label.height / 2};
    return {corner.x + shift, corner.y - shift};
}

Point MiddleLabelCenter(const SymPolyline& line, GeoSize label) {
    const LnkPointList& points = line.points;
    const std::size_t half = points.size() / 2;
    if (points.size() % 2 == 1) return CornerLabelCenter(points[half - 1], points[half], points[half + 1], label);

    const bool straight = points.size() == 2;
    const Point a = straight ? FreeEnd(line, LnkPlace::Start) : points[half - 1];
    const Point b = straight ? FreeEnd(line, LnkPlace::End) : points[half];
    const Point before = straight ? a : points[half - 2];
    const Point after = straight ? b : points[half + 1];
    // The shift rounds down for negative sums too, where a division would round towards zero.
    Point center{(a.x + b.x) >> 1, (a.y + b.y) >> 1};
    if (IsNearlyHorizontal(a, b) && (straight || std::abs(b.x - a.x) < label.width)) {
        // On a straight line the outer differences are 0, so any slope puts the label above and a
        // level line puts it below: from (0,0) to (1000,0) with a label 200 high, the centre is
        // (500,-250).
        const bool above = after.y - b.y < b.y - a.y || b.y - a.y < a.y - before.y;
        center.y += (above ? 1 : -1) * (label.height / 2 + kMiddleLabelGap);
    }
    return center;
}

void LnkPlaceLabel(const SymPolyline& line, LnkPlace place, LnkLabel& label) {
    const GeoSize size{GeoRectWidth(label.rect), GeoRectHeight(label.rect)};
    const Point center = place == LnkPlace::Middle ? MiddleLabelCenter(line, size) : EndLabelCenter(line, place, size);
    label.rect = GeoRectCenterOn(label.rect, {GeoClamp(center.x), GeoClamp(center.y)});
}

}  // namespace

// Changes the size and leaves the placing to LnkPlaceOrnaments, which has to follow.
void LnkFitLabel(GrvView& view, LnkLabel& label) {
    label.rect = GeoRectInflate(GedFitRectToText(view, label.text, label.font, label.rect), kFreeTextMargin.width,
                                kFreeTextMargin.height);
}

void LnkPlaceOrnaments(SymPolyline& line) {
    if (line.points.size() < 2) return;
    // All heads are placed before any label, since on a straight line the label at one end also
    // depends on the head at the other.
    for (const LnkPlace place : kLnkPlaces) {
        if (auto& arrow = line.Arrow(place)) SymArrowAttach(line, place, *arrow);
    }
    for (const LnkPlace place : kLnkPlaces) {
        if (const auto& label = line.Label(place)) LnkPlaceLabel(line, place, *label);
    }
}

}  // namespace qv
