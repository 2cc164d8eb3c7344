// Commands of the host system's own shell, for what a Windows program cannot do there: two files whose names differ
// only in case, or a picture rendered by a host program.
#pragma once

#include <string>

namespace qv {

// Runs `command` with `/bin/sh -c` in `folder` (a Windows path) and waits for its end.
void HostShell(const std::string& folder, const std::string& command);

}  // namespace qv
