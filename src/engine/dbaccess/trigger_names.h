// The triggers that a database holds, so that a script that drops tables can make again those that it had, and no
// others, and can stop before it drops one that it cannot make again.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/dbaccess/connection.h"

namespace qv {

struct OdbTrigger {
    std::string name;
    std::string table;  // The table that it fires on, as the catalog keeps its name.
};

// The triggers of the connection's database, in the program's code page. Nothing where the data source is none that
// this knows how to ask, or where it does not answer.
std::optional<std::vector<OdbTrigger>> OdbReadTriggers(OdbConnection& connection);

// Their names alone.
std::optional<std::vector<std::string>> OdbReadTriggerNames(OdbConnection& connection);

}  // namespace qv
