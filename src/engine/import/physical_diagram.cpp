// The diagram rows of the physical import: table symbols, reference connectors and free texts.
#include "engine/diagram/symbols/object_symbols.h"
#include "engine/import/diagram.h"
#include "engine/import/physical_steps.h"
#include "engine/import/shared.h"
#include "engine/import/texts.h"
#include "engine/pdm/symbols.h"

namespace qv {
namespace {

using namespace erx;

constexpr int32_t kDefaultColorId = -1;

// The first row of a table in a display decides its place and colors. Rows for other kinds of
// object, or whose table or display is unknown, are passed over.
void PlaceTable(ErxImportContext& context, const ErxRow& row) {
    const std::string_view type = row.Text(col::kObjectType);
    if (!ErxIsAnyOf(type, {kw::kEtIe, kw::kEtDe})) return;
    PdmTable* table = ErxTableOf(context, row.Number(col::kObjectId));
    const std::optional<ErxDisplayGraph> display = ErxDisplayOf(context, row);
    // A second row of a table in one display would give it a second symbol there.
    if (!table || !display || ObjFindSymbolInGraph(*table, display->graph)) return;
    PdmTableSymbol& symbol = PdmAddTableSymbol(static_cast<PdmDocument&>(context.document), display->graph, *table);
    // Exactly the file's rectangle: the symbol has no links yet, and a transformation would round it.
    symbol.rect = ErxRectOf(row);
    ErxColorBox(context, symbol, row.Number(col::kElineColorId), row.Number(col::kEfillColorId));
}

void PlaceReference(ErxImportContext& context, const ErxRow& row) {
    const std::string_view type = row.Text(col::kObjectType);
    if (!ErxIsAnyOf(type, {kw::kRtId, kw::kRtNi, kw::kRtSc, kw::kRtMm})) return;
    ObjHeader* const* found = context.relationships.Find(row.Number(col::kObjectId));
    auto* reference = found ? ObjCast<PdmReference>(*found) : nullptr;
    const std::optional<ErxDisplayGraph> display = ErxDisplayOf(context, row);
    if (!reference || !display) return;
    // Done before the symbols are looked up, so the reference joins the display's sub-model even
    // if one of its tables has no symbol there and no connector can be drawn.
    SubAddObject(display->model, *reference);
    SymSymbol* parent = ObjFindSymbolInGraph(*reference->Parent(), display->graph);
    SymSymbol* child = ObjFindSymbolInGraph(*reference->Child(), display->graph);
    if (!parent || !child || ObjFindSymbolInGraph(*reference, display->graph)) return;
    const auto& document = static_cast<const PdmDocument&>(context.document);
    std::unique_ptr<PdmReferenceSymbol> connector = PdmCreateReferenceSymbol(document, *reference, *parent, *child);
    const int32_t colorId = row.Number(col::kEnrColorId);
    // The default color makes the connector look like its parent table's symbol. An id that is
    // neither the default nor a known color matches no branch, and the connector keeps the look it
    // was created with.
    if (colorId == kDefaultColorId) {
        SymSetPen(*connector, parent->pen);
        SymSetTextColor(*connector, parent->textColor);
    } else if (const std::optional<Color> color = ErxColorOf(context, colorId)) {
        SymSetPen(*connector, GdiGetPen(GdiPenStyle::Solid, *color, 1));
        SymSetTextColor(*connector, *color);
    }
    // A reference from a table to itself keeps the line shape it was created with.
    if (parent != child) LnkSetLineStyle(*connector, context.document.options.lineStyle);
    // Has to precede the insertion, which moves the connector away and leaves the pointer empty.
    ObjAttachSymbol(*reference, *connector, display->graph);
    // Connectors go in front of all the graph's present children, the table symbols among them. In
    // a graph without children the position is null.
    const SymSymbol* first = display->graph.ChildCount() ? &*display->graph.Children().begin() : nullptr;
    GrpInsertChildBefore(display->graph, first, std::move(connector));
}

}  // namespace

// Tables are placed for the whole section first, because a connector needs the symbols of both its
// ends. The free texts still use the context's displays and text blocks, so these are cleared only
// afterwards.
bool ErxReadDiagramIntoPdm(ErxImportContext& context) {
    std::optional<ErxSection> section = context.Open(kErwinDiagViewObjSection);
    if (!section) return false;
    for (ErxRow row; section->Next(row);) PlaceTable(context, row);
    section->Rewind();
    for (ErxRow row; section->Next(row);) PlaceReference(context, row);
    ErxPlaceTextBlocks(context, *section);
    context.displays.clear();
    context.textBlocks.clear();
    return true;
}

}  // namespace qv
