// Stored PL/SQL comes back from Oracle's dictionary as its author typed it, often on one line. Breaking it where a
// person would keeps trigger and view code readable in the model.
#include <algorithm>
#include <array>
#include <vector>

#include "engine/core/strings.h"
#include "engine/dbms/sql_rewrite.h"
#include "engine/reverse/catalog/readers.h"

namespace qv {
namespace {

struct LineBreak {
    bool atStart;  // Also at the very start of the text, with no character before.
    std::string_view pattern;
    std::string_view output;
};

// The first that matches after a blank (or at the start) replaces its pattern; case is ignored.
constexpr std::array kLineBreaks = {
    LineBreak{true, "declare  ", "declare\r\n"},
    LineBreak{true, "declare ", "declare\r\n"},
    LineBreak{false, "begin  ", "begin\r\n"},
    LineBreak{false, "begin ", "begin\r\n"},
    LineBreak{false, "then  ", "then\r\n"},
    LineBreak{false, "then ", "then\r\n"},
    LineBreak{false, "  exception  ", "\r\nexception\r\n"},
    LineBreak{false, " exception ", "\r\nexception\r\n"},
    LineBreak{false, "      cursor", "\r\n    cursor"},
    LineBreak{false, "     cursor", "\r\n    cursor"},
};

// Where the text is code, rather than a literal or a comment of Oracle's.
std::vector<bool> CodeMask(std::string_view text) {
    std::vector<bool> code(text.size(), false);
    for (DbmPieceWalk walk(DbmDialectOfAlias("ORACLE"), text); const std::optional<DbmPiece> piece = walk.Next();) {
        if (piece->span != DbmSpan::Code) continue;
        const auto start = static_cast<std::size_t>(piece->text.data() - text.data());
        std::fill_n(code.begin() + static_cast<std::ptrdiff_t>(start), piece->text.size(), true);
    }
    return code;
}

constexpr std::array<std::string_view, 5> kClauses = {"select ", "from ", "where ", "and ", "or "};
constexpr std::size_t kClauseIndent = 5;

std::string BreakStatements(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    const std::vector<bool> code = CodeMask(text);
    int previous = -1;  // None at the start.
    std::size_t at = 0;
    while (at < text.size()) {
        const char character = text[at];
        const bool quoted = !code[at];
        if (!quoted && character == ';') {
            out += ";\r\n";
            previous = ';';
            ++at;
            for (int skipped = 0; skipped < 2 && at < text.size() && text[at] == ' '; ++skipped, ++at) previous = ' ';
            continue;
        }
        if (!quoted && (previous == ' ' || previous == -1)) {
            const auto rule = std::ranges::find_if(kLineBreaks, [&](const LineBreak& candidate) {
                return (previous == ' ' || candidate.atStart) &&
                       StrStartsWithNoCase(text.substr(at), candidate.pattern);
            });
            if (rule != kLineBreaks.end()) {
                out += rule->output;
                at += rule->pattern.size();
                previous = ' ';
                continue;
            }
        }
        out += character;
        previous = static_cast<unsigned char>(character);
        ++at;
    }
    return out;
}

// A clause indented by five blanks or more begins a line of its own.
void BreakClauses(std::string& text) {
    const std::vector<bool> code = CodeMask(text);
    std::size_t at = 0;
    while (at < text.size()) {
        if (!code[at] || text[at] != ' ') {
            ++at;
            continue;
        }
        const std::size_t end = std::min(text.find_first_not_of(' ', at), text.size());
        if (end - at < kClauseIndent) {
            ++at;
            continue;
        }
        const std::string_view after = std::string_view(text).substr(end);
        if (std::ranges::any_of(kClauses,
                                [&](std::string_view clause) { return StrStartsWithNoCase(after, clause); })) {
            text[at] = '\r';
            text[at + 1] = '\n';
        }
        at = end;
    }
}

}  // namespace

std::string RevOraFormatPlSql(std::string_view text) {
    std::string out = BreakStatements(text);
    BreakClauses(out);
    return out;
}

}  // namespace qv
