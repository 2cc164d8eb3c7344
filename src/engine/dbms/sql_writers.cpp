#include "engine/dbms/sql_writers.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "engine/core/strings.h"
#include "engine/dbms/definition.h"
#include "engine/dbms/sql_dialect.h"

namespace qv {
namespace {

constexpr std::string_view kBlockOpen = "/*";
constexpr std::string_view kBlockClose = "*/";
// PostgreSQL's escape of "$" in a name written as U&"...".
constexpr std::string_view kEscapedDollar = "\\0024";

bool IsAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Whether a $$ or $tag$ opens anywhere in the text: inside a body, it would end the body there.
// Names and values are short: a loop reads them faster than a call that searches.
bool HoldsDollarTag(std::string_view text) {
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] == '$' && DbmDollarTagLength(text.substr(at)) != 0) return true;
    }
    return false;
}

bool BreaksDollarBody(const DbmDialect& dialect, std::string_view text) {
    return dialect.insideDollarBody && HoldsDollarTag(text);
}

// Of the length and the two letters at each end, which tell a definition's words apart well enough without reading
// all of every name; never 0. Only the ASCII letters are folded, as StrCompareNoCase folds them.
inline uint32_t FoldedHash(std::string_view word) {
    const auto folded = [](char c) -> uint64_t {
        const auto u = static_cast<unsigned char>(c);
        return u >= 'A' && u <= 'Z' ? u + ('a' - 'A') : u;
    };
    const std::size_t size = word.size();
    const uint64_t key = size == 0 ? 0
                                   : (size & 0xFF) | folded(word[0]) << 8 | folded(word[size > 1 ? 1 : 0]) << 16 |
                                         folded(word[size - 1]) << 24 | folded(word[size > 1 ? size - 2 : 0]) << 32;
    return static_cast<uint32_t>((key * 0x9E3779B97F4A7C15) >> 32) | 1;
}

// The stretches between the marks go in whole: most texts hold none.
void AppendDoubling(std::string& out, std::string_view text, char quote, bool backslashes) {
    const auto next = [&](std::size_t from) {
        while (from < text.size() && text[from] != quote && (!backslashes || text[from] != '\\')) ++from;
        return from < text.size() ? from : std::string_view::npos;
    };
    std::size_t from = 0;
    for (std::size_t at = next(0); at != std::string_view::npos; at = next(from)) {
        out.append(text.substr(from, at + 1 - from)) += text[at];
        from = at + 1;
    }
    out.append(text.substr(from));
}

// The length of what the client reads as its own at `at`, whatever quotes are open: a line break, where it reads the
// lines of a literal or a name, or its mark; 0 elsewhere.
std::size_t ClientPieceAt(const DbmDialect& dialect, std::string_view text, std::size_t at) {
    if (dialect.clientReadsLines && (text[at] == '\n' || text[at] == '\r')) return 1;
    const std::string_view mark = dialect.clientMark;
    return !mark.empty() && text.substr(at).starts_with(mark) ? mark.size() : 0;
}

bool HoldsClientPiece(const DbmDialect& dialect, std::string_view text) {
    // Most clients read nothing of their own inside quotes, which spares reading the texts of their scripts.
    if (!DbmClientReadsInQuotes(dialect)) return false;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (ClientPieceAt(dialect, text, at) != 0) return true;
    }
    return false;
}

// Progress's escapes inside '...' or "...": the quote doubled, "~" and "{" after a "~", and a line break as "~n" or
// "~r".
std::string TildeInside(std::string_view text, char quote) {
    std::string inside;
    inside.reserve(text.size() + 2);
    for (const char c : text) {
        if (c == '~' || c == '{') {
            inside += '~';
            inside += c;
        } else if (c == '\n' || c == '\r') {
            inside += c == '\n' ? "~n" : "~r";
        } else {
            inside += c;
            if (c == quote) inside += c;
        }
    }
    return inside;
}

// The literal in pieces that hold nothing the client reads: each such character by its code, as 'a' + char(10) + 'b'.
std::string LiteralInPieces(const DbmDialect& dialect, char quote, std::string_view text) {
    const std::string join = StrCat(" ", dialect.concatenation, " ");
    std::string literal;
    std::size_t begin = 0;
    const auto piece = [&](std::string_view written) {
        if (!literal.empty()) literal += join;
        literal += written;
    };
    const auto run = [&](std::size_t end) {
        if (end > begin) piece(DbmWriteLiteral(DbmPlainDialect(), quote, text.substr(begin, end - begin)));
    };
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (ClientPieceAt(dialect, text, at) == 0) continue;
        run(at);
        piece(StrCat(dialect.characterFunction, "(",
                     StrFromLong(static_cast<int32_t>(static_cast<unsigned char>(text[at]))), ")"));
        begin = at + 1;
    }
    run(text.size());
    return literal;
}

}  // namespace

