// The item trees of the generated application's menus, as lists in tree order (item 0 the root, every item after
// its container): the insertions and deletions that the generator and the menu items dialog make, each keeping the
// containers of the items after it right.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/appgen/menu_script.h"

namespace qv {

using AgnMenuItems = std::vector<AgnMenuItem>;

// Past the item's descendants.
std::size_t AgnSubtreeEnd(const AgnMenuItems& items, std::size_t index);
// The item's children, in order.
std::vector<std::size_t> AgnChildrenOf(const AgnMenuItems& items, std::size_t parent);

// Containers at or after the place move on with the items.
void AgnInsertMenuItem(AgnMenuItems& items, std::size_t at, const AgnMenuItem& item);
// With its descendants; the containers after them move back.
void AgnRemoveMenuItem(AgnMenuItems& items, std::size_t index);

// An inherited item takes a sibling after it only at the end of its menu's own items.
bool AgnMayInsertAfter(const AgnMenuItems& items, std::size_t index);
// Whether an item of this menu, not an inherited one, opens the window.
bool AgnWindowHasItem(const AgnMenuItems& items, std::string_view window);

// New items after the item's sub-tree, or as the container's first children; the place of the first is given.
std::size_t AgnInsertItemsAfter(AgnMenuItems& items, std::size_t index, std::span<const AgnMenuItem> added);
std::size_t AgnInsertFirstChildren(AgnMenuItems& items, std::size_t parent, std::span<const AgnMenuItem> added);

// At the end of the sub-tree of the top-level item at `position` (from 1, within the top-level items there are) the
// items of the windows that no item opens yet. The position used; 0 when the menu has no top-level item.
int32_t AgnInsertWindowItems(AgnMenuItems& items, std::span<const AgnMenuItem> windows, int32_t position);
// The generated items that open the window.
void AgnRemoveWindowItems(AgnMenuItems& items, std::string_view window);

}  // namespace qv
