#include "engine/reverse/sql/scan.h"

#include <algorithm>
#include <cctype>
#include <span>

#include "engine/core/strings.h"
#include "engine/dbaccess/script_text.h"
#include "engine/dbms/definition.h"
#include "engine/dbms/sql_dialect.h"
#include "engine/reverse/sql/clauses.h"
#include "engine/reverse/sql/lexer.h"
#include "engine/reverse/sql/session_mode.h"
#include "engine/sqlgen/script_writer.h"

namespace qv {
namespace {

constexpr std::size_t kSequenceColumn = 72;
constexpr std::size_t kLongestNumberedLine = 80;

// The commands of Oracle's client, which its scripts hold between statements, each on a line of its own; "#" and "{"
// begin no SQL there either. EXECUTE is not among them: what it runs may go on over several lines.
constexpr std::string_view kOracleClientCommands[] = {
    "@",         "#",      "{",        "rem",    "remark",   "pro",      "prompt", "set",     "spo",      "spool",
    "sta",       "start",  "def",      "define", "undef",    "undefine", "col",    "column",  "tti",      "ttitle",
    "bti",       "btitle", "bre",      "break",  "comp",     "compute",  "conn",   "connect", "disc",     "disconnect",
    "exit",      "quit",   "whenever", "sho",    "show",     "ho",       "host",   "acc",     "accept",   "pau",
    "pause",     "cl",     "clear",    "var",    "variable", "pri",      "print",  "desc",    "describe", "repheader",
    "repfooter", "store",  "timi",     "timing", "passw",    "password"};
// Where they begin no comment, a line that begins so holds no SQL either: it is a line, and takes no statement with it.
constexpr std::string_view kStrayLines[] = {"#", "{"};
// MariaDB's client reads DELIMITER as a command of its own.
constexpr std::string_view kStrayLinesOfMariaDb[] = {"{", "delimiter"};
// Informix's schema tool begins its script with a line that names itself.
constexpr std::string_view kStrayLinesOfInformix[] = {"#", "dbschema"};

// What a dialect's scripts hold that its definition does not say, by the start of its DBMSALIAS. Its quotes and
// comments are the dialect's own (engine/dbms/sql_dialect).
struct RevDialect {
    std::string_view alias;
    std::span<const std::string_view> lines;
    std::string_view lineTerminator;
};

constexpr RevDialect kDialects[] = {
    {"ORACLE", kOracleClientCommands, "/"},
    {"MARIADB", kStrayLinesOfMariaDb},
    {"INFORMIX", kStrayLinesOfInformix},
    {"SYBASE", kStrayLines},
    {"SQL SERVER", kStrayLines},
    {"POSTGRES", kStrayLines},
};

ScxSyntax ReadingSyntax(const DbmDefinition& definition, std::string terminator, const RevSplitRules& rules) {
    ScxSyntax syntax{definition.remark, std::move(terminator), true};
    if (rules.notation == RevNotation::Native) return syntax;
    syntax.dialect = &DdlReadingDialect();
    syntax.hashNotes = !syntax.dialect->hashComments;
    const std::string_view alias = definition.dbmsAlias;
    syntax.hashIsCode = alias.starts_with("POSTGRES") || alias.starts_with("SQL SERVER") || alias.starts_with("SYBASE");
    syntax.lineCommands = kStrayLines;
    for (const RevDialect& dialect : kDialects) {
        if (!std::string_view(definition.dbmsAlias).starts_with(dialect.alias)) continue;
        syntax.lineCommands = dialect.lines;
        syntax.lineTerminator = dialect.lineTerminator;
        break;
    }
    return syntax;
}

int32_t LineOfNul(std::string_view script) {
    const std::size_t nul = script.find('\0');
    if (nul == std::string_view::npos) return 0;
    return static_cast<int32_t>(std::count(script.begin(), script.begin() + static_cast<std::ptrdiff_t>(nul), '\n')) +
           1;
}

std::string CutSequenceColumns(std::string_view script, const DbmDefinition& definition) {
    std::string text;
    text.reserve(script.size());
    for (const std::string_view line : TxtLines(script)) text.append(RevCutSequenceColumns(line, definition)) += '\n';
    return text;
}

// MariaDB runs what a comment opened with "/*!" and a version holds, and its dumps write views and settings so; such a
// comment is read as its text. Other comments and literals are left as they are.
void OpenVersionedComments(std::string& text, std::size_t begin, std::size_t stop) {
    const DbmDialect& dialect = DdlReadingDialect();
    bool open = false;
    for (std::size_t at = begin; at < stop;) {
        const std::string_view rest = std::string_view(text).substr(at, stop - at);
        if (rest.starts_with("/*!")) {
            std::size_t end = at + 3;
            while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
            std::fill(text.begin() + static_cast<std::ptrdiff_t>(at), text.begin() + static_cast<std::ptrdiff_t>(end),
                      ' ');
            at = end;
            open = true;
        } else if (open && rest.starts_with("*/")) {
            text[at] = text[at + 1] = ' ';
            at += 2;
            open = false;
        } else {
            const char before = at == 0 ? '\0' : text[at - 1];
            // Within the versioned text, code stops where the comment closes.
            const std::string_view code = open ? rest.substr(0, rest.find("*/")) : rest;
            const std::size_t quoted = DbmSpanLength(dialect, rest, before);
            at += quoted != 0 ? quoted : std::max<std::size_t>(DbmCodeLength(dialect, code, before), 1);
        }
    }
}

std::size_t EndOfLine(std::string_view text, std::size_t at) {
    return std::min(text.find('\n', at), text.size());
}

// The delimiter that a line "DELIMITER x" of MariaDB's client sets; empty for any other line.
std::string SetDelimiter(std::string_view line) {
    DdlCursor rest = StrTrim(line);
    return rest.TakeKeyword("delimiter") ? std::string(StrTrim(rest)) : std::string();
}

// Where MariaDB's client sends two statements in one query: the line of the second, and the delimiter that the
// first lacks.
struct SentTogether {
    int32_t line = 0;
    std::string delimiter;
};

// Words that, before a query's first ";" and outside its parentheses, make it one compound statement, a routine, a
// trigger or a block, whose ";" end the statements of its body.
constexpr std::string_view kCompoundWords[] = {"begin", "procedure", "function", "trigger", "event", "package"};

bool IsCompound(std::string_view query) {
    int32_t depth = 0;
    for (DdlCursor rest = query;;) {
        const std::string_view token = rest.TakeToken();
        if (token.empty() || (depth == 0 && token == ";")) return false;
        depth += token == "(" ? 1 : token == ")" && depth > 0 ? -1 : 0;
        if (depth == 0 && DdlIsOneOf(token, kCompoundWords)) return true;
    }
}

// The line of each offset asked, counted on from the last one: they come in order.
class LineCounter {
public:
    explicit LineCounter(std::string_view text) : text_(text) {}
    int32_t LineOf(std::size_t offset) {
        if (offset < offset_) {
            offset_ = 0;
            line_ = 1;
        }
        line_ += static_cast<int32_t>(std::count(text_.begin() + static_cast<std::ptrdiff_t>(offset_),
                                                 text_.begin() + static_cast<std::ptrdiff_t>(offset), '\n'));
        offset_ = offset;
        return line_;
    }

private:
    std::string_view text_;
    std::size_t offset_ = 0;
    int32_t line_ = 1;
};

// MariaDB's client reads a script up to the delimiter that a DELIMITER line sets, and sends what it read as one query,
// as its dump tool writes routines and triggers between "DELIMITER ;;" and "DELIMITER ;": the ";" in a routine's body
// end nothing. The delimiter becomes ";" and those are blanked, outside literals and comments. A query that is no
// compound statement but holds a ";", where a DELIMITER was never set back, holds two statements, which the server
// runs in turn: they stay apart, and where the second begins is kept in `together`.
void SetDelimitersAsSemicolons(std::string& text, std::size_t begin, std::size_t stop, std::string& delimiter,
                               std::vector<SentTogether>& together) {
    const DbmDialect& dialect = DdlReadingDialect();
    std::size_t queryStart = std::string::npos;
    std::vector<std::size_t> semicolons;
    LineCounter lines(text);
    const auto endQuery = [&](std::size_t end) {
        if (queryStart == std::string::npos) return;
        const bool compound = IsCompound(std::string_view(text).substr(queryStart, end - queryStart));
        for (const std::size_t at : semicolons) {
            const std::size_t next = text.find_first_not_of(" \t\r\n;", at + 1);
            if (compound) {
                text[at] = ' ';
            } else if (next < end) {
                together.push_back({lines.LineOf(next), delimiter});
            }
        }
        semicolons.clear();
        queryStart = std::string::npos;
    };
    for (std::size_t at = begin; at < stop;) {
        const std::size_t lineEnd = std::min(EndOfLine(text, at), stop);
        if (std::string set = SetDelimiter(std::string_view(text).substr(at, lineEnd - at)); !set.empty()) {
            endQuery(at);
            delimiter = std::move(set);
            at = lineEnd + 1;
            continue;
        }
        if (delimiter == ";") {
            at = lineEnd + 1;
            continue;
        }
        // Within the block, up to the end of this line; a literal may take the reading past it.
        for (std::size_t end = lineEnd; at < stop && at <= end;) {
            const std::string_view rest = std::string_view(text).substr(at, stop - at);
            const char before = at == 0 ? '\0' : text[at - 1];
            if (const std::size_t quoted = DbmSpanLength(dialect, rest, before)) {
                at += quoted;
                end = std::max(end, std::min(EndOfLine(text, at), stop));
            } else if (rest.starts_with(delimiter)) {
                endQuery(at);
                std::fill_n(text.begin() + static_cast<std::ptrdiff_t>(at), delimiter.size(), ' ');
                text[at] = ';';
                at += delimiter.size();
            } else {
                if (queryStart == std::string::npos && !StrIsBlank(text[at])) queryStart = at;
                if (text[at] == ';') semicolons.push_back(at);
                ++at;
            }
        }
    }
    endQuery(stop);
}

// PostgreSQL's dump tool writes each table's rows after "COPY ... FROM stdin;" as lines of data, up to a line "\.".
// Data is no SQL: a quote or a ";" in a row must not open a literal or end a statement, so the rows are blanked, their
// lines kept for the numbers of the lines after them.
bool BeginsCopyData(std::string_view line) {
    DdlCursor rest = StrTrim(line);
    if (!rest.TakeKeyword("copy")) return false;
    const std::string_view trimmed = StrTrim(rest);
    constexpr std::string_view kFromStdin = "from stdin;";
    return trimmed.size() >= kFromStdin.size() &&
           StrEqualNoCase(trimmed.substr(trimmed.size() - kFromStdin.size()), kFromStdin);
}

std::string WithoutCopyData(std::string text) {
    bool inData = false;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t lineEnd = std::min(text.find('\n', at), text.size());
        const std::string_view line = std::string_view(text).substr(at, lineEnd - at);
        if (inData) {
            inData = StrTrimRight(line) != "\\.";
            std::fill(text.begin() + static_cast<std::ptrdiff_t>(at),
                      text.begin() + static_cast<std::ptrdiff_t>(lineEnd), ' ');
        } else {
            inData = BeginsCopyData(line);
        }
        at = lineEnd + 1;
    }
    return text;
}

bool EndsLine(std::string_view rest) {
    const std::size_t end = rest.find('\n');
    return TxtIsBlank(rest.substr(0, end));
}

bool IsWordTerminator(std::string_view terminator) {
    return terminator.size() > 1 && std::isalpha(static_cast<unsigned char>(terminator.front()));
}

// Statements that a server of the Sybase family takes only alone in their batch, whose body may hold any other.
constexpr std::string_view kAloneInBatch[] = {"create procedure", "create proc", "create function", "create trigger",
                                              "create view",      "create rule", "create default"};
// Words that begin a statement where they begin a line of a batch, besides the statements that are read.
constexpr std::string_view kBatchStatementWords[] = {"create", "alter table", "drop", "grant",
                                                     "revoke", "insert",      "exec", "execute"};

bool BeginsOneOf(std::string_view line, std::span<const std::string_view> phrases) {
    return std::ranges::any_of(phrases, [&](std::string_view phrase) {
        DdlCursor rest = line;
        return rest.TakeWords(phrase);
    });
}

bool StartsStatement(const RevSplitRules& rules, std::string_view line, const DbmDefinition& definition) {
    return rules.startsStatement && rules.startsStatement(line, definition);
}

int32_t DepthAfter(std::string_view line, int32_t depth) {
    for (DdlCursor rest = line;;) {
        const std::string_view token = rest.TakeToken();
        if (token.empty()) return depth;
        depth += token == "(" ? 1 : token == ")" && depth > 0 ? -1 : 0;
    }
}

// A transaction's BEGIN, alone on its line: BEGIN, BEGIN TRANSACTION, BEGIN WORK, SQLite's BEGIN IMMEDIATE, and
// PostgreSQL's with the modes of the transaction, as BEGIN ISOLATION LEVEL SERIALIZABLE.
bool IsTransactionBegin(std::string_view text) {
    DdlCursor line = text.substr(0, text.find('\n'));
    if (!line.TakeKeyword("begin")) return false;
    for (const std::string_view mode : {"immediate", "deferred", "exclusive"}) {
        if (line.TakeKeyword(mode)) break;
    }
    for (const std::string_view word : {"transaction", "tran", "work"}) {
        if (line.TakeKeyword(word)) break;
    }
    for (bool more = true; more; more = line.TakeSymbol(",")) {
        if (line.TakeWords("isolation level")) {
            if (!line.TakeKeyword("serializable") && !line.TakeWords("repeatable read") &&
                !line.TakeWords("read committed") && !line.TakeWords("read uncommitted")) {
                return false;
            }
        } else if (!line.TakeWords("read write") && !line.TakeWords("read only") && !line.TakeWords("not deferrable") &&
                   !line.TakeKeyword("deferrable")) {
            break;
        }
    }
    return TxtIsBlank(line);
}

// COMMIT or END, with TRANSACTION or WORK, alone on its line.
bool IsTransactionEnd(std::string_view text) {
    DdlCursor line = text.substr(0, text.find('\n'));
    if (!line.TakeKeyword("commit") && !line.TakeKeyword("end")) return false;
    if (!line.TakeKeyword("transaction")) (void)line.TakeKeyword("work");
    return TxtIsBlank(line);
}

// Statements that hold no body of statements, so that a BEGIN or a COMMIT that begins a line after them, at their
// top, is a transaction's of its own, where the statement before has lost its end.
constexpr std::string_view kStatementsWithoutBody[] = {"create table",
                                                       "create unlogged table",
                                                       "create temporary table",
                                                       "create temp table",
                                                       "create index",
                                                       "create unique",
                                                       "create view",
                                                       "create sequence",
                                                       "create extension",
                                                       "create domain",
                                                       "create schema",
                                                       "alter table",
                                                       "alter sequence",
                                                       "drop",
                                                       "insert",
                                                       "pragma",
                                                       "set",
                                                       "select",
                                                       "grant",
                                                       "revoke",
                                                       "comment",
                                                       "commit",
                                                       "analyze",
                                                       "vacuum",
                                                       "use"};

// Pieces of one command that a ";" outside literals and parentheses separates, or a "/" that ends a line. Where
// statements end with ";", a line outside parentheses that begins a statement begins a piece of its own, marked as
// following one without its end; after a BEGIN at the top, a body's own statements do not. A transaction's BEGIN
// alone on its line is a piece of its own.
void SplitAtSemicolons(const ScxCommand& command, const DbmDefinition& definition, const RevSplitRules& rules,
                       bool cutsUnended, std::vector<RevStatement>& statements) {
    const std::string_view text = command.text;
    std::size_t start = 0;
    int64_t breaksBeforeStart = 0;
    int32_t depth = 0;
    bool begun = false;    // The piece has a token.
    bool mayCut = false;   // A line that begins a statement is cut off the piece.
    bool unended = false;  // The piece follows one that has no end.
    const auto add = [&](std::size_t end, std::size_t next) {
        const std::string_view piece = text.substr(start, end - start);
        if (!TxtIsBlank(piece)) {
            // A piece that starts a line of its own starts after that line's break.
            const std::size_t lead = piece.size() - StrTrimLeft(piece).size();
            const auto inLead = std::count(piece.begin(), piece.begin() + static_cast<std::ptrdiff_t>(lead), '\n');
            const int32_t line = command.firstLine + static_cast<int32_t>(breaksBeforeStart + inLead) - 1;
            statements.push_back(
                {StrCat(kLineBreak, StrTrimLeft(piece)), std::max(line, command.firstLine), false, unended});
        }
        breaksBeforeStart += std::count(text.begin() + static_cast<std::ptrdiff_t>(start),
                                        text.begin() + static_cast<std::ptrdiff_t>(next), '\n');
        start = next;
        begun = unended = false;
    };
    std::size_t previousEnd = 0;
    for (DdlCursor rest = text; !rest.empty();) {
        const std::string_view token = rest.TakeToken();
        if (token.empty()) break;
        const std::size_t at = static_cast<std::size_t>(token.data() - text.data());
        const bool startsLine = text.substr(previousEnd, at - previousEnd).find('\n') != std::string_view::npos;
        previousEnd = at + token.size();
        if (cutsUnended && depth == 0 && begun && mayCut && startsLine) {
            const std::string_view line = text.substr(at);
            const auto transactionAfterBodiless = [&] {
                return (IsTransactionBegin(line) || IsTransactionEnd(line)) &&
                       BeginsOneOf(StrTrimLeft(text.substr(start)), kStatementsWithoutBody);
            };
            if (StartsStatement(rules, line, definition) || BeginsOneOf(line, kBatchStatementWords) ||
                transactionAfterBodiless()) {
                add(text.rfind('\n', at), text.rfind('\n', at));
                unended = true;
            }
        }
        if (cutsUnended && !begun && depth == 0 && IsTransactionBegin(text.substr(at))) {
            const std::size_t lineEnd = std::min(text.find('\n', at), text.size());
            add(lineEnd, lineEnd);
            unended = true;
            rest = DdlCursor(text.substr(lineEnd));
            previousEnd = lineEnd;
            continue;
        }
        if (!begun) begun = mayCut = true;
        if (depth == 0 && StrEqualNoCase(token, "begin")) mayCut = false;
        depth += token == "(" ? 1 : token == ")" && depth > 0 ? -1 : 0;
        if (depth != 0) continue;
        if (token == ";" || (token == "/" && EndsLine(rest))) add(at, at + 1);
    }
    if (start < text.size()) add(text.size(), text.size());
}

// A batch holds statements that each begin a line, where no parenthesis is open; a routine's body is one statement.
std::vector<ScxCommand> SplitBatch(const ScxCommand& batch, const DbmDefinition& definition,
                                   const RevSplitRules& rules) {
    std::vector<ScxCommand> pieces;
    const std::string_view text = batch.text;
    std::size_t start = 0;
    int32_t startLine = batch.firstLine;
    int32_t depth = 0;
    bool begun = false;
    bool alone = false;
    int32_t line = batch.firstLine;
    for (std::size_t lineBreak = text.find('\n'); lineBreak != std::string_view::npos; ++line) {
        const std::size_t next = text.find('\n', lineBreak + 1);
        const std::size_t end = next == std::string_view::npos ? text.size() : next;
        const std::string_view content = StrTrim(text.substr(lineBreak + 1, end - lineBreak - 1));
        // The END of IF ... BEGIN, with which the script tool makes an object only where it is missing, is no part
        // of the statement before it.
        const bool blockEnd = StrEqualNoCase(content, "end") || StrEqualNoCase(content, "end;");
        const bool starts =
            depth == 0 && begun && !alone &&
            (StartsStatement(rules, content, definition) || BeginsOneOf(content, kBatchStatementWords) || blockEnd);
        if (starts) {
            const std::size_t cut = lineBreak > 0 && text[lineBreak - 1] == '\r' ? lineBreak - 1 : lineBreak;
            pieces.push_back({std::string(text.substr(start, cut - start)), startLine, line - 1});
            start = cut;
            startLine = line;
            begun = false;
        }
        if (!begun && !content.empty()) {
            begun = true;
            alone = BeginsOneOf(content, kAloneInBatch);
        }
        depth = DepthAfter(content, depth);
        lineBreak = next;
    }
    pieces.push_back({std::string(text.substr(start)), startLine, batch.lastLine});
    return pieces;
}

// Without a terminator each line is a command: a line joins the statement before it while that one is still open.
bool ContinuesStatement(const RevStatement& statement, std::string_view line, const DbmDefinition& definition,
                        const RevSplitRules& rules) {
    const std::string_view text = StrTrim(statement.text);
    const std::string_view next = StrTrim(line);
    if (RevFindUnclosedParenthesis(text) != std::string_view::npos) return true;
    if (text.ends_with(',') || text.ends_with('(')) return true;
    if (next.starts_with('(') || next.starts_with(')') || next.starts_with(',')) return true;
    return TxtCountLines(text) == 1 && StartsStatement(rules, text, definition);
}

std::vector<RevStatement> JoinLines(std::vector<RevStatement> lines, const DbmDefinition& definition,
                                    const RevSplitRules& rules) {
    std::vector<RevStatement> statements;
    for (RevStatement& line : lines) {
        if (!statements.empty() && ContinuesStatement(statements.back(), line.text, definition, rules)) {
            statements.back().text += line.text;
        } else {
            statements.push_back(std::move(line));
        }
    }
    return statements;
}

}  // namespace

