// The drawing context on GDI, for a window, a printer page or a metafile. It makes the system's pens, brushes and fonts
// when a primitive first needs them, and keeps them.
#pragma once

#include <windows.h>

#include <map>
#include <optional>

#include "engine/diagram/drawing/context.h"
#include "windows/gdi/gdi_objects.h"

namespace qv {

// It draws only while a device context is attached, and measures text at any time.
class GdiContext : public GdcContext {
public:
    explicit GdiContext(HWND window = nullptr, GdcOutput output = GdcOutput::Screen);

    HWND Window() const { return window_; }
    void SetWindow(HWND window) { window_ = window; }
    HDC Dc() const { return dc_; }  // Null while none is attached. Put back whatever you select into it.
    GeoRect ClipBox() const;
    void ResetClip();

    GeoRect DrawArea() const override;
    void Polyline(std::span<const GeoPoint> points) override;
    void Polygon(std::span<const GeoPoint> points) override;
    void Rectangle(const GeoRect& rect) override;
    void RoundRect(const GeoRect& rect, GeoSize corner) override;
    void Ellipse(const GeoRect& rect) override;
    void Arc(const GeoRect& rect, GeoPoint start, GeoPoint end) override;
    void Chord(const GeoRect& rect, GeoPoint start, GeoPoint end) override;
    void Fill(const GeoRect& rect, const GdiBrushSpec& brush) override;
    void Write(const GdcTextRun& run) override;
    void Bitmap(const BmpDib& dib, const GeoRect& rect, const GeoRect& clip) override;
    void Picture(const WmfPicture& picture, const GeoRect& rect) override;
    std::string Record(const GeoRect& frame, const std::function<void(GdcContext&)>& draw) override;

    // Takes our objects out of the device context; the next primitive selects what it needs again.
    void Deselect();

protected:
    GdcFontMetrics MeasureFont(const FntSpec& font, float scale) override;

private:
    friend class GdcAttachment;

    // What the device context holds now, as far as we know.
    struct Selection {
        std::optional<GdiPenSpec> pen;
        std::optional<GdiBrushSpec> brush;
        std::optional<std::pair<FntSpec, float>> font;
        std::optional<Color> textColor;
        std::optional<Color> backColor;
        std::optional<bool> opaque;
        std::optional<GdcMix> mix;
        std::optional<GdcAlign> align;
    };

    void SelectModes();
    bool SelectForLines();
    bool SelectForShapes();
    bool SelectForText(GdcAlign align);
    void LimitCaches();
    HBRUSH BrushFor(const GdiBrushSpec& spec);
    HFONT FontFor(const FntSpec& spec, float scale);

    HWND window_;
    HDC dc_ = nullptr;
    Selection selected_;
    std::map<GdiPenSpec, OwnedPen> pens_;
    std::map<GdiBrushSpec, OwnedBrush> brushes_;
    std::map<std::pair<FntSpec, float>, OwnedFont> fonts_;
};

// Attaches a device context for the length of a scope and prepares the context for drawing. Attachments nest.
class [[nodiscard]] GdcAttachment {
public:
    GdcAttachment(GdiContext& context, HDC dc);
    // The device context that is attached already, else that of the context's window.
    explicit GdcAttachment(GdiContext& context);
    ~GdcAttachment();
    GdcAttachment(const GdcAttachment&) = delete;
    GdcAttachment& operator=(const GdcAttachment&) = delete;

private:
    void Attach(HDC dc);

    GdiContext& context_;
    HDC outer_;
    std::optional<WindowDC> windowDc_;
};

}  // namespace qv
