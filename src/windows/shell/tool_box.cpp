#include "windows/shell/tool_box.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/diagram/drawing/color.h"
#include "engine/diagram/drawing/display.h"
#include "windows/gdi/bitmaps.h"
#include "windows/shell/app_state.h"
#include "windows/shell/button_face.h"
#include "windows/shell/buttons.h"
#include "windows/shell/window.h"

namespace qv {
namespace {

constexpr int kButtonWidth = 27;
constexpr DWORD kWindowStyle = WS_CAPTION | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
constexpr BtnCreateParams kButtonLook{.marginX = 1, .marginY = 1};

RECT PlaceOfButton(const TbxToolBoxDesc& box, int index) {
    const int height = DspHorzToVertPixels(kButtonWidth);
    int row = index / box.perLine;
    int column = index % box.perLine;
    if (box.layout == TbxLayout::ByColumns) std::swap(row, column);
    const int x = box.margin + column * (kButtonWidth - 1 + box.spacing);
    const int y = box.margin + row * (height - 1 + box.spacing);
    return {x, y, x + kButtonWidth, y + height};
}

RECT PlaceOfWindow(const TbxToolBoxDesc& box) {
    RECT place{};
    for (int index = 0; index < std::ssize(box.tools); ++index) {
        const RECT button = PlaceOfButton(box, index);
        place.right = std::max<LONG>(place.right, button.right + box.margin);
        place.bottom = std::max<LONG>(place.bottom, button.bottom + box.margin);
    }
    AdjustWindowRect(&place, kWindowStyle | WS_CHILD, FALSE);
    OffsetRect(&place, box.position.x - place.left, box.position.y - place.top);
    return place;
}

// The buttons are drawn by the tool box itself rather than made as windows of their own, which a diagram window
// would otherwise pay for each time it opens.
class ToolBox final : public WndClassOps {
public:
    bool SelectById(int32_t toolId) {
        const auto tool = std::ranges::find(tools_, toolId, &Tool::id);
        if (tool == tools_.end()) return false;
        if (&*tool != current_) MakeCurrent(*tool);
        NotifyOwner(&WndClassOps::OnToolSelected, false);
        return true;
    }

    void SelectPrevious() {
        MakeCurrent(*previous_);
        NotifyOwner(&WndClassOps::OnToolSelected, true);
    }

    int32_t CurrentId() const { return current_->id; }

    HWND owner = nullptr;
    int32_t defaultToolId = 0;

private:
    struct Tool {
        int32_t id;
        int32_t option;
        HCURSOR cursor;
        int bitmapNumber;
        BmpShared bitmap;
        RECT place;
    };

    bool OnCreate(const WndCreation& creation) override {
        const auto* box = static_cast<const TbxToolBoxDesc*>(creation.parameter);
        if (!box || box->tools.empty()) return false;
        owner = creation.parent;
        defaultToolId = box->defaultToolId;
        backColour_ = box->backColour;
        tools_.reserve(box->tools.size());
        for (const TbxTool& tool : box->tools) AddTool(tool, PlaceOfButton(*box, static_cast<int>(tools_.size())));
        const auto first = std::ranges::find(tools_, defaultToolId, &Tool::id);
        current_ = previous_ = first == tools_.end() ? &tools_.front() : &*first;
        return true;
    }

    void AddTool(const TbxTool& tool, const RECT& place) {
        const HINSTANCE source = tool.isSystemCursor ? nullptr : AppGetInstanceHandle();
        tools_.push_back({tool.toolId, tool.option, LoadCursorA(source, MAKEINTRESOURCEA(tool.cursorId)), tool.bitmap,
                          BmpLoadCachedById(tool.bitmap), place});
    }

    bool OnClose() override {
        TbxShow(Window(), false);
        return true;
    }

    bool OnEraseBkgnd(const WndPaint& paint) override {
        BtnFillSolid(paint.dc, paint.rect, ColToColorRef(backColour_));
        return true;
    }

