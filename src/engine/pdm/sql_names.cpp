#include "engine/pdm/sql_names.h"

#include <array>

#include "engine/core/strings.h"

namespace qv {
namespace {

std::string_view CodeOrName(const ObjHeader& object, bool useCode, int32_t limit) {
    return StrTruncate(useCode ? object.Code() : object.Name(), static_cast<std::size_t>(std::max(limit, 1)));
}

// Asked of every character of every name that a script writes: a table of the answers.
constexpr auto kStandsBare = [] {
    constexpr unsigned char kFirstAccentedLetter = 0xC0;
    std::array<bool, 256> bare{};
    for (int c = 0; c < 256; ++c) {
        bare[c] = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                  std::string_view("_$#@.").find(static_cast<char>(c)) != std::string_view::npos ||
                  c >= kFirstAccentedLetter;
    }
    return bare;
}();

bool StandsBare(char c) {
    return kStandsBare[static_cast<unsigned char>(c)];
}

// Letters, digits and the few marks that SQL takes in a bare name, which does not begin with a digit and is no word
// that the target reserves.
bool IsPlainIdentifier(const DbmDefinition& definition, std::string_view name) {
    if (name.empty()) return true;
    if (!std::ranges::all_of(name, StandsBare)) return false;
    if (name.front() >= '0' && name.front() <= '9') return false;
    const auto less = [](std::string_view a, std::string_view b) { return StrCompareNoCase(a, b) < 0; };
    return !std::ranges::binary_search(definition.reservedWords, name, less);
}

bool IsSqlQuote(char c) {
    return c == '\'' || c == '"';
}

}  // namespace

std::string_view SqlBareTableName(const SqlTarget& target, const ObjHeader& tableOrView) {
    return CodeOrName(tableOrView, target.definition.useTableCode, target.definition.maxTableLength);
}

std::string_view SqlBareColumnName(const SqlTarget& target, const PdmColumn& column) {
    return CodeOrName(column, target.definition.useColumnCode, target.definition.maxColumnLength);
}

std::string_view SqlBareUserTypeName(const SqlTarget& target, const PdmDomain& domain) {
    return CodeOrName(domain, target.definition.useColumnCode, target.definition.maxUserTypeLength);
}

std::string SqlWrittenName(const SqlTarget& target, std::string_view bareName) {
    const auto& [definition, options] = target;
    const bool quoted = definition.addQuote || (definition.sqlSupport && !IsPlainIdentifier(definition, bareName));
    std::string name = quoted ? StrQuote(bareName, '"') : std::string(bareName);
    if (options.lowercase) return StrToLower(name);
    return options.uppercase ? StrToUpper(name) : name;
}

std::string SqlTableName(const SqlTarget& target, const ObjHeader& tableOrView) {
    return SqlWrittenName(target, SqlBareTableName(target, tableOrView));
}

std::string SqlColumnName(const SqlTarget& target, const PdmColumn& column) {
    return SqlWrittenName(target, SqlBareColumnName(target, column));
}

std::string SqlIndexName(const SqlTarget& target, const PdmIndex& index) {
    return SqlWrittenName(target, CodeOrName(index, true, target.definition.maxIndexLength));
}

std::string SqlUserTypeName(const SqlTarget& target, const PdmDomain& domain) {
    return SqlWrittenName(target, SqlBareUserTypeName(target, domain));
}

std::string SqlQuoteValue(const DbmDefinition& definition, std::string_view value) {
    std::string text = StrSqueezeBlanks(value);
    if (StrIsNumeric(text)) return text;
    const char quote = definition.quote;
    if (text.size() > 1 && text.front() == text.back() && (IsSqlQuote(text.front()) || text.front() == quote)) {
        text = text.substr(1, text.size() - 2);
    }
    if (IsSqlQuote(quote)) return StrQuote(text, quote);
    return quote == 0 ? text : quote + text + quote;
}

bool SqlIsReservedDefault(const DbmDefinition& definition, std::string_view value) {
    return std::ranges::any_of(TxtLines(definition.reservedDefaults), [value](std::string_view word) {
        return !word.empty() && StrEqualNoCase(StrTruncate(word, kMaxNameLength), value);
    });
}

}  // namespace qv
