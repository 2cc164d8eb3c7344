// The writer of menu scripts: the items of a list that a script does not hold yet are merged into it, each with its
// declarations, member lines, events and its place in its container's create and destroy events, so that the tool
// reads the menu back with the new items where the list has them. The script is read once into lines with an index
// of every place the merger needs; each item then costs only the lines it adds.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/appgen/menu_items.h"
#include "engine/appgen/menu_script.h"

namespace qv {

// Every item whose type name is empty or not in the registry (the one that reading the same script left) is
// merged, in list order, and given its type name; with an empty text a new script is written for item 0 first.
// Items that the script holds are left as they are; `merged` is called after each item.
std::string AgnRebuildMenuScript(AgnMenuItems& items, std::string_view text, AgnTypeRegistry& registry,
                                 const std::function<void()>& merged = {});

// The 15 lines of a new script whose root type is this.
std::string AgnNewMenuScript(std::string_view rootType);

}  // namespace qv
