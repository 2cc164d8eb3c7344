// Creation and alteration scripts switch a connection's checks of foreign keys off while tables come and go, and on
// again at their end. A run that stops early puts back what it found, so that the connection never goes on taking rows
// that refer to nothing.
#pragma once

#include <optional>

#include "engine/dbaccess/connection.h"

namespace qv {

// Nothing where the data source has no such switch on its connections, or cannot say.
std::optional<bool> OdbReadForeignKeyChecks(OdbConnection& connection);
[[nodiscard]] bool OdbSetForeignKeyChecks(OdbConnection& connection, bool on);

}  // namespace qv
