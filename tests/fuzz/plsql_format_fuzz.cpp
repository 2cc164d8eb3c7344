// Formats any text as stored PL/SQL. Nothing of the text may be lost: taking out what the formatting adds and takes
// away (line breaks, blanks and the case of the words it breaks at) gives the same characters.
#include <cstdlib>
#include <string>

#include "engine/core/strings.h"
#include "engine/reverse/catalog/readers.h"

namespace {

std::string WithoutBlanks(std::string_view text) {
    std::string kept;
    for (const char character : text) {
        if (character != ' ' && character != '\r' && character != '\n') kept += character;
    }
    return kept;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace qv;
    const std::string_view text = StrFromBytes({data, size});
    const std::string formatted = RevOraFormatPlSql(text);
    if (StrToLower(WithoutBlanks(formatted)) != StrToLower(WithoutBlanks(text))) std::abort();
    return 0;
}
