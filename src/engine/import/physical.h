// The ERX import into a physical model: tables from entities, columns, references with their joins, domains,
// business rules, indexes and alternate keys, tablespaces, storages and physical options, scripts, sub-models and the
// diagram. The file's DBMS becomes the model's.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/pdm/document.h"

namespace qv {

// Into the document's model, which the caller has made sure is empty. Runs to its end or to its first failure, which
// it does not report; what was made before a failure stays. On success the diagrams are redrawn.
[[nodiscard]] bool ErxImportIntoPdm(PdmDocument& document, std::string_view file);

// The rule of a PARENT_DELETE_RULE or PARENT_UPDATE_RULE keyword; 0 for one that names none.
int32_t ErxReferentialAction(std::string_view keyword);

}  // namespace qv
