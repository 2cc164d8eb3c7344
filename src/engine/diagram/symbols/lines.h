// Symbols made of points: polygons, polylines with their arrow heads and labels, and links, which are polylines that
// join two symbols and follow them.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "engine/diagram/symbols/arrows.h"
#include "engine/diagram/symbols/route.h"
#include "engine/diagram/symbols/symbol.h"

namespace qv {

inline constexpr GeoSize kFreeTextMargin{300, 150};

// The values are stored in files.
enum class LnkLineFlag : uint32_t {
    Routed = 0x0001,   // Its segments are kept horizontal and vertical.
    Rounded = 0x0002,  // The same, with round corners.
    Frozen = 0x8000,   // Its geometry waits, while the symbols round it move.
};
using LnkLineStyle = Flags<LnkLineFlag>;

// Its handles are its points.
class LnkPointSymbol : public SymSymbol {
public:
    void DrawMarks(GrvView& view) const override;
    GeoRect GetBounds() const override;
    std::optional<SymHit> HitTest(GrvView* view, GeoPoint point) const override;
    void Move(GeoPoint offset) override;
    void Transform(const GeoTransform& transform) override;
    SymPlace SavePlace() const override { return {rect, points}; }
    void RestorePlace(const SymPlace& place) override;

    // A closed figure repeats its first point as its last.
    virtual bool IsClosed() const = 0;
    // Tidies the route and places arrows and labels, after the points or the ends have changed.
    virtual void UpdateGeometry() {}

    LnkPointList points;  // Change them with LnkSetPoints.

protected:
    LnkPointSymbol(const SymClass& symbolClass, LnkPointList route)
        : SymSymbol(symbolClass, {}), points(std::move(route)) {}

    virtual GeoRect BoundsWithoutShadow() const;
};

// The handle or the segment of a line that a point hits.
std::optional<SymHit> LnkHitTest(GrvView* view, std::span<const GeoPoint> points, GeoPoint point);
void LnkSetPoints(LnkPointSymbol& symbol, LnkPointList points);
void LnkRemovePoint(LnkPointSymbol& symbol, std::size_t index);
void LnkUpdateGeometry(LnkPointSymbol& symbol);

class SymPolygon : public LnkPointSymbol {
public:
    static inline SymClass theClass{.id = 8, .name = "Polygon", .transformable = true};

    explicit SymPolygon(LnkPointList outline);  // Closes it.

    bool IsClosed() const override { return true; }
    void Draw(GrvView& view) const override;
    std::optional<SymHit> HitTest(GrvView* view, GeoPoint point) const override;
    std::unique_ptr<SymSymbol> Copy(const SymCopyRequest&) const override;
};

enum class LnkPlace { Start, End, Middle };
inline constexpr LnkPlace kLnkPlaces[] = {LnkPlace::Start, LnkPlace::End, LnkPlace::Middle};

struct LnkLabel {
    std::string text;
    FntFont font;
    GeoRect rect;
    bool hidden = false;
};

class SymPolyline : public LnkPointSymbol {
public:
    static inline SymClass theClass{.id = 7, .name = "Polyline", .backColor = kBlue, .transformable = true};

    explicit SymPolyline(LnkPointList route) : SymPolyline(theClass, std::move(route)) {}

    bool IsClosed() const override { return false; }
    void UpdateGeometry() override;
    void Draw(GrvView& view) const override;
    bool IntersectsRect(const GeoRect& area) const override;
    void Move(GeoPoint offset) override;
    void Transform(const GeoTransform& transform) override;
    bool SetPen(const GdiPen& newPen) override;
    bool SetBrush(const GdiBrush& newBrush) override;
    bool SetFont(const FntFont& font) override;  // Of its labels.
    std::unique_ptr<SymSymbol> Copy(const SymCopyRequest&) const override;
    void TakeAttributes(const SymSymbol& source) override;  // The line style and the arrows, not the labels.

    std::optional<SymArrow>& Arrow(LnkPlace place) { return arrows_[static_cast<std::size_t>(place)]; }
    const std::optional<SymArrow>& Arrow(LnkPlace place) const { return arrows_[static_cast<std::size_t>(place)]; }
    std::unique_ptr<LnkLabel>& Label(LnkPlace place) { return labels_[static_cast<std::size_t>(place)]; }
    const LnkLabel* Label(LnkPlace place) const { return labels_[static_cast<std::size_t>(place)].get(); }

    LnkLineStyle lineStyle;

protected:
    SymPolyline(const SymClass& symbolClass, LnkPointList route)
        : LnkPointSymbol(symbolClass, std::move(route)), headColor_(symbolClass.backColor) {}

