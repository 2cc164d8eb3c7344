// What the edition's attribute dialogs do alike with their fields: lists that keep a stored value they cannot offer,
// and library paths, which are browsed for and must fit an attribute value.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "windows/shell/dialog_item.h"

namespace qv {

class PdmEditorState;
class PdmModel;

using KfTextChoices = std::vector<std::pair<std::string, std::string>>;  // Shown, stored.

// A stored value that the list does not offer is shown as it stands, so that OK keeps it unless the user chooses
// another.
KfTextChoices KfWithStoredValue(KfTextChoices choices, const std::string& stored);

// Offers the file that the path names, its variables expanded; a file chosen there replaces the path.
void KfBrowseLibrary(HWND owner, std::string& path);
// An attribute value holds 80 characters, so that a longer path would be cut: it is refused at its field.
[[nodiscard]] bool KfLibraryPathFits(const DlgItem& field, std::string_view path);

// The window that shows the model, whose connection the catalog links use; null without one.
PdmEditorState* KfEditorOf(const PdmModel& model);

}  // namespace qv
