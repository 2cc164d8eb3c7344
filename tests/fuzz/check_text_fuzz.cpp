// Reads any text as a check condition. The reading, and whether it is whole, is the same each time, and a condition
// with "or" outside quotes says nothing.
#include <cstdlib>

#include "engine/core/strings.h"
#include "engine/reverse/sql/check_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace qv;
    const std::string_view text = StrFromBytes({data, size});
    RevCheckValues first;
    RevParseCheckText(text, first);
    RevCheckValues second;
    RevParseCheckText(text, second, "x");
    RevCheckValues again;
    RevParseCheckText(text, again);
    if (!(first == again)) std::abort();
    if (RevCheckTextIsWhole(text) != RevCheckTextIsWhole(text)) std::abort();
    if (StrFindNoCase(text, "or") == std::string_view::npos && StrFindNoCase(text, "x") == std::string_view::npos &&
        !(second == RevCheckValues{})) {
        std::abort();
    }
    return 0;
}
