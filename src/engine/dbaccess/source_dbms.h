// Which DBMS a data source serves, as far as the names that its driver and its server give themselves tell: a model's
// scripts must not run on a database of another DBMS.
#pragma once

#include <string_view>

namespace qv {

// Whether a data source, named as its driver or its server names itself, serves the DBMS of a definition's name. A
// definition for no server that this knows, such as the one for any ODBC source, takes every source.
bool OdbSourceServesDbms(std::string_view sourceName, std::string_view dbmsName);

}  // namespace qv
