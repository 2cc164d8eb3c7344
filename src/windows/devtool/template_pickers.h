// The "..." buttons beside the template lists of the edition's attribute dialogs, which choose a template of the
// template library in the template list dialog, and their "Edit Variables" buttons, which open the generator's
// editor of an object's template variables. The generator plugs that editor in; without it the buttons are grey.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qv {

class ObjHeader;

// The template chosen among those of the kind in the library (its variables expanded), starting at `current`;
// none after Cancel or when the libraries cannot be reached.
std::optional<std::string> KfPickModelTemplate(HWND owner, std::string_view library, std::string_view current,
                                               int32_t kind);

// Edits the template variables of the model (its application template) or of a table, view or reference (its
// window template). True after OK.
using KfVariableEditor = bool (*)(HWND owner, ObjHeader& object);
void KfInstallVariableEditor(KfVariableEditor editor);
bool KfHasVariableEditor();
bool KfEditTemplateVariables(HWND owner, ObjHeader& object);

}  // namespace qv
