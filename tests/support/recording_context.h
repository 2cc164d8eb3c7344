// A drawing context with fixed metrics that keeps what is drawn on it. At 100 % every character of a font of n points
// is 3n/4 pixels wide, one more in bold, and a line is 3n/2 + 2 pixels high: 6 by 14 at 8 points. On the screen a pixel
// is 75 logical units.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/diagram/drawing/context.h"

namespace qv {

enum class DrawnKind { Polyline, Polygon, Rectangle, RoundRect, Ellipse, Arc, Chord, Fill, Text, Bitmap, Picture };

struct Drawn {
    DrawnKind kind;
    GeoRect rect;                  // In device units; for lines and text, their bounds.
    std::vector<GeoPoint> points;  // Of a line or polygon; the ends of an arc; the corner size of a round rectangle.
    std::string text;
    GdcTools tools;
};

class RecordingContext : public GdcContext {
public:
    explicit RecordingContext(GdcOutput output = GdcOutput::Screen);

    std::vector<Drawn> OfKind(DrawnKind kind) const;
    std::vector<std::string> Texts() const;
    bool HasText(std::string_view text) const;

    GeoRect DrawArea() const override { return area; }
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

    GeoRect area{0, 0, 800, 600};
    bool recording = true;  // Off for benchmarks.
    std::vector<Drawn> drawn;
    std::vector<Drawn> exported;  // What the last picture was made of.

protected:
    GdcFontMetrics MeasureFont(const FntSpec& font, float scale) override;

private:
    void Add(DrawnKind kind, const GeoRect& rect, std::span<const GeoPoint> points = {}, std::string_view text = {});
};

// The smallest valid pictures: a metafile of one rectangle, 1 by 0.5 inch, and a black and white bitmap of 2 by 2.
WmfPicture SamplePicture();
BmpDib SampleBitmap();

}  // namespace qv
