// The working list of the display preferences: for each symbol class that an editor offers, the size and colours of new
// symbols and the fonts of its texts. Nothing changes until the list is applied.
#pragma once

#include <vector>

#include "engine/diagram/document/document.h"

namespace qv {

struct SymPrefFont {
    SymPrefFont(const Text& fontLabel, FntFont& editedFont)
        : label(fontLabel), font(&editedFont), original(editedFont) {}

    Text label;
    FntFont* font;  // In the editor's copy of its fonts, which it stores after OK.
    FntFont original;
};

struct SymPrefEntry {
    // A class that is not registered has no size, and is never applied.
    SymPrefEntry(int32_t symbolClass, const Text& className, std::vector<SymPrefFont> classFonts = {});

    Text name;
    std::vector<SymPrefFont> fonts;
    SymClass saved;
    SymClass edited;
    bool changed = false;  // It is to be stored even if it is as it was.
};

using SymPrefList = std::vector<SymPrefEntry>;

void SymPrefRevert(SymPrefList& list);
// The built-in sizes and the original fonts; colours stay.
void SymPrefRestoreBuiltin(SymPrefList& list);
// Gives the changed classes their values and stores these in the settings.
void SymPrefApply(const SymPrefList& list);
bool SymPrefChangesColours(const SymPrefList& list);

enum class GedColourScope { AllSymbols, SelectedSymbols, NewSymbols };

// Carries the documents' fonts and the changed colours to the symbols of every diagram of the model.
void GedApplyPreferences(GedDocument& document, const SymPrefList& list, GedColourScope scope);

// Lowers the print scale and moves the drawing until it lies on one page. True when either changed.
bool GrvFitPrintScale(GedDocument& document);

}  // namespace qv
