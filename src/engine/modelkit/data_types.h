// The standard data types of conceptual models, which the generation translates for each DBMS and back.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/modelkit/value_spec.h"

namespace qv {

enum class TypeLength { None, Optional, Required };

struct CdmStdDataType {
    std::string_view code;
    TypeLength length = TypeLength::None;
    bool takesPrecision = false;  // A precision is never required.

    bool TakesLength() const { return length != TypeLength::None; }
};

// In the order of the buttons of the Standard Data Types dialog.
std::span<const CdmStdDataType> CdmStdDataTypes();

// A type as three fields. A length or precision of 0 is an empty field.
struct DataTypeFields {
    NameText code;
    int32_t length = 0;
    int32_t precision = 0;

    friend bool operator==(const DataTypeFields&, const DataTypeFields&) = default;
};

// For a standard code, in any case: the type less the length and precision that it does not take.
std::optional<DataTypeFields> CdmCheckStdDataType(const DataTypeFields& type);

// "A10", "DC8,2". A code that spells out its own size is left as it is.
std::string CdmFormatDataType(std::string_view code, int32_t length, int32_t precision);
std::string CdmFormatDataType(const ValueSpec& values);

struct ParsedDataType {
    std::size_t index = 0;  // In CdmStdDataTypes().
    DataTypeFields fields;
};

// The reverse of CdmFormatDataType, for standard types only. "A" is not one: its length is required.
std::optional<ParsedDataType> CdmParseDataType(std::string_view text);

// What the three type fields of a dialog come to, once their numbers are known to be in range.
struct NormalizedDataType {
    enum class Verdict {
        Standard,
        NotStandard,       // Kept as typed if CdmAskKeepDataType says so.
        PrecisionTooLarge  // Refused with text::kPrecisionNotBelowLength at the length field.
    };
    Verdict verdict = Verdict::Standard;
    DataTypeFields fields;
    std::string display;
};

// An empty type becomes A10.
NormalizedDataType CdmNormalizeDataType(const DataTypeFields& typed);
[[nodiscard]] bool CdmAskKeepDataType(std::string_view display);

}  // namespace qv
