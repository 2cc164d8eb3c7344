#include "engine/dbms/sql_dialect.h"

#include "engine/core/strings.h"
#include "engine/dbms/definition.h"

namespace qv {
namespace {

constexpr std::string_view kLineComment = "--";
constexpr std::string_view kBlockOpen = "/*";
constexpr std::string_view kBlockClose = "*/";
constexpr std::string_view kNoBackslashEscapes = "NO_BACKSLASH_ESCAPES";

bool IsAsciiAlnum(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// Whether a mark after the character is inside the word that it ends, as in a$b$ or Order#, where it opens nothing. A
// digit ends a number as well, after which the servers open a dollar quote or a q-quote: 0$t$...$t$, 7q'[...]'.
bool ContinuesWord(const DbmDialect& dialect, char before) {
    return before != '\0' && DbmIsWordChar(dialect, before) && !(before >= '0' && before <= '9');
}

// Oracle closes q'[ with ]', and a mark that is not a bracket with itself.
char QuoteMarkClose(char open) {
    switch (open) {
        case '[': return ']';
        case '{': return '}';
        case '<': return '>';
        case '(': return ')';
        default: return open;
    }
}

std::size_t Open(DbmOpen& open, DbmSpan span, std::string close, std::size_t length, bool doubles = false,
                 bool escapes = false) {
    open = {span, std::move(close), span == DbmSpan::Comment ? 1 : 0, escapes, doubles};
    return length;
}

std::size_t OpensPrefixed(const DbmDialect& dialect, std::string_view text, DbmOpen& open) {
    const char first = static_cast<char>(text.front() | 0x20);
    if (dialect.dollarQuotes && first == 'e' && text.size() > 1 && text[1] == '\'') {
        return Open(open, DbmSpan::Literal, "'", 2, true, true);
    }
    if (!dialect.qQuotes) return 0;
    const bool national = dialect.nationalQQuotes && first == 'n' && text.size() > 1 && (text[1] | 0x20) == 'q';
    const std::size_t quote = national ? 2 : first == 'q' ? 1 : 0;
    if (quote == 0 || text.size() < quote + 2 || text[quote] != '\'') return 0;
    const char mark = text[quote + 1];
    if (mark == ' ' || mark == '\t' || mark == '\r' || mark == '\n') return 0;
    return Open(open, DbmSpan::Literal, std::string{QuoteMarkClose(mark), '\''}, quote + 2);
}

std::size_t ClosesComment(std::string_view text, DbmOpen& open, bool nested) {
    if (open.close.empty()) {
        const std::size_t end = text.find('\n');
        open.span = DbmSpan::Code;
        return end == std::string_view::npos ? text.size() : end;
    }
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text.substr(at).starts_with(open.close)) {
            at += open.close.size() - 1;
            if (--open.depth == 0) {
                open.span = DbmSpan::Code;
                return at + 1;
            }
        } else if (nested && text.substr(at).starts_with(kBlockOpen)) {
            ++open.depth;
            ++at;
        }
    }
    return text.size();
}

std::size_t FindEither(std::string_view text, char one, char other, std::size_t from) {
    for (std::size_t at = from; at < text.size(); ++at) {
        if (text[at] == one || text[at] == other) return at;
    }
    return std::string_view::npos;
}

std::size_t ClosesQuoted(std::string_view text, DbmOpen& open) {
    const char last = open.close.front();
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t mark = open.escapes ? FindEither(text, '\\', last, at) : text.find(last, at);
        if (mark == std::string_view::npos) return text.size();
        if (text[mark] == '\\' && last != '\\') {
            at = mark + 2;
            continue;
        }
        const std::string_view rest = text.substr(mark);
        if (!rest.starts_with(open.close)) {
            at = mark + 1;
            continue;
        }
        const std::size_t after = mark + open.close.size();
        if (open.doubles && text.substr(after).starts_with(open.close)) {
            at = after + open.close.size();
            continue;
        }
        open.span = DbmSpan::Code;
        return after;
    }
    return text.size();
}

