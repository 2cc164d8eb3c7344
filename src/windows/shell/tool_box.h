// The tool box: the captioned palette in a diagram window. It keeps one tool pressed and tells its owner of a choice
// through WndClassOps::OnToolSelected and OnToolDoubleClick.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace qv {

inline constexpr char kToolBoxClassName[] = "VxtToolBox";
inline constexpr int32_t kTbxFlaggedTool = 0x8000;
// Sent to a tool box with a bitmap number in wParam, also from another process: the middle of the button that shows
// that bitmap in client pixels, MAKELRESULT(x, y); 0 when no button does.
inline constexpr UINT kTbxFindButton = WM_USER + 1;

struct TbxTool {
    int bitmap;  // A resource of 25 x 25 pixels.
    int32_t toolId;
    int32_t option;  // Handed to the owner unchanged.
    int cursorId;
    bool isSystemCursor = false;
};

enum class TbxLayout { ByRows, ByColumns };

struct TbxToolBoxDesc {
    std::string_view title;
    std::span<const TbxTool> tools;
    TbxLayout layout = TbxLayout::ByRows;
    int perLine = 1;  // Buttons in each row, or in each column.
    int32_t defaultToolId = 0;
    POINT position{};
    int margin = 1;
    int spacing = 0;                 // With 0, neighbours share one pixel.
    uint32_t backColour = 0xC0C0C0;  // 0xRRGGBB.
};

// Registers the bitmap button too.
[[nodiscard]] bool TbxRegisterClasses();
// A visible child of `parent`. The owner, a framework window, is the parent unless one is given; it hears nothing until
// a tool is selected.
HWND TbxCreateToolBox(HWND parent, const TbxToolBoxDesc& description, HWND owner = nullptr);
void TbxShow(HWND toolBox, bool show);

// Tells the owner, also when the tool was current already. False when no tool has the id.
bool TbxSelectTool(HWND toolBox, int32_t toolId);
void TbxSelectDefaultTool(HWND toolBox);
// Exchanges the current tool and the one before it.
void TbxSelectPrevious(HWND toolBox);
std::optional<int32_t> TbxGetCurrentToolId(HWND toolBox);

}  // namespace qv
