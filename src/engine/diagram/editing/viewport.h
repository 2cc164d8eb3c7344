// How the user looks at a document: zooming and scrolling with their history, and the grid of printed pages.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>

#include "engine/diagram/document/document.h"

namespace qv {

inline constexpr float kMinScale = 100;                     // 32 times the real size.
inline constexpr float kMaxScale = 102400;                  // One 32nd of the real size.
inline constexpr int32_t kPlaneReach = 50 * kUnitsPerInch;  // The page grid and the scroll bars go at least this far.
inline constexpr std::string_view kShowGridKey = "ShowGrid";

struct GrvViewport {
    struct Look {
        GeoPoint centre;
        float scale = kScale100;
    };

    explicit GrvViewport(GedDocument& shown);

    GedDocument& document;
    std::deque<Look> history;  // The oldest first.
    bool showGrid;
    GeoRect pageRect;  // Centred on the origin.
};

GeoPoint GrvCentre(const GrvView& view);
// These repaint, and leave the history alone. A scale outside the limits changes nothing.
void GrvSetScale(GrvViewport& viewport, float scale, std::optional<GeoPoint> centre = std::nullopt);
void GrvCentreOn(GrvViewport& viewport, GeoPoint centre);

void GrvPushHistory(GrvViewport& viewport);
bool GrvPreviousView(GrvViewport& viewport);

enum class GrvZoomLimit { None, ActualSize };

// These can be taken back with GrvPreviousView.
void GrvPan(GrvViewport& viewport, GeoPoint offset);
void GrvZoomIn(GrvViewport& viewport, std::optional<GeoPoint> centre = std::nullopt);
void GrvZoomOut(GrvViewport& viewport, std::optional<GeoPoint> centre = std::nullopt);
void GrvZoomToRect(GrvViewport& viewport, const GeoRect& rect, GrvZoomLimit limit = GrvZoomLimit::ActualSize);
void GrvShowAll(GrvViewport& viewport);
void GrvShowSelection(GrvViewport& viewport);
void GrvShowUsedPages(GrvViewport& viewport);

// After a change of the printer or the print scale.
void GrvUpdatePageGrid(GrvViewport& viewport);
void GrvShowPageGrid(GrvViewport& viewport, bool shown);
GeoRect GrvPageGridExtent(const GrvViewport& viewport);  // It grows to cover the diagram.
void GrvDrawPageGrid(const GrvViewport& viewport, const GeoRect& clip);
// The block of whole pages round a rectangle; nothing when it lies off the grid.
std::optional<GeoRect> GrvSnapRectToPages(const GrvViewport& viewport, const GeoRect& rect);
std::optional<GeoRect> GrvPageRectAt(const GrvViewport& viewport, GeoPoint point);

}  // namespace qv
