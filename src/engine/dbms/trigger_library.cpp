/*
 * Keeps the template items of triggers and procedures and decides which of an item's three texts
 * applies. A library starts empty, and TrgEnsureItems gives it the standard items, after which
 * texts are copied in from another library or set one by one. Readers go through kTexts, whose
 * order from Current Model down to Definition sets the precedence. Edits pass through
 * TrgSetItemTextOfKind, which stores the text and then normalises the item, so that an override
 * that changes nothing does not stay behind. An empty string means that a text is absent, and much
 * of the logic rests on that.
 */
#include "engine/dbms/trigger_library.h"

#include "engine/core/strings.h"

namespace qv {
namespace {

std::vector<TrgTemplateItem> StandardItems() {
    using enum TrgUse;
    // The scoped enum has no built-in | operator, so the left operand in the table below has to be
    // a Flags value.
    constexpr Flags<TrgUse> kPerTable = PerTable;
    constexpr Flags<TrgUse> kOnInsert{InsertTrigger, InsertProc};
    constexpr Flags<TrgUse> kOnUpdate{UpdateTrigger, UpdateProc};
    constexpr Flags<TrgUse> kOnDelete{DeleteTrigger, DeleteProc};
    // CustomProc is 0x0F0, whose bits include those of InsertProc, UpdateProc and DeleteProc
    // (0x010, 0x020, 0x040), so these three need no mention here.
    constexpr Flags<TrgUse> kAnywhere{InsertTrigger, UpdateTrigger, DeleteTrigger, CustomProc, CustomFunc};
    return {
        {"InsertTriggerName", {3361, "Insert trigger name"}, kPerTable | InsertTrigger},
        {"InsertTrigger", {3362, "Insert trigger template"}, kPerTable | InsertTrigger},
        {"UpdateTriggerName", {3363, "Update trigger name"}, kPerTable | UpdateTrigger},
        {"UpdateTrigger", {3364, "Update trigger template"}, kPerTable | UpdateTrigger},
        {"DeleteTriggerName", {3365, "Delete trigger name"}, kPerTable | DeleteTrigger},
        {"DeleteTrigger", {3366, "Delete trigger template"}, kPerTable | DeleteTrigger},
        {"InsertProcName", {3367, "Insert procedure name"}, kPerTable | InsertProc},
        {"InsertProc", {3368, "Insert procedure template"}, kPerTable | InsertProc},
        {"UpdateProcName", {3369, "Update procedure name"}, kPerTable | UpdateProc},
        {"UpdateProc", {3370, "Update procedure template"}, kPerTable | UpdateProc},
        {"DeleteProcName", {3371, "Delete procedure name"}, kPerTable | DeleteProc},
        {"DeleteProc", {3372, "Delete procedure template"}, kPerTable | DeleteProc},
        {"CustomProc", {3373, "User-defined procedure template"}, CustomProc},
        {"CustomFunc", {3374, "User-defined function template"}, CustomFunc},
        {"InsertChildParentExist", {3375, "Parent must exist when inserting a child constraint"}, kOnInsert},
        {"UpdateChildParentExist", {3376, "Parent must exist when updating a child constraint"}, kOnUpdate},
        {"UpdateChildChangeParent", {3377, "Cannot change parent constraint"}, kOnUpdate},
        {"UpdateParentRestrict", {3378, "Update restrict constraint"}, kOnUpdate},
        {"UpdateParentCascade", {3379, "Update cascade constraint"}, kOnUpdate},
        {"DeleteParentRestrict", {3380, "Delete restrict constraint"}, kOnDelete},
        {"DeleteParentCascade", {3381, "Delete cascade constraint"}, kOnDelete},
        {"DeleteParentSetNull", {3382, "Delete set null constraint"}, kOnDelete},
        {"UpdateChangeColumn", {3383, "Cannot modify column constraint"}, kOnUpdate},
        {"DeclInsertChildParentExist", {3384, "Declaration for InsertChildParentExist"}, kOnInsert},
        {"DeclUpdateChildParentExist", {3385, "Declaration for UpdateChildParentExist"}, kOnUpdate},
        {"DeclUpdateChildChangeParent", {3386, "Declaration for UpdateChildChangeParent"}, kOnUpdate},
        {"DeclUpdateParentRestrict", {3387, "Declaration for UpdateParentRestrict"}, kOnUpdate},
        {"DeclUpdateParentCascade", {3388, "Declaration for UpdateParentCascade"}, kOnUpdate},
        {"DeclDeleteParentRestrict", {3389, "Declaration for DeleteParentRestrict"}, kOnDelete},
        {"DeclDeleteParentCascade", {3390, "Declaration for DeleteParentCascade"}, kOnDelete},
        {"DeclDeleteParentSetNull", {3391, "Declaration for DeleteParentSetNull"}, kOnDelete},
        {"DeclUpdateChangeColumn", {3392, "Declaration for UpdateChangeColumn"}, kOnUpdate},
        {"UseErrorMsgText", {3393, "Error handling without message table"}, kAnywhere},
        {"UseErrorMsgTable", {3394, "Error handling using a message table"}, kAnywhere},
    };
}

// From the text that wins to the one that it falls back on last.
constexpr std::pair<TrgTextKind, std::string TrgTemplateItem::*> kTexts[] = {
    {TrgTextKind::CurrentModel, &TrgTemplateItem::modelText},
    {TrgTextKind::AllModels, &TrgTemplateItem::allModelsText},
    {TrgTextKind::Definition, &TrgTemplateItem::definitionText},
};

// The character 0x1A counts as white space here, and an empty text is blank too, because the
// search then finds nothing.
bool IsBlank(std::string_view text) {
    return text.find_first_not_of(" \t\r\n\x1A") == std::string_view::npos;
}

bool ModelTextMatters(const TrgTemplateItem& item) {
    if (item.modelText.empty() || TrgTextsEqual(item.modelText, item.definitionText)) return false;
    return item.allModelsText.empty() || !TrgTextsEqual(item.modelText, item.allModelsText);
}

}  // namespace

void TrgEnsureItems(TrgTemplateLibrary& library) {
    // Only an empty library is filled, so a repeated call neither loses texts already stored nor
    // invalidates pointers to items.
    if (library.items.empty()) library.items = StandardItems();
}

// The pointer leads into the library's vector, so it holds only until items are added, removed or
// replaced.
const TrgTemplateItem* TrgFindTemplateItem(const TrgTemplateLibrary& library, std::string_view name) {
    const auto found = std::ranges::find(library.items, name, &TrgTemplateItem::name);
    return found == library.items.end() ? nullptr : &*found;
}

TrgTemplateItem* TrgFindTemplateItem(TrgTemplateLibrary& library, std::string_view name) {
    // as_const selects the const overload; without it this function would call itself for ever.
    // Casting const away is valid because the library came in as non-const.
    return const_cast<TrgTemplateItem*>(TrgFindTemplateItem(std::as_const(library), name));
}

void TrgTransferItemTexts(TrgTemplateLibrary& target, const TrgTemplateLibrary& source, Flags<TrgTextKind> kinds) {
    for (const TrgTemplateItem& from : source.items) {
        TrgTemplateItem* to = TrgFindTemplateItem(target, from.name);
        for (const auto& [kind, text] : kTexts) {
            // Items unknown to the target are skipped, and an empty source text does not erase the
            // target's. The strings are written directly, so state and modified stay as they were
            // and nothing is normalised.
            if (to && kinds.Has(kind) && !(from.*text).empty()) to->*text = from.*text;
        }
    }
}

TrgItemText TrgGetItemTextOfKind(const TrgTemplateItem& item, TrgTextKind kind, bool fallback) {
    for (const auto& [candidate, text] : kTexts) {
        // This relies on the numeric order of TrgTextKind, 1 < 2 < 4. Asked for AllModels with
        // fallback, it passes over CurrentModel, tries AllModels and then Definition. The result
        // names the kind that supplied the text, and its view points into the item.
        const bool eligible = candidate == kind || (fallback && candidate < kind);
        if (eligible && !(item.*text).empty()) return {item.*text, candidate};
    }
    return {{}, kind};
}

TrgItemText TrgGetEffectiveText(const TrgTemplateItem& item) {
    const TrgItemText found = TrgGetItemTextOfKind(item, TrgTextKind::CurrentModel, true);
    // With no text at all, the search would report CurrentModel, the kind asked for; the default
    // result reports Definition instead.
    return found.text.empty() ? TrgItemText{} : found;
}

std::string_view TrgGetItemText(const TrgTemplateLibrary& library, std::string_view name) {
    const TrgTemplateItem* item = TrgFindTemplateItem(library, name);
    return item ? TrgGetEffectiveText(*item).text : std::string_view();
}

void TrgSetItemModelText(TrgTemplateItem& item, std::string_view text) {
    if (item.modelText.empty()) {
        item.state.Clear(TrgState::Deleted);
        // Only an item without any remaining state becomes New. One that still carries
        // ReadFromFile, for example, had its text deleted and now gets one again, so it is merely
        // Changed.
        if (!text.empty() && item.state.IsEmpty()) item.state.Set(TrgState::New);
    }
    item.state.Set(text.empty() ? TrgState::Deleted : TrgState::Changed);
    // Assigned last, because the test at the top needs to see the old text.
    item.modelText = text;
}

void TrgSetItemTextOfKind(TrgTemplateItem& item, std::string_view text, TrgTextKind kind) {
    if (kind == TrgTextKind::CurrentModel) {
        TrgSetItemModelText(item, text);
    } else if (kind == TrgTextKind::Definition) {
        item.definitionText = text;
    } else if (!TrgTextsEqual(text, item.allModelsText)) {
        item.allModelsText = text;
        item.modified = true;
    }
    // Needed for every kind: a new definition text, too, can make an existing override redundant.
    TrgNormaliseItem(item);
}

bool TrgTextsEqual(std::string_view a, std::string_view b) {
    // Blank texts are settled first: two blank ones are equal whatever they consist of, and a
    // blank one never equals one with content.
    if (IsBlank(a) || IsBlank(b)) return IsBlank(a) == IsBlank(b);
    return StrEqualNoCase(StrSqueezeBlanks(a), StrSqueezeBlanks(b));
}

bool TrgAllModelsTextMatters(const TrgTemplateItem& item) {
    return !item.allModelsText.empty() && !TrgTextsEqual(item.allModelsText, item.definitionText);
}

bool TrgIsItemOverridden(const TrgTemplateItem& item) {
    return ModelTextMatters(item) || TrgAllModelsTextMatters(item);
}

void TrgNormaliseItem(TrgTemplateItem& item) {
    if (ModelTextMatters(item)) return;
    // The setter is used so that the state records the deletion. The check before it keeps an item
    // that had no model text from being marked Deleted.
    if (!item.modelText.empty()) TrgSetItemModelText(item, {});
    if (!TrgAllModelsTextMatters(item)) item.allModelsText.clear();
}

}  // namespace qv
