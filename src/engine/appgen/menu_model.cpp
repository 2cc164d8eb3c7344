/*
 * Loads the application's two menus as item lists and later writes those lists back into menu
 * scripts. AgnLoadMenuRecord fills a record from the model's attributes, then AgnLoadMenu reads
 * the script into items, ties them to window records and, for the first menu, adds the missing
 * window items. AgnGenerateMenu fetches the script again, merges in the items it lacks and imports
 * the result. Items point at entries of the generation model, so those entries must outlive the
 * item lists.
 */
#include "engine/appgen/menu_model.h"

#include <unordered_set>

#include "engine/appgen/attribute_names.h"
#include "engine/appgen/context.h"
#include "engine/appgen/menu_merge.h"
#include "engine/appgen/object_variables.h"
#include "engine/appgen/template_variables.h"
#include "engine/core/model.h"
#include "engine/core/strings.h"
#include "engine/devtool/attributes.h"

namespace qv {
namespace {

int32_t ModelInt(const PdmModel& model, const Text& attribute, int32_t fallback) {
    return model.attributes ? KfGetAttrInt(*model.attributes, model, attribute.wording, fallback) : fallback;
}

bool ModelBool(const PdmModel& model, const Text& attribute, bool fallback) {
    return model.attributes ? KfGetAttrBool(*model.attributes, model, attribute.wording, fallback) : fallback;
}

AgnTemplate& MenuTemplate(AgnContext& context, const AgnMenuRecord& menu) {
    return context.templates[menu.templateIndex.value_or(static_cast<std::size_t>(AgnStandardTemplate::FirstMenu))];
}

// A library number that the context does not know falls back to the library with the menu role.
const std::string& MenuLibrary(const AgnContext& context, const AgnMenuRecord& menu) {
    const std::string* path = context.libraries.Get(menu.library);
    return path ? *path : context.libraries.Get(AgnLibraryRole::Menu);
}

// The script the menu is read from: its template's, or its own from the menu library.
std::optional<std::string> MenuSource(AgnContext& context, AgnMenuRecord& menu) {
    if (menu.merge) return AgnExportMenuText(MenuLibrary(context, menu), menu.entry.name, true);
    AgnTemplate& owner = MenuTemplate(context, menu);
    if (!AgnReadTemplateText(context, owner)) return std::nullopt;
    return owner.text;
}

// The order matters to the reader: an ancestor menu is looked for in the menu's own library first,
// then in the template library.
AgnMenuLibraries Libraries(const AgnContext& context, const AgnMenuRecord& menu) {
    return {MenuLibrary(context, menu), context.libraries.Get(AgnLibraryRole::Template), AgnExportMenuText};
}

}  // namespace

// A model without attributes reads as 0, None. Any other number is cast unchanged, and one that is
// neither 1 nor 2 acts like None because the callers compare with those two modes.
AgnMenuMode AgnReadMenuModeOf(const PdmModel& model) {
    return static_cast<AgnMenuMode>(ModelInt(model, text::kAgnAttrMenuMode, 0));
}

// At most one of the two flags is set, and both are cleared when `on` is false, so HasWork then
// turns false.
void AgnSetMenuModeFlags(AgnMenuMode mode, AgnMenuRecord& menu, bool on) {
    menu.generate = on && mode == AgnMenuMode::FromTemplates;
    menu.merge = on && mode == AgnMenuMode::FromLibrary;
}

void AgnReadMenuMode(AgnMenuRecord& menu, const PdmModel& model, bool isFirst) {
    const bool on =
        ModelBool(model, isFirst ? text::kAgnAttrGenerateFirstMenu : text::kAgnAttrGenerateSecondMenu, false);
    AgnSetMenuModeFlags(AgnReadMenuModeOf(model), menu, on);
}

bool AgnLoadMenuRecord(AgnContext& context, bool isFirst) {
    const PdmModel& model = *context.model;
    AgnMenuRecord& menu = isFirst ? context.FirstMenu() : context.SecondMenu();
    // The reset also drops the script text held in the entry, so in library mode AgnLoadMenu
    // exports it afresh. The fields set below must be filled before that call, which uses the
    // name, library, template and window position.
    menu = {};
    menu.entry.kind = kUlkMenu;
    menu.object = context.model;
    AgnReadMenuMode(menu, model, isFirst);
    menu.entry.name = AgnAttrText(model, isFirst ? text::kAgnAttrFirstMenuName : text::kAgnAttrSecondMenuName);
    const std::string library = AgnAttrText(model, text::kAgnAttrMenuLibrary);
    menu.library =
        library.empty() ? static_cast<std::size_t>(AgnLibraryRole::Menu) : context.libraries.FindOrAdd(library);
    menu.templateIndex =
        static_cast<std::size_t>(isFirst ? AgnStandardTemplate::FirstMenu : AgnStandardTemplate::SecondMenu);
    menu.windowPosition = ModelInt(model, text::kAgnAttrWindowItemsPosition, 1);
    return AgnLoadMenu(context, menu, isFirst);
}

// The mode comes from the model, not from the record's flags, so items are read even when the
// menu's own switch is off. With mode None the list stays empty and the result is still true.
bool AgnLoadMenu(AgnContext& context, AgnMenuRecord& menu, bool isFirst) {
    menu.items.clear();
    const AgnMenuMode mode = AgnReadMenuModeOf(*context.model);
    std::optional<std::string> text;
    if (mode == AgnMenuMode::FromLibrary) {
        // Text already held by the record is reused; AgnGenerateMenu clears it so that a later
        // load sees the imported menu.
        if (!menu.entry.text) menu.entry.text = AgnExportMenuText(MenuLibrary(context, menu), menu.entry.name, true);
        if (!menu.entry.text) {
            // The library has no such menu: the model's menus are switched off.
            if (ExaAttributeSet* set = context.model->attributes.get()) {
                std::ignore = KfSetAttrInt(*set, *context.model, text::kAgnAttrMenuMode.wording, 0);
            }
            // The mode is now 0, so reading the flags again clears both `generate` and `merge` and
            // the menu has no work left.
            AgnReadMenuMode(menu, *context.model, isFirst);
            return true;
        }
        text = menu.entry.text;
    } else if (mode == AgnMenuMode::FromTemplates) {
        AgnTemplate& owner = MenuTemplate(context, menu);
        if (owner.text.empty() && !AgnReadTemplateText(context, owner)) return false;
        text = owner.text;
    } else {
        return true;
    }
    const AgnMenuScript script = AgnReadMenuScript(*text, menu.entry.name, Libraries(context, menu));
    // The copy must come before the window items are inserted: it sets the window records by which
    // the insertion knows the windows already listed.
    AgnCopyMenuItems(menu, context.generation, script.items);
    if (isFirst) std::ignore = AgnInsertMenuWindowItems(menu, context.generation);
    return true;
}

std::optional<std::string> AgnExportMenuText(std::string_view library, std::string_view name, bool reportErrors) {
    UlkEntry entry;
    entry.name = name;
    entry.kind = kUlkMenu;
    if (!UlkExportEntry(library, entry, reportErrors)) return std::nullopt;
    return entry.text;
}

void AgnCopyMenuItems(AgnMenuRecord& menu, const AgnGenerationModel& generation, const AgnMenuItems& source) {
    menu.items = source;
    for (AgnMenuItem& item : menu.items) {
        // A window name that has no entry in the generation model must not be taken for a
        // generated window, so the record is looked up anew for every item, whatever the source
        // list held.
        item.windowRecord = item.window.empty() ? nullptr : AgnFindEntryByName(generation, item.window);
    }
}

// The type name stays empty, which marks the item as new, so that AgnRebuildMenuScript merges it
// into the script. If the window's object is gone, the item gets no text from it.
AgnMenuItem AgnWindowItem(AgnObjectEntry& window) {
    AgnMenuItem item;
    if (const ObjHeader* object = window.object.Get()) {
        AgnSetObjectVariables(*object);
        item.text = AgnAttrText(*object, text::kAgnAttrMenuItemText);
    }
    item.window = window.entry.name;
    item.windowRecord = &window;
    return item;
}

int32_t AgnInsertMenuWindowItems(AgnMenuRecord& menu, const AgnGenerationModel& generation,
                                 const AgnObjectEntry* only) {
    // Windows are matched by record, not by name or text. If A and B are generated and an item
    // already opens A, only B is added, and a second call adds nothing.
    std::unordered_set<const AgnObjectEntry*> listed;
    for (const AgnMenuItem& item : menu.items) listed.insert(item.windowRecord);
    std::vector<AgnMenuItem> windows;
    for (const auto& entry : generation.entries) {
        if (!entry->generate || (only && entry.get() != only) || listed.contains(entry.get())) continue;
        windows.push_back(AgnWindowItem(*entry));
    }
    return AgnInsertWindowItems(menu.items, windows, menu.windowPosition);
}

void AgnRemoveUnselectedWindowItems(AgnContext& context) {
    for (const auto& entry : context.generation.entries) {
        // Matching here is by window name, since that is what the items carry from their script.
        if (!entry->generate) AgnRemoveWindowItems(context.FirstMenu().items, entry->entry.name);
    }
}

void AgnStoreMenuItemTexts(const AgnMenuItems& items) {
    for (const AgnMenuItem& item : items) {
        // Items that open no known window are skipped, as are windows whose object is gone or has
        // no attributes.
        if (!item.windowRecord) continue;
        ObjHeader* object = item.windowRecord->object.Get();
        ExaAttributeSet* set = object ? PdmRoot(*object).attributes.get() : nullptr;
        if (!set) continue;
        std::ignore = ExaSetValueText(*set, *object, text::kAgnAttrMenuItemText.wording, item.text, ExaExpand::Yes);
        MdlModel& model = MdlGetRoot(object->Model());
        // The model is marked only if it is not yet modified, so a list with many windows marks it
        // once.
        if (!MdlIsModified(model)) MdlSetModified(model);
    }
}

bool AgnGenerateMenu(AgnContext& context, AgnMenuRecord& menu, const std::function<void()>& merged) {
    // Rebuilding gives new items their type names. Working on a copy keeps those names out of the
    // record, so the next run still sees the items as new and merges them into the script it
    // fetches then.
    AgnMenuItems items = menu.items;
    const std::optional<std::string> source = MenuSource(context, menu);
    if (!source) return false;
    // The registry must come from the same text that is rebuilt, because it decides which items
    // count as already present.
    AgnMenuScript script = AgnReadMenuScript(*source, menu.entry.name, Libraries(context, menu));
    std::string rebuilt = AgnRebuildMenuScript(items, *source, script.registry, merged);
    if (!menu.merge) {
        // Variables are expanded after the merge, so those in the merged lines are replaced too. A
        // menu from the library is imported without expansion.
        std::optional<std::string> expanded = AgnExpandTemplate(rebuilt, kAgnVariableMarker);
        if (!expanded) return false;
        rebuilt = std::move(*expanded);
    }
    UlkEntry entry = menu.entry;
    entry.text = std::move(rebuilt);
    const bool imported = UlkImportEntry(MenuLibrary(context, menu), entry);
    // The held text is dropped even when the import failed, so the next load in library mode
    // exports the menu again.
    menu.entry.text.reset();
    return imported;
}

}  // namespace qv
