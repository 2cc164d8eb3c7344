// The definition files of the databases that have no SQL: MAGIC's notation, AS/400 DDS source, and the FoxPro and
// Clipper programs that make their tables and indexes. They are read line by line; what a reader does not know is
// passed over.
#pragma once

#include <string_view>

#include "engine/reverse/run.h"

namespace qv {

// Whether the definition's scripts are in one of these notations.
bool RevIsNativeNotation(const DbmDefinition& definition);

// Reads such a script into the run's model. False when the user cancelled.
[[nodiscard]] bool RevReadNativeScript(RevRun& run, std::string_view script);

}  // namespace qv
