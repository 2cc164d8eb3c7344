// The life of the process: start-up, the first model window, the message loop and shut-down.
#pragma once

#include <string_view>

namespace qv {

// Returns the exit code.
int AppWinMain(std::string_view commandLine);

// Opens the model that the command line names; else a new conceptual model, or a physical one while Shift is held.
void AppOpenFirstModel(std::string_view commandLine);

}  // namespace qv
