// Scripts for MariaDB and MySQL switch the connection's SQL mode to standard quotes and literals, and never back, since
// their statements must also run one by one. A run puts back the mode it found, so that the user's later queries on
// the same connection read quotes and backslashes as they did before.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/dbaccess/connection.h"

namespace qv {

// Nothing where the data source has no SQL mode, or cannot say.
std::optional<std::string> OdbReadSqlMode(OdbConnection& connection);
// Refuses, without a call, a mode that is not a list of mode names.
[[nodiscard]] bool OdbSetSqlMode(OdbConnection& connection, std::string_view mode);

}  // namespace qv
