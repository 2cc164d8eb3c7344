// The end of a drag: what was tracked is done to the diagram.
#include "engine/diagram/editing/format.h"
#include "engine/diagram/editing/mouse.h"
#include "engine/diagram/symbols/grid.h"
#include "engine/diagram/symbols/object_symbols.h"

namespace qv {
namespace {

// A box dragged smaller than this in either direction is taken for a click by CompleteText, which
// then sizes it by the text.
constexpr int32_t kLeastTextBox = kUnitsPerInch / 10;
// Any extent but zero would do as a base for a scale; Widen adds this one to both rectangles
// alike, so they still match.
constexpr int32_t kLeastExtent = 100;
// Top left. Files hold this word with one more bit, which has no effect.
constexpr GdcTextFlags kNewTextFormat = GdcTextFlags::FromBits(0x0211);

// The shadow is set while the symbol is still owned here, because the graph takes ownership on the
// next line and the pointer is then empty.
void AddFigure(GedDocument& document, std::unique_ptr<SymSymbol> symbol) {
    if (document.options.shadowNew) SymSetShadow(*symbol);
    GrpAppendChild(document.graph, std::move(symbol));
}

// No scale stretches what has no extent, so one axis of it is given some, on the side that was dragged.
void Widen(int32_t GeoRect::* first, int32_t GeoRect::* second, GeoRect& from, GeoRect& own, const GeoRect& to) {
    // An axis that already has an extent has a scale, and a target without extent needs none.
    if (from.*first != from.*second || to.*first == to.*second) return;
    for (GeoRect* rect : {&from, &own}) {
        if (to.*first < to.*second) {
            rect->*second = GeoClamp(int64_t{rect->*second} + kLeastExtent);
        } else {
            rect->*first = GeoClamp(int64_t{rect->*first} - kLeastExtent);
        }
    }
}

// The undo step is begun before anything changes, so that it sees the old state. `from` is a copy
// because Widen may alter it along with the symbol's own rectangle.
void Resize(GedDocument& document, SymSymbol& symbol, GeoRect from, const GeoRect& to) {
    GedUndoBegin(document, GedUndoOp::Resize, {&symbol});
    // A line takes the tracked rectangle as it stands, with no transform, and so has no need of
    // Widen.
    if (SymCast<SymLine>(&symbol)) {
        const SymChange change(symbol);
        symbol.rect = to;
        return;
    }
    Widen(&GeoRect::x1, &GeoRect::x2, from, symbol.rect, to);
    Widen(&GeoRect::y1, &GeoRect::y2, from, symbol.rect, to);
    // This must follow both Widen calls, as it divides the target's extent by that of `from`.
    const GeoTransform transform = GeoTransformMapRect(from, to);
    SymTransform(symbol, transform);
    document.SymbolResized(symbol, transform);
}

void MoveSymbols(GedDocument& document, const SymList& symbols, GeoPoint offset) {
    GedUndoBegin(document, GedUndoOp::Move, symbols);
    GrpMoveSymbols(symbols, offset);
}

// The graph owns the link; the reference lets CompleteLink set the line style afterwards.
LnkSymbol& AddConnector(GedDocument& document, SymSymbol& start, SymSymbol& end, const LnkPointList& route) {
    LnkSymbol& link = GrpInsertLink(document.graph, std::make_unique<LnkSymbol>(start, end, route));
    LnkSetArrow(link, LnkPlace::End, kArrowFilled);
    return link;
}

}  // namespace

// Runs once on release. The total offset is taken from the press, not from the last move, and
// current_ is emptied before any action so that no later drag finds the old symbol. A deleted
// symbol ends the drag, but null goes on, because area, view and group actions need no symbol; the
// others test it themselves.
void GedMouse::CompleteDrag(Action action, const GrvTrackState& track, const GedPointer& pointer) {
    const GeoPoint offset = track.point - track.pressPoint;
    SymSymbol* symbol = std::exchange(current_, nullptr).Get();
    if (symbol && symbol->IsDeleted()) return;
    switch (action) {
        case Action::SelectArea: GrpSelect(GedSymbolsInside(document_, track.current)); break;
        case Action::GatherGroup: SetGroup(GedSymbolsInside(document_, track.current)); break;
        case Action::ZoomToArea: GrvZoomToRect(viewport_, track.current, GrvZoomLimit::None); break;
        case Action::MoveFrame: GrvCentreOn(viewport_, GeoRectCenter(track.current)); break;
        // The view moves against the pointer: a drag by (300, 0) pans by (-300, 0), and the
        // drawing seems to follow the hand.
        case Action::Pan: GrvPan(viewport_, GeoPoint{} - offset); break;
        case Action::DrawShape: CompleteShape(track); break;
        // One list serves both calls, so the document hears of exactly the symbols that were
        // moved.
        case Action::MoveSelection: {
            const SymList selection = GrpCollectSelection(document_.graph);
            MoveSymbols(document_, selection, offset);
            document_.SymbolsMoved(selection, offset);
            break;
        }
        case Action::MoveGroup:
            MoveSymbols(document_, group_, offset);
            GrvInvalidateView(document_.view);
            break;
        case Action::ResizeGroup:
            GedUndoBegin(document_, GedUndoOp::Resize, group_);
            GrpTransformSymbols(group_, GeoTransformMapRect(track.anchor, track.current));
            GrvInvalidateView(document_.view);
            break;
        case Action::Resize:
            if (symbol) Resize(document_, *symbol, track.anchor, track.current);
            break;
        case Action::DragPoints:
            if (auto* pointList = SymCast<LnkPointSymbol>(symbol)) {
                GedUndoBegin(document_, GedUndoOp::Points, {symbol});
                LnkSetPoints(*pointList, track.points);
            }
            break;
        // Only the horizontal part of the drag counts for a column.
        case Action::DragGridLine:
            if (auto* grid = SymCast<SymGrid>(symbol)) CompleteGridLine(*grid, offset.x, pointer.control);
            break;
        case Action::Reattach:
            if (auto* link = SymCast<LnkSymbol>(symbol)) CompleteReattach(*link, track);
            break;
        default: break;
    }
}

// A line is the right edge of the column before it; with Ctrl, the left edge of the one after it.
void GedMouse::CompleteGridLine(SymGrid& grid, int32_t distance, bool control) {
    const bool hasColumnAfter = gridSeparator_ <= std::ssize(grid.columns);
    const bool rightEdge = gridSeparator_ > 1 && !(control && hasColumnAfter);
    const int column = gridSeparator_ - (rightEdge ? 2 : 1);
    GedUndoBegin(document_, GedUndoOp::Move, {&grid});
    // The grid may move the line less far than asked. The document is told the distance really
    // moved, and nothing at all when that is zero.
    if (const int32_t moved = SymGridResizeColumn(grid, column, distance, rightEdge)) {
        document_.GridLineMoved(grid, column, moved, rightEdge);
    }
}

// The model may answer by rebuilding the link, hence the handles.
void GedMouse::CompleteReattach(LnkSymbol& link, const GrvTrackState& track) {
    // Handle 0 is the first point of the route; a drag of any other handle counts as one of the
    // end.
    const LnkPlace place = track.handle == 0 ? LnkPlace::Start : LnkPlace::End;
    const GeoPoint point = track.points[static_cast<std::size_t>(track.handle)];
    const Handle<LnkSymbol> alive = &link;
    const Handle<SymSymbol> target = SymbolAt(point, false);
    // Checked before the undo buffer is cleared, so a drop on nothing, on an open figure or on a
    // text leaves link and buffer as they were.
    if (!target || !GedIsClosedFigure(*target) || SymCast<SymText>(target.Get())) return;
    if (link.object && !document_.CanReattachLink(link, *target, point, place)) return;
    GedUndoClearAll(document_);
    // Both handles are tested again, since the calls above may have destroyed either symbol.
    if (!alive || !target) return;
    LnkChangeEndEverywhere(link, place, *target, point);
    GrpContainer& parent = *link.Parent();
    // The link goes through GrpInsertLink again, just as a new connector does, instead of keeping
    // its old place among the children.
    GrpInsertLink(parent, parent.Remove(link));
}

void GedMouse::CompleteShape(const GrvTrackState& track) {
    GedUndoClearAll(document_);
    const GeoRect& rect = track.current;
    // A line takes the document's line style and no shadow, so it bypasses AddFigure. Tools not
    // named here draw a rectangle.
    if (tool_ == GedTool::Line) {
        auto line = std::make_unique<SymLine>(GeoRectFirstCorner(rect), GeoRectSecondCorner(rect));
        line->lineStyle = document_.options.lineStyle;
        GrpAppendChild(document_.graph, std::move(line));
    } else if (tool_ == GedTool::Ellipse) {
        AddFigure(document_, std::make_unique<SymEllipse>(rect));
    } else if (tool_ == GedTool::RoundRect) {
        AddFigure(document_, std::make_unique<SymOval>(rect));
    } else {
        AddFigure(document_, std::make_unique<SymRectangle>(rect));
    }
}

// The text is asked for first: with none given, neither the diagram nor the undo buffer is
// touched.
void GedMouse::CompleteText(const GrvTrackState& track, bool moved) {
    const std::optional<std::string> text = host_.EditSymbolText("");
    if (!text || text->empty()) return;
    const FntFont& font = FntGetDefaultTextFont();
    GeoRect box = track.current;
    if (!moved || GeoRectWidth(box) < kLeastTextBox || GeoRectHeight(box) < kLeastTextBox) {
        const GeoSize extent = GrvTextExtent(document_.view, font, *text);
        // The press point becomes the top left corner, and y grows upwards: a press at (1000,
        // 2000) with a text of 600 by 200 gives a box down to (1600, 1800).
        box = GeoRectFromPoints(track.pressPoint, track.pressPoint + GeoPoint{extent.width, -extent.height});
    }
    GedUndoClearAll(document_);
    GrpAppendChild(document_.graph, std::make_unique<SymText>(box, *text, font, kNewTextFormat));
}

// Released over nothing, the drawing goes on.
void GedMouse::CompleteLink(const GedPointer& pointer) {
    const Handle<SymSymbol> end = SymbolAt(track_->points.back(), false);
    // This return comes before Stop, which is what keeps the tracking alive.
    if (!end && !pointer.escape) return;
    const LnkPointList route = Stop()->points;
    const Handle<SymSymbol> start = std::exchange(current_, nullptr);
    const bool isModelLink = tool_ == GedTool::LinkSymbol;
    // Escape must leave here, because it is the one way to get this far with a null `end`, which
    // is dereferenced below.
    if (pointer.escape || !start || start->IsDeleted()) return;
    if (isModelLink && !document_.CanLink(*start, *end, toolClass_)) return;

    GedUndoClearAll(document_);
    if (!start || !end) return;
    // A link from a symbol to itself with just two points has no corner of its own, so it gets the
    // rounded style in place of the document's.
    const bool isBareLoop = start == end && route.size() == 2;
    LnkSymbol* link = isModelLink ? document_.CreateLinkSymbol(*start, *end, route, toolClass_)
                                  : &AddConnector(document_, *start, *end, route);
    if (link) LnkSetLineStyle(*link, isBareLoop ? LnkLineFlag::Rounded : document_.options.lineStyle);
}

void GedMouse::CompletePointList(bool cancelled) {
    LnkPointList points = Stop()->points;
    // If every point equals the first there is nothing to draw: (5, 5), (5, 5) is dropped, though
    // tracking has ended by then.
    const bool isOnePoint = std::ranges::count(points, points.front()) == std::ssize(points);
    if (cancelled || isOnePoint) return;
    GedUndoClearAll(document_);
    if (tool_ == GedTool::Polygon) {
        AddFigure(document_, std::make_unique<SymPolygon>(std::move(points)));
    } else {
        SymPolyline& line = GrpAppendChild(document_.graph, std::make_unique<SymPolyline>(std::move(points)));
        LnkSetLineStyle(line, document_.options.lineStyle);
    }
}

void GedMouse::Erase(GeoPoint point) {
    GedUndoClearAll(document_);
    // Looked up only after the undo buffer is cleared, so the raw pointer can't refer to a symbol
    // that the clearing destroyed.
    SymSymbol* symbol = SymbolAt(point, true);
    if (!symbol) return;
    const SymList symbols{symbol};
    const std::optional<GedDeletion> deletion =
        GedSymbolHasObjects(*symbol) ? host_.ConfirmDelete(false) : GedDeletion::WithObjects;
    if (deletion) GedDeleteSymbols(document_, symbols, *deletion);
}

// False only when the host's question brought no answer; a selection without objects is deleted
// unasked.
bool GedMouse::DeleteSelection() {
    GedUndoClearAll(document_);
    const std::optional<GedDeletion> deletion =
        GedSelectionHasObjects(document_.graph) ? host_.ConfirmDelete(true) : GedDeletion::WithObjects;
    if (deletion) GedDeleteSymbols(document_, GrpCollectSelection(document_.graph), *deletion);
    return deletion.has_value();
}

}  // namespace qv
