// What both ERX imports do with the file's subject areas and displays: the first display names the model itself and
// each further one becomes a sub-model; the diagram rows give rectangles, colours, fonts and free texts.
#pragma once

#include <optional>

#include "engine/diagram/symbols/symbol.h"
#include "engine/import/context.h"

namespace qv {

// SUBJECT and DISPLAY, both optional. False only when a display's model cannot be made.
[[nodiscard]] bool ErxReadSubjects(ErxImportContext& context);

// A file coordinate is 17 units of the diagram, whose y axis points up.
GeoRect ErxRectOf(const ErxRow& row);
std::optional<Color> ErxColorOf(const ErxImportContext& context, int32_t colorId);
// Pen from one colour id, brush from another, the text colour from the file's option, the shadow from another.
void ErxColorBox(const ErxImportContext& context, SymSymbol& symbol, int32_t penId, int32_t brushId);
// The model that shows a diagram row, with its diagram; nothing when the row's display is unknown.
struct ErxDisplayGraph {
    MdlModel& model;
    GrpGraph& graph;
};
std::optional<ErxDisplayGraph> ErxDisplayOf(ErxImportContext& context, const ErxRow& row);
// The free texts of rows of type TT_TB.
void ErxPlaceTextBlocks(ErxImportContext& context, ErxSection& section);
// Fits the symbols of every diagram of the model when the document does so, puts the link ends back, shows all.
void ErxRedrawModel(GedDocument& document);

}  // namespace qv