std::string_view RevCutSequenceColumns(std::string_view line, const DbmDefinition& definition) {
    if (definition.dbmsAlias != "DB2" || line.size() < kSequenceColumn || line.size() > kLongestNumberedLine)
        return line;
    std::string number = StrReplaceAll(line.substr(kSequenceColumn), " ", "");
    if (!number.empty() && (number.front() == '+' || number.front() == '-')) number.erase(0, 1);
    const bool digits = !number.empty() && std::ranges::all_of(number, [](char c) { return c >= '0' && c <= '9'; });
    return digits ? line.substr(0, kSequenceColumn) : line;
}

std::size_t RevFindUnclosedParenthesis(std::string_view text) {
    std::vector<std::size_t> open;
    for (DdlCursor rest = text;;) {
        const std::string_view token = rest.TakeToken();
        if (token.empty()) break;
        if (token == "(") open.push_back(static_cast<std::size_t>(token.data() - text.data()));
        if (token == ")" && !open.empty()) open.pop_back();
    }
    return open.empty() ? std::string_view::npos : open.front();
}

int32_t RevLineAt(const RevStatement& statement, std::size_t offset) {
    const std::string_view text = statement.text;
    const auto breaks =
        std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(std::min(offset, text.size())), '\n');
    return statement.line + std::max<int32_t>(static_cast<int32_t>(breaks) - 1, 0);
}

