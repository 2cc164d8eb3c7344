// How each target's SQL is written, read one piece at a time: where a literal, a quoted name or a comment opens and
// where it closes, and which characters make a word. Running a script, cutting a creation script into statements,
// reading those statements and checking that a default may be written as SQL all read text through these functions,
// so that they agree with the server, and with each other, on what is code.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace qv {

struct DbmDefinition;

// Which characters beyond ASCII a name may hold bare, in the program's code page: those from 0xC0, its accented
// letters, which every server here reads as part of a word, and on some servers also the two signs among them.
enum class DbmLettersBeyondAscii : uint8_t {
    Any,      // The multiplication and division signs too: the server takes every byte beyond ASCII into a word.
    Letters,  // Not those two signs.
};

struct DbmDialect {
    bool backslashEscapes = false;  // A backslash takes the next character into '...' and "...", as MariaDB does.
    bool dollarQuotes = false;      // $$ ... $$ and $tag$ ... $tag$ are literals; E'...' takes backslashes.
    bool qQuotes = false;           // q'[...]', q'{...}', q'<...>', q'(...)' and q'!...!' with any other mark.
    bool nationalQQuotes = false;   // nq'[...]' too.
    bool backtickNames = false;
    bool bracketNames = false;
    bool bracketsDouble = false;  // "]]" inside brackets is one "]".
    bool hashComments = false;    // "#" to the end of the line.
    bool braceComments = false;   // "{" to "}".
    bool nestedComments = false;  // "/*" inside a block comment opens another.
    // The text is written inside a $$ ... $$ body, which the first $$ of any name or literal in it would close.
    bool insideDollarBody = false;
    char nameQuote = '"';
    // Besides letters, digits and "_", what a bare name holds after its first character.
    std::string_view nameMarks = "$#@.";
    DbmLettersBeyondAscii lettersBeyondAscii = DbmLettersBeyondAscii::Letters;
    // What the client that runs the scripts reads as its own, whatever quotes are open. A line of a literal or a
    // quoted name may be a command of isql, sqlcmd or SQL*Plus, or end the statement there; the mark is a command or a
    // substitution wherever it stands: sqlcmd's "$(", SQL*Plus's "&", the terminal monitor's backslash, Progress's "{".
    bool clientReadsLines = false;
    std::string_view clientMark;
    std::string_view clientLineMark;  // Begins a line that the client reads as its own, as Progress's "&".
    // How a literal is written in pieces that hold none of that: joined by the operator, with the character's code in
    // the function, as 'a' + char(10) + 'b'. Empty where no such expression is known.
    std::string_view concatenation;
    std::string_view characterFunction;
    // Progress's editor reads "~" in a literal or a quoted name as an escape: "~~", "~{", "~n" and "~r" stand for the
    // character, so its texts need no pieces.
    bool tildeEscapes = false;
    // Filled by DbmMakeDialect: the characters at which a piece other than one character of code may begin.
    std::array<bool, 256> opens{};
    std::array<bool, 256> inWord{};
    std::array<bool, 256> inBareName{};  // After the first character, which is a letter or "_".
};

// The accented letters of code page 1252.
constexpr bool DbmIsLetterBeyondAscii(unsigned char c) {
    return c >= 0xC0 && c != 0xD7 && c != 0xF7;
}

