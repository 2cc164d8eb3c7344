// The window framework. A window class is a C++ class derived from WndClassOps; each window owns one object of it,
// whose virtual slots receive the window's messages, decoded.
//
//     class Ruler : public WndClassOps { bool OnPaint(const WndPaint& paint) override; };
//     WndRegisterClass<Ruler>("VxtRuler");
//
// The object is made at WM_CREATE. It goes once the window is destroyed and none of its slots is running, so a slot may
// destroy its own window.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/text_id.h"
#include "windows/shell/command.h"
#include "windows/shell/model_kinds.h"

namespace qv {

struct WndMsg {
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
};

struct WndCreation {
    HWND parent = nullptr;
    int controlId = 0;
    void* parameter = nullptr;  // What was given to CreateWindowEx; for an MDI child, its owner window.
};

struct WndPaint {
    HDC dc = nullptr;
    RECT rect{};  // What needs painting.
};

enum class WndScrollCode { LineUp, LineDown, PageUp, PageDown, ThumbPosition, ThumbTrack, Top, Bottom };

struct WndScroll {
    WndScrollCode code = WndScrollCode::LineUp;
    int32_t position = 0;  // Where the thumb was dragged to, else the bar's present position.
    bool final = true;     // False while the thumb is being tracked.
};

struct WndMouse {
    POINT point{};          // Client pixels; negative left of and above the window.
    POINT previous{};       // Of the last move or press in any framework window.
    int32_t moveCount = 0;  // For a move: 1 for the first one after a press, counting up.
    bool leftHeld = false;
    bool middleHeld = false;
    bool rightHeld = false;
    bool shift = false;
    bool control = false;
    bool escape = false;
};

struct WndKey {
    uint16_t code = 0;  // A virtual key, or a character.
    uint16_t repeat = 1;
};

struct WndCommand {
    int id = 0;
    int notification = 0;
    HWND control = nullptr;
};

struct WndMenuSelect {
    HMENU menu = nullptr;
    int item = 0;
    uint32_t flags = 0;
};

// What a tool box tells its owner.
struct WndTool {
    int32_t toolId = 0;
    bool flagged = false;  // Bit 0x8000 of the id: the tool creates something.
    int32_t option = 0;
    HCURSOR cursor = nullptr;
    bool reselected = false;  // The tool box went back to the previous tool.
    HWND toolBox = nullptr;
    bool shift = false;
    bool control = false;
};

// What the framework and the frame need to know of a window. The handles are not owned.
struct WndInstance {
    HCURSOR cursor = nullptr;  // Over the client area; null for the class cursor.
    // The frame shows these while this MDI child is active.
    HMENU menu = nullptr;
    HMENU windowMenu = nullptr;  // The popup that lists the MDI children.
    HACCEL accelerators = nullptr;
    HWND toolBar = nullptr;              // Null for the frame's own.
    std::optional<ModelKind> modelKind;  // Whose recent files the frame keeps in this window's File menu.
    // An edit that other windows wait for: closing all windows drops it before any of them is asked to save.
    bool closesFirst = false;
};

// A slot that returns true has handled its message; otherwise the default window procedure runs.
class WndClassOps {
public:
    WndClassOps() = default;
    WndClassOps(const WndClassOps&) = delete;
    WndClassOps& operator=(const WndClassOps&) = delete;
    virtual ~WndClassOps() = default;

    HWND Window() const { return window_; }

    // False refuses the creation; OnDestroy then still runs.
    virtual bool OnCreate(const WndCreation&) { return true; }
    // Once, when the window is destroyed or the user logs off.
    virtual void OnDestroy() {}
    // For a close request and for the query before log-off. True keeps the window open.
    virtual bool OnClose() { return false; }

    virtual bool OnEraseBkgnd(const WndPaint& paint);  // White.
    virtual bool OnPaint(const WndPaint&) { return false; }
    // Not when the window is minimised. An MDI child must return false.
    virtual bool OnSize(const RECT& /*client*/) { return false; }
    virtual bool OnHScroll(const WndScroll&) { return false; }
    virtual bool OnVScroll(const WndScroll&) { return false; }

