// The tools, and the ways into a drag that do not depend on what the pointer hits.
#include "engine/diagram/editing/mouse.h"

#include "engine/diagram/editing/format.h"

namespace qv {
namespace {

bool Creates(GedTool tool) {
    // Relies on the order of the ids: Line and everything above it create symbols, and a new
    // tool's id has to fall on the right side.
    return tool >= GedTool::Line;
}

bool DrawsFreePoints(GedTool tool) {
    // These go on until a double click or the right button ends them, whereas a connector or link
    // has to start on a symbol.
    return tool == GedTool::Polyline || tool == GedTool::Polygon;
}

GrvTrackKind OutlineOf(GedTool tool) {
    if (tool == GedTool::Ellipse) return GrvTrackKind::Ellipse;
    return tool == GedTool::RoundRect ? GrvTrackKind::RoundRect : GrvTrackKind::Rect;
}

}  // namespace

void GedMouse::Start(Action action, GrvTrackState track, SymSymbol* symbol) {
    // An earlier drag must end first, while track_ still holds the outline to be erased;
    // afterwards it would stay on the screen.
    Stop();
    action_ = action;
    current_ = symbol;
    track_ = std::move(track);
    host_.CaptureMouse(true);
    host_.DrawFeedback(*track_);
}

std::optional<GrvTrackState> GedMouse::Stop() {
    // Emptying track_ makes a second call harmless: it finds no track, so it neither draws nor
    // releases the mouse. The action is reset, but current_ is kept.
    std::optional<GrvTrackState> track = std::exchange(track_, std::nullopt);
    action_ = Action::None;
    if (track) {
        // Drawing the same outline a second time inverts it back and so erases it.
        host_.DrawFeedback(*track);
        host_.CaptureMouse(false);
    }
    return track;
}

template <typename Change>
void GedMouse::ChangeTracking(Change change) {
    // Erases the outline in its old state before the change, then draws the new one. Changing the
    // track outside this pairing would leave traces on the screen. A track must exist.
    host_.DrawFeedback(*track_);
    change(*track_);
    host_.DrawFeedback(*track_);
}

void GedMouse::Cancel() {
    Stop();
}

SymSymbol* GedMouse::SymbolAt(GeoPoint point, bool withHandles) const {
    const std::optional<GrpHit> hit = GrpHitTest(withHandles ? &document_.view : nullptr, document_.graph, point);
    return hit ? hit->symbol : nullptr;
}

// Ctrl keeps the proportions of the rectangle, and with Shift makes it square.
GeoResizeOptions GedMouse::ResizeOptions(const GedPointer& pointer, const GeoRect& rect, bool keepRatio) const {
    GeoResizeOptions options{.symmetric = document_.options.keepCenter};
    const bool constrained = pointer.control || document_.options.keepAspectRatio;
    // Shift counts only together with Ctrl or the keepAspectRatio option.
    if (constrained && pointer.shift) {
        options.ratio = {1, 1};
    } else if (constrained || keepRatio) {
        // Neither side falls below 1, so an empty rectangle, as a creating tool passes, still
        // gives a usable ratio. A width of 41 and a height of 21 give 40 to 20.
        options.ratio = {std::max(GeoRectWidth(rect) - 1, 1), std::max(GeoRectHeight(rect) - 1, 1)};
    }
    return options;
}

void GedMouse::ShowSymbolInfo(const SymSymbol* symbol) {
    if (tool_ == GedTool::Pointer) host_.ShowStatus(symbol ? SymGetLabel(*symbol) : "");
}

void GedMouse::TrackSymbolInfo(GeoPoint point) {
    ShowSymbolInfo(SymbolAt(point, true));
}

std::optional<GeoRect> GedMouse::GroupFrame() const {
    GeoRect frame;
    for (const Handle<SymSymbol> member : group_) {
        // Handles of deleted symbols test false and are passed over like hidden ones. If no member
        // is left to count, there is no frame.
        if (member && !member->IsHidden()) frame = GeoRectUnion(frame, member->GetBounds());
    }
    return GeoRectIsEmpty(frame) ? std::nullopt : std::optional(frame);
}

void GedMouse::SetGroup(SymList symbols, bool isDiagram) {
    // The comparison has to come before the move, which gives the old list away.
    if (symbols != group_) GrvInvalidateView(document_.view);
    group_ = std::move(symbols);
    groupIsDiagram_ = isDiagram;
}

void GedMouse::GroupSelection() {
    // A group gathered by hand is kept. An empty group, or one holding the whole diagram, gives
    // way to the selection.
    if (!group_.empty() && !groupIsDiagram_) return;
    // Collected before the deselection below, which would leave nothing to collect.
    SetGroup(GrpCollectSelection(document_.graph));
    GrpDeselectAll(document_.graph);
}

void GedMouse::ResetCurrent() {
    SetGroup({});
    host_.ShowStatus("");
}

void GedMouse::SelectTool(GedTool tool, int32_t toolClass, bool chosenByUser) {
    Stop();
    tool_ = tool;
    toolClass_ = toolClass;
    // A creating tool always drops the group and the selection; the whole-diagram tool does so
    // only when the user chose it.
    if (Creates(tool) || (chosenByUser && tool == GedTool::WholeDiagram)) {
        ResetCurrent();
        GrpDeselectAll(document_.graph);
    } else if (chosenByUser && tool == GedTool::GroupPointer) {
        GroupSelection();
    } else if (chosenByUser && tool == GedTool::Pointer) {
        // Turns a gathered group back into a selection, before ResetCurrent empties it. The group
        // of the whole diagram is not selected.
        if (!groupIsDiagram_) GrpSelect(group_);
        ResetCurrent();
    } else if (tool == GedTool::Eraser) {
        // The selection itself stays, so that a double click on the eraser can delete it.
        ResetCurrent();
    }
}

void GedMouse::DoubleClickTool(GedTool tool, int32_t toolClass) {
    switch (tool) {
        case GedTool::Pointer: GedSelectAll(document_); break;
        case GedTool::ZoomRectangle: GrvShowSelection(viewport_); break;
        case GedTool::ZoomIn: GrvZoomIn(viewport_); break;
        case GedTool::ZoomOut: GrvZoomOut(viewport_); break;
        case GedTool::WholeDiagram: GrvShowAll(viewport_); break;
        case GedTool::Eraser: DeleteSelection(); break;
        default:
            // The group pointer and the model tools do nothing here.
            if (Creates(tool)) GedSelectClass(document_, toolClass);
    }
}

void GedMouse::LeftDown(const GedPointer& pointer) {
    const GeoPoint at = pressPoint_ = pointer.point;
    switch (tool_) {
        case GedTool::Pointer: PointerPress(pointer); break;
        case GedTool::GroupPointer: GroupPress(pointer); break;
        case GedTool::WholeDiagram: WholeDiagramPress(pointer); break;
        case GedTool::ZoomRectangle: Start(Action::ZoomToArea, GrvTrackRectHere(at)); break;
        case GedTool::ZoomIn: GrvZoomIn(viewport_, at); break;
        case GedTool::ZoomOut: GrvZoomOut(viewport_, at); break;
        case GedTool::Eraser: Start(Action::Erase, GrvTrackPoint(at)); break;
        case GedTool::ObjectSymbol: Start(Action::PlaceObject, GrvTrackCrossHair(at)); break;
        case GedTool::Line: {
            // Starts as a line of no length with handle 1 being dragged, the argument that
            // PressHandle fills with the handle hit.
            GrvTrackState track = GrvTrackLine(at, GeoRectFromPoints(at, at), 1, document_.options.keepCenter);
            GrvSetTrackConstraint(track, document_.options.lineStyle);
            Start(Action::DrawShape, std::move(track));
            break;
        }
        case GedTool::Rectangle:
        case GedTool::Ellipse:
        case GedTool::RoundRect:
        case GedTool::Text:
            Start(tool_ == GedTool::Text ? Action::PlaceText : Action::DrawShape,
                  GrvTrackRectHere(at, ResizeOptions(pointer, {}), OutlineOf(tool_)));
            break;
        case GedTool::Polyline:
        case GedTool::Polygon:
        case GedTool::Connector:
        case GedTool::LinkSymbol: PointListPress(pointer); break;
        // Starts no track, so the release that follows completes nothing.
        default: host_.OnModelToolPress(tool_, SymbolAt(at, true));
    }
}

void GedMouse::GroupPress(const GedPointer& pointer) {
    // Makes an earlier selection the group first, so that its frame can already be hit by this
    // press. A press off the frame drops the group and gathers a new one.
    GroupSelection();
    if (PressGroupFrame(pointer)) return;
    ResetCurrent();
    Start(Action::GatherGroup, GrvTrackRectHere(pointer.point));
}

void GedMouse::WholeDiagramPress(const GedPointer& pointer) {
    if (pointer.shift) {
        Start(Action::Pan, GrvTrackCrossHair(pointer.point));
    } else if (pointer.control) {
        Start(Action::MoveFrame, GrvTrackRect(pointer.point, GrvShownArea(document_.view), kWholeShape));
    } else {
        // Marked as the diagram, so that GroupSelection may replace it later. A press outside the
        // frame starts no drag but keeps the group.
        SetGroup(GrpList(document_.graph), true);
        PressGroupFrame(pointer);
    }
}

bool GedMouse::PressGroupFrame(const GedPointer& pointer) {
    const std::optional<GeoRect> frame = GroupFrame();
    const std::optional<SymHit> hit = frame ? SymHitTestBox(&document_.view, *frame, pointer.point) : std::nullopt;
    if (!hit) return false;
    // A hit inside the frame moves the group, and one on a handle resizes it.
    Start(hit->handle == kWholeShape ? Action::MoveGroup : Action::ResizeGroup,
          GrvTrackRect(pointer.point, *frame, hit->handle, ResizeOptions(pointer, *frame)));
    return true;
}

void GedMouse::PointListPress(const GedPointer& pointer) {
    // Later presses extend the running track; going through Start again would throw away the
    // points drawn so far.
    if (action_ == Action::DrawPoints) {
        ChangeTracking([&](GrvTrackState& track) { GrvTrackAddPoint(track, pointer.point); });
        return;
    }
    SymSymbol* start = nullptr;
    if (!DrawsFreePoints(tool_)) {
        start = SymbolAt(pointer.point, false);
        // A connector may start on any symbol, a link only where the document allows its class. An
        // empty place starts neither.
        if (!start || (tool_ == GedTool::LinkSymbol && !document_.CanStartLink(*start, toolClass_))) return;
    }
    GrvTrackState track = GrvTrackNewPoints(pointer.point);
    // Here the default style constrains only with Shift, while the line tool applies it on every
    // press.
    if (pointer.shift) GrvSetTrackConstraint(track, document_.options.lineStyle);
    Start(Action::DrawPoints, std::move(track), start);
}

void GedMouse::Move(GeoPoint point, bool leftHeld) {
    // Without a drag, or without movement, nothing is redrawn, so LeftUp can call this
    // unconditionally.
    if (!track_ || track_->point == point) return;
    ChangeTracking([&](GrvTrackState& track) {
        if (leftHeld) {
            // With the button up, only a track marked drawingNew follows the pointer.
            GrvUpdateTracking(track, point);
        } else if (track.drawingNew) {
            track.point = point;
            track.dragged = true;
        }
    });
}

void GedMouse::LeftUp(const GedPointer& pointer) {
    // Brings the track to the point of release, in case no move message reported it.
    Move(pointer.point, true);
    if (action_ == Action::DrawPoints) {
        // A release does not end a free point list, which waits for the next press.
        if (!DrawsFreePoints(tool_)) CompleteLink(pointer);
        return;
    }
    // Copied first, because Stop resets it.
    const Action action = action_;
    const std::optional<GrvTrackState> track = Stop();
    // Escape gives up the drag, but only after Stop has erased the outline and released the mouse.
    if (!track || pointer.escape) return;

    // A plain click still places a text or an object and erases. Other drags need movement, so a
    // click with the rectangle tool, or a drag back to the exact starting point, leaves no shape.
    const bool moved = track->point != track->pressPoint;
    if (action == Action::PlaceText) {
        CompleteText(*track, moved);
    } else if (action == Action::PlaceObject) {
        GedUndoClearAll(document_);
        document_.CreateObjectSymbol(pointer.point, toolClass_);
    } else if (action == Action::Erase) {
        Erase(pointer.point);
    } else if (moved) {
        CompleteDrag(action, *track, pointer);
    }
}

void GedMouse::LeftDoubleClick(const GedPointer& pointer) {
    pressPoint_ = pointer.point;
    // Comes before the test for the pointer tool, since it serves the polyline and polygon tools.
    if (action_ == Action::DrawPoints && DrawsFreePoints(tool_)) CompletePointList(false);
    if (tool_ != GedTool::Pointer) return;
    SymSymbol* symbol = SymbolAt(pointer.point, true);
    if (SymTextPart* text = GedEditableText(symbol)) {
        EditText(*text);
    } else {
        host_.OnSymbolDoubleClick(symbol);
        // The dialog may have renamed or deleted what is under the pointer.
        TrackSymbolInfo(pointer.point);
    }
}

void GedMouse::EditText(SymTextPart& symbol) {
    // The symbol may disappear while the host is editing, and the handle shows that before the
    // reference is used again. No text from the host means no change, but an empty one is still
    // set.
    const Handle<SymTextPart> alive = &symbol;
    const std::optional<std::string> text = host_.EditSymbolText(symbol.text);
    if (text && alive) GedSetSymbolText(document_, symbol, *text);
}

void GedMouse::RightDown(const GedPointer& pointer, bool leftHeld) {
    pressPoint_ = pointer.point;
    if (track_) {
        // The right button finishes a free point list unless Escape is down, and gives up a
        // connector or link. Other drags ignore it.
        if (action_ == Action::DrawPoints && !leftHeld) CompletePointList(pointer.escape || !DrawsFreePoints(tool_));
        return;
    }
    ResetCurrent();
    GrpDeselectAll(document_.graph);
    if (tool_ == GedTool::Pointer) {
        // Set without a track, so Move ignores it. The menu waits for RightUp, and a drag started
        // in between replaces this action and drops the menu.
        action_ = Action::Popup;
        TrackSymbolInfo(pointer.point);
    } else {
        host_.SelectDefaultTool();
    }
}

void GedMouse::RightUp(const GedPointer& pointer) {
    if (action_ != Action::Popup) return;
    action_ = Action::None;
    SymSymbol* symbol = SymbolAt(pointer.point, true);
    if (symbol) SymSelect(*symbol);
    // Over an empty place the menu needs Ctrl, and the host then gets null.
    if (symbol || pointer.control) host_.ShowPopup(symbol);
}

}  // namespace qv
