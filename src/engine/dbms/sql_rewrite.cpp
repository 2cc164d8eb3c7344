/*
 * Splits SQL text into code and quoted or commented pieces, and squeezes blanks in the code alone.
 * The squeezer pulls pieces until the walk returns nullopt, copies non-code ones unchanged, and
 * carries one flag from a line comment into the code after it.
 */
#include "engine/dbms/sql_rewrite.h"

#include "engine/core/strings.h"

namespace qv {

std::optional<DbmPiece> DbmPieceWalk::Next() {
    if (at_ >= text_.size()) return std::nullopt;
    const std::string_view rest = text_.substr(at_);
    const char before = DbmCharBefore(dialect_, text_, at_);
    DbmOpen open;
    DbmPiece piece;
    if (const std::size_t opener = DbmOpens(dialect_, rest, before, open)) {
        piece.span = open.span;
        piece.toLineEnd = open.span == DbmSpan::Comment && open.close.empty();
        piece.text = rest.substr(0, opener + DbmCloses(rest.substr(opener), open));
    } else {
        // At least one character is taken even for a code length of 0, or the caller's loop would
        // never end.
        piece.text = rest.substr(0, std::max<std::size_t>(DbmCodeLength(dialect_, rest, before), 1));
    }
    at_ += piece.text.size();
    return piece;
}

std::string DbmSqueezeBlanks(const DbmDialect& dialect, std::string_view text) {
    text = StrTrim(text);
    // No piece grows, and only the last line break is added: each character is put into room made once.
    std::string squeezed(text.size() + 1, ' ');
    std::size_t end = 0;
    const auto put = [&](char c) { squeezed[end++] = c; };
    bool lineOpen = false;  // A comment to the end of the line was the last piece.
    for (DbmPieceWalk walk(dialect, text); const std::optional<DbmPiece> piece = walk.Next();) {
        if (piece->span != DbmSpan::Code) {
            piece->text.copy(squeezed.data() + end, piece->text.size());
            end += piece->text.size();
            lineOpen = piece->toLineEnd;
            continue;
        }
        // Where -- opens a comment, "a  -- x\n  b" becomes "a -- x\nb": the first blank after the
        // comment turns into its line break, and later blanks add nothing.
        for (const char c : piece->text) {
            if (!StrIsBlank(c)) {
                put(c);
            } else if (lineOpen) {
                put('\n');
            } else if (end > 0 && squeezed[end - 1] != ' ' && squeezed[end - 1] != '\n') {
                put(' ');
            }
            lineOpen = false;
        }
    }
    // The trim has removed any break after a final line comment, so one is written here.
    if (lineOpen) put('\n');
    squeezed.resize(end);
    return squeezed;
}

}  // namespace qv
