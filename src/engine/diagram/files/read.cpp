/*
 * Reads the diagram sections of a file into a document. ReadDiagram collects fonts, pens and
 * brushes under their stored ids, applies the print scale and then passes the symbol rows to a
 * DgsRun, which builds the symbols. ReadSubModelDiagrams comes after it, because it goes on in the
 * stream where the main symbols ended and uses the same tools. Errors are kept in the stream, and
 * the bool results only report its state.
 */
#include "engine/diagram/files/layouts.h"
#include "engine/diagram/files/run.h"

namespace qv {
namespace {

constexpr int64_t kPlacementGap = 3600;

// Gives `use` a fresh row each time, which it may move from. Rows used before a failure stay
// applied; the result only tells that the stream failed. The maps passed to the reader are empty
// because DgsRun matches the stored ids later.
template <typename Row, typename Fields, typename Use>
bool ReadRows(FilStream& stream, const TblSection<Row, Fields>& section, Use use) {
    OidMaps none;
    for (TblSectionReader reader(stream, section, none); reader.Next();) {
        Row row;
        reader.Load(row);
        use(row);
    }
    return !stream.Failed();
}

// A pattern's hatch index was a bitmap of the program that wrote it, so that brush is taken as solid.
GdiBrush BrushOf(const GdiBrushSpec& stored) {
    if (stored.kind == GdiBrushKind::Hatched) return GdiGetBrush(GdiBrushStyle::Hatched, stored.color, stored.hatch);
    return GdiGetBrush(stored.kind == GdiBrushKind::Hollow ? GdiBrushStyle::Hollow : GdiBrushStyle::Solid,
                       stored.color);
}

void ApplyProperty(GedDocument& document, const DgsPropertyRow& row) {
    // An unknown name or a percentage out of range leaves the document's print scale as it was.
    if (row.name != kPrintScaleProperty || row.value < kMinPrintPercent || row.value > kMaxPrintPercent) return;
    GedSetPrintScale(document, static_cast<float>(row.value) / kPercent);
}

}  // namespace

DgsReader::DgsReader(GedDocument& document, OidMaps& maps, DgsMode mode)
    : document_(document), maps_(maps), mode_(mode) {
    // Holds a reference to the document, which must outlive this reader. A null result makes
    // ReadSubGraphs pass over the row.
    findSubModel = [&document](int32_t storedKey) -> MdlModel* {
        for (MdlModel& subModel : MdlSubModels(document.model)) {
            if (subModel.key == storedKey) return &subModel;
        }
        return nullptr;
    };
}

bool DgsReader::ReadDiagram(FilStream& stream) {
    const GedRedrawPause pause(document_);
    while (const std::optional<std::string> name = TblReadNextTableName(stream)) {
        // The symbols end the main diagram. Whatever follows stays in the stream for
        // ReadSubModelDiagrams.
        if (*name == kSymbolSection.name) return ReadSymbols(stream);
        if (*name == kFontSection.name) {
            ReadRows(stream, kFontSection,
                     [&](DgsFontRow& row) { fonts_.Set(row.id, FntGetFont(FntValidateSpec(row))); });
        } else if (*name == kPenSection.name) {
            ReadRows(stream, kPenSection,
                     [&](DgsPenRow& row) { pens_.Set(row.id, GdiGetPen(row.style, row.color, row.width)); });
        } else if (*name == kBrushSection.name) {
            ReadRows(stream, kBrushSection, [&](DgsBrushRow& row) { brushes_.Set(row.id, BrushOf(row)); });
        } else if (*name == kPropertySection.name) {
            ReadRows(stream, kPropertySection, [&](DgsPropertyRow& row) { ApplyProperty(document_, row); });
        } else if (mode_ == DgsMode::Open) {
            // What a model file holds before its diagram has been read by then: this is a section that lost its name.
            stream.Fail();
        } else {
            TblSkipTable(stream, *name);
        }
        if (stream.Failed()) break;
    }
    return !stream.Failed();
}

bool DgsReader::ReadSymbols(FilStream& stream) {
    DgsRun run(*this, document_.graph);
    ReadRows(stream, kSymbolSection, [&](DgsSymbolRow& row) { run.DgsReadSymbolRow(std::move(row)); });
    // Only the main diagram reports what was added; the runs for sub-models drop their result.
    added_ = run.Finish();
    return !stream.Failed();
}

bool DgsReader::ReadSubModelDiagrams(FilStream& stream) {
    // Looks ahead by one table. A name that does not match is put back, so the next question sees
    // the same table again.
    const auto isNext = [&](std::string_view section) {
        const std::optional<std::string> name = TblReadNextTableName(stream);
        if (name && *name != section) TblRewindToTable(stream);
        return name == section;
    };
    if (isNext(kSubGraphSection.name) && ReadSubGraphs(stream) && isNext(kSubSymbolSection.name)) {
        ReadSubGraphSymbols(stream);
    }
    // These sections are the last of a model file.
    if (mode_ == DgsMode::Open && TblReadNextTableName(stream)) stream.Fail();
    return !stream.Failed();
}

bool DgsReader::ReadSubGraphs(FilStream& stream) {
    return ReadRows(stream, kSubGraphSection, [&](const DgsSubGraphRow& row) {
        MdlModel* subModel = findSubModel(row.subModelKey);
        // Id 0 must stay out of the table, because ReadSubGraphSymbols uses 0 for "no run yet".
        if (!subModel || row.id == 0) return;
        GrpGraph& graph = GrpEnsureGraph(*subModel);
        // When an id is repeated, the first graph keeps it.
        subGraphs_.try_emplace(row.id, &graph);
        graph.subGraphId = row.subGraphId;
        if (mode_ == DgsMode::Open) SymSetId(graph, row.id);
    });
}

bool DgsReader::ReadSubGraphSymbols(FilStream& stream) {
    std::optional<DgsRun> run;
    int32_t runGraphId = 0;
    ReadRows(stream, kSubSymbolSection, [&](DgsSymbolRow& row) {
        const auto graph = subGraphs_.find(row.graphId);
        if (graph == subGraphs_.end()) return;
        // A new graph id starts a new run. The old one must finish first, because constructing a
        // DgsRun clears the symbol map that Finish still needs. Rows of a graph should therefore
        // stand together: after ids 5, 7, 5 the third run cannot refer to symbols of the first.
        if (std::exchange(runGraphId, row.graphId) != row.graphId) {
            if (run) run->Finish();
            run.emplace(*this, *graph->second);
        }
        run->DgsReadSymbolRow(std::move(row));
    });
    if (run) run->Finish();
    return !stream.Failed();
}

// Puts the group beside a tall or square occupied area and above or below a wide one, on the side
// towards the origin. With an occupied area from (0, 0) to (20000, 10000) and a group of 4000 by
// 2000, dx is 3600 and dy is 3600 + 6000 = 9600. Both are subtracted from the centre (10000,
// 5000), which gives (6400, -4600), so 3600 units stay free between the two.
void DgsPlaceGroup(const GeoRect& occupied, const SymList& symbols) {
    if (symbols.empty()) return;
    const GeoRect bounds = GrpBoundsOf(symbols);
    GeoPoint target;
    if (!GeoRectIsEmpty(occupied)) {
        const bool beside = GeoRectHeight(occupied) >= GeoRectWidth(occupied);
        const int64_t dx = kPlacementGap + (beside ? (int64_t{GeoRectWidth(bounds)} + GeoRectWidth(occupied)) / 2 : 0);
        const int64_t dy =
            kPlacementGap + (beside ? 0 : (int64_t{GeoRectHeight(bounds)} + GeoRectHeight(occupied)) / 2);
        const GeoPoint center = GeoRectCenter(occupied);
        target = center + GeoPoint{GeoClamp(center.x > 0 ? -dx : dx), GeoClamp(center.y > 0 ? -dy : dy)};
    }
    GrpMoveSymbols(symbols, target - GeoRectCenter(bounds));
}

}  // namespace qv
