// The generation of a window and of the application object: a window's ViewPanels are made by the generation
// server from their statements, patched and imported, then its template is expanded twice (the "_%" references with
// the text variables, then the quoted ones with its key columns) and the window imported; the application is
// expanded from its template, imported, and its libraries recorded in the database-profile settings file.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/appgen/context.h"

namespace qv {

// 0, or a negative code that tells the failing step: -1000 plus the ViewPanel step's code, -2000 no template,
// -3000 its text, -4000 a ViewPanel missing, -5000 and -6000 the expansions, -7000 the import.
int32_t AgnGenerateWindow(AgnContext& context, AgnObjectEntry& window);
// 0 or -1.
int32_t AgnGenerateApplication(AgnContext& context);

// The values of the quoted references, from a ViewPanel's key columns. Long lists go on over lines ended by "&".
std::string AgnGetItemList(const AgnViewPanelEntry& panel);
std::string AgnQuotedKeyNames(const AgnViewPanelEntry& panel);
std::string AgnKeyTypeDigits(const AgnViewPanelEntry& panel);
// The value of a quoted reference in the window's template; none leaves it as written.
std::optional<std::string> AgnQuotedPlaceholderValue(const AgnObjectEntry& window, std::string_view name);

}  // namespace qv