// A bare name: PostgreSQL, MariaDB, SQLite and Firebird take "$" inside one, the first three every byte beyond
// ASCII, and "#" begins a comment on MariaDB. SQL Server and Sybase take "@", "#" and "$" after the first character,
// before which they make a variable or a temporary table. Back quotes are MariaDB's in every mode, where "..." is a
// literal unless the script says otherwise.
constexpr std::string_view kDollar = "$.";
constexpr DbmDialect kPostgresOf(bool insideDollarBody) {
    return DbmMakeDialect({.dollarQuotes = true,
                           .nestedComments = true,
                           .insideDollarBody = insideDollarBody,
                           .nameMarks = kDollar,
                           .lettersBeyondAscii = DbmLettersBeyondAscii::Any});
}
constexpr DbmDialect kMariaDbOf(bool backslashEscapes) {
    return DbmMakeDialect({.backslashEscapes = backslashEscapes,
                           .backtickNames = true,
                           .hashComments = true,
                           .nameQuote = '`',
                           .nameMarks = kDollar,
                           .lettersBeyondAscii = DbmLettersBeyondAscii::Any});
}
constexpr DbmDialect kPostgres = kPostgresOf(false);
constexpr DbmDialect kPostgresBody = kPostgresOf(true);
constexpr DbmDialect kMariaDb = kMariaDbOf(true);
constexpr DbmDialect kMariaDbStandard = kMariaDbOf(false);
constexpr DbmDialect kSqlite = DbmMakeDialect({.backtickNames = true,
                                               .bracketNames = true,
                                               .nameMarks = kDollar,
                                               .lettersBeyondAscii = DbmLettersBeyondAscii::Any});
// The clients of SQL Server and Sybase send a batch at a line of "go", and run a line that begins with ":" or "!!",
// inside quotes too; sqlcmd puts a variable in for "$(name)" wherever it stands.
constexpr DbmDialect kSqlServer = DbmMakeDialect({.bracketNames = true,
                                                  .bracketsDouble = true,
                                                  .nestedComments = true,
                                                  .clientReadsLines = true,
                                                  .clientMark = "$(",
                                                  .concatenation = "+",
                                                  .characterFunction = "char"});
constexpr DbmDialect kSybase =
    DbmMakeDialect({.bracketNames = true, .clientReadsLines = true, .concatenation = "+", .characterFunction = "char"});
constexpr DbmDialect kBrackets = DbmMakeDialect({.bracketNames = true});
// Oracle reads "@" after a name as the database link that it lies in. SQL*Plus ends a statement at a blank line and
// runs a line that begins with "#", inside quotes too, and asks for a substitution at "&" wherever it stands.
constexpr DbmDialect kOracle = DbmMakeDialect({.qQuotes = true,
                                               .nationalQQuotes = true,
                                               .nameMarks = "$#.",
                                               .clientReadsLines = true,
                                               .clientMark = "&",
                                               .concatenation = "||",
                                               .characterFunction = "chr"});
// With "set define off" at the head of its scripts, SQL*Plus leaves "&" alone.
constexpr DbmDialect kOracleDefineOff = DbmMakeDialect({.qQuotes = true,
                                                        .nationalQQuotes = true,
                                                        .nameMarks = "$#.",
                                                        .clientReadsLines = true,
                                                        .concatenation = "||",
                                                        .characterFunction = "chr"});
constexpr DbmDialect kFirebird = DbmMakeDialect({.qQuotes = true, .nameMarks = kDollar});
constexpr DbmDialect kInformix = DbmMakeDialect({.braceComments = true});
// Ingres's terminal monitor reads a backslash as the start of its command, in a literal or a name too.
constexpr DbmDialect kIngres = DbmMakeDialect({.clientMark = "\\"});
// Progress's editor nests comments, brings in a file at "{" and reads a line that begins with "&" as a directive,
// inside quotes too, where "~" escapes.
constexpr DbmDialect kProgress = DbmMakeDialect(
    {.nestedComments = true, .clientReadsLines = true, .clientMark = "{", .clientLineMark = "&", .tildeEscapes = true});
