/*
 * Sizes a box symbol and draws its title. DrawTitle works down from the upper edge, y2, and
 * returns where the rows may begin; Fitted turns the room that the text needs into a rectangle
 * near the class's proportions.
 */
#include "engine/modelkit/box_symbol.h"

#include "engine/diagram/symbols/synonyms.h"

namespace qv {
namespace {

GeoRect Resized(GeoRect rect, GeoSize size) {
    GeoRectSetSize(rect, size);
    return rect;
}

}  // namespace

ModelBoxSymbol::ModelBoxSymbol(const SymClass& symbolClass, GeoPoint centre, const GedDocument& document)
    : SymSymbol(symbolClass, Resized(GeoRectFromPoints(centre, centre), symbolClass.size)) {
    display.Set(SymDisplay::Shadow, document.options.shadowNew);
}

std::optional<GeoRect> ModelBoxSymbol::NormalRect(GedDocument&) const {
    return Resized(rect, Class().size);
}

std::string ModelBoxSymbol::Title(const GedDocument& document) const {
    return SymAppendSynonymNumber(document.TitleOf(*object), *this);
}

int32_t ModelBoxSymbol::DrawTitle(GrvView& view, const GedDocument& document, const FntFont& font,
                                  const GeoRect& box) const {
    const std::string title = Title(document);
    const int32_t middle = GeoClamp((int64_t{box.y1} + box.y2) >> 1);
    const int64_t top = int64_t{box.y2} - kTitleInset;
    GeoRect place{box.x1, GeoClamp(top - GrvTextHeight(view, font, title)), box.x2, GeoClamp(top)};
    // A title that would reach below the middle gets the upper half instead. In a box from 0 to
    // 1000, a height of 200 gives 650 to 850; 400 would start at 450, so it becomes 500 to 925.
    if (place.y1 < middle) place = {box.x1, middle, box.x2, GeoClamp(top + kGap)};
    GrvSelectFont(view, font);
    GrvSetTextColor(view, textColor);
    GrvDrawText(view, place, title, kTextLineCentered);
    return GeoClamp(int64_t{place.y1} - kGap);
}

GeoRect ModelBoxSymbol::Fitted(int32_t leastHeight, GeoSize needed) const {
    const GeoSize normal = Class().size;
    // Needs a normal height above zero. For a normal 1600 by 800, least height 400 and needed
    // height 600, the width goes from 800 to 1200; this growth stops at 1600.
    int64_t width = int64_t{leastHeight} * normal.width / normal.height;
    if (leastHeight < needed.height) {
        width = std::max(width, std::min<int64_t>(width * needed.height / leastHeight, normal.width));
    }
    return Resized(rect, {std::max(GeoClamp(width), needed.width), std::max(leastHeight, needed.height)});
}

}  // namespace qv
