// Reports on the printer: the back end that draws each page of the report engine inside a print job, the printer's
// measures for the engine's page breaks, and the printing of plain texts from the text windows.
#pragma once

#include <windows.h>

#include <string_view>

namespace qv {

// While one lives, fonts are the printer's, for a report that uses the printer or for a dialog that offers its faces.
class RptPrinterFonts {
public:
    RptPrinterFonts();
    ~RptPrinterFonts();
    RptPrinterFonts(const RptPrinterFonts&) = delete;
    RptPrinterFonts& operator=(const RptPrinterFonts&) = delete;

private:
    bool wysiwyg_;
};

// Once, at start-up: plugs the printer into the report engine and gives the text windows their Print buttons.
[[nodiscard]] bool RptStartPrinting();

// Prints a text under the window's caption. The text's own line breaks are kept; wrap also breaks long lines.
bool RptPrintTextDocument(HWND window, std::string_view text, std::string_view header, bool wrap);

}  // namespace qv
