// Rewrites of SQL text that change only its code: a text is walked piece by piece with the dialect's cursor, so that
// its literals, quoted names and comments stand as they were written, whoever changes the case, the blanks or a name
// around them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/dbms/sql_dialect.h"

namespace qv {

struct DbmPiece {
    std::string_view text;
    DbmSpan span = DbmSpan::Code;
    bool toLineEnd = false;  // A comment that the end of its line closes; the line break is not part of it.
};

// The pieces of a text in order: each stretch of code, and each literal, quoted name or comment whole (to the end of
// the text when it never closes).
class DbmPieceWalk {
public:
    DbmPieceWalk(const DbmDialect& dialect, std::string_view text) : dialect_(dialect), text_(text) {}

    std::optional<DbmPiece> Next();
    // Where the next piece begins.
    [[nodiscard]] std::size_t Position() const { return at_; }

private:
    const DbmDialect& dialect_;
    std::string_view text_;
    std::size_t at_ = 0;
};

// Trimmed, with each run of blanks in the code as one space. A comment that its line's end closes keeps that line
// break after it, so that it takes in nothing that follows it.
std::string DbmSqueezeBlanks(const DbmDialect& dialect, std::string_view text);

}  // namespace qv