constexpr DbmDialect kPlain = DbmMakeDialect({});
constexpr DbmDialect kAny = DbmMakeDialect({.dollarQuotes = true, .backtickNames = true, .bracketNames = true});

struct AliasDialect {
    std::string_view alias;
    const DbmDialect& dialect;
};

constexpr AliasDialect kAliases[] = {
    {"POSTGRES", kPostgres},  {"MARIADB", kMariaDb}, {"SQLITE", kSqlite},     {"SQL SERVER", kSqlServer},
    {"SYBASE", kSybase},      {"ACCESS", kBrackets}, {"ORACLE", kOracle},     {"INFORMIX", kInformix},
    {"INTERBASE", kFirebird}, {"INGRES", kIngres},   {"PROGRESS", kProgress},
};

// MariaDB takes a backslash as an escape unless the session says otherwise, as the shipped definition's scripts do
// before their first literal, and dumps of a server in that mode too.
bool SetsStandardStrings(std::string_view text) {
    return StrFindNoCase(text, kNoBackslashEscapes) != std::string_view::npos;
}

// The client as the head of the definition's scripts sets it up.
const DbmDialect& WithClientSetup(const DbmDefinition& definition, const DbmDialect& dialect) {
    const bool defineOff = StrFindNoCase(definition.clientSetup, "define off") != std::string_view::npos;
    return &dialect == &kOracle && defineOff ? kOracleDefineOff : dialect;
}

}  // namespace

const DbmDialect& DbmDialectOfAlias(std::string_view alias) {
    // Asked for every name that a script writes: the first letter rules out most rows.
    if (alias.empty()) return kPlain;
    for (const AliasDialect& each : kAliases) {
        if (alias.front() == each.alias.front() && alias.starts_with(each.alias)) return each.dialect;
    }
    return kPlain;
}

const DbmDialect& DbmDialectOf(const DbmDefinition& definition) {
    const DbmDialect& dialect = WithClientSetup(definition, DbmDialectOfAlias(definition.dbmsAlias));
    if (&dialect != &kMariaDb) return dialect;
    const bool standard = SetsStandardStrings(definition.header) || SetsStandardStrings(definition.tableHeader);
    return standard ? kMariaDbStandard : dialect;
}

const DbmDialect& DbmDialectOfTriggers(const DbmDefinition& definition) {
    const DbmDialect& dialect = WithClientSetup(definition, DbmDialectOfAlias(definition.dbmsAlias));
    if (&dialect == &kPostgres) return kPostgresBody;
    return dialect;
}

const DbmDialect& DbmDialectOfScript(const DbmDefinition& definition, std::string_view script) {
    const DbmDialect& dialect = WithClientSetup(definition, DbmDialectOfAlias(definition.dbmsAlias));
    return &dialect == &kMariaDb && SetsStandardStrings(script) ? kMariaDbStandard : dialect;
}

const DbmDialect& DbmStandardDialect(const DbmDialect& dialect) {
    return &dialect == &kMariaDb ? kMariaDbStandard : dialect;
}

const DbmDialect& DbmMariaDbDialect(bool backslashEscapes) {
    return backslashEscapes ? kMariaDb : kMariaDbStandard;
}

const DbmDialect& DbmAnyDialect() {
    return kAny;
}

const DbmDialect& DbmPlainDialect() {
    return kPlain;
}

