// A plain text, such as a script, a query or the Messages, printed as a document of its own.
#pragma once

#include <string_view>

namespace qv {

// The title names the document and heads its pages unless a header is given; the text is printed as it stands.
bool RptPrintText(std::string_view title, std::string_view text, std::string_view header, bool wrap);

}  // namespace qv
