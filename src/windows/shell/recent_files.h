// The four files last used of each kind of model, kept in the settings as CDMFile1 ... and PDMFile1 ... The frame shows
// them at the end of the File menu: the active window's kind, or the other kind while Shift is held.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "windows/shell/model_kinds.h"

namespace qv {

// Most recent first, as the settings have them now.
std::vector<std::string> GedMruLoad(ModelKind kind);
// After a successful open or save: puts the path first and writes the list.
void GedMruAdd(ModelKind kind, std::string_view path);

// Rebuilds the items before the last one of the menu bar's File popup.
void GedMruUpdateMenu(HMENU menuBar, ModelKind kind);
// The path that a command IDM_RECENT_FILE_n stood for when a menu was last rebuilt.
std::optional<std::string> GedMruGetPath(int commandId);

}  // namespace qv
