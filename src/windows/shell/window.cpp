#include "windows/shell/window.h"

#include <windowsx.h>

#include <algorithm>
#include <map>
#include <new>
#include <unordered_map>
#include <utility>

#include "engine/core/messages.h"
#include "engine/core/scope.h"
#include "windows/shell/app_state.h"
#include "windows/shell/button_face.h"
#include "windows/shell/frame.h"
#include "windows/shell/menus.h"
#include "windows/shell/status_bar.h"

namespace qv {

// Ties an object to its window. Each running message holds a share, so the object outlives its slots.
class WndBinding {
public:
    WndBinding(HWND window, std::unique_ptr<WndClassOps> ops) : ops_(std::move(ops)) { ops_->window_ = window; }
    WndClassOps& Ops() const { return *ops_; }

private:
    std::unique_ptr<WndClassOps> ops_;
};

namespace {

using Result = std::optional<LRESULT>;

constexpr int kMaxClassNameLength = 256;
constexpr COLORREF kWindowGround = RGB(255, 255, 255);  // Under what a window of the framework paints.

struct Registry {
    std::map<std::string, WndBuilder> builders;
    std::unordered_map<HWND, std::shared_ptr<WndBinding>> windows;
    POINT previousPoint{};
    int32_t moveCount = 0;
};

// Never destroyed: windows that are left when the process ends must not run code after the statics they use have gone.
Registry& TheRegistry() {
    static Registry& registry = *new Registry;
    return registry;
}

std::shared_ptr<WndBinding> FindBinding(HWND window) {
    const auto found = TheRegistry().windows.find(window);
    return found == TheRegistry().windows.end() ? nullptr : found->second;
}

bool HasMdiChildStyle(HWND window) {
    return (GetWindowExStyle(window) & WS_EX_MDICHILD) != 0;
}

Result Handled(bool handled, LRESULT result = 0) {
    return handled ? Result(result) : std::nullopt;
}

LRESULT Create(HWND window, const CREATESTRUCTA& data) {
    constexpr LRESULT kRefused = -1;
    const auto builder = TheRegistry().builders.find(WndGetClassName(window));
    if (builder == TheRegistry().builders.end()) return kRefused;
    const auto binding = std::make_shared<WndBinding>(window, builder->second());
    TheRegistry().windows[window] = binding;

    WndCreation creation{data.hwndParent, GetDlgCtrlID(window), data.lpCreateParams};
    if (HasMdiChildStyle(window) && creation.parameter) {
        creation.parameter = reinterpret_cast<void*>(static_cast<MDICREATESTRUCTA*>(creation.parameter)->lParam);
    }
    return binding->Ops().OnCreate(creation) ? 0 : kRefused;
}

// The slot may cause further messages to the window, which must not end it a second time.
void Destroy(WndClassOps& ops) {
    static std::vector<HWND> ending;
    const HWND window = ops.Window();
    if (std::ranges::find(ending, window) != ending.end()) return;
    ending.push_back(window);
    const ScopeExit unbind([window] {
        ending.pop_back();
        TheRegistry().windows.erase(window);
    });
    if (HasMdiChildStyle(window)) FrmOnChildDestroyed(window);
    ops.OnDestroy();
}

Result Paint(WndClassOps& ops) {
    PAINTSTRUCT system;
    const HDC dc = BeginPaint(ops.Window(), &system);
    const ScopeExit end([&] { EndPaint(ops.Window(), &system); });
    const WndPaint paint{dc, system.rcPaint};
    if (system.fErase) ops.OnEraseBkgnd(paint);
    return Handled(ops.OnPaint(paint));
}

Result Scroll(WndClassOps& ops, int bar, WPARAM wParam) {
    const int code = LOWORD(wParam);
    if (code > SB_BOTTOM) return std::nullopt;
    const bool isThumb = code == SB_THUMBPOSITION || code == SB_THUMBTRACK;
    const WndScroll scroll{static_cast<WndScrollCode>(code),
                           isThumb ? static_cast<int16_t>(HIWORD(wParam)) : GetScrollPos(ops.Window(), bar),
                           code != SB_THUMBTRACK};
    return Handled(bar == SB_HORZ ? ops.OnHScroll(scroll) : ops.OnVScroll(scroll));
}

WndMouse DecodeMouse(const WndMsg& msg) {
    const auto has = [&](WPARAM key) { return (msg.wParam & key) != 0; };
    return {.point = {GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)},
            .previous = TheRegistry().previousPoint,
            .moveCount = TheRegistry().moveCount,
            .leftHeld = has(MK_LBUTTON),
            .middleHeld = has(MK_MBUTTON),
            .rightHeld = has(MK_RBUTTON),
            .shift = has(MK_SHIFT),
            .control = has(MK_CONTROL),
            .escape = AppIsEscPressed()};
}

WndMouse DecodePress(const WndMsg& msg) {
    const WndMouse mouse = DecodeMouse(msg);
    TheRegistry().previousPoint = mouse.point;
    TheRegistry().moveCount = 1;
    return mouse;
}

bool Move(WndClassOps& ops, const WndMsg& msg) {
    const WndMouse mouse = DecodeMouse(msg);
    TheRegistry().previousPoint = mouse.point;
    if (mouse.moveCount < INT32_MAX) ++TheRegistry().moveCount;
    return mouse.leftHeld ? ops.OnMouseDrag(mouse) : ops.OnMouseMove(mouse);
}

bool DispatchMouse(WndClassOps& ops, const WndMsg& msg) {
    switch (msg.message) {
        case WM_LBUTTONDOWN: return ops.OnLButtonDown(DecodePress(msg));
        case WM_MBUTTONDOWN: return ops.OnMButtonDown(DecodePress(msg));
        case WM_RBUTTONDOWN: return ops.OnRButtonDown(DecodePress(msg));
        case WM_LBUTTONUP: return ops.OnLButtonUp(DecodeMouse(msg));
        case WM_MBUTTONUP: return ops.OnMButtonUp(DecodeMouse(msg));
        case WM_RBUTTONUP: return ops.OnRButtonUp(DecodeMouse(msg));
        case WM_LBUTTONDBLCLK: return ops.OnLButtonDblClk(DecodeMouse(msg));
        case WM_MBUTTONDBLCLK: return ops.OnMButtonDblClk(DecodeMouse(msg));
        case WM_RBUTTONDBLCLK: return ops.OnRButtonDblClk(DecodeMouse(msg));
        default: return Move(ops, msg);
    }
}

bool SetOwnCursor(const WndClassOps& ops, const WndMsg& msg) {
    const bool overClient = reinterpret_cast<HWND>(msg.wParam) == ops.Window() && LOWORD(msg.lParam) == HTCLIENT;
    if (!ops.instance.cursor || !overClient) return false;
    SetCursor(ops.instance.cursor);
    return true;
}

bool InitMenuPopup(WndClassOps& ops, const WndMsg& msg) {
    const bool isSystemMenu = HIWORD(msg.lParam) != 0;
    if (isSystemMenu) return false;
    const auto menu = reinterpret_cast<HMENU>(msg.wParam);
    ops.OnInitMenuPopup(menu);
    GedMenuApplyStates(menu, [&](int id) { return ops.StateOf(id).value_or(CommandState{}); });
    return true;
}

Result Dispatch(WndClassOps& ops, const WndMsg& msg) {
    if (msg.message >= WM_MOUSEMOVE && msg.message <= WM_MBUTTONDBLCLK) return Handled(DispatchMouse(ops, msg));
    const WORD low = LOWORD(msg.wParam);
    const WORD high = HIWORD(msg.wParam);
    const WndKey key{low, LOWORD(msg.lParam)};
    switch (msg.message) {
        case WM_DESTROY: Destroy(ops); return 0;
        // A window whose creation was refused gets only this one.
        case WM_NCDESTROY: Destroy(ops); return std::nullopt;
        case WM_ENDSESSION:
            if (!msg.wParam) break;
            FrmEndSessionDuringRun();
            Destroy(ops);
            return 0;
        case WM_CLOSE:
            if (FrmHoldCloseDuringRun(ops.Window(), msg.message, 0)) return 0;
            return Handled(ops.OnClose());
        case WM_QUERYENDSESSION: return Handled(ops.OnClose());
        case WM_SIZE: return Handled(msg.wParam != SIZE_MINIMIZED && ops.OnSize(WndGetClientRect(ops.Window())));
        case WM_PAINT: return Paint(ops);
        case WM_ERASEBKGND:
            return Handled(ops.OnEraseBkgnd({reinterpret_cast<HDC>(msg.wParam), WndGetClientRect(ops.Window())}), TRUE);
        case WM_SETCURSOR: return Handled(SetOwnCursor(ops, msg), TRUE);
        case WM_KEYDOWN: return Handled(ops.OnKeyDown(key));
        case WM_KEYUP: return Handled(ops.OnKeyUp(key));
        case WM_CHAR: return Handled(ops.OnChar(key));
        case WM_COMMAND:
            // What reaches a model window while the gate is shut was queued, or posted by another program: the
            // dialog or the run that shut it is working on a model.
            if (!FrmTakesCommands() && FrmIsMdiChild(ops.Window())) return 0;
            return Handled(ops.OnCommand({low, high, reinterpret_cast<HWND>(msg.lParam)}));
        case WM_SYSCOMMAND: return Handled(ops.OnSysCommand(static_cast<int>(msg.wParam)));
        case WM_HSCROLL: return Scroll(ops, SB_HORZ, msg.wParam);
        case WM_VSCROLL: return Scroll(ops, SB_VERT, msg.wParam);
        case WM_INITMENUPOPUP: return Handled(InitMenuPopup(ops, msg));
        case WM_MENUSELECT: ops.OnMenuSelect({reinterpret_cast<HMENU>(msg.lParam), low, high}); return std::nullopt;
        case WM_MDIACTIVATE: FrmOnMdiActivate(reinterpret_cast<HWND>(msg.lParam)); break;
        case WM_WINDOWPOSCHANGED:
            if (HasMdiChildStyle(ops.Window())) FrmFitScrollBars();
            break;
        default: break;
    }
    return ops.OnOtherMessage(msg);
}

LRESULT DefaultProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (FrmIsFrameWindow(window)) return DefFrameProcA(window, FrmGetMdiClient(), message, wParam, lParam);
    if (HasMdiChildStyle(window)) return DefMDIChildProcA(window, message, wParam, lParam);
    return DefWindowProcA(window, message, wParam, lParam);
}

