/*
 * Paints a diagram through an off-screen bitmap and turns scroll bars, keys, wheel and mouse into
 * moves of the view or calls to the mouse tools. Everything hangs on shown_, which Attach fills
 * and Detach empties; without it, painting and input do nothing to a diagram. Scrolling works on
 * the centre of the view in logical units, and the bars are worked out from that centre and the
 * document's bounds. Areas to repaint are gathered in invalid_ until OnPaint starts afresh, and
 * after InvalidateAll the same paint also brings the bars up to date.
 */
#include "windows/diagram/view_window.h"

#include "windows/diagram/editor_window.h"
#include "windows/shell/frame.h"

namespace qv {
namespace {

using enum WndScrollCode;

constexpr char kViewClassName[] = "VxtView";
constexpr int32_t kUnitsPerPosition = 100;
// Steps are counted in bar positions: 20 of them are 2000 logical units, and a page of 200 is
// 20000.
constexpr int32_t kLineStep = 20;
constexpr int32_t kPageStep = 200;
constexpr int32_t kPixelsPerWheelNotch = 60;
// Beyond so many, areas are merged before the system hears of them: each costs a call, and a paint covers all anyway.
constexpr int kMaxSeparateAreas = 8;

struct ScrollKey {
    int key;
    int bar;
    WndScrollCode code;
};

// Home and End move sideways by a page, since Page Up and Page Down already serve the vertical
// bar.
constexpr ScrollKey kScrollKeys[] = {
    {VK_PRIOR, SB_VERT, PageUp}, {VK_NEXT, SB_VERT, PageDown}, {VK_HOME, SB_HORZ, PageUp},
    {VK_END, SB_HORZ, PageDown}, {VK_LEFT, SB_HORZ, LineUp},   {VK_RIGHT, SB_HORZ, LineDown},
    {VK_UP, SB_VERT, LineUp},    {VK_DOWN, SB_VERT, LineDown},
};

// A bar grows downward and y upward.
int32_t PositionOf(int bar, GeoPoint point) {
    // A y of 5000 is position -50 on the vertical bar. The division drops whatever is below 100
    // units.
    return (bar == SB_HORZ ? point.x : -point.y) / kUnitsPerPosition;
}

// The centre of the view can go anywhere in the diagram, and at least over the least plane.
GeoRect ScrollArea(const GedDocument& document) {
    return GeoRectUnion({-kPlaneReach, -kPlaneReach, kPlaneReach, kPlaneReach}, document.graph.GetBounds());
}

// The range is widened to take in the centre, so the clamp in Scroll cannot pull back a view that
// already lies outside. With y from -3000 to 5000 the vertical range is -50 to 30; a centre at y
// 6000 has position -60 and makes that the minimum.
SCROLLINFO BarState(int bar, const GeoRect& area, GeoPoint centre) {
    const int32_t position = PositionOf(bar, centre);
    return {.cbSize = sizeof(SCROLLINFO),
            .fMask = SIF_RANGE | SIF_POS,
            .nMin = std::min(position, PositionOf(bar, {area.x1, area.y2})),
            .nMax = std::max(position, PositionOf(bar, {area.x2, area.y1})),
            .nPos = position};
}

// A message has room for 16 bits of the thumb's position; the bar itself knows the rest.
int32_t ThumbOf(HWND window, int bar, const WndScroll& scroll) {
    SCROLLINFO info{.cbSize = sizeof info, .fMask = SIF_TRACKPOS};
    // The bar's 32-bit position counts only if its low 16 bits match the message. A thumb at 70000
    // arrives as 4464, which matches, so 70000 is used.
    const bool agrees = GetScrollInfo(window, bar, &info) && static_cast<int16_t>(info.nTrackPos) == scroll.position;
    return agrees ? info.nTrackPos : scroll.position;
}

// The result may lie outside the range; Scroll clamps it. Codes without a case take the thumb's
// position.
int32_t PositionAfter(WndScrollCode code, const SCROLLINFO& bar, int32_t thumb) {
    switch (code) {
        case LineUp: return bar.nPos - kLineStep;
        case LineDown: return bar.nPos + kLineStep;
        case PageUp: return bar.nPos - kPageStep;
        case PageDown: return bar.nPos + kPageStep;
        case Top: return bar.nMin;
        case Bottom: return bar.nMax;
        default: return thumb;
    }
}

}  // namespace

void GrvViewWindow::Attach(GdiContext& context, GrvViewport& viewport, GedMouse& mouse) {
    // Shown holds references, so it can be built anew but not assigned. The view is the document's
    // own, not a copy.
    shown_.emplace(Shown{context, viewport, viewport.document.view, mouse});
    OnSize({});
}

void GrvViewWindow::InvalidateAll() {
    barsAreStale_ = true;
    invalid_ = WndGetClientRect(Window());
    // The count starts at its limit, so InvalidateArea makes no further calls for areas inside the
    // client area until the next paint.
    invalidAreas_ = kMaxSeparateAreas;
    InvalidateRect(Window(), nullptr, FALSE);
}

void GrvViewWindow::InvalidateArea(const GeoRect& device) {
    if (!shown_) return;
    const GeoRect client = GeoRectInflate(GeoRectNormalize(shown_->view.clientArea), 1, 1);
    // One pixel is added on every side before the area is cut to the client area; what lies wholly
    // outside is dropped.
    const std::optional<GeoRect> seen = GeoRectIntersect(GeoRectInflate(GeoRectNormalize(device), 1, 1), client);
    if (!seen) return;
    const RECT area = ToRect(*seen);
    const RECT before = invalid_;
    UnionRect(&invalid_, &before, &area);
    if (invalidAreas_ < kMaxSeparateAreas) {
        // The first seven areas are reported singly and the eighth as the rectangle round them
        // all. After that a call is made only when this rectangle grows.
        InvalidateRect(Window(), ++invalidAreas_ < kMaxSeparateAreas ? &area : &invalid_, FALSE);
    } else if (!EqualRect(&before, &invalid_)) {
        InvalidateRect(Window(), &invalid_, FALSE);
    }
}

// Where a repaint is due this may leave traces, which that repaint then covers.
void GrvViewWindow::DrawFeedback(const GrvTrackState& track) {
    if (!shown_) return;
    const GdcAttachment attached(shown_->context);
    GrvDrawTrackFeedback(shown_->view, track);
}

// Must run while the bitmap is not selected into a DC, since it may replace it. A smaller client
// area keeps the old bitmap. If none can be made this returns false, OnPaint draws straight to the
// screen, and the next paint tries again.
bool GrvViewWindow::PrepareBuffer(HDC screen) {
    const RECT client = WndGetClientRect(Window());
    if (!buffer_ || client.right > bufferSize_.width || client.bottom > bufferSize_.height) {
        bufferSize_ = {client.right, client.bottom};
        // Made from the screen's DC, because a fresh memory DC would give a monochrome bitmap.
        buffer_ = OwnedBitmap(CreateCompatibleBitmap(screen, client.right, client.bottom));
    }
    return static_cast<bool>(buffer_);
}

// Needs shown_, which OnPaint has checked. The order is from back to front: background, grid,
// diagram, then the handles and feedback, which must lie on the finished picture.
void GrvViewWindow::Render(HDC dc, const RECT& area) {
    const auto& [context, viewport, view, mouse] = *shown_;
    IntersectClipRect(dc, area.left, area.top, area.right, area.bottom);
    const GdcAttachment attached(context, dc);
    const GeoRect device = GeoRectInflate(ToGeoRect(area), 1, 1);
    // Logical y grows upward, so the transformed rectangle may come out upside down until it is
    // normalized.
    const GeoRect clip = GeoRectNormalize(GeoTransformRect(device, view.deviceToLogical));
    GdcFillBackground(context, device);
    if (viewport.showGrid) GrvDrawPageGrid(viewport, clip);
    GrpPaint(view, viewport.document.graph, clip);
    if (const std::optional<GeoRect> frame = mouse.GroupFrame()) GrvXorRectHandles(view, *frame);
    // The repaint has covered what DrawFeedback put on the screen, so a track under way is drawn
    // again.
    if (mouse.Tracking()) GrvDrawTrackFeedback(view, *mouse.Tracking());
}

bool GrvViewWindow::OnPaint(const WndPaint& paint) {
    // Reset before drawing, so that anything invalidated during the paint counts towards the next
    // one.
    invalid_ = {};
    invalidAreas_ = 0;
    const RECT& area = paint.rect;
    if (!shown_ || IsRectEmpty(&area)) return true;
    if (const OwnedDC memory(CreateCompatibleDC(paint.dc)); memory && PrepareBuffer(paint.dc)) {
        // Goes out of scope before the memory DC does, so the bitmap is deselected first.
        const SelectedObject selected(memory.Get(), buffer_.Get());
        Render(memory.Get(), area);
        BitBlt(paint.dc, area.left, area.top, area.right - area.left, area.bottom - area.top, memory.Get(), area.left,
               area.top, SRCCOPY);
    } else {
        Render(paint.dc, area);
    }
    // The flag is cleared before the bars are set, so a request made meanwhile is kept for the
    // next paint.
    if (std::exchange(barsAreStale_, false)) UpdateScrollBars();
    return true;
}

// Setting the same centre again fits the view to the new size. The history of earlier views is
// dropped. Attach calls this too, with an empty rectangle, as the argument is not used.
bool GrvViewWindow::OnSize(const RECT&) {
    if (!shown_) return true;
    shown_->viewport.history.clear();
    GrvCentreOn(shown_->viewport, GrvCentre(shown_->view));
    return true;
}

// Setting a bar would bring it back when the user has hidden it.
void GrvViewWindow::UpdateScrollBars() {
    if (!WndHasScrollBars(Window())) return;
    const GeoRect area = ScrollArea(shown_->viewport.document);
    for (const int bar : {SB_HORZ, SB_VERT}) {
        const SCROLLINFO state = BarState(bar, area, GrvCentre(shown_->view));
        SetScrollInfo(Window(), bar, &state, TRUE);
    }
}

void GrvViewWindow::Scroll(int bar, const WndScroll& scroll) {
    if (!shown_ || !scroll.final) return;
    GeoPoint centre = GrvCentre(shown_->view);
    // Worked out from the document and not read from the bar, so keys can scroll while the bars
    // are hidden.
    const SCROLLINFO state = BarState(bar, ScrollArea(shown_->viewport.document), centre);
    const int32_t position =
        std::clamp(PositionAfter(scroll.code, state, ThumbOf(Window(), bar, scroll)), state.nMin, state.nMax);
    // The centre lands on a whole position: from x 1250, position 12, a line down leads to 32 and
    // x 3200. The other axis keeps its exact value.
    if (bar == SB_HORZ) centre.x = position * kUnitsPerPosition;
    if (bar == SB_VERT) centre.y = -position * kUnitsPerPosition;
    // Pushed before the move, so that the history holds the view being left.
    GrvPushHistory(shown_->viewport);
    GrvCentreOn(shown_->viewport, centre);
}

bool GrvViewWindow::OnHScroll(const WndScroll& scroll) {
    Scroll(SB_HORZ, scroll);
    return true;
}

bool GrvViewWindow::OnVScroll(const WndScroll& scroll) {
    Scroll(SB_VERT, scroll);
    return true;
}

bool GrvViewWindow::OnKeyDown(const WndKey& key) {
    const auto found = std::ranges::find(kScrollKeys, key.code, &ScrollKey::key);
    if (found != std::end(kScrollKeys)) Scroll(found->bar, {found->code});
    return true;
}

// Beyond a corner both directions scroll. A point on the edge itself does not.
void GrvViewWindow::ScrollTowards(POINT point) {
    const RECT client = WndGetClientRect(Window());
    if (point.x < client.left) Scroll(SB_HORZ, {LineUp});
    if (point.x > client.right) Scroll(SB_HORZ, {LineDown});
    if (point.y < client.top) Scroll(SB_VERT, {LineUp});
    if (point.y > client.bottom) Scroll(SB_VERT, {LineDown});
}

// Up and down; with Shift, left and right.
void GrvViewWindow::TurnWheel(WPARAM wheel) {
    // Multiplied before dividing, so wheels that report parts of a notch work: a delta of 120
    // gives -60 pixels, one of 30 gives -15.
    const int32_t pixels = -GET_WHEEL_DELTA_WPARAM(wheel) * kPixelsPerWheelNotch / WHEEL_DELTA;
    const GeoPoint device = GET_KEYSTATE_WPARAM(wheel) & MK_SHIFT ? GeoPoint{pixels, 0} : GeoPoint{0, pixels};
    // Transformed as a vector, since a distance must not pick up the offset of the view.
    GrvPan(shown_->viewport, GeoTransformVector(device, shown_->view.deviceToLogical));
}

GedPointer GrvViewWindow::PointerOf(const WndMouse& mouse) const {
    return {GeoTransformPoint({mouse.point.x, mouse.point.y}, shown_->view.deviceToLogical), mouse.shift, mouse.control,
            mouse.escape};
}

bool GrvViewWindow::OnLButtonDown(const WndMouse& mouse) {
    // Taken even without a document; the scroll keys reach the view only while it has the focus.
    SetFocus(Window());
    if (shown_) shown_->mouse.LeftDown(PointerOf(mouse));
    return true;
}

bool GrvViewWindow::OnLButtonUp(const WndMouse& mouse) {
    if (shown_) shown_->mouse.LeftUp(PointerOf(mouse));
    return true;
}

bool GrvViewWindow::OnLButtonDblClk(const WndMouse& mouse) {
    if (shown_) shown_->mouse.LeftDoubleClick(PointerOf(mouse));
    return true;
}

bool GrvViewWindow::OnRButtonDown(const WndMouse& mouse) {
    if (shown_) shown_->mouse.RightDown(PointerOf(mouse), mouse.leftHeld);
    return true;
}

bool GrvViewWindow::OnRButtonUp(const WndMouse& mouse) {
    if (shown_) shown_->mouse.RightUp(PointerOf(mouse));
    return true;
}

bool GrvViewWindow::OnRButtonDblClk(const WndMouse&) {
    const GedWindow* editor = shown_ ? GedWindowOf(shown_->viewport.document) : nullptr;
    // Not in the middle of a track, which belongs to the tool that began it.
    if (editor && !shown_->mouse.Tracking()) TbxSelectPrevious(editor->ToolBox());
    return true;
}

bool GrvViewWindow::OnMouseMove(const WndMouse& mouse) {
    if (!shown_) return true;
    const GeoPoint point = PointerOf(mouse).point;
    shown_->mouse.Move(point, false);
    if (mouse.rightHeld && FrmIsStatusBarShown()) shown_->mouse.TrackSymbolInfo(point);
    return true;
}

bool GrvViewWindow::OnMouseDrag(const WndMouse& mouse) {
    if (!shown_ || !shown_->mouse.Tracking()) return true;
    // Scrolling comes first because it changes deviceToLogical; the point is then converted with
    // the new view, and the track follows the diagram under the mouse.
    ScrollTowards(mouse.point);
    shown_->mouse.Move(PointerOf(mouse).point, true);
    return true;
}

std::optional<LRESULT> GrvViewWindow::OnOtherMessage(const WndMsg& msg) {
    if (!shown_) return std::nullopt;
    switch (msg.message) {
        case WM_MOUSEWHEEL: TurnWheel(msg.wParam); return 0;
        // Another window has taken the mouse, and the release will never come.
        case WM_CAPTURECHANGED:
            // The message names the window that gains the mouse. If that is this one, the track
            // goes on.
            if (shown_->mouse.Tracking() && reinterpret_cast<HWND>(msg.lParam) != Window()) shown_->mouse.Cancel();
            return 0;
        default: return std::nullopt;
    }
}

// Must succeed before GrvCreateViewWindow, which asks for a window of this class.
bool GrvRegisterViewClass() {
    return WndRegisterClass<GrvViewWindow>(kViewClassName);
}

HWND GrvCreateViewWindow(HWND parent) {
    return WndCreateChild(parent, kViewClassName, "", WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_HSCROLL | WS_VSCROLL,
                          WndGetClientRect(parent));
}

}  // namespace qv
