// Operations on the selected children of a container: lining them up, straightening, pictures, pages.
#pragma once

#include <optional>

#include "engine/diagram/symbols/group.h"
#include "engine/diagram/symbols/shapes.h"

namespace qv {

// Low is left or bottom, High right or top. Stretch also gives every symbol the extent of the whole selection.
enum class GrpAlign { None, Low, High, Center, Stretch };

void GrpAlignSelection(const GrpContainer& container, GrpAlign x, GrpAlign y);
void GrpStraightenCenteredLinks(const GrpContainer& container);
void GrpCenterOnNeighbours(const GrpContainer& container);
void GrpStraightenHorizontal(const GrpContainer& container);
void GrpStraightenVertical(const GrpContainer& container);
// About the symbol's own centre.
void SymFlipHorizontal(SymSymbol& symbol);
void SymFlipVertical(SymSymbol& symbol);

enum class GrpScope { All, Selected };

void LnkReattachLinks(const GrpContainer& container, GrpScope scope, bool force);
// Replaces a line that is in a container.
SymPolyline& GrpLineToPolyline(SymLine& line);

// Bitmaps and metafiles are left out, except that a metafile selected alone is its own picture.
std::optional<WmfPicture> GrpMakePicture(const GrvView& view, const GrpContainer& container, GrpScope scope,
                                         const std::optional<GeoRect>& within = std::nullopt);

// The pages that cover an area. Neighbouring pages share their border.
struct GrpPageGrid {
    GeoRect bounds;
    int32_t rows = 0;
    int32_t columns = 0;
};
GrpPageGrid GrpPagesCovering(const GeoRect& page, const GeoRect& area);
GrpPageGrid GrpPageGridBounds(const GeoRect& page, const GrpContainer& container, GrpScope scope);
GeoRect GrpPageRect(const GrpPageGrid& grid, const GeoRect& page, int32_t row, int32_t column);  // From 1, top left.

}  // namespace qv
