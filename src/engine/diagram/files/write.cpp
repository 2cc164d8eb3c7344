/*
 * Turns a graph into the tables of a model file. The fonts, pens and brushes go out first, then
 * properties and symbols; sub-graphs and their symbols follow in two sections of their own. RowOf
 * flattens a symbol into one row, with ids in place of pointers, and WriteSymbol walks down
 * through groups so that a group's row precedes those of its members. Writing also changes the
 * symbols, because the sequence number is stored in them on the way.
 */
#include "engine/diagram/files/layouts.h"
#include "engine/diagram/symbols/shapes.h"
#include "engine/diagram/symbols/synonyms.h"

namespace qv {
namespace {

Bytes ToBytes(std::string_view text) {
    return {text.begin(), text.end()};
}

// Takes the whole pool, whatever the written symbols use. The ids are the ones that RowOf and
// DescribeContent put in the pen, brush and font columns.
template <typename Spec>
std::vector<DgsToolRow<Spec>> PoolRows() {
    std::vector<DgsToolRow<Spec>> rows;
    for (const Pooled<Spec>& tool : Pooled<Spec>::All()) rows.push_back({*tool, tool.Id()});
    return rows;
}

// Deleted symbols are not written, so the first live one of a chain is stored as its head.
void DescribeSynonym(const SymSymbol& symbol, DgsSymbolRow& row) {
    row.synonymNumber = SymSynonymNumber(symbol);
    // Both flags follow from the number and override what RowOf copied from the symbol. Number 3
    // of a chain gets Synonym, not SynonymHead, and the id of number 1 as its head; a number below
    // 1 clears both flags and leaves the head id 0.
    row.display.Set(SymDisplay::SynonymHead, row.synonymNumber == 1);
    row.display.Set(SymDisplay::Synonym, row.synonymNumber > 1);
    if (row.synonymNumber > 1) row.synonymHeadId = SymSynonymByNumber(symbol, 1)->id;
}

void DescribePoints(const LnkPointSymbol& symbol, DgsSymbolRow& row) {
    row.pointCount = static_cast<int32_t>(symbol.points.size());
    row.points = ToBytes(LnkPointsToBlob(symbol.points));
    if (const auto* line = SymCast<SymPolyline>(&symbol)) {
        row.lineStyle = line->lineStyle;
        for (const auto& [place, column] : kArrowColumns) row.*column = LnkGetArrowStyle(*line, place);
    }
    // A link that lacks one end stores neither, so both ids stay 0.
    if (const LnkSymbol* link = symbol.AsLink(); link && link->Start() && link->End()) {
        row.startId = link->Start()->id;
        row.endId = link->End()->id;
    }
}

void DescribeContent(const SymSymbol& symbol, DgsSymbolRow& row) {
    if (const auto* points = SymCast<LnkPointSymbol>(&symbol)) {
        DescribePoints(*points, row);
    } else if (const auto* part = SymCast<SymTextPart>(&symbol)) {
        row.fontId = part->font.Id();
        row.justification = part->justification;
        row.text = part->text;
    } else if (const auto* metafile = SymCast<SymMetafile>(&symbol)) {
        row.picture = {ToBytes(WmfPlaceableBytes(metafile->picture))};
    } else if (const auto* bitmap = SymCast<SymBitmap>(&symbol)) {
        row.bitmap = {ToBytes(BmpFileBytes(bitmap->bitmap))};
    }
}

DgsSymbolRow RowOf(const SymSymbol& symbol, const GrpGraph& graph) {
    // Group id 0 marks a top-level symbol. The graph id is the same at any depth, since
    // WriteSymbol hands its graph down to the members.
    DgsSymbolRow row{.state = symbol.state,
                     .id = symbol.id,
                     .classId = symbol.Class().id,
                     .display = symbol.display,
                     .sequence = symbol.sequence,
                     .groupId = symbol.Parent() == &graph ? 0 : symbol.Parent()->id,
                     .rect = symbol.rect,
                     .penId = symbol.pen.Id(),
                     .brushId = symbol.brush.Id(),
                     .textColor = symbol.textColor,
                     .graphId = graph.id,
                     .objectId = symbol.StoredObjectId()};
    DescribeSynonym(symbol, row);
    DescribeContent(symbol, row);
    return row;
}

void WriteSymbol(FilStream& stream, SymSymbol& symbol, const GrpGraph& graph, int32_t sequence) {
    // This must precede RowOf, which copies the number from the symbol. Members count from 1 again
    // within their own group.
    symbol.sequence = sequence;
    kSymbolSection.WriteRow(stream, RowOf(symbol, graph));
    if (const GrpContainer* group = symbol.AsContainer()) {
        int32_t inGroup = 0;
        SymEach(GrpList(*group), [&](SymSymbol& member) { WriteSymbol(stream, member, graph, ++inGroup); });
    }
}

// Links follow their ends, and go in backwards because a reader puts each under those before it.
void WriteSymbols(FilStream& stream, SymList symbols, const GrpGraph& graph, int32_t& sequence) {
    // The partition returns the part that holds the links, so only that part is reversed: A, L1,
    // B, L2 goes out as A, B, L2, L1. The list is taken by value, so the caller's order stays as
    // it was. Links inside a group are written in member order.
    std::ranges::reverse(
        std::ranges::stable_partition(symbols, [](Handle<SymSymbol> symbol) { return !symbol->AsLink(); }));
    SymEach(std::move(symbols), [&](SymSymbol& symbol) { WriteSymbol(stream, symbol, graph, ++sequence); });
}

bool WriteMainSections(FilStream& stream, const GrpGraph& graph, const SymList& symbols, float printScale) {
    std::vector<DgsPropertyRow> properties;
    if (printScale != 1)
        properties.push_back({.name = kPrintScaleProperty, .value = GeoRoundFloat(printScale * kPercent)});
    TblWriteSection(stream, kFontSection, PoolRows<FntSpec>());
    TblWriteSection(stream, kPenSection, PoolRows<GdiPenSpec>());
    TblWriteSection(stream, kBrushSection, PoolRows<GdiBrushSpec>());
    TblWriteSection(stream, kPropertySection, properties);

    int32_t sequence = 0;
    TblWriteSectionStart(stream, kSymbolSection.name, TblTable(kSymbolSection.Columns()));
    WriteSymbols(stream, symbols, graph, sequence);
    return TblWriteEndTable(stream, kSymbolSection.name);
}

bool WriteSubGraphs(FilStream& stream, const std::vector<GrpGraph*>& graphs) {
    std::vector<DgsSubGraphRow> rows;
    rows.reserve(graphs.size());
    for (const GrpGraph* graph : graphs) rows.push_back({graph->state, graph->id, graph->model.key, graph->subGraphId});
    TblWriteSection(stream, kSubGraphSection, rows);

    // One counter serves the whole section: if the first graph has three top-level symbols, the
    // next graph starts at 4.
    int32_t sequence = 0;
    TblWriteSectionStart(stream, kSubSymbolSection.name, TblTable(kSubSymbolSection.Columns()));
    for (const GrpGraph* graph : graphs) WriteSymbols(stream, GrpList(*graph), *graph, sequence);
    return TblWriteEndTable(stream, kSubSymbolSection.name);
}

}  // namespace

bool DgsWriteDiagram(FilStream& stream, const GrpGraph& graph, float printScale) {
    const std::vector<GrpGraph*> subGraphs = GrpSubGraphs(graph.model);
    // The sub-model sections come last, and are left out when there are no sub-graphs or the main
    // part failed.
    return WriteMainSections(stream, graph, GrpList(graph), printScale) &&
           (subGraphs.empty() || WriteSubGraphs(stream, subGraphs));
}

bool DgsWriteSymbols(FilStream& stream, const GrpGraph& graph, const SymList& symbols) {
    return WriteMainSections(stream, graph, symbols, 1);
}

}  // namespace qv
