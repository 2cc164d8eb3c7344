// Tracking: the outline that follows the mouse during a drag. A start function gives the state, every move of the mouse
// updates it, and the editor reads the final shape out of it.
#pragma once

#include <cstdint>

#include "engine/diagram/symbols/lines.h"

namespace qv {

enum class GrvTrackKind { Point, Line, Rect, Ellipse, RoundRect, CrossHair, Points };
enum class GrvConstraint { Free, Horizontal, Vertical, Orthogonal };

inline constexpr int kWholeShape = -1;

struct GrvTrackState {
    GrvTrackKind kind = GrvTrackKind::Point;
    GrvConstraint constraint = GrvConstraint::Free;
    GeoResizeOptions resize;
    GeoRect anchor;            // The line or rectangle at the start.
    GeoRect current;           // And now.
    int handle = kWholeShape;  // The end, GeoHandle or point that follows the mouse.

    LnkPointList points;
    int segment = 0;  // Without a handle: the one that ends at this point is dragged.
    bool closed = false;
    bool drawingNew = false;  // The list is being drawn corner by corner.
    Handle<LnkSymbol> link;   // Whose ends must stay on their symbols.

    GeoPoint pressPoint;
    GeoPoint point;  // Where the mouse is.
    bool dragged = false;
};

// `at` is where the mouse was pressed.
GrvTrackState GrvTrackPoint(GeoPoint at);
GrvTrackState GrvTrackCrossHair(GeoPoint at);
GrvTrackState GrvTrackLine(GeoPoint at, const GeoRect& line, int handle, bool symmetric = false);
GrvTrackState GrvTrackRect(GeoPoint at, const GeoRect& rect, int handle, GeoResizeOptions options = {},
                           GrvTrackKind kind = GrvTrackKind::Rect);
GrvTrackState GrvTrackRectHere(GeoPoint at, GeoResizeOptions options = {}, GrvTrackKind kind = GrvTrackKind::Rect);
GrvTrackState GrvTrackPoints(GeoPoint at, const LnkPointSymbol& symbol, SymHit hit);
GrvTrackState GrvTrackNewPoints(GeoPoint at);
void GrvSetTrackConstraint(GrvTrackState& track, LnkLineStyle style);

void GrvUpdateTracking(GrvTrackState& track, GeoPoint point);
// A press while a new list is drawn: a further corner at `point`, which then follows the mouse.
void GrvTrackAddPoint(GrvTrackState& track, GeoPoint point);
// Inverted: drawing the same state again takes it away.
void GrvDrawTrackFeedback(GrvView& view, const GrvTrackState& track);

}  // namespace qv