namespace {

// The statements of one part of a script, all read in the dialect that is the reading one, their lines counted from
// the script's start.
void SplitPart(std::string_view text, int32_t lineBefore, const DbmDefinition& definition, const RevSplitRules& rules,
               const std::string& terminator, std::vector<RevStatement>& statements, ScxScan& scan) {
    scan = ScxScanScript(text, ReadingSyntax(definition, terminator, rules));
    const std::size_t first = statements.size();
    for (ScxCommand& command : scan.commands) {
        command.firstLine += lineBefore;
        command.lastLine += lineBefore;
        if (command.isLineCommand) {
            statements.push_back({StrCat(kLineBreak, StrTrim(command.text)), command.lastLine, true});
        } else if (IsWordTerminator(terminator)) {
            for (const ScxCommand& piece : SplitBatch(command, definition, rules)) {
                SplitAtSemicolons(piece, definition, rules, false, statements);
            }
        } else {
            SplitAtSemicolons(command, definition, rules, definition.terminator == ';', statements);
        }
    }
    for (std::size_t at = first; at < statements.size(); ++at) statements[at].dialect = &DdlReadingDialect();
    if (scan.unclosedLine != 0) scan.unclosedLine += lineBefore;
    if (scan.firstNoteLine != 0) scan.firstNoteLine += lineBefore;
}

}  // namespace

