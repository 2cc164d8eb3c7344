// Points and rectangles of the diagram plane: one unit is 1/7200 inch and y grows upward, so "top" is the larger y.
// A rectangle keeps its corners as given and counts its extents inclusively. A segment is held in a rectangle.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>

namespace qv {

inline constexpr int32_t kUnitsPerInch = 7200;

struct GeoPoint {
    int32_t x = 0;
    int32_t y = 0;

    friend constexpr bool operator==(GeoPoint, GeoPoint) = default;
};

struct GeoSize {
    int32_t width = 0;
    int32_t height = 0;

    friend constexpr bool operator==(GeoSize, GeoSize) = default;
};

struct GeoRect {
    int32_t x1 = 0;
    int32_t y1 = 0;
    int32_t x2 = 0;
    int32_t y2 = 0;

    friend constexpr bool operator==(const GeoRect&, const GeoRect&) = default;
};

// The selection handles of a rectangle, clockwise.
enum class GeoHandle : int16_t { TopLeft, Top, TopRight, Right, BottomRight, Bottom, BottomLeft, Left, Whole };

inline constexpr GeoHandle kBorderHandles[] = {GeoHandle::TopLeft,    GeoHandle::Top,         GeoHandle::TopRight,
                                               GeoHandle::Right,      GeoHandle::BottomRight, GeoHandle::Bottom,
                                               GeoHandle::BottomLeft, GeoHandle::Left};

// Coordinates come from files, so all arithmetic here stops at the ends of the range and never overflows.
constexpr int32_t GeoClamp(int64_t value) {
    constexpr int64_t kLimit = std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(value < -kLimit ? -kLimit : value > kLimit ? kLimit : value);
}
constexpr int32_t GeoAbs(int64_t value) {
    return GeoClamp(value < 0 ? -value : value);
}
int32_t GeoTruncate(double value);    // Toward zero.
int32_t GeoRoundFloat(double value);  // Halves away from zero.

constexpr GeoPoint operator+(GeoPoint a, GeoPoint b) {
    return {GeoClamp(int64_t{a.x} + b.x), GeoClamp(int64_t{a.y} + b.y)};
}
constexpr GeoPoint operator-(GeoPoint a, GeoPoint b) {
    return {GeoClamp(int64_t{a.x} - b.x), GeoClamp(int64_t{a.y} - b.y)};
}

constexpr GeoRect GeoRectFromPoints(GeoPoint first, GeoPoint second) {
    return {first.x, first.y, second.x, second.y};
}
constexpr GeoPoint GeoRectFirstCorner(const GeoRect& rect) {
    return {rect.x1, rect.y1};
}
constexpr GeoPoint GeoRectSecondCorner(const GeoRect& rect) {
    return {rect.x2, rect.y2};
}
constexpr int32_t GeoRectLeft(const GeoRect& rect) {
    return std::min(rect.x1, rect.x2);
}
constexpr int32_t GeoRectRight(const GeoRect& rect) {
    return std::max(rect.x1, rect.x2);
}
constexpr int32_t GeoRectBottom(const GeoRect& rect) {
    return std::min(rect.y1, rect.y2);
}
constexpr int32_t GeoRectTop(const GeoRect& rect) {
    return std::max(rect.y1, rect.y2);
}
constexpr bool GeoRectIsEmpty(const GeoRect& rect) {
    return rect.x1 == rect.x2 && rect.y1 == rect.y2;
}

int32_t GeoRectWidth(const GeoRect& rect);
int32_t GeoRectHeight(const GeoRect& rect);
int32_t GeoRectSignedWidth(const GeoRect& rect);  // Negative when the corners run from right to left.
int32_t GeoRectSignedHeight(const GeoRect& rect);
GeoPoint GeoRectCenter(const GeoRect& rect);
GeoPoint GeoRectHandlePoint(const GeoRect& rect, GeoHandle handle);  // The centre for any other than a border handle.

// The setters change a rectangle in place and keep the order of its corners. Sizes are set about the centre.
void GeoRectSetSecondCorner(GeoRect& rect, GeoPoint corner);
void GeoRectSetLeft(GeoRect& rect, int32_t left);
void GeoRectSetRight(GeoRect& rect, int32_t right);
void GeoRectSetBottom(GeoRect& rect, int32_t bottom);
void GeoRectSetTop(GeoRect& rect, int32_t top);
void GeoRectSetWidth(GeoRect& rect, int32_t width);
void GeoRectSetHeight(GeoRect& rect, int32_t height);
void GeoRectSetSize(GeoRect& rect, GeoSize size);

// These give a new rectangle.
[[nodiscard]] GeoRect GeoRectNormalize(const GeoRect& rect);
[[nodiscard]] GeoRect GeoRectFlipX(const GeoRect& rect);
[[nodiscard]] GeoRect GeoRectFlipY(const GeoRect& rect);
[[nodiscard]] GeoRect GeoRectOffset(const GeoRect& rect, int32_t dx, int32_t dy);
[[nodiscard]] GeoRect GeoRectInflate(const GeoRect& ordered, int32_t dx, int32_t dy);
[[nodiscard]] GeoRect GeoRectCenterOn(const GeoRect& rect, GeoPoint center);
[[nodiscard]] GeoRect GeoRectUnion(const GeoRect& a, const GeoRect& b);  // An empty rectangle adds nothing.

// Borders belong to a rectangle: two that only touch do meet.
std::optional<GeoRect> GeoRectIntersect(const GeoRect& a, const GeoRect& b);
bool GeoRectsIntersect(const GeoRect& a, const GeoRect& b);
bool GeoRectContainsPoint(const GeoRect& rect, GeoPoint point);
bool GeoRectContainsRect(const GeoRect& outer, const GeoRect& inner);

struct GeoResizeOptions {
    bool symmetric = false;  // The opposite edge moves the other way.
    GeoSize ratio;           // Width to height, to be kept; free while either is 0.
};

// The rectangle after its handle was dragged from `start` to `current`.
[[nodiscard]] GeoRect GeoResizeByHandle(const GeoRect& rect, GeoHandle handle, GeoPoint start, GeoPoint current,
                                        GeoResizeOptions options = {});

// Where two segments meet, with a tolerance of 5 units. Parallel segments never do.
std::optional<GeoPoint> GeoSegmentIntersect(const GeoRect& a, const GeoRect& b);
// The crossing with the first of the bottom, right, top and left borders that the segment meets.
std::optional<GeoPoint> GeoSegmentCrossesRectBorder(const GeoRect& segment, const GeoRect& ordered);
bool GeoSegmentMeetsRect(const GeoRect& segment, const GeoRect& ordered);

// The ellipse is the one inscribed in the rectangle. A segment crosses it only when exactly one end is inside.
bool GeoPointInEllipse(const GeoRect& rect, GeoPoint point);
std::optional<GeoPoint> GeoEllipseSegmentCrossing(const GeoRect& rect, const GeoRect& segment);

}  // namespace qv
