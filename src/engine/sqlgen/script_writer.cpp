#include "engine/sqlgen/script_writer.h"

#include <cstdint>
#include <cstring>

#include "engine/core/host.h"
#include "engine/core/messages.h"
#include "engine/core/strings.h"
#include "engine/dbaccess/connection.h"
#include "engine/dbms/sql_dialect.h"
#include "engine/dbms/sql_fragment.h"
#include "engine/dbms/sql_rewrite.h"
#include "engine/dbms/sql_writers.h"
#include "engine/sqlgen/texts.h"

namespace qv {
namespace {

constexpr std::size_t npos = std::string_view::npos;
constexpr std::size_t kCommentWidth = 60;
// A script's templates have a few lines with literals; other lines, made of a model's texts, do not come back.
constexpr std::size_t kKnownLineLiterals = 32;

// The literals keep their case, and where the server folds names written bare, so do the quoted names, which have
// theirs already: "createdAt" is found only so. Where the target's literals are in double quotes, those are kept too.
std::string ConvertCaseOutsideLiterals(const SqlTarget& target, std::string_view text, bool lower) {
    const DbmDefinition& definition = target.definition;
    std::string converted;
    converted.reserve(text.size());
    for (DbmPieceWalk walk(SqlTargetDialect(target), text); const std::optional<DbmPiece> piece = walk.Next();) {
        const bool keeps = piece->span == DbmSpan::Literal ||
                           (piece->span == DbmSpan::Name &&
                            (definition.foldsUnquotedNames || piece->text.front() == definition.quote));
        if (keeps) {
            converted += piece->text;
        } else {
            converted += lower ? StrToLower(piece->text) : StrToUpper(piece->text);
        }
    }
    return converted;
}

void AppendContinuation(const SqlScript& out, std::string& line) {
    if (const char mark = out.target.definition.sqlContinue) line.append({' ', mark});
}

std::string Continued(const SqlScript& out, std::string line) {
    AppendContinuation(out, line);
    return line;
}

// Where the literals of a line are, found once for each line while it comes back.
const std::vector<DbmLiteralPlace>& LiteralsOfLine(SqlScript& out, const DbmDialect& dialect, std::string_view line) {
    std::vector<SqlLineLiterals>& known = out.lineLiterals;
    const auto found = std::ranges::find_if(
        known, [&](const SqlLineLiterals& each) { return each.dialect == &dialect && each.line == line; });
    if (found != known.end()) return found->places;
    if (known.size() == kKnownLineLiterals) known.erase(known.begin());
    known.push_back({&dialect, std::string(line), DbmLiteralsOf(dialect, VarMaskReferences(line, 'x'))});
    return known.back().places;
}

// Whether the reference that begins at `at` names a table, view, trigger or procedure, which a catalog holds as the
// name itself: where one stands in a literal, as in name = '%TABLE%', the literal holds the name without its quotes.
bool RefersToCatalogName(std::string_view line, std::size_t at) {
    constexpr std::string_view kNames[] = {"TABLE", "VIEW", "TRIGGER", "PROC"};
    std::string_view reference = line.substr(at + 1);
    reference = reference.substr(0, reference.find('%'));
    reference.remove_prefix(std::min(reference.size(), reference.rfind(':') + 1));
    return std::ranges::any_of(kNames, [reference](std::string_view name) { return StrEqualNoCase(reference, name); });
}

// A line of a template, expanded: a variable that stands inside one of its literals, as in name = '%TABLE%', is
// written as that literal's inside, so that no value closes the literal and goes on as code; one inside a quoted name
// doubles that name's quote.
void ExpandWithLiterals(SqlScript& out, std::string& result, std::string_view line) {
    const bool quotes = line.find('\'') != npos || line.find('"') != npos;
    if (!quotes || line.find('%') == npos) return VarExpandSqlInto(result, line);
    const DbmDialect& dialect = SqlTargetDialect(out.target);
    const std::vector<DbmLiteralPlace>& literals = LiteralsOfLine(out, dialect, line);
    if (literals.empty()) return VarExpandSqlInto(result, line);
    VarExpandSqlInto(result, line, [&](std::string& into, std::string_view value, std::size_t at) {
        const auto holder = std::ranges::find_if(
            literals, [at](const DbmLiteralPlace& literal) { return at >= literal.begin && at < literal.end; });
        if (holder == literals.end()) {
            into += value;
        } else if (holder->name) {
            into += DbmNameInside(holder->quote, value);
        } else if (RefersToCatalogName(line, at)) {
            DbmAppendLiteralInside(into, dialect, holder->quote, DbmNameOf(dialect, value));
        } else {
            DbmAppendLiteralInside(into, dialect, holder->quote, value);
        }
    });
}

std::size_t Occurrences(std::string_view text, std::string_view part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != npos; at = text.find(part, at + part.size())) ++count;
    return count;
}

// A dollar-quoted body of a template's line, as PostgreSQL's do $$ ... $$, would end at the first $$ of a value that
// is written inside it: where the values bring in the body's tag, the body takes a tag that the line does not hold.
void ExpandTemplateLine(SqlScript& out, std::string& result, std::string_view line) {
    ExpandWithLiterals(out, result, line);
    if (line.find('$') == npos || line.find('%') == npos) return;
    const DbmDialect& dialect = SqlTargetDialect(out.target);
    if (!dialect.dollarQuotes) return;
    const std::string masked = VarMaskReferences(line, 'x');
    const std::vector<DbmDollarBody> bodies = DbmDollarBodiesOf(dialect, masked);
    std::string retagged(line);
    bool changed = false;
    for (auto body = bodies.rbegin(); body != bodies.rend(); ++body) {
        const std::string tag = masked.substr(body->open, body->tag);
        if (body->close == npos || Occurrences(result, tag) <= Occurrences(masked, tag)) continue;
        std::string fresh = "$b$";
        for (int32_t number = 1; result.find(fresh) != npos || line.find(fresh) != npos; ++number) {
            fresh = StrCat("$b", StrFromLong(number), "$");
        }
        retagged.replace(body->close, body->tag, fresh);
        retagged.replace(body->open, body->tag, fresh);
        changed = true;
    }
    if (changed) ExpandWithLiterals(out, result, retagged);
}

void WriteExpandedTemplateLine(SqlScript& out, std::string_view pattern) {
    if (pattern.empty()) return SqlWriteEmptyLine(out);
    ExpandTemplateLine(out, out.line, pattern);
    if (VarLastExpandKept()) SqlWriteLine(out, out.line);
}

bool IsCommand(std::string_view line) {
    return StrTrimLeft(line).starts_with('.');
}

// The next argument is in quotes, after one blank.
std::string_view TakeArgument(std::string_view& rest) {
    if (rest.size() < 2 || (rest[1] != '"' && rest[1] != '\'')) return {};
    const std::size_t close = std::min(rest.find(rest[1], 2), rest.size());
    const std::string_view argument = rest.substr(2, close - 2);
    rest.remove_prefix(std::min(close + 1, rest.size()));
    return argument;
}

void RunCommand(std::string_view line) {
    line = StrTrimLeft(line);
    const std::string_view command = line.substr(0, line.find(' '));
    line.remove_prefix(command.size());
    const bool defines = StrEqualNoCase(command, ".DEFINE") ||
                         (StrEqualNoCase(command, ".DEFINEIF") && !VarExpandSql(TakeArgument(line)).empty());
    if (!defines) return;
    const std::string_view name = TakeArgument(line);
    if (!name.empty()) VarSetWhole(name, VarExpandSql(TakeArgument(line)));
}

// What running a template's commands found out.
struct TemplateContent {
    bool any = false;  // Whether the template has something to write.
    // Whether finding that out took expanding the last line, into the script's `expanded`. No command runs after the
    // last line, so it would expand to the same again.
    bool lastLineExpanded = false;
};

TemplateContent RunCommands(SqlScript& out, std::string_view text) {
    TemplateContent content;
    while (const auto line = TxtIterNextLine(text)) {
        if (IsCommand(*line)) {
            RunCommand(*line);
        } else if (!content.any) {
            // Most lines begin with a word, which spares expanding them twice.
            const bool beginsWithText = !TxtIsBlank(line->substr(0, line->find('%'))) && line->find('?') == npos;
            if (beginsWithText) {
                content.any = true;
                continue;
            }
            ExpandTemplateLine(out, out.expanded, *line);
            content.any = !TxtIsBlank(out.expanded);
            content.lastLineExpanded = content.any && text.empty();
        }
    }
    return content;
}

// The last line, expanded into the script's `expanded` unless it is there already.
std::string_view ExpandLastLine(SqlScript& out, const TemplateContent& content, std::string_view lastLine) {
    if (!content.lastLineExpanded) ExpandTemplateLine(out, out.expanded, lastLine);
    return out.expanded;
}

// Returns the last line, not expanded; nothing when that is a command.
std::optional<std::string_view> WriteAllButLastLine(SqlScript& out, std::string_view text) {
    while (const auto line = TxtIterNextLine(text)) {
        if (IsCommand(*line)) continue;
        if (text.empty()) return line;
        WriteExpandedTemplateLine(out, line->empty() ? "" : Continued(out, std::string(*line)));
    }
    return std::nullopt;
}

// The length of the reference to a variable that exists, at the start of the text; else 0.
std::size_t KnownReferenceLength(std::string_view text) {
    const std::size_t close = text.find('%', 1);
    if (close == npos) return 0;
    std::string_view name = text.substr(1, close - 1);
    if (name.starts_with('?')) name.remove_prefix(1);
    if (name.starts_with('.')) name.remove_prefix(name.find(':') + 1);
    return close == 1 || VarFind(name) ? close + 1 : 0;
}

// Most lines hold no byte beyond ASCII, which eight bytes at a time tell.
bool HoldsBeyondAscii(std::string_view text) {
    constexpr uint64_t kHighBits = 0x8080808080808080;
    std::size_t at = 0;
    for (; at + sizeof(uint64_t) <= text.size(); at += sizeof(uint64_t)) {
        uint64_t bytes = 0;
        std::memcpy(&bytes, text.data() + at, sizeof(bytes));
        if (bytes & kHighBits) return true;
    }
    return std::ranges::any_of(text.substr(at), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

bool WantsTitles(const SqlScript& out) {
    return out.target.options.addTitles && !out.target.definition.remark.empty();
}

}  // namespace

void SqlWriteText(SqlScript& out, std::string_view text) {
    const SqlGenOptions& options = out.target.options;
    if (out.indent > 0) out.stream.Write(std::string(out.indent, ' '));
    std::string converted;
    if (out.convertCase && (options.lowercase || options.uppercase)) {
        text = converted = ConvertCaseOutsideLiterals(out.target, text, options.lowercase);
    }
    if (options.noAccent) text = converted = StrStripAccents(text);
    if (out.utf8) {
        std::optional<std::string> utf8;
        if (HoldsBeyondAscii(text)) utf8 = OdbToUtf8(text, SysCodePage().number);
        if (utf8) text = converted = std::move(*utf8);
    } else if (!options.ansiCharacters) {
        text = converted = StrToOem(text);
    }
    out.stream.Write(text);
}

void SqlWriteLine(SqlScript& out, std::string_view text) {
    SqlWriteText(out, text);
    SqlWriteEmptyLine(out);
}

void SqlWriteEmptyLine(SqlScript& out) {
    out.stream.Write(kLineBreak);
}

void SqlWriteContinuedLine(SqlScript& out, std::string_view text) {
    SqlWriteLine(out, Continued(out, std::string(text)));
}

void SqlWriteStatement(SqlScript& out, std::string_view text, bool withEmptyLine) {
    const DbmDefinition& definition = out.target.definition;
    std::string statement(text);
    if (definition.terminator != 0 && !definition.useBlockTerminator) {
        statement += definition.terminator;
    } else if (!definition.blockTerminator.empty()) {
        statement.append(text.empty() ? "" : kLineBreak).append(definition.blockTerminator);
    }
    SqlWriteLine(out, statement);
    if (withEmptyLine && !statement.empty()) SqlWriteEmptyLine(out);
}

void SqlWriteExpandedLine(SqlScript& out, std::string_view pattern) {
    if (pattern.empty()) return SqlWriteEmptyLine(out);
    VarExpandSqlInto(out.line, pattern);
    if (VarLastExpandKept()) SqlWriteLine(out, out.line);
}

void SqlFlushBuffer(SqlScript& out) {
    if (out.pending.empty()) return;
    AppendContinuation(out, out.pending);
    SqlWriteLine(out, out.pending);
    out.pending.clear();
}

void SqlFlushListItem(SqlScript& out) {
    const char delimiter = out.target.definition.delimiter;
    if (!out.pending.empty() && delimiter != 0) out.pending += delimiter;
    SqlFlushBuffer(out);
}

void SqlCloseBuffer(SqlScript& out) {
    SqlWriteStatement(out, std::exchange(out.pending, {}));
}

void SqlWriteTemplateText(SqlScript& out, std::string_view text) {
    const TemplateContent content = RunCommands(out, text);
    if (!content.any) return;
    const auto last = WriteAllButLastLine(out, text);
    if (!last) return;
    if (content.lastLineExpanded) return SqlWriteLine(out, out.expanded);
    WriteExpandedTemplateLine(out, *last);
}

void SqlWriteTemplateStatement(SqlScript& out, std::string_view text) {
    if (text.empty()) return;
    const TemplateContent content = RunCommands(out, text);
    const auto last = content.any ? WriteAllButLastLine(out, text) : "";
    if (last) SqlWriteStatement(out, ExpandLastLine(out, content, *last));
}

void SqlExpandIntoBuffer(SqlScript& out, std::string_view text) {
    const TemplateContent content = RunCommands(out, text);
    if (!content.any) return;
    SqlFlushBuffer(out);
    const auto last = WriteAllButLastLine(out, text);
    if (!last) return;
    ExpandLastLine(out, content, *last);
    std::swap(out.pending, out.expanded);
}

std::string SqlExpandUserText(const DbmDefinition& definition, std::string_view text) {
    std::string pattern;
    for (DbmPieceWalk walk(DbmDialectOf(definition), text); const std::optional<DbmPiece> piece = walk.Next();) {
        const bool quoted = piece->span == DbmSpan::Literal || piece->span == DbmSpan::Name;
        for (std::string_view rest = piece->text; !rest.empty();) {
            const std::size_t reference = rest.front() == '%' ? KnownReferenceLength(rest) : 0;
            if (rest.front() == '%' && reference == 0 && quoted) pattern += '%';
            const std::size_t length = std::max<std::size_t>(reference, 1);
            pattern += rest.substr(0, length);
            rest.remove_prefix(length);
        }
    }
    return VarExpandSql(pattern);
}

std::string SqlSqueezeOutsideQuotes(const DbmDefinition& definition, std::string_view text) {
    return DbmSqueezeBlanks(DbmDialectOf(definition), text);
}

const DbmDialect& SqlScriptDialect(const SqlScript& out) {
    return out.dialect ? *out.dialect : SqlTargetDialect(out.target);
}

std::string SqlCommentLineText(std::string_view text) {
    return DbmCommentText(DbmPlainDialect(), DbmComment::Line, text);
}

void SqlWriteComment(SqlScript& out, std::string_view text) {
    out.line.assign(text);
    DbmFitCommentText(SqlScriptDialect(out), DbmCommentOf(out.target.definition.remark), out.line);
    out.line.resize(kCommentWidth, ' ');
    VarSet("REMARK", out.line);
    const ScopedValue asItIs(out.convertCase, false);
    SqlWriteExpandedLine(out, out.target.definition.remark);
}

void SqlWriteSeparator(SqlScript& out) {
    static const std::string kSeparator(kCommentWidth, '=');
    SqlWriteComment(out, kSeparator);
}

void SqlWriteTitle(SqlScript& out, const Text& title) {
    if (!WantsTitles(out)) return;
    SqlWriteSeparator(out);
    SqlWriteComment(out, ResLoadExpandedString(title));
    SqlWriteSeparator(out);
}

void SqlWriteScriptTitle(SqlScript& out) {
    const DbmDefinition& definition = out.target.definition;
    const SqlGenOptions& options = out.target.options;
    if (WantsTitles(out)) {
        SqlWriteSeparator(out);
        for (const Text& line : {text::kSqlTitleDatabase, text::kSqlTitleDbms, text::kSqlTitleDate}) {
            SqlWriteComment(out, ResLoadExpandedString(line));
        }
        SqlWriteSeparator(out);
        SqlWriteEmptyLine(out);
    }
    if (!definition.clientSetup.empty() && !options.executeDirectly) {
        SqlWriteTemplateText(out, definition.clientSetup);
        SqlWriteEmptyLine(out);
    }
    if (definition.setCharset.empty() || !out.utf8 || options.executeDirectly) return;
    SqlWriteTemplateStatement(out, definition.setCharset);
    SqlWriteEmptyLine(out);
}

std::string SqlGetExecTerminator(const DbmDefinition& definition) {
    const bool byCharacter = !definition.useBlockTerminator || definition.blockTerminator.empty();
    return definition.terminator != 0 && byCharacter ? std::string(1, definition.terminator)
                                                     : definition.blockTerminator;
}

}  // namespace qv
