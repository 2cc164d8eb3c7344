// The objects that have windows, and the items of the first menu that open them, as the main dialog and the menu
// items dialog make and keep them.
#pragma once

#include <vector>

#include "engine/appgen/menu_items.h"
#include "engine/core/object_list.h"

namespace qv {

class PdmModel;
struct AgnContext;
struct AgnGenerationModel;
struct AgnObjectEntry;

// The item that opens the window: the text its object gives (attribute 10137), the window's name and its record.
AgnMenuItem AgnWindowItem(const AgnObjectEntry& entry);
// The texts of the items that open windows become their objects' menu item texts.
void AgnStoreMenuItemTexts(const AgnMenuItems& items, AgnContext& context);
// Each item that names a window takes the record of that name, ignoring case, or none.
AgnMenuItems AgnLinkWindowRecords(AgnMenuItems items, const AgnGenerationModel& generation);

// The classes that have windows, and their objects in the model: tables, then views, then references.
std::vector<const ObjClassDesc*> AgnWindowClasses();
ObjList<> AgnWindowObjects(const PdmModel& model);

}  // namespace qv
