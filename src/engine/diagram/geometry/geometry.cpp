/*
 * Integer arithmetic on rectangles whose corners may come in any order, with y growing upward and
 * both ends counted as part of the rectangle. Helpers pick the lower or higher coordinate by
 * value, so setting a side or a size writes to the right field even when the corners are reversed.
 * Sums and differences that could overflow are taken in 64 bits and then brought back to 32.
 * Resizing by a handle treats the two axes apart and joins them only to keep a ratio.
 */
#include "engine/diagram/geometry/geometry.h"

#include <cmath>

namespace qv {
namespace {

int64_t Span(int32_t from, int32_t to) {
    return int64_t{to} - from;
}

// Counts both ends and keeps the direction: 10 to 14 is 5, 14 to 10 is -5, and equal ends give 1,
// so the result is never 0.
int32_t SignedExtent(int32_t from, int32_t to) {
    const int64_t span = Span(from, to);
    return GeoClamp(span >= 0 ? span + 1 : span - 1);
}

// The shift rounds down for negative sums too, where a division would round toward zero: the
// middle of -3 and 0 is -2.
int32_t Middle(int32_t a, int32_t b) {
    return static_cast<int32_t>((int64_t{a} + b) >> 1);
}

// For equal values this gives the first and Higher the second, so the pair always names two
// different fields.
int32_t& Lower(int32_t& first, int32_t& second) {
    return second < first ? second : first;
}

int32_t& Higher(int32_t& first, int32_t& second) {
    return second < first ? first : second;
}

void SetExtent(int32_t& first, int32_t& second, int32_t extent) {
    int32_t& low = Lower(first, second);
    int32_t& high = Higher(first, second);
    const int64_t size = GeoAbs(extent);
    // Half of the growth goes to each side. Setting 10..14 to an extent of 9 gives 14 - 10 = 4, (9
    // - 4) / 2 = 2 and so 8..16, still centred on 12. The start has to be worked out before low is
    // written, as low and high refer to the caller's fields.
    const int64_t start = low - (size - Span(low, high)) / 2;
    low = GeoClamp(start);
    high = GeoClamp(start + size - 1);
}

// The end of an axis that a handle moves, by value and not by field. Low is the left or the
// bottom.
enum class Edge { Neither, Low, High };

Edge HorizontalEdge(GeoHandle handle) {
    using enum GeoHandle;
    if (handle == TopLeft || handle == Left || handle == BottomLeft) return Edge::Low;
    return handle == TopRight || handle == Right || handle == BottomRight ? Edge::High : Edge::Neither;
}

Edge VerticalEdge(GeoHandle handle) {
    using enum GeoHandle;
    if (handle == BottomLeft || handle == Bottom || handle == BottomRight) return Edge::Low;
    return handle == TopLeft || handle == Top || handle == TopRight ? Edge::High : Edge::Neither;
}

// One axis of a rectangle that is being resized.
class DraggedAxis {
public:
    // Turns the edge into a field once, before any dragging, so the same end keeps moving after it
    // passes the other. For 14..10 and the low edge, the second field moves. Without an edge
    // firstMoves_ means nothing, and moves_ guards it.
    DraggedAxis(int32_t first, int32_t second, Edge edge)
        : first_(first),
          second_(second),
          moves_(edge != Edge::Neither),
          firstMoves_((edge == Edge::Low) == (first <= second)) {}

    int32_t First() const { return GeoClamp(first_); }
    int32_t Second() const { return GeoClamp(second_); }
    bool Moves() const { return moves_; }
    int64_t Length() const { return std::abs(second_ - first_); }

    void Drag(int64_t distance, bool symmetric) {
        if (!moves_) return;
        (firstMoves_ ? first_ : second_) += distance;
        // The opposite end mirrors the move: dragging the high end of 10..20 by 5 gives 5..25.
        if (symmetric) (firstMoves_ ? second_ : first_) -= distance;
    }

