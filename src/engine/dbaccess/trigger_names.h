// The triggers that a database holds, so that a script that drops tables can make again those that it had, and no
// others.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/dbaccess/connection.h"

namespace qv {

// The names of the triggers of the connection's database, in the program's code page. Nothing where the data source
// is none that this knows how to ask, or where it does not answer.
std::optional<std::vector<std::string>> OdbReadTriggerNames(OdbConnection& connection);

}  // namespace qv
