/*
 * Draws primitives on whichever device context is attached, and tells GDI only about the tools
 * that changed since the last primitive. The select methods compare the wanted tools with
 * selected_, and fetch pens, brushes and fonts from caches that own the handles. GdcAttachment
 * switches dc_ and clears selected_ at both ends of its scope, so the record of what is selected
 * belongs to the current device context alone. Record runs the same drawing code on a metafile
 * through a context of its own. Without a device context the primitives do nothing.
 */
#include "windows/gdi/gdi_context.h"

#include "engine/diagram/drawing/page.h"
#include "windows/gdi/metafiles.h"
#include "windows/gdi/system_fonts.h"

namespace qv {
namespace {

// Only the size is checked; the cast also relies on GeoPoint holding x and then y as 32-bit
// integers, like POINT.
const POINT* AsPoints(std::span<const GeoPoint> points) {
    static_assert(sizeof(POINT) == sizeof(GeoPoint));
    return reinterpret_cast<const POINT*>(points.data());
}

// True when `held` was something else, and so the system must be told.
template <typename Value>
bool Changes(std::optional<Value>& held, const Value& wanted) {
    // An empty optional equals no value, so the first use after Deselect always reaches the
    // system.
    if (held == wanted) return false;
    held = wanted;
    return true;
}

// CreatePen honours the dashed and dotted styles only for thin pens; wider than one device unit
// they come out solid.
int SystemPenStyle(GdiPenStyle style) {
    switch (style) {
        case GdiPenStyle::Dash: return PS_DASH;
        case GdiPenStyle::Dot:
        case GdiPenStyle::Alternate: return PS_DOT;
        case GdiPenStyle::DashDot: return PS_DASHDOT;
        case GdiPenStyle::DashDotDot: return PS_DASHDOTDOT;
        case GdiPenStyle::Invisible: return PS_NULL;
        default: return PS_SOLID;
    }
}

// A hatched brush with an unknown hatch falls back to a solid one of the same colour. The kind is
// cast straight to a brush style, so the values of GdiBrushKind must equal the system's BS_
// constants.
OwnedBrush CreateBrush(const GdiBrushSpec& spec) {
    const bool knownHatch = spec.hatch >= HS_HORIZONTAL && spec.hatch <= HS_DIAGCROSS;
    const GdiBrushKind kind = spec.kind == GdiBrushKind::Hatched && !knownHatch ? GdiBrushKind::Solid : spec.kind;
    const LOGBRUSH brush{static_cast<UINT>(kind), ColToColorRef(spec.color & kWhite),
                         static_cast<ULONG_PTR>(spec.hatch)};
    return OwnedBrush(CreateBrushIndirect(&brush));
}

UINT SystemAlignment(GdcAlign align) {
    return TA_TOP | (align == GdcAlign::Center ? TA_CENTER : align == GdcAlign::Right ? TA_RIGHT : TA_LEFT);
}

// Slower than plain output, but it expands tabs.
void WriteWithTabs(HDC dc, const GdcTextRun& run) {
    // DT_NOPREFIX keeps ampersands as text instead of turning them into underlines.
    UINT format = DT_SINGLELINE | DT_EXPANDTABS | DT_NOPREFIX | (run.clip ? 0 : DT_NOCLIP);
    if (run.align != GdcAlign::Left) format |= run.align == GdcAlign::Center ? DT_CENTER : DT_RIGHT;
    // Without a clip the box is built from the anchor alone, so the text is aligned about it and
    // DT_NOCLIP lets it run outside. With a clip the text is aligned between the clip's sides, and
    // only the anchor's y counts.
    RECT box = ToRect(run.clip ? *run.clip : GeoRectFromPoints(run.anchor, run.anchor));
    box.top = run.anchor.y;
    DrawTextA(dc, run.text.data(), static_cast<int>(run.text.size()), &box, format);
}

// Measures whatever font is selected in the device context. The line height includes the external
// leading, and if the widths of the 256 characters cannot be read, the average width stands in for
// them.
GdcFontMetrics MeasureSelectedFont(HDC dc) {
    TEXTMETRICA system{};
    GetTextMetricsA(dc, &system);
    GdcFontMetrics metrics{{system.tmAveCharWidth, system.tmHeight + system.tmExternalLeading, system.tmAscent,
                            system.tmDescent, system.tmExternalLeading},
                           system.tmOverhang};
    if (!GetCharWidth32A(dc, 0, UINT8_MAX, metrics.widths.data())) metrics.widths.fill(metrics.averageWidth);
    return metrics;
}

// A recording has no window or page to ask for its size, so the frame serves as the draw area.
class MetafileContext : public GdiContext {
public:
    explicit MetafileContext(const GeoRect& frame) : GdiContext(nullptr, GdcOutput::Export), frame_(frame) {}

