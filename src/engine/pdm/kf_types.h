// What the development tool's styles need to know of a physical column or domain: the tool's class of its data type,
// and the range rule that its low and high values give.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/object.h"
#include "engine/dbms/definition.h"

namespace qv {

// As the tool's catalog stores them.
enum class KfTypeClass : int16_t { Other = 80, Number = 81, Date = 82, Time = 83, DateTime = 84 };

// Through the definition's map of its types to the conceptual ones. An empty type is Other.
KfTypeClass KfClassifyDataType(const DbmDefinition& definition, std::string_view dataType);
// Of a column's or domain's data type in its model; Other for any other object.
KfTypeClass KfTypeClassOf(const ObjHeader& columnOrDomain);

// "@column >= low and @column <= high", with text values quoted; nothing without both values, or for an object that
// is no column or domain.
std::optional<std::string> KfBuildRangeRuleText(const ObjHeader& columnOrDomain);

}  // namespace qv
