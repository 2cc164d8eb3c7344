// Reports on the printer: the back end that draws each page of the report engine inside a print job, the printer's
// measures for the engine's page breaks, and the printing of plain texts from the text windows.
#pragma once

#include <windows.h>

#include <string_view>

namespace qv {

// Once, at start-up: plugs the printer into the report engine and gives the text windows their Print buttons.
[[nodiscard]] bool RptStartPrinting();

// Prints a text under the window's caption. The text's own line breaks are kept; wrap also breaks long lines.
bool RptPrintTextDocument(HWND window, std::string_view text, std::string_view header, bool wrap);

}  // namespace qv