    GeoRect DrawArea() const override { return frame_; }

private:
    GeoRect frame_;
};

}  // namespace

GdiContext::GdiContext(HWND window, GdcOutput output) : GdcContext(output), window_(window) {}

GeoRect GdiContext::ClipBox() const {
    RECT box{};
    GetClipBox(dc_, &box);
    return ToGeoRect(box);
}

void GdiContext::ResetClip() {
    // A null region removes the clip altogether; it does not bring back an earlier one.
    SelectClipRgn(dc_, nullptr);
}

GeoRect GdiContext::DrawArea() const {
    if (IsPrinter()) return PrnGetPageRectDevice();
    RECT client{};
    // Without a window this call fails and the rectangle stays empty.
    GetClientRect(window_, &client);
    return ToGeoRect(client);
}

void GdiContext::Polyline(std::span<const GeoPoint> points) {
    // Lines need only the pen, while closed shapes need the brush too. The leading colons reach
    // the GDI function; without them the name would mean this method.
    if (SelectForLines()) ::Polyline(dc_, AsPoints(points), static_cast<int>(points.size()));
}

void GdiContext::Polygon(std::span<const GeoPoint> points) {
    if (SelectForShapes()) ::Polygon(dc_, AsPoints(points), static_cast<int>(points.size()));
}

void GdiContext::Rectangle(const GeoRect& rect) {
    if (SelectForShapes()) ::Rectangle(dc_, rect.x1, rect.y1, rect.x2, rect.y2);
}

void GdiContext::RoundRect(const GeoRect& rect, GeoSize corner) {
    if (SelectForShapes()) ::RoundRect(dc_, rect.x1, rect.y1, rect.x2, rect.y2, corner.width, corner.height);
}

void GdiContext::Ellipse(const GeoRect& rect) {
    if (SelectForShapes()) ::Ellipse(dc_, rect.x1, rect.y1, rect.x2, rect.y2);
}

void GdiContext::Arc(const GeoRect& rect, GeoPoint start, GeoPoint end) {
    // The two points only give directions from the centre, so they need not lie on the ellipse.
    // Equal points draw all of it.
    if (SelectForLines()) ::Arc(dc_, rect.x1, rect.y1, rect.x2, rect.y2, start.x, start.y, end.x, end.y);
}

void GdiContext::Chord(const GeoRect& rect, GeoPoint start, GeoPoint end) {
    if (SelectForShapes()) ::Chord(dc_, rect.x1, rect.y1, rect.x2, rect.y2, start.x, start.y, end.x, end.y);
}

void GdiContext::Fill(const GeoRect& rect, const GdiBrushSpec& brush) {
    if (!dc_) return;
    LimitCaches();
    // The gaps of a hatched brush follow the background mode and colour, so these must be current.
    // The brush goes straight to FillRect and leaves selected_ as it was.
    SelectModes();
    const RECT area = ToRect(rect);
    FillRect(dc_, &area, BrushFor(brush));
}

void GdiContext::Write(const GdcTextRun& run) {
    // DrawTextA expects left alignment in the device context, so for tabs the run's own alignment
    // is passed in the format flags instead.
    const bool expandsTabs = !IsExport() && run.text.find('\t') != std::string_view::npos;
    if (!SelectForText(expandsTabs ? GdcAlign::Left : run.align)) return;
    if (expandsTabs) return WriteWithTabs(dc_, run);
    const RECT clip = run.clip ? ToRect(*run.clip) : RECT{};
    ExtTextOutA(dc_, run.anchor.x, run.anchor.y, run.clip ? ETO_CLIPPED : 0, run.clip ? &clip : nullptr,
                run.text.data(), static_cast<UINT>(run.text.size()), nullptr);
}

void GdiContext::Bitmap(const BmpDib& dib, const GeoRect& rect, const GeoRect& clip) {
    if (!dc_) return;
    // The clip and the stretch mode are undone at the end of the scope. Neither is tracked in
    // selected_, which therefore stays true.
    const SavedDC saved(dc_);
    IntersectClipRect(dc_, clip.x1, clip.y1, clip.x2, clip.y2);
    SetStretchBltMode(dc_, dib.BitsPerPixel() == 1 ? BLACKONWHITE : COLORONCOLOR);
    // The image is drawn one unit smaller than the measured rectangle: a width of 101 gives 100.
    StretchDIBits(dc_, rect.x1, rect.y1, GeoRectWidth(rect) - 1, GeoRectHeight(rect) - 1, 0, 0, dib.Size().width,
                  dib.Size().height, dib.Bits().data(), reinterpret_cast<const BITMAPINFO*>(dib.Packed().data()),
                  DIB_RGB_COLORS, SRCCOPY);
}

void GdiContext::Picture(const WmfPicture& picture, const GeoRect& rect) {
    if (!dc_) return;
    // The picture starts from stock objects instead of our tools, and the next primitive selects
    // its own again.
    Deselect();
    if (IsExport()) {
        WmfEmbedInRect(dc_, DrawArea(), picture, rect);
    } else {
        WmfPlayInRect(dc_, picture, rect);
    }
}

std::string GdiContext::Record(const GeoRect& frame, const std::function<void(GdcContext&)>& draw) {
    const HDC recording = CreateMetaFileA(nullptr);
    if (!recording) return {};
    // The frame becomes the recording's window, so whoever plays it can scale the frame to any
    // viewport.
    SetWindowOrgEx(recording, frame.x1, frame.y1, nullptr);
    SetWindowExtEx(recording, GeoRectWidth(frame), GeoRectHeight(frame), nullptr);
    {
        MetafileContext context(frame);
        context.backColor = backColor;
        // This scope must end before CloseMetaFile: the attachment takes our objects out of the
        // recording and the context then deletes them, while the handle is still valid.
        const GdcAttachment attached(context, recording);
        draw(context);
    }
    return WmfMetafileBits(OwnedMetafile(CloseMetaFile(recording)).Get());
}

void GdiContext::Deselect() {
    // The record is cleared first, and only what it held is undone. Stock objects take the place
    // of ours because they need no owner. Colours and the background mode stay in the device
    // context but are forgotten, so they will be set again.
    const Selection held = std::exchange(selected_, {});
    if (held.pen) SelectObject(dc_, GetStockObject(BLACK_PEN));
    if (held.brush) SelectObject(dc_, GetStockObject(WHITE_BRUSH));
    if (held.font) SelectObject(dc_, GetStockObject(SYSTEM_FONT));
    if (held.mix == GdcMix::Invert) SetROP2(dc_, R2_COPYPEN);
    if (held.align) SetTextAlign(dc_, SystemAlignment(GdcAlign::Left));
}

// Pictures are measured as on the screen.
GdcFontMetrics GdiContext::MeasureFont(const FntSpec& font, float scale) {
    const WindowDC screen;
    // The printer is used only while its device context is attached; otherwise the screen does the
    // measuring.
    const HDC dc = IsPrinter() && dc_ ? dc_ : screen.Get();
    LimitCaches();
    // The guard puts back the font that was selected before, so selected_.font still holds true
    // after measuring on the attached device context.
    const SelectedObject selected(dc, FontFor(font, scale));
    return MeasureSelectedFont(dc);
}

void GdiContext::SelectModes() {
    // R2_NOT inverts what is already on the surface and ignores the pen's colour.
    if (Changes(selected_.mix, tools.mix)) SetROP2(dc_, tools.mix == GdcMix::Invert ? R2_NOT : R2_COPYPEN);
    if (Changes(selected_.opaque, tools.opaque)) SetBkMode(dc_, tools.opaque ? OPAQUE : TRANSPARENT);
    if (Changes(selected_.backColor, tools.backColor)) SetBkColor(dc_, ColToColorRef(tools.backColor & kWhite));
}

bool GdiContext::SelectForLines() {
    if (!dc_) return false;
    // This must come before the comparisons, since it may clear selected_ and delete the cached
    // objects. Later on it could delete a pen just selected.
    LimitCaches();
    SelectModes();
    if (Changes(selected_.pen, tools.pen)) {
        const auto [style, color, width] = tools.pen;
        // A new specification gets an empty owner here, which is filled at once and kept for the
        // next use.
        OwnedPen& pen = pens_[tools.pen];
        if (!pen) pen.Reset(CreatePen(SystemPenStyle(style), width, ColToColorRef(color & kWhite)));
        SelectObject(dc_, pen.Get());
    }
    return true;
}

bool GdiContext::SelectForShapes() {
    if (!SelectForLines()) return false;
    if (Changes(selected_.brush, tools.brush)) SelectObject(dc_, BrushFor(tools.brush));
    return true;
}

// The alignment is a parameter because Write overrides that of the run when it expands tabs.
bool GdiContext::SelectForText(GdcAlign align) {
    if (!dc_) return false;
    LimitCaches();
    SelectModes();
    if (Changes(selected_.font, {tools.font, tools.fontScale})) SelectObject(dc_, FontFor(tools.font, tools.fontScale));
    if (Changes(selected_.textColor, tools.textColor)) SetTextColor(dc_, ColToColorRef(tools.textColor & kWhite));
    if (Changes(selected_.align, align)) SetTextAlign(dc_, SystemAlignment(align));
    return true;
}

// A process has only so many handles, while colours and steps of zoom have no end.
void GdiContext::LimitCaches() {
    constexpr std::size_t kMaxCachedObjects = 192;
    // The limit is on the sum: 100 pens, 60 brushes and 32 fonts make 192 and empty all three
    // caches.
    if (pens_.size() + brushes_.size() + fonts_.size() < kMaxCachedObjects) return;
    // GDI does not delete a pen or brush that is still selected, so ours must come out before the
    // owners let go.
    Deselect();
    pens_.clear();
    brushes_.clear();
    fonts_.clear();
}

// The handle belongs to the cache and is good only until LimitCaches next empties it, so use it at
// once and do not keep it.
HBRUSH GdiContext::BrushFor(const GdiBrushSpec& spec) {
    OwnedBrush& brush = brushes_[spec];
    if (!brush) brush = CreateBrush(spec);
    return brush.Get();
}

HFONT GdiContext::FontFor(const FntSpec& spec, float scale) {
    OwnedFont& font = fonts_[{spec, scale}];
    if (!font) font = FntCreateFromSpec(spec, scale);
    return font.Get();
}

GdcAttachment::GdcAttachment(GdiContext& context, HDC dc) : context_(context), outer_(context.dc_) {
    Attach(dc);
}

GdcAttachment::GdcAttachment(GdiContext& context) : context_(context), outer_(context.dc_) {
    // When a device context is attached already, it simply stays. With neither that nor a window,
    // dc_ remains null and nothing is drawn.
    if (!outer_ && context.window_) Attach(windowDc_.emplace(context.window_).Get());
}

GdcAttachment::~GdcAttachment() {
    // Our objects must leave the inner device context while dc_ still points to it. A borrowed
    // window DC is released only after this body, when the context no longer uses it.
    context_.Deselect();
    context_.dc_ = outer_;
}

void GdcAttachment::Attach(HDC dc) {
    // This acts on the outer device context, before the switch. Its selection is forgotten, so
    // drawing there after a nested attachment selects everything afresh.
    context_.Deselect();
    context_.dc_ = dc;
    GdcPrepareDC(context_);
}

}  // namespace qv
