/*
 * Rearranges the symbols of a container, draws them into a picture and works out the pages they
 * cover. The operations first collect a list, either the selection or all children, and then treat
 * its symbols one by one. Alignment takes the bounds of the whole selection before anything moves,
 * and straightens links last, because their ends depend on where the symbols came to rest. Page
 * arithmetic runs in 64 bits and is clamped only when a rectangle is built.
 */
#include "engine/diagram/symbols/arrange.h"

namespace qv {
namespace {

using Axis = int32_t GeoPoint::*;

// One axis of a rectangle, as [low, high], after alignment within the whole.
std::pair<int32_t, int32_t> Aligned(GrpAlign how, int64_t low, int64_t high, int64_t wholeLow, int64_t wholeHigh) {
    int64_t shift = 0;
    switch (how) {
        case GrpAlign::None: break;
        case GrpAlign::Low: shift = wholeLow - low; break;
        case GrpAlign::High: shift = wholeHigh - high; break;
        // With [10, 30] in a whole of [0, 100] the shift is (100 - 40) / 2 = 30, giving [40, 60].
        case GrpAlign::Center: shift = (wholeLow + wholeHigh - low - high) / 2; break;
        case GrpAlign::Stretch: return {GeoClamp(wholeLow), GeoClamp(wholeHigh)};
    }
    return {GeoClamp(low + shift), GeoClamp(high + shift)};
}

bool JoinsTwoSymbols(const LnkSymbol* link) {
    return link && link->Start() && link->End() && link->Start() != link->End();
}

// Reduces the line to its two ends, dropping every bend. `across` is the coordinate the ends
// should share: y for a horizontal line. An anchored end never moves, so the free end takes its
// level; with both free they meet halfway, and with both anchored the line may stay slanted.
void StraightenPolyline(SymPolyline& line, Axis across) {
    const LnkSymbol* link = line.AsLink();
    const GeoPoint first = line.points.front();
    const GeoPoint last = line.points.back();
    const bool startAnchored = link && link->IsAnchored(LnkPlace::Start);
    const bool endAnchored = link && link->IsAnchored(LnkPlace::End);
    const GeoPoint level = startAnchored ? first : endAnchored ? last : LnkMidpoint(first, last);

    GeoPoint start = first;
    GeoPoint end = last;
    if (!startAnchored) start.*across = level.*across;
    if (!endAnchored) end.*across = level.*across;
    if (JoinsTwoSymbols(link)) {
        // A free end may only slide while it still hits its symbol. If it would miss, it returns
        // to its old point, and the line is left slanted rather than detached.
        if (!SymHitsLinkPoint(*link->Start(), *link, start)) start = first;
        if (!SymHitsLinkPoint(*link->End(), *link, end)) end = last;
    }
    LnkSetPoints(line, {start, end});
}

void Straighten(const GrpContainer& container, Axis across) {
    SymEach(GrpCollectSelection(container), [&](SymSymbol& symbol) {
        if (auto* polyline = SymCast<SymPolyline>(&symbol); polyline && !polyline->points.empty()) {
            StraightenPolyline(*polyline, across);
        } else if (SymCast<SymLine>(&symbol)) {
            GeoPoint start = GeoRectFirstCorner(symbol.rect);
            GeoPoint end = GeoRectSecondCorner(symbol.rect);
            start.*across = end.*across = LnkMidpoint(start, end).*across;
            const SymChange change(symbol);
            symbol.rect = GeoRectFromPoints(start, end);
        }
    });
}

SymList InScope(const GrpContainer& container, GrpScope scope) {
    return scope == GrpScope::Selected ? GrpCollectSelection(container) : GrpList(container);
}

// The pages of one axis that cover [low, high]: where the first begins, and how many there are.
std::pair<int64_t, int64_t> PageRun(int64_t pageStart, int64_t step, int64_t low, int64_t high) {
    // Division truncates toward zero, so a negative remainder needs one page less: with step 100
    // from 0, position -50 lies on page -1, not 0.
    const auto floorIndex = [&](int64_t at) { return (at - pageStart) / step - ((at - pageStart) % step < 0 ? 1 : 0); };
    const int64_t first = floorIndex(low);
    // `high - 1` keeps an area that ends on a shared border from claiming the next page: [-50,
    // 200] covers pages -1 to 1, three in all. An area of no extent on a border would count 0,
    // hence the minimum of 1.
    return {pageStart + first * step, std::max<int64_t>(floorIndex(high - 1) - first + 1, 1)};
}

}  // namespace

void GrpAlignSelection(const GrpContainer& container, GrpAlign x, GrpAlign y) {
    const GeoRect whole = GrpGetSelectionBounds(container);
    SymEach(GrpCollectSelection(container), [&](SymSymbol& symbol) {
        if (symbol.AsLink()) return;
        const GeoRect bounds = symbol.GetBounds();
        const auto [x1, x2] = Aligned(x, bounds.x1, bounds.x2, whole.x1, whole.x2);
        const auto [y1, y2] = Aligned(y, bounds.y1, bounds.y2, whole.y1, whole.y2);
        if (x == GrpAlign::Stretch || y == GrpAlign::Stretch) {
            SymMapToRect(symbol, {x1, y1, x2, y2});
        } else {
            // Without stretching the size is unchanged, so the shift of the low corner serves for
            // the whole symbol.
            SymMove(symbol, GeoPoint{x1, y1} - GeoRectFirstCorner(bounds));
        }
    });
    if (x == GrpAlign::Center || y == GrpAlign::Center) GrpStraightenCenteredLinks(container);
}

void GrpStraightenCenteredLinks(const GrpContainer& container) {
    SymEach(GrpCollectSelection(container), [](SymSymbol& symbol) {
        LnkSymbol* link = symbol.AsLink();
        if (!JoinsTwoSymbols(link)) return;
        const auto endPoint = [&](LnkPlace end) {
            // An anchored end keeps its point; a free one aims at the centre of its symbol, which
            // makes the link level once both symbols are centred on one line.
            return link->IsAnchored(end) ? link->PointAt(end) : GeoRectCenter(link->EndAt(end)->GetBounds());
        };
        LnkSetPoints(*link, {endPoint(LnkPlace::Start), endPoint(LnkPlace::End)});
    });
}

void GrpCenterOnNeighbours(const GrpContainer& container) {
    SymEach(GrpCollectSelection(container), [](SymSymbol& symbol) {
        std::unordered_set<const SymSymbol*> neighbours;
        int64_t x = 0;
        int64_t y = 0;
        SymEach(symbol.links, [&](const LnkSymbol& link) {
            const SymSymbol* other = link.OtherEnd(symbol);
            // Deleted links are tested before the insertion, so they cannot use up a neighbour
            // that a live link also reaches. Several links to one neighbour count once.
            if (link.IsDeleted() || !other || !neighbours.insert(other).second) return;
            x += GeoRectCenter(other->GetBounds()).x;
            y += GeoRectCenter(other->GetBounds()).y;
        });
        // The count is signed; an unsigned one would turn a negative sum into a huge number in the
        // division. With a single neighbour the symbol stays, as it would otherwise land on top of
        // it.
        const auto count = std::ssize(neighbours);
        if (count > 1 && !symbol.AsLink()) SymMoveCenterTo(symbol, {GeoClamp(x / count), GeoClamp(y / count)});
    });
}

void GrpStraightenHorizontal(const GrpContainer& container) {
    Straighten(container, &GeoPoint::y);
}

void GrpStraightenVertical(const GrpContainer& container) {
    Straighten(container, &GeoPoint::x);
}

void SymFlipHorizontal(SymSymbol& symbol) {
    SymTransform(symbol, GeoTransformMirrorX(GeoRectCenter(symbol.GetBounds()).x));
}

void SymFlipVertical(SymSymbol& symbol) {
    SymTransform(symbol, GeoTransformMirrorY(GeoRectCenter(symbol.GetBounds()).y));
}

void LnkReattachLinks(const GrpContainer& container, GrpScope scope, bool force) {
    SymEach(InScope(container, scope), [&](SymSymbol& symbol) {
        if (LnkSymbol* link = symbol.AsLink()) LnkReattachLink(*link, force);
    });
}

SymPolyline& GrpLineToPolyline(SymLine& line) {
    auto made =
        std::make_unique<SymPolyline>(LnkPointList{GeoRectFirstCorner(line.rect), GeoRectSecondCorner(line.rect)});
    made->SetPen(line.pen);
    made->display = line.display;
    // The insertion comes before the destruction because the old line supplies both the parent and
    // the position among its children.
    SymPolyline& polyline = GrpInsertChildBefore(*line.Parent(), &line, std::move(made));
    SymDestroy(line);
    return polyline;
}

std::optional<WmfPicture> GrpMakePicture(const GrvView& view, const GrpContainer& container, GrpScope scope,
                                         const std::optional<GeoRect>& within) {
    if (const auto* alone = SymCast<SymMetafile>(GrpGetSingleSelected(container));
        alone && scope == GrpScope::Selected) {
        // This case returns at once, so `within` has no say in it.
        return alone->picture;
    }
    SymList taken = InScope(container, scope);
    std::erase_if(taken, [&](Handle<SymSymbol> symbol) {
        return symbol->IsHidden() || SymCast<SymMetafile>(symbol.Get()) || SymCast<SymBitmap>(symbol.Get()) ||
               (within && !GeoRectContainsRect(*within, symbol->GetBounds()));
    });
    // Hidden symbols and those not wholly inside `within` are gone by now, so the list can be
    // empty even when the scope was not.
    if (taken.empty()) return std::nullopt;
    return WmfRecordPicture(view, GrpBoundsOf(taken), [&](GrvView& recording) {
        SymEach(taken, [&](const SymSymbol& symbol) { SymDraw(recording, symbol); });
    });
}

GrpPageGrid GrpPagesCovering(const GeoRect& page, const GeoRect& area) {
    // Extents are inclusive and neighbours share a border, so the step is one less than the width:
    // a page from 0 to 100 is 101 wide and repeats every 100. The minimum of 1 keeps PageRun from
    // dividing by zero.
    const int64_t width = std::max(GeoRectWidth(page) - 1, 1);
    const int64_t height = std::max(GeoRectHeight(page) - 1, 1);
    const auto [left, columns] = PageRun(GeoRectLeft(page), width, GeoRectLeft(area), GeoRectRight(area));
    const auto [bottom, rows] = PageRun(GeoRectBottom(page), height, GeoRectBottom(area), GeoRectTop(area));
    return {{GeoClamp(left), GeoClamp(bottom), GeoClamp(left + columns * width), GeoClamp(bottom + rows * height)},
            GeoClamp(rows),
            GeoClamp(columns)};
}

GrpPageGrid GrpPageGridBounds(const GeoRect& page, const GrpContainer& container, GrpScope scope) {
    return GrpPagesCovering(page,
                            scope == GrpScope::Selected ? GrpGetSelectionBounds(container) : container.GetBounds());
}

GeoRect GrpPageRect(const GrpPageGrid& grid, const GeoRect& page, int32_t row, int32_t column) {
    const int64_t width = GeoRectWidth(page) - 1;
    const int64_t height = GeoRectHeight(page) - 1;
    const int64_t left = grid.bounds.x1 + width * (column - 1);
    // Rows count downward while y grows upward, so they are measured from the top. With y2 = 200
    // and a step of 100, row 2 runs from 100 down to 0. Row and column are not checked against the
    // grid.
    const int64_t top = grid.bounds.y2 - height * (row - 1);
    return {GeoClamp(left), GeoClamp(top - height), GeoClamp(left + width), GeoClamp(top)};
}

}  // namespace qv
