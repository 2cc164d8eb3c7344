// The patch of a ViewPanel's syntax, as the generation server wrote it into the request file, before the ViewPanel
// is imported: the syntax names of its key columns are found, a detail gets its statement with retrieval arguments,
// the presentation is dropped unless the ViewPanel keeps it, and the file is written back.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/appgen/generation_model.h"

namespace qv {

// 0, or the first failing step's code: -1 the file, -2 the presentation, -3 a table's or view's key, -4 the
// detail's statement, -5 its place in the syntax, -6 the master's key, -7 a key column of a table or view that
// the syntax lacks, -8 a join column it lacks, -9 the arguments, -10 writing the file.
int32_t AgnPatchViewPanelSyntax(AgnViewPanelEntry& panel, std::string_view path);

}  // namespace qv