RevScriptStatements RevSplitScript(std::string_view script, const DbmDefinition& definition,
                                   const RevSplitRules& rules) {
    if (const int32_t line = LineOfNul(script)) return {{}, line};
    const bool sql = rules.notation == RevNotation::Sql;
    std::string text = CutSequenceColumns(script, definition);
    // MariaDB's scripts are read in the mode that each part of them sets; others in their dialect throughout.
    const bool mariaDb = sql && definition.dbmsAlias == "MARIADB";
    const std::vector<RevModePart> parts =
        mariaDb ? RevMariaDbModeParts(text)
                : std::vector<RevModePart>{{0, sql ? &DbmDialectOfScript(definition, script) : &DbmAnyDialect()}};
    const auto partEnd = [&](std::size_t at) { return at + 1 < parts.size() ? parts[at + 1].begin : text.size(); };
    std::vector<SentTogether> together;
    if (mariaDb) {
        std::string delimiter = ";";
        for (std::size_t at = 0; at < parts.size(); ++at) {
            const DdlDialectScope dialect(*parts[at].dialect);
            OpenVersionedComments(text, parts[at].begin, partEnd(at));
            SetDelimitersAsSemicolons(text, parts[at].begin, partEnd(at), delimiter, together);
        }
    }
    if (std::string_view(definition.dbmsAlias).starts_with("POSTGRES")) text = WithoutCopyData(std::move(text));
    const std::string terminator = SqlGetExecTerminator(definition);
    std::vector<RevStatement> statements;
    int32_t lineBefore = 0;
    int32_t firstNoteLine = 0;
    for (std::size_t at = 0; at < parts.size(); ++at) {
        const DdlDialectScope dialect(*parts[at].dialect);
        const std::string_view part = std::string_view(text).substr(parts[at].begin, partEnd(at) - parts[at].begin);
        ScxScan scan;
        SplitPart(part, lineBefore, definition, rules, terminator, statements, scan);
        if (scan.unclosedLine != 0) return {{}, scan.unclosedLine};
        if (firstNoteLine == 0) firstNoteLine = scan.firstNoteLine;
        // A part's lines are counted for the parts after it, and the last has none after it.
        if (at + 1 < parts.size()) lineBefore += static_cast<int32_t>(std::count(part.begin(), part.end(), '\n'));
    }
    if (terminator.empty()) {
        const DdlDialectScope dialect(*parts.front().dialect);
        statements = JoinLines(std::move(statements), definition, rules);
    }
    const auto last = std::ranges::find(statements.rbegin(), statements.rend(), false, &RevStatement::isLineCommand);
    if (definition.enableTableParentheses && last != statements.rend()) {
        const DdlDialectScope dialect(last->dialect ? *last->dialect : *parts.front().dialect);
        const std::size_t open = RevFindUnclosedParenthesis(last->text);
        if (open != std::string_view::npos) return {{}, RevLineAt(*last, open)};
    }
    // The statement that begins there, or after the comments that come first.
    for (const SentTogether& each : together) {
        const auto found = std::ranges::lower_bound(statements, each.line, {}, &RevStatement::line);
        if (found != statements.end()) found->sentWith = each.delimiter;
    }
    return {std::move(statements), 0, firstNoteLine};
}

}  // namespace qv
