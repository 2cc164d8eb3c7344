// The install script: the dialogs in their order, the choices they offer, the copy and what is recorded after it.
#pragma once

namespace qv {

// Ends the process: 0 after a finished install, 1024 after a failure, 1025 after the user quit.
[[noreturn]] void StpWinMain();

}  // namespace qv
