// The commands of the Sub-Model menu.
#pragma once

#include <span>

#include "windows/modelkit/model_window.h"

namespace qv {

std::span<const Command<ModelWindow>> SubCommands();

// Asks for a sub-model, and whether it is really to go. True when it went.
bool SubDeleteChosen(HWND owner, const MdlModel& model);

}  // namespace qv
