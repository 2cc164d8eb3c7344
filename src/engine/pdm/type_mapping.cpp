/*
 * Translates data types between the conceptual and physical notations through a definition's
 * pattern maps. Both directions convert the type text, parse the result, and fill what it does not
 * state from the type given or from defaults.
 */
#include "engine/pdm/type_mapping.h"

#include "engine/core/strings.h"

namespace qv {
namespace {

constexpr std::string_view kAnyType = "*";
constexpr std::string_view kFallbackType = "A10";
constexpr int32_t kFloatPrecision = 2;

// For a physical type that states no length.
constexpr std::pair<std::string_view, int32_t> kImpliedLengths[] = {
    {"N", 6},  {"DC", 6}, {"I", 6}, {"SI", 6}, {"MN", 6}, {"NO", 6}, {"F", 8},
    {"SF", 8}, {"D", 8},  {"T", 8}, {"DT", 8}, {"TS", 8}, {"BL", 1}, {"BT", 2}};

int32_t ImpliedLength(const DataTypeFields& type) {
    for (const auto& [code, length] : kImpliedLengths) {
        if (type.code == code) return length;
    }
    return type.length;
}

}  // namespace

DataTypeFields GenMapToPhysicalType(const TypPatternMap& conceptualToPhysical, const DataTypeFields& type) {
    const std::string formatted = CdmFormatDataType(type.code, type.length, type.precision);
    // A type that the map does not know passes through under its conceptual text.
    const NameText physical = TypMapConvert(conceptualToPhysical, formatted).value_or(formatted);
    const TypParts parts = TypParseTypeText(physical);
    int32_t precision = parts.precision != 0 ? parts.precision : type.precision;
    if (precision == 0 && (type.code == "F" || type.code == "SF")) precision = kFloatPrecision;
    // A length in the physical text wins. Otherwise the table above decides, even over the given
    // length: N with length 12 mapped to INTEGER gets 6. F mapped to FLOAT with no figures gets
    // length 8 and precision 2.
    return {physical, parts.length != 0 ? parts.length : ImpliedLength(type), precision};
}

DataTypeFields RgnMapToConceptualType(const TypPatternMap& physicalToConceptual, const DataTypeFields& type) {
    std::optional<std::string> converted = TypMapConvert(physicalToConceptual, StrToUpper(type.code));
    // The map's own catch-all entry comes before the built-in fallback.
    if (!converted) converted = TypMapLookup(physicalToConceptual, kAnyType);
    const TypParts parts = TypParseTypeText(NameText(converted.value_or(std::string(kFallbackType))));
    DataTypeFields result = type;
    if (!parts.name.empty()) result.code = parts.name;
    if (parts.length != 0) result.length = parts.length;
    if (parts.precision != 0) result.precision = parts.precision;
    return CdmCheckStdDataType(result).value_or(result);
}

}  // namespace qv
