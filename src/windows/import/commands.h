// The ERX import commands of the conceptual and the physical editor: the file chooser, the wait cursor, the import
// into the window or a new one, and the redraw that follows.
#pragma once

namespace qv {

// Once, at start-up.
[[nodiscard]] bool ErxAddImportCommands();

}  // namespace qv