bool DbmClientReadsInQuotes(const DbmDialect& dialect) {
    return dialect.clientReadsLines || !dialect.clientMark.empty();
}

bool DbmClientReadsQuoted(const DbmDialect& dialect, std::string_view text) {
    return !dialect.tildeEscapes && HoldsClientPiece(dialect, text);
}

bool DbmClientReadsLiteral(const DbmDialect& dialect, std::string_view text) {
    return dialect.concatenation.empty() && DbmClientReadsQuoted(dialect, text);
}

bool DbmIsPlainName(const DbmDialect& dialect, std::string_view name) {
    if (name.empty()) return true;
    const auto beginsWord = [&](char c) {
        const auto u = static_cast<unsigned char>(c);
        return IsAsciiLetter(c) || c == '_' || (u >= 0x80 && dialect.inBareName[u]);
    };
    if (!beginsWord(name.front())) return false;
    for (std::size_t at = 0; at < name.size(); ++at) {
        const char c = name[at];
        if (!dialect.inBareName[static_cast<unsigned char>(c)]) return false;
        // A "." parts an owner's name from the object's, as in dbo.T: each part is a plain word of its own.
        if (c == '.' && (at + 1 == name.size() || !beginsWord(name[at + 1]))) return false;
    }
    return !BreaksDollarBody(dialect, name);
}

std::string DbmQuoteName(const DbmDialect& dialect, std::string_view name) {
    const char quote = dialect.nameQuote;
    std::string quoted;
    quoted.reserve(name.size() + 2);
    if (BreaksDollarBody(dialect, name)) {
        // U&"..." takes a backslash and four hexadecimal digits as a character, and a backslash twice as one.
        quoted += "U&";
        quoted += quote;
        for (const char c : name) {
            if (c == '$') {
                quoted += kEscapedDollar;
            } else {
                quoted += c;
                if (c == quote || c == '\\') quoted += c;
            }
        }
    } else if (dialect.tildeEscapes) {
        quoted += quote;
        quoted += TildeInside(name, quote);
    } else {
        quoted += quote;
        AppendDoubling(quoted, name, quote, false);
    }
    quoted += quote;
    return quoted;
}

std::string DbmNameOf(const DbmDialect& dialect, std::string_view written) {
    const char quote = dialect.nameQuote;
    DbmSpan span = DbmSpan::Code;
    const bool quoted = written.size() > 1 && written.front() == quote && !dialect.tildeEscapes &&
                        DbmSpanLength(dialect, written, '\0', &span) == written.size() && span == DbmSpan::Name;
    if (!quoted) return std::string(written);
    const char twice[] = {quote, quote};
    return StrReplaceAll(written.substr(1, written.size() - 2), std::string_view(twice, 2),
                         std::string_view(&quote, 1));
}

std::string DbmNameInside(char quote, std::string_view text) {
    std::string inside;
    inside.reserve(text.size() + 2);
    AppendDoubling(inside, text, quote, false);
    return inside;
}

std::string DbmWriteName(const DbmDefinition& definition, const DbmDialect& dialect, std::string_view name,
                         bool quoted) {
    const auto less = [](std::string_view a, std::string_view b) { return StrCompareNoCase(a, b) < 0; };
    const bool plain = DbmIsPlainName(dialect, name) &&
                       (name.empty() || !std::ranges::binary_search(definition.reservedWords, name, less));
    return quoted || !plain ? DbmQuoteName(dialect, name) : std::string(name);
}

DbmReservedWords::DbmReservedWords(const std::vector<std::string>& words) {
    std::size_t size = 16;
    while (size < 4 * words.size()) size *= 2;
    hashes_.resize(size);
    words_.resize(size);
    mask_ = size - 1;
    for (const std::string& word : words) {
        // An empty name is never looked up.
        if (word.empty() || Holds(word)) continue;
        const uint32_t hash = FoldedHash(word);
        std::size_t at = hash & mask_;
        while (hashes_[at] != 0) at = (at + 1) & mask_;
        hashes_[at] = hash;
        words_[at] = word;
    }
}

