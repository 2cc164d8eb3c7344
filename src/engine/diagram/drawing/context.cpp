/*
 * Sits between drawing code and the primitives of a device. The select functions translate pens,
 * brushes and text colours according to shadowMode and colorMode into context.tools, and the draw
 * functions order rectangles, adjust sizes and call the virtual primitives, which draw with those
 * tools. The modes are consulted at selection, so a changed mode affects only what is selected
 * afterwards. GdcPrepareDC resets the tools and therefore comes before any selection; GdcXorScope
 * replaces them for a while and puts them back.
 */
#include "engine/diagram/drawing/context.h"

#include "engine/diagram/drawing/page.h"

namespace qv {
namespace {

constexpr GdiPenSpec kBlackPen{};
constexpr GdiBrushSpec kBlackBrush{.color = kBlack};
constexpr GdiBrushSpec kWhiteBrush{};

// A picture is recorded in the screen's pixels.
DspMetrics MetricsOf(GdcOutput output) {
    // Screen and export share the display's metrics; only the printer uses the page's.
    if (output != GdcOutput::Printer) return DspGetMetrics();
    const PrnPageMetrics& page = PrnGetPage();
    return {.sizeMm = page.paperMm,
            .sizePixels = page.paperDots,
            .pixelsPerInchX = static_cast<float>(page.resolution.x),
            .pixelsPerInchY = static_cast<float>(page.resolution.y),
            .bitsPerPixel = 1};
}

// A missing corner size takes the other's physical length; with both missing, a quarter of the shorter side.
GeoSize FittedCorner(const GdcContext& context, const GeoRect& rect, GeoSize corner) {
    corner = {GeoAbs(corner.width), GeoAbs(corner.height)};
    if (corner == GeoSize{}) {
        const GeoSize quarter{GeoRectWidth(rect) / 4, GeoRectHeight(rect) / 4};
        // Keeps only the shorter quarter and leaves the other side 0 for the conversions below. A
        // 200 by 80 rectangle gives {0, 20}, and with square pixels the corner becomes 20 by 20.
        corner = quarter.height < quarter.width ? GeoSize{0, quarter.height} : GeoSize{quarter.width, 0};
    }
    if (corner.width == 0) corner.width = DspVertToHorzPixels(corner.height, context.Metrics());
    if (corner.height == 0) corner.height = DspHorzToVertPixels(corner.width, context.Metrics());
    return corner;
}

// The system leaves out the last pixel of an arc, which would open a gap before the line that continues it.
GeoPoint ExtendedArcEnd(const GeoRect& rect, GeoPoint end) {
    // Only ends on the x1 or y1 edge move, one pixel away from the corner (x1, y1): with that
    // corner at (10, 10), an end at (10, 40) becomes (10, 41), and one at (40, 10) becomes (41,
    // 10). Other ends stay as they are.
    if (end.x == rect.x1) return end + GeoPoint{0, end.y > rect.y1 ? 1 : -1};
    if (end.y == rect.y1) return end + GeoPoint{end.x > rect.x1 ? 1 : -1, 0};
    return end;
}

}  // namespace

GdcContext::GdcContext(GdcOutput output)
    : backColor(GdcGetDefaultBackColor()),
      colorMode(output != GdcOutput::Printer),
      output_(output),
      metrics_(MetricsOf(output)) {
    // Font and scale are set first because GdcPrepareDC carries them over and resets the other
    // tools.
    tools.font = *FntGetDefaultTextFont();
    // Makes text as large on paper as on the screen: 600 dots per inch against 96 give 6.25. On
    // screen and export it is 1.
    tools.fontScale = metrics_.PixelsPerPoint() / DspGetMetrics().PixelsPerPoint();
    // Must not reach a primitive: the subclass is not yet constructed at this point.
    GdcPrepareDC(*this);
}

const GdcFontMetrics& GdcContext::FontMetrics(const FntSpec& font, float scale) {
    constexpr std::size_t kMaxCachedFonts = 256;  // Every step of zoom adds its own.
    const std::pair key(font, scale);
    if (const auto found = fontMetrics_.find(key); found != fontMetrics_.end()) return found->second;
    // Empties the whole cache, which invalidates references returned earlier. The lookup comes
    // first, so a font that is already cached never causes this.
    if (fontMetrics_.size() >= kMaxCachedFonts) fontMetrics_.clear();
    return fontMetrics_.emplace(key, MeasureFont(font, scale)).first->second;
}

void GdcPrepareDC(GdcContext& context) {
    if (context.IsPrinter()) {
        // A printer keeps its colorMode, which the constructor turned off; for the others the
        // setting is read anew at each call.
        context.backColor = kWhite;
    } else {
        context.colorMode = context.IsExport() ? GdcGetExportColour() : GdcGetColourDisplay();
    }
    // Members not named here return to their defaults, so an earlier pen, text colour or inverting
    // mix does not survive.
    context.tools = {.brush = {.color = context.colorMode ? context.backColor : kWhite},
                     .font = context.tools.font,
                     .fontScale = context.tools.fontScale,
                     .backColor = context.backColor};
}

void GdcSelectPen(GdcContext& context, const GdiPen& pen) {
    // Shadow mode comes first and selects black even for an empty pen.
    if (context.shadowMode) {
        context.tools.pen = kBlackPen;
    } else if (pen && context.colorMode) {
        context.tools.pen = *pen;
    } else if (pen) {
        // Without colour, a solid pen also loses its width, while any other style keeps both style
        // and width.
        context.tools.pen = pen->style == GdiPenStyle::Solid ? kBlackPen : GdiPenSpec{pen->style, kBlack, pen->width};
    }
}

void GdcSelectBrush(GdcContext& context, const GdiBrush& brush) {
    if (context.shadowMode) {
        context.tools.brush = kBlackBrush;
    } else if (brush) {
        // Without colour, hatches and other kinds of brush also become plain white.
        context.tools.brush = context.colorMode ? *brush : kWhiteBrush;
    }
}

void GdcSelectBlackBrush(GdcContext& context) {
    context.tools.brush = kBlackBrush;
}

void GdcSelectFont(GdcContext& context, const FntFont& font) {
    if (font) context.tools.font = *font;
}

void GdcSetTextColor(GdcContext& context, Color color) {
    context.tools.textColor = context.colorMode ? color : kBlack;
}

void GdcSetBackColor(GdcContext& context, Color color) {
    // Both copies are set: GdcPrepareDC and GdcFillBackground read the surface's, the primitives
    // the one in the tools. The selected brush is left alone.
    context.backColor = color;
    context.tools.backColor = color;
}

void GdcDrawLine(GdcContext& context, GeoPoint from, GeoPoint to) {
    const GeoPoint ends[] = {from, to};
    context.Polyline(ends);
}

void GdcDrawRect(GdcContext& context, const GeoRect& rect) {
    context.Rectangle(GeoRectNormalize(rect));
}

void GdcDrawEllipse(GdcContext& context, const GeoRect& rect) {
    context.Ellipse(GeoRectNormalize(rect));
}

void GdcDrawRoundRect(GdcContext& context, const GeoRect& rect, GeoSize corner) {
    corner = FittedCorner(context, rect, corner);
    // A side can still be 0 when the rectangle is too small for a quarter of it to reach one
    // pixel; it then gets square corners.
    if (corner.width != 0 && corner.height != 0) {
        context.RoundRect(GeoRectNormalize(rect), corner);
    } else {
        GdcDrawRect(context, rect);
    }
}

void GdcDrawArc(GdcContext& context, const GeoRect& rect, GeoPoint start, GeoPoint end) {
    constexpr int32_t kSmallestArc = 5;
    // The extension uses the rectangle as given, and the arc is passed on unordered too, unlike
    // the other shapes.
    end = ExtendedArcEnd(rect, end);
    // Below five units in either direction a straight line stands in for the arc.
    if (GeoRectWidth(rect) < kSmallestArc || GeoRectHeight(rect) < kSmallestArc) {
        GdcDrawLine(context, start, end);
    } else {
        context.Arc(rect, start, end);
    }
}

void GdcDrawChord(GdcContext& context, const GeoRect& rect, GeoPoint start, GeoPoint end) {
    context.Chord(GeoRectNormalize(rect), start, end);
}

void GdcDrawPolyline(GdcContext& context, std::span<const GeoPoint> points) {
    if (!points.empty()) context.Polyline(points);
}

void GdcDrawPolygon(GdcContext& context, std::span<const GeoPoint> points) {
    if (!points.empty()) context.Polygon(points);
}

void GdcFillRect(GdcContext& context, const GeoRect& rect, const GdiBrush& brush) {
    if (brush) context.Fill(GeoRectNormalize(rect), *brush);
}

void GdcFillBackground(GdcContext& context, const GeoRect& rect) {
    // Uses the surface's colour directly, whatever brush is selected and whatever the colour mode.
    context.Fill(GeoRectNormalize(rect), {.color = context.backColor});
}

// The image keeps its own size and may stick out of the rectangle. The sums are taken in 64 bits,
// since two large 32-bit coordinates could overflow.
GeoRect GdcCenterImage(GeoSize size, const GeoRect& rect) {
    const GeoRect image{0, 0, size.width, size.height};
    return GeoRectCenterOn(image,
                           {GeoClamp((int64_t{rect.x1} + rect.x2) / 2), GeoClamp((int64_t{rect.y1} + rect.y2) / 2)});
}

void GdcDrawBitmap(GdcContext& context, const BmpDib& dib, const GeoRect& rect, const GeoRect& clip, GdcFit fit) {
    // Exported drawings contain no bitmaps.
    if (context.IsExport()) return;
    const GeoRect ordered = GeoRectNormalize(rect);
    if (fit == GdcFit::Stretch) {
        // A stretched bitmap is clipped to its own rectangle; the clip argument matters only when
        // centring.
        context.Bitmap(dib, ordered, ordered);
    } else {
        context.Bitmap(dib, GdcCenterImage(dib.Size(), ordered), GeoRectNormalize(clip));
    }
}

void WmfPlayInRect(GdcContext& context, const WmfPicture& picture, const GeoRect& rect) {
    context.Picture(picture, GeoRectNormalize(rect));
}

// By the even-odd rule, as polygons are filled: a ray to the right crosses the outline an odd number of times.
bool GdcPointInPolygon(std::span<const GeoPoint> points, GeoPoint point) {
    bool inside = false;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const GeoPoint from = points[i] - point;
        // The remainder joins the last point to the first. With no points the loop does not run
        // and the result is false.
        const GeoPoint to = points[(i + 1) % points.size()] - point;
        // Points level with the ray count as not below it, so a corner on the ray is not counted
        // twice and horizontal edges are skipped.
        if ((from.y > 0) == (to.y > 0)) continue;
        // The sign tells on which side of the edge the point lies, without a division. For (5, 5)
        // in a square from (0, 0) to (10, 10), the right edge going down gives 5 * 5 - 5 * -5 = 50
        // and toggles; the left edge going up also gives 50, but would need a negative value, so
        // the point is inside.
        const int64_t turn = int64_t{from.x} * to.y - int64_t{to.x} * from.y;
        if (to.y > 0 ? turn > 0 : turn < 0) inside = !inside;
    }
    return inside;
}

