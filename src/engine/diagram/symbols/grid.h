// The grid symbol: a row of adjacent columns, each with a title band. Separator 1 is its left border and separator
// k + 1 the right edge of column k - 1; a hit on one gives its number as the part.
#pragma once

#include <vector>

#include "engine/diagram/symbols/symbol.h"

namespace qv {

struct SymGridColumn {
    NameText title;
    GeoRect rect;
};

class SymGrid : public SymSymbol {
public:
    static inline SymClass theClass{.id = 20, .name = "Grid", .transformable = true, .copyable = false};

    // A title height of 0 is measured in the view, when there is one.
    SymGrid(GrvView* view, const GeoRect& place, int32_t bandHeight = 0, const FntFont& titleFont = {});

    void Draw(GrvView& view) const override;
    void Paint(GrvView& view, const GeoRect& clip) const override;
    GeoRect GetBounds() const override;
    std::optional<SymHit> HitTest(GrvView* view, GeoPoint point) const override;
    void Move(GeoPoint offset) override;
    void Transform(const GeoTransform& transform) override;
    bool SetFont(const FntFont& newFont) override;
    SymPlace SavePlace() const override;
    void RestorePlace(const SymPlace& place) override;

    FntFont font;
    int32_t titleHeight = 0;
    std::vector<SymGridColumn> columns;
};

// An index out of range appends.
void SymGridInsertColumn(SymGrid& grid, std::string_view title, int32_t width, int index = -1);
// Moves one edge of a column, and the columns beyond it. The distance really moved: a column keeps a least width.
int32_t SymGridResizeColumn(SymGrid& grid, int index, int32_t delta, bool rightEdge);
std::optional<GeoRect> SymGridSeparatorLine(const SymGrid& grid, int separator);
// A grid is hit only in its title band, so that what lies on it can be reached; while this guard lives, anywhere.
ScopedValue<bool> SymGridHitAnywhere(bool on);

}  // namespace qv