// Fills the tables of a dialect from its switches.
constexpr DbmDialect DbmMakeDialect(DbmDialect dialect) {
    for (int c = 0; c < 256; ++c) {
        const bool alnum = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        // A mark that a name holds inside it is part of the word, so that no literal opens there; a "." parts two.
        const bool mark =
            c != '.' && c < 0x80 && dialect.nameMarks.find(static_cast<char>(c)) != std::string_view::npos;
        dialect.inWord[c] = alnum || c == '_' || mark || c >= 0x80;
        const auto u = static_cast<unsigned char>(c);
        const bool letter =
            DbmIsLetterBeyondAscii(u) || (u >= 0xC0 && dialect.lettersBeyondAscii == DbmLettersBeyondAscii::Any);
        dialect.inBareName[c] = alnum || c == '_' || letter ||
                                (c < 0x80 && dialect.nameMarks.find(static_cast<char>(c)) != std::string_view::npos);
    }
    const auto mark = [&](std::string_view marks, bool on) {
        for (const char c : marks) dialect.opens[static_cast<unsigned char>(c)] |= on;
    };
    mark("'\"-/", true);
    mark("`", dialect.backtickNames);
    mark("[", dialect.bracketNames);
    mark("#", dialect.hashComments);
    mark("{", dialect.braceComments);
    mark("$eE", dialect.dollarQuotes);
    mark("qQ", dialect.qQuotes);
    mark("nN", dialect.nationalQQuotes);
    return dialect;
}
// The dialect of the scripts written for a definition, by the start of its DBMSALIAS and the mode that its scripts
// set. Others have only '...', "..." and the two comments.
const DbmDialect& DbmDialectOf(const DbmDefinition& definition);
// The dialect of the trigger scripts written for a definition: MariaDB's set no mode, and PostgreSQL's bodies are
// between $$.
const DbmDialect& DbmDialectOfTriggers(const DbmDefinition& definition);
// The dialect in which a script of the definition's server is read, in the mode that the script itself sets.
const DbmDialect& DbmDialectOfScript(const DbmDefinition& definition, std::string_view script);
const DbmDialect& DbmDialectOfAlias(std::string_view alias);
// The same dialect where a backslash in a literal is a character, as in MariaDB's standard mode, in which a model keeps
// the SQL that it holds; a dialect without backslash escapes is its own.
const DbmDialect& DbmStandardDialect(const DbmDialect& dialect);
// MariaDB's, in the server's own mode, where a backslash escapes, or in the standard one that NO_BACKSLASH_ESCAPES
// sets.
const DbmDialect& DbmMariaDbDialect(bool backslashEscapes);
// Every dialect's quotes at once, but none's comments: for text whose target is not known, or whose comments are gone.
const DbmDialect& DbmAnyDialect();
// '...' and "..." with doubled quotes, "--" and "/* */": what every dialect shares.
const DbmDialect& DbmPlainDialect();

enum class DbmSpan : uint8_t { Code, Literal, Name, Comment };

// What a piece of text has opened and not yet closed; Code when nothing is open.
struct DbmOpen {
    DbmSpan span = DbmSpan::Code;
    std::string close;  // What closes it; a line comment closes at the end of its line.
    int32_t depth = 0;  // Of nested block comments.
    bool escapes = false;
    bool doubles = false;  // The closing mark twice is one mark of the text.
    bool nests = false;    // A block comment inside it is one more to close.
};

inline bool DbmIsWordChar(const DbmDialect& dialect, char c) {
    return dialect.inWord[static_cast<unsigned char>(c)];
}

// The character before `at`, as DbmOpens asks for it: a digit inside a name, as in a1$$, stands for the name's own
// letters, since the name goes on through it; a digit of a number, as in 1$$, is itself, after which quotes open.
char DbmCharBefore(const DbmDialect& dialect, std::string_view text, std::size_t at);

// The length of the mark that opens a literal, a quoted name or a comment at the front of `text`, with `open` set to
// what closes it; 0 when none opens there. `before` is the character before the text: a mark inside a word opens
// nothing there, as in a$b$ or Order#.
std::size_t DbmOpens(const DbmDialect& dialect, std::string_view text, char before, DbmOpen& open);
// Reads on in what `open` holds: the length up to and with its closing mark, after which `open` is Code; all of
// `text` when it does not close there. A line comment ends before the line break.
std::size_t DbmCloses(std::string_view text, DbmOpen& open);
// The length of the literal, name or comment that opens at the front, whole, or to the end of the text when it never
// closes; 0 when none opens there. `span` says which.
std::size_t DbmSpanLength(const DbmDialect& dialect, std::string_view text, char before, DbmSpan* span = nullptr);
// How much of the front is code that opens nothing: at least one character, unless the text is empty or something
// opens at once.
std::size_t DbmCodeLength(const DbmDialect& dialect, std::string_view text, char before);

// The length of the tag that opens a dollar-quoted text at the front, $$ or $name$, which the same tag closes; 0 where
// none opens there ($1 is a parameter).
std::size_t DbmDollarTagLength(std::string_view text);

// The marks that open a literal or a quoted name by themselves in some dialect: ', ", ` and [.
bool DbmIsQuoteMark(char c);
// The marks that close a quoted name in some dialect: ", ` and ].
bool DbmClosesQuotedName(char c);
// A literal without the N before it that makes it one of national characters, as SQL Server's N'...'.
std::string_view DbmWithoutNationalMark(std::string_view literal);

}  // namespace qv
