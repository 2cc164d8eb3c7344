// A server's catalog before and after a round trip, compared line by line: what the trip cannot carry is a known
// difference, with what the log says of it.
#pragma once

#include <algorithm>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/strings.h"
#include "support/test_database.h"

namespace qv {

struct KnownDifference {
    std::string_view server;  // A line of the server's catalog.
    std::string_view again;   // What it is after the round trip; empty when it is gone.
    std::string_view told;    // What the log says of it; empty where the server does the same as before.
};

// The rows of each query, with a line "--" after each.
inline std::string CatalogRows(TestDatabase& on, std::span<const std::string_view> queries) {
    std::string text;
    for (const std::string_view query : queries) text.append(on.ClientRows(query)).append("\n--\n");
    return text;
}

// The server's catalog as it comes back: each known difference made.
inline std::string CatalogAgain(std::string_view server, std::span<const KnownDifference> known) {
    std::string text;
    for (const std::string_view line : StrSplit(server, "\n")) {
        const auto difference = std::ranges::find(known, line, &KnownDifference::server);
        if (line.empty() || difference == known.end()) {
            text.append(line).append("\n");
        } else if (!difference->again.empty()) {
            text.append(difference->again).append("\n");
        }
    }
    return text;
}

}  // namespace qv
