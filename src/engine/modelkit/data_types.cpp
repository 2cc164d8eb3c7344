/*
 * Converts conceptual data types between three fields and one text such as "DC8,2", and checks
 * them against a fixed table. CdmNormalizeDataType takes the whole path: it formats the fields as
 * text, splits that text at its first digit, looks the code up and matches the sizes with what the
 * table entry takes. Lookups ignore case, and a parsed type carries the table's spelling of its
 * code.
 */
#include "engine/modelkit/data_types.h"

#include <algorithm>

#include "engine/core/messages.h"
#include "engine/core/strings.h"
#include "engine/modelkit/texts.h"

namespace qv {
namespace {

using enum TypeLength;

// A row's position is the index that CdmParseDataType returns, so moving a row changes it. No code
// may contain a digit, because parsing ends the code at the first one.
constexpr CdmStdDataType kStdDataTypes[] = {
    {"A", Required},
    {"VA", Required},
    {"LA", Optional},
    {"LVA", Optional},
    {"BT", Optional},
    {"SI"},
    {"I"},
    {"N", Optional, true},
    {"DC", Optional, true},
    {"F", Optional},
    {"SF"},
    {"LF"},
    {"MN", Optional, true},
    {"D"},
    {"T"},
    {"DT"},
    {"TS"},
    {"BL"},
    {"NO", Optional},
    {"BIN", Required},
    {"LBIN", Optional},
    {"TXT", Optional},
    {"PIC", Optional},
    {"BMP", Optional},
    {"OLE", Optional},
};

constexpr std::string_view kDigits = "0123456789";
constexpr std::string_view kDefaultTypeCode = "A";
constexpr int32_t kDefaultTypeLength = 10;

const CdmStdDataType* FindStdDataType(std::string_view code) {
    const auto* found = std::ranges::find_if(
        kStdDataTypes, [code](const CdmStdDataType& type) { return StrEqualNoCase(type.code, code); });
    return found == std::end(kStdDataTypes) ? nullptr : found;
}

// 0 unless the text is all digits.
int32_t SizeOf(std::string_view text) {
    return text.find_first_not_of(kDigits) == std::string_view::npos ? StrToInt(text) : 0;
}

// The sizes are "", "10" or "8,2", as far as the type takes them, and never 0.
std::optional<DataTypeFields> MatchSizes(const CdmStdDataType& type, std::string_view sizes) {
    DataTypeFields fields{type.code};
    if (sizes.empty()) return type.length == Required ? std::nullopt : std::optional(fields);
    const std::size_t comma = sizes.find(',');
    // For "8,2" the comma is at 1, which gives length 8 and precision 2. In "8,2,1" the rest is
    // "2,1", which is not all digits, so the precision is 0 and the match fails.
    fields.length = SizeOf(sizes.substr(0, comma));
    if (!type.TakesLength() || fields.length == 0) return std::nullopt;
    if (comma == std::string_view::npos) return fields;
    fields.precision = SizeOf(sizes.substr(comma + 1));
    return type.takesPrecision && fields.precision != 0 ? std::optional(fields) : std::nullopt;
}

}  // namespace

std::span<const CdmStdDataType> CdmStdDataTypes() {
    return kStdDataTypes;
}

std::optional<DataTypeFields> CdmCheckStdDataType(const DataTypeFields& type) {
    const CdmStdDataType* standard = FindStdDataType(type.code);
    if (!standard) return std::nullopt;
    // A missing required length passes here: "A" with length 0 comes back unchanged, though
    // CdmParseDataType turns "A" down.
    return DataTypeFields{type.code, standard->TakesLength() ? type.length : 0,
                          standard->takesPrecision ? type.precision : 0};
}

std::string CdmFormatDataType(std::string_view code, int32_t length, int32_t precision) {
    std::string text(code);
    // Without a length the precision is dropped too, since "N" followed by a lone precision would
    // read as a length.
    if (length > 0 && code.find_first_of("0123456789(),") == std::string_view::npos) {
        text += StrFromLong(length);
        if (precision > 0) text += StrCat(",", StrFromLong(precision));
    }
    return std::string(StrTruncate(text, kMaxNameLength));
}

std::string CdmFormatDataType(const ValueSpec& values) {
    return CdmFormatDataType(values.dataType, values.length, values.precision);
}

std::optional<ParsedDataType> CdmParseDataType(std::string_view text) {
    const std::string_view code = text.substr(0, text.find_first_of(kDigits));
    const CdmStdDataType* type = FindStdDataType(code);
    const std::optional<DataTypeFields> fields = type ? MatchSizes(*type, text.substr(code.size())) : std::nullopt;
    if (!fields) return std::nullopt;
    return ParsedDataType{static_cast<std::size_t>(type - kStdDataTypes), *fields};
}

NormalizedDataType CdmNormalizeDataType(const DataTypeFields& typed) {
    using enum NormalizedDataType::Verdict;
    // A length or precision typed without a code is dropped. The second call has a code, so it
    // goes no deeper.
    if (typed.code.empty()) return CdmNormalizeDataType({kDefaultTypeCode, kDefaultTypeLength});
    const std::string display = CdmFormatDataType(typed.code, typed.length, typed.precision);
    // Comes before the lookup, so it holds for non-standard codes as well. Length 8 with precision
    // 8 is refused, and so is a precision without a length.
    if (typed.precision > 0 && typed.precision >= typed.length) return {PrecisionTooLarge, typed, display};
    const std::optional<ParsedDataType> parsed = CdmParseDataType(display);
    if (!parsed) return {NotStandard, typed, display};
    // The parsed fields replace the typed ones: "dc8,2" typed wholly as the code becomes DC, 8 and
    // 2.
    return {Standard, parsed->fields, StrToUpper(display)};
}

bool CdmAskKeepDataType(std::string_view display) {
    VarSet("DATATYPE", display);
    return MsgConfirm(text::kKeepNonStandardDataType);
}

}  // namespace qv
