/*
 * Splits script text into tokens without copying it: a cursor is a view that shrinks from the
 * front, and the tokens it gives are views into the same text. TokenLength decides by the cursor's
 * dialect where a quoted part, a symbol, an operator or a word ends. Methods that may fail mostly
 * work on a copy and assign it back on success, so callers can try one reading after another. Free
 * functions such as DdlUnquote and DdlLastPart use the thread's reading dialect instead, which
 * DdlDialectScope sets for as long as it lives.
 */
#include "engine/reverse/sql/lexer.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "engine/core/strings.h"
#include "engine/dbms/sql_rewrite.h"

namespace qv {
namespace {

// Null outside any scope, and then DbmAnyDialect is used. The pointer does not own the dialect,
// which has to outlive the scope that set it.
thread_local const DbmDialect* readingDialect = nullptr;

// A symbol is a token by itself, so "))" gives two, while operators run together, so ">=" gives
// one. A minus or a colon is in neither list and stays in its word: -5 and 0::numeric are one
// token.
constexpr std::string_view kSymbols = ",()+;}";
constexpr std::string_view kOperators = "<>=!";

// What a character is to a token's end, told by a table: the lexer asks it of nearly every character of a script.
enum CharKind : uint8_t { kInToken = 0, kBlank = 1, kSymbol = 2, kOperator = 4 };

// Filled at compile time. A character that no list names keeps 0, which is kInToken.
constexpr std::array<uint8_t, 256> kCharKinds = [] {
    std::array<uint8_t, 256> kinds{};
    for (const char c : kBlanks) kinds[static_cast<unsigned char>(c)] |= kBlank;
    for (const char c : kSymbols) kinds[static_cast<unsigned char>(c)] |= kSymbol;
    for (const char c : kOperators) kinds[static_cast<unsigned char>(c)] |= kOperator;
    return kinds;
}();

// The cast matters where char is signed: a byte above 127 would otherwise become a negative index.
uint8_t KindOf(char c) {
    return kCharKinds[static_cast<unsigned char>(c)];
}

char ClosingQuote(char open) {
    return open == '[' ? ']' : open;
}

// Expects text without leading blanks: a blank in front gives 0, which callers take for the end of
// the text.
std::size_t TokenLength(const DbmDialect& dialect, std::string_view text) {
    if (text.empty()) return 0;
    std::size_t length = 0;
    if (const std::size_t quoted = DdlQuotedLength(dialect, text)) {
        // A dot joins the next part of a name to it, as in "dbo"."orders" or [dbo].[orders].
        length = quoted;
        // With a dot next, the scan goes on below from this length. "dbo"."orders" is 5 for the
        // first part, 1 for the dot and 8 for the second: one token of 14 characters.
        if (length == text.size() || text[length] != '.') return length;
    }
    if (KindOf(text.front()) & kSymbol) return 1;
    if (KindOf(text.front()) & kOperator) {
        while (length < text.size() && (KindOf(text[length]) & kOperator)) ++length;
        return length;
    }
    while (length < text.size()) {
        const char c = text[length];
        if (KindOf(c) != kInToken) break;
        // A quote inside a word starts a quoted part of it, as in owner."table".
        const std::size_t quoted =
            dialect.opens[static_cast<unsigned char>(c)]
                ? DdlQuotedLength(dialect, text.substr(length), length == 0 ? '\0' : text[length - 1])
                : 0;
        // A quoted part is passed in one step, so that a blank or parenthesis within it does not
        // end the token.
        length += quoted != 0 ? quoted : 1;
    }
    return length;
}

// The marks round a q-quoted or dollar-quoted text, which hold no doubled quote.
std::optional<std::string_view> InsideMarks(std::string_view token) {
    if (const std::size_t tag = DbmDollarTagLength(token)) {
        // Asks for room for two tags, so that the opening one is not taken for the closing one as
        // well. In $a$x$a$ the tag is 3 long and one character remains of 7.
        if (token.size() >= 2 * tag && token.ends_with(token.substr(0, tag))) {
            return token.substr(tag, token.size() - 2 * tag);
        }
        return std::nullopt;
    }
    const std::size_t prefix = token.size() > 1 && (token[0] | 0x20) == 'n' ? 1 : 0;
    // The shortest such text, q'[]', has five characters. The prefix is the n of nq'[...]', and
    // setting bit 0x20 makes a letter small, so capitals match too.
    if (token.size() < prefix + 5 || (token[prefix] | 0x20) != 'q' || token[prefix + 1] != '\'') return std::nullopt;
    DbmOpen open;
    const DbmDialect& oracle = DbmDialectOfAlias("ORACLE");
    if (DbmOpens(oracle, token, '\0', open) != prefix + 3 || !token.ends_with(open.close)) return std::nullopt;
    // For q'[it's]' the opener is 3 characters and the close 2 of 9, which leaves it's.
    return token.substr(prefix + 3, token.size() - prefix - 3 - open.close.size());
}

// What MariaDB reads for a backslash and the character after it in a literal of its default mode: \n a line break,
// \t a tab and so on, \% and \_ both characters (they mean themselves in a pattern), any other the character alone.
// A NUL, which no text of a model holds, stays as it is written.
std::string_view EscapedCharacter(std::string_view escape) {
    static constexpr std::pair<char, std::string_view> kEscapes[] = {
        {'n', "\n"}, {'t', "\t"}, {'r', "\r"}, {'b', "\b"}, {'Z', "\x1A"}, {'0', "\\0"}, {'%', "\\%"}, {'_', "\\_"}};
    // Reads the second character unchecked, so the caller has to pass a backslash together with
    // the character after it.
    for (const auto& [letter, character] : kEscapes) {
        if (escape[1] == letter) return character;
    }
    return escape.substr(1);
}

}  // namespace

// Remembers the dialect that was set before, so scopes can nest. They have to end in reverse order
// and on the thread that began them.
DdlDialectScope::DdlDialectScope(const DbmDialect& dialect) : previous_(std::exchange(readingDialect, &dialect)) {}

DdlDialectScope::~DdlDialectScope() {
    readingDialect = previous_;
}

const DbmDialect& DdlReadingDialect() {
    return readingDialect ? *readingDialect : DbmAnyDialect();
}

std::size_t DdlQuotedLength(const DbmDialect& dialect, std::string_view text, char before) {
    // The table of opening characters is asked first, which spares most characters the full
    // comparison.
    if (text.empty() || !dialect.opens[static_cast<unsigned char>(text.front())]) return 0;
    DbmOpen open;
    const std::size_t opener = DbmOpens(dialect, text, before, open);
    // A comment is no quoted text: with 0 its characters are read like those of any word.
    if (opener == 0 || open.span == DbmSpan::Comment) return 0;
    return opener + DbmCloses(text.substr(opener), open);
}

std::size_t DdlQuotedLength(std::string_view text) {
    if (text.empty()) return 0;
    // A mark that opens nothing in the reading dialect is a character of its own.
    return std::max<std::size_t>(DdlQuotedLength(DdlReadingDialect(), text), 1);
}

bool DdlIsWordChar(char c) {
    return DbmIsWordChar(DbmAnyDialect(), c);
}

bool DdlCursor::TakeKeyword(std::string_view keyword) {
    const std::string_view text = StrTrimLeft(*this);
    if (keyword.empty() || !StrStartsWithNoCase(text, keyword)) return false;
    // A keyword ending in a word character must end the script's word too: "not" does not match
    // nothing. A failed attempt does not even take the leading blanks.
    if (DdlIsWordChar(keyword.back()) && text.size() > keyword.size() && DdlIsWordChar(text[keyword.size()]))
        return false;
    Become(text.substr(keyword.size()));
    return true;
}

// An empty token means that the text has ended. The token still points into the script, and
// TakeGroup, DdlSplitList and DdlTakeDefaultText work out offsets from its address.
std::string_view DdlCursor::TakeToken() {
    Become(StrTrimLeft(*this));
    const std::string_view token = substr(0, TokenLength(*dialect_, *this));
    remove_prefix(token.size());
    return token;
}

std::string_view DdlCursor::PeekToken() const {
    return DdlCursor(*this).TakeToken();
}

// Compares the whole token, so ">" does not match where the text has ">=".
bool DdlCursor::TakeSymbol(std::string_view symbol) {
    DdlCursor after = *this;
    if (after.TakeToken() != symbol) return false;
    *this = after;
    return true;
}

std::string DdlUnquote(std::string_view token) {
    // Tried first, because a quote inside these marks stands for itself and must not go through
    // the undoubling below.
    if (const std::optional<std::string_view> inside = InsideMarks(token)) return std::string(*inside);
    if (token.empty() || !DbmIsQuoteMark(token.front())) return std::string(token);
    const char close = ClosingQuote(token.front());
    // Where the server takes backslashes, a backslash and the character after it are one character of the text.
    const bool escapes = DdlReadingDialect().backslashEscapes && (close == '\'' || close == '"');
    std::string_view inner = token.substr(1);
    // A text whose closing quote is missing is accepted and kept up to its end.
    if (!inner.empty() && inner.back() == close) inner.remove_suffix(1);
    std::string text;
    text.reserve(inner.size());
    for (std::size_t at = 0; at < inner.size(); ++at) {
        // A lone backslash at the very end has nothing to escape and is kept. For 'it\'s' the
        // escaped quote is added and passed, so the check for doubled quotes does not see it.
        if (escapes && inner[at] == '\\' && at + 1 < inner.size()) {
            text += EscapedCharacter(inner.substr(at, 2));
            ++at;
            continue;
        }
        text += inner[at];
        // Of a doubled quote the first is kept and the second passed over: 'b''s' gives b's.
        if (inner[at] == close && close != ']' && at + 1 < inner.size() && inner[at + 1] == close) ++at;
    }
    return text;
}

// Takes all of the words or none: where "set null" meets set default, the cursor stays before set
// and the next spelling can be tried. One blank in `words` matches any run of blanks in the
// script.
bool DdlCursor::TakeWords(std::string_view words) {
    DdlCursor text = *this;
    for (std::string_view each = words; !each.empty();) {
        const std::size_t blank = each.find(' ');
        if (!text.TakeKeyword(each.substr(0, blank))) return false;
        each = blank == std::string_view::npos ? std::string_view() : each.substr(blank + 1);
    }
    *this = text;
    return true;
}

bool DdlIsSymbol(std::string_view token) {
    return token.size() == 1 && (KindOf(token.front()) & kSymbol);
}

// Only dots outside quotes part a name: [a.b].c gives c, and dbo.[a.b] gives a.b.
std::string DdlLastPart(std::string_view token) {
    std::size_t start = 0;
    for (std::size_t at = 0; at < token.size(); ++at) {
        if (DbmIsQuoteMark(token[at])) {
            // The loop's own step passes the last character of the quoted part, hence the - 1. The
            // length is at least 1, so the scan cannot stand still.
            at += DdlQuotedLength(token.substr(at)) - 1;
        } else if (token[at] == '.') {
            start = at + 1;
        }
    }
    return DdlUnquote(token.substr(start));
}

// Gives the part before the last one, then the last: db.dbo.orders is cut to db.dbo, whose last
// part is dbo, and the result is dbo and orders. Without a dot the first is empty.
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

// A symbol is not a name and is left for the caller. Of an owned name only the last part is
// returned, and the rest is lost.
std::string DdlCursor::TakeName() {
    DdlCursor text = *this;
    const std::string_view token = text.TakeToken();
    if (token.empty() || DdlIsSymbol(token)) return {};
    *this = text;
    return DdlLastPart(token);
}

std::pair<std::string, std::string> DdlCursor::TakeOwnedName() {
    DdlCursor text = *this;
    const std::string_view token = text.TakeToken();
    if (token.empty() || DdlIsSymbol(token)) return {};
    *this = text;
    return DdlSplitQualified(token);
}

// Returns what stands between the parentheses, without them. Parentheses in a quoted text do not
// count, since that text is one token. Without an opening one the cursor stays.
std::optional<std::string_view> DdlCursor::TakeGroup() {
    DdlCursor text = *this;
    if (!text.TakeSymbol("(")) return std::nullopt;
    const std::string_view inner = text;
    for (int32_t depth = 1;;) {
        const std::string_view token = text.TakeToken();
        if (token.empty()) break;
        depth += token == "(" ? 1 : token == ")" ? -1 : 0;
        if (depth == 0) {
            Become(text);
            return inner.substr(0, static_cast<std::size_t>(token.data() - inner.data()));
        }
    }
    // The group is not closed: everything to the end is its content, and the empty cursor lets the
    // caller's loops finish.
    Become({});
    return inner;
}

// Cuts only at separators outside parentheses: "a, f(b, c)" gives a and f(b, c). The items are
// trimmed views into `text`.
std::vector<std::string_view> DdlSplitList(std::string_view text, std::string_view separators) {
    std::vector<std::string_view> items;
    std::size_t start = 0;
    int32_t depth = 0;
    for (DdlCursor rest = text;;) {
        const std::string_view token = rest.TakeToken();
        if (token.empty()) break;
        depth += token == "(" ? 1 : token == ")" && depth > 0 ? -1 : 0;
        if (depth == 0 && token.size() == 1 && separators.find(token.front()) != std::string_view::npos) {
            const std::size_t end = static_cast<std::size_t>(token.data() - text.data());
            items.push_back(StrTrim(text.substr(start, end - start)));
            start = end + 1;
        }
    }
    // A blank end adds no item, so "a," gives one, while "a,,b" gives an empty one in the middle.
    if (!TxtIsBlank(text.substr(std::min(start, text.size())))) items.push_back(StrTrim(text.substr(start)));
    return items;
}

// Joins a group only if it follows without a blank, and writes it in one form: numeric(10, 2)
// becomes numeric(10,2), and getdate() keeps its empty pair.
std::string DdlCursor::TakeWordWithGroup() {
    std::string word(TakeToken());
    if (!starts_with('(')) return word;
    if (const std::optional<std::string_view> group = TakeGroup()) {
        word += '(';
        bool first = true;
        for (const std::string_view item : DdlSplitList(*group)) {
            word.append(first ? "" : ",").append(DbmSqueezeBlanks(Dialect(), item));
            first = false;
        }
        word += ')';
    }
    return word;
}

std::string DdlWithoutBackticks(std::string_view text) {
    std::string plain;
    plain.reserve(text.size());
    for (DbmPieceWalk walk(DdlReadingDialect(), text); const std::optional<DbmPiece> piece = walk.Next();) {
        const std::string_view quoted = piece->text;
        // An empty pair of marks yields no name here and is copied as it stands.
        const std::string_view name = quoted.size() > 2 ? quoted.substr(1, quoted.size() - 2) : std::string_view();
        // The marks go only from names made of word characters alone. `my table` needs them to
        // stay one name, and backticks within a quoted text are not a name at all.
        const bool plainName = piece->span == DbmSpan::Name && quoted.starts_with('`') && quoted.ends_with('`') &&
                               !name.empty() && std::ranges::all_of(name, DdlIsWordChar);
        plain.append(plainName ? name : quoted);
    }
    return plain;
}

}  // namespace qv
