/*
 * Holds the points of lines and polygons and keeps everything derived from them in step. Changes
 * to the points go through LnkSetPoints, which lets the symbol update its geometry: a polyline
 * tidies its route, if its style asks for that, and then has its heads and labels placed. Plain
 * moves and transforms skip the routing. The functions at the end change heads, labels and style
 * inside a SymChange, and place the ornaments again where their positions may be affected.
 */
#include "engine/diagram/symbols/lines.h"

#include "engine/diagram/document/document.h"
#include "engine/diagram/symbols/line_ends.h"
#include "engine/diagram/symbols/shapes.h"

namespace qv {
namespace {

constexpr int32_t kLineReach = 300;
constexpr GdcTextFlags kLabelFormat{GdcText::Center, GdcText::Middle, GdcText::NoClip, GdcText::Opaque};

// A closed outline repeats its first point at the end. One that already does is left alone, so
// copying a polygon adds no further point.
void LnkClosePolygon(LnkPointList& points) {
    if (!points.empty() && points.back() != points.front()) points.push_back(points.front());
}

bool MeetsAnySegment(std::span<const GeoPoint> points, const GeoRect& area) {
    // Used as a test over neighbouring pairs; with fewer than two points there is no pair and the
    // answer is false.
    return std::ranges::adjacent_find(points, [&](GeoPoint from, GeoPoint to) {
               return GeoSegmentMeetsRect(GeoRectFromPoints(from, to), area);
           }) != points.end();
}

// Calls visit(rect) for each head and each visible label.
template <typename Visit>
void ForEachOrnament(const SymPolyline& line, Visit visit) {
    for (const LnkPlace place : kLnkPlaces) {
        if (const auto& arrow = line.Arrow(place)) visit(arrow->rect);
        if (const LnkLabel* label = line.Label(place); label && !label->hidden) visit(label->rect);
    }
}

// No value for a plain polyline or for a link that lacks an end; the route is then normalized
// without knowing the symbols.
std::optional<LnkRouteEnds> RouteEndsOf(const LnkSymbol* link) {
    if (!link || !link->Start() || !link->End()) return std::nullopt;
    return LnkRouteEnds{link->Start()->GetBounds(), link->End()->GetBounds(), link->Start() == link->End(),
                        link->IsAnchored(LnkPlace::Start), link->IsAnchored(LnkPlace::End)};
}

}  // namespace

std::optional<SymHit> LnkHitTest(GrvView* view, std::span<const GeoPoint> points, GeoPoint point) {
    const int count = static_cast<int>(points.size());
    GeoRect square = GeoRectFromPoints(point, point);
    if (view) {
        const GeoRect reach = SymHandleReach(*view, point);
        for (int i = 0; i < count; ++i) {
            // Handles are tried before segments, because a point near a handle is usually near a
            // segment as well. In a closed outline the first point is found before its repetition
            // at the end.
            if (GeoRectContainsPoint(reach, points[i])) return SymHit{.handle = i};
        }
        square = GeoRectNormalize(GrvGetHandleRect(*view, point));
    }
    for (int i = 1; i < count; ++i) {
        // Parts count from 1: part 2 is the segment between points[1] and points[2]. This leaves 0
        // free for the inside of a polygon.
        if (GeoSegmentMeetsRect(GeoRectFromPoints(points[i - 1], points[i]), square)) return SymHit{.part = i};
    }
    return std::nullopt;
}

void LnkPointSymbol::DrawMarks(GrvView& view) const {
    // The repeated last point of a closed outline is left out, since a second XOR on the same spot
    // would wipe out the first handle.
    GrvXorPointHandles(view, std::span(points).first(points.size() - (IsClosed() && !points.empty() ? 1 : 0)));
}

GeoRect LnkPointSymbol::BoundsWithoutShadow() const {
    // Needs at least one point; callers check for that first.
    GeoRect bounds = GeoRectFromPoints(points.front(), points.front());
    for (const auto [x, y] : points) {
        bounds = {std::min(bounds.x1, x), std::min(bounds.y1, y), std::max(bounds.x2, x), std::max(bounds.y2, y)};
    }
    return bounds;
}

GeoRect LnkPointSymbol::GetBounds() const {
    return points.empty() ? GeoRect{} : SymWithShadow(*this, BoundsWithoutShadow());
}

std::optional<SymHit> LnkPointSymbol::HitTest(GrvView* view, GeoPoint point) const {
    return LnkHitTest(view, points, point);
}

void LnkPointSymbol::Move(GeoPoint offset) {
    for (GeoPoint& point : points) point = point + offset;
}

void LnkPointSymbol::Transform(const GeoTransform& transform) {
    for (GeoPoint& point : points) point = GeoTransformPoint(point, transform);
}

void LnkPointSymbol::RestorePlace(const SymPlace& place) {
    // The centre has to be read before the points are replaced. If it goes from (100,100) to
    // (150,100), the attached links are moved by (50,0).
    const GeoPoint before = GeoRectCenter(GetBounds());
    LnkSetPoints(*this, place.points);
    SymMoveAttachedLinks(*this, GeoRectCenter(GetBounds()) - before);
}

void LnkSetPoints(LnkPointSymbol& symbol, LnkPointList points) {
    // A link must keep two points, so a shorter list is ignored without notice.
    if (symbol.AsLink() && points.size() < 2) return;
    // Lives until the geometry has been updated, so the change it covers includes the tidied route
    // and the placed ornaments.
    const SymChange change(symbol);
    symbol.points = std::move(points);
    symbol.UpdateGeometry();
}

void LnkRemovePoint(LnkPointSymbol& symbol, std::size_t index) {
    LnkPointList points = symbol.points;
    if (index >= points.size()) return;
    points.erase(points.begin() + static_cast<std::ptrdiff_t>(index));
    if (symbol.IsClosed() && !points.empty()) {
        if (index == 0) points.back() = points.front();
        // The size is already the smaller one here, so equality means that the last point was
        // removed. From A B C D A, removing index 0 gives B C D B and removing index 4 gives D B C
        // D: the outline stays closed either way.
        if (index == points.size()) points.front() = points.back();
    }
    LnkSetPoints(symbol, std::move(points));
}

void LnkUpdateGeometry(LnkPointSymbol& symbol) {
    // Sets the points to themselves, to get the update and the SymChange around it. The by-value
    // parameter is a copy, made before the assignment.
    LnkSetPoints(symbol, symbol.points);
}

SymPolygon::SymPolygon(LnkPointList outline) : LnkPointSymbol(theClass, std::move(outline)) {
    LnkClosePolygon(points);
}

void SymPolygon::Draw(GrvView& view) const {
    GrvSelectPen(view, pen);
    GrvSelectBrush(view, brush);
    GrvDrawPolygon(view, points);
}

std::optional<SymHit> SymPolygon::HitTest(GrvView* view, GeoPoint point) const {
    if (const std::optional<SymHit> hit = LnkPointSymbol::HitTest(view, point)) return hit;
    // The outline is tried first, so a point on an edge gives the number of that edge, not 0.
    return GdcPointInPolygon(points, point) ? std::optional(SymHit{.part = 0}) : std::nullopt;
}

std::unique_ptr<SymSymbol> SymPolygon::Copy(const SymCopyRequest&) const {
    auto copy = std::make_unique<SymPolygon>(points);
    SymCopyAttributes(*copy, *this);
    return copy;
}

void SymPolyline::UpdateGeometry() {
    // While frozen, the route and the ornaments stay as they are; lifting the flag through
    // LnkSetLineStyle makes up for it.
    if (lineStyle.Has(LnkLineFlag::Frozen) || points.size() < 2) return;
    if (lineStyle.HasAny({LnkLineFlag::Routed, LnkLineFlag::Rounded})) LnkNormalizeRoute(points, RouteEndsOf(AsLink()));
    // After the route, which may have changed the points that the ornaments are measured from.
    LnkPlaceOrnaments(*this);
}

void SymPolyline::Draw(GrvView& view) const {
    GrvSelectPen(view, pen);
    if (lineStyle.Has(LnkLineFlag::Rounded)) {
        GrvDrawRoundedPolyline(view, points);
    } else {
        GrvDrawPolyline(view, points);
    }
    for (const auto& label : labels_) {
        // Labels cast no shadow. They come after the line because their opaque background has to
        // cover it.
        if (!label || label->hidden || view.context.shadowMode) continue;
        GrvSetTextColor(view, textColor);
        GrvSelectFont(view, label->font);
        GrvDrawText(view, label->rect, label->text, kLabelFormat);
    }
    for (const auto& arrow : arrows_) {
        if (arrow) SymArrowDraw(view, *arrow, pen, headColor_);
    }
}

GeoRect SymPolyline::BoundsWithoutShadow() const {
    GeoRect bounds = LnkPointSymbol::BoundsWithoutShadow();
    ForEachOrnament(*this, [&](const GeoRect& ornament) { bounds = GeoRectUnion(bounds, ornament); });
    return bounds;
}

bool SymPolyline::IntersectsRect(const GeoRect& area) const {
    const GeoRect reach = GeoRectInflate(GeoRectNormalize(area), kLineReach, kLineReach);
    bool meets = false;
    ForEachOrnament(*this, [&](const GeoRect& ornament) { meets = meets || GeoRectsIntersect(ornament, reach); });
    // The ornaments are done, so the bounds of the points alone suffice as a quick test before
    // each segment is examined.
    return meets || (!points.empty() && GeoRectsIntersect(LnkPointSymbol::BoundsWithoutShadow(), reach) &&
                     MeetsAnySegment(points, reach));
}

void SymPolyline::Move(GeoPoint offset) {
    LnkPointSymbol::Move(offset);
    // Moving all points alike keeps the shape, so no routing is needed. The ornaments are placed
    // even while the line is frozen.
    LnkPlaceOrnaments(*this);
}

void SymPolyline::Transform(const GeoTransform& transform) {
    LnkPointSymbol::Transform(transform);
    LnkPlaceOrnaments(*this);
}

bool SymPolyline::SetPen(const GdiPen& newPen) {
    // Compared before the base class replaces the pen. A new width in the same colour thus keeps a
    // head colour that came from SetBrush.
    if (GdiPenColor(newPen) != GdiPenColor(pen)) headColor_ = GdiPenColor(newPen);
    return SymSymbol::SetPen(newPen);
}

bool SymPolyline::SetBrush(const GdiBrush& newBrush) {
    headColor_ = GdiBrushColor(newBrush);
    return SymSymbol::SetBrush(newBrush);
}

bool SymPolyline::SetFont(const FntFont& font) {
    bool changed = false;
    for (const auto& label : labels_) {
        // The exchange stores the new font and compares the old one, so a label that already had
        // it costs no new measuring.
        if (!label || std::exchange(label->font, font) == font) continue;
        changed = true;
        // Measuring text needs a view; without a document the label keeps its size.
        if (GedDocument* document = Document()) LnkFitLabel(document->view, *label);
    }
    if (changed) LnkPlaceOrnaments(*this);
    return changed;
}

std::unique_ptr<SymSymbol> SymPolyline::Copy(const SymCopyRequest&) const {
    auto copy = std::make_unique<SymPolyline>(points);
    SymCopyAttributes(*copy, *this);
    return copy;
}

void SymPolyline::TakeAttributes(const SymSymbol& source) {
    const auto* line = SymCast<SymPolyline>(&source);
    if (!line) return;
    lineStyle = line->lineStyle;
    arrows_ = line->arrows_;
    headColor_ = line->headColor_;
    // The copied heads still carry the positions they had on the source and must be placed for
    // this line. Labels are not taken over.
    UpdateGeometry();
}

bool LnkSetArrow(SymPolyline& line, LnkPlace place, int32_t style) {
    if (style < 0 || style >= kArrowStyleCount) return false;
    const SymChange change(line);
    // Replaces any head at that place. The new one has just a style until LnkPlaceOrnaments gives
    // it a shape.
    line.Arrow(place) = SymArrow{.style = style};
    LnkPlaceOrnaments(line);
    return true;
}

void LnkRemoveArrow(SymPolyline& line, LnkPlace place) {
    if (!line.Arrow(place)) return;
    const SymChange change(line);
    line.Arrow(place).reset();
    // The labels may move, as they were measured from the base of the head that is gone.
    LnkPlaceOrnaments(line);
}

int32_t LnkGetArrowStyle(const SymPolyline& line, LnkPlace place) {
    // One more than the stored style, as 0 stands for no head: a head set with style 0 reads back
    // as 1.
    return line.Arrow(place) ? line.Arrow(place)->style + 1 : 0;
}

void LnkSetLabel(GrvView& view, SymPolyline& line, LnkPlace place, std::string_view text, const FntFont& font) {
    if (text.empty()) {
        LnkRemoveLabel(line, place);
        return;
    }
    const SymChange change(line);
    line.Label(place) = std::make_unique<LnkLabel>(LnkLabel{std::string(text), font ? font : FntGetDefaultTextFont()});
    // The size must be known before the placing, which centres the label and keeps clear of the
    // symbol by its width and height.
    LnkFitLabel(view, *line.Label(place));
    LnkPlaceOrnaments(line);
}

void LnkRemoveLabel(SymPolyline& line, LnkPlace place) {
    if (!line.Label(place)) return;
    const SymChange change(line);
    // Nothing else is placed by a label, so the other ornaments can stay.
    line.Label(place).reset();
}

void LnkShowLabel(SymPolyline& line, LnkPlace place, bool shown) {
    if (!line.Label(place)) return;
    const SymChange change(line);
    // Hidden labels are placed along with the others, so one that is shown again is already in
    // position.
    line.Label(place)->hidden = !shown;
}

void LnkSetLineStyle(SymPolyline& line, LnkLineStyle style) {
    const SymChange change(line);
    line.lineStyle = style;
    // Runs after the new style is stored, since the update reads its flags to decide whether to
    // route or to do nothing.
    line.UpdateGeometry();
}

}  // namespace qv
