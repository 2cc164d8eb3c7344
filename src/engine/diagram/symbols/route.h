// Point lists, their form in model files, and the rules that turn a link's points into a tidy axis-parallel route.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/diagram/geometry/geometry.h"

namespace qv {

using LnkPointList = std::vector<GeoPoint>;

// Eight bytes a point: x, then y, each little-endian.
std::string LnkPointsToBlob(std::span<const GeoPoint> points);
// Nothing when the count is negative or the bytes hold fewer points. Further bytes are ignored.
std::optional<LnkPointList> LnkPointsFromBlob(std::string_view bytes, int32_t count);

GeoPoint LnkMidpoint(GeoPoint a, GeoPoint b);  // Rounded down.
std::optional<GeoPoint> LnkSegmentBorderPoint(const GeoRect& rect, const GeoRect& segment);

// The two symbols that a route joins. An anchored end's point stays where it is.
struct LnkRouteEnds {
    GeoRect startRect;
    GeoRect endRect;
    bool sameSymbol = false;
    bool anchoredStart = false;
    bool anchoredEnd = false;
};

enum class LnkLoop { Sideways, OverUnder, Corner };

// Drops doubled points and turn-backs from a list of four or more; true when it dropped any.
bool LnkRemoveRedundantPoints(LnkPointList& points);
// Leads a link from a symbol back to itself, round the side or corner where the hint lies.
void LnkRouteSelfLoop(LnkPointList& points, LnkLoop loop, const GeoRect& rect, GeoPoint hint);
// False for fewer than two points.
bool LnkNormalizeRoute(LnkPointList& points, const std::optional<LnkRouteEnds>& ends = std::nullopt);

}  // namespace qv
