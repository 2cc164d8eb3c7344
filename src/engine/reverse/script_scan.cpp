/*
 * Splits a script into statements, each with the line it starts on, or reports the line that makes
 * the script unusable. The text is first cleaned in ways that keep its line count, so line numbers
 * found later still fit the input. It is then scanned into commands, which are cut at separators,
 * and where the DBMS has no terminator the pieces are joined again line by line. Each statement's
 * text opens with a line break, and the line arithmetic and the joining both rely on it.
 */
#include "engine/reverse/script_scan.h"

#include <algorithm>

#include "engine/core/strings.h"
#include "engine/dbaccess/script_text.h"
#include "engine/dbms/definition.h"
#include "engine/reverse/statements.h"
#include "engine/reverse/tokens.h"
#include "engine/sqlgen/script_writer.h"

namespace qv {
namespace {

// Zero-based, so the text keeps columns 1 to 72 and a number can fill columns 73 to 80.
constexpr std::size_t kSequenceColumn = 72;
constexpr std::size_t kLongestNumberedLine = 80;

// Lines count from 1, which leaves 0 free to mean that there is no NUL. In "a\nb\0" one break
// comes before the NUL, so the result is 2.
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
std::string WithVersionedCommentsOpen(std::string text) {
    bool open = false;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const std::string_view rest = std::string_view(text).substr(at);
        const auto skipTo = [&](std::string_view end, std::size_t from) {
            const std::size_t found = text.find(end, at + from);
            at = found == std::string::npos ? text.size() : found + end.size() - 1;
        };
        if (rest.starts_with("/*!")) {
            std::size_t end = at + 3;
            while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
            std::fill(text.begin() + static_cast<std::ptrdiff_t>(at), text.begin() + static_cast<std::ptrdiff_t>(end),
                      ' ');
            at = end - 1;
            open = true;
        } else if (open && rest.starts_with("*/")) {
            text[at] = text[at + 1] = ' ';
            open = false;
        } else if (rest.starts_with("/*")) {
            skipTo("*/", 2);
        } else if (rest.starts_with("--") || rest.front() == '#') {
            skipTo("\n", 0);
        } else if (rest.front() == '\'' || rest.front() == '"' || rest.front() == '`') {
            skipTo(rest.substr(0, 1), 1);
        }
    }
    return text;
}

bool EndsLine(std::string_view rest) {
    // Without a further break the search gives npos and the whole rest is tested, so a "/" at the
    // very end of the text counts too.
    const std::size_t end = rest.find('\n');
    return TxtIsBlank(rest.substr(0, end));
}

// Pieces of one command that a ";" outside literals and parentheses separates, or a "/" that ends a line.
void SplitAtSemicolons(const ScxCommand& command, std::vector<RevStatement>& statements) {
    const std::string_view text = command.text;
    std::size_t start = 0;
    int32_t depth = 0;
    const auto add = [&](std::size_t end) {
        const std::string_view piece = text.substr(start, end - start);
        if (!TxtIsBlank(piece)) {
            const auto breaks = std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(start), '\n');
            // A piece that starts a line of its own starts after that line's break.
            const std::size_t lead = piece.size() - StrTrimLeft(piece).size();
            const auto inLead = std::count(piece.begin(), piece.begin() + static_cast<std::ptrdiff_t>(lead), '\n');
            const int32_t line = command.firstLine + static_cast<int32_t>(breaks + inLead) - 1;
            const std::string_view trimmed = StrTrimLeft(piece);
            statements.push_back({StrCat(kLineBreak, trimmed), std::max(line, command.firstLine)});
        }
        start = end + 1;
    };
    for (std::string_view rest = text; !rest.empty();) {
        const std::string_view token = DdlTakeToken(rest);
        if (token.empty()) break;
        // A stray ")" leaves the depth at 0, so it can't stop later separators from splitting.
        depth += token == "(" ? 1 : token == ")" && depth > 0 ? -1 : 0;
        if (depth != 0) continue;
        // The token is a view into the text, so the pointer difference is its offset.
        if (token == ";" || (token == "/" && EndsLine(rest))) add(static_cast<std::size_t>(token.data() - text.data()));
    }
    // The last piece needs no separator.
    if (start < text.size()) add(text.size());
}

