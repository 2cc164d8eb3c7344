// The ERX import into a conceptual model: entities, data items and their attributes, relationships, inheritances,
// domains and business rules; subject areas become sub-models with diagrams.
#pragma once

#include <string_view>

#include "engine/cdm/document.h"

namespace qv {

// Into the document's model, which the caller has made sure is empty. Runs to its end or to its first failure, which
// it does not report; what was made before a failure stays. On success the diagrams are redrawn.
[[nodiscard]] bool ErxImportIntoCdm(CdmDocument& document, std::string_view file);

}  // namespace qv
