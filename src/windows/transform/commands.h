// Generate Physical Model and Generate Conceptual Model, in the two editors.
#pragma once

namespace qv {

// Once, at start-up.
bool GenAddCommands();

}  // namespace qv
