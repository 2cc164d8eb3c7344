#include "support/client_cutters.h"

#include <algorithm>
#include <cctype>
#include <span>

namespace qv {

struct ClientRules {
    std::string_view name;
    std::string_view alias;  // The start of the DBMSALIAS of the definitions that it runs.

    // What the client reads as a literal, a quoted name or a comment while it looks for the end of a statement. A
    // client that reads none, whose batch line ends a batch whatever is open, still has them here, for the code of
    // what it sends.
    bool backslashInQuotes = false;  // A backslash takes the next character into '...' and "...".
    bool backticks = false;
    bool brackets = false;
    bool dollarQuotes = false;    // $tag$...$tag$, and E'...' with backslashes.
    bool qQuotes = false;         // q'[...]' and the like, and nq'...'.
    bool qQuotesInWords = false;  // Inside a word too, as isql-fb opens one in nq'<...>'.
    bool tildeInQuotes = false;   // "~" takes the next character into a literal.
    bool lineComments = true;     // "--" to the end of the line.
    bool lineCommentNeedsBlank = false;
    bool hashComments = false;
    bool blockComments = true;
    bool nestedComments = false;
    bool braceComments = false;

    char terminator = ';';               // Ends a statement where it stands in code; 0 for none.
    bool terminatorAtLineEnd = false;    // Only as the last character of its line.
    bool terminatorBeforeBlank = false;  // Only before a blank or the end of the text.
    bool parenthesesHold = false;        // Not inside parentheses.
    std::string_view terminatorMark;     // Ends a statement wherever it stands, whatever is open.
    std::string_view batchLine;          // A line of this word alone, case aside, ends the statement.
    bool batchLineAnyCount = false;      // The word may be followed by a count.
    bool batchLineWhateverIsOpen = false;
    bool blankLineEnds = false;  // A blank line ends the statement, whatever is open, but in a block.
    bool setTerm = false;        // "set term X" makes X the terminator, and is not sent.
    // After a statement that names it, as the server then says, a backslash is a character like any other in quotes.
    std::string_view escapesOffAfter;
    // A setting of the client's, where no statement has begun, that turns off the marks it reads wherever they stand;
    // it is not sent.
    std::string_view marksOff;

    // The first words of the statements that only the batch line ends, or the terminator after one of the ends.
    std::span<const std::string_view> blockStarts;
    std::span<const std::string_view> blockEnds;

