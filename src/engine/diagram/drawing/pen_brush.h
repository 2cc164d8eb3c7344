// Pens and brushes as pooled values. The GDI context makes the system objects when it draws with them.
#pragma once

#include <compare>
#include <cstdint>

#include "engine/diagram/drawing/color.h"
#include "engine/diagram/drawing/pooled.h"

namespace qv {

// Any other number is kept, and draws as solid.
enum class GdiPenStyle : int32_t { Solid = 1, Dash, Dot, DashDot, DashDotDot, Alternate, Invisible };

// How a brush is asked for. A pattern, and any other number, gives a solid brush.
enum class GdiBrushStyle : int32_t { Solid = 1, Hatched, Pattern, Hollow };

// What a brush is, in the system's numbering.
enum class GdiBrushKind : int32_t { Solid = 0, Hollow = 1, Hatched = 2 };

inline constexpr int32_t kMaxPenWidth = 10;

struct GdiPenSpec {
    GdiPenStyle style = GdiPenStyle::Solid;
    Color color = kBlack;
    int32_t width = 0;  // In device units; 0 is the thinnest line.

    friend auto operator<=>(const GdiPenSpec&, const GdiPenSpec&) = default;
};

struct GdiBrushSpec {
    GdiBrushKind kind = GdiBrushKind::Solid;
    Color color = kWhite;
    int32_t hatch = 0;  // The system's hatch index.

    friend auto operator<=>(const GdiBrushSpec&, const GdiBrushSpec&) = default;
};

using GdiPen = Pooled<GdiPenSpec>;
using GdiBrush = Pooled<GdiBrushSpec>;

GdiPen GdiGetPen(GdiPenStyle style, Color color, int32_t width = 0);
GdiBrush GdiGetBrush(GdiBrushStyle style, Color color, int32_t hatch = 0);

Color GdiPenColor(const GdiPen& pen);        // Blue without a pen.
Color GdiBrushColor(const GdiBrush& brush);  // White without a brush.

}  // namespace qv
