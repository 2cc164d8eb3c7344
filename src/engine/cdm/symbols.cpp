/*
 * Draws, measures, hit-tests and copies the boxes of entities and associations and the half disc
 * of an inheritance. The box base class turns a document's fonts and display options into lines of
 * text, and the same list of lines serves both measuring and drawing, so that a fitted box matches
 * what is drawn in it. Associations have a second form, a small point without text, which most of
 * their methods test for first. Copying an inheritance also copies its root and, where possible,
 * the connector to the parent. Y grows upwards, so y2 is the top of a normalized rectangle.
 */
#include "engine/cdm/symbols.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "engine/cdm/connectors.h"
#include "engine/cdm/duplicate.h"
#include "engine/diagram/symbols/synonyms.h"
#include "engine/modelkit/data_types.h"

namespace qv {
namespace {

constexpr int32_t kTextInset = 300;
// Limits the border band of an entity, so that on a large box most of the area still takes
// relationship ends.
constexpr int32_t kMaxBorderBand = 600;
// Shrinks the corner ellipse on which the separator's ends are computed, which keeps them within
// the outline.
constexpr int32_t kSeparatorInset = 200;
// A point's rectangle is twice as wide and as high as what is drawn: 1800 by 1200 around a shape
// of 900 by 600.
constexpr GeoSize kPointDrawnSize{900, 600};
constexpr GeoSize kPointSize{1800, 1200};
constexpr GeoSize kInheritanceSize{3601, 1801};
// Right and down, so that a copied connector does not start on top of its source.
constexpr GeoPoint kDuplicateRootOffset{1000, -1000};

// The sum is made in 64 bits before it is clamped, so coordinates near the 32-bit limits do not
// overflow.
int32_t Plus(int32_t value, int64_t offset) {
    return GeoClamp(value + offset);
}

// The shift rounds down for negative sums too: a sum of -3 gives -2, where division would give -1.
int32_t MiddleY(const GeoRect& rect) {
    return GeoClamp((int64_t{rect.y1} + rect.y2) >> 1);
}

GeoRect Resized(GeoRect rect, GeoSize size) {
    GeoRectSetSize(rect, size);
    return rect;
}

GeoRect RectAbout(GeoPoint centre, GeoSize size) {
    return Resized(GeoRectFromPoints(centre, centre), size);
}

void SelectTools(GrvView& view, const SymSymbol& symbol) {
    GrvSelectPen(view, symbol.pen);
    GrvSelectBrush(view, symbol.brush);
}

// The cast is unchecked. Callers must hold a conceptual model's document.
const CdmDocument& AsCdm(const GedDocument& document) {
    return static_cast<const CdmDocument&>(document);
}

// How far from the sides the separator ends, so that it meets the rounded corners just inside their outline.
int32_t SeparatorInset(GeoSize corner, int32_t titleHeight) {
    const double a = corner.width - kSeparatorInset;
    const double b = corner.height - kSeparatorInset;
    const double chordSquared = (2 * b - titleHeight) * titleHeight;
    // A corner too small for the inset, or a title taller than the whole ellipse, has no such
    // chord, and the separator then runs the full width.
    if (a <= 0 || b <= 0 || chordSquared < 0) return 0;
    return GeoTruncate(a - std::trunc(a * std::sqrt(chordSquared) / b + 0.5));
}

// Printer drivers are unreliable with chords, so a printed half disc is a polygon.
void PrintHalfDisc(GrvView& view, GeoPoint left) {
    constexpr GeoSize kSize{1795, 895};
    constexpr std::size_t kArcSegments = 45;
    std::array<GeoPoint, kArcSegments + 2> outline;
    // The 46 points lie 4 degrees apart, from the left end over the top to the right end. The last
    // element repeats the start and closes the outline.
    for (std::size_t i = 0; i <= kArcSegments; ++i) {
        const double angle = std::numbers::pi * static_cast<double>(i) / kArcSegments;
        outline[i] = left + GeoPoint{GeoRoundFloat(kSize.width * (1 - std::cos(angle)) / 2),
                                     GeoRoundFloat(kSize.height * std::sin(angle))};
    }
    outline.back() = left;
    GrvDrawPolygon(view, outline);
}

// Gives the duplicated root a connector from its parent to the new inheritance symbol. Without a
// connector on the source, or a symbol for the parent, the duplicate simply gets none.
void CopyRootConnector(const CdmInheritanceRoot& source, const CdmInheritanceRoot& root, SymSymbol& inheritance,
                       const SymCopyRequest& request) {
    GrpGraph& graph = request.document.graph;
    const auto* connector = SymCast<CdmRootLinkSymbol>(ObjFindSymbolInGraph(source, graph));
    if (!connector || !connector->Start()) return;
    const bool sameParent = root.Parent() == source.Parent();
    // Under the same parent the connector starts at the same symbol as its source. Otherwise the
    // new parent's symbol is looked for in the graph, then in the maps, under the id of the
    // source's start symbol.
    SymSymbol* parent = sameParent ? connector->Start() : ObjFindSymbolInGraph(*root.Parent(), graph);
    if (!parent) parent = OidLookupSymbol<SymSymbol>(request.maps, connector->Start()->id);
    if (!parent) return;
    std::unique_ptr<SymSymbol> copy = connector->Copy({request.document, request.maps, true, parent, &inheritance});
    if (!copy) return;
    LnkSymbol& link = *copy->AsLink();
    if (sameParent) link.points.front() = link.points.front() + kDuplicateRootOffset;
    // Both references are taken before ownership moves to the graph, since `copy` is empty
    // afterwards.
    ObjHeader& object = *copy->object;
    GrpAddObjectSymbol(graph, object, std::move(copy));
    LnkUpdateGeometry(link);
}

// Applies the change to every symbol in the association's live chain, not just the first, and does
// nothing when there is no symbol.
void ForEachAssociationSymbol(const CdmAssociation& association, const MdlModel& model, void (*change)(SymSymbol&)) {
    if (const SymSymbol* head = ObjFindSymbol(association, model)) SymEach(SymLiveChainOf(*head), change);
}

}  // namespace

// ---- Boxes

CdmBoxSymbol::CdmBoxSymbol(const SymClass& symbolClass, GeoPoint centre, const CdmDocument& document)
    : ModelBoxSymbol(symbolClass, centre, document) {}

// Returns whether the fonts differ from those held, and stores the new ones either way.
bool CdmBoxSymbol::ApplyWindowFonts(GedDocument& document) {
    const Fonts wanted = FontsOf(AsCdm(document));
    return std::exchange(fonts_, wanted) != wanted;
}

GeoSize CdmBoxSymbol::TitleExtent(GrvView& view, const CdmDocument& document) const {
    return GrvTextExtent(view, fonts_.name, Title(document));
}

// The name width is kept apart from the total because DrawLines starts the type column after it.
// Names 1200 wide and types 500 wide give a total of 1700 plus the padding.
CdmBoxSymbol::LineExtents CdmBoxSymbol::MeasureLines(GrvView& view, const CdmDocument& document) const {
    LineExtents extents;
    int32_t typeWidth = 0;
    for (const Line& line : Lines(document)) {
        const int32_t nameWidth = GrvTextExtent(view, line.font, document.TitleOf(line.item)).width;
        extents.nameWidth = std::max(extents.nameWidth, nameWidth);
        extents.height = Plus(extents.height, GrvTextHeight(view, line.font, " "));
        if (document.display.showDataTypes) {
            typeWidth = std::max(typeWidth, GrvTextExtent(view, line.font, CdmFormatDataType(line.item)).width);
        }
    }
    // The padding is added only if some type has a width, so hidden or empty types leave no blank
    // column.
    extents.width = typeWidth > 0 ? Plus(extents.nameWidth, int64_t{kPadding} + typeWidth) : extents.nameWidth;
    return extents;
}

int32_t CdmBoxSymbol::DrawTitle(GrvView& view, const CdmDocument& document, const GeoRect& box) const {
    return ModelBoxSymbol::DrawTitle(view, document, fonts_.name, box);
}

void CdmBoxSymbol::DrawLines(GrvView& view, const CdmDocument& document, GeoRect area, int32_t floor) const {
    const bool showTypes = document.display.showDataTypes;
    // Measured again on the view being drawn to, so that the types line up with the text widths of
    // that view.
    const int32_t typesX = showTypes ? Plus(area.x1, int64_t{kPadding} + MeasureLines(view, document).nameWidth) : 0;
    for (const Line& line : Lines(document)) {
        // Lines run downwards until the top of the next one reaches the floor. A line that starts
        // above the floor is still drawn, even when its full height does not fit.
        if (area.y2 <= floor) break;
        const int32_t height = GrvTextHeight(view, line.font, " ");
        GrvSelectFont(view, line.font);
        GrvDrawText(view, area, document.TitleOf(line.item), kTextLineLeft);
        if (showTypes && typesX < area.x2) {
            GrvDrawText(view, {typesX, area.y1, area.x2, area.y2}, CdmFormatDataType(line.item), kTextLineLeft);
        }
        area.y2 = Plus(area.y2, -height);
    }
}

// ---- Entities

CdmEntitySymbol::CdmEntitySymbol(const CdmDocument& document, GeoPoint centre)
    : CdmBoxSymbol(theClass, centre, document) {
    // The call is qualified because virtual dispatch in a constructor does not reach further
    // derived classes. The fonts must be set before any measuring.
    fonts_ = CdmEntitySymbol::FontsOf(document);
}

CdmBoxSymbol::Fonts CdmEntitySymbol::FontsOf(const CdmDocument& document) const {
    return {document.fonts.entityName, document.fonts.entityIdentifier, document.fonts.entityAttribute};
}

// Needs a non-null object; Draw and FitTextRect check this before they ask for lines. An attribute
// appears only if the option for its kind is on, it is marked as displayed and it has a data item.
std::vector<CdmBoxSymbol::Line> CdmEntitySymbol::Lines(const CdmDocument& document) const {
    std::vector<Line> lines;
    for (const CdmEntityAttribute& attribute : ObjDependants<CdmEntityAttribute>(*object)) {
        const bool shown = attribute.identifier ? document.display.showIdentifiers : document.display.showAttributes;
        if (!shown || !attribute.displayed || !attribute.DataItem()) continue;
        lines.push_back({*attribute.DataItem(), attribute.identifier ? fonts_.identifier : fonts_.attribute});
    }
    return lines;
}

void CdmEntitySymbol::Draw(GrvView& view) const {
    const CdmDocument* document = CdmDocumentOf(*this);
    if (!document || !object) return;
    const GeoRect box = GeoRectNormalize(rect);
    SelectTools(view, *this);
    GrvDrawRect(view, box);
    // A shadow is the bare outline, without text or separator.
    if (view.context.shadowMode) return;
    const int32_t separator = DrawTitle(view, *document, box);
    // The title has used up the height of the box, so there is no room for a separator or
    // attributes.
    if (separator <= box.y1) return;
    GrvDrawLine(view, {box.x1, separator}, {box.x2, separator});
    DrawLines(view, *document, {Plus(box.x1, kTextInset), Plus(box.y1, kGap), box.x2, Plus(separator, -kGap)}, box.y1);
}

std::optional<GeoRect> CdmEntitySymbol::FitTextRect(GedDocument& document) const {
    if (!object) return std::nullopt;
    const GeoSize title = TitleExtent(document.view, AsCdm(document));
    const LineExtents lines = MeasureLines(document.view, AsCdm(document));
    return Fitted(Plus(kPadding, int64_t{3} * title.height), {Plus(std::max(title.width, lines.width), kPadding),
                                                              Plus(title.height, int64_t{lines.height} + kPadding)});
}

// The band left out is a quarter of each dimension, at most 600, plus the gap. A box of 4000 by
// 2000 leaves out 600 at each side and 500 at top and bottom, besides the gap.
bool CdmEntitySymbol::InnerZoneContains(GeoPoint point) const {
    const GeoRect bounds = GetBounds();
    const int32_t dx = kGap + std::min(GeoRectWidth(bounds) / 4, kMaxBorderBand);
    const int32_t dy = kGap + std::min(GeoRectHeight(bounds) / 4, kMaxBorderBand);
    return GeoRectContainsPoint(GeoRectInflate(bounds, -dx, -dy), point);
}

// A relationship's end must lie in the inner zone. Other links may end anywhere but in a thin
// margin.
bool CdmEntitySymbol::ContainsLinkPoint(const LnkSymbol& link, GeoPoint point) const {
    if (SymCast<CdmRelationshipSymbol>(&link)) return InnerZoneContains(point);
    return GeoRectContainsPoint(GeoRectInflate(GetBounds(), -kGap, -kGap), point);
}

std::unique_ptr<SymSymbol> CdmEntitySymbol::Copy(const SymCopyRequest& request) const {
    return CopyBox<CdmDocument>(*this, request, CdmDuplicateEntity);
}

// ---- Associations

CdmAssociationSymbol::CdmAssociationSymbol(const CdmDocument& document, GeoPoint centre)
    : CdmBoxSymbol(theClass, centre, document) {
    fonts_ = CdmAssociationSymbol::FontsOf(document);
}

// No identifier font is set, as the lines of an association use only the attribute font.
CdmBoxSymbol::Fonts CdmAssociationSymbol::FontsOf(const CdmDocument& document) const {
    return {.name = document.fonts.associationName, .attribute = document.fonts.associationAttribute};
}

std::vector<CdmBoxSymbol::Line> CdmAssociationSymbol::Lines(const CdmDocument& document) const {
    std::vector<Line> lines;
    if (!document.display.showAttributes) return lines;
    for (const CdmAssociationAttribute& attribute : ObjDependants<CdmAssociationAttribute>(*object)) {
        if (attribute.displayed && attribute.DataItem()) lines.push_back({*attribute.DataItem(), fonts_.attribute});
    }
    return lines;
}

void CdmAssociationSymbol::Draw(GrvView& view) const {
    const CdmDocument* document = CdmDocumentOf(*this);
    if (!document || !object) return;
    const GeoRect box = GeoRectNormalize(IsPoint() ? Resized(rect, kPointDrawnSize) : rect);
    // The corners are as high as half the box, so each side is one continuous curve. Their width
    // is three quarters of that height, but at most half the box width. A box of 4000 by 2400
    // gives a corner of 900 by 1200, which is doubled for the call because that takes whole
    // ellipse sizes.
    const int64_t halfHeight = (int64_t{box.y2} - box.y1) / 2;
    const GeoSize corner{GeoClamp(std::min(3 * halfHeight / 4, (int64_t{box.x2} - box.x1) / 2)), GeoClamp(halfHeight)};
    SelectTools(view, *this);
    GrvDrawRoundRect(view, box, {Plus(corner.width, corner.width), Plus(corner.height, corner.height)});
    if (view.context.shadowMode) return;

    const int32_t middle = MiddleY(box);
    // The separator never goes below the middle. At the middle the box has its full width, so the
    // line needs no inset there.
    const int32_t separator = IsPoint() ? middle : std::max(DrawTitle(view, *document, box), middle);
    const int32_t inset = separator == middle ? 0 : SeparatorInset(corner, TitleExtent(view, *document).height);
    GrvDrawLine(view, {Plus(box.x1, inset), separator}, {Plus(box.x2, -inset), separator});
    if (IsPoint()) return;
    // The text area starts inside the curve, 300 short of the corner's full width.
    const int32_t side = corner.width - kTextInset;
    const GeoRect area{Plus(box.x1, side), Plus(box.y1, kTitleInset), Plus(box.x2, -side),
                       Plus(separator, -kTitleInset)};
    DrawLines(view, *document, area, box.y1);
}

// A point has a fixed size, so it offers no handles to resize it by.
std::optional<SymHit> CdmAssociationSymbol::HitTest(GrvView* view, GeoPoint point) const {
    return IsPoint() ? SymHitTestNoHandles(view, *this, point) : CdmBoxSymbol::HitTest(view, point);
}

std::optional<GeoRect> CdmAssociationSymbol::NormalRect(GedDocument& document) const {
    return IsPoint() ? Resized(rect, kPointDrawnSize) : CdmBoxSymbol::NormalRect(document);
}

std::optional<GeoRect> CdmAssociationSymbol::FitTextRect(GedDocument& document) const {
    if (!object || IsPoint()) return std::nullopt;
    const GeoSize title = TitleExtent(document.view, AsCdm(document));
    const LineExtents lines = MeasureLines(document.view, AsCdm(document));
    const int64_t height = int64_t{title.height} + lines.height;
    // The rounded ends grow with the height, and take their room from the attributes.
    const int64_t ends = 2 * std::max<int64_t>(3 * (height / 2) / 4 - kPadding, 0);
    const int32_t width = std::max(title.width, lines.nameWidth > 0 ? Plus(lines.width, ends) : 0);
    return Fitted(Plus(kPadding, int64_t{2} * title.height), {Plus(width, 2 * kPadding), Plus(kPadding, height)});
}

void CdmAssociationSymbol::Transform(const GeoTransform& transform) {
    // Only the centre of a point follows the transformation; its size stays as it is.
    if (IsPoint()) return SymTransformCentre(*this, transform);
    CdmBoxSymbol::Transform(transform);
}

std::unique_ptr<SymSymbol> CdmAssociationSymbol::Copy(const SymCopyRequest& request) const {
    return CopyBox<CdmDocument>(*this, request, CdmDuplicateAssociation);
}

void CdmShowAssociationAsPoint(const CdmAssociation& association, const MdlModel& model) {
    ForEachAssociationSymbol(association, model, [](SymSymbol& symbol) {
        SymClearShadow(symbol);
        // The symbol is first mapped to the drawn size. Only then does its rectangle grow to the
        // larger point size, from which Draw and NormalRect go back to the drawn size.
        SymMapToRect(symbol, Resized(symbol.rect, kPointDrawnSize));
        const SymChange change(symbol);
        GeoRectSetSize(symbol.rect, kPointSize);
        symbol.display.Set(SymDisplay::PointForm);
    });
}

void CdmShowAssociationInFull(const CdmAssociation& association, const MdlModel& model) {
    ForEachAssociationSymbol(association, model, [](SymSymbol& symbol) {
        const SymChange change(symbol);
        // The flag must go before the size is adjusted: while it is set, FitTextRect gives nothing
        // and NormalRect gives the size of a point.
        symbol.display.Clear(SymDisplay::PointForm);
        if (GedDocument* document = symbol.Document()) SymAdjustSize(*document, symbol);
    });
}

// ---- Inheritances

CdmInheritanceSymbol::CdmInheritanceSymbol(GeoPoint centre)
    : SymSymbol(theClass, RectAbout(centre, kInheritanceSize)) {}

void CdmInheritanceSymbol::Draw(GrvView& view) const {
    const auto* inheritance = Object<CdmInheritance>();
    if (!inheritance) return;
    const GeoRect box = GeoRectNormalize(rect);
    const GeoSize size{GeoRectWidth(box), GeoRectHeight(box)};
    // Rounds the quarter up: a symbol of 3601 by 1801 is inset by 901 at the sides and 451 at top
    // and bottom.
    const GeoRect disc = GeoRectInflate(box, -Plus(size.width, 3) / 4, -Plus(size.height, 3) / 4);
    SelectTools(view, *this);
    if (view.context.IsPrinter()) {
        PrintHalfDisc(view, {disc.x1, disc.y1});
    } else {
        // The ellipse reaches as far below the disc's base as the disc rises above it, so the
        // chord along the base cuts off its upper half.
        const GeoRect ellipse{disc.x1, Plus(disc.y1, int64_t{disc.y1} - disc.y2 - 1), disc.x2, disc.y2};
        GrvDrawChord(view, ellipse, {disc.x2, disc.y1}, {disc.x1, disc.y1});
    }
    if (view.context.shadowMode || !inheritance->exclusive) return;
    // The division gives a square cross at the normal size: 3600 / 8 and 1800 / 4 are both 450.
    const GeoRect cross = Resized(box, {(size.width - 1) / 8, (size.height - 1) / 4});
    GrvDrawLine(view, {cross.x1, cross.y1}, {cross.x2, cross.y2});
    GrvDrawLine(view, {cross.x1, cross.y2}, {cross.x2, cross.y1});
}

std::optional<SymHit> CdmInheritanceSymbol::HitTest(GrvView* view, GeoPoint point) const {
    return SymHitTestNoHandles(view, *this, point);
}

std::optional<GeoRect> CdmInheritanceSymbol::NormalRect(GedDocument&) const {
    return Resized(rect, kInheritanceSize);
}

// Like a point, the symbol moves with its centre and is not scaled.
void CdmInheritanceSymbol::Transform(const GeoTransform& transform) {
    SymTransformCentre(*this, transform);
}

// A plain copy yields just the symbol and leaves the model alone. A duplicate makes a new root,
// then a new inheritance, and returns null if either fails. The connector comes last, as it needs
// the new root and the new symbol to end at.
std::unique_ptr<SymSymbol> CdmInheritanceSymbol::Copy(const SymCopyRequest& request) const {
    const auto* source = Object<CdmInheritance>();
    if (!source || !source->Root()) return nullptr;
    auto copy = CdmCreateInheritanceSymbol(GeoRectCenter(rect));
    SymCopyAttributes(*copy, *this);
    if (!request.duplicate) return copy;
    const CdmInheritanceRoot* root = CdmDuplicateInheritanceRoot(*source->Root(), request.maps);
    copy->object = root ? CdmDuplicateInheritance(*source, request.maps) : nullptr;
    if (!copy->object) return nullptr;
    CopyRootConnector(*source->Root(), *root, *copy, request);
    return copy;
}

// Covers the connector classes as well as the node classes, so this one call registers them
// together.
void CdmRegisterSymbolClasses() {
    for (SymClass* symbolClass : {&CdmEntitySymbol::theClass, &CdmAssociationSymbol::theClass, &CdmLinkSymbol::theClass,
                                  &CdmRelationshipSymbol::theClass, &CdmInheritanceSymbol::theClass,
                                  &CdmRootLinkSymbol::theClass, &CdmInheritanceLinkSymbol::theClass}) {
        SymRegisterClass(*symbolClass);
    }
}

std::unique_ptr<CdmEntitySymbol> CdmCreateEntitySymbol(const CdmDocument& document, GeoPoint centre) {
    return std::make_unique<CdmEntitySymbol>(document, centre);
}

std::unique_ptr<CdmAssociationSymbol> CdmCreateAssociationSymbol(const CdmDocument& document, GeoPoint centre) {
    return std::make_unique<CdmAssociationSymbol>(document, centre);
}

std::unique_ptr<CdmInheritanceSymbol> CdmCreateInheritanceSymbol(GeoPoint centre) {
    return std::make_unique<CdmInheritanceSymbol>(centre);
}

}  // namespace qv