// Without a terminator each line is a command: a line joins the statement before it while that one is still open.
bool ContinuesStatement(const RevStatement& statement, std::string_view line, const DbmDefinition& definition) {
    const std::string_view text = StrTrim(statement.text);
    const std::string_view next = StrTrim(line);
    if (RevFindUnclosedParenthesis(text) != std::string_view::npos) return true;
    if (text.ends_with(',') || text.ends_with('(')) return true;
    if (next.starts_with('(') || next.starts_with(')') || next.starts_with(',')) return true;
    // A first line that only starts a statement takes the next line as well. Once two lines are
    // joined this no longer applies, and only parentheses and commas carry the statement on.
    return TxtCountLines(text) == 1 && RevStartsStatement(text, definition);
}

std::vector<RevStatement> JoinLines(std::vector<RevStatement> lines, const DbmDefinition& definition) {
    std::vector<RevStatement> statements;
    for (RevStatement& line : lines) {
        if (!statements.empty() && ContinuesStatement(statements.back(), line.text, definition)) {
            statements.back().text += line.text;
        } else {
            statements.push_back(std::move(line));
        }
    }
    return statements;
}

}  // namespace

// Blanks and one leading sign are ignored in the tail, so " +12" is cut as a number. A line of
// exactly 72 characters has an empty tail and stays whole, as does one whose tail holds anything
// but digits.
std::string_view RevCutSequenceColumns(std::string_view line, const DbmDefinition& definition) {
    if (definition.dbmsAlias != "DB2" || line.size() < kSequenceColumn || line.size() > kLongestNumberedLine)
        return line;
    std::string number = StrReplaceAll(line.substr(kSequenceColumn), " ", "");
    if (!number.empty() && (number.front() == '+' || number.front() == '-')) number.erase(0, 1);
    const bool digits = !number.empty() && std::ranges::all_of(number, [](char c) { return c >= '0' && c <= '9'; });
    return digits ? line.substr(0, kSequenceColumn) : line;
}

// Each ")" takes back the latest open "(", so what remains at the front is the earliest one never
// closed: "a ( b ( c )" gives 2, not 6.
std::size_t RevFindUnclosedParenthesis(std::string_view text) {
    std::vector<std::size_t> open;
    for (std::string_view rest = text;;) {
        const std::string_view token = DdlTakeToken(rest);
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

// On failure the statements are empty and the number is the offending line; 0 means success.
RevScriptStatements RevSplitScript(std::string_view script, const DbmDefinition& definition) {
    if (const int32_t line = LineOfNul(script)) return {{}, line};
    std::string text = CutSequenceColumns(script, definition);
    // Has to come before the scan, which then sees the opened text as ordinary statements.
    if (definition.dbmsAlias == "MARIADB") text = WithVersionedCommentsOpen(std::move(text));
    const std::string terminator = SqlGetExecTerminator(definition);
    const ScxScan scan = ScxScanScript(text, {definition.remark, terminator, true});
    if (scan.unclosedLine != 0) return {{}, scan.unclosedLine};
    std::vector<RevStatement> statements;
    for (const ScxCommand& command : scan.commands) SplitAtSemicolons(command, statements);
    if (terminator.empty()) statements = JoinLines(std::move(statements), definition);
    if (definition.enableTableParentheses && !statements.empty()) {
        const RevStatement& last = statements.back();
        // An open parenthesis keeps later semicolons from splitting, so within a command it can
        // only be in the last piece.
        const std::size_t open = RevFindUnclosedParenthesis(last.text);
        if (open != std::string_view::npos) return {{}, RevLineAt(last, open)};
    }
    return {std::move(statements), 0};
}

}  // namespace qv
