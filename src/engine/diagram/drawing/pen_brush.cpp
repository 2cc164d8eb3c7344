#include "engine/diagram/drawing/pen_brush.h"

namespace qv {

GdiPen GdiGetPen(GdiPenStyle style, Color color, int32_t width) {
    return GdiPen({style, color, std::clamp(width, 0, kMaxPenWidth)});
}

// To the system the hatch of a pattern brush is a bitmap handle, which a number from a file must never become.
GdiBrush GdiGetBrush(GdiBrushStyle style, Color color, int32_t hatch) {
    switch (style) {
        case GdiBrushStyle::Hatched: return GdiBrush({GdiBrushKind::Hatched, color, hatch});
        case GdiBrushStyle::Hollow: return GdiBrush({GdiBrushKind::Hollow, color, hatch});
        default: return GdiBrush({GdiBrushKind::Solid, color, hatch});
    }
}

Color GdiPenColor(const GdiPen& pen) {
    constexpr Color kBlue = 0x0000FF;
    return pen ? pen->color : kBlue;
}

Color GdiBrushColor(const GdiBrush& brush) {
    return brush ? brush->color : kWhite;
}

}  // namespace qv
