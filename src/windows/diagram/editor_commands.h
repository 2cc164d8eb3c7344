// The commands of every graph editor.
#pragma once

#include "windows/diagram/editor_window.h"

namespace qv {

const CommandTable<GedWindow>& GedCommands();

}  // namespace qv
