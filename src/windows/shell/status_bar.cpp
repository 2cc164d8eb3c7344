/*
 * Draws the status bar and keeps the help lines that it shows for menu commands. The functions
 * work on one current bar, held as a window handle, and do nothing or return something empty when
 * no bar stands behind it. New text goes through StatusBar::Show, which repaints at once instead
 * of waiting for a paint message. Command lines are registered by id with SbrAddCommandLines and
 * looked up when a command is to be described.
 */
#include "windows/shell/status_bar.h"

#include <unordered_map>
#include <utility>

#include "engine/core/bounded_text.h"
#include "windows/gdi/gdi_objects.h"
#include "windows/shell/look3d.h"
#include "windows/shell/window.h"

namespace qv {
namespace {

using StatusText = BoundedText<160>;

constexpr RECT kFirstPlace{0, 440, 640, 462};
constexpr SIZE kWellInset{4, 2};
// Four margins rather than a rectangle: a client area of 640 by 22 leaves the text the area from
// 8, 4 to 632, 19.
constexpr RECT kTextInset{8, 4, 8, 3};

class StatusBar final : public WndClassOps {
public:
    void Show(const StatusText& newText) {
        // Setting the same text again costs no repaint and does not flicker.
        if (text == newText) return;
        text = newText;
        // The window's text follows, for screen readers.
        DefWindowProcA(Window(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
        PaintText(WindowDC(Window()).Get());
    }

    StatusText text;
    StatusText saved;

private:
    bool OnEraseBkgnd(const WndPaint& paint) override { return FillRect(paint.dc, &paint.rect, BtnGetFaceBrush()); }

    bool OnPaint(const WndPaint& paint) override {
        RECT rect = WndGetClientRect(Window());
        BtnDraw3dHLine(paint.dc, rect, Btn3dStyle::Flat);
        ++rect.top;
        BtnDraw3dRect(paint.dc, rect, Btn3dStyle::Raised);
        InflateRect(&rect, -kWellInset.cx, -kWellInset.cy);
        BtnDraw3dRect(paint.dc, rect, Btn3dStyle::Sunken);
        PaintText(paint.dc);
        return true;
    }

    // WM_SETTEXT from outside is refused, so the window's text cannot drift from the one painted.
    // Show gets past this by calling DefWindowProcA directly.
    std::optional<LRESULT> OnOtherMessage(const WndMsg& msg) override {
        return msg.message == WM_SETTEXT ? std::optional<LRESULT>(FALSE) : std::nullopt;
    }

    void PaintText(HDC dc) const {
        const RECT client = WndGetClientRect(Window());
        RECT area{kTextInset.left, kTextInset.top, client.right - kTextInset.right, client.bottom - kTextInset.bottom};
        const SelectedObject font(dc, GetStockObject(DEFAULT_GUI_FONT));
        // The old text must be wiped here, since Show paints without a background erase before it.
        FillRect(dc, &area, BtnGetFaceBrush());
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
        // DT_NOPREFIX shows an ampersand as it is, instead of underlining the next character.
        DrawTextA(dc, text.c_str(), -1, &area, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    }
};

HWND currentBar = nullptr;

StatusBar* CurrentBar() {
    return WndGetInstance<StatusBar>(currentBar);
}

std::unordered_map<int, std::string_view>& CommandLines() {
    // Built at the first call, so lines can be registered even while other static objects are
    // still being initialised.
    static std::unordered_map<int, std::string_view> lines;
    return lines;
}

}  // namespace

bool SbrRegisterClass() {
    return WndRegisterClass<StatusBar>(kStatusBarClassName);
}

HWND SbrCreate(HWND parent) {
    // Created disabled, the bar takes no mouse or keyboard input. It also starts hidden, and
    // showing it is left to the caller.
    currentBar = WndCreateChild(parent, kStatusBarClassName, "", WS_DISABLED, kFirstPlace);
    ShowWindow(currentBar, SW_HIDE);
    return currentBar;
}

HWND SbrGetStatusBar() {
    return CurrentBar() ? currentBar : nullptr;
}

void SbrSetCurrent(HWND bar) {
    currentBar = bar;
}

void SbrSetText(std::string_view text) {
    if (StatusBar* bar = CurrentBar()) bar->Show(text);
}

std::string SbrGetText() {
    const StatusBar* bar = CurrentBar();
    return bar ? bar->text.str() : std::string();
}

void SbrSaveText() {
    // There is one slot, so a second save replaces the first.
    if (StatusBar* bar = CurrentBar()) bar->saved = bar->text;
}

void SbrRestoreText() {
    // The slot is emptied as it is restored; a second restore without a save in between clears the
    // bar.
    if (StatusBar* bar = CurrentBar()) bar->Show(std::exchange(bar->saved, {}));
}

void SbrAddCommandLines(std::span<const Text> lines) {
    // A later line with the same id replaces the earlier one. The map holds views, so the wordings
    // must stay alive as long as they can be looked up.
    for (const Text& line : lines) CommandLines()[line.id] = line.wording;
}

std::string_view SbrGetCommandLine(int commandId) {
    const auto found = CommandLines().find(commandId);
    return found == CommandLines().end() ? std::string_view() : found->second;
}

void SbrSetTextById(int commandId) {
    // Id 0 leaves the text alone, whereas an id without a line clears it.
    if (commandId != 0) SbrSetText(SbrGetCommandLine(commandId));
}

}  // namespace qv
