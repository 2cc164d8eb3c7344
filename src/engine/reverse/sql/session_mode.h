// MariaDB reads a backslash in a literal as an escape unless the session's SQL mode holds NO_BACKSLASH_ESCAPES, and a
// script may change that mode as it goes: a dump sets its own and sets the old one back, the program's scripts add the
// standard mode to the one they find. Each part of a script is read in the mode that its session has there.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "engine/dbms/sql_dialect.h"

namespace qv {

// From `begin` up to the next part, the script is read in `dialect`.
struct RevModePart {
    std::size_t begin = 0;
    const DbmDialect* dialect = nullptr;
};

// The parts of a MariaDB script, in order, the first from its start in the server's own mode. A new part begins
// after each statement that changes the session's mode, by SET sql_mode, SET SESSION sql_mode, SET @@sql_mode and the
// like, whatever value it sets: a literal, DEFAULT, the mode that the session has, a variable that saved it earlier,
// and CONCAT, CONCAT_WS and REPLACE of those. A value that the script cannot tell, as the server's global mode, leaves
// the mode as it was.
std::vector<RevModePart> RevMariaDbModeParts(std::string_view script);

}  // namespace qv
