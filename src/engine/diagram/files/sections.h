// The diagram sections of model files: the fonts, pens and brushes in use, the print scale, the symbols of the main
// diagram, and those of the sub-models.
#pragma once

#include <functional>
#include <unordered_map>
#include <vector>

#include "engine/core/stream.h"
#include "engine/core/strings.h"
#include "engine/diagram/document/document.h"

namespace qv {

// Writes `graph` as the main diagram, and then the diagrams of the sub-models of its model.
[[nodiscard]] bool DgsWriteDiagram(FilStream& stream, const GrpGraph& graph, float printScale = 1);
[[nodiscard]] inline bool DgsWriteDiagram(FilStream& stream, const GedDocument& document) {
    return DgsWriteDiagram(stream, document.graph, document.printScale);
}
// For the clipboard: only these symbols, and no sub-models.
[[nodiscard]] bool DgsWriteSymbols(FilStream& stream, const GrpGraph& graph, const SymList& symbols);

struct DgsPictureBytes : Bytes {};
struct DgsBitmapBytes : Bytes {};

// A row of either section of symbols. Pens, brushes, fonts, symbols and objects are given by their ids in the file.
struct DgsSymbolRow {
    Flags<SymState> state;
    int32_t id = 0;
    int32_t classId = 0;
    Flags<SymDisplay> display;
    int32_t sequence = 0;
    int32_t groupId = 0;
    int32_t startId = 0;
    int32_t endId = 0;
    int32_t synonymHeadId = 0;
    int32_t synonymNumber = 0;
    GeoRect rect;
    int32_t penId = 0;
    int32_t brushId = 0;
    Color textColor = kBlack;
    int32_t fontId = 0;
    GdcTextFlags justification;
    int32_t startArrow = 0;  // A style + 1.
    int32_t middleArrow = 0;
    int32_t endArrow = 0;
    int32_t pointCount = 0;
    Bytes points;
    LnkLineStyle lineStyle;
    std::string text;
    DgsPictureBytes picture;
    DgsBitmapBytes bitmap;
    int32_t graphId = 0;
    int32_t objectId = 0;
};

// For GedDocument::MakeFileSymbol. The object is whatever the file named, so its class must be checked.
struct DgsSymbolRequest {
    const DgsSymbolRow& row;
    ObjHeader& object;
    SymSymbol* start = nullptr;  // Of a link.
    SymSymbol* end = nullptr;
    LnkPointList points;
};

enum class DgsMode {
    Open,
    Merge,   // What is read gets new ids and goes beside what is there; an object that has a symbol keeps it.
    Update,  // A symbol that an object has already takes the place and looks of its row.
};

// One read of a file's diagram sections. The maps say what the file's object ids stand for.
//
//     DgsReader reader(document, maps, DgsMode::Open);
//     return reader.ReadDiagram(stream) && reader.ReadSubModelDiagrams(stream);
class DgsReader {
public:
    DgsReader(GedDocument& document, OidMaps& maps, DgsMode mode);

    // Into the document's own graph. Both stop before the first section after theirs; false when the file is damaged.
    // Opening a model, a section that neither knows is damage.
    [[nodiscard]] bool ReadDiagram(FilStream& stream);
    [[nodiscard]] bool ReadSubModelDiagrams(FilStream& stream);

    // Which sub-model a key of the file stands for, or null; by default, the one that has the key.
    std::function<MdlModel*(int32_t storedKey)> findSubModel;
    // May change a row before it is used, or refuse it.
    std::function<bool(DgsSymbolRow&, const GrpGraph&)> acceptRow;

    // The top-level symbols that were made in the document's own graph.
    const SymList& Added() const { return added_; }

private:
    friend class DgsRun;

    bool ReadSymbols(FilStream& stream);
    bool ReadSubGraphs(FilStream& stream);
    bool ReadSubGraphSymbols(FilStream& stream);

    GedDocument& document_;
    OidMaps& maps_;
    DgsMode mode_;
    FileIdMap<FntFont> fonts_;
    FileIdMap<GdiPen> pens_;
    FileIdMap<GdiBrush> brushes_;
    std::unordered_map<int32_t, GrpGraph*> subGraphs_;  // By their ids in the file.
    SymList added_;
};

// Moves new symbols next to the area that was occupied before them, on the side toward the origin.
void DgsPlaceGroup(const GeoRect& occupied, const SymList& symbols);

}  // namespace qv
