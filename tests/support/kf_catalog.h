// The development tool's catalog tables as our tests and benchmarks create them: the tool makes them itself, so only
// their table and column names matter.
#pragma once

#include <string>
#include <string_view>

namespace qv {

// The statements that create the five tables, each ended by ";", under the prefix ("" or an owner and a point).
std::string KfCatalogDdl(std::string_view prefix = {});

}  // namespace qv
