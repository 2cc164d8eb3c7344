/*
 * Turns the text of a check condition into a low bound, a high bound and a list of values, and
 * copies these into a column's check parameters. RevParseCheckText takes the terms one after
 * another through RevParseCheckTerm, which moves past a term only when it could read all of it.
 * RevCheckTextIsWhole goes over a text with the same term reader, but asks whether those three
 * members would say everything the condition says. Both give up on a condition with an "or".
 */
#include "engine/reverse/check_text.h"

#include <optional>

#include "engine/core/strings.h"
#include "engine/modelkit/value_spec.h"
#include "engine/reverse/tokens.h"

namespace qv {
namespace {

// Compares whole tokens, so "order_no" does not count as an "or".
bool HoldsOr(std::string_view text) {
    for (std::string_view rest = text; !rest.empty();) {
        if (StrEqualNoCase(DdlTakeToken(rest), "or")) return true;
    }
    return false;
}

// A value as written, or as a catalog writes it back: "(0)::numeric" is 0. Nothing for a name, such as another
// column's: a bound is a number or a quoted text.
std::optional<std::string> TakeValue(std::string_view& rest) {
    // Counts the parentheses opened before the value, so that no more than these are closed after
    // it and one that belongs to the list or condition around it stays in rest. "(0)::numeric"
    // opens one, takes 0, closes one and then drops the cast.
    int32_t opened = 0;
    while (DdlTakeSymbol(rest, "(")) ++opened;
    const std::string_view token = DdlTakeToken(rest);
    const char first = token.empty() ? '\0' : token.front();
    if (!DdlIsQuote(first) && !(first >= '0' && first <= '9') && first != '-' && first != '+' && first != '.') {
        return std::nullopt;
    }
    std::string value = DdlUnquote(token);
    while (opened > 0 && DdlTakeSymbol(rest, ")")) --opened;
    if (rest.starts_with("::")) {
        rest.remove_prefix(2);
        (void)DdlTakeToken(rest);
    }
    if (const std::size_t cast = value.find("::"); cast != std::string::npos) value.resize(cast);
    return value;
}

bool TakeList(std::string_view& rest, std::vector<std::string>& values) {
    if (!DdlTakeSymbol(rest, "(")) return false;
    std::vector<std::string> list;
    do {
        std::optional<std::string> value = TakeValue(rest);
        if (!value) return false;
        list.push_back(std::move(*value));
    } while (DdlTakeSymbol(rest, ","));
    if (!DdlTakeSymbol(rest, ")")) return false;
    // Stored only once the list is closed, so a list that breaks off leaves the caller's values as
    // they were.
    values = std::move(list);
    return true;
}

bool IsColumnToken(std::string_view token) {
    return !token.empty() && (DdlIsQuote(token.front()) || DdlIsWordChar(token.front()));
}

}  // namespace

bool RevParseCheckTerm(std::string_view& rest, RevCheckValues& values, std::string_view column) {
    std::string_view text = rest;
    // Closing parentheses left behind by the term before are skipped here too, so a term need not
    // look for its own end.
    while (DdlTakeSymbol(text, "(") || DdlTakeSymbol(text, ")") || DdlTakeKeyword(text, "and") ||
           DdlTakeKeyword(text, "or")) {
    }
    const std::string_view about = DdlTakeToken(text);
    if (!IsColumnToken(about)) return false;
    // Someone else's terms are read, to get past them, into a copy.
    RevCheckValues others;
    RevCheckValues& into = column.empty() || StrEqualNoCase(DdlUnquote(about), column) ? values : others;
    const std::string_view operation = DdlTakeToken(text);
    if (operation == ">=" || operation == ">") {
        std::optional<std::string> low = TakeValue(text);
        if (!low) return false;
        into.low = std::move(*low);
    } else if (operation == "<=" || operation == "<") {
        std::optional<std::string> high = TakeValue(text);
        if (!high) return false;
        into.high = std::move(*high);
    } else if (StrEqualNoCase(operation, "between")) {
        std::optional<std::string> low = TakeValue(text);
        // Both bounds are read before either is stored, so a "between" that breaks off leaves no
        // half range.
        if (!low || !DdlTakeKeyword(text, "and")) return false;
        std::optional<std::string> high = TakeValue(text);
        if (!high) return false;
        into.low = std::move(*low);
        into.high = std::move(*high);
    } else if (!StrEqualNoCase(operation, "in") || !TakeList(text, into.values)) {
        return false;
    }
    rest = text;
    return true;
}

void RevParseCheckText(std::string_view text, RevCheckValues& values, std::string_view column) {
    const std::string squeezed = StrSqueezeBlanks(text);
    std::string_view rest = squeezed;
    (void)DdlTakeKeyword(rest, "check");
    // Under an "or" a single bound need not hold for every row, so nothing is taken.
    if (HoldsOr(rest)) return;
    while (!StrTrim(rest).empty() && RevParseCheckTerm(rest, values, column)) {
    }
}

bool RevCheckTextIsWhole(std::string_view text) {
    const std::string squeezed = StrSqueezeBlanks(text);
    std::string_view rest = squeezed;
    (void)DdlTakeKeyword(rest, "check");
    if (HoldsOr(rest)) return false;
    for (std::string_view strict = rest; !strict.empty();) {
        const std::string_view token = DdlTakeToken(strict);
        if (token.empty()) break;
        // RevParseCheckTerm keeps "> 5" as the low bound 5, just as it does ">= 5", so a strict
        // sign means that the condition says more than the values can.
        if (token == ">" || token == "<") return false;
    }
    RevCheckValues values;
    while (RevParseCheckTerm(rest, values)) {
    }
    while (DdlTakeSymbol(rest, ")")) {
    }
    return StrTrim(rest).empty();
}

void RevApplyCheckValues(const RevCheckValues& values, CheckParameters& checks) {
    // An empty bound or list leaves what checks already holds, so several conditions can add up on
    // one column.
    if (!values.low.empty()) checks.minimum = values.low;
    if (!values.high.empty()) checks.maximum = values.high;
    if (values.values.empty()) return;
    std::vector<ListedValue> list;
    for (const std::string& value : values.values) list.push_back({.value = NameText(value), .label = {}});
    checks.listOfValues = ValFormatList(list);
}

}  // namespace qv