    // The client's own commands: the first word of a line where no statement has begun, the first word of any line
    // whatever is open, a mark in code, and a mark wherever it stands.
    std::span<const std::string_view> idleCommands;
    std::span<const std::string_view> lineCommands;
    std::span<const std::string_view> codeCommands;
    std::span<const std::string_view> anywhereCommands;
};

namespace {

constexpr std::string_view kBackslash[] = {"\\"};

constexpr std::string_view kMariaDbIdle[] = {"delimiter", "source",  "system", "tee",  "pager",
                                             "connect",   "charset", "quit",   "exit", "edit"};
constexpr std::string_view kSqliteBlocks[] = {"create trigger", "create temp trigger", "create temporary trigger"};
constexpr std::string_view kSqliteEnds[] = {"end"};
constexpr std::string_view kDot[] = {"."};
constexpr std::string_view kFirebirdIdle[] = {"shell", "input", "output",   "in",  "out",  "edit",
                                              "quit",  "exit",  "blobdump", "add", "copy", "help"};
constexpr std::string_view kIsqlLines[] = {"!!", "reset", "quit", "exit", "vi", "edit", ":"};
constexpr std::string_view kSqlcmdAnywhere[] = {"$("};
constexpr std::string_view kSqlPlusBlocks[] = {"create or replace trigger",
                                               "create trigger",
                                               "create or replace procedure",
                                               "create procedure",
                                               "create or replace function",
                                               "create function",
                                               "create or replace package",
                                               "create package",
                                               "create or replace type body",
                                               "declare",
                                               "begin"};
constexpr std::string_view kSqlPlusIdle[] = {
    "@",      "@@",      "accept",   "append",   "archive",  "attribute", "break", "btitle",    "change",
    "clear",  "column",  "compute",  "connect",  "copy",     "define",    "del",   "describe",  "disconnect",
    "edit",   "execute", "exit",     "get",      "help",     "host",      "input", "list",      "password",
    "pause",  "print",   "prompt",   "quit",     "recover",  "remark",    "rem",   "repfooter", "repheader",
    "run",    "save",    "set",      "show",     "shutdown", "spool",     "start", "startup",   "store",
    "timing", "ttitle",  "undefine", "variable", "whenever", "!",         "$"};
constexpr std::string_view kSqlPlusLines[] = {"#"};
constexpr std::string_view kSqlPlusAnywhere[] = {"&"};
constexpr std::string_view kDsntepLines[] = {"--#set"};
constexpr std::string_view kInformixBlocks[] = {"create procedure", "create function", "create dba procedure",
                                                "create dba function"};
constexpr std::string_view kInformixEnds[] = {"end procedure", "end function"};
constexpr std::string_view kProgressAnywhere[] = {"{"};
constexpr std::string_view kProgressLines[] = {"&"};

constexpr ClientRules kClients[] = {
    // psql: a backslash outside literals begins a command of its own, and a ";" inside parentheses ends nothing.
    {.name = "psql",
     .alias = "POSTGRES",
     .dollarQuotes = true,
     .nestedComments = true,
     .parenthesesHold = true,
     .codeCommands = kBackslash},
    // mariadb: a backslash inside '...' and "..." escapes, whatever the session's mode; outside, it is a command.
    {.name = "mariadb",
     .alias = "MARIADB",
     .backslashInQuotes = true,
     .backticks = true,
     .lineCommentNeedsBlank = true,
     .hashComments = true,
     .escapesOffAfter = "no_backslash_escapes",
     .idleCommands = kMariaDbIdle,
     .codeCommands = kBackslash},
    // sqlite3: a statement is complete at a ";" outside its quotes, and a trigger's at the ";" after its end; a line
    // that begins with a dot where no statement has begun is a command.
    {.name = "sqlite3",
     .alias = "SQLITE",
     .backticks = true,
     .brackets = true,
     .blockStarts = kSqliteBlocks,
     .blockEnds = kSqliteEnds,
     .idleCommands = kDot},
    // isql-fb: its commands begin a statement. It reads q'...' as the server does, and inside a word too, where the
    // server reads the word and a plain literal.
    {.name = "isql-fb",
     .alias = "INTERBASE",
     .qQuotes = true,
     .qQuotesInWords = true,
     .setTerm = true,
     .idleCommands = kFirebirdIdle},
    // isql of SQL Server, and sqlcmd after it: a line of "go" sends the batch, whatever it holds, and a line that
    // begins with ":" or "!!" is a command; sqlcmd puts its variables in for $(name) wherever they stand.
    {.name = "sqlcmd",
     .alias = "SQL SERVER",
     .brackets = true,
     .nestedComments = true,
     .terminator = 0,
     .batchLine = "go",
     .batchLineAnyCount = true,
     .batchLineWhateverIsOpen = true,
     .lineCommands = kIsqlLines,
     .anywhereCommands = kSqlcmdAnywhere},
    // Sybase's isql reads no quotes: a line that begins with "go" sends the batch.
    {.name = "isql",
     .alias = "SYBASE",
     .brackets = true,
     .terminator = 0,
     .batchLine = "go",
     .batchLineAnyCount = true,
     .batchLineWhateverIsOpen = true,
     .lineCommands = kIsqlLines},
    // SQL*Plus: ";" at the end of a line ends a statement, "/" alone on a line a block; a blank line ends a statement,
    // and "#" at the start of a line runs a command inside one; "&" asks for a substitution wherever it stands, until
    // SET DEFINE OFF turns substitution off.
    {.name = "sqlplus",
     .alias = "ORACLE",
     .qQuotes = true,
     .terminatorAtLineEnd = true,
     .batchLine = "/",
     .blankLineEnds = true,
     .marksOff = "set define off",
     .blockStarts = kSqlPlusBlocks,
     .idleCommands = kSqlPlusIdle,
     .lineCommands = kSqlPlusLines,
     .anywhereCommands = kSqlPlusAnywhere},
    // Watcom's isql: ";" outside literals, or a line of "go".
    {.name = "wisql", .alias = "WATCOM", .batchLine = "go"},
    // DSNTEP2 and SPUFI: ";" outside literals; a comment line "--#SET TERMINATOR" changes it.
    {.name = "dsntep2", .alias = "DB2", .lineCommands = kDsntepLines},
    // dbaccess: "{ }" is a comment, and a procedure ends at the ";" after its end.
    {.name = "dbaccess",
     .alias = "INFORMIX",
     .braceComments = true,
     .blockStarts = kInformixBlocks,
     .blockEnds = kInformixEnds},
    // Ingres's terminal monitor: "\g" sends the buffer and any other backslash is a command, wherever they stand.
    {.name = "sql", .alias = "INGRES", .terminator = 0, .terminatorMark = "\\g", .anywhereCommands = kBackslash},
    // Progress's editor: a statement ends at a "." before a blank; "~" escapes in literals; "{" brings in a file or a
    // preprocessor name wherever it stands, and "&" at the start of a line is a preprocessor directive.
    {.name = "progress",
     .alias = "PROGRESS",
     .tildeInQuotes = true,
     .lineComments = false,
     .nestedComments = true,
     .terminator = '.',
     .terminatorBeforeBlank = true,
     .lineCommands = kProgressLines,
     .anywhereCommands = kProgressAnywhere},
};

bool StartsNoCase(std::string_view text, std::string_view start) {
    if (text.size() < start.size()) return false;
    for (std::size_t at = 0; at < start.size(); ++at) {
        if (std::tolower(static_cast<unsigned char>(text[at])) != std::tolower(static_cast<unsigned char>(start[at])))
            return false;
    }
    return true;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

// The words of a text, lowered and joined by one blank.
std::string Words(std::string_view text) {
    std::string words;
    for (const char c : text) {
        if (IsBlank(c)) {
            if (!words.empty() && words.back() != ' ') words += ' ';
        } else {
            words += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
    }
    return std::string(Trim(words));
}

// A command word at the front of a line: the word itself, or a word of signs such as "@" or "!!" before anything.
bool BeginsWith(std::string_view line, std::string_view command) {
    line = Trim(line);
    if (!StartsNoCase(line, command)) return false;
    if (line.size() == command.size()) return true;
    const auto inWord = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
    return !inWord(command.back()) || !inWord(line[command.size()]);
}

bool IsBatchLine(const ClientRules& rules, std::string_view line) {
    const std::string words = Words(line);
    if (rules.batchLine.empty() || !StartsNoCase(words, rules.batchLine)) return false;
    const std::string_view rest = std::string_view(words).substr(rules.batchLine.size());
    if (rest.empty()) return true;
    return rules.batchLineAnyCount && rest.front() == ' ' && std::all_of(rest.begin() + 1, rest.end(), [](char c) {
               return std::isdigit(static_cast<unsigned char>(c));
           });
}

char QMarkClose(char open) {
    switch (open) {
        case '[': return ']';
        case '{': return '}';
        case '<': return '>';
        case '(': return ')';
        default: return open;
    }
}

class Cutter {
public:
    Cutter(const ClientRules& rules, char terminator) : rules_(rules) {
        if (terminator != 0) rules_.terminator = terminator;
    }

    ClientCut Cut(std::string_view script) {
        int number = 0;
        for (std::size_t start = 0; start <= script.size();) {
            std::size_t end = script.find('\n', start);
            if (end == std::string_view::npos) end = script.size();
            std::string_view line = script.substr(start, end - start);
            if (line.ends_with('\r')) line.remove_suffix(1);
            Line(line, ++number);
            if (end == script.size()) break;
            start = end + 1;
        }
        End();
        return std::move(cut_);
    }

private:
    bool Open() const { return !close_.empty() || depth_ > 0; }
    // What holds only comments is not sent.
    bool Begun() const { return !Trim(statement_code_).empty(); }
    bool InBlock() const {
        const std::string words = Words(statement_code_);
        return std::any_of(rules_.blockStarts.begin(), rules_.blockStarts.end(),
                           [&](std::string_view start) { return StartsNoCase(words, start); });
    }
    bool BlockEnded() const {
        const std::string words = Words(statement_code_);
        return std::any_of(rules_.blockEnds.begin(), rules_.blockEnds.end(),
                           [&](std::string_view end) { return words.ends_with(end); });
    }

    void Command(std::string_view what, int number) {
        cut_.commands.push_back(std::string(what) + " at line " + std::to_string(number));
    }

    void End() {
        const std::string words = Words(statement_code_);
        if (rules_.setTerm && words.starts_with("set term ") && words.size() > 9) {
            rules_.terminator = words[9];
        } else if (Begun()) {
            cut_.statements.push_back(std::string(Trim(statement_)));
            cut_.code.push_back(Words(statement_code_));
            if (!rules_.escapesOffAfter.empty() && Words(statement_).find(rules_.escapesOffAfter) != std::string::npos)
                rules_.backslashInQuotes = false;
        }
        statement_.clear();
        statement_code_.clear();
        parentheses_ = 0;
    }

    void Line(std::string_view line, int number) {
        if (rules_.batchLineWhateverIsOpen && IsBatchLine(rules_, line)) {
            close_.clear();
            depth_ = 0;
            return End();
        }
        for (const std::string_view command : rules_.lineCommands) {
            if (BeginsWith(line, command)) Command(command, number);
        }
        if (!Begun() && !Open() && !rules_.marksOff.empty() && Words(line) == rules_.marksOff) {
            rules_.anywhereCommands = {};
            return;
        }
        if (!Begun() && !Open()) {
            for (const std::string_view command : rules_.idleCommands) {
                if (BeginsWith(line, command)) return Command(command, number);
            }
        }
        if (!Open() && !rules_.batchLineWhateverIsOpen && IsBatchLine(rules_, line)) return End();
        if (rules_.blankLineEnds && Trim(line).empty() && Begun() && !InBlock()) {
            close_.clear();
            depth_ = 0;
            return End();
        }
        Scan(line, number);
        statement_ += '\n';
        if (close_ == "\n") close_.clear();  // A line comment ends with its line.
        if (close_.empty() && depth_ == 0) statement_code_ += ' ';
    }

    void Scan(std::string_view line, int number) {
        for (std::size_t at = 0; at < line.size();) {
            const std::string_view rest = line.substr(at);
            if (!rules_.terminatorMark.empty() && StartsNoCase(rest, rules_.terminatorMark)) {
                close_.clear();
                depth_ = 0;
                End();
                at += rules_.terminatorMark.size();
                continue;
            }
            for (const std::string_view command : rules_.anywhereCommands) {
                if (rest.starts_with(command)) Command(command, number);
            }
            if (depth_ > 0) {
                at += InBlockComment(rest);
            } else if (!close_.empty()) {
                at += InQuote(rest);
            } else {
                at += InCode(line, at, number);
            }
        }
    }

    std::size_t InBlockComment(std::string_view rest) {
        const std::string_view close = rules_.braceComments && brace_ ? "}" : "*/";
        if (rest.starts_with(close)) {
            --depth_;
            statement_ += close;
            return close.size();
        }
        if (rules_.nestedComments && !brace_ && rest.starts_with("/*")) {
            ++depth_;
            statement_ += "/*";
            return 2;
        }
        statement_ += rest.front();
        return 1;
    }

    std::size_t InQuote(std::string_view rest) {
        if (close_ == "\n") {  // A line comment: the rest of the line.
            statement_ += rest;
            return rest.size();
        }
        const bool escapes = (rules_.backslashInQuotes || escapes_) && rest.front() == '\\';
        const bool tilde = rules_.tildeInQuotes && rest.front() == '~';
        if ((escapes || tilde) && rest.size() > 1) {
            statement_ += rest.substr(0, 2);
            return 2;
        }
        if (rest.starts_with(close_)) {
            statement_ += close_;
            // A doubled mark is one mark of the text.
            if (doubles_ && rest.substr(close_.size()).starts_with(close_)) {
                statement_ += close_;
                return 2 * close_.size();
            }
            const std::size_t length = close_.size();
            close_.clear();
            return length;
        }
        statement_ += rest.front();
        return 1;
    }

    // Opens a quote or a comment, ends the statement at the terminator, or takes one character of code.
    std::size_t InCode(std::string_view line, std::size_t at, int number) {
        const std::string_view rest = line.substr(at);
        const char c = rest.front();
        const char before = at == 0 ? ' ' : line[at - 1];
        const auto open = [&](std::string close, std::size_t length, bool doubles, bool escapes = false) {
            close_ = std::move(close);
            doubles_ = doubles;
            escapes_ = escapes;
            statement_ += rest.substr(0, length);
            statement_code_ += ' ';
            return length;
        };
        for (const std::string_view command : rules_.codeCommands) {
            if (rest.starts_with(command)) Command(command, number);
        }
        // Letters beyond ASCII are in a word too: psql takes every byte above 127 into a name.
        const bool inWord = std::isalnum(static_cast<unsigned char>(before)) || before == '_' || before == '$' ||
                            static_cast<unsigned char>(before) >= 0x80;
        if (c == '\'' || c == '"') return open(std::string(1, c), 1, true);
        if (rules_.backticks && c == '`') return open("`", 1, true);
        if (rules_.brackets && c == '[') return open("]", 1, false);
        if (rules_.dollarQuotes && !inWord && (c == 'e' || c == 'E') && rest.size() > 1 && rest[1] == '\'') {
            return open("'", 2, true, true);
        }
        // A dollar opens a quote after a number, which psql reads as a token of its own, but not inside a name,
        // whose run of characters holds digits and dollars too: "1$$" opens, "a1$$" does not.
        const auto inName = [&] {
            std::size_t start = at;
            while (start > 0 && std::isdigit(static_cast<unsigned char>(line[start - 1]))) --start;
            if (start == 0) return false;
            const auto u = static_cast<unsigned char>(line[start - 1]);
            return std::isalpha(u) || u == '_' || u == '$' || u >= 0x80;
        };
        if (rules_.dollarQuotes && c == '$' && !inName()) {
            std::size_t end = 1;
            // A tag is a name's characters, its first no digit.
            const auto inTag = [&](std::size_t at) {
                const auto u = static_cast<unsigned char>(rest[at]);
                return std::isalpha(u) || u == '_' || u >= 0x80 || (at > 1 && std::isdigit(u));
            };
            while (end < rest.size() && inTag(end)) ++end;
            if (end < rest.size() && rest[end] == '$') {
                const std::string tag(rest.substr(0, end + 1));
                return open(tag, tag.size(), false);
            }
        }
        if (rules_.qQuotes && (!inWord || rules_.qQuotesInWords)) {
            const std::size_t q = StartsNoCase(rest, "nq'") ? 2 : StartsNoCase(rest, "q'") ? 1 : 0;
            if (q > 0 && rest.size() > q + 1 && !IsBlank(rest[q + 1])) {
                return open(std::string{QMarkClose(rest[q + 1]), '\''}, q + 2, false);
            }
        }
        const bool lineComment = rules_.lineComments && rest.starts_with("--") &&
                                 (!rules_.lineCommentNeedsBlank || rest.size() == 2 || IsBlank(rest[2]));
        if (lineComment || (rules_.hashComments && c == '#')) return open("\n", 0, false);
        if (rules_.blockComments && rest.starts_with("/*")) {
            depth_ = 1;
            brace_ = false;
            statement_ += "/*";
            statement_code_ += ' ';
            return 2;
        }
        if (rules_.braceComments && c == '{') {
            depth_ = 1;
            brace_ = true;
            statement_ += "{";
            statement_code_ += ' ';
            return 1;
        }
        if (c == '(') ++parentheses_;
        if (c == ')') --parentheses_;
        if (rules_.terminator != 0 && c == rules_.terminator && EndsHere(line, at)) {
            End();
            return 1;
        }
        statement_ += c;
        statement_code_ += c;
        return 1;
    }

    bool EndsHere(std::string_view line, std::size_t at) const {
        if (rules_.terminatorAtLineEnd && !Trim(line.substr(at + 1)).empty()) return false;
        if (rules_.terminatorBeforeBlank && at + 1 < line.size() && !IsBlank(line[at + 1])) return false;
        if (rules_.parenthesesHold && parentheses_ > 0) return false;
        if (InBlock()) return !rules_.blockEnds.empty() && BlockEnded();
        return true;
    }

    ClientRules rules_;
    ClientCut cut_;
    std::string statement_;
    std::string statement_code_;
    std::string close_;  // Of the literal or name that is open, "\n" for a line comment.
    bool doubles_ = false;
    bool escapes_ = false;
    int depth_ = 0;  // Of block comments.
    bool brace_ = false;
    int parentheses_ = 0;
};

}  // namespace

const ClientRules* ClientRulesOf(std::string_view dbmsAlias) {
    for (const ClientRules& rules : kClients) {
        if (dbmsAlias.starts_with(rules.alias)) return &rules;
    }
    return nullptr;
}

std::string_view ClientName(const ClientRules& rules) {
    return rules.name;
}

ClientCut ClientCutScript(const ClientRules& rules, std::string_view script, char terminator) {
    return Cutter(rules, terminator).Cut(script);
}

bool ClientCodeTouches(std::string_view code, std::string_view table) {
    for (const std::string_view verb : {"drop table ", "delete from "}) {
        const std::string what = std::string(verb) + std::string(table);
        for (std::size_t at = code.find(what); at != std::string_view::npos; at = code.find(what, at + 1)) {
            const std::size_t end = at + what.size();
            const auto inWord = [&](std::size_t index) {
                return std::isalnum(static_cast<unsigned char>(code[index])) || code[index] == '_';
            };
            const bool word = (at == 0 || !inWord(at - 1)) && (end == code.size() || !inWord(end));
            // Inside parentheses it is part of another statement, which the server refuses as a whole.
            const auto opened = std::count(code.begin(), code.begin() + static_cast<std::ptrdiff_t>(at), '(');
            const auto closed = std::count(code.begin(), code.begin() + static_cast<std::ptrdiff_t>(at), ')');
            if (word && opened <= closed) return true;
        }
    }
    return false;
}

}  // namespace qv
