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

constexpr TbrButton kMainButtons[] = {
    {"BTN_NEW", IDM_NEW},
    {"BTN_OPEN", IDM_OPEN},
    {"BTN_SAVE", IDM_SAVE},
    {"BTN_PRINT", IDM_PRINT_GRAPHICS},
    {"BTN_CUT", IDM_CUT, kNewGroup},
    {"BTN_COPY", IDM_COPY},
    {"BTN_PASTE", IDM_PASTE},
    {"BTN_UNDO", IDM_UNDO},
    {"BTN_PENCLR", IDM_FOREGROUND_COLOR, kNewGroup},
    {"BTN_BRSCLR", IDM_BACKGROUND_COLOR},
    {"BTN_TXTCLR", IDM_TEXT_COLOR},
    {"BTN_FONT", IDM_FONTS},
    {"BTN_ADJTXT", IDM_ADJUST_TO_TEXT, kNewGroup},
    {"BTN_SHADOW", IDM_SHADOW},
    {"BTN_ALIGNL", IDM_ALIGN_LEFT},
    {"BTN_ALIGNHC", IDM_ALIGN_HORZ_CENTER},
    {"BTN_ALIGNR", IDM_ALIGN_RIGHT},
    {"BTN_ALIGNT", IDM_ALIGN_TOP},
    {"BTN_ALIGNVC", IDM_ALIGN_VERT_CENTER},
    {"BTN_ALIGNB", IDM_ALIGN_BOTTOM},
    {"BTN_GLOBALV", IDM_GLOBAL_VIEW, kNewGroup},
    {"BTN_CURRPAGE", IDM_CURRENT_PAGE},
    {"BTN_USEDPAGE", IDM_USED_PAGES},
    {"BTN_HELP", IDM_HELP_INDEX, kNewGroup},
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
    const HWND bar = WndCreateChild(parent, kToolBarClassName, "", 0, kFirstPlace);
    if (!bar) return nullptr;
    ShowWindow(bar, SW_HIDE);
    LONG x = kFirstButton.x;
    for (const TbrButton& button : buttons) {
        if (button.startsGroup) x += kGroupGap;
        const RECT place{x, kFirstButton.y, x + kButtonSize.cx, kFirstButton.y + kButtonSize.cy};
        BtnCreateBitmapButton(bar, button.bitmap, button.commandId, BTNS_PUSH | BTNS_REPORT_HOVER, place);
        x += kButtonStep;
    }
    return bar;
}

HWND TbrCreateMainToolBar(HWND parent) {
    return TbrCreateWindow(parent, kMainButtons);
}

void TbrUpdateButtons(HWND bar, const std::function<CommandState(int commandId)>& stateOf) {
    for (HWND button = GetWindow(bar, GW_CHILD); button; button = GetWindow(button, GW_HWNDNEXT)) {
        const bool enabled = stateOf(GetDlgCtrlID(button)).enabled;
        if (enabled != (IsWindowEnabled(button) != FALSE)) EnableWindow(button, enabled);
    }
}

}  // namespace qv
