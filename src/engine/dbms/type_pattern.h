// Data types are short texts, such as VA30 in a conceptual model and varchar(30) in a physical one. Pattern lists
// convert between them: "%n" in a pattern captures a number, and "%n" in its value puts that number back.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/bounded_text.h"

namespace qv {

struct TypPatternPair {
    NameText pattern;
    NameText value;
};

// The first pair that fits decides.
using TypPatternMap = std::vector<TypPatternPair>;

struct TypCapture {
    char letter = 0;
    NameText digits;
};

struct TypMatch {
    TypPatternPair pair;
    std::vector<TypCapture> captures;
};

// The value of the pair whose pattern is literally the key, ignoring case.
std::optional<std::string> TypMapLookup(const TypPatternMap& map, std::string_view key);

// The first pair whose pattern matches the whole type text.
std::optional<TypMatch> TypMapFindPattern(const TypPatternMap& map, std::string_view typeText);

// Fills a value: "%n" gives the digits captured as n, and "%9n" (or 0, #, $) repeats that character n times.
std::string TypMapExpand(std::string_view value, std::span<const TypCapture> captures);

// The type text as the first matching pair converts it; nothing when no pair matches.
std::optional<std::string> TypMapConvert(const TypPatternMap& map, std::string_view typeText);

struct TypParts {
    std::string name;  // Empty when the text names no type.
    int32_t length = 0;
    int32_t precision = 0;
};

// Splits char(10), N10,2 or the signed picture +999.99 into name, length and precision.
TypParts TypParseTypeText(std::string_view typeText);

// One type of a DBMS or a data source.
struct TypTypeInfo {
    std::string name;
    bool takesLength = false;
    bool takesPrecision = false;
    int32_t sqlType = 0;
    int32_t precision = 0;
    bool money = false;
    bool autoIncrement = false;
};

using TypTypeList = std::vector<TypTypeInfo>;

// What the column and domain dialogs do with a type text while it is edited.

struct TypSelection {
    std::size_t start = 0;
    std::size_t end = 0;
};

// The part of decimal(%n,%p) that the user is to type over; nothing without a placeholder.
std::optional<TypSelection> TypSelectPlaceholder(std::string_view typeText);

struct TypSizeTexts {
    std::string length;
    std::string precision;
};

// What the length and precision fields show; empty for a size that the type does not have.
TypSizeTexts TypShowLengthPrecision(std::string_view typeText);

enum class TypSize { Length, Precision };

// The type text with one size taken from its field; nothing when the type has no such size.
std::optional<std::string> TypRebuildTypeText(std::string_view typeText, TypSize edited, std::string_view fieldText);

}  // namespace qv
