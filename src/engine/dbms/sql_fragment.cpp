#include "engine/dbms/sql_fragment.h"

#include <algorithm>

#include "engine/core/strings.h"
#include "engine/core/variables.h"
#include "engine/dbms/definition.h"

namespace qv {
namespace {

constexpr std::size_t npos = std::string_view::npos;

bool OnOneLine(DbmFragment kind) {
    return kind == DbmFragment::Default || kind == DbmFragment::DataType;
}

bool IsControl(char c) {
    const auto u = static_cast<unsigned char>(c);
    return (u < 0x20 && c != '\t') || u == 0x7F;
}

bool IsLineBreak(char c) {
    return c == '\n' || c == '\r';
}

// The target's batch word, such as go, as a word of its own where one begins.
bool BeginsBatchWord(const DbmDefinition& definition, const DbmDialect& dialect, std::string_view rest, char before) {
    const std::string_view batch = definition.blockTerminator;
    const bool isWord = batch.size() > 1 && ((batch.front() | 0x20) >= 'a' && (batch.front() | 0x20) <= 'z');
    if (!isWord || !DbmIsWordChar(dialect, rest.front()) || DbmIsWordChar(dialect, before)) return false;
    std::size_t end = 1;
    while (end < rest.size() && DbmIsWordChar(dialect, rest[end])) ++end;
    return StrEqualNoCase(rest.substr(0, end), batch);
}

// A terminator other than ";", such as Progress's ".", ends a statement only before a blank or at the end of a line,
// both where the server reads it and where a script is cut for running: elsewhere it is a point of a number or a name.
bool EndsStatementAt(const DbmDefinition& definition, std::string_view rest) {
    const char c = rest.front();
    if (c == ';') return true;
    if (definition.terminator == 0 || c != definition.terminator) return false;
    return rest.size() == 1 || StrIsBlank(rest[1]);
}

// A character of code that ends the statement, or that a client takes as the start of its own command.
DbmFragmentFault FaultOfCode(const DbmDefinition& definition, DbmFragment kind, std::string_view rest) {
    const char c = rest.front();
    if (c == '\\') return DbmFragmentFault::ClientCommand;
    if (EndsStatementAt(definition, rest)) return DbmFragmentFault::EndsStatement;
    if (IsLineBreak(c)) return OnOneLine(kind) ? DbmFragmentFault::LineBreak : DbmFragmentFault::None;
    if (IsControl(c)) return DbmFragmentFault::LineBreak;
    // A default has always been kept off "#", a comment to some servers and an operator to others.
    return kind == DbmFragment::Default && c == '#' ? DbmFragmentFault::EndsStatement : DbmFragmentFault::None;
}

// A comment may stay inside a fragment that goes on after it, as long as no client could read its text otherwise:
// clients and servers disagree on where some comments begin (MariaDB's "--" wants a blank after it), and the splitter
// that runs a script ends a statement at a terminator even inside a comment.
DbmFragmentFault FaultOfComment(const DbmDefinition& definition, DbmFragment kind, std::string_view comment,
                                std::string_view after, bool lineComment) {
    if (OnOneLine(kind)) return DbmFragmentFault::LeftOpen;
    // MariaDB and its client take "--" for a comment only before a blank, and read "--x" as code.
    if (lineComment && comment.starts_with("--") && (comment.size() < 3 || !StrIsBlank(comment[2])))
        return DbmFragmentFault::LeftOpen;
    // What the writer puts after a line comment, such as a terminator or a closing parenthesis, would be inside it.
    if (lineComment && TxtIsBlank(after)) return DbmFragmentFault::LeftOpen;
    for (std::size_t at = 0; at < comment.size(); ++at) {
        const DbmFragmentFault fault = FaultOfCode(definition, kind, comment.substr(at));
        if (fault != DbmFragmentFault::None && fault != DbmFragmentFault::LineBreak) return fault;
    }
    return DbmFragmentFault::None;
}

// A literal or a quoted name at the front, whole: npos when it never closes.
struct Span {
    std::size_t length = 0;
    DbmSpan span = DbmSpan::Code;
    bool lineComment = false;
};

Span SpanAt(const DbmDialect& dialect, std::string_view rest, char before) {
    DbmOpen open;
    const std::size_t opener = DbmOpens(dialect, rest, before, open);
    if (opener == 0) return {};
    Span span{.span = open.span, .lineComment = open.span == DbmSpan::Comment && open.close.empty()};
    const std::size_t length = opener + DbmCloses(rest.substr(opener), open);
    span.length = open.span == DbmSpan::Code ? length : npos;
    return span;
}

// Firebird's client isql opens q'...' wherever it meets one, inside a word too, as in nq'<...>', where the server reads
// the word and then a plain literal: such a text is written only where both readings end at the same place.
bool ClientMisreads(const DbmDialect& dialect, std::string_view rest, char before) {
    if ((rest.front() | 0x20) != 'q' || rest.size() < 3 || rest[1] != '\'' || !DbmIsWordChar(dialect, before) ||
        (before >= '0' && before <= '9') || &dialect != &DbmDialectOfAlias("INTERBASE"))
        return false;
    DbmOpen open;
    const std::size_t opener = DbmOpens(dialect, rest, '\0', open);
    const std::size_t client = opener + DbmCloses(rest.substr(opener), open);
    // One that the text does not close, isql reads on into what the script writes after it.
    if (open.span != DbmSpan::Code) return true;
    return client != 1 + DbmSpanLength(dialect, rest.substr(1), 'q');
}

DbmFragmentFault FaultOfSpan(const DbmDefinition& definition, DbmFragment kind, const Span& span,
                             std::string_view rest) {
    if (span.length == npos) return DbmFragmentFault::LeftOpen;
    const std::string_view piece = rest.substr(0, span.length);
    if (span.span == DbmSpan::Comment) {
        return FaultOfComment(definition, kind, piece, rest.substr(span.length), span.lineComment);
    }
    // A client may read a backslash in a quoted name as it reads one in a literal; no name needs one.
    if (span.span == DbmSpan::Name && piece.find('\\') != npos) return DbmFragmentFault::EitherMode;
    // A default is kept off a backslash in either mode: it can be written as a literal instead.
    const bool eitherMode = kind == DbmFragment::Default;
    return eitherMode && piece.find('\\') != npos ? DbmFragmentFault::EitherMode : DbmFragmentFault::None;
}

// The inside of a literal that opens with `quote`, as the text that it holds.
std::string LiteralValue(std::string_view inside, char quote, bool escapes) {
    std::string value;
    for (std::size_t at = 0; at < inside.size(); ++at) {
        const char c = inside[at];
        if (c == quote && at + 1 < inside.size() && inside[at + 1] == quote) {
            value += quote;
            ++at;
        } else if (escapes && c == '\\' && at + 1 < inside.size()) {
            const char next = inside[++at];
            constexpr std::string_view kEscaped = "0bnrtZ";
            constexpr std::string_view kMeant{"\0\b\n\r\t\x1A", 6};
            // "\%" and "\_" stay two characters, as the server keeps them for LIKE.
            if (next == '%' || next == '_') value += '\\';
            const std::size_t escaped = kEscaped.find(next);
            value += escaped == npos ? next : kMeant[escaped];
        } else {
            value += c;
        }
    }
    return value;
}

std::string LiteralOf(std::string_view value, const DbmDialect& dialect) {
    std::string literal = StrQuote(value, '\'');
    return dialect.backslashEscapes ? StrReplaceAll(literal, "\\", "\\\\") : literal;
}

// A line that a client reads as its own, whatever statement it stands in: SQL*Plus runs its buffer at "/" alone, ends
// it at "." alone or at a blank line, and runs a line that begins with "#" as a command; sqlcmd and Sybase's isql run
// a line that begins with ":" or "!!", or with one of their words, as theirs.
bool IsClientLine(const DbmDialect& dialect, std::string_view line) {
    const std::string_view trimmed = StrTrim(line);
    if (!dialect.clientLineMark.empty() && trimmed.starts_with(dialect.clientLineMark)) return true;
    if (trimmed.empty() || trimmed == "/" || trimmed == "." || trimmed.starts_with('#')) return true;
    if (trimmed.starts_with(':') || trimmed.starts_with("!!")) return true;
    // The command's word ends at any character that is not an ASCII letter, digit or "_", as in exit(select 1) or a
    // letter of another code page.
    const auto inWord = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    };
    const std::string_view word =
        trimmed.substr(0, static_cast<std::size_t>(std::ranges::find_if_not(trimmed, inWord) - trimmed.begin()));
    constexpr std::string_view kClientWords[] = {"ed", "vi", "reset", "quit", "exit"};
    return std::ranges::any_of(kClientWords, [word](std::string_view each) { return StrEqualNoCase(word, each); });
}

bool HasClientLine(const DbmDialect& dialect, std::string_view text) {
    return std::ranges::any_of(TxtLines(text), [&](std::string_view line) { return IsClientLine(dialect, line); });
}

// A line of the batch word alone, which isql and sqlcmd take for the end of the batch inside a literal too.
bool HasBatchLine(const DbmDefinition& definition, std::string_view text) {
    const std::string_view batch = definition.blockTerminator;
    if (batch.size() < 2 || (batch.front() | 0x20) < 'a' || (batch.front() | 0x20) > 'z') return false;
    return std::ranges::any_of(TxtLines(text), [batch](std::string_view line) {
        const std::string_view trimmed = StrTrim(line);
        return StrStartsWithNoCase(trimmed, batch) &&
               StrTrim(trimmed.substr(batch.size())).find_first_not_of("0123456789") == std::string_view::npos;
    });
}

// Walks the text as the dialect reads it, calling `code(run)` for each run of code, and `piece(at, rest, opened, open,
// opener, length)` at each quote, comment or body that opens there: `opened` as it opens, `open` once read to its
// close, which `length` takes in. The piece says how far to go on.
template <class Code, class Piece>
void WalkOpenings(const DbmDialect& dialect, std::string_view text, Code code, Piece piece) {
    for (std::size_t at = 0; at < text.size();) {
        const std::string_view rest = text.substr(at);
        const char before = DbmCharBefore(dialect, text, at);
        DbmOpen open;
        const std::size_t opener = DbmOpens(dialect, rest, before, open);
        if (opener == 0) {
            const std::size_t run = std::max<std::size_t>(DbmCodeLength(dialect, rest, before), 1);
            code(rest.substr(0, run));
            at += run;
            continue;
        }
        const DbmOpen opened = open;
        const std::size_t length = opener + DbmCloses(rest.substr(opener), open);
        at += piece(at, rest, opened, open, opener, length);
    }
}

}  // namespace

