// The display preferences and the printing scale.
#pragma once

#include <windows.h>

#include <functional>

#include "engine/diagram/editing/preferences.h"

namespace qv {

// The whole Preferences command. After OK, `storeFonts` gives the edited fonts to the model's documents:
//
//     PdmFonts fonts = document.fonts;
//     GedEditPreferences(Window(), document,
//                        {{kTableSymbol, text::kTable, {{text::kTableNameFont, fonts.tableName}, ...}}, ...},
//                        [&] { PdmSetFonts(document, fonts); });
bool GedEditPreferences(HWND owner, GedDocument& document, SymPrefList list, const std::function<void()>& storeFonts);

// Its steps. After Cancel the list is as it was made.
[[nodiscard]] bool SymPrefOpenDialog(HWND owner, SymPrefList& list);
bool SymPrefSymbolDialog(HWND owner, SymPrefList& list);
[[nodiscard]] GedColourScope GedAskColourScope(HWND owner);

// True when the print scale or the drawing's position changed.
bool GrvPrintScaleDialog(HWND owner, GedDocument& document);

}  // namespace qv