    // Takes the length that stands to the other axis's as `own` to `others`.
    void Follow(const DraggedAxis& other, int32_t own, int32_t others, bool symmetric) {
        // The direction is read after the drag, so an axis that was pulled inside out stays that
        // way.
        const double direction = second_ < first_ ? -1 : 1;
        const int64_t length = GeoTruncate(static_cast<double>(other.Length()) * direction * own / others);
        // An axis that no handle drags, or a symmetric one, changes about its middle: 10..20 with
        // a length of 20 becomes 5..25.
        if (symmetric || !moves_) {
            const int64_t sum = first_ + second_;
            first_ = (sum - length) >> 1;
            second_ = (sum + length) >> 1;
            return;
        }
        // Otherwise the end that is not dragged stays put, and the length counts both ends: 20
        // puts the moving end 19 away.
        const int64_t span = length < 0 ? length + 1 : length - 1;
        if (firstMoves_) {
            first_ = second_ - span;
        } else {
            second_ = first_ + span;
        }
    }

private:
    int64_t first_;
    int64_t second_;
    bool moves_;
    bool firstMoves_;
};

}  // namespace

int32_t GeoTruncate(double value) {
    constexpr double kLimit = std::numeric_limits<int32_t>::max();
    // Converting a NaN or a value out of range to an integer is undefined, so NaN becomes 0 and
    // the rest is clamped first. The lower limit is the negated maximum, one above the smallest
    // int32_t.
    return std::isnan(value) ? 0 : static_cast<int32_t>(std::clamp(value, -kLimit, kLimit));
}

int32_t GeoRoundFloat(double value) {
    // Halves go away from zero: 2.5 gives 3 and -2.5 gives -3.
    return GeoTruncate(value < 0 ? value - 0.5 : value + 0.5);
}

int32_t GeoRectWidth(const GeoRect& rect) {
    return GeoAbs(GeoRectSignedWidth(rect));
}

int32_t GeoRectHeight(const GeoRect& rect) {
    return GeoAbs(GeoRectSignedHeight(rect));
}

int32_t GeoRectSignedWidth(const GeoRect& rect) {
    return SignedExtent(rect.x1, rect.x2);
}

int32_t GeoRectSignedHeight(const GeoRect& rect) {
    return SignedExtent(rect.y1, rect.y2);
}

GeoPoint GeoRectCenter(const GeoRect& rect) {
    return {Middle(rect.x1, rect.x2), Middle(rect.y1, rect.y2)};
}

GeoPoint GeoRectHandlePoint(const GeoRect& rect, GeoHandle handle) {
    const auto pick = [](Edge edge, int32_t a, int32_t b) {
        // A handle that moves no edge on an axis lies at its middle, so Whole gives the centre.
        return edge == Edge::Low ? std::min(a, b) : edge == Edge::High ? std::max(a, b) : Middle(a, b);
    };
    return {pick(HorizontalEdge(handle), rect.x1, rect.x2), pick(VerticalEdge(handle), rect.y1, rect.y2)};
}

void GeoRectSetSecondCorner(GeoRect& rect, GeoPoint corner) {
    rect = GeoRectFromPoints(GeoRectFirstCorner(rect), corner);
}

void GeoRectSetLeft(GeoRect& rect, int32_t left) {
    Lower(rect.x1, rect.x2) = left;
}

void GeoRectSetRight(GeoRect& rect, int32_t right) {
    Higher(rect.x1, rect.x2) = right;
}

void GeoRectSetBottom(GeoRect& rect, int32_t bottom) {
    Lower(rect.y1, rect.y2) = bottom;
}

void GeoRectSetTop(GeoRect& rect, int32_t top) {
    Higher(rect.y1, rect.y2) = top;
}

void GeoRectSetWidth(GeoRect& rect, int32_t width) {
    SetExtent(rect.x1, rect.x2, width);
}

void GeoRectSetHeight(GeoRect& rect, int32_t height) {
    SetExtent(rect.y1, rect.y2, height);
}

void GeoRectSetSize(GeoRect& rect, GeoSize size) {
    GeoRectSetWidth(rect, size.width);
    GeoRectSetHeight(rect, size.height);
}

GeoRect GeoRectNormalize(const GeoRect& rect) {
    return {GeoRectLeft(rect), GeoRectBottom(rect), GeoRectRight(rect), GeoRectTop(rect)};
}

// Swapping the corners leaves the covered area as it was and reverses only the direction, and with
// it the signed width.
GeoRect GeoRectFlipX(const GeoRect& rect) {
    return {rect.x2, rect.y1, rect.x1, rect.y2};
}

GeoRect GeoRectFlipY(const GeoRect& rect) {
    return {rect.x1, rect.y2, rect.x2, rect.y1};
}

GeoRect GeoRectOffset(const GeoRect& rect, int32_t dx, int32_t dy) {
    const GeoPoint offset{dx, dy};
    return GeoRectFromPoints(GeoRectFirstCorner(rect) + offset, GeoRectSecondCorner(rect) + offset);
}

// The first corner must be the low one: 10..20 by 2 becomes 8..22, but 20..10 would become 18..12.
GeoRect GeoRectInflate(const GeoRect& ordered, int32_t dx, int32_t dy) {
    const GeoPoint margin{dx, dy};
    return GeoRectFromPoints(GeoRectFirstCorner(ordered) - margin, GeoRectSecondCorner(ordered) + margin);
}

GeoRect GeoRectCenterOn(const GeoRect& rect, GeoPoint center) {
    return GeoRectOffset(rect, GeoClamp(center.x - (int64_t{rect.x1} + rect.x2) / 2),
                         GeoClamp(center.y - (int64_t{rect.y1} + rect.y2) / 2));
}

GeoRect GeoRectUnion(const GeoRect& a, const GeoRect& b) {
    // An empty rectangle adds nothing, so a union can be built up from an empty start. The other
    // one comes back with its corners in their own order, whereas a real union is normalized.
    if (GeoRectIsEmpty(a)) return b;
    if (GeoRectIsEmpty(b)) return a;
    return {std::min(GeoRectLeft(a), GeoRectLeft(b)), std::min(GeoRectBottom(a), GeoRectBottom(b)),
            std::max(GeoRectRight(a), GeoRectRight(b)), std::max(GeoRectTop(a), GeoRectTop(b))};
}

std::optional<GeoRect> GeoRectIntersect(const GeoRect& a, const GeoRect& b) {
    if (!GeoRectsIntersect(a, b)) return std::nullopt;
    return GeoRect{std::max(GeoRectLeft(a), GeoRectLeft(b)), std::max(GeoRectBottom(a), GeoRectBottom(b)),
                   std::min(GeoRectRight(a), GeoRectRight(b)), std::min(GeoRectTop(a), GeoRectTop(b))};
}

bool GeoRectsIntersect(const GeoRect& a, const GeoRect& b) {
    // Touching counts, since the edges belong to the rectangles: 0..10 and 10..20 share 10..10.
    return GeoRectLeft(a) <= GeoRectRight(b) && GeoRectLeft(b) <= GeoRectRight(a) &&
           GeoRectBottom(a) <= GeoRectTop(b) && GeoRectBottom(b) <= GeoRectTop(a);
}

bool GeoRectContainsPoint(const GeoRect& rect, GeoPoint point) {
    return GeoRectsIntersect(rect, GeoRectFromPoints(point, point));
}

bool GeoRectContainsRect(const GeoRect& outer, const GeoRect& inner) {
    // Two opposite corners are enough, because the sides are parallel to the axes.
    return GeoRectContainsPoint(outer, GeoRectFirstCorner(inner)) &&
           GeoRectContainsPoint(outer, GeoRectSecondCorner(inner));
}

GeoRect GeoResizeByHandle(const GeoRect& rect, GeoHandle handle, GeoPoint start, GeoPoint current,
                          GeoResizeOptions options) {
    // The drag is measured from its start, so during a drag the rectangle passed in must be the
    // one from before it, not the last result.
    const GeoPoint drag = current - start;
    if (handle == GeoHandle::Whole) return GeoRectOffset(rect, drag.x, drag.y);

    DraggedAxis x(rect.x1, rect.x2, HorizontalEdge(handle));
    DraggedAxis y(rect.y1, rect.y2, VerticalEdge(handle));
    x.Drag(drag.x, options.symmetric);
    y.Drag(drag.y, options.symmetric);

    const auto [width, height] = options.ratio;
    // A zero in either part of the ratio leaves the two axes free.
    if (width != 0 && height != 0) {
        // When a corner is dragged the shorter axis leads: at lengths 40 and 100 with a ratio of
        // 1:1, y takes its length from 40. An edge handle leads with the one axis it moves.
        if (x.Moves() && (!y.Moves() || y.Length() >= x.Length())) {
            y.Follow(x, height, width, options.symmetric);
        } else if (y.Moves()) {
            x.Follow(y, width, height, options.symmetric);
        }
    }
    // The corners may come out reversed if an edge was dragged past its opposite.
    return {x.First(), y.First(), x.Second(), y.Second()};
}

}  // namespace qv
