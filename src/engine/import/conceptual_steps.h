// The diagram step of the conceptual import, in a file of its own.
#pragma once

#include "engine/import/context.h"

namespace qv {

[[nodiscard]] bool ErxReadDiagramIntoCdm(ErxImportContext& context);

}  // namespace qv
