// Automatic layout of a physical diagram: loose tables in rows, then each tree of references with parents above their
// children, then the views.
#pragma once

#include "engine/pdm/document.h"

namespace qv {

// Gives a connector to each reference whose tables have symbols; with `arrange`, first gives the tables and views
// theirs, beside what is there. The graph may be any of the document's model; by default, its own.
void PdmPlaceMissingSymbols(PdmDocument& document, GrpGraph& graph, bool arrange);
inline void PdmPlaceMissingSymbols(PdmDocument& document, bool arrange = true) {
    PdmPlaceMissingSymbols(document, document.graph, arrange);
}
// Lays out anew the tables that have symbols.
void PdmArrangeTableSymbols(PdmDocument& document);
void PdmUpdateGraphics(PdmDocument& document);

}  // namespace qv
