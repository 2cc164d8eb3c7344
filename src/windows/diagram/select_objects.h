// Select Objects: the general chooser of a set of objects, of one class or several.
#pragma once

#include <windows.h>

#include <optional>
#include <vector>

#include "engine/core/object_list.h"
#include "engine/core/text_id.h"

namespace qv {

struct ObjSelRequest {
    std::optional<Text> title;
    std::vector<const ObjClassDesc*> classes;
    ObjList<> source;
    ObjList<> selection;
    ObjList<> excluded;      // Shown in neither list.
    bool byClass = false;    // Otherwise the user decides the order.
    bool withLinks = false;  // Links come and go with their ends.
    int helpContext = 0;     // The topic of what the choice is for; 0 for the general one.
};

// The new selection, which may be empty; nothing after Cancel.
[[nodiscard]] std::optional<ObjList<>> ObjSelectObjects(HWND owner, const ObjSelRequest& request);

}  // namespace qv
