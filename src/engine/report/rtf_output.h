// RTF output for the four word processors: one document of paragraphs, tables and pictures, page by page. WORD and
// AMI Pro get section headers and footers with live date and page fields; WordPerfect and PageMaker get the bands
// written on every page. Text is measured on the printer only to keep the engine's page breaks.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/report/engine.h"

namespace qv {

std::unique_ptr<RptBackEnd> RtfMakeOutput();

// Braces and backslashes escaped, characters above 127 as \'hh, tabs and line feeds as control words.
std::string RtfEscape(std::string_view text);
void RtfAppendEscaped(std::string& out, std::string_view text);  // The same, onto the end of `out`.

}  // namespace qv
