// The two menus of the generated application: each is made from its template, or taken from the menu library and
// extended, with an item for every generated window in the first; the pass rebuilds each menu's script from its
// items and imports it.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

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

struct AgnContext;

AgnMenuMode AgnReadMenuModeOf(const PdmModel& model);
// The menu's flags from the model's mode and the menu's own switch; the main dialog sets them with the second.
void AgnReadMenuMode(AgnMenuRecord& menu, const PdmModel& model, bool isFirst);
void AgnSetMenuModeFlags(AgnMenuMode mode, AgnMenuRecord& menu, bool on);

// Fills the menu record of the context from the model's attributes and reads its items: from its template, or from
// the menu library (a menu that the library does not hold switches the model's menus off). The first menu gets an
// item for each generated window. False when the template cannot be read.
[[nodiscard]] bool AgnLoadMenuRecord(AgnContext& context, bool isFirst);
[[nodiscard]] bool AgnLoadMenu(AgnContext& context, AgnMenuRecord& menu, bool isFirst);

// The named menu entry of a library, or none; errors reported when asked.
std::optional<std::string> AgnExportMenuText(std::string_view library, std::string_view name, bool reportErrors);

// Replaces the menu's items by copies of the list, each item finding its window record by window name.
void AgnCopyMenuItems(AgnMenuRecord& menu, const AgnGenerationModel& generation, const AgnMenuItems& source);
// The item that opens a window: its text from the object's attribute.
AgnMenuItem AgnWindowItem(AgnObjectEntry& window);
// Under the top-level item of the menu's window position, an item for each generated window (or only for `only`)
// that has none yet. The position used, 0 when the menu has no top-level item.
int32_t AgnInsertMenuWindowItems(AgnMenuRecord& menu, const AgnGenerationModel& generation,
                                 const AgnObjectEntry* only = nullptr);
// Removes from the first menu the items of the windows that are not generated.
void AgnRemoveUnselectedWindowItems(AgnContext& context);
// Each window item's text goes to its window object's attribute.
void AgnStoreMenuItemTexts(const AgnMenuItems& items);

// Rebuilds the menu's script from its items and imports it into its library; `merged` is called after each new
// item. False, reported, when its script cannot be had or it cannot be imported.
[[nodiscard]] bool AgnGenerateMenu(AgnContext& context, AgnMenuRecord& menu, const std::function<void()>& merged = {});

}  // namespace qv
