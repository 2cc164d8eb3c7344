// Menus: the cache through which windows share them, items that show a bitmap ("#bmp NAME" in the resource), and item
// states taken from command tables.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/owned.h"
#include "windows/shell/command.h"

namespace qv {

// A cached menu loses a holder and is destroyed with the last one; any other menu is destroyed at once.
void GedReleaseMenu(HMENU menu);
using OwnedMenu = Owned<HMENU, GedReleaseMenu>;

// By resource name or decimal id. All holders share one menu; empty when there is no such resource.
OwnedMenu GedLoadMenu(std::string_view name);
OwnedMenu GedLoadMenuById(int id);

// Enables and checks every command of the menu and its popups. The window list is left to the MDI client.
void GedMenuApplyStates(HMENU menu, const std::function<CommandState(int commandId)>& stateOf);

// Copies the items of the popup at `position` of `source` to `insertPosition` of `target`, loose or as a popup.
bool GedMenuCopyPopup(HMENU target, HMENU source, int position, int insertPosition, bool asNewPopup);
void GedMenuClear(HMENU menu);
bool GedMenuIsChecked(HMENU menu, int id);
bool GedMenuIsGrayed(HMENU menu, int id);
std::string GedMenuGetText(HMENU menu, int position);
// The first popup of a menu bar, past the system menu of a maximised MDI child.
HMENU GedMenuGetFilePopup(HMENU menuBar);

}  // namespace qv
