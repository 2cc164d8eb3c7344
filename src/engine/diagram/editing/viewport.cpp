/*
 * Changes how a document is looked at and works out its grid of printed pages. The look itself,
 * scale and visible area, lives in the view of the document, while GrvViewport adds the history,
 * the grid switch and a copy of the page rectangle. Panning and zooming push the present look with
 * GrvPushHistory and then go through GrvSetScale or GrvCentreOn, which repaint without touching
 * the history. The grid functions first cut an area down to the grid with PartOnGrid and then
 * round it out to whole pages with PagesCovering.
 */
#include "engine/diagram/editing/viewport.h"

#include "engine/core/settings.h"
#include "engine/diagram/symbols/arrange.h"

namespace qv {
namespace {

constexpr std::size_t kHistoryLength = 4;
constexpr float kFillFactor = 0.95F;
// One unit beyond kPlaneReach on every side, so an area that reaches exactly that far still counts
// as inside.
constexpr GeoRect kLeastPlane{-kPlaneReach - 1, -kPlaneReach - 1, kPlaneReach + 1, kPlaneReach + 1};
// The smallest step between borders. With a page side of 0 the loop in ForEachBorder would never
// end without it.
constexpr int32_t kLeastPageSide = kUnitsPerInch / 10;

GeoRect PagesCovering(const GrvViewport& viewport, const GeoRect& area) {
    return GrpPagesCovering(viewport.pageRect, GeoRectNormalize(area)).bounds;
}

// Measuring the diagram takes time by its size, so it is done only for an area that reaches beyond the least grid.
std::optional<GeoRect> PartOnGrid(const GrvViewport& viewport, const GeoRect& area) {
    // The corners may come in any order, but the tests below need them sorted.
    const GeoRect ordered = GeoRectNormalize(area);
    if (GeoRectContainsRect(kLeastPlane, ordered)) return ordered;
    return GeoRectIntersect(ordered, GrvPageGridExtent(viewport));
}

// Calls visit(at) for the page borders of one axis from `low` to `high`.
template <typename Visit>
void ForEachBorder(int64_t first, int64_t pageSide, int32_t low, int32_t high, Visit visit) {
    // Counts in 64 bits, because a step past `high` may leave the 32-bit range. From -500 in steps
    // of 400, with low -200 and high 700, it visits -100, 300 and 700.
    for (int64_t at = first; at <= high; at += std::max<int64_t>(pageSide, kLeastPageSide)) {
        if (at >= low) visit(GeoClamp(at));
    }
}

// A larger scale shows the diagram smaller. The clamp comes before the comparison, so at a limit
// nothing happens: zooming in at 100 asks for 50, gets 100 again and leaves no entry in the
// history.
void Zoom(GrvViewport& viewport, float scale, std::optional<GeoPoint> centre) {
    scale = std::clamp(scale, kMinScale, kMaxScale);
    if (scale == viewport.document.view.scale) return;
    GrvPushHistory(viewport);
    GrvSetScale(viewport, scale, centre);
}

}  // namespace

// Only a reference is kept, so the document must outlive the viewport. The grid is shown when the
// setting is absent.
GrvViewport::GrvViewport(GedDocument& shown)
    : document(shown), showGrid(IniReadAppBool(kShowGridKey, true)), pageRect(GedPageRect(shown)) {}

GeoPoint GrvCentre(const GrvView& view) {
    return GeoRectCenter(view.visibleArea);
}

void GrvSetScale(GrvViewport& viewport, float scale, std::optional<GeoPoint> centre) {
    if (scale < kMinScale || scale > kMaxScale) return;
    GrvView& view = viewport.document.view;
    // This is the overload for a GrvView, not a recursive call.
    GrvSetScale(view, scale);
    if (centre) GrvSetCentre(view, *centre);
    GrvInvalidateView(view);
}

void GrvCentreOn(GrvViewport& viewport, GeoPoint centre) {
    GrvSetCentre(viewport.document.view, centre);
    GrvInvalidateView(viewport.document.view);
}

void GrvPushHistory(GrvViewport& viewport) {
    // The fifth entry pushes out the oldest, so at most four looks can be taken back.
    if (viewport.history.size() == kHistoryLength) viewport.history.pop_front();
    viewport.history.push_back({GrvCentre(viewport.document.view), viewport.document.view.scale});
}

bool GrvPreviousView(GrvViewport& viewport) {
    if (viewport.history.empty()) return false;
    // The restoring call adds no entry itself, so repeated calls walk further back until the
    // history is empty.
    GrvSetScale(viewport, viewport.history.back().scale, viewport.history.back().centre);
    viewport.history.pop_back();
    return true;
}

void GrvPan(GrvViewport& viewport, GeoPoint offset) {
    GrvPushHistory(viewport);
    GrvCentreOn(viewport, GrvCentre(viewport.document.view) + offset);
}

void GrvZoomIn(GrvViewport& viewport, std::optional<GeoPoint> centre) {
    Zoom(viewport, viewport.document.view.scale / 2, centre);
}

void GrvZoomOut(GrvViewport& viewport, std::optional<GeoPoint> centre) {
    Zoom(viewport, viewport.document.view.scale * 2, centre);
}

void GrvZoomToRect(GrvViewport& viewport, const GeoRect& rect, GrvZoomLimit limit) {
    GrvPushHistory(viewport);
    if (GeoRectWidth(rect) <= 1 || GeoRectHeight(rect) <= 1) return;
    const GeoRect& area = viewport.document.view.visibleArea;
    const float factor = std::min(static_cast<float>(GeoRectWidth(area)) / static_cast<float>(GeoRectWidth(rect)),
                                  static_cast<float>(GeoRectHeight(area)) / static_cast<float>(GeoRectHeight(rect)));
    // The least scale is the greatest enlargement: with ActualSize a tiny rectangle is shown at
    // real size at most, with None down to kMinScale.
    const float least = limit == GrvZoomLimit::ActualSize ? kScale100 : kMinScale;
    GrvSetScale(viewport, std::clamp(kScale100 / (factor * kFillFactor), least, kMaxScale), GeoRectCenter(rect));
}

void GrvShowAll(GrvViewport& viewport) {
    GrvZoomToRect(viewport, viewport.document.graph.GetBounds());
}

void GrvShowSelection(GrvViewport& viewport) {
    const GrpGraph& graph = viewport.document.graph;
    if (GrpHasSelection(graph)) GrvZoomToRect(viewport, GrpGetSelectionBounds(graph));
}

void GrvShowUsedPages(GrvViewport& viewport) {
    GrvZoomToRect(viewport, PagesCovering(viewport, viewport.document.graph.GetBounds()));
}

void GrvUpdatePageGrid(GrvViewport& viewport) {
    // The page rectangle is a copy, which goes stale when the printer or the print scale changes.
    viewport.pageRect = GedPageRect(viewport.document);
    GrvInvalidateView(viewport.document.view);
}

void GrvShowPageGrid(GrvViewport& viewport, bool shown) {
    // Changes this viewport alone; the stored setting is not written here.
    viewport.showGrid = shown;
    GrvInvalidateView(viewport.document.view);
}

GeoRect GrvPageGridExtent(const GrvViewport& viewport) {
    return PagesCovering(viewport, GeoRectUnion(kLeastPlane, viewport.document.graph.GetBounds()));
}

void GrvDrawPageGrid(const GrvViewport& viewport, const GeoRect& clip) {
    const std::optional<GeoRect> area = PartOnGrid(viewport, clip);
    if (!area || GeoRectIsEmpty(*area)) return;
    GrvView& view = viewport.document.view;
    const GeoRect& page = viewport.pageRect;
    const GeoRect pages = PagesCovering(viewport, *area);
    GrvSelectPen(view, GdiGetPen(GdiPenStyle::Solid, kBlack));
    ForEachBorder(pages.x1, page.x2 - page.x1, area->x1, area->x2,
                  [&](int32_t x) { GrvDrawLine(view, {x, area->y1}, {x, area->y2}); });
    ForEachBorder(pages.y1, page.y2 - page.y1, area->y1, area->y2,
                  [&](int32_t y) { GrvDrawLine(view, {area->x1, y}, {area->x2, y}); });
}

std::optional<GeoRect> GrvSnapRectToPages(const GrvViewport& viewport, const GeoRect& rect) {
    const std::optional<GeoRect> area = PartOnGrid(viewport, rect);
    return area ? std::optional(PagesCovering(viewport, *area)) : std::nullopt;
}

std::optional<GeoRect> GrvPageRectAt(const GrvViewport& viewport, GeoPoint point) {
    // A bare point has no extent, so it is widened by one unit on each side: (10, 20) becomes the
    // rectangle from (9, 19) to (11, 21).
    return GrvSnapRectToPages(viewport, GeoRectInflate(GeoRectFromPoints(point, point), 1, 1));
}

}  // namespace qv
