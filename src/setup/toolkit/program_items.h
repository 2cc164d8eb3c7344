// What setup leaves in the user's desktop: the Start-menu folder with the product's items, and the file classes that
// open conceptual and physical models with the program.
#pragma once

#include <string_view>

#include "setup/install/install_state.h"

namespace qv {

inline constexpr std::string_view kStpGroupName = "Q-Vantelor Studio";

// The items whose file is there; one of the same caption is replaced. False when the folder or an item could not be
// made.
[[nodiscard]] bool StpCreateProgramGroup(const StpInstallState& state);
// For the user alone, so that no administrator is needed.
[[nodiscard]] bool StpRegisterFileClasses(const StpInstallState& state);

}  // namespace qv
