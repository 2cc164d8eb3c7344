/*
 * Draws references as connectors between the symbols of two tables: the parent is the start of the
 * line and the child its end, which the choice of arrows relies on. PdmCreateReferenceSymbol
 * builds a connector without adding it to a graph; PdmConnectReference does both, and Copy builds
 * one from an existing connector. They all get their arrow and label from
 * PdmRefreshReferenceSymbol, which must run again when the display settings change.
 */
#include "engine/core/strings.h"
#include "engine/diagram/symbols/object_symbols.h"
#include "engine/pdm/duplicate.h"
#include "engine/pdm/symbols.h"

namespace qv {
namespace {

void PdmRefreshReferenceSymbol(const PdmDocument& document, PdmReferenceSymbol& symbol) {
    const auto* reference = symbol.Object<PdmReference>();
    if (!reference) return;
    const bool relational = document.display.relationalMode;
    // The mode may have changed since the last refresh, so the arrow at the other end is removed
    // first; otherwise both ends could have one. Relational mode puts a filled arrow at the
    // parent, the other mode a barbed one at the child.
    LnkRemoveArrow(symbol, relational ? LnkPlace::End : LnkPlace::Start);
    LnkSetArrow(symbol, relational ? LnkPlace::Start : LnkPlace::End, relational ? kArrowFilled : kArrowBarbed);
    LnkSetLabel(document.view, symbol, LnkPlace::Middle, PdmReferenceLabelText(document, *reference),
                document.fonts.referenceName);
}

void RefreshIfConnector(SymSymbol& symbol) {
    auto* connector = SymCast<PdmReferenceSymbol>(&symbol);
    const PdmDocument* document = connector ? PdmDocumentOf(symbol) : nullptr;
    if (document) PdmRefreshReferenceSymbol(*document, *connector);
}

}  // namespace

bool PdmReferenceSymbol::ApplyWindowFonts(GedDocument& document) {
    PdmRefreshReferenceSymbol(static_cast<PdmDocument&>(document), *this);
    return true;
}

std::unique_ptr<SymSymbol> PdmReferenceSymbol::Copy(const SymCopyRequest& request) const {
    // An end that the request does not give stays on this connector's own table.
    SymSymbol* parent = request.start ? request.start : Start();
    SymSymbol* child = request.end ? request.end : End();
    auto* reference = parent && child ? Object<PdmReference>() : nullptr;
    if (reference && request.duplicate) reference = PdmReferenceDuplicate(*reference, request.maps);
    if (!reference) return nullptr;
    auto copy =
        PdmCreateReferenceSymbol(static_cast<PdmDocument&>(request.document), *reference, *parent, *child, points);
    SymCopyAttributes(*copy, *this);
    return copy;
}

void PdmReferenceSymbol::DiscardUndo(bool withObject) {
    const auto* reference = Object<PdmReference>();
    // With the object, the reference itself is recorded as deleted; without it, only as detached
    // from the graph's model.
    if (reference && withObject) JnlRecordDeleteRefr(*reference);
    if (reference && !withObject) JnlRecordDetachRefr(Graph()->model, *reference);
}

std::unique_ptr<PdmReferenceSymbol> PdmCreateReferenceSymbol(const PdmDocument& document, PdmReference& reference,
                                                             SymSymbol& parent, SymSymbol& child, LnkPointList route) {
    auto symbol = std::make_unique<PdmReferenceSymbol>(parent, child, std::move(route));
    symbol->object = &reference;
    // Applies to a reference from a table to itself whose route is just its two end points.
    if (&parent == &child && symbol->points.size() == 2) LnkSetLineStyle(*symbol, LnkLineFlag::Rounded);
    PdmRefreshReferenceSymbol(document, *symbol);
    return symbol;
}

PdmReferenceSymbol* PdmConnectReference(const PdmDocument& document, GrpGraph& graph, PdmReference& reference) {
    // A reference that already has a symbol in the graph gets no second one, so the call can be
    // repeated.
    if (!reference.Parent() || !reference.Child() || ObjFindSymbolInGraph(reference, graph)) return nullptr;
    SymSymbol* parent = ObjFindSymbolInGraph(*reference.Parent(), graph);
    SymSymbol* child = ObjFindSymbolInGraph(*reference.Child(), graph);
    if (!parent || !child) return nullptr;

    auto& connector =
        GrpAddObjectSymbol(graph, reference, PdmCreateReferenceSymbol(document, reference, *parent, *child));
    // A loop on one table keeps the style it was created with.
    if (parent != child) LnkSetLineStyle(connector, document.options.lineStyle);
    if (parent->IsHidden() || child->IsHidden()) SymHide(connector);
    return &connector;
}

void PdmRefreshReferenceSymbols(const PdmReference& reference) {
    SymEach(ObjAllSymbols(reference), RefreshIfConnector);
}

void PdmRefreshAllReferenceLabels(const MdlModel& model) {
    for (const GrpGraph* graph : GrpAllGraphs(model)) SymEach(GrpListDeep(*graph), RefreshIfConnector);
}

std::string PdmReferenceLabelText(const PdmDocument& document, const PdmReference& reference) {
    // The name takes precedence: with both options on, the joins are not shown.
    if (document.display.showReferenceName) return document.TitleOf(reference).str();
    std::string label;
    if (!document.display.showReferenceJoin) return label;
    for (const PdmJoinedColumns& joined : reference.JoinedColumns()) {
        // The break goes before every line but the first, so two joins give "A = X", a break, "B =
        // Y".
        label += StrCat(label.empty() ? "" : kLineBreak, document.TitleOf(joined.parent), " = ",
                        document.TitleOf(joined.child));
    }
    return label;
}

}  // namespace qv
