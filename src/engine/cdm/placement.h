// Default symbols for the objects of a conceptual model that have none.
#pragma once

#include "engine/cdm/document.h"

namespace qv {

// In the document's own diagram. With `placeNodes`, entities and inheritances go in rows beside what is there; then
// every link whose two ends are shown gets a straight connector.
void CdmPlaceMissingSymbols(CdmDocument& document, bool placeNodes = true);
// The Update Graphics command.
void CdmUpdateGraphics(CdmDocument& document);

}  // namespace qv
