/*
 * Implements a symbol made of titled columns standing side by side. Every column holds its own
 * rectangle in diagram coordinates, so moving, resizing and restoring must update the columns as
 * well as the symbol's rectangle, which inserting, resizing and transforming recompute as the
 * union of the columns. Title height is one value for the whole grid, measured from the font when
 * a view is at hand. Hit testing reports separators and the title area as parts, and the outer top
 * and bottom edges as handles.
 */
#include "engine/diagram/symbols/grid.h"

#include "engine/diagram/document/document.h"

namespace qv {
namespace {

constexpr int32_t kMinColumnWidth = 3000;
constexpr int32_t kUnmeasuredTitleHeight = 1200;
constexpr int32_t kTitleMargin = 400;
constexpr int32_t kHitBandHeight = 1600;

// One flag for all grids. It widens the last step of HitTest from a band at the top to the full
// height.
bool hitAnywhere = false;

void SymGridMeasureTitle(GrvView& view, SymGrid& grid) {
    // A single space is measured, so the height depends on the font and not on the titles. It
    // never exceeds the height of the grid.
    grid.titleHeight = std::min(GrvTextHeightZoomed(view, grid.font, " ") + kTitleMargin, grid.rect.y2 - grid.rect.y1);
}

void SymGridDrawColumn(GrvView& view, const SymGrid& grid, const SymGridColumn& column) {
    const auto [x1, y1, x2, y2] = column.rect;
    GrvSelectPen(view, grid.pen);
    GrvDrawPolyline(view, std::array<GeoPoint, 5>{{{x1, y1}, {x1, y2}, {x2, y2}, {x2, y1}, {x1, y1}}});
    if (grid.titleHeight <= 0) return;

    // A column from 0 to 5000 with a title height of 1200 gets its dividing line at 3800. In a
    // column no taller than the title the band fills it all and the line is left out.
    const int32_t bandBottom = std::max(y2 - grid.titleHeight, y1);
    if (bandBottom > y1) GrvDrawLine(view, {x1, bandBottom}, {x2, bandBottom});
    GrvSelectFont(view, grid.font);
    GrvDrawText(view, {x1, bandBottom, x2, y2}, column.title, kTextCentered);
}

void Shift(std::span<SymGridColumn> columns, GeoPoint offset) {
    for (SymGridColumn& column : columns) column.rect = GeoRectOffset(column.rect, offset.x, offset.y);
}

}  // namespace

SymGrid::SymGrid(GrvView* view, const GeoRect& place, int32_t bandHeight, const FntFont& titleFont)
    : SymSymbol(theClass, GeoRectNormalize(place)), font(titleFont ? titleFont : FntGetDefaultTextFont()) {
    // A band height of 0 asks for measuring; without a view the fixed height stays. `rect` is
    // already normalized here, so the difference is not negative.
    titleHeight = std::min(bandHeight != 0 ? bandHeight : kUnmeasuredTitleHeight, rect.y2 - rect.y1);
    if (view && bandHeight == 0) SymGridMeasureTitle(*view, *this);
}

void SymGrid::Draw(GrvView& view) const {
    for (const SymGridColumn& column : columns) SymGridDrawColumn(view, *this, column);
}

void SymGrid::Paint(GrvView& view, const GeoRect& clip) const {
    for (const SymGridColumn& column : columns) {
        if (GeoRectsIntersect(column.rect, clip)) SymGridDrawColumn(view, *this, column);
    }
}

GeoRect SymGrid::GetBounds() const {
    GeoRect bounds;
    for (const SymGridColumn& column : columns) bounds = GeoRectUnion(bounds, GeoRectNormalize(column.rect));
    return bounds;
}

std::optional<SymHit> SymGrid::HitTest(GrvView* view, GeoPoint point) const {
    // Only a hit on a handle is final. Any other hit of the base class is dropped, so that
    // separators and edges get their turn.
    if (const std::optional<SymHit> hit = SymSymbol::HitTest(view, point); hit && hit->handle >= 0) return hit;

    const GeoRect reach = view ? SymHandleReach(*view, point) : GeoRectFromPoints(point, point);
    // Ends when the separator number passes the last one and no line comes back. The left and
    // right edges of the grid are found here, as the first and last separators.
    for (int separator = 1; const std::optional<GeoRect> line = SymGridSeparatorLine(*this, separator); ++separator) {
        if (GeoSegmentMeetsRect(*line, reach)) return SymHit{.part = separator};
    }
    const auto [x1, y1, x2, y2] = GetBounds();
    if (GeoSegmentMeetsRect({x1, y2, x2, y2}, reach)) return SymHit{.handle = static_cast<int>(GeoHandle::Top)};
    if (GeoSegmentMeetsRect({x1, y1, x2, y1}, reach)) return SymHit{.handle = static_cast<int>(GeoHandle::Bottom)};
    if (GeoRectContainsPoint({x1, hitAnywhere ? y1 : y2 - kHitBandHeight, x2, y2}, point)) return SymHit{.part = 0};
    return std::nullopt;
}

void SymGrid::Move(GeoPoint offset) {
    SymSymbol::Move(offset);
    Shift(columns, offset);
}

// A grid is never mirrored, and its columns stay joined.
void SymGrid::Transform(const GeoTransform& transform) {
    GeoTransform unmirrored = transform;
    unmirrored.m11 = std::abs(transform.m11);
    unmirrored.m22 = std::abs(transform.m22);
    const SymGridColumn* previous = nullptr;
    for (SymGridColumn& column : columns) {
        column.rect = GeoRectNormalize(GeoTransformRect(column.rect, unmirrored));
        // `previous` has already been transformed. Taking the left edge, bottom and top from it
        // keeps rounding from opening gaps or steps between columns.
        if (previous) column.rect = {previous->rect.x2, previous->rect.y1, column.rect.x2, previous->rect.y2};
        previous = &column;
    }
    rect = GetBounds();
}

bool SymGrid::SetFont(const FntFont& newFont) {
    font = newFont;
    // A grid outside a document has no view to measure with and keeps its old title height.
    if (GedDocument* document = Document()) SymGridMeasureTitle(document->view, *this);
    return true;
}

// The points are the two corners of each column.
SymPlace SymGrid::SavePlace() const {
    SymPlace place{rect};
    for (const SymGridColumn& column : columns) {
        place.points.insert(place.points.end(), {GeoRectFirstCorner(column.rect), GeoRectSecondCorner(column.rect)});
    }
    return place;
}

void SymGrid::RestorePlace(const SymPlace& place) {
    const SymChange change(*this);
    rect = place.rect;
    // The number of columns may have changed since the place was saved: with three columns and
    // four points the first two are restored and the third is left alone.
    for (std::size_t i = 0; i < std::min(columns.size(), place.points.size() / 2); ++i) {
        columns[i].rect = GeoRectFromPoints(place.points[2 * i], place.points[2 * i + 1]);
    }
}

void SymGridInsertColumn(SymGrid& grid, std::string_view title, int32_t width, int index) {
    // An index out of range, such as -1, appends the column.
    if (index < 0 || index > std::ssize(grid.columns)) index = static_cast<int>(grid.columns.size());
    const SymChange change(grid);
    const int32_t left = index > 0 ? grid.columns[index - 1].rect.x2 : grid.rect.x1;
    Shift(std::span(grid.columns).subspan(index), {width, 0});
    grid.columns.insert(grid.columns.begin() + index, {title, {left, grid.rect.y1, left + width - 1, grid.rect.y2}});
    grid.rect = grid.GetBounds();
}

// Returns the shift really applied, which may be smaller than asked. The columns beyond the
// dragged edge move along with it, so the other columns keep their widths.
int32_t SymGridResizeColumn(SymGrid& grid, int index, int32_t delta, bool rightEdge) {
    if (delta == 0 || index < 0 || index >= std::ssize(grid.columns)) return delta;
    const SymChange change(grid);
    GeoRect& column = grid.columns[index].rect;
    const int32_t slack = column.x2 - column.x1 - kMinColumnWidth;
    if (rightEdge) {
        // Only shrinking is limited: a column from 0 to 5000 has a slack of 2000, so -2500 becomes
        // -2000.
        if (delta < 0) delta = std::max(delta, -slack);
        column.x2 += delta;
        Shift(std::span(grid.columns).subspan(index + 1), {delta, 0});
    } else {
        if (delta > 0) delta = std::min(delta, slack);
        column.x1 += delta;
        Shift(std::span(grid.columns).first(index), {delta, 0});
    }
    grid.rect = grid.GetBounds();
    return delta;
}

std::optional<GeoRect> SymGridSeparatorLine(const SymGrid& grid, int separator) {
    if (grid.columns.empty() || separator <= 0 || separator > std::ssize(grid.columns) + 1) return std::nullopt;
    // There is one separator more than there are columns. The first is the left edge of column 0,
    // and any later one is the right edge of column `separator - 2`: with three columns, separator
    // 4 closes column 2.
    const GeoRect& column = grid.columns[std::max(separator - 2, 0)].rect;
    const int32_t x = separator == 1 ? column.x1 : column.x2;
    return GeoRect{x, column.y1, x, column.y2};
}

ScopedValue<bool> SymGridHitAnywhere(bool on) {
    return {hitAnywhere, on};
}

}  // namespace qv
