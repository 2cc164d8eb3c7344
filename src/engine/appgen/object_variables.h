// The message variables through which templates and attribute values speak of the object being generated: its
// label, code and name, under names of its class.
#pragma once

#include <string_view>

#include "engine/pdm/objects.h"

namespace qv {

// For a table, a view or a reference; false, and nothing set, for any other object.
bool AgnSetObjectVariables(const ObjHeader& object);
// The class of tables, references or views that the name names, in any case; 0 for none.
ClassId AgnClassOfName(std::string_view className);

}  // namespace qv
