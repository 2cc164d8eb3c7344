// The dialogs that choose a font and a colour. Each gives nothing after Cancel.
#pragma once

#include <windows.h>

#include <optional>

#include "engine/diagram/drawing/color.h"
#include "engine/diagram/drawing/font.h"

namespace qv {

[[nodiscard]] std::optional<FntSpec> GedFontsDialog(HWND owner, const std::optional<FntSpec>& initial);
// True when the font was replaced by another.
bool GedChooseFont(HWND owner, FntFont& font);

[[nodiscard]] std::optional<Color> ColChooseColor(HWND owner, Color initial);

}  // namespace qv