LRESULT CALLBACK WndProcGeneric(HWND window, UINT message, WPARAM wParam, LPARAM lParam) try {
    if (message == WM_CREATE) return Create(window, *reinterpret_cast<const CREATESTRUCTA*>(lParam));
    if (const auto binding = FindBinding(window)) {
        if (const Result result = Dispatch(binding->Ops(), {message, wParam, lParam})) return *result;
    }
    const LRESULT result = DefaultProcedure(window, message, wParam, lParam);
    // An unknown access key closes the menu without a beep.
    return message == WM_MENUCHAR ? MAKELRESULT(0, MNC_CLOSE) : result;
} catch (const std::bad_alloc&) {
    MsgOutOfMemory();
    return message == WM_CREATE ? -1 : 0;
}

}  // namespace

bool WndClassOps::OnEraseBkgnd(const WndPaint& paint) {
    BtnFillSolid(paint.dc, paint.rect, kWindowGround);
    return true;
}

void WndClassOps::OnMenuSelect(const WndMenuSelect& selection) {
    const bool isCommand = selection.menu && (selection.flags & (MF_POPUP | MF_SYSMENU)) == 0;
    SbrSetText(isCommand ? SbrGetCommandLine(selection.item) : "");
}

bool WndClassOps::OnSysCommand(int command) {
    return FrmRunUtilityProgram(Window(), command);
}

