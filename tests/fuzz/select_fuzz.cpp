// Parses any bytes as a SELECT. Building it again must lose nothing but white space and the case of keywords.
#include <cstdlib>

#include "engine/core/strings.h"
#include "engine/query/query.h"

namespace {

std::string Essence(std::string_view sql) {
    std::string essence = qv::StrToLower(sql);
    std::erase_if(essence, [](char c) { return qv::kBlanks.find(c) != std::string_view::npos; });
    return essence;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string_view text = qv::StrFromBytes({data, size});
    if (!Essence(qv::QryBuildSelectText(qv::QryParseSelectText(text))).ends_with(Essence(text))) std::abort();
    return 0;
}
