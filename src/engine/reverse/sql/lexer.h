// The one lexer of SQL text that both reverse-engineering wings read with. A statement is read from the front of a
// cursor: a quoted text is one token however many blanks, commas or parentheses it holds, a number is one token with
// its point and sign (`0.5` is never two), and on the tokens stand the words a statement begins with, names written as
// owner.table or "owner"."table", what a parenthesis holds and the items of a list. What a quote is, where it closes
// and what it holds is the dialect's (engine/dbms/sql_dialect), which the cursor carries.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/dbms/sql_dialect.h"

namespace qv {

// The dialect in which a cursor made from bare text reads, for as long as this lives: a script is cut and its
// statements read in the dialect of its definition. Outside one, every dialect's quotes are read.
class DdlDialectScope {
public:
    explicit DdlDialectScope(const DbmDialect& dialect);
    ~DdlDialectScope();
    DdlDialectScope(const DdlDialectScope&) = delete;
    DdlDialectScope& operator=(const DdlDialectScope&) = delete;

private:
    const DbmDialect* previous_;
};
const DbmDialect& DdlReadingDialect();

// The rest of a statement's text, read from its front. It is the text itself, so that what is not a token (a length,
// a search) reads it as any text; each taker takes off what it names when it is there, and leaves the rest as it was
// when it is not.
class DdlCursor : public std::string_view {
public:
    using std::string_view::basic_string_view;
    // A text is where a cursor starts.
    DdlCursor(std::string_view text) : std::string_view(text) {}    // NOLINT(google-explicit-constructor)
    DdlCursor(const std::string& text) : std::string_view(text) {}  // NOLINT(google-explicit-constructor)
    // Text of a known dialect; without one, the reading dialect's.
    DdlCursor(std::string_view text, const DbmDialect& dialect) : std::string_view(text), dialect_(&dialect) {}

    [[nodiscard]] const DbmDialect& Dialect() const { return *dialect_; }

    // Skips blanks. When the text starts with the keyword, ignoring case, and a keyword that ends in a letter or digit
    // is not followed by one, the keyword is taken off and true returned: "constraint" does not match
    // "constraint_type".
    [[nodiscard]] bool TakeKeyword(std::string_view keyword);
    // The words, separated by single blanks in `words`, when the text begins with all of them; else none.
    [[nodiscard]] bool TakeWords(std::string_view words);

    // Skips blanks and takes the next token: a quoted text whole ('a,b' or "x y" or [x] or `x`, a doubled quote inside
    // it kept, and the parts of a name that dots join to it, as [dbo].[x y]), a run of operator characters (< > = !),
    // one of , ( ) + ; } alone, or a run of other characters up to a blank, one of those, or an operator. Empty at the
    // end of the text.
    std::string_view TakeToken();
    // The next token, not taken.
    [[nodiscard]] std::string_view PeekToken() const;
    // The next token when it is exactly `symbol`.
    [[nodiscard]] bool TakeSymbol(std::string_view symbol);

    // The next token's last part; empty, and nothing taken, at a symbol or the end.
    std::string TakeName();
    // The same as owner and name; the owner is empty when the name has none.
    std::pair<std::string, std::string> TakeOwnedName();

    // What the parenthesis at the front holds, which is then taken off with it. Nothing when no "(" is there; the rest
    // of the text when it is never closed.
    std::optional<std::string_view> TakeGroup();
    // One token, or a word with the parenthesis that follows it, as in numeric(8, 2) or now(), its items squeezed.
    std::string TakeWordWithGroup();

private:
    // The rest of the text becomes `text`, in the same dialect.
    void Become(std::string_view text) { static_cast<std::string_view&>(*this) = text; }

    const DbmDialect* dialect_ = &DdlReadingDialect();
};

bool DdlIsWordChar(char c);
// One of , ( ) + ; } alone.
bool DdlIsSymbol(std::string_view token);

// The length of the quoted text at the front, its closing quote included; the whole text when it is never closed. A
// doubled quote inside it is one quote, except in brackets.
std::size_t DdlQuotedLength(std::string_view text);
// The same in a dialect: a literal or quoted name of its own, such as q'[...]' or $$...$$; 0 where none opens.
std::size_t DdlQuotedLength(const DbmDialect& dialect, std::string_view text, char before = '\0');
// A token without its enclosing quotes, with a doubled quote as one; a dollar-quoted or q-quoted text without its
// marks. Other tokens come back as they are.
std::string DdlUnquote(std::string_view token);

// The last part of owner.table or "owner"."table", unquoted.
std::string DdlLastPart(std::string_view token);
// The part before the last dot of owner.table.column, and the column; the first is empty without a dot.
std::pair<std::string, std::string> DdlSplitQualified(std::string_view token);

// The items of a list, trimmed, split at the separators outside parentheses and quotes.
std::vector<std::string_view> DdlSplitList(std::string_view text, std::string_view separators = ",");

// MariaDB quotes names with backticks, which a query does not know: `orders` is orders. Literals are kept.
std::string DdlWithoutBackticks(std::string_view text);

}  // namespace qv
