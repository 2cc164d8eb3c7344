// The steps of opening, merging and pasting that concern sub-models and diagrams, the same for both kinds of model.
#pragma once

#include <functional>

#include "engine/core/stream.h"
#include "engine/diagram/document/document.h"

namespace qv {

// Reads the two sub-model sections if they come next. False when the file is damaged.
[[nodiscard]] bool MdlReadSubModelSections(FilStream& stream, GedDocument& document, OidMaps& maps);

// After a merge or a paste: fits the symbols if the document does so, puts link ends back, and shows the whole diagram.
void MdlShowMergedDiagram(GedDocument& document);

// The Update Graphics command: asks which symbols to make, and has the kind make them. A sub-model first gains the
// links between its members.
void MdlUpdateGraphics(GedDocument& document, const std::function<void(bool placeNodes)>& placeMissingSymbols);

}  // namespace qv
