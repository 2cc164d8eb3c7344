/*
 * Every drawing override reduces its call to a kind, a rectangle and optional points or text, and
 * Add appends that to drawn together with a copy of the tools set at that moment. The queries
 * filter the list in drawing order. Text is measured by a formula from point size, scale and
 * boldness, so the bounds that tests compare don't depend on installed fonts. Record draws on a
 * second context and keeps the result apart in exported.
 */
#include "support/recording_context.h"

namespace qv {
namespace {

// Needs at least one point, since minmax of an empty range is undefined. Each minmax yields whole
// points, of which just the compared coordinate is used: (3,9) and (1,4) give the rectangle 1, 4,
// 3, 9.
GeoRect BoundsOf(std::span<const GeoPoint> points) {
    const auto [left, right] = std::ranges::minmax(points, {}, &GeoPoint::x);
    const auto [top, bottom] = std::ranges::minmax(points, {}, &GeoPoint::y);
    return {left.x, top.y, right.x, bottom.y};
}

// Puts the low byte first, whatever the machine's own byte order: 0x020B becomes the bytes 0B 02.
std::string Words(std::initializer_list<uint16_t> words) {
    std::string bytes;
    for (const uint16_t word : words) bytes += {static_cast<char>(word), static_cast<char>(word >> 8)};
    return bytes;
}

}  // namespace

RecordingContext::RecordingContext(GdcOutput output) : GdcContext(output) {}

std::vector<Drawn> RecordingContext::OfKind(DrawnKind kind) const {
    std::vector<Drawn> found;
    std::ranges::copy_if(drawn, std::back_inserter(found), [kind](const Drawn& item) { return item.kind == kind; });
    return found;
}

std::vector<std::string> RecordingContext::Texts() const {
    std::vector<std::string> texts;
    for (const Drawn& item : OfKind(DrawnKind::Text)) texts.push_back(item.text);
    return texts;
}

bool RecordingContext::HasText(std::string_view text) const {
    // Compares whole runs, so a part of a written text is not found.
    return std::ranges::count(Texts(), text) > 0;
}

void RecordingContext::Polyline(std::span<const GeoPoint> points) {
    Add(DrawnKind::Polyline, BoundsOf(points), points);
}

void RecordingContext::Polygon(std::span<const GeoPoint> points) {
    Add(DrawnKind::Polygon, BoundsOf(points), points);
}

void RecordingContext::Rectangle(const GeoRect& rect) {
    Add(DrawnKind::Rectangle, rect);
}

void RecordingContext::RoundRect(const GeoRect& rect, GeoSize corner) {
    // The temporary array lives until Add returns, and Add copies the points, so the span that it
    // passes doesn't outlive them.
    Add(DrawnKind::RoundRect, rect, std::array{GeoPoint{corner.width, corner.height}});
}

void RecordingContext::Ellipse(const GeoRect& rect) {
    Add(DrawnKind::Ellipse, rect);
}

void RecordingContext::Arc(const GeoRect& rect, GeoPoint start, GeoPoint end) {
    Add(DrawnKind::Arc, rect, std::array{start, end});
}

void RecordingContext::Chord(const GeoRect& rect, GeoPoint start, GeoPoint end) {
    Add(DrawnKind::Chord, rect, std::array{start, end});
}

void RecordingContext::Fill(const GeoRect& rect, const GdiBrushSpec& brush) {
    Add(DrawnKind::Fill, rect);
    // The brush comes as an argument, so it replaces the one in the recorded copy and leaves the
    // context's tools alone. Without the check, back() would reach an earlier item, or an empty
    // list, while recording is off.
    if (recording) drawn.back().tools.brush = brush;
}

void RecordingContext::Write(const GdcTextRun& run) {
    const GdcFontMetrics& font = FontMetrics(tools.font, tools.fontScale);
    // The width depends on the number of characters, not on which they are. Four characters of 6
    // pixels are 24 wide: anchored at x = 100 they start at 100, at 88 when centred, and at 76
    // when aligned right. The anchor's y is the top of the line in each case.
    const int32_t width = GeoClamp(font.averageWidth * std::ssize(run.text));
    const int32_t before = run.align == GdcAlign::Left ? 0 : run.align == GdcAlign::Center ? width / 2 : width;
    const GeoPoint corner = run.anchor - GeoPoint{before, 0};
    Add(DrawnKind::Text, GeoRectFromPoints(corner, corner + GeoPoint{width, font.lineHeight}), {}, run.text);
}

void RecordingContext::Bitmap(const BmpDib&, const GeoRect& rect, const GeoRect&) {
    Add(DrawnKind::Bitmap, rect);
}

void RecordingContext::Picture(const WmfPicture&, const GeoRect& rect) {
    Add(DrawnKind::Picture, rect);
}

std::string RecordingContext::Record(const GeoRect& frame, const std::function<void(GdcContext&)>& draw) {
    RecordingContext metafile(GdcOutput::Export);
    metafile.area = frame;
    draw(metafile);
    exported = std::move(metafile.drawn);
    // The returned bytes are the sample picture's, whatever was drawn; what the callback drew is
    // found in exported, which each call replaces.
    return std::string(SamplePicture().Bits());
}

GdcFontMetrics RecordingContext::MeasureFont(const FntSpec& font, float scale) {
    // Keeps negative or huge sizes from reaching the rounding below.
    const double points = std::clamp(font.size * double{scale}, 0.0, 10000.0);
    GdcFontMetrics metrics;
    metrics.averageWidth = GeoRoundFloat(points * 3 / 4 + (font.Shows(FntStyle::Bold) ? scale : 0));
    metrics.lineHeight = GeoRoundFloat(points * 3 / 2 + 2 * scale);
    // The ascent is what the descent leaves, so the two add up to the line height in spite of the
    // integer division: 14 gives 3 and 11.
    metrics.descent = metrics.lineHeight / 4;
    metrics.ascent = metrics.lineHeight - metrics.descent;
    metrics.widths.fill(metrics.averageWidth);
    return metrics;
}

void RecordingContext::Add(DrawnKind kind, const GeoRect& rect, std::span<const GeoPoint> points,
                           std::string_view text) {
    if (recording) drawn.push_back({kind, rect, {points.begin(), points.end()}, std::string(text), tools});
}

WmfPicture SamplePicture() {
    const std::string bits = Words({1, 9, 0x300, 29, 0, 0, 7, 0, 0}) +  // The header.
                             Words({5, 0, 0x020B, 0, 0}) +              // The window's origin,
                             Words({5, 0, 0x020C, 50, 100}) +           // and its extent.
                             Words({7, 0, 0x041B, 45, 95, 5, 5}) +      // A rectangle.
                             Words({3, 0, 0});
    // The size is in hundredths of a millimetre: 2540 is one inch. value() throws if the bits are
    // refused.
    return WmfPicture::FromBits(bits, {2540, 1270}).value();
}

BmpDib SampleBitmap() {
    const std::string bytes = Words({40, 0, 2, 0, 2, 0, 1, 1, 0, 0, 8, 0, 0, 0, 0, 0, 0, 0, 0, 0}) +  // The header.
                              Words({0, 0, 0xFFFF, 0x00FF}) +                                         // The colours.
                              Words({0x40, 0, 0x80, 0});  // White at the lower right and the upper left.
    return BmpDib::FromPacked(bytes).value();
}

}  // namespace qv
