// How a text of a model is written into a script of the target, so that the server and the client that runs the
// script read it as that text and as nothing more: a name, a literal or a comment. Every text of a model enters a
// script through one of these writers, or through the writer of fragments of SQL beside them; templates expand their
// variables through them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

struct DbmDefinition;
struct DbmDialect;

// Whether the dialect reads the name, written bare, as one plain word: a letter or "_" first, then letters, digits
// and the marks that the dialect takes inside a word; inside a $$ body, never one that holds a dollar tag. The words
// that the target reserves are not asked here.
bool DbmIsPlainName(const DbmDialect& dialect, std::string_view name);
// In the dialect's quotes, each of them doubled inside. Inside a $$ body, a name holding a dollar tag is written with
// its "$" as an escape.
std::string DbmQuoteName(const DbmDialect& dialect, std::string_view name);
// The name that a name written in the dialect stands for: a quoted one without its quotes, and with the quote that
// it doubles once; any other as it is.
std::string DbmNameOf(const DbmDialect& dialect, std::string_view written);
// What stands between two `quote` marks of a quoted name so that the name holds the text: the mark doubled.
std::string DbmNameInside(char quote, std::string_view text);
// Bare where it is a plain name and no word that the definition reserves; quoted otherwise, or whenever asked to.
std::string DbmWriteName(const DbmDefinition& definition, const DbmDialect& dialect, std::string_view name,
                         bool quoted = false);

// A definition's reserved words, told apart as StrCompareNoCase does, found by their hash: a run makes this once and
// asks it about each of the many names that it writes.
class DbmReservedWords {
public:
    explicit DbmReservedWords(const std::vector<std::string>& words);
    [[nodiscard]] bool Holds(std::string_view name) const;

private:
    // As many slots as a power of two, at least four for each word, which is at or after the slot of its hash. The
    // hashes, never 0, stand apart from the words, so that a name that is none is told by reading a few of them.
    std::vector<uint32_t> hashes_;  // 0 where the slot is free.
    std::vector<std::string> words_;
    std::size_t mask_ = 0;
};
// The same as above, with the words from such a set.
std::string DbmWriteName(const DbmReservedWords& reserved, const DbmDialect& dialect, std::string_view name,
                         bool quoted = false);

// The quotes of the literals that the writers below make, doubling them inside: ' and ". A definition may name
// another character as its QUOTE, whose texts are then written between it as they stand.
bool DbmIsLiteralQuote(char quote);
// What stands between two `quote` characters so that the literal holds the text: the quote doubled, a backslash
// doubled where the dialect takes it as an escape. Inside a $$ body, a dollar tag of the text is cut in two halves
// joined by "||", which only an expression takes, but which no body ends at.
std::string DbmLiteralInside(const DbmDialect& dialect, char quote, std::string_view text);
// The same, appended to `out`.
void DbmAppendLiteralInside(std::string& out, const DbmDialect& dialect, char quote, std::string_view text);
// The whole literal: the inside above between two quotes; where the client would read a line or a mark of the text as
// its own, the pieces between them joined to each such character written by its code.
std::string DbmWriteLiteral(const DbmDialect& dialect, char quote, std::string_view text);

// Whether the client that runs the scripts reads anything of its own inside quotes; where it does not, it reads no
// text so, and a check of many texts asks no more.
bool DbmClientReadsInQuotes(const DbmDialect& dialect);
// Whether the client that runs the scripts would read something of the text as its own inside a quoted name or a
// literal's inside: a line of it, or its mark. A whole literal is written in pieces instead where the dialect can.
bool DbmClientReadsQuoted(const DbmDialect& dialect, std::string_view text);
// The same for a whole literal, which the dialect may write in pieces.
bool DbmClientReadsLiteral(const DbmDialect& dialect, std::string_view text);

// The comment that a definition's comment template, such as "/* %REMARK% */", puts its text in.
enum class DbmComment : uint8_t { Line, Block, Braces };
DbmComment DbmCommentOf(std::string_view commentTemplate);
// The text fit to stand in such a comment, which it cannot end: each character below a blank becomes a blank, for a
// line break would end a line comment; "*/" becomes "* /" in a block, and "/*" "/ *" where blocks nest; in braces
// "}" becomes ")". The mark that the client reads wherever it stands becomes a sign alike, "$(" "$ (".
std::string DbmCommentText(const DbmDialect& dialect, DbmComment comment, std::string_view text);
// The same in place, in a text that keeps its room.
void DbmFitCommentText(const DbmDialect& dialect, DbmComment comment, std::string& text);

}  // namespace qv
