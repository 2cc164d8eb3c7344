#include "engine/reverse/check_text.h"

#include "engine/core/strings.h"
#include "engine/modelkit/value_spec.h"
#include "engine/reverse/tokens.h"

namespace qv {
namespace {

bool HoldsOr(std::string_view text) {
    for (std::string_view rest = text; !rest.empty();) {
        if (StrEqualNoCase(DdlTakeToken(rest), "or")) return true;
    }
    return false;
}

// A value as written, or as a catalog writes it back: "(0)::numeric" is 0.
std::string TakeValue(std::string_view& rest) {
    int32_t opened = 0;
    while (DdlTakeSymbol(rest, "(")) ++opened;
    std::string value = DdlUnquote(DdlTakeToken(rest));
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
        if (DdlPeekToken(rest).empty()) return false;
        list.push_back(TakeValue(rest));
    } while (DdlTakeSymbol(rest, ","));
    if (!DdlTakeSymbol(rest, ")")) return false;
    values = std::move(list);
    return true;
}

bool IsColumnToken(std::string_view token) {
    return !token.empty() && (DdlIsQuote(token.front()) || DdlIsWordChar(token.front()));
}

}  // namespace

bool RevParseCheckTerm(std::string_view& rest, RevCheckValues& values, std::string_view column) {
    std::string_view text = rest;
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
        into.low = TakeValue(text);
    } else if (operation == "<=" || operation == "<") {
        into.high = TakeValue(text);
    } else if (StrEqualNoCase(operation, "between")) {
        std::string low = TakeValue(text);
        if (!DdlTakeKeyword(text, "and")) return false;
        into.low = std::move(low);
        into.high = TakeValue(text);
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
    if (HoldsOr(rest)) return;
    while (!StrTrim(rest).empty() && RevParseCheckTerm(rest, values, column)) {
    }
}

void RevApplyCheckValues(const RevCheckValues& values, CheckParameters& checks) {
    if (!values.low.empty()) checks.minimum = values.low;
    if (!values.high.empty()) checks.maximum = values.high;
    if (values.values.empty()) return;
    std::vector<ListedValue> list;
    for (const std::string& value : values.values) list.push_back({.value = NameText(value), .label = {}});
    checks.listOfValues = ValFormatList(list);
}

}  // namespace qv
