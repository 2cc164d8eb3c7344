/*
 * Runs the MDI frame window. One Frame object handles its messages, and the Frm functions reach it
 * through theFrame, which is null before creation and after destruction. A command goes to the
 * active child if that has a row for it, otherwise to the frame's command table. When another
 * child becomes active, ShowToolsOf changes menu, accelerators and tool bar, and Layout fits the
 * bars and the client into the window. Closes that arrive during a run are kept in heldCloses and
 * posted once commands are taken again.
 */
#include "windows/shell/frame.h"

#include <windowsx.h>

#include <optional>
#include <set>

#include "engine/core/messages.h"
#include "engine/core/settings.h"
#include "windows/shell/app_state.h"
#include "windows/shell/dialog.h"
#include "windows/shell/frame_commands.h"
#include "windows/shell/frame_texts.h"
#include "windows/shell/menus.h"
#include "windows/shell/progress_dialog.h"
#include "windows/shell/recent_files.h"
#include "windows/shell/status_bar.h"
#include "windows/shell/tool_bar.h"
#include "windows/shell/window.h"

namespace qv {
namespace {

constexpr int kMdiClientId = 1;
constexpr int kFrameWindowListPopup = 1;

// Lives on the stack of FrmCreate and reaches OnCreate as the creation parameter. OnCreate moves
// the menu out and copies the callback, so nothing may keep a pointer to it.
struct FrameSetup {
    OwnedMenu menu;
    void (*onExit)();
};

// The place of the tool bar or of the status bar. Several bars may take turns in it.
struct BarPlace {
    HWND own = nullptr;
    HWND active = nullptr;
    HWND previous = nullptr;
    // Belongs to the place, not to a bar: a bar that is exchanged into a hidden place stays
    // hidden.
    bool shown = true;
};

class Frame final : public WndClassOps {
public:
    bool OnCreate(const WndCreation& creation) override;
    bool OnClose() override;
    void OnDestroy() override;
    bool OnEraseBkgnd(const WndPaint&) override { return true; }
    bool OnSize(const RECT&) override;
    bool OnCommand(const WndCommand& command) override;
    std::optional<CommandState> StateOf(int commandId) const override;
    void OnInitMenuPopup(HMENU popup) override;
    void OnMenuSelect(const WndMenuSelect& selection) override;
    std::optional<LRESULT> OnOtherMessage(const WndMsg& msg) override;

    void Layout() const;
    void ShowToolsOf(HWND child);
    void Exchange(BarPlace& place, HWND bar) const;

    HWND client = nullptr;
    HWND shownChild = nullptr;  // Whose menu, accelerators and tool bar are in use.
    BarPlace toolBar;
    BarPlace statusBar;

private:
    WndClassOps* ActiveChild() const { return WndGetClassOps(shownChild); }
    void UpdateRecentFiles() const;

