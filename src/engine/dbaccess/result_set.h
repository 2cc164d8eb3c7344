// The rows of a query as the texts that a grid shows. They are all fetched at once, so browsing asks nothing of the
// driver's cursors.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/dbaccess/statement.h"

namespace qv {

struct OdbResultColumn {
    std::string name;
    int16_t sqlType = 0;
    std::size_t displayWidth = 0;  // In characters; longer values are cut.
    bool numeric = false;
};

struct OdbResultSet {
    std::vector<OdbResultColumn> columns;
    std::vector<std::vector<std::string>> rows;  // A null is an empty text.
    bool complete = true;                        // False when a fetch failed; the connection has the error.
};

// Nothing when the statement's columns cannot be described; the connection then has the error.
[[nodiscard]] std::optional<OdbResultSet> OdbOpenResultSet(OdbConnection& connection, const OdbStatement& statement);

std::size_t OdbDisplayWidth(std::size_t precision, int16_t sqlType);

}  // namespace qv
