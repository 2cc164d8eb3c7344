/*
 * Keeps edited class settings beside the saved ones and carries out the difference. Reverting and
 * restoring work on the list, and write fonts through its pointers at once. SymPrefApply then
 * changes the registered classes, while GedApplyPreferences changes symbols that already exist;
 * neither alters the list, so both see the same differences in either order. Fitting the print
 * scale stands apart: it first reduces the scale and then, if still needed, centres the drawing on
 * the page.
 */
#include "engine/diagram/editing/preferences.h"

#include "engine/core/messages.h"

namespace qv {

namespace text {
inline constexpr Text kPrintScaleTooSmall{
    24004, "The printer scale is too small (<20%), the graphics can not be reduced to one page."};
}  // namespace text

namespace {

bool ChangesColours(const SymPrefEntry& entry) {
    return entry.edited.penColor != entry.saved.penColor || entry.edited.backColor != entry.saved.backColor ||
           entry.edited.textColor != entry.saved.textColor;
}

void RestoreFonts(SymPrefEntry& entry) {
    for (SymPrefFont& font : entry.fonts) *font.font = font.original;
}

// Only colours that were edited are set. If just the pen colour differs, a symbol's own brush and
// text colour survive.
void ApplyColours(SymSymbol& symbol, const SymPrefEntry& entry) {
    const SymClass& edited = entry.edited;
    if (edited.backColor != entry.saved.backColor)
        SymSetBrush(symbol, GdiGetBrush(GdiBrushStyle::Solid, edited.backColor));
    if (edited.penColor != entry.saved.penColor) SymSetPenColor(symbol, edited.penColor);
    if (edited.textColor != entry.saved.textColor) SymSetTextColor(symbol, edited.textColor);
}

// The members of a selected group count as selected.
bool IsInScope(const SymSymbol& symbol, GedColourScope scope) {
    // NewSymbols yields false for each symbol, so existing ones keep their colours; only
    // SelectedSymbols goes on to search the parents.
    if (scope != GedColourScope::SelectedSymbols) return scope == GedColourScope::AllSymbols;
    const SymSymbol* holder = &symbol;
    while (holder && !holder->IsSelected()) holder = holder->Parent();
    return holder != nullptr;
}

}  // namespace

SymPrefEntry::SymPrefEntry(int32_t symbolClass, const Text& className, std::vector<SymPrefFont> classFonts)
    : name(className), fonts(std::move(classFonts)) {
    const SymClass* registered = SymFindClass(symbolClass);
    saved = edited = registered ? *registered : SymClass{.id = symbolClass};
}

void SymPrefRevert(SymPrefList& list) {
    for (SymPrefEntry& entry : list) {
        RestoreFonts(entry);
        entry.edited = entry.saved;
        entry.changed = false;
    }
}

void SymPrefRestoreBuiltin(SymPrefList& list) {
    for (SymPrefEntry& entry : list) {
        RestoreFonts(entry);
        entry.edited.size = entry.saved.builtinSize;
        entry.changed = true;
    }
}

void SymPrefApply(const SymPrefList& list) {
    for (const SymPrefEntry& entry : list) {
        SymClass* registered = SymFindClass(entry.saved.id);
        // The class is looked up afresh, and an entry without one is skipped. Fonts don't count as
        // a change here.
        if (!registered || !(entry.changed || entry.edited.size != entry.saved.size || ChangesColours(entry))) continue;
        *registered = entry.edited;
        SymSaveClassSettings(*registered);
    }
}

bool SymPrefChangesColours(const SymPrefList& list) {
    return std::ranges::any_of(list, ChangesColours);
}

void GedApplyPreferences(GedDocument& document, const SymPrefList& list, GedColourScope scope) {
    for (GrpGraph* graph : GrpAllGraphs(document.model)) {
        // A diagram without a document of its own takes its fonts from the one passed in.
        GedDocument& shownIn = graph->document ? *graph->document : document;
        const GedRedrawPause pause(shownIn);
        SymEach(GrpListDeep(*graph), [&](SymSymbol& symbol) {
            // Fonts go to every symbol that is no container, whatever the list and scope say;
            // these govern colours alone.
            if (!symbol.AsContainer()) SymApplyWindowFonts(shownIn, symbol);
            const auto entry = std::ranges::find(list, symbol.Class().id, [](const auto& e) { return e.saved.id; });
            if (entry != list.end() && IsInScope(symbol, scope)) ApplyColours(symbol, *entry);
        });
    }
}

bool GrvFitPrintScale(GedDocument& document) {
    constexpr float kFill = 0.95F;
    constexpr float kLeastScale = kMinPrintPercent / 100.0F;
    const GeoRect content = document.graph.GetBounds();
    // An empty or flat drawing can't be fitted, and its extent is a divisor below.
    if (GeoRectWidth(content) <= 1 || GeoRectHeight(content) <= 1) return false;

    const auto room = [&](auto side) {
        return static_cast<float>(side(GedPageRect(document))) / static_cast<float>(side(content));
    };
    // The tighter side decides. At scale 1.0, with a page of 2000 by 3000 and a drawing of 4000 by
    // 3000, the ratios are 0.5 and 1, giving 0.5 * 0.95 = 0.475.
    const float fitting = document.printScale * std::min(room(GeoRectWidth), room(GeoRectHeight)) * kFill;
    if (fitting < kLeastScale) MsgInfo(text::kPrintScaleTooSmall);
    // Only a reduction is taken: a drawing that fits at more than 100 % keeps its scale.
    const bool rescaled = fitting < 1.0F;
    if (rescaled) GedSetPrintScale(document, std::max(fitting, kLeastScale));

    // Read again, because the page rectangle may have changed with the scale.
    const GeoRect page = GedPageRect(document);
    if (GeoRectContainsRect(page, content)) return rescaled;
    GedUndoClearAll(document);
    const GedRedrawPause pause(document);
    GrpMoveSymbols(GrpList(document.graph), GeoRectCenter(page) - GeoRectCenter(content));
    return true;
}

}  // namespace qv
