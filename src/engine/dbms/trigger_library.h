// The named templates from which triggers and procedures are generated, and the help that their editors offer. An item
// has up to three texts: the definition file's, the user's for all models, and the current model's. The last one wins.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/flags.h"
#include "engine/core/text_id.h"

namespace qv {

// The first three are what a model file stores in its "@" column.
enum class TrgState : int32_t { New = 1, Changed = 2, Deleted = 4, ReadFromFile = 0x10 };

// What an item is used for.
enum class TrgUse : int32_t {
    InsertTrigger = 0x001,
    UpdateTrigger = 0x002,
    DeleteTrigger = 0x004,
    InsertProc = 0x010,
    UpdateProc = 0x020,
    DeleteProc = 0x040,
    CustomProc = 0x0F0,
    CustomFunc = 0x100,
    PerTable = 0x1000,  // The name or the body of a table's trigger or procedure.
    Zoomed = 0x4000,    // Open in the zoom editor, and meanwhile left out of item lists.
};

enum class TrgTextKind : int32_t { Definition = 1, AllModels = 2, CurrentModel = 4 };

// An empty text is an absent one.
struct TrgTemplateItem {
    std::string_view name;
    Text description;
    Flags<TrgUse> uses;
    Flags<TrgState> state{};  // Of the Current Model text.
    std::string definitionText{};
    std::string allModelsText{};
    std::string modelText{};
    bool modified = false;  // The All Models text changed since the definition was read.
};

// Without items until the definition file turns out to have keys beyond its keywords.
struct TrgTemplateLibrary {
    std::vector<TrgTemplateItem> items;
};

void TrgEnsureItems(TrgTemplateLibrary& library);

// Names are compared exactly.
TrgTemplateItem* TrgFindTemplateItem(TrgTemplateLibrary& library, std::string_view name);
const TrgTemplateItem* TrgFindTemplateItem(const TrgTemplateLibrary& library, std::string_view name);

// Gives the target's items the texts of those kinds that their namesakes in the source have.
void TrgTransferItemTexts(TrgTemplateLibrary& target, const TrgTemplateLibrary& source, Flags<TrgTextKind> kinds);

struct TrgItemText {
    std::string_view text;
    TrgTextKind kind = TrgTextKind::Definition;
};

// With fallback, a missing text is replaced by the next lower one that exists.
TrgItemText TrgGetItemTextOfKind(const TrgTemplateItem& item, TrgTextKind kind, bool fallback);
TrgItemText TrgGetEffectiveText(const TrgTemplateItem& item);

// The effective text of the named item; empty when there is none.
std::string_view TrgGetItemText(const TrgTemplateLibrary& library, std::string_view name);

// Stores the Current Model text as it is, and keeps the item's state in step.
void TrgSetItemModelText(TrgTemplateItem& item, std::string_view text);

// Stores a text that the user edited, then drops the overrides that change nothing.
void TrgSetItemTextOfKind(TrgTemplateItem& item, std::string_view text, TrgTextKind kind);

// Equal but for letter case and white space.
bool TrgTextsEqual(std::string_view a, std::string_view b);

// Whether the item has an All Models text that differs from its definition text.
bool TrgAllModelsTextMatters(const TrgTemplateItem& item);

// Whether an override makes the item differ from its definition: the "Modified" mark of the dialogs.
bool TrgIsItemOverridden(const TrgTemplateItem& item);

// Drops the overrides that change nothing.
void TrgNormaliseItem(TrgTemplateItem& item);

// A variable, with its percent signs, or a macro, with its leading period.
struct TrgHelpEntry {
    std::string_view text;
    Text description;
    Text syntax{};  // What the editor inserts for a macro.

    constexpr bool IsMacro() const { return !syntax.wording.empty(); }
};

std::span<const TrgHelpEntry> TrgHelpEntries();
const TrgHelpEntry* TrgFindHelpEntry(std::string_view text);

}  // namespace qv
