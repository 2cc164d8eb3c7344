// The zoomable surface on which symbols draw themselves: it takes logical coordinates, maps them and draws on its
// context, and gives measures back in logical units.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/diagram/drawing/context.h"
#include "engine/diagram/geometry/transform.h"

namespace qv {

inline constexpr float kScale100 = 3200;  // The scale at 100 %; half of it shows the diagram twice as large.

// What a view asks of the window that shows it.
class GrvWindow {
public:
    virtual void InvalidateAll() = 0;
    virtual void InvalidateArea(const GeoRect& device) = 0;
    virtual void ScrollTo(GeoPoint logicalCentre) = 0;

protected:
    ~GrvWindow() = default;
};

struct GrvView {
    // At 100 %, looking at the origin. The context, and the window if there is one, outlive the view.
    explicit GrvView(GdcContext& surface, GrvWindow* shownIn = nullptr);

    GdcContext& context;
    GrvWindow* window;
    GeoRect visibleArea;  // What fills the client area at 100 %, around the point looked at.
    GeoRect clientArea;   // In device units, with y1 the lower edge, so that mapping onto it turns y over.
    float scale = kScale100;
    GeoTransform logicalToDevice;
    GeoTransform deviceToLogical;
    std::vector<GeoPoint> devicePoints;  // The buffer of GrvTransformPoints.
};

void GrvReset(GrvView& view);
void GrvSetCentre(GrvView& view, GeoPoint centre);  // Also takes up a new size of the output. Repaints nothing.
void GrvSetScale(GrvView& view, float scale);       // With the fonts and the transforms. Repaints nothing.
void GrvUpdateTransforms(GrvView& view);
void GrvApplyFontScale(GrvView& view);
GeoRect GrvShownArea(const GrvView& view);  // What fills the client area at the current scale.

// Without a window there is nothing to invalidate, and scrolling only moves the centre.
void GrvInvalidateView(const GrvView& view);
void GrvInvalidateRect(const GrvView& view, const GeoRect& rect);
void GrvScrollTo(GrvView& view, GeoPoint centre);

void GrvSelectPen(GrvView& view, const GdiPen& pen);
void GrvSelectBrush(GrvView& view, const GdiBrush& brush);
void GrvSelectFont(GrvView& view, const FntFont& font);
void GrvSetTextColor(GrvView& view, Color color);

void GrvDrawLine(GrvView& view, GeoPoint from, GeoPoint to);
void GrvDrawRect(GrvView& view, const GeoRect& rect);
void GrvDrawEllipse(GrvView& view, const GeoRect& rect);
void GrvDrawRoundRect(GrvView& view, const GeoRect& rect, GeoSize corner = {});
void GrvDrawArc(GrvView& view, const GeoRect& rect, GeoPoint start, GeoPoint end);
void GrvDrawChord(GrvView& view, const GeoRect& rect, GeoPoint start, GeoPoint end);
void GrvDrawPolyline(GrvView& view, std::span<const GeoPoint> points);
void GrvDrawRoundedPolyline(GrvView& view, std::span<const GeoPoint> points);
void GrvDrawPolygon(GrvView& view, std::span<const GeoPoint> points);
void GrvFillBackground(GrvView& view, const GeoRect& rect);
void GrvDrawText(GrvView& view, const GeoRect& rect, std::string_view text, GdcTextFlags flags);
void GrvDrawBitmap(GrvView& view, const BmpDib& dib, const GeoRect& rect, GdcFit fit,
                   const std::optional<GeoRect>& clip = std::nullopt);
void WmfDrawInView(GrvView& view, const WmfPicture& picture, const GeoRect& rect);

// Inverted feedback. For any other shape, draw inside a GdcXorScope on the view's context.
void GrvXorLine(GrvView& view, GeoPoint from, GeoPoint to);
void GrvXorPolyline(GrvView& view, std::span<const GeoPoint> points);
void GrvXorRect(GrvView& view, const GeoRect& rect);
void GrvXorFillRect(GrvView& view, const GeoRect& rect);
void GrvXorEllipse(GrvView& view, const GeoRect& rect);
void GrvXorRoundRect(GrvView& view, const GeoRect& rect);
void GrvXorRectHandles(GrvView& view, const GeoRect& rect);
void GrvXorLinkHandles(GrvView& view, GeoPoint first, GeoPoint second);
void GrvXorPointHandles(GrvView& view, std::span<const GeoPoint> points);
void GrvDrawHandle(GrvView& view, GeoPoint point, bool inverted);
GeoRect GrvGetHandleRect(const GrvView& view, GeoPoint point = {});

bool GrvPointInPolygon(GrvView& view, std::span<const GeoPoint> points, GeoPoint point);
std::span<const GeoPoint> GrvTransformPoints(GrvView& view, std::span<const GeoPoint> points);  // Until the next call.

// Measures that follow the zoomed font.
GdcTextMetrics GrvGetTextMetrics(GrvView& view, const FntFont& font);
GeoSize GrvMeasureText(GrvView& view, const FntFont& font, std::string_view text);
int32_t GrvTextHeightZoomed(GrvView& view, const FntFont& font, std::string_view text);
GeoSize GrvMeasureWrappedText(GrvView& view, const FntFont& font, std::string_view text, int32_t width);

// Measures at 100 % on the screen, so that a symbol has one size at every zoom. A printer keeps its own.
GeoSize GrvTextExtent(GrvView& view, const FntFont& font, std::string_view text);
int32_t GrvTextHeight(GrvView& view, const FntFont& font, std::string_view text);
GeoSize GrvWrappedTextExtent(GrvView& view, const FntFont& font, std::string_view text, int32_t width);
GeoSize BmpGetExtent(const BmpDib& dib);

// Records what `draw` draws within the logical frame, at 100 % whatever the view's zoom, on a view made for that.
std::optional<WmfPicture> WmfRecordPicture(const GrvView& view, const GeoRect& frame,
                                           const std::function<void(GrvView&)>& draw);

}  // namespace qv
