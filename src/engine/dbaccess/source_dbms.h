// Which DBMS a data source serves, as far as the names that its driver and its server give themselves tell: a model's
// scripts must not run on a database of another DBMS.
#pragma once

#include <string_view>

#include "engine/dbaccess/connection.h"

namespace qv {

// Whether a data source, named as its driver or its server names itself, serves the DBMS of a definition's name. A
// definition for no server that this knows, such as the one for any ODBC source, takes every source.
bool OdbSourceServesDbms(std::string_view sourceName, std::string_view dbmsName);
// The same, for the session of a connection: by the name that its server gives itself, or by its driver's where the
// server gives none. A connection without either is taken at its word.
bool OdbConnectionServesDbms(const OdbConnection& connection, std::string_view dbmsName);
// Asked before a model's script runs, whichever road chose the connection: on another DBMS than the model's target,
// the user may let it run all the same. No, the default, runs nothing.
[[nodiscard]] bool OdbMayRunOnConnection(const OdbConnection& connection, std::string_view dbmsName);

}  // namespace qv