bool WndRegisterClass(std::string_view name, int iconId, WndBuilder builder, UINT classStyle) {
    const std::string className(name);
    if (TheRegistry().builders.contains(className)) return true;
    const WNDCLASSA description{
        .style = classStyle,
        .lpfnWndProc = WndProcGeneric,
        .hInstance = AppGetInstanceHandle(),
        .hIcon = iconId != 0 ? LoadIconA(AppGetInstanceHandle(), MAKEINTRESOURCEA(iconId)) : nullptr,
        .hCursor = LoadCursor(nullptr, IDC_ARROW),
        .hbrBackground = GetSysColorBrush(COLOR_APPWORKSPACE),
        .lpszClassName = className.c_str(),
    };
    if (!RegisterClassA(&description)) return false;
    TheRegistry().builders.emplace(className, builder);
    return true;
}

WndClassOps* WndGetClassOps(HWND window) {
    const auto binding = FindBinding(window);
    return binding ? &binding->Ops() : nullptr;
}

HWND WndCreateFrameworkWindow(HWND owner, std::string_view className, std::string_view title) {
    const std::string name(className);
    const std::string caption(title);
    if (!owner) {
        return CreateWindowExA(0, name.c_str(), caption.c_str(), WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CW_USEDEFAULT,
                               CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, AppGetInstanceHandle(),
                               nullptr);
    }
    const HWND client = FrmGetMdiClient();
    if (!client) return nullptr;
    const RECT area = WndGetClientRect(client);
    MDICREATESTRUCTA request{name.c_str(), caption.c_str(), AppGetInstanceHandle(),         0, 0, area.right,
                             area.bottom,  WS_CLIPCHILDREN, reinterpret_cast<LPARAM>(owner)};
    return reinterpret_cast<HWND>(SendMessageA(client, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&request)));
}

