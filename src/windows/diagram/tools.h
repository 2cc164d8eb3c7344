// The tools that every editor may put into its tool box, in whichever order it likes.
#pragma once

#include "engine/diagram/editing/mouse.h"
#include "windows/diagram/editor_ids.h"
#include "windows/shell/tool_box.h"

namespace qv {

// A model's own:  GedMakeTool(IDB_TOOL_TABLE, GedTool::ObjectSymbol, IDC_CURSOR_TABLE, kTableSymbolClass)
constexpr TbxTool GedMakeTool(int bitmap, GedTool tool, int cursor, int32_t symbolClass = 0) {
    // The tool is stored as a plain number, and the member that kPointer sets to true keeps its
    // default.
    return {bitmap, static_cast<int32_t>(tool), symbolClass, cursor};
}

namespace tool {

// The number behind IDC_ARROW, which is itself a pointer cast and so cannot serve as an integer
// constant.
inline constexpr int kSystemArrow = 32512;
// These go into a tool's symbolClass. The numbers have a gap at 5, so they cannot be replaced by a
// running count.
inline constexpr int32_t kLineClass = 1;
inline constexpr int32_t kRectangleClass = 2;
inline constexpr int32_t kEllipseClass = 3;
inline constexpr int32_t kOvalClass = 4;
inline constexpr int32_t kTextClass = 6;
inline constexpr int32_t kPolylineClass = 7;
inline constexpr int32_t kPolygonClass = 8;

// Spelled out because GedMakeTool has no parameter for the last member. It is also the one tool
// here with a cursor of the system.
inline constexpr TbxTool kPointer{IDB_TOOL_POINTER, static_cast<int32_t>(GedTool::Pointer), 0, kSystemArrow, true};
// From here to kAnnotation the symbol class stays 0, the default of GedMakeTool.
inline constexpr TbxTool kGroupPointer = GedMakeTool(IDB_TOOL_GROUP, GedTool::GroupPointer, IDC_CURSOR_GROUP);
inline constexpr TbxTool kWholeDiagram = GedMakeTool(IDB_TOOL_WHOLE, GedTool::WholeDiagram, IDC_CURSOR_WHOLE);
inline constexpr TbxTool kZoomRectangle = GedMakeTool(IDB_TOOL_ZOOM_RECT, GedTool::ZoomRectangle, IDC_CURSOR_ZOOM_RECT);
inline constexpr TbxTool kZoomIn = GedMakeTool(IDB_TOOL_ZOOM_IN, GedTool::ZoomIn, IDC_CURSOR_ZOOM_IN);
inline constexpr TbxTool kZoomOut = GedMakeTool(IDB_TOOL_ZOOM_OUT, GedTool::ZoomOut, IDC_CURSOR_ZOOM_OUT);
inline constexpr TbxTool kEraser = GedMakeTool(IDB_TOOL_ERASER, GedTool::Eraser, IDC_CURSOR_ERASER);
inline constexpr TbxTool kDefinition = GedMakeTool(IDB_TOOL_DEFINITION, GedTool::Definition, IDC_CURSOR_DEFINITION);
inline constexpr TbxTool kAttributes = GedMakeTool(IDB_TOOL_ATTRIBUTES, GedTool::Attributes, IDC_CURSOR_ATTRIBUTES);
inline constexpr TbxTool kDescription = GedMakeTool(IDB_TOOL_DESCRIPTION, GedTool::Description, IDC_CURSOR_DESCRIPTION);
inline constexpr TbxTool kAnnotation = GedMakeTool(IDB_TOOL_ANNOTATION, GedTool::Annotation, IDC_CURSOR_ANNOTATION);
inline constexpr TbxTool kText = GedMakeTool(IDB_TOOL_TEXT, GedTool::Text, IDC_CURSOR_TEXT, kTextClass);
// The line and the shapes below share the cross cursor, so the tool and the symbol class are what
// tell them apart.
inline constexpr TbxTool kLine = GedMakeTool(IDB_TOOL_LINE, GedTool::Line, IDC_CURSOR_CROSS, kLineClass);
inline constexpr TbxTool kRectangle =
    GedMakeTool(IDB_TOOL_RECTANGLE, GedTool::Rectangle, IDC_CURSOR_CROSS, kRectangleClass);
inline constexpr TbxTool kEllipse = GedMakeTool(IDB_TOOL_ELLIPSE, GedTool::Ellipse, IDC_CURSOR_CROSS, kEllipseClass);
// The round rectangle goes with kOvalClass; the ellipse has a class of its own.
inline constexpr TbxTool kRoundRect =
    GedMakeTool(IDB_TOOL_ROUND_RECT, GedTool::RoundRect, IDC_CURSOR_CROSS, kOvalClass);
inline constexpr TbxTool kPolyline =
    GedMakeTool(IDB_TOOL_POLYLINE, GedTool::Polyline, IDC_CURSOR_CROSS, kPolylineClass);
inline constexpr TbxTool kPolygon = GedMakeTool(IDB_TOOL_POLYGON, GedTool::Polygon, IDC_CURSOR_CROSS, kPolygonClass);

}  // namespace tool
}  // namespace qv
