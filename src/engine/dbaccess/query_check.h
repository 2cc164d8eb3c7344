// Whether a database takes a query, asked without running it: the query is prepared and its result described, since
// some drivers find a fault only when describing. Nothing is executed, so a text that would change the database
// changes nothing.
#pragma once

#include <string_view>

#include "engine/dbaccess/connection.h"

namespace qv {

// Says so: the query is correct, or the driver's message and then that it is incorrect. A text that gives no result
// columns, such as one that is no SELECT, is incorrect.
bool OdbVerifyQuery(OdbConnection& connection, std::string_view sql);

}  // namespace qv
