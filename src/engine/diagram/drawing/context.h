// The surface on which everything is drawn and measured, in device units with y growing downward. A subclass supplies
// the primitives of its device; the Gdc functions add what is the same on all of them: black and white, shadows, text
// layout, handles and inverted feedback.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/flags.h"
#include "engine/diagram/drawing/display.h"
#include "engine/diagram/drawing/font.h"
#include "engine/diagram/drawing/pen_brush.h"
#include "engine/diagram/drawing/picture.h"
#include "engine/diagram/geometry/geometry.h"

namespace qv {

// The format word that symbols store with their texts.
enum class GdcText : int32_t {
    Left = 0x0001,
    Center = 0x0002,
    Right = 0x0004,
    Top = 0x0010,
    Middle = 0x0020,
    Bottom = 0x0040,
    SingleLine = 0x0100,
    NoClip = 0x0400,
    Opaque = 0x0800,
    WordWrap = 0x1000,
};
using GdcTextFlags = Flags<GdcText>;

inline constexpr GdcTextFlags kTextLineLeft{GdcText::SingleLine, GdcText::Top, GdcText::Left};
inline constexpr GdcTextFlags kTextLineCentered{GdcText::SingleLine, GdcText::Top, GdcText::Center};
inline constexpr GdcTextFlags kTextCentered{GdcText::Middle, GdcText::Center};

enum class GdcOutput { Screen, Printer, Export };
enum class GdcMix { Copy, Invert };
enum class GdcAlign { Left, Center, Right };
enum class GdcFit { Stretch, Center };

struct GdcTextMetrics {
    int32_t averageWidth = 0;
    int32_t lineHeight = 0;  // With the external leading.
    int32_t ascent = 0;
    int32_t descent = 0;
    int32_t externalLeading = 0;
};

// All that is needed to measure any text in one font at one scale without asking the system again.
struct GdcFontMetrics : GdcTextMetrics {
    int32_t overhang = 0;
    std::array<int32_t, 256> widths{};
};

// One line of text, placed.
struct GdcTextRun {
    std::string_view text;
    GeoPoint anchor;  // On the line's upper edge, at the end or the middle that `align` names.
    GdcAlign align = GdcAlign::Left;
    const GeoRect* clip = nullptr;
};

// What the primitives draw with.
struct GdcTools {
    GdiPenSpec pen;
    GdiBrushSpec brush;
    FntSpec font;
    float fontScale = 1;
    Color textColor = kBlack;
    Color backColor = kWhite;  // Behind opaque text, hatches and the gaps of dashed lines.
    bool opaque = true;
    GdcMix mix = GdcMix::Copy;
};

class GdcContext {
public:
    explicit GdcContext(GdcOutput output);
    virtual ~GdcContext() = default;
    GdcContext(const GdcContext&) = delete;
    GdcContext& operator=(const GdcContext&) = delete;

    GdcOutput Output() const { return output_; }
    bool IsPrinter() const { return output_ == GdcOutput::Printer; }
    bool IsExport() const { return output_ == GdcOutput::Export; }
    const DspMetrics& Metrics() const { return metrics_; }
    const GdcFontMetrics& FontMetrics(const FntSpec& font, float scale);  // Cached; good until the next call.

    // The client rectangle of a window or the printable part of a page.
    virtual GeoRect DrawArea() const = 0;

    // The primitives, for the Gdc functions. Rectangles are ordered, except that of an arc.
    virtual void Polyline(std::span<const GeoPoint> points) = 0;
    virtual void Polygon(std::span<const GeoPoint> points) = 0;
    virtual void Rectangle(const GeoRect& rect) = 0;
    virtual void RoundRect(const GeoRect& rect, GeoSize corner) = 0;
    virtual void Ellipse(const GeoRect& rect) = 0;
    virtual void Arc(const GeoRect& rect, GeoPoint start, GeoPoint end) = 0;
    virtual void Chord(const GeoRect& rect, GeoPoint start, GeoPoint end) = 0;
    virtual void Fill(const GeoRect& rect, const GdiBrushSpec& brush) = 0;
    virtual void Write(const GdcTextRun& run) = 0;
    virtual void Bitmap(const BmpDib& dib, const GeoRect& rect, const GeoRect& clip) = 0;
    virtual void Picture(const WmfPicture& picture, const GeoRect& rect) = 0;

    // The bits of a metafile of what `draw` draws on an export context whose draw area is `frame`; empty on failure.
    virtual std::string Record(const GeoRect& frame, const std::function<void(GdcContext&)>& draw) = 0;