DbmFragmentShape DbmShapeOfFragment(const DbmDefinition& definition, DbmFragment kind, std::string_view text) {
    const DbmDialect& dialect = DbmDialectOf(definition);
    DbmFragmentShape shape;
    int32_t depth = 0;
    for (std::size_t at = 0; at < text.size() && shape.fault == DbmFragmentFault::None;) {
        const std::string_view rest = text.substr(at);
        const char before = DbmCharBefore(dialect, text, at);
        if (const Span span = SpanAt(dialect, rest, before); span.length != 0) {
            shape.fault = FaultOfSpan(definition, kind, span, rest);
            at += span.length == npos ? 0 : span.length;
            continue;
        }
        const char c = rest.front();
        shape.fault = FaultOfCode(definition, kind, rest);
        if (ClientMisreads(dialect, rest, before)) shape.fault = DbmFragmentFault::LeftOpen;
        if (rest.starts_with("*/")) shape.fault = DbmFragmentFault::LeftOpen;
        if (BeginsBatchWord(definition, dialect, rest, before)) shape.fault = DbmFragmentFault::EndsStatement;
        depth += c == '(' ? 1 : c == ')' ? -1 : 0;
        if (depth < 0) shape.fault = DbmFragmentFault::Unpaired;
        if (c == ')' && depth == 0 && shape.pastGroup == npos) shape.pastGroup = at + 1;
        ++at;
    }
    if (shape.fault == DbmFragmentFault::None && depth != 0) shape.fault = DbmFragmentFault::Unpaired;
    // A client may end its input at a NUL, or take another control character for a key of its own.
    const auto control = [](char c) { return IsControl(c) && !IsLineBreak(c); };
    if (shape.fault == DbmFragmentFault::None && std::ranges::any_of(text, control))
        shape.fault = DbmFragmentFault::LineBreak;
    if (shape.fault == DbmFragmentFault::None && !OnOneLine(kind) && HasClientLine(dialect, text))
        shape.fault = DbmFragmentFault::ClientCommand;
    // Some clients read a mark of their own wherever it stands, and a batch line inside quotes too.
    if (shape.fault == DbmFragmentFault::None && !dialect.clientMark.empty() &&
        text.find(dialect.clientMark) != std::string_view::npos)
        shape.fault = DbmFragmentFault::ClientCommand;
    if (shape.fault == DbmFragmentFault::None && !OnOneLine(kind) && dialect.clientReadsLines &&
        HasBatchLine(definition, text))
        shape.fault = DbmFragmentFault::EndsStatement;
    return shape;
}

