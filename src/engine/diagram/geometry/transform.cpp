/*
 * Builds affine transforms and applies them to points, vectors, sizes and rectangles. A builder
 * settles the linear part and has the translation worked out from one point whose image is known,
 * or it composes two finished transforms. Coefficients are held as float, while a point is mapped
 * in double and rounded once, at the end. No state is kept between calls.
 */
#include "engine/diagram/geometry/transform.h"

#include <cmath>
#include <numbers>

namespace qv {
namespace {

// Completes a linear map with the translation that takes `from` to `to`.
GeoTransform Anchored(GeoTransform linear, GeoPoint from, GeoPoint to) {
    // Scaling by 2 about x = 100 gives dx = 100 - 2 * 100 = -100, so 100 stays put and 150 becomes
    // 200.
    linear.dx = static_cast<float>(to.x - double{linear.m11} * from.x - double{linear.m21} * from.y);
    linear.dy = static_cast<float>(to.y - double{linear.m12} * from.x - double{linear.m22} * from.y);
    return linear;
}

GeoTransform Rotation(GeoPoint center, double radians) {
    const auto cosine = static_cast<float>(std::cos(radians));
    const auto sine = static_cast<float>(std::sin(radians));
    return Anchored({cosine, sine, -sine, cosine}, center, center);
}

// The centre itself counts as lying straight above.
double DirectionAngle(GeoPoint center, GeoPoint point) {
    const GeoPoint direction = point - center;
    return direction == GeoPoint{} ? std::numbers::pi / 2 : std::atan2(direction.y, direction.x);
}

float Ratio(int32_t to, int32_t from) {
    return static_cast<float>(static_cast<double>(to) / from);
}

}  // namespace

GeoTransform GeoTransformTranslation(GeoPoint from, GeoPoint to) {
    return Anchored({}, from, to);
}

GeoTransform GeoTransformMapRect(const GeoRect& from, const GeoRect& to) {
    return Anchored({.m11 = Ratio(GeoRectSignedWidth(to), GeoRectSignedWidth(from)),
                     .m22 = Ratio(GeoRectSignedHeight(to), GeoRectSignedHeight(from))},
                    GeoRectCenter(from), GeoRectCenter(to));
}

GeoTransform GeoTransformScale(GeoPoint center, float sx, float sy) {
    return Anchored({.m11 = sx, .m22 = sy}, center, center);
}

GeoTransform GeoTransformRotate(GeoPoint center, float degrees) {
    return Rotation(center, degrees * std::numbers::pi / 180);
}

GeoTransform GeoTransformRotateBetween(GeoPoint center, GeoPoint from, GeoPoint to) {
    // The difference can exceed half a turn; sine and cosine repeat, so it needs no reduction.
    return Rotation(center, DirectionAngle(center, to) - DirectionAngle(center, from));
}

GeoTransform GeoTransformMirrorX(int32_t x) {
    return GeoTransformScale({x, 0}, -1, 1);
}

GeoTransform GeoTransformMirrorY(int32_t y) {
    return GeoTransformScale({0, y}, 1, -1);
}

GeoTransform GeoTransformCompose(const GeoTransform& first, const GeoTransform& second) {
    // `first` acts before `second`, so its translation passes through the linear part of `second`.
    // Moving by 10 and then doubling gives dx = 20; doubling first gives 10.
    return {.m11 = first.m11 * second.m11 + first.m12 * second.m21,
            .m12 = first.m11 * second.m12 + first.m12 * second.m22,
            .m21 = first.m21 * second.m11 + first.m22 * second.m21,
            .m22 = first.m21 * second.m12 + first.m22 * second.m22,
            .dx = first.dx * second.m11 + first.dy * second.m21 + second.dx,
            .dy = first.dx * second.m12 + first.dy * second.m22 + second.dy};
}

GeoTransform GeoTransformOffset(const GeoTransform& transform, float dx, float dy) {
    return GeoTransformCompose(transform, {.dx = dx, .dy = dy});
}

GeoPoint GeoTransformPoint(GeoPoint point, const GeoTransform& transform) {
    const double x = point.x;
    const double y = point.y;
    return {GeoRoundFloat(transform.m11 * x + transform.m21 * y + transform.dx),
            GeoRoundFloat(transform.m12 * x + transform.m22 * y + transform.dy)};
}

// With only two corners mapped, the result need not bound a turned rectangle. {-100, -100, 100,
// 100} turned by 45 degrees about the origin becomes (0, -141) to (0, 141), a vertical line.
GeoRect GeoTransformRect(const GeoRect& rect, const GeoTransform& transform) {
    return GeoRectFromPoints(GeoTransformPoint(GeoRectFirstCorner(rect), transform),
                             GeoTransformPoint(GeoRectSecondCorner(rect), transform));
}

GeoPoint GeoTransformVector(GeoPoint vector, const GeoTransform& transform) {
    return GeoTransformPoint(vector, {transform.m11, transform.m12, transform.m21, transform.m22});
}

GeoSize GeoTransformSize(GeoSize size, const GeoTransform& transform) {
    const GeoPoint vector = GeoTransformVector({size.width, size.height}, transform);
    // A quarter turn takes (w, h) to (-h, w), so the absolute values give the swapped size.
    return {GeoAbs(vector.x), GeoAbs(vector.y)};
}

}  // namespace qv
