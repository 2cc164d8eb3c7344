// Turns any bytes that a server may send as UTF-8 into code page 1252. The result is never longer than what came, and
// text of ASCII alone comes back as it was.
#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/core/strings.h"
#include "engine/dbaccess/connection.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace qv;
    const std::string_view text = StrFromBytes({data, size});
    const std::optional<std::string> converted = OdbFromUtf8(text, 1252);
    if (!converted || converted->size() > text.size()) std::abort();
    const bool ascii = std::ranges::all_of(text, [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (ascii && *converted != text) std::abort();
    return 0;
}