    OwnedMenu menu_;
    void (*onExit_)() = nullptr;
    std::optional<ModelKind> firstKind_;  // Its recent files are shown while no model is open.
};

// Set in OnCreate once the client exists and cleared in OnDestroy.
Frame* theFrame = nullptr;

struct HeldClose {
    HWND window;
    UINT message;
    WPARAM wParam;
    auto operator<=>(const HeldClose&) const = default;
};

std::vector<HeldClose> heldCloses;
// While a run is busy these are held, whereas other commands are dropped.
std::set<int> closingCommands{IDM_WINDOW_CLOSE_ALL, IDM_FRAME_EXIT};

bool Frame::OnCreate(const WndCreation& creation) {
    auto& setup = *static_cast<FrameSetup*>(creation.parameter);
    menu_ = std::move(setup.menu);
    instance.menu = menu_.Get();
    instance.windowMenu = GetSubMenu(instance.menu, kFrameWindowListPopup);
    instance.accelerators = LoadAcceleratorsA(AppGetInstanceHandle(), MAKEINTRESOURCEA(IDR_FRAME));
    toolBar.shown = IniReadAppBool("ShowToolBar", true);
    statusBar.shown = IniReadAppBool("ShowStatBar", true);
    toolBar.active = toolBar.own = TbrCreateMainToolBar(Window());
    statusBar.active = statusBar.own = SbrCreate(Window());

    // Windows appends the list of children to this popup and numbers them upward from the first
    // id, so the ids from there on belong to the children.
    const CLIENTCREATESTRUCT windowList{instance.windowMenu, IDM_WINDOW_LIST_FIRST};
    client = WndCreateChild(Window(), "MDICLIENT", "", WS_CLIPCHILDREN | WS_VSCROLL | WS_HSCROLL, {}, kMdiClientId,
                            &windowList);
    // theFrame is still null here, so a frame without a client passes through OnDestroy without
    // calling onExit or posting the quit message.
    if (!client) return false;
    theFrame = this;
    onExit_ = setup.onExit;
    WndSetAccelerators(Window(), instance.accelerators);
    // Must follow the setting of theFrame: FrmFitScrollBars finds the client through it and would
    // otherwise do nothing.
    Layout();
    return true;
}

bool Frame::OnClose() {
    // Log-off, or a close posted earlier, reaches a frame under a dialog that is still working on its model.
    if (!FrmTakesCommands() && !FrmGetChildren().empty()) return true;
    // The flag is on while the children are asked and stays on only if all have gone. If the
    // second of three refuses, the first is already closed, the flag goes off again, and the
    // result true keeps the frame open.
    AppSetClosing(true);
    AppSetClosing(FrmCloseAllChildren());
    return !AppIsClosing();
}

void Frame::OnDestroy() {
    // Windows destroys a menu that is still attached to a window when the window goes, so it is
    // detached first.
    SetMenu(Window(), nullptr);  // The cache owns it.
    if (theFrame != this) return;
    MwnClose(false);
    // From here on FrmGetFrameWindow gives null, so onExit_ already runs without a frame.
    theFrame = nullptr;
    if (onExit_) onExit_();
    AppSetClosing(false);
    PostQuitMessage(0);
}

bool Frame::OnSize(const RECT&) {
    Layout();
    return true;
}

// A hidden bar is still placed but takes no room from the client. In a frame area 600 high, a tool
// bar of 30 and a status bar of 20 leave the client 30 to 580; with the tool bar hidden it gets 0
// to 580.
void Frame::Layout() const {
    RECT area = WndGetClientRect(Window());
    const auto place = [&](const BarPlace& bar, int top) {
        SetWindowPos(bar.active, nullptr, 0, top, area.right, WndGetClientRect(bar.active).bottom,
                     SWP_NOZORDER | SWP_NOACTIVATE | (bar.shown ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
    };
    const LONG statusTop = area.bottom - WndGetClientRect(statusBar.active).bottom;
    place(toolBar, 0);
    place(statusBar, statusTop);
    if (toolBar.shown) area.top = WndGetClientRect(toolBar.active).bottom;
    if (statusBar.shown) area.bottom = statusTop;
    MoveWindow(client, 0, area.top, area.right, area.bottom - area.top, TRUE);
    // Comes after the move, since it measures the client at its new size.
    FrmFitScrollBars();
}

// The system's frame procedure gets what is left: the window list, and the system commands of a maximised child.
bool Frame::OnCommand(const WndCommand& command) {
    // Ids from SC_SIZE up are system commands, which are not deferred.
    if (!AppIsStartupDone() && command.id < SC_SIZE) {
        AppDeferCommand(Window(), command.id);
        return true;
    }
    if (!FrmTakesCommands()) {
        // Holds the command only during a run. Under a plain modal dialog FrmHoldCloseDuringRun
        // declines, and the closing command is dropped like the others.
        if (closingCommands.contains(command.id)) (void)FrmHoldCloseDuringRun(Window(), WM_COMMAND, command.id);
        return true;
    }
    const WndClassOps* child = ActiveChild();
    // Asks whether the child knows the command, not whether it is enabled. A command that is
    // disabled in the child therefore does not fall through to a frame row with the same id.
    const bool childHasRow = child && child->StateOf(command.id);
    FrmTarget target{Window()};
    if (!childHasRow && FrmCommands().Run(command.id, target)) return true;
    // The child also gets a command that neither side has a row for, but the result is then false,
    // so the command still travels on.
    if (child) {
        SendMessageA(child->Window(), WM_COMMAND, MAKEWPARAM(command.id, command.notification),
                     reinterpret_cast<LPARAM>(command.control));
    }
    return childHasRow;
}

// Asks in the same order as OnCommand, so the state shown is that of the side that would run the
// command.
std::optional<CommandState> Frame::StateOf(int commandId) const {
    const WndClassOps* child = ActiveChild();
    if (const auto state = child ? child->StateOf(commandId) : std::nullopt) return state;
    return FrmCommands().StateOf(commandId, {Window()});
}

void Frame::OnInitMenuPopup(HMENU popup) {
    // Filled at each opening of the File menu, so the list follows the Shift key as it is held at
    // that moment.
    if (popup == GedMenuGetFilePopup(GetMenu(Window()))) UpdateRecentFiles();
    if (WndClassOps* child = ActiveChild()) child->OnInitMenuPopup(popup);
}

void Frame::OnMenuSelect(const WndMenuSelect& selection) {
    if (WndClassOps* child = ActiveChild()) child->OnMenuSelect(selection);
}

std::optional<LRESULT> Frame::OnOtherMessage(const WndMsg& msg) {
    // Another program has refused the log-off that we agreed to.
    if (msg.message == WM_ENDSESSION) AppSetClosing(false);
    // The clipboard may have changed meanwhile.
    if (msg.message == WM_ACTIVATEAPP && msg.wParam) PostMessageA(Window(), WM_NULL, 0, 0);
    // An access key that the menu bar lacks may be the active window's own, such as a page of its docked dialog.
    if (msg.message == WM_MENUCHAR && !(HIWORD(msg.wParam) & MF_POPUP) && IsWindow(shownChild)) {
        return SendMessageA(shownChild, WM_MENUCHAR, msg.wParam, msg.lParam);
    }
    return std::nullopt;
}

void Frame::UpdateRecentFiles() const {
    const WndClassOps* child = ActiveChild();
    // An open child decides by its own kind, and one without a kind leaves the menu as it is. With
    // no child it is firstKind_, or Conceptual as long as that is unset. Shift then turns the
    // result into the other kind.
    const std::optional<ModelKind> kind =
        child ? child->instance.modelKind : firstKind_.value_or(ModelKind::Conceptual);
    if (kind) GedMruUpdateMenu(GetMenu(Window()), AppIsShiftDown() ? OtherModelKind(*kind) : *kind);
}

void Frame::ShowToolsOf(HWND child) {
    if (child == shownChild) return;
    // Must be set before ActiveChild is called, which reads it. Null, or a window without class
    // ops, selects the frame's own instance below.
    shownChild = child;
    const WndInstance& shown = ActiveChild() ? ActiveChild()->instance : instance;
    // Menu and window list fall back on the frame's when the child has no menu. The accelerators
    // do not: they come from `shown` even if it has none.
    const WndInstance& menus = shown.menu ? shown : instance;
    if (!firstKind_) firstKind_ = shown.modelKind;
    WndSetAccelerators(Window(), shown.accelerators);
    // The message returns the menu it replaced, which tells below whether the bar needs drawing.
    // The window popup goes along so that Windows keeps its list of children in the new menu.
    const auto previous = reinterpret_cast<HMENU>(
        SendMessageA(client, WM_MDISETMENU, reinterpret_cast<WPARAM>(menus.menu),
                     reinterpret_cast<LPARAM>(menus.windowMenu ? menus.windowMenu : instance.windowMenu)));
    // The bar is drawn again for another menu, and for a maximised child, whose icon and buttons join the bar once it
    // is set. The same menu is drawn already: drawing it again would lay out and paint the frame's border, its bar and
    // the borders of the children anew.
    BOOL maximised = FALSE;
    SendMessageA(client, WM_MDIGETACTIVE, 0, reinterpret_cast<LPARAM>(&maximised));
    if (previous != menus.menu || maximised) DrawMenuBar(Window());
    Exchange(toolBar, shown.toolBar ? shown.toolBar : toolBar.own);
    // Follows the exchange, so that the buttons brought up to date are those of the new bar.
    FrmUpdateToolBar();
    // What the status bar said was of the window that was in front.
    SbrSetText("");
}

// Hides the bar that leaves; Layout then shows the new one if the place is shown. The early return
// also keeps `previous` from becoming the active bar itself when the same bar is set twice.
void Frame::Exchange(BarPlace& place, HWND bar) const {
    if (bar == place.active) return;
    place.previous = std::exchange(place.active, bar);
    ShowWindow(place.previous, SW_HIDE);
    Layout();
}

void SetBarShown(BarPlace Frame::* place, bool show) {
    if (!theFrame) return;
    (theFrame->*place).shown = show;
    theFrame->Layout();
}

bool CloseChild(HWND child) {
    // Closing a model takes the windows of its sub-models along.
    if (!IsWindow(child)) return true;
    const auto asParameter = reinterpret_cast<WPARAM>(child);
    // Happens before the question, so a minimised child that refuses stays open but is no longer
    // minimised.
    if (IsIconic(child)) SendMessageA(FrmGetMdiClient(), WM_MDIRESTORE, asParameter, 0);
    // The same question that Windows asks at log-off, so a child answers both in one handler. Zero
    // means that it refuses.
    if (!SendMessageA(child, WM_QUERYENDSESSION, 0, 0)) return false;
    SendMessageA(FrmGetMdiClient(), WM_MDIDESTROY, asParameter, 0);
    return true;
}

}  // namespace

bool FrmRegisterClass() {
    SbrAddCommandLines(text::kFrameCommandLines);
    return WndRegisterClass<Frame>(FrmGetClassName(), IDI_PROGRAM) && TbrRegisterClass() && SbrRegisterClass();
}

HWND FrmCreate(void (*onExit)()) {
    FrameSetup setup{GedLoadMenuById(IDR_FRAME), onExit};
    // The work area leaves out the taskbar. It gives the frame its size when restored, since the
    // frame opens maximised.
    RECT desktop{};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &desktop, 0);
    const Text& title = SysIsKfEdition() ? text::kEditionFrameTitle : text::kFrameTitle;
    const HWND frame = CreateWindowExA(0, FrmGetClassName(), ResLoadExpandedString(title).c_str(),
                                       WS_OVERLAPPEDWINDOW | WS_MAXIMIZE | WS_CLIPCHILDREN, desktop.left, desktop.top,
                                       desktop.right - desktop.left, desktop.bottom - desktop.top, nullptr,
                                       setup.menu.Get(), AppGetInstanceHandle(), &setup);
    if (!frame) return nullptr;
    FrmAddUtilityMenu(frame);
    FrmUpdateToolBar();
    ShowWindow(frame, SW_SHOWMAXIMIZED);
    UpdateWindow(frame);
    return frame;
}

const char* FrmGetClassName() {
    return SysIsKfEdition() ? kEditionFrameClassName : kFrameClassName;
}

HWND FrmGetFrameWindow() {
    return theFrame ? theFrame->Window() : nullptr;
}

HWND FrmGetMdiClient() {
    return theFrame ? theFrame->client : nullptr;
}

HWND FrmGetActiveChild() {
    return theFrame ? theFrame->shownChild : nullptr;
}

// The title of a minimised child is a window too, and has an owner.
std::vector<HWND> FrmGetChildren() {
    // A copy in z-order, front window first, so a caller may close windows while it walks the
    // list. Without a frame the client is null and the list stays empty.
    std::vector<HWND> children;
    for (HWND child = GetWindow(FrmGetMdiClient(), GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (!GetWindowOwner(child)) children.push_back(child);
    }
    return children;
}

HMENU FrmGetMenu() {
    return GetMenu(FrmGetFrameWindow());
}

void FrmDrawMenuBar() {
    DrawMenuBar(FrmGetFrameWindow());
}

bool FrmIsFrameWindow(HWND window) {
    return window && window == FrmGetFrameWindow();
}

bool FrmIsMdiChild(HWND window) {
    return theFrame && GetParent(window) == theFrame->client;
}

void FrmActivateChild(HWND child) {
    if (IsIconic(child)) SendMessageA(FrmGetMdiClient(), WM_MDIRESTORE, reinterpret_cast<WPARAM>(child), 0);
    SendMessageA(FrmGetMdiClient(), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(child), 0);
}

bool FrmCloseAllChildren() {
    std::vector<HWND> children = FrmGetChildren();
    // Children marked closesFirst move to the front, and both groups keep their order: A, B, C, D
    // with B and D marked are closed as B, D, A, C.
    std::ranges::stable_partition(children, [](HWND child) {
        const WndClassOps* ops = WndGetClassOps(child);
        return ops && ops->instance.closesFirst;
    });
    for (const HWND child : children) {
        if (!CloseChild(child)) return false;
    }
    // Looks again, because `children` was taken before the closing and does not hold a window that
    // has opened since.
    return FrmGetChildren().empty();
}

// The range runs over the client and every child, at position 0 where the client is now, as the client of Windows
// sets it. Wine's client hides its bars once nothing reaches past it, and never shows them again.
void FrmFitScrollBars() {
    const HWND client = FrmGetMdiClient();
    if (!client) return;
    const RECT area = WndGetClientRect(client);
    RECT reach = area;
    for (const HWND child : FrmGetChildren()) {
        // A maximised child fills the client, so both bars go, whatever the other children reach.
        if (IsZoomed(child)) return static_cast<void>(ShowScrollBar(client, SB_BOTH, FALSE));
        if (!IsWindowVisible(child)) continue;
        RECT place{};
        GetWindowRect(child, &place);
        MapWindowRect(nullptr, client, &place);
        UnionRect(&reach, &reach, &place);
    }
    // A scroll range includes both its ends: 0 to 800 has 801 positions, so a client 800 wide
    // needs a page of 801 to cover it. A child that reaches from -100 to 1000 makes the span 1100,
    // which is more than 800, and the bar appears with its thumb at 0.
    const auto fit = [&](int bar, LONG low, LONG high, LONG shown) {
        const SCROLLINFO info{.cbSize = sizeof info,
                              .fMask = SIF_POS | SIF_RANGE | SIF_PAGE,
                              .nMin = low,
                              .nMax = high,
                              .nPage = static_cast<UINT>(shown + 1),
                              .nPos = 0};
        ShowScrollBar(client, bar, high - low > shown);
        SetScrollInfo(client, bar, &info, TRUE);
    };
    fit(SB_HORZ, reach.left, reach.right, area.right);
    fit(SB_VERT, reach.top, reach.bottom, area.bottom);
}

bool FrmTakesCommands() {
    const HWND frame = FrmGetFrameWindow();
    // No frame counts as an enabled one, so before its creation only dialogs and runs stand in the
    // way.
    return !DlgIsModalOpen() && !PgdIsBusy() && (!frame || IsWindowEnabled(frame));
}

bool FrmHoldCloseDuringRun(HWND window, UINT message, WPARAM wParam) {
    if (!PgdIsBusy() || !(FrmIsFrameWindow(window) || FrmIsMdiChild(window))) return false;
    const HeldClose close{window, message, wParam};
    // A repeated close is kept once but still reported as held: three clicks on the close box
    // during a run lead to one close afterwards.
    if (std::ranges::find(heldCloses, close) == heldCloses.end()) heldCloses.push_back(close);
    return true;
}

void FrmEndSessionDuringRun() {
    if (PgdIsBusy()) ExitProcess(0);
}

void FrmPostHeldCloses() {
    if (heldCloses.empty() || !FrmTakesCommands()) return;
    // The list is emptied as it is taken, so each close is posted once. One whose window has gone
    // in the meantime is dropped.
    for (const HeldClose& close : std::exchange(heldCloses, {})) {
        if (IsWindow(close.window)) PostMessageA(close.window, close.message, close.wParam, 0);
    }
}

void FrmAddClosingCommands(std::span<const int> ids) {
    closingCommands.insert(ids.begin(), ids.end());
}

CommandState FrmStateOf(int commandId) {
    // A command that neither child nor frame knows gets the default state, as does any command
    // without a frame.
    return theFrame ? theFrame->StateOf(commandId).value_or(CommandState{}) : CommandState{};
}

void FrmUpdateToolBar() {
    // A hidden bar is skipped, so its buttons may be out of date until the first update after it
    // is shown.
    if (theFrame && theFrame->toolBar.shown) TbrUpdateButtons(theFrame->toolBar.active, FrmStateOf);
}

bool FrmIsToolBarShown() {
    return theFrame && theFrame->toolBar.shown;
}

void FrmShowToolBar() {
    SetBarShown(&Frame::toolBar, true);
}

void FrmHideToolBar() {
    SetBarShown(&Frame::toolBar, false);
}

bool FrmIsStatusBarShown() {
    return theFrame && theFrame->statusBar.shown;
}

void FrmShowStatusBar() {
    SetBarShown(&Frame::statusBar, true);
}

void FrmHideStatusBar() {
    SetBarShown(&Frame::statusBar, false);
}

HWND FrmGetActiveToolBar() {
    return theFrame ? theFrame->toolBar.active : nullptr;
}

void FrmSetActiveToolBar(HWND bar) {
    if (theFrame) theFrame->Exchange(theFrame->toolBar, bar);
}

void FrmRestoreOwnToolBar() {
    if (theFrame) FrmSetActiveToolBar(theFrame->toolBar.own);
}

void FrmRestorePreviousToolBar() {
    // The bar that leaves becomes the new `previous`, so a second call in a row brings it back.
    if (theFrame) FrmSetActiveToolBar(theFrame->toolBar.previous);
}

HWND FrmGetActiveStatusBar() {
    return theFrame ? theFrame->statusBar.active : nullptr;
}

void FrmSetActiveStatusBar(HWND bar) {
    if (theFrame) theFrame->Exchange(theFrame->statusBar, bar);
    // Runs even if the bar was active already or there is no frame, cases in which no exchange
    // takes place.
    SbrSetCurrent(bar);
}

void FrmRestoreOwnStatusBar() {
    if (theFrame) FrmSetActiveStatusBar(theFrame->statusBar.own);
}

void FrmRestorePreviousStatusBar() {
    if (theFrame) FrmSetActiveStatusBar(theFrame->statusBar.previous);
}

void FrmOnMdiActivate(HWND activeOrNull) {
    if (theFrame) theFrame->ShowToolsOf(activeOrNull);
}

// The child is about to release its menu, which the frame must not be showing then.
void FrmOnChildDestroyed(HWND child) {
    // Also clears shownChild, so that ActiveChild no longer looks up a window that is going.
    // Another child's end changes nothing here, since its menu is not on the frame.
    if (theFrame && theFrame->shownChild == child) theFrame->ShowToolsOf(nullptr);
}

}  // namespace qv
