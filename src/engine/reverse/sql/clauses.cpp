#include "engine/reverse/sql/clauses.h"

#include <algorithm>
#include <optional>

#include "engine/core/strings.h"
#include "engine/dbms/type_pattern.h"
#include "engine/reverse/sql/lexer.h"

namespace qv {

bool DdlIsOneOf(std::string_view word, std::span<const std::string_view> words) {
    return std::ranges::any_of(words, [&](std::string_view each) { return StrEqualNoCase(word, each); });
}

std::string DdlTakeValueClause(DdlCursor& rest) {
    constexpr std::string_view kGeneratedWords[] = {"always",   "by",     "default", "as",
                                                    "identity", "stored", "virtual", "persistent"};
    std::string clause;
    const auto take = [&](std::string word) { clause.append(clause.empty() ? "" : " ").append(std::move(word)); };
    if (rest.TakeKeyword("auto_increment")) return "AUTO_INCREMENT";
    if (rest.TakeKeyword("autoincrement")) return "AUTOINCREMENT";
    if (rest.TakeKeyword("identity")) {
        take("IDENTITY");
    } else if (rest.TakeKeyword("generated")) {
        take("GENERATED");
        while (DdlIsOneOf(rest.PeekToken(), kGeneratedWords)) take(StrToUpper(rest.TakeToken()));
    } else if (DdlCursor computed = rest; computed.TakeKeyword("as") && computed.PeekToken() == "(") {
        // MariaDB's and Oracle's GENERATED ALWAYS may go unsaid.
        rest = computed;
        take("AS");
    } else if (rest.TakeWords("on update")) {
        take("ON UPDATE");
        take(rest.TakeWordWithGroup());
        return clause;
    } else {
        return {};
    }
    if (const std::optional<std::string_view> group = rest.TakeGroup()) {
        clause.append(StrCat("(", StrSqueezeBlanks(*group), ")"));
    }
    return clause;
}

PdmIntegrityRule DdlTakeRule(DdlCursor& rest, bool deleting) {
    if (rest.TakeKeyword("cascade")) return PdmIntegrityRule::Cascade;
    if (rest.TakeWords("set null")) return deleting ? PdmIntegrityRule::SetNull : PdmIntegrityRule::Restrict;
    if (!rest.TakeWords("set default") && !rest.TakeWords("no action")) (void)rest.TakeKeyword("restrict");
    return PdmIntegrityRule::Restrict;
}

std::string DdlJoinTypeWords(std::span<const std::string> words) {
    std::string text;
    for (const std::string& word : words) {
        const bool glued = text.empty() || text.ends_with('(') || text.ends_with(',') || word.starts_with('(') ||
                           word.starts_with(')') || word.starts_with(',');
        text.append(glued ? "" : " ").append(word);
    }
    return text;
}

std::string DdlFitType(const DbmDefinition& definition, const std::vector<std::string>& words) {
    for (std::size_t count = words.size(); count > 0; --count) {
        const std::string text = DdlJoinTypeWords(std::span(words).first(count));
        if (const std::optional<TypMatch> match = TypMapFindPattern(definition.physicalToConceptual, text)) {
            return TypMapExpand(match->pair.pattern, match->captures);
        }
    }
    return DdlJoinTypeWords(words);
}

std::string DdlTakeTypeWord(DdlCursor& rest) {
    const std::string_view token = rest.PeekToken();
    const std::string word = rest.TakeWordWithGroup();
    std::string type = token.empty() || !DdlIsQuote(token.front()) || word.size() <= token.size()
                           ? DdlUnquote(word)
                           : StrCat(DdlUnquote(token), std::string_view(word).substr(token.size()));
    // PostgreSQL's arrays: integer[], character(4)[][], int[3].
    while (rest.starts_with('[')) {
        const std::size_t close = rest.find(']');
        if (close == std::string_view::npos ||
            !std::ranges::all_of(rest.substr(1, close - 1), [](char c) { return c >= '0' && c <= '9'; })) {
            break;
        }
        type.append(rest.substr(0, close + 1));
        rest.remove_prefix(close + 1);
    }
    return type;
}

std::string DdlKindOfStatement(std::string_view text) {
    constexpr std::string_view kVerbs[] = {"create", "alter", "drop", "comment"};
    constexpr std::string_view kModifiers[] = {"or",     "replace", "unique", "on",  "temporary", "temp",
                                               "global", "local",   "if",     "not", "exists"};
    DdlCursor rest = text;
    std::string_view word = rest.TakeToken();
    std::string words = StrToUpperKeepAccents(word);
    if (!DdlIsOneOf(word, kVerbs)) return words;
    for (word = rest.TakeToken(); !word.empty() && std::ranges::all_of(word, DdlIsWordChar); word = rest.TakeToken()) {
        words.append(" ").append(StrToUpperKeepAccents(word));
        if (!DdlIsOneOf(word, kModifiers)) break;
    }
    return words;
}

bool DdlKindDefines(std::string_view kind) {
    constexpr std::string_view kDefining[] = {"create", "alter", "comment", "grant", "revoke"};
    return DdlIsOneOf(DdlCursor(kind).PeekToken(), kDefining);
}

namespace {

// The values of an enumeration or a set, as MariaDB writes them: 'a','b''s'.
std::vector<std::string> QuotedValues(std::string_view list) {
    std::vector<std::string> values;
    std::string value;
    bool quoted = false;
    for (std::size_t at = 0; at < list.size(); ++at) {
        const char c = list[at];
        if (c == '\'' && quoted && at + 1 < list.size() && list[at + 1] == '\'') {
            value += c;
            ++at;
        } else if (c == '\'') {
            if (quoted) values.push_back(std::exchange(value, {}));
            quoted = !quoted;
        } else if (quoted) {
            value += c;
        }
    }
    return values;
}

}  // namespace

std::string DdlValueListAsText(std::string_view type) {
    const bool isSet = StrStartsWithNoCase(type, "set(");
    if (!isSet && !StrStartsWithNoCase(type, "enum(")) return {};
    std::size_t width = 1;
    std::size_t all = 0;
    for (const std::string& value : QuotedValues(type.substr(type.find('(')))) {
        width = std::max(width, value.size());
        all += value.size() + 1;
    }
    if (isSet) width = std::max<std::size_t>(all, 2) - 1;
    return StrCat("VARCHAR(", StrFromLong(static_cast<int64_t>(width)), ")");
}

std::string_view DdlWithoutNationalMark(std::string_view text) {
    const bool marked = text.size() > 1 && (text.front() == 'N' || text.front() == 'n') && text[1] == '\'';
    return marked ? text.substr(1) : text;
}

std::string DdlWithoutOuterParentheses(std::string value) {
    for (;;) {
        DdlCursor rest = value;
        const std::optional<std::string_view> inner = rest.TakeGroup();
        if (!inner || !TxtIsBlank(rest) || TxtIsBlank(*inner)) return value;
        value = std::string(StrTrim(*inner));
    }
}

void DdlSkipPartitionBound(DdlCursor& rest) {
    if (!rest.TakeWords("for values")) {
        (void)rest.TakeKeyword("default");
        return;
    }
    while (rest.TakeKeyword("from") || rest.TakeKeyword("to") || rest.TakeKeyword("in") || rest.TakeKeyword("with")) {
        (void)rest.TakeGroup();
    }
}

}  // namespace qv
