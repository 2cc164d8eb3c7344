// The TeamWindows repository tables as our tests and benchmarks create them: TeamWindows makes them itself, so only
// their table and column names matter.
#pragma once

#include <string>
#include <string_view>

namespace qv {

// The statements that create the four tables, each ended by ";", under the prefix ("" or an owner and a point).
std::string TwRepositoryDdl(std::string_view prefix = {});

}  // namespace qv