    GeoRect BoundsWithoutShadow() const override;

private:
    std::array<std::optional<SymArrow>, std::size(kLnkPlaces)> arrows_;
    std::array<std::unique_ptr<LnkLabel>, std::size(kLnkPlaces)> labels_;
    Color headColor_;  // Filled heads take the colour of the pen or the brush, whichever was set last.
};

// A style outside the table is refused.
bool LnkSetArrow(SymPolyline& line, LnkPlace place, int32_t style);
void LnkRemoveArrow(SymPolyline& line, LnkPlace place);
int32_t LnkGetArrowStyle(const SymPolyline& line, LnkPlace place);  // The style + 1; 0 for none.
// An empty text removes the label.
void LnkSetLabel(GrvView& view, SymPolyline& line, LnkPlace place, std::string_view text, const FntFont& font = {});
void LnkRemoveLabel(SymPolyline& line, LnkPlace place);
void LnkShowLabel(SymPolyline& line, LnkPlace place, bool shown);
void LnkSetLineStyle(SymPolyline& line, LnkLineStyle style);

// An anchored end keeps its point on its symbol; a movable one may be dragged to another symbol.
enum class LnkEndFlag : uint32_t { StartAnchored = 1, EndAnchored = 2, StartMovable = 4, EndMovable = 8 };
using LnkEndFlags = Flags<LnkEndFlag>;
inline constexpr LnkEndFlags kLnkBothMovable{LnkEndFlag::StartMovable, LnkEndFlag::EndMovable};

// A link has at least two points; given fewer, it runs between the centres of its ends.
class LnkSymbol : public SymPolyline {
public:
    static inline SymClass theClass{.id = 18, .name = "Link Symbol", .backColor = kBlue, .transformable = true};

    LnkSymbol(SymSymbol& start, SymSymbol& end, LnkPointList route)
        : LnkSymbol(theClass, start, end, std::move(route)) {}

    SymSymbol* Start() const { return start_.Get(); }
    SymSymbol* End() const { return end_.Get(); }
    SymSymbol* EndAt(LnkPlace place) const { return place == LnkPlace::Start ? Start() : End(); }
    SymSymbol* OtherEnd(const SymSymbol& symbol) const;
    bool IsAnchored(LnkPlace place) const;
    bool IsMovable(LnkPlace place) const;
    GeoPoint& PointAt(LnkPlace place) { return place == LnkPlace::Start ? points.front() : points.back(); }

    // Where an end belongs on its symbol; by default at the centre. Nothing when that symbol is gone.
    virtual std::optional<GeoPoint> GetStartPoint() const;
    virtual std::optional<GeoPoint> GetEndPoint() const;

    LnkSymbol* AsLink() const final { return const_cast<LnkSymbol*>(this); }
    // Only the inner points: the ends belong to their symbols.
    void Move(GeoPoint offset) override;
    void Transform(const GeoTransform& transform) override;
    std::unique_ptr<SymSymbol> Copy(const SymCopyRequest& request) const override;

    LnkEndFlags endFlags;

protected:
    LnkSymbol(const SymClass& symbolClass, SymSymbol& start, SymSymbol& end, LnkPointList route,
              LnkEndFlags flags = kLnkBothMovable);

private:
    friend void LnkAttachEnds(LnkSymbol& link, SymSymbol& start, SymSymbol& end);
    friend void LnkDetachEnds(LnkSymbol& link);

    Handle<SymSymbol> start_;
    Handle<SymSymbol> end_;
};

// These two leave the points alone.
void LnkAttachEnds(LnkSymbol& link, SymSymbol& start, SymSymbol& end);
void LnkDetachEnds(LnkSymbol& link);
// Moves one end of the symbol, and of its link object, to another symbol.
void GedReattachLinkEnd(LnkSymbol& link, LnkPlace place, SymSymbol& symbol, GeoPoint point);
// Puts an end back where it belongs when it is anchored or has left its symbol; with `force`, in any case.
void LnkReattachLink(LnkSymbol& link, bool force);
// The ends of a symbol's links follow it.
void SymMoveAttachedLinks(SymSymbol& symbol, GeoPoint offset);
void SymTransformAttachedLinks(SymSymbol& symbol, const GeoTransform& transform);

// The link's route starting at `from`, with its last point at the centre of `to`.
LnkPointList LnkCopyRouteFrom(const LnkSymbol& link, const SymSymbol& from, const SymSymbol& to);
// One route from endA to endB, out of two links that meet at `middle`.
LnkPointList LnkJoinRoutes(const LnkSymbol& linkA, const LnkSymbol& linkB, const SymSymbol& endA, const SymSymbol& endB,
                           const SymSymbol& middle);

}  // namespace qv
