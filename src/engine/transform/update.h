// Preserve Modifications: gives a regenerated physical model back what the user had done to the previous one.
#pragma once

#include <string_view>

#include "engine/pdm/document.h"

namespace qv {

// Generated objects are recognised by their sources, and the user's own are made anew. With `preserveGraphics`,
// sub-models, extended attributes, deletions and diagrams come back too. It asks nothing. A failure has been reported,
// and what was restored before it stays.
[[nodiscard]] bool GenUpdateFromPreviousPdm(PdmDocument& document, std::string_view path, bool preserveGraphics);

}  // namespace qv