    bool OnPaint(const WndPaint& paint) override {
        for (const Tool& tool : tools_) {
            RECT shown{};
            if (!IntersectRect(&shown, &tool.place, &paint.rect)) continue;
            BtnDrawPictureButton(paint.dc, tool.place, tool.bitmap ? tool.bitmap->Get() : nullptr, &tool == current_,
                                 kButtonLook);
        }
        return true;
    }

    // Where neighbours share a pixel, the earlier button has it.
    const Tool* ToolAt(POINT point) const {
        const auto tool = std::ranges::find_if(tools_, [&](const Tool& each) { return PtInRect(&each.place, point); });
        return tool == tools_.end() ? nullptr : &*tool;
    }

    bool OnLButtonDown(const WndMouse& mouse) override {
        pressed_ = ToolAt(mouse.point);
        if (!pressed_) return true;
        MakeCurrent(*pressed_);
        NotifyOwner(&WndClassOps::OnToolSelected, false);
        return true;
    }

    // Two quick clicks count as a double click only when both are on the same button.
    bool OnLButtonDblClk(const WndMouse& mouse) override {
        const Tool* tool = ToolAt(mouse.point);
        if (tool != pressed_) return OnLButtonDown(mouse);
        if (!tool) return true;
        NotifyOwner(&WndClassOps::OnToolDoubleClick, false);
        SelectPrevious();
        return true;
    }

    std::optional<LRESULT> OnOtherMessage(const WndMsg& msg) override {
        if (msg.message != kTbxFindButton) return std::nullopt;
        const auto tool = std::ranges::find(tools_, static_cast<int>(msg.wParam), &Tool::bitmapNumber);
        if (tool == tools_.end()) return 0;
        return MAKELRESULT((tool->place.left + tool->place.right) / 2, (tool->place.top + tool->place.bottom) / 2);
    }

    void MakeCurrent(const Tool& tool) {
        Repaint(*current_);
        Repaint(tool);
        previous_ = std::exchange(current_, &tool);
    }

    void Repaint(const Tool& tool) const { InvalidateRect(Window(), &tool.place, FALSE); }

    void NotifyOwner(void (WndClassOps::*slot)(const WndTool&), bool reselected) const {
        WndClassOps* listener = WndGetClassOps(owner);
        if (!listener) return;
        (listener->*slot)({current_->id, (current_->id & kTbxFlaggedTool) != 0, current_->option, current_->cursor,
                           reselected, Window(), AppIsShiftDown(), AppIsCtrlDown()});
    }

    std::vector<Tool> tools_;
    const Tool* current_ = nullptr;
    const Tool* previous_ = nullptr;
    const Tool* pressed_ = nullptr;  // By the last press of the left button.
    Color backColour_ = kWhite;
};

}  // namespace

bool TbxRegisterClasses() {
    return BtnRegisterBitmapButton() && WndRegisterClass<ToolBox>(kToolBoxClassName);
}

HWND TbxCreateToolBox(HWND parent, const TbxToolBoxDesc& description, HWND owner) {
    const HWND window = WndCreateChild(parent, kToolBoxClassName, description.title, kWindowStyle,
                                       PlaceOfWindow(description), 0, &description);
    if (ToolBox* box = WndGetInstance<ToolBox>(window); box && owner) box->owner = owner;
    return window;
}

void TbxShow(HWND toolBox, bool show) {
    ShowWindow(toolBox, show ? SW_SHOWNA : SW_HIDE);
    UpdateWindow(toolBox);
}

bool TbxSelectTool(HWND toolBox, int32_t toolId) {
    ToolBox* box = WndGetInstance<ToolBox>(toolBox);
    return box && box->SelectById(toolId);
}

void TbxSelectDefaultTool(HWND toolBox) {
    if (ToolBox* box = WndGetInstance<ToolBox>(toolBox)) box->SelectById(box->defaultToolId);
}

void TbxSelectPrevious(HWND toolBox) {
    if (ToolBox* box = WndGetInstance<ToolBox>(toolBox)) box->SelectPrevious();
}

std::optional<int32_t> TbxGetCurrentToolId(HWND toolBox) {
    const ToolBox* box = WndGetInstance<ToolBox>(toolBox);
    return box ? std::optional(box->CurrentId()) : std::nullopt;
}

}  // namespace qv