HWND WndCreateChild(HWND parent, std::string_view className, std::string_view title, DWORD style, const RECT& place,
                    int controlId, const void* parameter) {
    return CreateWindowExA(0, std::string(className).c_str(), std::string(title).c_str(), style | WS_CHILD | WS_VISIBLE,
                           place.left, place.top, place.right - place.left, place.bottom - place.top, parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(controlId)), AppGetInstanceHandle(),
                           const_cast<void*>(parameter));
}

HMENU WndGetMenuOfWindow(HWND window) {
    return FrmIsMdiChild(window) ? FrmGetMenu() : GetMenu(window);
}

std::string WndGetText(HWND window) {
    std::string text(GetWindowTextLengthA(window) + 1, '\0');
    text.resize(GetWindowTextA(window, text.data(), static_cast<int>(text.size())));
    return text;
}

void WndSetText(HWND window, std::string_view text) {
    SetWindowTextA(window, std::string(text).c_str());
}

void WndSetTextById(HWND window, const Text& text) {
    WndSetText(window, ResLoadExpandedString(text));
}

std::string WndGetClassName(HWND window) {
    std::string name(kMaxClassNameLength, '\0');
    name.resize(GetClassNameA(window, name.data(), kMaxClassNameLength));
    return name;
}

RECT WndGetClientRect(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    return client;
}

void WndShowScrollBars(HWND window, bool show) {
    ShowScrollBar(window, SB_BOTH, show);
}

bool WndHasScrollBars(HWND window) {
    return (GetWindowStyle(window) & (WS_HSCROLL | WS_VSCROLL)) != 0;
}

void WndCenterWindow(HWND window) {
    RECT around{0, 0, GetSystemMetrics(SM_CXFULLSCREEN), GetSystemMetrics(SM_CYFULLSCREEN)};
    if (const HWND parent = GetParent(window)) GetWindowRect(parent, &around);
    RECT own{};
    GetWindowRect(window, &own);
    const LONG left = around.left + ((around.right - around.left) - (own.right - own.left)) / 2;
    const LONG top = around.top + ((around.bottom - around.top) - (own.bottom - own.top)) / 2;
    // The desktop begins at 0, 0 unless there is a screen to the left of or above the main one.
    SetWindowPos(window, nullptr, std::max<LONG>(left, GetSystemMetrics(SM_XVIRTUALSCREEN)),
                 std::max<LONG>(top, GetSystemMetrics(SM_YVIRTUALSCREEN)), 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace qv
