/*
 * Draws, hit-tests, measures and copies the plain figures. A filled shape selects its pen and
 * brush, draws its outline and puts its text on last, so that the fill does not cover it. Copying
 * goes through one helper, which builds the new symbol and hands it to SymCopyAttributes; that
 * calls TakeAttributes in turn, which brings the text, font and justification. Text edits from
 * outside share one path too, which brackets them in a SymChange.
 */
#include "engine/diagram/symbols/shapes.h"

#include "engine/diagram/document/document.h"

namespace qv {
namespace {

constexpr GeoSize kBoxTextInset{400, 300};
constexpr GeoSize kBoxTextMargin{800, 600};
constexpr int32_t kEllipseBorderMargin = 37;
constexpr GdcTextFlags kHorizontal{GdcText::Left, GdcText::Center, GdcText::Right};
constexpr GdcTextFlags kVertical{GdcText::Top, GdcText::Middle, GdcText::Bottom};

// SymCopyAttributes overwrites the new symbol's rect, so the place given to the constructor does
// not matter. Content that it does not know, such as a bitmap, must come in as an argument or be
// set by the caller afterwards.
template <typename T, typename... Arguments>
std::unique_ptr<T> CopyOf(const T& source, const Arguments&... arguments) {
    auto copy = std::make_unique<T>(arguments...);
    SymCopyAttributes(*copy, source);
    return copy;
}

void SelectTools(GrvView& view, const SymSymbol& symbol) {
    GrvSelectPen(view, symbol.pen);
    GrvSelectBrush(view, symbol.brush);
}

// Ordered first, because a symbol's corners may be stored either way round; the result therefore
// no longer tells which corner was the first.
GeoRect WithSize(const GeoRect& around, GeoSize size) {
    GeoRect rect = GeoRectNormalize(around);
    GeoRectSetSize(rect, size);
    return rect;
}

// The cast comes before the bracket, so a symbol without a text is neither repainted nor marked
// changed. The bracket has to be open before the change runs, to see the old look as well as the
// new.
template <typename Change>
void ChangeText(SymSymbol& symbol, Change change) {
    if (auto* part = SymCast<SymTextPart>(&symbol)) {
        const SymChange changing(symbol);
        change(*part);
    }
}

}  // namespace

void SymLine::Draw(GrvView& view) const {
    GrvSelectPen(view, pen);
    GrvDrawLine(view, GeoRectFirstCorner(rect), GeoRectSecondCorner(rect));
}

void SymLine::DrawMarks(GrvView& view) const {
    GrvXorLinkHandles(view, GeoRectFirstCorner(rect), GeoRectSecondCorner(rect));
}

std::optional<SymHit> SymLine::HitTest(GrvView* view, GeoPoint point) const {
    return LnkHitTest(view, std::array{GeoRectFirstCorner(rect), GeoRectSecondCorner(rect)}, point);
}

std::unique_ptr<SymSymbol> SymLine::Copy(const SymCopyRequest&) const {
    // The two points only fill the constructor's arguments. The real rectangle follows with the
    // attributes, its corners in the source's order, which keeps the line's direction.
    auto copy = CopyOf(*this, GeoPoint{}, GeoPoint{});
    copy->lineStyle = lineStyle;
    return copy;
}

std::optional<GeoRect> SymTextPart::FitTextRect(GedDocument& document) const {
    // An empty text keeps the present rectangle instead of shrinking it to the bare margins.
    // Otherwise the margin counts on both sides: a text of 2000 by 500 in a box with margins of
    // 800 and 600 gives 3600 by 1700.
    if (text.empty()) return rect;
    return GeoRectInflate(GedFitRectToText(document.view, text, GetFont(), rect), TextMargin().width,
                          TextMargin().height);
}

bool SymTextPart::SetFont(const FntFont& newFont) {
    return std::exchange(font, newFont) != newFont;
}

// The source may be of another class. Any text part passes on its text, and a source without one
// leaves these fields alone.
void SymTextPart::TakeAttributes(const SymSymbol& source) {
    if (const auto* part = SymCast<SymTextPart>(&source)) {
        text = part->text;
        font = part->font;
        justification = part->justification;
    }
}

void SymTextPart::DrawText(GrvView& view, GeoSize inset) const {
    // The shadow pass draws shapes only; the text appears once, in the normal pass.
    if (text.empty() || view.context.shadowMode) return;
    GrvSelectPen(view, pen);
    GrvSetTextColor(view, textColor);
    GrvSelectFont(view, GetFont());
    GrvDrawText(view, GeoRectInflate(GetBounds(), -inset.width, -inset.height), text, justification);
}

GeoSize SymTextPart::TextMargin() const {
    return kBoxTextMargin;
}

void SymSetText(SymSymbol& symbol, std::string_view text) {
    ChangeText(symbol, [&](SymTextPart& part) { part.text = text; });
}

void SymSetTextSize(SymSymbol& symbol, int32_t points) {
    ChangeText(symbol, [&](SymTextPart& part) {
        // Starts from GetFont(), not from the field, which may be empty. A symbol that used the
        // default font thus gets a font of its own, equal but for the size.
        FntSpec spec = *part.GetFont();
        spec.size = points;
        part.font = FntGetFont(spec);
    });
}

void SymSetJustification(SymSymbol& symbol, GdcTextFlags wanted) {
    ChangeText(symbol, [&](SymTextPart& part) {
        for (const GdcTextFlags axis : {kHorizontal, kVertical}) {
            // The old flags of an axis go before the new one is set, or Left would stay beside
            // Right. With Left and Top set, a wanted Right gives Right and Top, as the vertical
            // axis is not touched.
            if (wanted.HasAny(axis)) part.justification = part.justification.Without(axis) | (wanted & axis);
        }
    });
}

GeoRect GedFitRectToText(GrvView& view, std::string_view text, const FntFont& font, const GeoRect& around) {
    return WithSize(around, GrvTextExtent(view, font, text));
}

SymText::SymText(const GeoRect& place, std::string_view content, const FntFont& textFont, GdcTextFlags alignment)
    : SymTextPart(theClass, place) {
    text = content;
    font = textFont ? textFont : FntGetDefaultTextFont();
    justification = alignment;
}

std::unique_ptr<SymSymbol> SymText::Copy(const SymCopyRequest&) const {
    // The font and the alignment are left to the constructor's defaults here, since TakeAttributes
    // replaces both.
    return CopyOf(*this, rect, text);
}

void SymRectangle::Draw(GrvView& view) const {
    SymSymbol::Draw(view);
    DrawText(view, kBoxTextInset);
}

std::unique_ptr<SymSymbol> SymRectangle::Copy(const SymCopyRequest&) const {
    return CopyOf(*this, rect);
}

void SymEllipse::Draw(GrvView& view) const {
    SelectTools(view, *this);
    GrvDrawEllipse(view, rect);
    DrawText(view, kBoxTextInset);
}

std::optional<SymHit> SymEllipse::HitTest(GrvView* view, GeoPoint point) const {
    const std::optional<SymHit> hit = SymSymbol::HitTest(view, point);
    // A handle hit stands even outside the curve, because the corner handles of the box lie there.
    // An inside hit must also lie within the ellipse, so the empty corners of the box do not
    // count.
    return hit && (hit->handle >= 0 || GeoPointInEllipse(GetBounds(), point)) ? hit : std::nullopt;
}

std::optional<GeoPoint> SymEllipse::BorderPoint(const GeoRect& segment) const {
    // The crossing is sought on an ellipse 37 units larger on every side, so a link's end stops
    // just short of the outline.
    return GeoEllipseSegmentCrossing(GeoRectInflate(GetBounds(), kEllipseBorderMargin, kEllipseBorderMargin), segment);
}

std::unique_ptr<SymSymbol> SymEllipse::Copy(const SymCopyRequest&) const {
    return CopyOf(*this, rect);
}

void SymOval::Draw(GrvView& view) const {
    SelectTools(view, *this);
    GrvDrawRoundRect(view, rect, corner);
    DrawText(view, kBoxTextInset);
}

std::unique_ptr<SymSymbol> SymOval::Copy(const SymCopyRequest&) const {
    return CopyOf(*this, rect, corner);
}

void SymBitmap::Draw(GrvView& view) const {
    // For the shadow pass a plain filled box stands in for the picture.
    if (view.context.shadowMode) {
        SymSymbol::Draw(view);
    } else {
        GrvDrawBitmap(view, bitmap, rect, GdcFit::Stretch);
    }
}

std::optional<GeoRect> SymBitmap::NormalRect(GedDocument&) const {
    return WithSize(rect, BmpGetExtent(bitmap));
}

std::unique_ptr<SymSymbol> SymBitmap::Copy(const SymCopyRequest&) const {
    return CopyOf(*this, rect, bitmap);
}

void SymMetafile::Draw(GrvView& view) const {
    if (view.context.shadowMode) {
        SymSymbol::Draw(view);
    } else {
        WmfDrawInView(view, picture, rect);
    }
}

std::optional<GeoRect> SymMetafile::NormalRect(GedDocument&) const {
    return WithSize(rect, WmfNaturalSize(picture));
}

std::unique_ptr<SymSymbol> SymMetafile::Copy(const SymCopyRequest&) const {
    return CopyOf(*this, rect, picture);
}

std::unique_ptr<SymSymbol> SymTitle::Copy(const SymCopyRequest&) const {
    return CopyOf(*this, rect);
}

}  // namespace qv
