/*
 * Reads a check condition token by token through a DdlCursor and collects a low value, a high
 * value and a list of values. RevParseCheckText and RevCheckTextIsWhole both squeeze the blanks,
 * drop a leading "check", give up on "or" and then call RevParseCheckTerm until it returns false.
 * That term reader works on a copy of the cursor and hands it back on success alone, so a refused
 * term leaves the caller's position unchanged. Named rules go through the same reader, while a
 * named default is merely unquoted.
 */
#include "engine/reverse/sql/check_text.h"

#include <optional>

#include "engine/core/strings.h"
#include "engine/dbms/sql_rewrite.h"
#include "engine/modelkit/value_spec.h"
#include "engine/reverse/sql/lexer.h"

namespace qv {
namespace {

// Compares whole tokens: the quoted text 'or' keeps its quotes and does not match, nor does a name
// such as order.
bool HoldsOr(std::string_view text) {
    for (DdlCursor rest = text; !rest.empty();) {
        if (StrEqualNoCase(rest.TakeToken(), "or")) return true;
    }
    return false;
}

// A value as written, or as a catalog writes it back: "(0)::numeric" is 0. Nothing for a name, such as another
// column's: a bound is a number or a quoted text.
std::optional<std::string> TakeValue(DdlCursor& rest) {
    // Counts the parentheses opened here, so that no more than these are closed below. The ")" of
    // a list or of the whole condition must stay for the caller.
    int32_t opened = 0;
    while (rest.TakeSymbol("(")) ++opened;
    const std::string_view token = rest.TakeToken();
    const char first = token.empty() ? '\0' : token.front();
    if (!DbmIsQuoteMark(first) && !(first >= '0' && first <= '9') && first != '-' && first != '+' && first != '.') {
        return std::nullopt;
    }
    std::string value = DdlUnquote(token);
    while (opened > 0 && rest.TakeSymbol(")")) --opened;
    // A cast after a parenthesis or a quoted text is still ahead of the cursor: (0)::numeric and
    // 'A'::bpchar both stop just before "::".
    if (rest.starts_with("::")) {
        rest.remove_prefix(2);
        (void)rest.TakeToken();
    }
    // After a bare number the cast is part of the token itself, since a colon ends no word:
    // 0::numeric is cut to 0 here.
    if (const std::size_t cast = value.find("::"); cast != std::string::npos) value.resize(cast);
    return value;
}

// Replaces `values` only once the closing parenthesis is read, so a list broken off halfway
// changes nothing.
bool TakeList(DdlCursor& rest, std::vector<std::string>& values) {
    if (!rest.TakeSymbol("(")) return false;
    std::vector<std::string> list;
    do {
        std::optional<std::string> value = TakeValue(rest);
        if (!value) return false;
        list.push_back(std::move(*value));
    } while (rest.TakeSymbol(","));
    if (!rest.TakeSymbol(")")) return false;
    values = std::move(list);
    return true;
}

bool IsColumnToken(std::string_view token) {
    return !token.empty() && (DbmIsQuoteMark(token.front()) || DdlIsWordChar(token.front()));
}

}  // namespace

bool RevParseCheckTerm(DdlCursor& rest, RevCheckValues& values, std::string_view column) {
    DdlCursor text = rest;
    // Skips what joins the terms. After the first term of "(qty >= 1) and (qty <= 99)" the cursor
    // stands at ") and (", which is passed here before the next column.
    while (text.TakeSymbol("(") || text.TakeSymbol(")") || text.TakeKeyword("and") || text.TakeKeyword("or")) {
    }
    const std::string_view about = text.TakeToken();
    if (!IsColumnToken(about)) return false;
    // Someone else's terms are read, to get past them, into a copy.
    RevCheckValues others;
    RevCheckValues& into = column.empty() || StrEqualNoCase(DdlUnquote(about), column) ? values : others;
    const std::string_view operation = text.TakeToken();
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
        // This "and" belongs to between, and has to be taken before the loop above could read it
        // as the start of another term.
        if (!low || !text.TakeKeyword("and")) return false;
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
    // The cursor is a view into this string, which therefore has to live as long as the reading
    // does.
    const std::string squeezed = DbmSqueezeBlanks(DdlReadingDialect(), text);
    DdlCursor rest = squeezed;
    (void)rest.TakeKeyword("check");
    if (HoldsOr(rest)) return;
    while (!StrTrim(rest).empty() && RevParseCheckTerm(rest, values, column)) {
    }
}

bool RevCheckTextIsWhole(std::string_view text) {
    const std::string squeezed = DbmSqueezeBlanks(DdlReadingDialect(), text);
    DdlCursor rest = squeezed;
    (void)rest.TakeKeyword("check");
    if (HoldsOr(rest)) return false;
    // Looks for strict bounds first, because the term reader takes > as it takes >=. The operators
    // >= and <> are single tokens and pass here; the term reader then refuses <>.
    for (DdlCursor strict = rest; !strict.empty();) {
        const std::string_view token = strict.TakeToken();
        if (token.empty()) break;
        if (token == ">" || token == "<") return false;
    }
    RevCheckValues values;
    while (RevParseCheckTerm(rest, values)) {
    }
    // The term reader skips closing parentheses only on its way to another term, so the last one
    // of "(qty >= 1)" is still there.
    while (rest.TakeSymbol(")")) {
    }
    return StrTrim(rest).empty();
}

// An empty low, high or list means that the condition did not say it, and the model's own value
// stays.
void RevApplyCheckValues(const RevCheckValues& values, CheckParameters& checks) {
    if (!values.low.empty()) checks.minimum = values.low;
    if (!values.high.empty()) checks.maximum = values.high;
    if (values.values.empty()) return;
    std::vector<ListedValue> list;
    for (const std::string& value : values.values) list.push_back({.value = NameText(value), .label = {}});
    checks.listOfValues = ValFormatList(list);
}

void RevAddNamedDefault(RevDefinitionLists& lists, DdlCursor rest) {
    const std::string name = rest.TakeName();
    if (name.empty() || !rest.TakeKeyword("as")) return;
    lists.defaults.push_back({.name = name, .catalogId = 0, .value = DdlUnquote(rest.TakeWordWithGroup())});
}

// Takes the cursor by value, so the caller's does not move. No column is passed on, so terms about
// any name count, and the rule is listed even when its condition gave no values.
void RevAddNamedRule(RevDefinitionLists& lists, DdlCursor rest) {
    const std::string name = rest.TakeName();
    if (name.empty() || !rest.TakeKeyword("as")) return;
    RevRuleEntry rule{.name = name, .catalogId = 0, .check = {}};
    RevParseCheckText(rest, rule.check);
    lists.rules.push_back(std::move(rule));
}

}  // namespace qv
