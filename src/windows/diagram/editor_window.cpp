/*
 * Implements the graph editor window, which wraps a view window and ties it to a document, a
 * viewport, a mouse handler and an optional tool box. OnCreate builds these in order of
 * dependence, and OnDestroy takes them down again in reverse. In between, commands go to the
 * shared command table, tool choices to the mouse handler, and requests to redraw, scroll or zoom
 * to the view or viewport. Many methods check their member first and do nothing while it does not
 * exist.
 */
#include "windows/diagram/editor_window.h"

#include "engine/core/scope.h"
#include "windows/diagram/editor_commands.h"
#include "windows/diagram/editor_texts.h"
#include "windows/diagram/tools.h"
#include "windows/diagram/view_window.h"
#include "windows/shell/app_state.h"
#include "windows/shell/frame.h"
#include "windows/shell/status_bar.h"

namespace qv {
namespace {

constexpr int kToolRows = 3;
constexpr int kPopupOffset = 6;
constexpr char kPopupMenuName[] = "GedPopup";

// Carries the sub-model from GedCreateGraphWindow to OnCreate, which runs inside the system's
// window creation and so cannot be given it as an argument.
MdlModel* subModelOfNewWindow = nullptr;
// Null until GedSetSymbolTextEditor is called; until then, EditSymbolText returns no text.
GedTextEditor symbolTextEditor = nullptr;

// A transient sub-model, such as the query editor's, has no place among the model's sub-models, but its window shows
// the model all the same and must not outlive it.
void CloseWindowsOnModel(const MdlModel& root) {
    for (const HWND child : FrmGetChildren()) {
        auto* window = dynamic_cast<GedWindow*>(WndGetClassOps(child));
        // HasDocument must be tested before Document is used. Main windows are spared, and models
        // are compared by the address of their root, so sub-models at any depth are found.
        if (window && window->HasDocument() && !window->Document().IsMain() &&
            &MdlGetRoot(window->Document().model) == &root) {
            window->Close();
        }
    }
}

}  // namespace

GrvViewWindow* GedWindow::View() const {
    return WndGetInstance<GrvViewWindow>(view_);
}

// Needs a document whose main document is shown by a GedWindow, since the pointer is dereferenced
// unchecked.
GedWindow& GedWindow::Main() const {
    return *GedWindowOf(document_->Main());
}

// The frame shows the menu of an MDI child; a window by itself has its own.
void GedWindow::SetUpMenu(const GedWindowSetup& setup) {
    menu_ = GedLoadMenuById(setup.menuId);
    instance.menu = menu_.Get();
    // A negative position means that the menu has no popup for the window list.
    instance.windowMenu = setup.windowPopup < 0 ? nullptr : GetSubMenu(menu_.Get(), setup.windowPopup);
    // The accelerator table has the same resource id as the menu.
    instance.accelerators = LoadAcceleratorsA(AppGetInstanceHandle(), MAKEINTRESOURCEA(setup.menuId));
    instance.modelKind = setup.modelKind;
    if (FrmIsMdiChild(Window()) || !menu_) return;
    SetMenu(Window(), menu_.Get());
    WndSetAccelerators(Window(), instance.accelerators);
}

bool GedWindow::OnCreate(const WndCreation&) {
    const GedWindowSetup setup = Setup();
    SetUpMenu(setup);
    // The order is fixed: the context draws on the view, the document takes the context, the
    // viewport refers to the document, and the mouse handler to the viewport. Returning false
    // makes the creation of the window fail.
    view_ = GrvCreateViewWindow(Window());
    if (!view_) return false;
    context_.SetWindow(view_);
    // The exchange also clears the variable, so another window created while this document is
    // being made does not pick up the same sub-model.
    document_ = MakeDocument({context_, this}, std::exchange(subModelOfNewWindow, nullptr));
    if (!document_) return false;
    viewport_ = std::make_unique<GrvViewport>(*document_);
    mouse_ = std::make_unique<GedMouse>(*viewport_, *this);
    View()->Attach(context_, *viewport_, *mouse_);
    TitleChanged();
    // An editor without tools is complete at this point and has no tool box.
    if (setup.tools.empty()) return true;

    const TbxToolBoxDesc tools{.title = text::kToolBoxTitle.wording,
                               .tools = setup.tools,
                               .layout = TbxLayout::ByColumns,
                               .perLine = kToolRows,
                               .defaultToolId = static_cast<int32_t>(GedTool::Pointer)};
    toolBox_ = TbxCreateToolBox(view_, tools, Window());
    TbxSelectDefaultTool(toolBox_);
    return toolBox_ != nullptr;
}

void GedWindow::OnDestroy() {
    // A main window first closes the other windows on its model, while the document and the model
    // are still there for them. The loop reaches the documents listed for the model, and
    // CloseWindowsOnModel the transient ones.
    if (document_ && document_->IsMain()) {
        for (GedDocument* open : GedDocumentsOf(document_->model)) {
            if (open != document_.get() && open->frontEnd) open->frontEnd->Close();
        }
        CloseWindowsOnModel(document_->model);
    }
    // The view was given references to the viewport and the mouse handler, so it must let go of
    // them before they are destroyed.
    if (GrvViewWindow* view = View()) view->Detach();
    mouse_.reset();
    viewport_.reset();
    document_.reset();
    // The system destroys a window's menu with it, but ours is shared.
    if (!FrmIsMdiChild(Window())) SetMenu(Window(), nullptr);
}

bool GedWindow::OnSize(const RECT& client) {
    if (view_) MoveWindow(view_, 0, 0, client.right - client.left + 1, client.bottom - client.top + 1, TRUE);
    return false;
}

bool GedWindow::OnKeyDown(const WndKey& key) {
    return !View() || View()->OnKeyDown(key);
}

bool GedWindow::OnCommand(const WndCommand& command) {
    return document_ && GedCommands().Run(command.id, *this);
}

std::optional<CommandState> GedWindow::StateOf(int commandId) const {
    return document_ ? GedCommands().StateOf(commandId, *this) : std::nullopt;
}

// With Ctrl, two of the buttons give tools that have none of their own.
void GedWindow::OnToolSelected(const WndTool& choice) {
    if (!mouse_) return;
    auto tool = static_cast<GedTool>(choice.toolId);
    int32_t toolClass = choice.option;
    HCURSOR cursor = choice.cursor;
    // A pointer that is selected again stays the plain pointer, even with Ctrl held.
    if (choice.control && tool == GedTool::Pointer && !choice.reselected) {
        tool = GedTool::GroupPointer;
        cursor = LoadCursorA(AppGetInstanceHandle(), MAKEINTRESOURCEA(IDC_CURSOR_GROUP));
    } else if (choice.control && tool == GedTool::Polyline) {
        tool = GedTool::Connector;
        toolClass = LnkSymbol::theClass.id;
    }
    View()->instance.cursor = cursor;
    mouse_->SelectTool(tool, toolClass, !choice.reselected);
}

void GedWindow::OnToolDoubleClick(const WndTool& choice) {
    if (mouse_) mouse_->DoubleClickTool(static_cast<GedTool>(choice.toolId), choice.option);
}

std::optional<LRESULT> GedWindow::OnOtherMessage(const WndMsg& msg) {
    if (msg.message != WM_SETFOCUS || !view_) return std::nullopt;
    // The default procedure is what activates an MDI child that was given the focus.
    if (FrmIsMdiChild(Window())) DefMDIChildProcA(Window(), msg.message, msg.wParam, msg.lParam);
    // The focus is passed on so that keys arrive at the view. Returning 0 ends the handling of the
    // message, which is why the MDI procedure had to be called explicitly.
    SetFocus(view_);
    return 0;
}

void GedWindow::InvalidateAll() {
    if (GrvViewWindow* view = View()) view->InvalidateAll();
}

void GedWindow::InvalidateArea(const GeoRect& device) {
    if (GrvViewWindow* view = View()) view->InvalidateArea(device);
}

void GedWindow::ScrollTo(GeoPoint logicalCentre) {
    if (viewport_) GrvCentreOn(*viewport_, logicalCentre);
}

void GedWindow::ShowArea(const GeoRect& area) {
    if (!viewport_) return;
    // With Ctrl the area is zoomed to fill the view; otherwise it is only centred and the scale is
    // kept.
    if (AppIsCtrlDown()) {
        GrvZoomToRect(*viewport_, area);
    } else {
        GrvCentreOn(*viewport_, GeoRectCenter(area));
    }
}

void GedWindow::ShowAll() {
    if (viewport_) GrvShowAll(*viewport_);
}

void GedWindow::PagesChanged() {
    if (viewport_) GrvUpdatePageGrid(*viewport_);
}

// The frame's Window menu lists the titles that the windows had when it was last built. The bar itself shows no
// title, so it is not drawn again: under Wine that lays out the frame's border and menu bar anew.
void GedWindow::TitleChanged() {
    if (!document_) return;
    WndSetText(Window(), GedWindowTitle(*document_));
    if (FrmIsMdiChild(Window())) SendMessageA(FrmGetMdiClient(), WM_MDIREFRESHMENU, 0, 0);
}

void GedWindow::ResetCurrent() {
    if (mouse_) mouse_->ResetCurrent();
}

void GedWindow::Close() {
    if (FrmIsMdiChild(Window())) {
        // An MDI child has to be destroyed through the MDI client, which keeps the list of
        // children and activates another one.
        SendMessageA(FrmGetMdiClient(), WM_MDIDESTROY, reinterpret_cast<WPARAM>(Window()), 0);
    } else {
        DestroyWindow(Window());
    }
}

std::optional<std::string> GedWindow::EditSymbolText(std::string_view text) {
    return symbolTextEditor ? symbolTextEditor(Window(), text) : std::nullopt;
}

// False keeps ShowPopup from opening the menu, so here a click that hits no symbol gets none.
bool GedWindow::CustomizePopup(HMENU popup, SymSymbol* symbol) {
    if (symbol) GedPrunePopupMenu(popup, *symbol);
    return symbol != nullptr;
}

void GedWindow::CaptureMouse(bool captured) {
    if (captured) {
        // Capture is released only if the view still holds it, so another window that has taken it
        // since does not lose it.
        SetCapture(view_);
    } else if (GetCapture() == view_) {
        ReleaseCapture();
    }
}

void GedWindow::DrawFeedback(const GrvTrackState& track) {
    View()->DrawFeedback(track);
}

void GedWindow::ShowStatus(std::string_view text) {
    // An unchanged text is not set again, so repeated calls with the same text cost no update of
    // the status bar.
    if (text != SbrGetText()) SbrSetText(text);
}

void GedWindow::SelectDefaultTool() {
    TbxSelectDefaultTool(toolBox_);
}

// Nobody else holds the menu, so the cache loads it afresh each time.
void GedWindow::ShowPopup(SymSymbol* symbol) {
    const OwnedMenu menu = GedLoadMenu(kPopupMenuName);
    const HMENU popup = GetSubMenu(menu.Get(), 0);
    if (!popup || !CustomizePopup(popup, symbol)) return;
    // Pending painting is done now, before the menu covers the view and runs its own message loop.
    UpdateWindow(view_);
    POINT at{};
    GetCursorPos(&at);
    // The menu opens 6 pixels up and to the left of the cursor, which therefore lies over it. The
    // choice is sent to this window as a command, and the menu stays loaded until the call
    // returns.
    TrackPopupMenu(popup, TPM_RIGHTBUTTON, at.x - kPopupOffset, at.y - kPopupOffset, 0, Window(), nullptr);
}

bool GedStartDiagramEngine() {
    GedInitDiagramLayer();
    SbrAddCommandLines(text::kEditorCommandLines);
    constexpr int kClosingCommands[] = {IDM_CLOSE, IDM_EXIT};
    FrmAddClosingCommands(kClosingCommands);
    return GrvRegisterViewClass() && TbxRegisterClasses();
}

GedWindow* GedCreateGraphWindow(HWND frame, std::string_view className, MdlModel* subModel) {
    // The scope puts the previous value back on return, so no sub-model is left over for the next
    // window even if creation fails before OnCreate.
    const ScopedValue shown(subModelOfNewWindow, subModel);
    return WndGetInstance<GedWindow>(WndCreateFrameworkWindow(frame, className, ""));
}

// Gives null when the document has no front end or one that is not a GedWindow.
GedWindow* GedWindowOf(const GedDocument& document) {
    return dynamic_cast<GedWindow*>(document.frontEnd);
}

void GedSetSymbolTextEditor(GedTextEditor editor) {
    symbolTextEditor = editor;
}

}  // namespace qv
