// The heads that lines may carry: a table of shapes, each turned into place when it is drawn.
#pragma once

#include <cstdint>

#include "engine/diagram/drawing/view.h"

namespace qv {

// Files store a style + 1. Styles 6 to 11 can be stored but show nothing.
inline constexpr int32_t kArrowStyleCount = 18;
inline constexpr int32_t kArrowFilled = 0;
inline constexpr int32_t kArrowFilledShort = 1;
inline constexpr int32_t kArrowBarbed = 2;
inline constexpr int32_t kArrowHollow = 3;
inline constexpr int32_t kArrowHollowShort = 4;
inline constexpr int32_t kArrowOneOptional = 12;
inline constexpr int32_t kArrowOneMandatory = 13;
inline constexpr int32_t kArrowManyOptional = 14;
inline constexpr int32_t kArrowManyMandatory = 15;
inline constexpr int32_t kArrowDependentOptional = 16;
inline constexpr int32_t kArrowDependentMandatory = 17;

struct SymArrow {
    int32_t style = 0;
    GeoPoint tip;     // Where it touches the line's end, or the outline of the symbol there.
    GeoPoint toward;  // The neighbouring point of the line.
    GeoPoint base;    // The other end of its axis.
    GeoRect rect;
};

void SymArrowPlaceShape(SymArrow& arrow, GeoPoint tip, GeoPoint toward);
// A head's outline is thin and solid whatever the line's pen, unless that is invisible.
void SymArrowDraw(GrvView& view, const SymArrow& arrow, const GdiPen& linePen, Color fill);

}  // namespace qv
