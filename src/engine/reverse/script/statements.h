// Builds a physical model from the statements of a creation script: tables with their columns and keys, references,
// indexes, views, comments, tablespaces and storages, and for the Sybase family its system procedures and its named
// defaults and rules. A statement is known by the words it begins with; one that begins otherwise is passed over, and
// nothing is ever refused with a message.
#pragma once

#include <span>
#include <string_view>

#include "engine/reverse/run.h"
#include "engine/reverse/sql/scan.h"

namespace qv {

// Whether the text begins a statement that the readers of the definition know.
bool RevStartsStatement(std::string_view text, const DbmDefinition& definition);

// Reads the statements into the run's model, reporting each table and index to the log and the progress as it goes.
// False when the user cancelled.
[[nodiscard]] bool RevReadStatements(RevRun& run, std::span<const RevStatement> statements, int32_t lineCount);

}  // namespace qv
