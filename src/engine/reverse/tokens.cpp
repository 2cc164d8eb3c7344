/*
 * Splits the front of a statement's text into tokens by moving a string_view forward, so tokens
 * are slices of the caller's text and live only as long as it does. DdlTakeToken trims blanks and
 * cuts off what TokenLength measures; peeking and symbol matching run it on a copy of the view.
 * Keywords are matched directly on the text instead, and DdlUnquote is the step that builds a new
 * string.
 */
#include "engine/reverse/tokens.h"

#include <cctype>

#include "engine/core/strings.h"

namespace qv {
namespace {

constexpr std::string_view kSymbols = ",()+;}";
constexpr std::string_view kOperators = "<>=!";

bool IsIn(std::string_view set, char c) {
    return set.find(c) != std::string_view::npos;
}

char ClosingQuote(char open) {
    return open == '[' ? ']' : open;
}

// The length of the quoted text at the front, closing quote included; the whole rest when it is never closed.
std::size_t QuotedLength(std::string_view text) {
    // The text must not be empty and must start with a quote.
    const char close = ClosingQuote(text.front());
    for (std::size_t at = 1; at < text.size(); ++at) {
        if (text[at] != close) continue;
        // A doubled quote stays inside: 'it''s' skips the pair at 3 and 4 and gives 7. Brackets
        // end at the first ].
        if (at + 1 < text.size() && text[at + 1] == close && close != ']') {
            ++at;
            continue;
        }
        return at + 1;
    }
    return text.size();
}

std::size_t TokenLength(std::string_view text) {
    if (text.empty()) return 0;
    std::size_t length = 0;
    if (DdlIsQuote(text.front())) {
        // A dot joins the next part of a name to it, as in "dbo"."orders" or [dbo].[orders].
        length = QuotedLength(text);
        // Before a dot, length is kept and the word loop below goes on from it: "dbo"."orders"
        // resumes at 5.
        if (length == text.size() || text[length] != '.') return length;
    }
    if (IsIn(kSymbols, text.front())) return 1;
    if (IsIn(kOperators, text.front())) {
        while (length < text.size() && IsIn(kOperators, text[length])) ++length;
        return length;
    }
    while (length < text.size()) {
        const char c = text[length];
        if (IsIn(kBlanks, c) || IsIn(kSymbols, c) || IsIn(kOperators, c)) break;
        // A quote inside a word starts a quoted part of it, as in owner."table".
        length += DdlIsQuote(c) ? QuotedLength(text.substr(length)) : 1;
    }
    return length;
}

}  // namespace

bool DdlIsQuote(char c) {
    return c == '\'' || c == '"' || c == '`' || c == '[';
}

bool DdlIsWordChar(char c) {
    // The cast matters, since isalnum is undefined for negative char values.
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$' || c == '#' || c == '@' ||
           static_cast<unsigned char>(c) >= 0x80;
}

bool DdlTakeKeyword(std::string_view& rest, std::string_view keyword) {
    const std::string_view text = StrTrimLeft(rest);
    // On failure rest keeps even its leading blanks. The empty test also guards keyword.back()
    // below.
    if (keyword.empty() || !StrStartsWithNoCase(text, keyword)) return false;
    // A keyword ending in a symbol, such as a parenthesis, needs no boundary after it.
    if (DdlIsWordChar(keyword.back()) && text.size() > keyword.size() && DdlIsWordChar(text[keyword.size()]))
        return false;
    rest = text.substr(keyword.size());
    return true;
}

std::string_view DdlTakeToken(std::string_view& rest) {
    rest = StrTrimLeft(rest);
    const std::string_view token = rest.substr(0, TokenLength(rest));
    rest.remove_prefix(token.size());
    return token;
}

std::string_view DdlPeekToken(std::string_view rest) {
    return DdlTakeToken(rest);
}

bool DdlTakeSymbol(std::string_view& rest, std::string_view symbol) {
    std::string_view after = rest;
    // Unlike keywords, the comparison is case-sensitive.
    if (DdlTakeToken(after) != symbol) return false;
    rest = after;
    return true;
}

std::string DdlUnquote(std::string_view token) {
    if (token.empty() || !DdlIsQuote(token.front())) return std::string(token);
    const char close = ClosingQuote(token.front());
    std::string_view inner = token.substr(1);
    // A quoted text that was never closed loses only its opening quote.
    if (!inner.empty() && inner.back() == close) inner.remove_suffix(1);
    std::string text;
    text.reserve(inner.size());
    for (std::size_t at = 0; at < inner.size(); ++at) {
        text += inner[at];
        if (inner[at] == close && close != ']' && at + 1 < inner.size() && inner[at + 1] == close) ++at;
    }
    return text;
}

}  // namespace qv
