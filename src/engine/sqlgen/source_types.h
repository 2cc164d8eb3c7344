// The data types that a connected data source reports, and the nearest of them to a type of the model. A script that
// is executed at once, or written in ODBC syntax, uses these.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/dbaccess/connection.h"
#include "engine/dbms/type_pattern.h"
#include "engine/modelkit/data_types.h"

namespace qv {

// Empty when there is no connection, or after an error, which is reported.
TypTypeList TypReadOdbcTypeInfo(OdbConnection& connection);
TypTypeList TypLoadOdbcTypeList(const MdlModel& model);

// The type as the data source writes it, when it has one of that name.
std::optional<std::string> TypFindSourceType(const TypTypeList& types, std::string_view typeText);
// The nearest type to a conceptual one; nothing when none fits.
std::optional<std::string> TypChooseSourceType(const TypTypeList& types, const DataTypeFields& conceptual);

// The model's own text when the list is empty or nothing fits. The map is that of the model's own definition.
std::string TypMapTypeForDataSource(const TypTypeList& types, const TypPatternMap& physicalToConceptual,
                                    const ValueSpec& values);

}  // namespace qv