    GdcTools tools;
    Color backColor;          // Of the surface.
    bool colorMode = true;    // Off: black lines and text, white fills.
    bool shadowMode = false;  // Every pen and brush selected is black.

protected:
    virtual GdcFontMetrics MeasureFont(const FntSpec& font, float scale) = 0;

private:
    GdcOutput output_;
    DspMetrics metrics_;
    std::map<std::pair<FntSpec, float>, GdcFontMetrics> fontMetrics_;
};

// The state in which a drawing starts: the user's colour mode, a black pen and text, a brush of the background.
void GdcPrepareDC(GdcContext& context);

// A pen, brush or font that refers to nothing is not selected.
void GdcSelectPen(GdcContext& context, const GdiPen& pen);
void GdcSelectBrush(GdcContext& context, const GdiBrush& brush);
void GdcSelectBlackBrush(GdcContext& context);  // In every mode.
void GdcSelectFont(GdcContext& context, const FntFont& font);
void GdcSetTextColor(GdcContext& context, Color color);  // Holds for the next text only.
void GdcSetBackColor(GdcContext& context, Color color);

void GdcDrawLine(GdcContext& context, GeoPoint from, GeoPoint to);
void GdcDrawRect(GdcContext& context, const GeoRect& rect);
void GdcDrawEllipse(GdcContext& context, const GeoRect& rect);
void GdcDrawRoundRect(GdcContext& context, const GeoRect& rect, GeoSize corner = {});  // 0 picks a fitting size.
void GdcDrawArc(GdcContext& context, const GeoRect& rect, GeoPoint start, GeoPoint end);
void GdcDrawChord(GdcContext& context, const GeoRect& rect, GeoPoint start, GeoPoint end);
void GdcDrawPolyline(GdcContext& context, std::span<const GeoPoint> points);
void GdcDrawPolygon(GdcContext& context, std::span<const GeoPoint> points);
void GdcFillRect(GdcContext& context, const GeoRect& rect, const GdiBrush& brush);
void GdcFillBackground(GdcContext& context, const GeoRect& rect);
GeoRect GdcCenterImage(GeoSize size, const GeoRect& rect);  // Where GdcFit::Center puts an image.
void GdcDrawBitmap(GdcContext& context, const BmpDib& dib, const GeoRect& rect, const GeoRect& clip, GdcFit fit);
void WmfPlayInRect(GdcContext& context, const WmfPicture& picture, const GeoRect& rect);
bool GdcPointInPolygon(std::span<const GeoPoint> points, GeoPoint point);

// Measuring selects the font; without one the selected font is measured. A measured width has a margin of a tenth,
// except on a printer and for wrapped text. The unzoomed forms give the size at 100 % on the screen.
GdcTextMetrics GdcGetTextMetrics(GdcContext& context, const FntFont& font = {});
GeoSize GdcMeasureText(GdcContext& context, const FntFont& font, std::string_view text);
// The same from metrics taken once, for a caller that measures very many texts in one font.
GeoSize GdcMeasureTextIn(const GdcFontMetrics& metrics, bool printer, std::string_view text);
GeoSize GdcMeasureTextUnzoomed(GdcContext& context, const FntFont& font, std::string_view text);
int32_t GdcTextHeight(GdcContext& context, const FntFont& font, std::string_view text);
int32_t GdcTextHeightUnzoomed(GdcContext& context, const FntFont& font, std::string_view text);
GeoSize GdcMeasureWrappedText(GdcContext& context, const FntFont& font, std::string_view text, int32_t width);
GeoSize GdcMeasureWrappedTextUnzoomed(GdcContext& context, const FntFont& font, std::string_view text, int32_t width);
void GdcDrawText(GdcContext& context, const GeoRect& rect, std::string_view text, GdcTextFlags flags);

// While it lives, whatever is drawn inverts the surface, so that drawing it again takes it away.
class [[nodiscard]] GdcXorScope {
public:
    explicit GdcXorScope(GdcContext& context, GdiBrushKind inside = GdiBrushKind::Solid);
    ~GdcXorScope();
    GdcXorScope(const GdcXorScope&) = delete;
    GdcXorScope& operator=(const GdcXorScope&) = delete;

private:
    GdcContext& context_;
    GdcTools saved_;
};

GeoRect GdcGetHandleRect(const GdcContext& context, GeoPoint point = {});
void GdcDrawHandle(GdcContext& context, GeoPoint point, bool inverted);
void GdcXorPointHandles(GdcContext& context, std::span<const GeoPoint> points);
void GdcXorRectHandles(GdcContext& context, const GeoRect& rect);

}  // namespace qv
