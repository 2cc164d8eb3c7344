// Printing a diagram, or its selection, on as many pages as it takes at the document's print scale.
#pragma once

#include <windows.h>

#include <string_view>

#include "engine/diagram/document/document.h"
#include "engine/diagram/symbols/arrange.h"

namespace qv {

// The control VxtSelPage, which shows the pages over a miniature of the diagram.
[[nodiscard]] bool GprRegisterSelPage();

// Asks which pages, and how. True when they were printed.
bool GprPrintGraph(HWND owner, std::string_view title, const GedDocument& document, GrpScope scope);

}  // namespace qv
