/*
 * Applies edits to diagram symbols and keeps the screen and the change marks in step with them.
 * Attribute edits run through ChangeLeaves, which descends into groups and marks the leaves that
 * really changed. Moves and transforms hold a SymChange, which invalidates the old place when it
 * is built and the new one when it dies. Both paths end in SymInvalidate. The drawing and hit-test
 * functions mostly filter out hidden or protected symbols before they call the symbol's own
 * methods.
 */
#include "engine/diagram/document/document.h"
#include "engine/diagram/symbols/symbol.h"

namespace qv {
namespace {

// Runs change(leaf) on the symbol, or on every member of a group, and marks those for which it gives true.
template <typename Change>
void ChangeLeaves(SymSymbol& symbol, const Change& change) {
    if (const GrpContainer* container = symbol.AsContainer()) {
        for (SymSymbol& child : container->Children()) ChangeLeaves(child, change);
        return;
    }
    // Invalidated before the change, while the bounds still cover the old picture; the second call
    // covers the new one.
    SymInvalidate(symbol);
    if (!change(symbol)) return;
    SymInvalidate(symbol);
    SymMarkChanged(symbol);
}

// Changes one member of the pen and keeps the rest: a new colour on a pen of width 3 leaves the
// width at 3. A leaf without a pen starts from a default GdiPenSpec.
template <typename Value>
void SetPenPart(SymSymbol& symbol, Value GdiPenSpec::* part, Value value) {
    ChangeLeaves(symbol, [&](SymSymbol& leaf) {
        GdiPenSpec spec = leaf.pen ? *leaf.pen : GdiPenSpec{};
        spec.*part = value;
        return leaf.SetPen(GdiGetPen(spec.style, spec.color, spec.width));
    });
}

void SetShadow(SymSymbol& symbol, bool on) {
    ChangeLeaves(symbol, [on](SymSymbol& leaf) {
        if (leaf.display.Has(SymDisplay::Shadow) == on) return false;
        // Taken before the flag flips, because the links are carried by the transform from the old
        // bounds to the new ones.
        const GeoRect before = leaf.GetBounds();
        leaf.display.Set(SymDisplay::Shadow, on);
        if (!leaf.links.empty()) SymTransformAttachedLinks(leaf, GeoTransformMapRect(before, leaf.GetBounds()));
        return true;
    });
}

// Works on the symbol itself, not on the members of a group. It marks the change even when the
// flag had that value already, and it redraws nothing.
void SetDisplayFlag(SymSymbol& symbol, SymDisplay flag, bool on) {
    symbol.display.Set(flag, on);
    SymMarkChanged(symbol);
}

bool IsFlat(const GeoRect& rect) {
    return rect.x1 == rect.x2 || rect.y1 == rect.y2;
}

}  // namespace

SymChange::SymChange(SymSymbol& symbol) : symbol_(symbol) {
    SymInvalidate(symbol_);
}

// Runs at the end of the scope, so the guard has to be declared before the edit that it covers,
// and the symbol has to outlive it.
SymChange::~SymChange() {
    SymInvalidate(symbol_);
    SymMarkChanged(symbol_);
}

// The shadow falls to the right and towards lower y. With an offset of 30, (0, 0, 100, 50) grows
// to (0, -30, 130, 50). The sums are made in 64 bits and clamped, so they cannot wrap.
GeoRect SymWithShadow(const SymSymbol& symbol, const GeoRect& bounds) {
    if (!symbol.display.Has(SymDisplay::Shadow)) return bounds;
    return {bounds.x1, GeoClamp(int64_t{bounds.y1} - kShadowOffset), GeoClamp(int64_t{bounds.x2} + kShadowOffset),
            bounds.y2};
}

GeoRect SymHandleReach(const GrvView& view, GeoPoint point) {
    const GeoRect square = GeoRectNormalize(GrvGetHandleRect(view, point));
    return GeoRectInflate(square, GeoRectWidth(square) / 2, GeoRectHeight(square) / 2);
}

void SymDraw(GrvView& view, const SymSymbol& symbol) {
    if (symbol.IsHidden()) return;
    // The shadow goes first so that the symbol covers it. A container gets no such pass for
    // itself.
    if (symbol.display.Has(SymDisplay::Shadow) && !symbol.AsContainer()) {
        // The offset is in logical units but displaces the device side of the transform, hence the
        // conversion. Both scoped values fall back at the end of the block, before the symbol
        // itself is drawn.
        const GeoSize shift = GeoTransformSize({kShadowOffset, kShadowOffset}, view.logicalToDevice);
        const ScopedValue displaced(view.logicalToDevice,
                                    GeoTransformOffset(view.logicalToDevice, static_cast<float>(shift.width),
                                                       static_cast<float>(shift.height)));
        const ScopedValue inBlack(view.context.shadowMode, true);
        symbol.Draw(view);
    }
    symbol.Draw(view);
}

void SymPaint(GrvView& view, const SymSymbol& symbol, const GeoRect& clip) {
    if (!symbol.IsHidden()) symbol.Paint(view, clip);
}

void SymPaintMarks(GrvView& view, const SymSymbol& symbol, const GeoRect& clip) {
    if (!symbol.IsSelected() || symbol.IsHidden()) return;
    if (GeoRectsIntersect(SymGetMarkedBounds(view, symbol), clip)) symbol.DrawMarks(view);
}

// Handles stick out by half their size, and the extra 1 makes up for the rounding: a handle 7 wide
// gives 7 / 2 + 1 = 4. The selection flag is not asked, so SymDeselect, which clears it first,
// still erases the handles.
GeoRect SymGetMarkedBounds(const GrvView& view, const SymSymbol& symbol) {
    const GeoRect handle = GrvGetHandleRect(view);
    return GeoRectInflate(symbol.GetBounds(), GeoRectWidth(handle) / 2 + 1, GeoRectHeight(handle) / 2 + 1);
}

void SymInvalidate(const SymSymbol& symbol) {
    const GrpGraph* graph = symbol.IsHidden() ? nullptr : symbol.Graph();
    const GedDocument* document = graph ? graph->document : nullptr;
    if (!document || !document->view.window || document->redrawPauses > 0) return;
    GrvInvalidateRect(document->view, SymGetMarkedBounds(document->view, symbol));
}

std::optional<SymHit> SymHitTest(GrvView* view, const SymSymbol& symbol, GeoPoint point) {
    return symbol.IsHidden() || symbol.IsProtected() ? std::nullopt : symbol.HitTest(view, point);
}

bool SymHitsLinkPoint(const SymSymbol& symbol, const LnkSymbol& link, GeoPoint point) {
    return !symbol.IsHidden() && !symbol.IsProtected() && symbol.ContainsLinkPoint(link, point);
}

bool SymIntersectsRect(const SymSymbol& symbol, const GeoRect& area) {
    return !symbol.IsHidden() && symbol.IntersectsRect(area);
}

bool SymIsInsideRect(const SymSymbol& symbol, const GeoRect& area) {
    return !symbol.IsHidden() && !symbol.IsProtected() && GeoRectContainsRect(area, symbol.GetBounds());
}

// The qualified call bypasses an override of HitTest in the symbol's class, and any hit is
// reported as part 0.
std::optional<SymHit> SymHitTestNoHandles(GrvView* view, const SymSymbol& symbol, GeoPoint point) {
    return symbol.SymSymbol::HitTest(view, point) ? std::optional(SymHit{.part = 0}) : std::nullopt;
}

void SymTransformCentre(SymSymbol& symbol, const GeoTransform& transform) {
    const GeoPoint center = GeoRectCenter(symbol.rect);
    symbol.Move(GeoTransformPoint(center, transform) - center);
}

void SymSelect(SymSymbol& symbol) {
    if (symbol.IsSelected()) return;
    symbol.display.Set(SymDisplay::Selected);
    SymInvalidate(symbol);
}

void SymDeselect(SymSymbol& symbol) {
    if (!symbol.IsSelected()) return;
    symbol.display.Clear(SymDisplay::Selected);
    SymInvalidate(symbol);
}

void SymProtect(SymSymbol& symbol) {
    SymDeselect(symbol);
    SetDisplayFlag(symbol, SymDisplay::Protected, true);
}

void SymUnprotect(SymSymbol& symbol) {
    SetDisplayFlag(symbol, SymDisplay::Protected, false);
}

void SymSetDragFlag(SymSymbol& symbol, bool on) {
    SetDisplayFlag(symbol, SymDisplay::Drag, on);
}

// A group has a shadow when all its members have one, at any depth; an empty group counts as
// having one.
bool SymHasShadow(const SymSymbol& symbol) {
    const GrpContainer* container = symbol.AsContainer();
    return container ? std::ranges::all_of(container->Children(), SymHasShadow)
                     : symbol.display.Has(SymDisplay::Shadow);
}

void SymSetShadow(SymSymbol& symbol) {
    SetShadow(symbol, true);
}

void SymClearShadow(SymSymbol& symbol) {
    SetShadow(symbol, false);
}

void SymSetPen(SymSymbol& symbol, const GdiPen& pen) {
    ChangeLeaves(symbol, [&](SymSymbol& leaf) { return leaf.SetPen(pen); });
}

void SymSetPenStyle(SymSymbol& symbol, GdiPenStyle style) {
    SetPenPart(symbol, &GdiPenSpec::style, style);
}

void SymSetPenColor(SymSymbol& symbol, Color color) {
    SetPenPart(symbol, &GdiPenSpec::color, color);
}

void SymSetPenWidth(SymSymbol& symbol, int32_t width) {
    SetPenPart(symbol, &GdiPenSpec::width, width);
}

void SymSetBrush(SymSymbol& symbol, const GdiBrush& brush) {
    ChangeLeaves(symbol, [&](SymSymbol& leaf) { return leaf.SetBrush(brush); });
}

void SymSetFont(SymSymbol& symbol, const FntFont& font) {
    ChangeLeaves(symbol, [&](SymSymbol& leaf) { return leaf.SetFont(font); });
}

void SymSetTextColor(SymSymbol& symbol, Color color) {
    ChangeLeaves(symbol, [&](SymSymbol& leaf) { return std::exchange(leaf.textColor, color) != color; });
}

void SymApplyWindowFonts(GedDocument& document, SymSymbol& symbol) {
    ChangeLeaves(symbol, [&](SymSymbol& leaf) { return leaf.ApplyWindowFonts(document); });
}

void SymMove(SymSymbol& symbol, GeoPoint offset) {
    const SymChange change(symbol);
    symbol.Move(offset);
    SymMoveAttachedLinks(symbol, offset);
}

void SymMoveCenterTo(SymSymbol& symbol, GeoPoint center) {
    const GeoPoint offset = center - GeoRectCenter(symbol.GetBounds());
    if (offset != GeoPoint{}) SymMove(symbol, offset);
}

void SymTransform(SymSymbol& symbol, const GeoTransform& transform) {
    // A class that cannot be turned or sheared just has its centre carried along: if a quarter
    // turn takes the centre from (100, 0) to (0, 100), the symbol moves by (-100, 100) and is not
    // turned itself.
    if ((transform.m12 != 0 || transform.m21 != 0) && !symbol.Class().transformable) {
        const GeoPoint center = GeoRectCenter(symbol.rect);
        SymMove(symbol, GeoTransformPoint(center, transform) - center);
        return;
    }
    const SymChange change(symbol);
    symbol.Transform(transform);
    SymTransformAttachedLinks(symbol, transform);
}

void SymRotate(SymSymbol& symbol, GeoPoint center, float degrees) {
    SymTransform(symbol, GeoTransformRotate(center, degrees));
}

void SymMapToRect(SymSymbol& symbol, const GeoRect& bounds) {
    SymTransform(symbol, GeoTransformMapRect(symbol.GetBounds(), bounds));
}

// A flat rectangle is set directly and its links follow the centre: from a point at (50, 50) to
// (0, 0, 200, 100) they move by (50, 0).
void SymSetRect(SymSymbol& symbol, const GeoRect& rect) {
    if (symbol.rect == rect) return;
    if (!IsFlat(symbol.rect)) {
        SymTransform(symbol, GeoTransformMapRect(symbol.rect, rect));
        return;
    }
    // No scale stretches a rectangle without extent.
    const SymChange change(symbol);
    const GeoPoint offset = GeoRectCenter(rect) - GeoRectCenter(symbol.rect);
    symbol.rect = rect;
    SymMoveAttachedLinks(symbol, offset);
}

void SymNormalSize(GedDocument& document, SymSymbol& symbol) {
    if (const std::optional<GeoRect> normal = symbol.NormalRect(document)) SymSetRect(symbol, *normal);
}

void SymAdjustSize(GedDocument& document, SymSymbol& symbol) {
    if (const std::optional<GeoRect> fitted = symbol.FitTextRect(document)) SymSetRect(symbol, *fitted);
}

}  // namespace qv