std::string DbmFragmentInDialect(std::string_view text, const DbmDialect& from, const DbmDialect& to) {
    if (&from == &to) return std::string(text);
    std::string converted;
    converted.reserve(text.size());
    WalkOpenings(
        from, text, [&](std::string_view run) { converted.append(run); },
        [&](std::size_t, std::string_view rest, const DbmOpen& opened, const DbmOpen& open, std::size_t opener,
            std::size_t length) {
            if (opened.span == DbmSpan::Literal && opener == 1 && open.span == DbmSpan::Code) {
                const std::string_view inside = rest.substr(1, length - 2);
                converted += LiteralOf(LiteralValue(inside, rest.front(), opened.escapes), to);
            } else {
                converted.append(rest.substr(0, length));
            }
            return length;
        });
    return converted;
}

std::vector<DbmLiteralPlace> DbmLiteralsOf(const DbmDialect& dialect, std::string_view text) {
    std::vector<DbmLiteralPlace> places;
    WalkOpenings(
        dialect, text, [](std::string_view) {},
        [&](std::size_t at, std::string_view rest, const DbmOpen& opened, const DbmOpen& open, std::size_t opener,
            std::size_t length) {
            const bool literal = opened.span == DbmSpan::Literal && opened.close.size() == 1;
            // A name between two of one mark, which doubles inside it; not one in brackets.
            const bool name =
                opened.span == DbmSpan::Name && opened.close.size() == 1 && opened.close.front() == rest.front();
            const char quote = opened.close.empty() ? '\0' : opened.close.front();
            const bool closes = open.span == DbmSpan::Code;
            if (literal || name) places.push_back({at + opener, at + length - (closes ? 1 : 0), quote, name});
            // A dollar-quoted text is read on as code: its own literals are found in it.
            return open.close.size() > 1 && open.close.front() == '$' && rest.front() == '$' ? opener : length;
        });
    return places;
}

