// The view: the child window in which an editor shows its document. It paints, keeps the scroll bars, and hands the
// mouse to the editor's tools in logical units.
#pragma once

#include <windows.h>

#include <optional>

#include "engine/diagram/editing/mouse.h"
#include "windows/gdi/gdi_context.h"
#include "windows/shell/window.h"

namespace qv {

class GrvViewWindow final : public WndClassOps {
public:
    // All three stay until Detach. The context is the document's.
    void Attach(GdiContext& context, GrvViewport& viewport, GedMouse& mouse);
    void Detach() { shown_.reset(); }

    void InvalidateAll();
    void InvalidateArea(const GeoRect& device);
    void DrawFeedback(const GrvTrackState& track);
    void Scroll(int bar, const WndScroll& scroll);

    bool OnKeyDown(const WndKey& key) override;

private:
    struct Shown {
        GdiContext& context;
        GrvViewport& viewport;
        GrvView& view;
        GedMouse& mouse;
    };

    bool OnEraseBkgnd(const WndPaint&) override { return true; }
    bool OnPaint(const WndPaint& paint) override;
    bool OnSize(const RECT& client) override;
    bool OnHScroll(const WndScroll& scroll) override;
    bool OnVScroll(const WndScroll& scroll) override;
    bool OnLButtonDown(const WndMouse& mouse) override;
    bool OnLButtonUp(const WndMouse& mouse) override;
    bool OnLButtonDblClk(const WndMouse& mouse) override;
    bool OnRButtonDown(const WndMouse& mouse) override;
    bool OnRButtonUp(const WndMouse& mouse) override;
    bool OnRButtonDblClk(const WndMouse& mouse) override;
    bool OnMouseMove(const WndMouse& mouse) override;
    bool OnMouseDrag(const WndMouse& mouse) override;
    std::optional<LRESULT> OnOtherMessage(const WndMsg& msg) override;

    GedPointer PointerOf(const WndMouse& mouse) const;
    bool PrepareBuffer(HDC screen);
    void Render(HDC dc, const RECT& area);
    void UpdateScrollBars();
    void ScrollTowards(POINT point);
    void TurnWheel(WPARAM wheel);

    std::optional<Shown> shown_;
    OwnedBitmap buffer_;
    GeoSize bufferSize_;
    RECT invalid_{};  // Round all that has been invalidated since the last paint.
    int invalidAreas_ = 0;
    bool barsAreStale_ = true;
};

[[nodiscard]] bool GrvRegisterViewClass();
// With both scroll bars, over the parent's whole client area. Null on failure.
HWND GrvCreateViewWindow(HWND parent);

}  // namespace qv
