// The conceptual editor's import of a process modeller's domains and data items (File > Import). Its menu item is
// there only where the process modeller is installed.
#pragma once

namespace qv {

// Once, at start-up.
[[nodiscard]] bool PviAddCommands();

}  // namespace qv
