// The physical editor's commands that write scripts, or change what they are written for.
#pragma once

namespace qv {

// Once, at start-up.
[[nodiscard]] bool SqlRegisterCommands();

}  // namespace qv
