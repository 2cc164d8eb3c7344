// The physical options dialogs: the options of one object, those of a table and its primary key, and the lists of the
// model's tablespaces and storages. Each returns true after OK; the two editors only when the text changed, for the
// caller then marks the object modified. Cancel changes nothing.
#pragma once

#include <windows.h>

#include "engine/pdm/model.h"

namespace qv {

// Set the caption's variables first.
[[nodiscard]] bool OptEditPhysicalOptions(HWND owner, const Text& caption, PdmModel& model, const DbmOptions& kind,
                                          MemBlock& options);
[[nodiscard]] bool OptEditTableOptions(HWND owner, const Text& caption, PdmTable& table);

bool OptOpenTablespacesDialog(HWND owner, PdmModel& model);
bool OptOpenStoragesDialog(HWND owner, PdmModel& model);

// Fills the physical dialogs' Options buttons and adds the commands Tablespaces and Storages. Once, at start-up.
void OptRegisterDialogs();

}  // namespace qv
