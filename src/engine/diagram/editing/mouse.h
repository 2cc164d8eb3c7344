// What the mouse does to a document with each tool: selecting, drawing, moving, resizing and linking. The window hands
// its mouse messages over in logical units, and supplies what needs a screen.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/diagram/editing/selection.h"
#include "engine/diagram/editing/tracking.h"
#include "engine/diagram/editing/viewport.h"

namespace qv {

// The ids of the tool box. Any other id is a model tool, which the window serves.
enum class GedTool : int32_t {
    Pointer = 1,
    GroupPointer = 2,
    ZoomRectangle = 3,
    ZoomIn = 4,
    ZoomOut = 5,
    WholeDiagram = 6,
    Eraser = 7,
    Definition = 16,
    Attributes = 17,
    Description = 18,
    Annotation = 19,
    Line = 0x8041,
    Rectangle = 0x8042,
    Ellipse = 0x8043,
    RoundRect = 0x8044,
    Text = 0x8046,
    Polyline = 0x8047,
    Polygon = 0x8048,
    Connector = 0x8049,
    ObjectSymbol = 0x804B,
    LinkSymbol = 0x804C,
};

struct GedPointer {
    GeoPoint point;
    bool shift = false;
    bool control = false;
    bool escape = false;
};

class GedMouseHost {
public:
    virtual void CaptureMouse(bool captured) = 0;
    // Inverts the outline on the screen.
    virtual void DrawFeedback(const GrvTrackState& track) = 0;
    virtual void ShowStatus(std::string_view text) = 0;
    virtual std::optional<std::string> EditSymbolText(std::string_view text) = 0;
    virtual std::optional<GedDeletion> ConfirmDelete(bool several) = 0;
    virtual void SelectDefaultTool() = 0;
    virtual void ShowPopup(SymSymbol* symbol) = 0;

    // The symbol is the one under the pointer, if any.
    virtual void OnModelToolPress(GedTool, SymSymbol*) {}
    virtual void OnSymbolDoubleClick(SymSymbol*) {}

protected:
    ~GedMouseHost() = default;
};

class GedMouse {
public:
    GedMouse(GrvViewport& viewport, GedMouseHost& host)
        : document_(viewport.document), viewport_(viewport), host_(host) {}

    GedTool Tool() const { return tool_; }
    GeoPoint PressPoint() const { return pressPoint_; }
    const std::optional<GrvTrackState>& Tracking() const { return track_; }
    // The bounds of the symbols that the group pointer or the whole-diagram tool holds as one.
    std::optional<GeoRect> GroupFrame() const;

    // `toolClass` is the symbol class that a creating tool makes.
    void SelectTool(GedTool tool, int32_t toolClass, bool chosenByUser);
    void DoubleClickTool(GedTool tool, int32_t toolClass);

    void LeftDown(const GedPointer& pointer);
    void LeftUp(const GedPointer& pointer);
    void LeftDoubleClick(const GedPointer& pointer);
    void RightDown(const GedPointer& pointer, bool leftHeld);
    void RightUp(const GedPointer& pointer);
    void Move(GeoPoint point, bool leftHeld);
    void TrackSymbolInfo(GeoPoint point);

    // What a double click on a text and on the eraser do. Deleting gives false after Cancel.
    void EditText(SymTextPart& symbol);
    bool DeleteSelection();

    // Gives up the drag in progress.
    void Cancel();
    // Lets go of the group.
    void ResetCurrent();

private:
    enum class Action {
        None,
        SelectArea,
        GatherGroup,
        MoveSelection,
        Resize,
        MoveGroup,
        ResizeGroup,
        ZoomToArea,
        Erase,
        DrawShape,
        PlaceText,
        PlaceObject,
        DrawPoints,
        DragPoints,
        MoveFrame,
        Pan,
        DragGridLine,
        Reattach,
        Popup,
    };

    void Start(Action action, GrvTrackState track, SymSymbol* symbol = nullptr);
    std::optional<GrvTrackState> Stop();
    SymSymbol* SymbolAt(GeoPoint point, bool withHandles) const;
    GeoResizeOptions ResizeOptions(const GedPointer& pointer, const GeoRect& rect, bool keepRatio = false) const;
    void SetGroup(SymList symbols, bool isDiagram = false);
    void GroupSelection();
    template <typename Change>
    void ChangeTracking(Change change);
    void ShowSymbolInfo(const SymSymbol* symbol);

    void PointerPress(const GedPointer& pointer);
    bool EditPoints(const GedPointer& pointer, GrpHit& hit);
    void PressInside(const GedPointer& pointer, const GrpHit& hit);
    void PressHandle(const GedPointer& pointer, const GrpHit& hit);
    bool PressGridLine(const GedPointer& pointer, const GrpHit& hit);
    void PressPoints(const GedPointer& pointer, LnkPointSymbol& symbol, SymHit hit);
    void GroupPress(const GedPointer& pointer);
    void WholeDiagramPress(const GedPointer& pointer);
    bool PressGroupFrame(const GedPointer& pointer);
    void PointListPress(const GedPointer& pointer);

    void CompleteDrag(Action action, const GrvTrackState& track, const GedPointer& pointer);
    void CompleteGridLine(SymGrid& grid, int32_t distance, bool control);
    void CompleteReattach(LnkSymbol& link, const GrvTrackState& track);
    void CompleteShape(const GrvTrackState& track);
    void CompleteText(const GrvTrackState& track, bool moved);
    void CompleteLink(const GedPointer& pointer);
    void CompletePointList(bool cancelled);
    void Erase(GeoPoint point);

    GedDocument& document_;
    GrvViewport& viewport_;
    GedMouseHost& host_;
    GedTool tool_ = GedTool::Pointer;
    int32_t toolClass_ = 0;
    Action action_ = Action::None;
    std::optional<GrvTrackState> track_;
    Handle<SymSymbol> current_;  // The symbol being dragged, or where a new link starts.
    int gridSeparator_ = 0;
    SymList group_;
    bool groupIsDiagram_ = false;
    GeoPoint pressPoint_;
};

}  // namespace qv
