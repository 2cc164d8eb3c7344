// Data types between the conceptual notation and that of a DBMS, through the two maps of its definition.
#pragma once

#include "engine/dbms/type_pattern.h"
#include "engine/modelkit/data_types.h"

namespace qv {

// A type that the map does not know stays as it is written: "A10".
DataTypeFields GenMapToPhysicalType(const TypPatternMap& conceptualToPhysical, const DataTypeFields& type);
// A type that the map does not know becomes the map's "*", or else A10.
DataTypeFields RgnMapToConceptualType(const TypPatternMap& physicalToConceptual, const DataTypeFields& type);

inline DataTypeFields DataTypeOf(const ValueSpec& values) {
    return {values.dataType, values.length, values.precision};
}

inline void SetDataType(ValueSpec& values, const DataTypeFields& type) {
    values.dataType = type.code;
    values.length = type.length;
    values.precision = type.precision;
}

}  // namespace qv
