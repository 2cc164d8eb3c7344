// The affine transform behind all mapping, moving, resizing, mirroring and turning in a diagram.
#pragma once

#include "engine/diagram/geometry/geometry.h"

namespace qv {

// x' = m11 x + m21 y + dx, y' = m12 x + m22 y + dy. It starts as the identity.
struct GeoTransform {
    float m11 = 1;
    float m12 = 0;
    float m21 = 0;
    float m22 = 1;
    float dx = 0;
    float dy = 0;

    friend constexpr bool operator==(const GeoTransform&, const GeoTransform&) = default;
};

GeoTransform GeoTransformTranslation(GeoPoint from, GeoPoint to);
GeoTransform GeoTransformMapRect(const GeoRect& from, const GeoRect& to);  // Corners in the other order mirror.
GeoTransform GeoTransformScale(GeoPoint center, float sx, float sy);
GeoTransform GeoTransformRotate(GeoPoint center, float degrees);  // Counter-clockwise.
GeoTransform GeoTransformRotateBetween(GeoPoint center, GeoPoint from, GeoPoint to);
GeoTransform GeoTransformMirrorX(int32_t x);  // Across the vertical line at x.
GeoTransform GeoTransformMirrorY(int32_t y);  // Across the horizontal line at y.
[[nodiscard]] GeoTransform GeoTransformCompose(const GeoTransform& first, const GeoTransform& second);
[[nodiscard]] GeoTransform GeoTransformOffset(const GeoTransform& transform, float dx, float dy);

[[nodiscard]] GeoPoint GeoTransformPoint(GeoPoint point, const GeoTransform& transform);
[[nodiscard]] GeoRect GeoTransformRect(const GeoRect& rect, const GeoTransform& transform);  // Corner by corner.
[[nodiscard]] GeoPoint GeoTransformVector(GeoPoint vector, const GeoTransform& transform);   // Without dx and dy.
[[nodiscard]] GeoSize GeoTransformSize(GeoSize size, const GeoTransform& transform);         // Never negative.

}  // namespace qv
