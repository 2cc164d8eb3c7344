// What a table of a database has beside what a model can say of it, and so what a table made again from the model, or
// a column declared again from it, would lack.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/dbaccess/connection.h"

namespace qv {

enum class OdbExtraKind : uint8_t {
    Counter,    // AUTO_INCREMENT, AUTOINCREMENT, an identity.
    OnUpdate,   // A clause that sets the column at each update.
    Type,       // An enumeration, a set or a domain: a type that the model holds as another.
    Default,    // A default that takes from a sequence.
    Collation,  // Of a column, where it is not its table's; of a table, where it is not its database's.
    Engine,     // A table's, where it is not the server's default.
};

struct OdbTableExtra {
    std::string column;  // Empty for the table's own.
    OdbExtraKind kind = OdbExtraKind::Type;
    std::string text;  // As the server says it, in the program's code page.
};

// The table is named as a script writes it, where the server folds names as it reads them, and else bare. Nothing
// where the data source is none that this knows how to ask, or where it does not answer.
std::optional<std::vector<OdbTableExtra>> OdbReadTableExtras(OdbConnection& connection, std::string_view written,
                                                             std::string_view bare);

}  // namespace qv
