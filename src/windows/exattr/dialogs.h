// The dialogs of extended attributes, and the commands of the physical model's menu that open them. Each takes the
// model's attribute set and is true when it ended with OK.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

#include "engine/exattr/attribute_set.h"

namespace qv {

bool ExaOpenConstantsDialog(HWND owner, ExaAttributeSet& set);
// For one object type, or for all with 0.
bool ExaOpenDefsDialog(HWND owner, ExaAttributeSet& set, int32_t objectType);
// For one object, or for any with null.
bool ExaOpenValuesDialog(HWND owner, ExaAttributeSet& set, ObjHeader* object);
// A constant of the type, among those of that value when one is given. Nothing after Cancel.
std::optional<NameText> ExaChooseConstant(HWND owner, ExaAttributeSet& set, std::string_view type,
                                          std::optional<std::string_view> value);
bool ExaOpenDefaultFileDialog(HWND owner, ExaAttributeSet& set);
void ExaOpenObjectsList(HWND owner, ExaAttributeSet& set, const ExaAttribute& definition);

// The menu commands and the Extended buttons of the physical dialogs. Once, at start-up.
bool ExaRegisterCommands();

}  // namespace qv
