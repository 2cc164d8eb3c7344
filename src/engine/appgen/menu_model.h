// The two menus of the generated application: each is made from its template, or taken from the menu library and
// extended, with an item for every generated window in the first; the pass rebuilds each menu's script from its
// items and imports it.
#pragma once

#include <cstdint>

#include "engine/appgen/generation_model.h"
#include "engine/appgen/menu_items.h"

namespace qv {

// The record's `generate` says that the menu is made from its template.
struct AgnMenuRecord : AgnRecord {
    AgnMenuItems items;
    bool merge = false;          // Taken from the menu library and extended.
    int32_t windowPosition = 1;  // The top-level item, from 1, under which window items go.
    bool HasWork() const { return generate || merge; }
};

// The menu mode of the model's attribute: 1 from the templates, 2 from the menu library; menus are not made
// otherwise.
enum class AgnMenuMode : int32_t { None = 0, FromTemplates = 1, FromLibrary = 2 };

}  // namespace qv
