// The dialogs that choose a font and a colour. Each gives nothing after Cancel.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/diagram/drawing/color.h"
#include "engine/diagram/drawing/font.h"

namespace qv {

[[nodiscard]] std::optional<FntSpec> GedFontsDialog(HWND owner, const std::optional<FntSpec>& initial);
// True when the font was replaced by another.
bool GedChooseFont(HWND owner, FntFont& font);

// The lists and the sample of the Fonts dialog, for the other dialogs that choose a font. Shown, chosen.
using GedTextChoices = std::vector<std::pair<std::string, std::string>>;
GedTextChoices GedFaceChoices();
GedTextChoices GedSizeChoices(std::string_view face);  // None for a face that is not there.
// Of an owner-drawn control; blank without a font.
void GedDrawFontSample(const DRAWITEMSTRUCT& item, const std::optional<FntSpec>& font);

[[nodiscard]] std::optional<Color> ColChooseColor(HWND owner, Color initial);

}  // namespace qv
