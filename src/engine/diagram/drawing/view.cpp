/*
 * Maps logical coordinates to device units for drawing, and device measures back to logical units.
 * The centre and the output's size give the area visible at 100 %, the scale widens or narrows it,
 * and both transforms are derived from the result. Drawing calls convert their coordinates and
 * hand them to the context, which holds the pen, brush, font and font scale; views on one context
 * therefore share these. Zoomed measures go back through the current transform, while unzoomed
 * ones use the fixed screen resolution. Point lists pass through one buffer in the view, and
 * recording runs the same drawing code on a temporary view.
 */
#include "engine/diagram/drawing/view.h"

namespace qv {
namespace {

GeoPoint ToDevice(const GrvView& view, GeoPoint point) {
    return GeoTransformPoint(point, view.logicalToDevice);
}

// Since y turns over, a rectangle in order in logical units can come out with y1 below y2. Code
// that needs ordered edges has to normalize the result.
GeoRect ToDevice(const GrvView& view, const GeoRect& rect) {
    return GeoTransformRect(rect, view.logicalToDevice);
}

GeoSize ToDevice(const GrvView& view, GeoSize size) {
    return GeoTransformSize(size, view.logicalToDevice);
}

GeoSize ToLogical(const GrvView& view, GeoSize size) {
    return GeoTransformSize(size, view.deviceToLogical);
}

// Ignores scale and centre: 96 pixels at 96 pixels per inch are kUnitsPerInch units at any zoom.
GeoSize PixelsToUnits(const DspMetrics& metrics, GeoSize pixels) {
    constexpr double kUnits = kUnitsPerInch;
    return {GeoRoundFloat(pixels.width * kUnits / metrics.pixelsPerInchX),
            GeoRoundFloat(pixels.height * kUnits / metrics.pixelsPerInchY)};
}

// Has to match the font scale the size was measured at. Off a printer that is 1, so the current
// transform, which includes the zoom, would give a wrong size.
GeoSize UnzoomedToLogical(const GrvView& view, GeoSize size) {
    return view.context.IsPrinter() ? ToLogical(view, size) : PixelsToUnits(view.context.Metrics(), size);
}

// The way back from UnzoomedToLogical for a width, used to find where unzoomed text wraps.
int32_t UnzoomedToDevice(const GrvView& view, int32_t width) {
    if (view.context.IsPrinter()) return ToDevice(view, GeoSize{width, 0}).width;
    return GeoRoundFloat(GeoAbs(width) * double{view.context.Metrics().pixelsPerInchX} / kUnitsPerInch);
}

// Where a line that turns at a point leaves its first leg and joins the second. Both are the point itself for a sharp
// corner.
struct Bend {
    GeoPoint entry;
    GeoPoint exit;
};

Bend BendAt(GeoPoint before, GeoPoint corner, GeoPoint after) {
    constexpr int32_t kLargestRadius = 600;
    constexpr int32_t kSmallestRadius = 300;
    const GeoPoint in = corner - before;
    const GeoPoint out = after - corner;
    // A slanting first leg keeps its sharp corner. A repeated point passes this test, but its zero
    // length gives radius 0 and so a sharp corner too.
    if (in.x != 0 && in.y != 0) return {corner, corner};

    const bool vertical = in.x == 0;
    const int32_t first = vertical ? in.y : in.x;
    const int32_t second = vertical ? out.x : out.y;
    // Half a leg at most, so that the bends at both ends of a leg cannot overlap. Legs of 1000 and
    // 800 give 400; a leg of 500 allows 250, which is below the smallest radius and leaves the
    // corner sharp.
    const int32_t radius = std::min({GeoAbs(first / 2), GeoAbs(second / 2), kLargestRadius});
    if (radius < kSmallestRadius) return {corner, corner};

    // The signs follow the direction of travel. From (0, 0) by (1000, 0) to (1000, 800) the radius
    // is 400, the entry (600, 0) and the exit (1000, 400).
    const int32_t back = first > 0 ? radius : -radius;
    const int32_t ahead = second > 0 ? radius : -radius;
    if (vertical) return {corner - GeoPoint{0, back}, corner + GeoPoint{ahead, 0}};
    return {corner - GeoPoint{back, 0}, corner + GeoPoint{0, ahead}};
}

// Arcs run counter-clockwise, so that of a right turn is drawn backwards.
void DrawBend(GrvView& view, GeoPoint corner, const Bend& bend) {
    const GeoPoint in = corner - bend.entry;
    const GeoPoint out = bend.exit - corner;
    // The square around the whole circle, with the corner point as one of its corners. For an
    // entry (600, 0), corner (1000, 0) and exit (1000, 400) it reaches to (200, 800), so the
    // circle touches both legs at the bend's ends.
    const GeoRect square = GeoRectFromPoints(corner, corner + (out - in) + (out - in));
    // The cross product is positive for a left turn, with logical y pointing up.
    if (in.x * out.y - in.y * out.x > 0) {
        GrvDrawArc(view, square, bend.entry, bend.exit);
    } else {
        GrvDrawArc(view, square, bend.exit, bend.entry);
    }
}

}  // namespace

// Making a view also sets the font scale of the context it is given.
GrvView::GrvView(GdcContext& surface, GrvWindow* shownIn) : context(surface), window(shownIn) {
    GrvReset(*this);
}

void GrvReset(GrvView& view) {
    // The scale comes first, because both the font scale and the transforms made by GrvSetCentre
    // are computed from it.
    view.scale = kScale100;
    GrvApplyFontScale(view);
    GrvSetCentre(view, {});
}

void GrvSetCentre(GrvView& view, GeoPoint centre) {
    view.clientArea = GeoRectFlipY(view.context.DrawArea());
    const GeoSize size =
        PixelsToUnits(view.context.Metrics(), {GeoRectWidth(view.clientArea), GeoRectHeight(view.clientArea)});
    // Built so that its centre is exactly the point: a view that is centred again and again must not creep.
    const GeoPoint corner = centre - GeoPoint{(size.width - 1) / 2, (size.height - 1) / 2};
    view.visibleArea = GeoRectFromPoints(corner, corner + GeoPoint{size.width - 1, size.height - 1});
    GrvUpdateTransforms(view);
}

// The visible area stays as it is, since it describes 100 %. The scale must not be zero, because
// the font scale is divided by it.
void GrvSetScale(GrvView& view, float scale) {
    view.scale = scale;
    GrvApplyFontScale(view);
    GrvUpdateTransforms(view);
}

// Has to run after any change to the visible area, the client area or the scale; both transforms
// are remade together so that they stay inverse to each other.
void GrvUpdateTransforms(GrvView& view) {
    const GeoRect shown = GrvShownArea(view);
    view.logicalToDevice = GeoTransformMapRect(shown, view.clientArea);
    view.deviceToLogical = GeoTransformMapRect(view.clientArea, shown);
}

void GrvApplyFontScale(GrvView& view) {
    // A device with 300 pixels per inch against a screen with 96 gives 3.125. On the screen
    // itself, a scale of 1600 gives a font scale of 2.
    const float deviceScale = view.context.Metrics().PixelsPerPoint() / DspGetMetrics().PixelsPerPoint();
    view.context.tools.fontScale = deviceScale * (kScale100 / view.scale);
}

GeoRect GrvShownArea(const GrvView& view) {
    // At 100 % the area is returned untouched, without rounding. At a scale of 1600 the factor is
    // 0.5: half the width fills the same client area.
    if (view.scale == kScale100) return view.visibleArea;
    const float factor = view.scale / kScale100;
    return GeoTransformRect(view.visibleArea, GeoTransformScale(GeoRectCenter(view.visibleArea), factor, factor));
}

void GrvInvalidateView(const GrvView& view) {
    if (view.window) view.window->InvalidateAll();
}

void GrvInvalidateRect(const GrvView& view, const GeoRect& rect) {
    constexpr int32_t kMargin = 2;
    if (view.window)
        view.window->InvalidateArea(GeoRectInflate(GeoRectNormalize(ToDevice(view, rect)), kMargin, kMargin));
}

void GrvScrollTo(GrvView& view, GeoPoint centre) {
    if (view.window) {
        // The view's own centre is not touched here; moving it is left to the window.
        view.window->ScrollTo(centre);
    } else {
        GrvSetCentre(view, centre);
    }
}

void GrvSelectPen(GrvView& view, const GdiPen& pen) {
    GdcSelectPen(view.context, pen);
}

void GrvSelectBrush(GrvView& view, const GdiBrush& brush) {
    GdcSelectBrush(view.context, brush);
}

// The measuring functions select their font in the same context, so measure first and then select
// the font to draw with.
void GrvSelectFont(GrvView& view, const FntFont& font) {
    GdcSelectFont(view.context, font);
}

// Set the colour again before each coloured text, because GdcDrawText goes back to black after
// drawing one.
void GrvSetTextColor(GrvView& view, Color color) {
    GdcSetTextColor(view.context, color);
}

void GrvDrawLine(GrvView& view, GeoPoint from, GeoPoint to) {
    GdcDrawLine(view.context, ToDevice(view, from), ToDevice(view, to));
}

void GrvDrawRect(GrvView& view, const GeoRect& rect) {
    GdcDrawRect(view.context, ToDevice(view, rect));
}

void GrvDrawEllipse(GrvView& view, const GeoRect& rect) {
    GdcDrawEllipse(view.context, ToDevice(view, rect));
}

void GrvDrawRoundRect(GrvView& view, const GeoRect& rect, GeoSize corner) {
    GdcDrawRoundRect(view.context, ToDevice(view, rect), ToDevice(view, corner));
}

void GrvDrawArc(GrvView& view, const GeoRect& rect, GeoPoint start, GeoPoint end) {
    GdcDrawArc(view.context, ToDevice(view, rect), ToDevice(view, start), ToDevice(view, end));
}

void GrvDrawChord(GrvView& view, const GeoRect& rect, GeoPoint start, GeoPoint end) {
    GdcDrawChord(view.context, ToDevice(view, rect), ToDevice(view, start), ToDevice(view, end));
}

void GrvDrawPolyline(GrvView& view, std::span<const GeoPoint> points) {
    GdcDrawPolyline(view.context, GrvTransformPoints(view, points));
}

void GrvDrawRoundedPolyline(GrvView& view, std::span<const GeoPoint> points) {
    if (points.size() < 2) return;
    GeoPoint start = points.front();
    // Each inner point ends a straight piece at its bend's entry, and the next piece starts at the
    // bend's exit. For a sharp corner both are the point itself and no arc is drawn.
    for (std::size_t i = 1; i + 1 < points.size(); ++i) {
        const Bend bend = BendAt(points[i - 1], points[i], points[i + 1]);
        GrvDrawLine(view, start, bend.entry);
        if (bend.entry != bend.exit) DrawBend(view, points[i], bend);
        start = bend.exit;
    }
    // A line leaves out its last pixel; drawn backwards, the last piece reaches the end point.
    if (points.size() == 2) {
        GrvDrawLine(view, start, points.back());
    } else {
        GrvDrawLine(view, points.back(), start);
    }
}

void GrvDrawPolygon(GrvView& view, std::span<const GeoPoint> points) {
    GdcDrawPolygon(view.context, GrvTransformPoints(view, points));
}

void GrvFillBackground(GrvView& view, const GeoRect& rect) {
    GdcFillBackground(view.context, ToDevice(view, rect));
}

// The rectangle places the text but does not size it; the letters follow the context's font scale.
void GrvDrawText(GrvView& view, const GeoRect& rect, std::string_view text, GdcTextFlags flags) {
    GdcDrawText(view.context, ToDevice(view, rect), text, flags);
}

void GrvDrawBitmap(GrvView& view, const BmpDib& dib, const GeoRect& rect, GdcFit fit,
                   const std::optional<GeoRect>& clip) {
    // Without a clip the whole target rectangle is used. The clip is in logical units like the
    // rectangle.
    GdcDrawBitmap(view.context, dib, ToDevice(view, rect), ToDevice(view, clip.value_or(rect)), fit);
}

void WmfDrawInView(GrvView& view, const WmfPicture& picture, const GeoRect& rect) {
    WmfPlayInRect(view.context, picture, ToDevice(view, rect));
}

// Inverting the same pixels twice restores them, so feedback has to be removed with the same
// arguments before the view is scrolled or zoomed.
void GrvXorLine(GrvView& view, GeoPoint from, GeoPoint to) {
    const GdcXorScope inverted(view.context);
    GrvDrawLine(view, from, to);
}

void GrvXorPolyline(GrvView& view, std::span<const GeoPoint> points) {
    const GdcXorScope inverted(view.context);
    GrvDrawPolyline(view, points);
}

void GrvXorRect(GrvView& view, const GeoRect& rect) {
    const GdcXorScope inverted(view.context, GdiBrushKind::Hollow);
    GrvDrawRect(view, rect);
}

void GrvXorFillRect(GrvView& view, const GeoRect& rect) {
    // Differs from GrvXorRect just in leaving out the hollow brush.
    const GdcXorScope inverted(view.context);
    GrvDrawRect(view, rect);
}

void GrvXorEllipse(GrvView& view, const GeoRect& rect) {
    const GdcXorScope inverted(view.context, GdiBrushKind::Hollow);
    GrvDrawEllipse(view, rect);
}

void GrvXorRoundRect(GrvView& view, const GeoRect& rect) {
    const GdcXorScope inverted(view.context, GdiBrushKind::Hollow);
    GrvDrawRoundRect(view, rect);
}

void GrvXorRectHandles(GrvView& view, const GeoRect& rect) {
    GdcXorRectHandles(view.context, ToDevice(view, rect));
}

void GrvXorLinkHandles(GrvView& view, GeoPoint first, GeoPoint second) {
    const GeoPoint ends[] = {first, second};
    GrvXorPointHandles(view, ends);
}

void GrvXorPointHandles(GrvView& view, std::span<const GeoPoint> points) {
    GdcXorPointHandles(view.context, GrvTransformPoints(view, points));
}

void GrvDrawHandle(GrvView& view, GeoPoint point, bool inverted) {
    GdcDrawHandle(view.context, ToDevice(view, point), inverted);
}

GeoRect GrvGetHandleRect(const GrvView& view, GeoPoint point) {
    const GeoRect device = GdcGetHandleRect(view.context);
    // Takes the device rectangle to be centred on the origin, so that its right and lower edges
    // are half its size. The result shrinks in logical units as the view zooms in.
    const GeoSize half = ToLogical(view, {device.x2, device.y2});
    return GeoRectInflate(GeoRectFromPoints(point, point), half.width, half.height);
}

bool GrvPointInPolygon(GrvView& view, std::span<const GeoPoint> points, GeoPoint point) {
    // Tested in device units, so the answer agrees with the drawn shape; the polygon goes through
    // the shared buffer, which ends the use of an earlier span.
    return GdcPointInPolygon(GrvTransformPoints(view, points), ToDevice(view, point));
}

std::span<const GeoPoint> GrvTransformPoints(GrvView& view, std::span<const GeoPoint> points) {
    // The input must not be a span returned by an earlier call, since clearing the buffer would
    // empty it.
    view.devicePoints.clear();
    for (const GeoPoint point : points) view.devicePoints.push_back(ToDevice(view, point));
    return view.devicePoints;
}

GdcTextMetrics GrvGetTextMetrics(GrvView& view, const FntFont& font) {
    const GdcTextMetrics device = GdcGetTextMetrics(view.context, font);
    const auto height = [&view](int32_t pixels) { return ToLogical(view, {0, pixels}).height; };
    // The values are positional and have to follow the field order of GdcTextMetrics.
    return {ToLogical(view, {device.averageWidth, 0}).width, height(device.lineHeight), height(device.ascent),
            height(device.descent), height(device.externalLeading)};
}

GeoSize GrvMeasureText(GrvView& view, const FntFont& font, std::string_view text) {
    return ToLogical(view, GdcMeasureText(view.context, font, text));
}

int32_t GrvTextHeightZoomed(GrvView& view, const FntFont& font, std::string_view text) {
    return ToLogical(view, {0, GdcTextHeight(view.context, font, text)}).height;
}

GeoSize GrvMeasureWrappedText(GrvView& view, const FntFont& font, std::string_view text, int32_t width) {
    // The width goes to device units for wrapping with the zoomed font, and the result comes back,
    // so the line breaks may shift with the zoom.
    return ToLogical(view, GdcMeasureWrappedText(view.context, font, text, ToDevice(view, GeoSize{width, 0}).width));
}

GeoSize GrvTextExtent(GrvView& view, const FntFont& font, std::string_view text) {
    return UnzoomedToLogical(view, GdcMeasureTextUnzoomed(view.context, font, text));
}

int32_t GrvTextHeight(GrvView& view, const FntFont& font, std::string_view text) {
    return UnzoomedToLogical(view, {0, GdcTextHeightUnzoomed(view.context, font, text)}).height;
}

GeoSize GrvWrappedTextExtent(GrvView& view, const FntFont& font, std::string_view text, int32_t width) {
    // The wrapping width must be unzoomed like the font. With the ordinary mapping, a scale of
    // 1600 would double the width but not the letters, and lines would hold about twice as much.
    return UnzoomedToLogical(view,
                             GdcMeasureWrappedTextUnzoomed(view.context, font, text, UnzoomedToDevice(view, width)));
}

GeoSize BmpGetExtent(const BmpDib& dib) {
    // Uses the screen's resolution whatever the output, so a bitmap has the same logical size on a
    // printer.
    return PixelsToUnits(DspGetMetrics(), dib.Size());
}

// A metafile holds 16-bit coordinates, so the recording looks at the frame's centre, wherever the view is looking.
std::optional<WmfPicture> WmfRecordPicture(const GrvView& view, const GeoRect& frame,
                                           const std::function<void(GrvView&)>& draw) {
    const DspMetrics& screen = DspGetMetrics();
    // Moves the frame's centre to the origin and then scales to screen pixels. The negative m22
    // turns y over, which is why the mapped frame is normalized.
    const GeoTransform toPixels = GeoTransformCompose(
        GeoTransformTranslation(GeoRectCenter(frame), {}),
        {.m11 = screen.pixelsPerInchX / kUnitsPerInch, .m22 = -screen.pixelsPerInchY / kUnitsPerInch});
    const GeoRect deviceFrame = GeoRectNormalize(GeoTransformRect(frame, toPixels));
    const std::string bits = view.context.Record(deviceFrame, [&](GdcContext& context) {
        // A new view starts at 100 % and has no window, so invalidating from within the drawing
        // code does nothing. It has to be centred before drawing, as it starts at the origin.
        GrvView recorded(context);
        GrvSetCentre(recorded, GeoRectCenter(frame));
        draw(recorded);
    });
    // The extent comes from the logical frame, not from the pixel frame, so it does not pick up
    // pixel rounding. Bits that FromBits does not accept give no picture.
    return WmfPicture::FromBits(bits, WmfExtentFromRect(frame));
}

}  // namespace qv