    virtual bool OnLButtonDown(const WndMouse&) { return false; }
    virtual bool OnMButtonDown(const WndMouse&) { return false; }
    virtual bool OnRButtonDown(const WndMouse&) { return false; }
    virtual bool OnLButtonUp(const WndMouse&) { return false; }
    virtual bool OnMButtonUp(const WndMouse&) { return false; }
    virtual bool OnRButtonUp(const WndMouse&) { return false; }
    virtual bool OnLButtonDblClk(const WndMouse&) { return false; }
    virtual bool OnMButtonDblClk(const WndMouse&) { return false; }
    virtual bool OnRButtonDblClk(const WndMouse&) { return false; }
    virtual bool OnMouseMove(const WndMouse&) { return false; }  // The left button is up.
    virtual bool OnMouseDrag(const WndMouse&) { return false; }  // The left button is held.

    virtual bool OnKeyDown(const WndKey&) { return true; }
    virtual bool OnKeyUp(const WndKey&) { return true; }
    virtual bool OnChar(const WndKey&) { return true; }

    // The two sides of a window's command tables. Menus and the tool bar take their states from StateOf; where it gives
    // nothing, the command is grey.
    virtual bool OnCommand(const WndCommand&) { return false; }
    virtual std::optional<CommandState> StateOf(int /*commandId*/) const { return std::nullopt; }
    // A menu is about to open, and may be changed; the framework then sets the states of its items.
    virtual void OnInitMenuPopup(HMENU) {}
    virtual void OnMenuSelect(const WndMenuSelect& selection);  // Shows the command's line in the status bar.
    virtual bool OnSysCommand(int command);                     // Runs the utility programs.

    virtual void OnToolSelected(const WndTool&) {}
    virtual void OnToolDoubleClick(const WndTool&) {}

    // Every message without a slot. A value is the message's result.
    virtual std::optional<LRESULT> OnOtherMessage(const WndMsg&) { return std::nullopt; }

    WndInstance instance;

private:
    friend class WndBinding;
    HWND window_ = nullptr;
};

using WndBuilder = std::unique_ptr<WndClassOps> (*)();

inline constexpr UINT kWndDefaultClassStyle = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;

// True also when the class exists already. An icon id of 0 is no icon.
[[nodiscard]] bool WndRegisterClass(std::string_view name, int iconId, WndBuilder builder,
                                    UINT classStyle = kWndDefaultClassStyle);

template <typename Ops>
[[nodiscard]] bool WndRegisterClass(std::string_view name, int iconId = 0, UINT classStyle = kWndDefaultClassStyle) {
    const WndBuilder builder = []() -> std::unique_ptr<WndClassOps> { return std::make_unique<Ops>(); };
    return WndRegisterClass(name, iconId, builder, classStyle);
}

// Null when the window is gone, is not a framework window, or is of another C++ class than the one asked for.
WndClassOps* WndGetClassOps(HWND window);

template <typename Ops>
Ops* WndGetInstance(HWND window) {
    return dynamic_cast<Ops*>(WndGetClassOps(window));
}

// With an owner, an MDI child that fills the MDI client; without one, a top-level window. Null on failure.
HWND WndCreateFrameworkWindow(HWND owner, std::string_view className, std::string_view title);
// A child window with WS_CHILD and WS_VISIBLE added to its style.
HWND WndCreateChild(HWND parent, std::string_view className, std::string_view title, DWORD style, const RECT& place,
                    int controlId = 0, const void* parameter = nullptr);

// The window's menu bar; for an MDI child, the frame's.
HMENU WndGetMenuOfWindow(HWND window);
std::string WndGetText(HWND window);
void WndSetText(HWND window, std::string_view text);
// With the message variables expanded.
void WndSetTextById(HWND window, const Text& text);
std::string WndGetClassName(HWND window);
RECT WndGetClientRect(HWND window);
void WndShowScrollBars(HWND window, bool show);
bool WndHasScrollBars(HWND window);
// Centres the window on its parent or owner, else on the screen.
void WndCenterWindow(HWND window);

}  // namespace qv
