// The items of the generated application's first menu, dialog 1003.
#pragma once

#include <windows.h>

namespace qv {

struct AgnContext;

// True after OK: the first menu has the items as edited, and the objects of its window items their texts.
bool AgnRunMenuItemsDialog(HWND owner, AgnContext& context);

}  // namespace qv