bool DbmReservedWords::Holds(std::string_view name) const {
    const uint32_t hash = FoldedHash(name);
    for (std::size_t at = hash & mask_; hashes_[at] != 0; at = (at + 1) & mask_) {
        if (hashes_[at] == hash && StrEqualNoCase(words_[at], name)) return true;
    }
    return false;
}

std::string DbmWriteName(const DbmReservedWords& reserved, const DbmDialect& dialect, std::string_view name,
                         bool quoted) {
    const bool plain = DbmIsPlainName(dialect, name) && (name.empty() || !reserved.Holds(name));
    return quoted || !plain ? DbmQuoteName(dialect, name) : std::string(name);
}

bool DbmIsLiteralQuote(char quote) {
    return quote == '\'' || quote == '"';
}

void DbmAppendLiteralInside(std::string& out, const DbmDialect& dialect, char quote, std::string_view text) {
    if (dialect.tildeEscapes) {
        out += TildeInside(text, quote);
        return;
    }
    const bool backslashes = dialect.backslashEscapes && quote != '\\';
    // Most texts hold nothing to double or to part, which one pass tells: they go in whole.
    const auto marks = [&](char c) {
        return c == quote || (backslashes && c == '\\') || (dialect.insideDollarBody && c == '$');
    };
    if (std::ranges::none_of(text, marks)) {
        out.append(text);
        return;
    }
    if (!BreaksDollarBody(dialect, text)) return AppendDoubling(out, text, quote, backslashes);
    // No two "$" stay in one literal, so no tag can form: 'a$'||'$b'.
    bool dollarBefore = false;
    for (const char c : text) {
        if (c == '$' && dollarBefore) out.append({quote, '|', '|', quote});
        if (c == '$') dollarBefore = true;
        out += c;
        if (c == quote || (backslashes && c == '\\')) out += c;
    }
}

std::string DbmLiteralInside(const DbmDialect& dialect, char quote, std::string_view text) {
    std::string inside;
    inside.reserve(text.size() + 2);
    DbmAppendLiteralInside(inside, dialect, quote, text);
    return inside;
}

std::string DbmWriteLiteral(const DbmDialect& dialect, char quote, std::string_view text) {
    if (!dialect.tildeEscapes && !dialect.concatenation.empty() && HoldsClientPiece(dialect, text)) {
        return LiteralInPieces(dialect, quote, text);
    }
    return StrCat(std::string_view(&quote, 1), DbmLiteralInside(dialect, quote, text), std::string_view(&quote, 1));
}

DbmComment DbmCommentOf(std::string_view commentTemplate) {
    const std::string_view before = commentTemplate.substr(0, commentTemplate.find('%'));
    if (before.find(kBlockOpen) != std::string_view::npos) return DbmComment::Block;
    if (before.find('{') != std::string_view::npos) return DbmComment::Braces;
    return DbmComment::Line;
}

std::string DbmCommentText(const DbmDialect& dialect, DbmComment comment, std::string_view text) {
    std::string line(text);
    DbmFitCommentText(dialect, comment, line);
    return line;
}

void DbmFitCommentText(const DbmDialect& dialect, DbmComment comment, std::string& line) {
    for (char& c : line) {
        if (static_cast<unsigned char>(c) < ' ' || c == '\x7F') c = ' ';
    }
    // What the client reads wherever it stands: "$(" is parted, and a mark of one character becomes one alike.
    if (const std::string_view mark = dialect.clientMark; mark.size() > 1) {
        line = StrReplaceAll(line, mark, StrCat(mark.substr(0, 1), " ", mark.substr(1)));
    } else if (!mark.empty()) {
        constexpr std::pair<char, char> kAlike[] = {{'&', '+'}, {'\\', '/'}, {'{', '('}};
        const auto* alike = std::ranges::find(kAlike, mark.front(), &std::pair<char, char>::first);
        std::ranges::replace(line, mark.front(), alike == std::end(kAlike) ? ' ' : alike->second);
    }
    if (comment == DbmComment::Braces) {
        std::ranges::replace(line, '}', ')');
    } else if (comment == DbmComment::Block) {
        // Each mark is cut where it is found, so that "*/*/" and "/*/" end nothing either.
        for (std::size_t at = 0; at + 1 < line.size(); ++at) {
            const std::string_view pair = std::string_view(line).substr(at, 2);
            if (pair == kBlockClose || (dialect.nestedComments && pair == kBlockOpen)) line.insert(at + 1, 1, ' ');
        }
    }
}

}  // namespace qv
