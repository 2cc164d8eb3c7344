/*
 * Cuts one statement into words, names, groups and list items by walking it token by token. The
 * functions that take something move the caller's view forward past it, and most work on a copy
 * first, so that a failed match leaves the view where it was. Groups and lists count parentheses
 * on whole tokens, and the pieces they return are views into the caller's text, which must outlive
 * them.
 */
#include "engine/reverse/statement_split.h"

#include <algorithm>

#include "engine/core/strings.h"
#include "engine/reverse/tokens.h"

namespace qv {

bool DdlTakeWords(std::string_view& rest, std::string_view words) {
    std::string_view text = rest;
    for (std::string_view each = words; !each.empty();) {
        const std::size_t blank = each.find(' ');
        if (!DdlTakeKeyword(text, each.substr(0, blank))) return false;
        each = blank == std::string_view::npos ? std::string_view() : each.substr(blank + 1);
    }
    rest = text;
    return true;
}

bool DdlIsSymbol(std::string_view token) {
    return token.size() == 1 && std::string_view(",()+;}").find(token.front()) != std::string_view::npos;
}

// Each dot outside quotes moves the start on, so "my.db"."a.b" gives a.b. A quote that is never
// closed runs to the end of the token.
std::string DdlLastPart(std::string_view token) {
    std::size_t start = 0;
    for (std::size_t at = 0; at < token.size(); ++at) {
        if (DdlIsQuote(token[at])) {
            const char close = token[at] == '[' ? ']' : token[at];
            const std::size_t end = token.find(close, at + 1);
            at = end == std::string_view::npos ? token.size() : end;
        } else if (token[at] == '.') {
            start = at + 1;
        }
    }
    return DdlUnquote(token.substr(start));
}

// For shop.orders.id the result is orders and id: only the part next to the column is kept, the
// outer owner is dropped.
std::pair<std::string, std::string> DdlSplitQualified(std::string_view token) {
    const std::string column = DdlLastPart(token);
    std::string_view head = token;
    for (std::size_t at = head.size(); at-- > 0;) {
        if (head[at] == '.') {
            head = head.substr(0, at);
            return {DdlLastPart(head), column};
        }
    }
    return {{}, column};
}

std::string DdlTakeName(std::string_view& rest) {
    std::string_view text = rest;
    const std::string_view token = DdlTakeToken(text);
    if (token.empty() || DdlIsSymbol(token)) return {};
    rest = text;
    return DdlLastPart(token);
}

std::pair<std::string, std::string> DdlTakeOwnedName(std::string_view& rest) {
    std::string_view text = rest;
    const std::string_view token = DdlTakeToken(text);
    if (token.empty() || DdlIsSymbol(token)) return {};
    rest = text;
    return DdlSplitQualified(token);
}

std::optional<std::string_view> DdlTakeGroup(std::string_view& rest) {
    std::string_view text = rest;
    if (!DdlTakeSymbol(text, "(")) return std::nullopt;
    const std::string_view inner = text;
    for (int32_t depth = 1;;) {
        const std::string_view token = DdlTakeToken(text);
        if (token.empty()) break;
        // A parenthesis inside a literal is part of a longer token and does not count. For "(a,
        // (b)) c" the depth goes 1, 2, 1, 0, the result is "a, (b)" and " c" remains.
        depth += token == "(" ? 1 : token == ")" ? -1 : 0;
        if (depth == 0) {
            rest = text;
            return inner.substr(0, static_cast<std::size_t>(token.data() - inner.data()));
        }
    }
    rest = {};
    return inner;
}

std::vector<std::string_view> DdlSplitList(std::string_view text, std::string_view separators) {
    std::vector<std::string_view> items;
    std::size_t start = 0;
    int32_t depth = 0;
    for (std::string_view rest = text;;) {
        const std::string_view token = DdlTakeToken(rest);
        if (token.empty()) break;
        // A ")" without its "(" is ignored, so the depth never falls below 0 and later separators
        // still split.
        depth += token == "(" ? 1 : token == ")" && depth > 0 ? -1 : 0;
        if (depth == 0 && token.size() == 1 && separators.find(token.front()) != std::string_view::npos) {
            const std::size_t end = static_cast<std::size_t>(token.data() - text.data());
            items.push_back(StrTrim(text.substr(start, end - start)));
            start = end + 1;
        }
    }
    // A blank tail adds no item, while a blank between two separators does: "a,,b," gives "a", ""
    // and "b".
    if (!TxtIsBlank(text.substr(std::min(start, text.size())))) items.push_back(StrTrim(text.substr(start)));
    return items;
}

std::string DdlTakeWordWithGroup(std::string_view& rest) {
    std::string word(DdlTakeToken(rest));
    // The parenthesis must touch the word. In "numeric (8)" only numeric is taken and the group
    // stays for the caller.
    if (!StrTrimLeft(rest).starts_with('(') || rest.size() != StrTrimLeft(rest).size()) return word;
    if (const std::optional<std::string_view> group = DdlTakeGroup(rest)) {
        word += '(';
        bool first = true;
        for (const std::string_view item : DdlSplitList(*group)) {
            // Items are joined with a bare comma, so numeric(8, 2) and numeric( 8,2 ) both become
            // numeric(8,2).
            word.append(first ? "" : ",").append(StrSqueezeBlanks(item));
            first = false;
        }
        word += ')';
    }
    return word;
}

std::string DdlWithoutBackticks(std::string_view text) {
    std::string plain;
    plain.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); ++at) {
        // Literals are copied with their quotes. A doubled quote needs no case of its own: 'it''s'
        // passes as two literals side by side.
        if (text[at] == '\'') {
            const std::size_t end = text.find('\'', at + 1);
            const std::size_t stop = end == std::string_view::npos ? text.size() : end + 1;
            plain.append(text.substr(at, stop - at));
            // One short of the next character, because the loop adds one.
            at = stop - 1;
            continue;
        }
        if (text[at] != '`') {
            plain += text[at];
            continue;
        }
        const std::size_t end = text.find('`', at + 1);
        const std::string_view name = text.substr(at + 1, end == std::string_view::npos ? 0 : end - at - 1);
        // Only a name made wholly of word characters can stand without quotes; `order line` would
        // fall into two words. A backtick that is never closed gives an empty name here and is
        // kept as well.
        if (name.empty() || !std::ranges::all_of(name, DdlIsWordChar)) {
            plain += text[at];
            continue;
        }
        plain.append(name);
        at = end;
    }
    return plain;
}

}  // namespace qv