std::size_t DbmOpens(const DbmDialect& dialect, std::string_view text, char before, DbmOpen& open) {
    if (text.empty() || !dialect.opens[static_cast<unsigned char>(text.front())]) return 0;
    const bool afterWord = ContinuesWord(dialect, before);
    switch (text.front()) {
        case '\'': return Open(open, DbmSpan::Literal, "'", 1, true, dialect.backslashEscapes);
        case '"':
            return dialect.backslashEscapes ? Open(open, DbmSpan::Literal, "\"", 1, true, true)
                                            : Open(open, DbmSpan::Name, "\"", 1, true);
        case '`': return Open(open, DbmSpan::Name, "`", 1, true);
        case '[': return Open(open, DbmSpan::Name, "]", 1, dialect.bracketsDouble);
        case '#': return Open(open, DbmSpan::Comment, {}, 1);
        case '{': return Open(open, DbmSpan::Comment, "}", 1);
        case '-': return text.starts_with(kLineComment) ? Open(open, DbmSpan::Comment, {}, 2) : 0;
        case '/':
            if (!text.starts_with(kBlockOpen)) return 0;
            Open(open, DbmSpan::Comment, std::string(kBlockClose), 2);
            open.nests = dialect.nestedComments;
            return 2;
        case '$': {
            const std::size_t tag = afterWord ? 0 : DbmDollarTagLength(text);
            return tag == 0 ? 0 : Open(open, DbmSpan::Literal, std::string(text.substr(0, tag)), tag);
        }
        default: return afterWord ? 0 : OpensPrefixed(dialect, text, open);
    }
}

std::size_t DbmCloses(std::string_view text, DbmOpen& open) {
    if (open.span == DbmSpan::Code) return 0;
    if (open.span == DbmSpan::Comment) return ClosesComment(text, open, open.nests);
    return ClosesQuoted(text, open);
}

std::size_t DbmSpanLength(const DbmDialect& dialect, std::string_view text, char before, DbmSpan* span) {
    DbmOpen open;
    const std::size_t opener = DbmOpens(dialect, text, before, open);
    if (opener == 0) return 0;
    if (span) *span = open.span;
    return opener + DbmCloses(text.substr(opener), open);
}

std::size_t DbmCodeLength(const DbmDialect& dialect, std::string_view text, char before) {
    std::size_t at = 0;
    for (DbmOpen open; at < text.size(); ++at) {
        const char c = text[at];
        // A letter opens a literal only before a quote, as in E'...' or q'[...]', and never inside a word: most
        // letters of a script are asked no more.
        const bool mayOpen =
            dialect.opens[static_cast<unsigned char>(c)] &&
            (!IsAsciiAlnum(static_cast<unsigned char>(c)) || (!ContinuesWord(dialect, before) && at + 1 < text.size() &&
                                                              (text[at + 1] == '\'' || (text[at + 1] | 0x20) == 'q')));
        if (mayOpen && DbmOpens(dialect, text.substr(at), before, open) != 0) break;
        // A digit inside a name stands for the name, as DbmCharBefore says: a1$$ is one word.
        if (!(c >= '0' && c <= '9' && ContinuesWord(dialect, before))) before = c;
    }
    return at;
}

char DbmCharBefore(const DbmDialect& dialect, std::string_view text, std::size_t at) {
    if (at == 0) return '\0';
    const char before = text[at - 1];
    if (before < '0' || before > '9') return before;
    std::size_t start = at - 1;
    while (start > 0 && text[start - 1] >= '0' && text[start - 1] <= '9') --start;
    return start > 0 && DbmIsWordChar(dialect, text[start - 1]) ? 'a' : before;
}

std::size_t DbmDollarTagLength(std::string_view text) {
    if (!text.starts_with('$') || text.size() < 2) return 0;
    const auto inTag = [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return IsAsciiAlnum(u) || u == '_' || u >= 0x80;
    };
    if (text[1] >= '0' && text[1] <= '9') return 0;
    std::size_t at = 1;
    while (at < text.size() && inTag(text[at])) ++at;
    return at < text.size() && text[at] == '$' ? at + 1 : 0;
}

bool DbmIsQuoteMark(char c) {
    return c == '\'' || c == '"' || c == '`' || c == '[';
}

char DbmClosingQuote(char open) {
    return open == '[' ? ']' : open;
}

bool DbmClosesQuotedName(char c) {
    return c == '"' || c == '`' || c == ']';
}

std::string_view DbmWithoutNationalMark(std::string_view literal) {
    const bool marked = literal.size() > 1 && (literal.front() == 'N' || literal.front() == 'n') && literal[1] == '\'';
    return marked ? literal.substr(1) : literal;
}

}  // namespace qv
