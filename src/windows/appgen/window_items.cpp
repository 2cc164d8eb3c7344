/*
 * Lists the objects that have windows and carries menu item texts between them and the menu items.
 * AgnWindowItem reads an object's text into a new item, AgnStoreMenuItemTexts writes the texts
 * back through the item's windowRecord, and AgnLinkWindowRecords finds that record by the window's
 * name. An item does not own its record, so the entry has to outlive it.
 */
#include "windows/appgen/window_items.h"

#include "engine/appgen/attribute_names.h"
#include "engine/appgen/context.h"
#include "engine/appgen/object_variables.h"
#include "engine/exattr/attribute_set.h"
#include "engine/pdm/objects.h"

namespace qv {

std::vector<const ObjClassDesc*> AgnWindowClasses() {
    return {&PdmTable::kClass, &PdmView::kClass, &PdmReference::kClass};
}

ObjList<> AgnWindowObjects(const PdmModel& model) {
    ObjList<> objects;
    for (PdmTable& table : MdlListOfClass<PdmTable>(model)) objects.Append(table);
    for (PdmView& view : MdlListOfClass<PdmView>(model)) objects.Append(view);
    for (PdmReference& reference : MdlListOfClass<PdmReference>(model)) objects.Append(reference);
    return objects;
}

AgnMenuItem AgnWindowItem(const AgnObjectEntry& entry) {
    AgnMenuItem item;
    if (const ObjHeader* object = entry.object.Get()) {
        // Comes first, so that the variables are this object's when its text is read.
        std::ignore = AgnSetObjectVariables(*object);
        item.text = AgnAttrText(*object, text::kAgnAttrMenuItemText);
    }
    item.window = entry.entry.name;
    item.windowRecord = const_cast<AgnObjectEntry*>(&entry);
    return item;
}

void AgnStoreMenuItemTexts(const AgnMenuItems& items, AgnContext& context) {
    ExaAttributeSet* set = context.model->attributes.get();
    if (!set) return;
    bool stored = false;
    for (const AgnMenuItem& item : items) {
        // Items that open no window, or whose object is gone, have nowhere to keep a text.
        ObjHeader* object = item.windowRecord ? item.windowRecord->object.Get() : nullptr;
        if (!object) continue;
        // The operator does not short-circuit, so the texts after the first stored one are written
        // too.
        stored |= ExaSetValueText(*set, *object, text::kAgnAttrMenuItemText.wording, item.text, ExaExpand::Yes);
    }
    if (stored) ExaSetModelModified(*set);
}

AgnMenuItems AgnLinkWindowRecords(AgnMenuItems items, const AgnGenerationModel& generation) {
    for (AgnMenuItem& item : items) {
        // An empty name drops any earlier link without a search.
        item.windowRecord =
            std::string_view(item.window).empty() ? nullptr : AgnFindEntryByName(generation, item.window);
    }
    return items;
}

}  // namespace qv