// The tools are copied before the body changes them. Anything selected during the scope is lost at
// its end, while backColor and the modes are not restored.
GdcXorScope::GdcXorScope(GdcContext& context, GdiBrushKind inside) : context_(context), saved_(context.tools) {
    context.tools.mix = GdcMix::Invert;
    context.tools.pen = kBlackPen;
    context.tools.brush = {.kind = inside};
}

GdcXorScope::~GdcXorScope() {
    context_.tools = saved_;
}

GeoRect GdcGetHandleRect(const GdcContext& context, GeoPoint point) {
    constexpr int32_t kHalfWidth = 3;
    // Three pixels to each side, and vertically the same physical length, so handles look square
    // even where pixels are not.
    return GeoRectInflate(GeoRectFromPoints(point, point), kHalfWidth,
                          DspHorzToVertPixels(kHalfWidth, context.Metrics()));
}

// Without inversion, the handle is drawn with the pen and brush currently selected.
void GdcDrawHandle(GdcContext& context, GeoPoint point, bool inverted) {
    if (inverted) {
        GdcXorPointHandles(context, {&point, 1});
    } else {
        context.Rectangle(GdcGetHandleRect(context, point));
    }
}

void GdcXorPointHandles(GdcContext& context, std::span<const GeoPoint> points) {
    // One scope serves all the handles; drawing the same points again removes them.
    const GdcXorScope inverted(context);
    for (const GeoPoint point : points) context.Rectangle(GdcGetHandleRect(context, point));
}

void GdcXorRectHandles(GdcContext& context, const GeoRect& rect) {
    const GdcXorScope inverted(context);
    for (const GeoHandle handle : kBorderHandles) {
        context.Rectangle(GdcGetHandleRect(context, GeoRectHandlePoint(rect, handle)));
    }
}

}  // namespace qv
