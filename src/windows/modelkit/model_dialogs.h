// Renaming a model, with its file.
#pragma once

#include <windows.h>

#include "engine/core/model.h"
#include "windows/shell/model_kinds.h"

namespace qv {

bool KitRenameModel(HWND owner, MdlModel& model, ModelKind kind);

}  // namespace qv
