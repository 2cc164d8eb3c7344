#include "windows/shell/tool_box.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/diagram/drawing/color.h"
#include "engine/diagram/drawing/display.h"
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
        HWND button;
    };

    bool OnCreate(const WndCreation& creation) override {
        const auto* box = static_cast<const TbxToolBoxDesc*>(creation.parameter);
        if (!box || box->tools.empty()) return false;
        owner = creation.parent;
        defaultToolId = box->defaultToolId;
        backColour_ = box->backColour;
        for (const TbxTool& tool : box->tools) AddTool(tool, PlaceOfButton(*box, static_cast<int>(tools_.size())));
        const auto first = std::ranges::find(tools_, defaultToolId, &Tool::id);
        current_ = previous_ = first == tools_.end() ? &tools_.front() : &*first;
        BtnSetPressed(current_->button);
        return true;
    }

    void AddTool(const TbxTool& tool, const RECT& place) {
        const HINSTANCE source = tool.isSystemCursor ? nullptr : AppGetInstanceHandle();
        tools_.push_back({tool.toolId, tool.option, LoadCursorA(source, MAKEINTRESOURCEA(tool.cursorId)),
                          BtnCreateBitmapButton(Window(), std::to_string(tool.bitmap), 0, BTNS_PICTURE | BTNS_FRAMED,
                                                place, &kButtonLook)});
    }

    bool OnClose() override {
        TbxShow(Window(), false);
        return true;
    }

    bool OnEraseBkgnd(const WndPaint& paint) override {
        BtnFillSolid(paint.dc, paint.rect, ColToColorRef(backColour_));
        return true;
    }

    bool OnCommand(const WndCommand& command) override {
        const auto tool = std::ranges::find(tools_, command.control, &Tool::button);
        if (tool == tools_.end()) return false;
        if (command.notification == kBtnPressed) {
            MakeCurrent(*tool);
            NotifyOwner(&WndClassOps::OnToolSelected, false);
        } else if (command.notification == kBtnDoubleClicked) {
            NotifyOwner(&WndClassOps::OnToolDoubleClick, false);
            SelectPrevious();
        }
        return true;
    }

    void MakeCurrent(const Tool& tool) {
        if (&tool != current_) BtnSetReleased(current_->button);
        BtnSetPressed(tool.button);
        previous_ = std::exchange(current_, &tool);
    }

    void NotifyOwner(void (WndClassOps::*slot)(const WndTool&), bool reselected) const {
        WndClassOps* listener = WndGetClassOps(owner);
        if (!listener) return;
        (listener->*slot)({current_->id, (current_->id & kTbxFlaggedTool) != 0, current_->option, current_->cursor,
                           reselected, Window(), AppIsShiftDown(), AppIsCtrlDown()});
    }

    std::vector<Tool> tools_;
    const Tool* current_ = nullptr;
    const Tool* previous_ = nullptr;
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