std::vector<DbmDollarBody> DbmDollarBodiesOf(const DbmDialect& dialect, std::string_view text) {
    std::vector<DbmDollarBody> bodies;
    WalkOpenings(
        dialect, text, [](std::string_view) {},
        [&](std::size_t at, std::string_view rest, const DbmOpen&, const DbmOpen& open, std::size_t opener,
            std::size_t length) {
            if (rest.front() == '$' && open.span != DbmSpan::Comment) {
                bodies.push_back({at, opener, open.span == DbmSpan::Code ? at + length - opener : npos});
            }
            return length;
        });
    return bodies;
}

bool DbmRefersInLiteral(const DbmDialect& dialect, std::string_view text, std::string_view name) {
    const std::string reference = StrCat("%", name, "%");
    for (const std::string_view line : TxtLines(text)) {
        const std::vector<DbmLiteralPlace> literals = DbmLiteralsOf(dialect, VarMaskReferences(line, 'x'));
        for (std::size_t at = StrFindNoCase(line, reference); at != npos; at = StrFindNoCase(line, reference, at + 1)) {
            const auto inside = [at](const DbmLiteralPlace& literal) {
                return !literal.name && at >= literal.begin && at < literal.end;
            };
            if (std::ranges::any_of(literals, inside)) return true;
        }
    }
    return false;
}

}  // namespace qv
