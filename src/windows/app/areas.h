// Every area of the program, in the order in which it starts. This is where areas are plugged into one another.
#pragma once

namespace qv {

// Registers classes, commands and model kinds; makes no window. The host must be installed. Stops at the first step
// that fails. Steps that have run already are not run again.
[[nodiscard]] bool AppStartAreas();
// Ends the steps that were started, last first.
void AppStopAreas();

}  // namespace qv
