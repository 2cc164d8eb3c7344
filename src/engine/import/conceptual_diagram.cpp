// The diagram rows of the conceptual import: entity and inheritance symbols, the connectors of relationships and
// subtypes, the root connectors that a display implies, and free texts.
#include "engine/cdm/connectors.h"
#include "engine/cdm/symbols.h"
#include "engine/diagram/symbols/object_symbols.h"
#include "engine/import/conceptual_steps.h"
#include "engine/import/diagram.h"
#include "engine/import/shared.h"
#include "engine/import/texts.h"

namespace qv {
namespace {

using namespace erx;

// Makes ColorConnector copy from the start symbol instead of looking up a colour. The 0 that
// CompleteSubtypes passes is not this value and goes through the look-up.
constexpr int32_t kDefaultColorId = -1;

// The cast is unchecked. It holds because ErxImportIntoCdm builds the context on a CdmDocument, so
// these steps must not run for another kind of document.
const CdmDocument& DocumentOf(const ErxImportContext& context) {
    return static_cast<const CdmDocument&>(context.document);
}

// Accepts null, so callers can pass a failed cast or a missing end directly. It also serves as the
// test for an object that is already shown.
SymSymbol* SymbolIn(const ObjHeader* object, const GrpGraph& graph) {
    return object ? ObjFindSymbolInGraph(*object, graph) : nullptr;
}

void PlaceEntity(ErxImportContext& context, const ErxRow& row) {
    if (!ErxIsAnyOf(row.Text(col::kObjectType), {kw::kEtIe, kw::kEtDe})) return;
    auto* entity = ObjCast<CdmEntity>(ErxEntityObject(context, row.Number(col::kObjectId)));
    const std::optional<ErxDisplayGraph> display = ErxDisplayOf(context, row);
    // An entity has one symbol per graph; when several rows place it in the same one, the first
    // counts.
    if (!entity || !display || SymbolIn(entity, display->graph)) return;
    std::unique_ptr<CdmEntitySymbol> symbol = CdmCreateEntitySymbol(DocumentOf(context), {});
    symbol->rect = ErxRectOf(row);
    ErxColorBox(context, *symbol, row.Number(col::kElineColorId), row.Number(col::kEfillColorId));
    GrpAddObjectSymbol(display->graph, *entity, std::move(symbol));
}

void PlaceInheritance(ErxImportContext& context, const ErxRow& row, const ErxDisplayGraph& display) {
    const ErxSubtypeEntry* subtype = ErxFindSubtype(context, row.Number(col::kObjectId));
    if (!subtype || !subtype->inheritance || SymbolIn(subtype->inheritance, display.graph)) return;
    std::unique_ptr<CdmInheritanceSymbol> symbol = CdmCreateInheritanceSymbol({});
    const GeoRect rect = ErxRectOf(row);
    // Keeps the symbol's own size and moves its left edge to x1 and its greatest y to y1 of the
    // row. A symbol made from -50 to 50 both ways, with a row at x1 = 200 and y1 = 300, moves by
    // 250 and 250 and then spans 200 to 300 in each direction.
    symbol->rect = GeoRectOffset(symbol->rect, rect.x1 - std::min(symbol->rect.x1, symbol->rect.x2),
                                 rect.y1 - std::max(symbol->rect.y1, symbol->rect.y2));
    ErxColorBox(context, *symbol, row.Number(col::kEnrColorId), row.Number(col::kElineColorId));
    GrpAddObjectSymbol(display.graph, *subtype->inheritance, std::move(symbol));
}

// Colours and line style of a connector; -1 takes those of its first symbol.
void ColorConnector(const ErxImportContext& context, CdmConnector& connector, const SymSymbol& first, int32_t colorId) {
    if (colorId == kDefaultColorId) {
        SymSetPen(connector, first.pen);
        SymSetTextColor(connector, first.textColor);
        return;
    }
    // An id without a colour leaves the pen from creation. The text colour does not depend on this
    // id but on the context's own.
    if (const std::optional<Color> pen = ErxColorOf(context, colorId)) {
        SymSetPen(connector, GdiGetPen(GdiPenStyle::Solid, *pen, 1));
    }
    if (const std::optional<Color> text = ErxColorOf(context, context.textColorId)) SymSetTextColor(connector, *text);
}

// Where Connect puts a new connector among the graph's children. Lowest places it before the first
// child, so a later one goes ahead of those placed earlier.
enum class Layer { AboveDrawings, Lowest };

CdmConnector* Connect(const ErxImportContext& context, const GrpGraph& graph, ObjHeader& object, SymSymbol& start,
                      SymSymbol& end, int32_t colorId, Layer layer) {
    // The second test lets CompleteSubtypes offer every link again without doubling those that the
    // rows have drawn.
    if (&start == &end || SymbolIn(&object, graph)) return nullptr;
    std::unique_ptr<CdmConnector> connector = CdmCreateConnector(DocumentOf(context), object, start, end);
    if (!connector) return nullptr;
    ColorConnector(context, *connector, start, colorId);
    LnkSetLineStyle(*connector, {});
    auto& target = const_cast<GrpGraph&>(graph);
    // Comes before the insertion, which moves the connector out of the local pointer.
    ObjAttachSymbol(object, *connector, graph);
    if (layer == Layer::AboveDrawings) return &GrpInsertLink(target, std::move(connector));
    const SymSymbol* first = target.ChildCount() ? &*target.Children().begin() : nullptr;
    return &GrpInsertChildBefore(target, first, std::move(connector));
}

// Searches from the subtypes because they hold the inheritance. Null when none has this root,
// which SymbolIn then passes on.
CdmInheritance* InheritanceOfRoot(const ErxImportContext& context, const CdmInheritanceRoot& root) {
    for (const ErxSubtypeEntry& subtype : context.subtypes) {
        auto* inheritance = ObjCast<CdmInheritance>(subtype.inheritance);
        if (inheritance && inheritance->Root() == &root) return inheritance;
    }
    return nullptr;
}

// The links list holds roots and child links alike, and the object's class tells which ends to
// connect: parent entity to inheritance, or inheritance to child entity.
void PlaceSubtypeLink(ErxImportContext& context, const ErxRow& row, const ErxDisplayGraph& display) {
    const auto found = std::ranges::find(context.links, row.Number(col::kObjectId), &ErxLinkEntry::relationshipId);
    if (found == context.links.end()) return;
    const int32_t colorId = row.Number(col::kEnrColorId);
    if (auto* root = ObjCast<CdmInheritanceRoot>(found->object)) {
        const CdmInheritance* inheritance = InheritanceOfRoot(context, *root);
        SymSymbol* parent = SymbolIn(root->Parent(), display.graph);
        SymSymbol* symbol = SymbolIn(inheritance, display.graph);
        // The inheritance symbols are placed in the same pass as these rows. If this row comes
        // before the symbol's row, nothing is drawn here and CompleteSubtypes adds the connector
        // later.
        if (parent && symbol) Connect(context, display.graph, *root, *parent, *symbol, colorId, Layer::AboveDrawings);
    } else if (auto* link = ObjCast<CdmInheritanceLink>(found->object)) {
        SymSymbol* symbol = SymbolIn(link->Inheritance(), display.graph);
        SymSymbol* child = SymbolIn(link->Child(), display.graph);
        if (symbol && child) Connect(context, display.graph, *link, *symbol, *child, colorId, Layer::AboveDrawings);
    }
}

void PlaceRelationship(ErxImportContext& context, const ErxRow& row, const ErxDisplayGraph& display) {
    ObjHeader* const* found = context.relationships.Find(row.Number(col::kObjectId));
    auto* relationship = found ? ObjCast<CdmRelationship>(*found) : nullptr;
    if (!relationship) return;
    SymSymbol* first = SymbolIn(relationship->Entity1(), display.graph);
    SymSymbol* second = SymbolIn(relationship->Entity2(), display.graph);
    // Entities were all placed in the pass before, so an end without a symbol is not shown in this
    // display.
    if (!first || !second) return;
    CdmConnector* connector =
        Connect(context, display.graph, *relationship, *first, *second, row.Number(col::kEnrColorId), Layer::Lowest);
    // Replaces the line style that Connect sets with the document's own. Subtype connectors keep
    // the one from Connect.
    if (connector) LnkSetLineStyle(*connector, context.document.options.lineStyle);
}

void PlaceLinkRow(ErxImportContext& context, const ErxRow& row) {
    const std::optional<ErxDisplayGraph> display = ErxDisplayOf(context, row);
    if (!display) return;
    const std::string_view type = row.Text(col::kObjectType);
    if (ErxIsAnyOf(type, {kw::kStCs, kw::kStIs})) PlaceInheritance(context, row, *display);
    if (ErxIs(type, kw::kRtSc)) PlaceSubtypeLink(context, row, *display);
    if (ErxIsAnyOf(type, {kw::kRtId, kw::kRtNi, kw::kRtMm})) PlaceRelationship(context, row, *display);
}

// A display that shows an inheritance without its parent or any child does not keep it; one that shows it with the
// parent, or with a child, gets the connectors that the file's rows left out.
void CompleteSubtypes(ErxImportContext& context, const GrpGraph& graph) {
    for (const ErxSubtypeEntry& subtype : context.subtypes) {
        auto* inheritance = ObjCast<CdmInheritance>(subtype.inheritance);
        SymSymbol* symbol = SymbolIn(inheritance, graph);
        if (!symbol) continue;
        SymSymbol* parent = SymbolIn(inheritance->Parent(), graph);
        const bool childShown = std::ranges::any_of(
            inheritance->ChildLinks(),
            [&graph](const CdmInheritanceLink& link) { return SymbolIn(link.Child(), graph) != nullptr; });
        if (!parent && !childShown) {
            GedRemoveSymbol(*symbol);
            // Only a sub-model gives up the inheritance itself; elsewhere just the symbol goes.
            if (MdlIsSubModel(graph.model)) SubRemoveObject(graph.model, *inheritance);
            continue;
        }
        // Connect does nothing if the rows have already drawn this root here.
        if (parent && inheritance->Root()) {
            Connect(context, graph, *inheritance->Root(), *parent, *symbol, 0, Layer::Lowest);
        }
    }
    // Runs after the removals above, so it meets only inheritance symbols that stay.
    for (const ErxLinkEntry& entry : context.links) {
        auto* link = ObjCast<CdmInheritanceLink>(entry.object);
        SymSymbol* symbol = link ? SymbolIn(link->Inheritance(), graph) : nullptr;
        SymSymbol* child = link ? SymbolIn(link->Child(), graph) : nullptr;
        if (symbol && child) Connect(context, graph, *link, *symbol, *child, 0, Layer::Lowest);
    }
}

}  // namespace

bool ErxReadDiagramIntoCdm(ErxImportContext& context) {
    std::optional<ErxSection> section = context.Open(kErwinDiagViewObjSection);
    if (!section) return false;
    // A pass for the entities alone, because a connector can be made only once both its end
    // symbols are in the graph.
    for (ErxRow row; section->Next(row);) PlaceEntity(context, row);
    section->Rewind();
    for (ErxRow row; section->Next(row);) PlaceLinkRow(context, row);
    // Must wait until all rows are placed; before that, a missing parent or child could not be
    // told from one still to come.
    for (const ErxDisplayEntry& display : context.displays) CompleteSubtypes(context, GrpEnsureGraph(*display.model));
    ErxPlaceTextBlocks(context, *section);
    // These lists serve the import up to this step, so a step that needs them cannot be put after
    // it. When the section cannot be opened they are left as they are.
    context.displays.clear();
    context.subtypes.clear();
    context.links.clear();
    context.textBlocks.clear();
    return true;
}

}  // namespace qv
