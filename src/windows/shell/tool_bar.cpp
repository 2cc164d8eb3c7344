#include "windows/shell/tool_bar.h"

#include "windows/shell/buttons.h"
#include "windows/shell/look3d.h"
#include "windows/shell/window.h"

namespace qv {
namespace {

constexpr RECT kFirstPlace{0, 0, 640, 28};
constexpr POINT kFirstButton{5, 2};
constexpr SIZE kButtonSize{24, 22};
constexpr int kButtonStep = kButtonSize.cx - 1;  // Neighbours share their border.
constexpr int kGroupGap = 6;
constexpr int kEdgeHeight = 2;
constexpr bool kNewGroup = true;
constexpr int kGlyphWidth = 16;

// Their glyphs, in this order, are those of BTN_MAINBAR: new, open, save, print, cut, copy, paste, undo, the pen,
// brush and text colours, font, adjust to text, shadow, the six alignments, global view, current page, used pages and
// help.
constexpr char kMainGlyphs[] = "BTN_MAINBAR";
constexpr TbrButton kMainButtons[] = {
    {nullptr, IDM_NEW},
    {nullptr, IDM_OPEN},
    {nullptr, IDM_SAVE},
    {nullptr, IDM_PRINT_GRAPHICS},
    {nullptr, IDM_CUT, kNewGroup},
    {nullptr, IDM_COPY},
    {nullptr, IDM_PASTE},
    {nullptr, IDM_UNDO},
    {nullptr, IDM_FOREGROUND_COLOR, kNewGroup},
    {nullptr, IDM_BACKGROUND_COLOR},
    {nullptr, IDM_TEXT_COLOR},
    {nullptr, IDM_FONTS},
    {nullptr, IDM_ADJUST_TO_TEXT, kNewGroup},
    {nullptr, IDM_SHADOW},
    {nullptr, IDM_ALIGN_LEFT},
    {nullptr, IDM_ALIGN_HORZ_CENTER},
    {nullptr, IDM_ALIGN_RIGHT},
    {nullptr, IDM_ALIGN_TOP},
    {nullptr, IDM_ALIGN_VERT_CENTER},
    {nullptr, IDM_ALIGN_BOTTOM},
    {nullptr, IDM_GLOBAL_VIEW, kNewGroup},
    {nullptr, IDM_CURRENT_PAGE},
    {nullptr, IDM_USED_PAGES},
    {nullptr, IDM_HELP_INDEX, kNewGroup},
};

class ToolBar final : public WndClassOps {
    bool OnEraseBkgnd(const WndPaint& paint) override { return FillRect(paint.dc, &paint.rect, BtnGetFaceBrush()); }

    bool OnPaint(const WndPaint& paint) override {
        RECT edge = WndGetClientRect(Window());
        BtnDraw3dHLine(paint.dc, edge, Btn3dStyle::Etched);
        edge.top = edge.bottom - kEdgeHeight;
        BtnDraw3dHLine(paint.dc, edge, Btn3dStyle::Etched, Btn3dShadow::Black);
        return true;
    }

    // To the owner, a button behaves like the menu item of its id.
    bool OnCommand(const WndCommand& command) override {
        if (command.notification == kBtnHover) SelectMenuItem(command.id);
        if (command.notification == kBtnClicked) {
            SelectMenuItem(0);
            PostMessageA(GetParent(Window()), WM_COMMAND, MAKEWPARAM(command.id, kBtnClicked),
                         reinterpret_cast<LPARAM>(command.control));
        }
        return true;
    }

    std::optional<LRESULT> OnOtherMessage(const WndMsg& msg) override {
        return msg.message == WM_SETTEXT ? std::optional<LRESULT>(FALSE) : std::nullopt;
    }

    void SelectMenuItem(int id) const {
        const HWND owner = GetParent(Window());
        PostMessageA(owner, WM_MENUSELECT, id, reinterpret_cast<LPARAM>(WndGetMenuOfWindow(owner)));
    }
};

}  // namespace

bool TbrRegisterClass() {
    return BtnRegisterBitmapButton() && WndRegisterClass<ToolBar>(kToolBarClassName, 0, CS_DBLCLKS);
}

HWND TbrCreateWindow(HWND parent, std::span<const TbrButton> buttons) {
    return TbrCreateWindow(parent, buttons, nullptr);
}

HWND TbrCreateWindow(HWND parent, std::span<const TbrButton> buttons, const char* glyphs) {
    const HWND bar = WndCreateChild(parent, kToolBarClassName, "", 0, kFirstPlace);
    if (!bar) return nullptr;
    ShowWindow(bar, SW_HIDE);
    const BmpShared strip = glyphs ? BmpLoadCached(glyphs) : nullptr;
    LONG x = kFirstButton.x;
    int index = 0;
    for (const TbrButton& button : buttons) {
        if (button.startsGroup) x += kGroupGap;
        const RECT place{x, kFirstButton.y, x + kButtonSize.cx, kFirstButton.y + kButtonSize.cy};
        const HWND made = BtnCreateBitmapButton(bar, glyphs ? "" : button.bitmap, button.commandId,
                                                BTNS_PUSH | BTNS_REPORT_HOVER, place);
        if (glyphs) BtnSetGlyphOfStrip(made, strip, index, kGlyphWidth);
        x += kButtonStep;
        ++index;
    }
    return bar;
}

HWND TbrCreateMainToolBar(HWND parent) {
    return TbrCreateWindow(parent, kMainButtons, kMainGlyphs);
}

void TbrUpdateButtons(HWND bar, const std::function<CommandState(int commandId)>& stateOf) {
    for (HWND button = GetWindow(bar, GW_CHILD); button; button = GetWindow(button, GW_HWNDNEXT)) {
        const bool enabled = stateOf(GetDlgCtrlID(button)).enabled;
        if (enabled != (IsWindowEnabled(button) != FALSE)) EnableWindow(button, enabled);
    }
}

}  // namespace qv
