// A press with the pointer tool: what it selects, and which drag it starts.
#include "engine/diagram/editing/mouse.h"
#include "engine/diagram/symbols/arrange.h"
#include "engine/diagram/symbols/grid.h"

namespace qv {
namespace {

// With the first point repeated, fewer would leave a closed figure or a loop without an inside.
constexpr int kLeastPointsToShrinkLoop = 5;

GeoPoint NearestOnSegment(GeoPoint from, GeoPoint to, GeoPoint point) {
    const double dx = static_cast<double>(to.x) - from.x;
    const double dy = static_cast<double>(to.y) - from.y;
    // Equal ends would make the division below zero by zero.
    if (from == to) return from;
    const GeoPoint offset = point - from;
    // Projects the point onto the line and clamps to its ends. From (0,0) to (10,0), the point
    // (4,3) gives 0.4 and so (4,0), while (15,3) gives 1.5, clamped to 1, and so (10,0).
    const double along = std::clamp((offset.x * dx + offset.y * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    return from + GeoPoint{GeoRoundFloat(along * dx), GeoRoundFloat(along * dy)};
}

bool CanRemovePoint(const LnkPointSymbol& symbol, int index) {
    const auto count = std::ssize(symbol.points);
    const LnkSymbol* link = symbol.AsLink();
    const bool isLoop = symbol.IsClosed() || (link && link->Start() == link->End());
    // The end points always stay. A closed square has 5 points and may shrink to a triangle with
    // 4, which can lose no more.
    return index > 0 && index < count - 1 && (!isLoop || count >= kLeastPointsToShrinkLoop);
}

bool IsMovableEnd(const LnkSymbol* link, int index) {
    if (!link) return false;
    if (index == 0) return link->IsMovable(LnkPlace::Start);
    // Inner points and the points of a plain polyline are never movable ends.
    return index == std::ssize(link->points) - 1 && link->IsMovable(LnkPlace::End);
}

GrvTrackKind OutlineOf(const SymSymbol& symbol) {
    if (SymCast<SymEllipse>(&symbol)) return GrvTrackKind::Ellipse;
    return SymCast<SymOval>(&symbol) ? GrvTrackKind::RoundRect : GrvTrackKind::Rect;
}

void UpdateSelection(const GrpGraph& graph, const GrpHit& hit, bool extend) {
    // A press on a symbol already selected keeps the whole selection, so several can be dragged
    // together.
    if (!hit.symbol->IsSelected()) {
        if (!extend) GrpDeselectAll(graph);
        SymSelect(*hit.symbol);
    } else if (extend && hit.handle == kWholeShape) {
        // Only a hit inside deselects; with Shift on a handle, the symbol stays selected for the
        // drag.
        SymDeselect(*hit.symbol);
    }
}

}  // namespace

void GedMouse::PointerPress(const GedPointer& pointer) {
    SetGroup({});
    std::optional<GrpHit> hit;
    {
        // The object lives just for this block, so what Ctrl changes about hitting grids ends with
        // the hit test.
        const auto reachGrids = SymGridHitAnywhere(pointer.control);
        hit = GrpHitTest(&document_.view, document_.graph, pointer.point);
    }
    if (!hit) {
        ShowSymbolInfo(nullptr);
        GrpDeselectAll(document_.graph);
        Start(Action::SelectArea, GrvTrackRectHere(pointer.point));
        return;
    }
    if (auto* line = SymCast<SymLine>(hit->symbol); line && pointer.control && hit->handle == kWholeShape) {
        // The line becomes a polyline whose single segment is part 1. The hit must name the new
        // symbol, as EditPoints then adds a point to it.
        hit = GrpHit{{.part = 1}, &GrpLineToPolyline(*line)};
    }
    ShowSymbolInfo(hit->symbol);
    // May alter the hit, so the steps below must read it afterwards.
    if (pointer.control && EditPoints(pointer, *hit)) return;

    UpdateSelection(document_.graph, *hit, pointer.shift);
    if (hit->handle == kWholeShape) {
        PressInside(pointer, *hit);
    } else {
        PressHandle(pointer, *hit);
    }
}

// Ctrl on a point takes it away or frees a link's end, which is all that the press does. On a segment it adds a point,
// and the press goes on as one on that point.
bool GedMouse::EditPoints(const GedPointer& pointer, GrpHit& hit) {
    auto* symbol = SymCast<LnkPointSymbol>(hit.symbol);
    if (!symbol) return false;
    if (hit.handle != kWholeShape) {
        if (IsMovableEnd(symbol->AsLink(), hit.handle)) {
            GrvTrackState track = GrvTrackPoints(pointer.point, *symbol, hit);
            track.link = nullptr;
            Start(Action::Reattach, std::move(track), symbol);
        } else if (CanRemovePoint(*symbol, hit.handle)) {
            // Begun before the point goes, so that the step holds the old points.
            GedUndoBegin(document_, GedUndoOp::Points, {symbol});
            LnkRemovePoint(*symbol, static_cast<std::size_t>(hit.handle));
        }
        // Also reached when the point could not be removed, so Ctrl on a handle never goes on to
        // select or drag.
        return true;
    }
    // Segments count from 1, and 0 means that none was hit.
    if (hit.part < 1) return false;

    GedUndoBegin(document_, GedUndoOp::Points, {symbol});
    LnkPointList points = symbol->points;
    // Part 2 of points A, B, C runs from B to C: end is C, and the new point goes in before it
    // with index 2. The iterator belongs to the copy, the list that is changed.
    const auto end = points.begin() + hit.part;
    points.insert(end, NearestOnSegment(end[-1], end[0], pointer.point));
    LnkSetPoints(*symbol, std::move(points));
    // Tidying a route may have left fewer points.
    hit = GrpHit{{.handle = std::min(hit.part, static_cast<int>(symbol->points.size()) - 1)}, symbol};
    // The hit now names a handle, so PointerPress goes on to PressHandle and the new point can be
    // dragged in the same press.
    return false;
}

void GedMouse::PressInside(const GedPointer& pointer, const GrpHit& hit) {
    const bool keepCenter = document_.options.keepCenter;
    auto* pointList = SymCast<LnkPointSymbol>(hit.symbol);
    // A line selected alone is dragged as a line; with others it moves as part of their common
    // bounds.
    if (SymCast<SymLine>(hit.symbol) && GrpGetSingleSelected(document_.graph) == hit.symbol) {
        Start(Action::MoveSelection, GrvTrackLine(pointer.point, hit.symbol->rect, kWholeShape, keepCenter));
    } else if (pointList && hit.part > 0) {
        PressPoints(pointer, *pointList, hit);
    } else if (!PressGridLine(pointer, hit) && GrpHasSelection(document_.graph)) {
        // Shift may just have deselected the last symbol, and then no drag starts.
        Start(Action::MoveSelection,
              GrvTrackRect(pointer.point, GrpGetSelectionBounds(document_.graph), kWholeShape, {keepCenter}));
    }
}

bool GedMouse::PressGridLine(const GedPointer& pointer, const GrpHit& hit) {
    auto* grid = SymCast<SymGrid>(hit.symbol);
    const std::optional<GeoRect> line = grid && hit.part > 0 ? SymGridSeparatorLine(*grid, hit.part) : std::nullopt;
    if (!line) return false;
    GrvTrackState track = GrvTrackLine(pointer.point, *line, kWholeShape);
    // The separator can only be dragged sideways.
    track.constraint = GrvConstraint::Horizontal;
    // Start stores the grid but not which of its separators was hit, so that is remembered here.
    gridSeparator_ = hit.part;
    Start(Action::DragGridLine, std::move(track), grid);
    return true;
}

void GedMouse::PressHandle(const GedPointer& pointer, const GrpHit& hit) {
    SymSymbol& symbol = *hit.symbol;
    if (const auto* line = SymCast<SymLine>(&symbol)) {
        GrvTrackState track = GrvTrackLine(pointer.point, line->rect, hit.handle, document_.options.keepCenter);
        // A straight line always follows its own style, whereas PressPoints constrains a polyline
        // only with Shift.
        GrvSetTrackConstraint(track, line->lineStyle);
        Start(Action::Resize, std::move(track), &symbol);
    } else if (auto* pointList = SymCast<LnkPointSymbol>(&symbol)) {
        PressPoints(pointer, *pointList, hit);
    } else {
        const GeoRect bounds = symbol.GetBounds();
        // A symbol displayed with Drag keeps its proportions even without Ctrl.
        const GeoResizeOptions options = ResizeOptions(pointer, bounds, symbol.display.Has(SymDisplay::Drag));
        Start(Action::Resize, GrvTrackRect(pointer.point, bounds, hit.handle, options, OutlineOf(symbol)), &symbol);
    }
}

void GedMouse::PressPoints(const GedPointer& pointer, LnkPointSymbol& symbol, SymHit hit) {
    GrvTrackState track = GrvTrackPoints(pointer.point, symbol, hit);
    const auto* line = SymCast<SymPolyline>(&symbol);
    // Shift has no effect on a link here, since only a polyline passes the cast.
    if (line && pointer.shift) GrvSetTrackConstraint(track, line->lineStyle);
    Start(Action::DragPoints, std::move(track), &symbol);
}

}  // namespace qv
