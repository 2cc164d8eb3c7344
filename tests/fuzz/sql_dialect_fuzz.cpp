// Reads any text as each dialect's SQL. Read whole or a line at a time, every byte is code, literal, name or comment
// alike; a text that a target takes as a default or a view's query written as SQL leaves a script of two statements two
// statements, as the target's own client cuts it, with none of the client's commands in it; and a text moved from
// MariaDB's own mode to the standard one and back holds the same.
#include <cstdlib>

#include "engine/core/strings.h"
#include "engine/dbms/definition.h"
#include "engine/dbms/sql_dialect.h"
#include "engine/dbms/sql_fragment.h"
#include "engine/pdm/sql_names.h"
#include "support/client_cutters.h"

namespace {

using namespace qv;

constexpr std::string_view kAliases[] = {"POSTGRESQL", "MARIADB", "SQLITE",   "SQL SERVER", "SYBASE",
                                         "ACCESS",     "ORACLE",  "INFORMIX", "INTERBASE"};

// What each byte is, read from where `open` left off; `open` then holds what the text leaves open.
std::string Kinds(const DbmDialect& dialect, std::string_view text, DbmOpen& open) {
    std::string kinds;
    for (std::size_t at = 0; at < text.size();) {
        const std::string_view rest = text.substr(at);
        std::size_t length = 0;
        char kind = 'c';
        if (open.span != DbmSpan::Code) {
            kind = static_cast<char>('0' + static_cast<int>(open.span));
            length = DbmCloses(rest, open);
            // A line comment ends before the line break, which it leaves to the code.
            if (length == 0 && open.span == DbmSpan::Code) continue;
        } else if (const std::size_t opener = DbmOpens(dialect, rest, at == 0 ? '\0' : text[at - 1], open)) {
            kind = static_cast<char>('0' + static_cast<int>(open.span));
            length = opener;
        } else {
            length = DbmCodeLength(dialect, rest, at == 0 ? '\0' : text[at - 1]);
        }
        // A mark that opens nothing, such as a lone "$", is one character of code.
        if (length == 0 && open.span == DbmSpan::Code) length = 1;
        if (length == 0 || length > rest.size()) std::abort();
        kinds.append(length, kind);
        at += length;
    }
    return kinds;
}

void CheckLinesReadAsWhole(const DbmDialect& dialect, std::string_view text) {
    DbmOpen whole;
    const std::string wholeKinds = Kinds(dialect, text, whole);
    DbmOpen lines;
    std::string lineKinds;
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        lineKinds += Kinds(dialect, text.substr(start, end - start), lines);
        if (end == text.size()) break;
        if (lines.span == DbmSpan::Comment && lines.close.empty()) lines.span = DbmSpan::Code;
        // The line break itself, which a line's reading never sees: it ends a line comment, or stays in what is open.
        lineKinds += wholeKinds[end];
        if (lines.span != DbmSpan::Code && DbmCloses(text.substr(end, 1), lines) != 1) std::abort();
        start = end + 1;
    }
    if (lineKinds != wholeKinds || lines.span != whole.span) std::abort();
}

DbmDefinition DefinitionOf(std::string_view alias) {
    DbmDefinition definition;
    definition.dbmsAlias = alias;
    definition.reservedDefaults = "now";
    const bool batches = alias.starts_with("S") && !alias.starts_with("SQLITE");
    definition.terminator = batches ? '\0' : ';';
    definition.blockTerminator = batches ? "go" : "";
    definition.useBlockTerminator = batches;
    return definition;
}

void CheckQueryStaysInItsStatement(std::string_view alias, std::string_view query) {
    const DbmDefinition definition = DefinitionOf(alias);
    if (DbmJudgeFragment(definition, DbmFragment::Query, query) != DbmFragmentFault::None) return;
    const bool batches = !definition.blockTerminator.empty();
    const std::string end = batches ? "\ngo\n" : ";\n";
    const std::string script = StrCat("create view v as\n", query, end, "create table a (x int)", end);
    const ClientRules* rules = ClientRulesOf(alias);
    if (!rules) return;
    const ClientCut cut = ClientCutScript(*rules, script);
    if (cut.statements.size() != 2 || !cut.commands.empty()) std::abort();
}

// A text that the server's own mode reads to its end, with nothing left open.
void CheckModesKeepLiterals(std::string_view text) {
    const DbmDialect& own = DbmDialectOfAlias("MARIADB");
    const DbmDialect& standard = DbmStandardDialect(own);
    DbmOpen open;
    Kinds(own, text, open);
    if (open.span != DbmSpan::Code) return;
    const std::string once = DbmFragmentInDialect(text, own, standard);
    if (DbmFragmentInDialect(DbmFragmentInDialect(once, standard, own), own, standard) != once) std::abort();
}

void CheckDefaultStaysInItsClause(std::string_view alias, std::string_view value) {
    DbmDefinition definition;
    definition.dbmsAlias = alias;
    definition.reservedDefaults = "now";
    const bool batches = alias.starts_with("S") && !alias.starts_with("SQLITE");
    definition.terminator = batches ? '\0' : ';';
    definition.blockTerminator = batches ? "go" : "";
    definition.useBlockTerminator = batches;
    if (!SqlIsExpressionDefault(definition, value)) return;
    const std::string end = batches ? "\ngo\n" : ";\n";
    const std::string script = StrCat("create table t (c int default ", value, ")", end, "create table a (x int)", end);
    // Cut as the target's own client cuts it, by its documented rules rather than the program's reading.
    const ClientRules* rules = ClientRulesOf(alias);
    if (!rules) return;
    const ClientCut cut = ClientCutScript(*rules, script);
    // SQL*Plus puts in a variable for "&", and sqlcmd for "$(name)", wherever they stand, literals too: such a default
    // is written as a literal in pieces.
    if (cut.statements.size() != 2 || !cut.commands.empty()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string_view text = StrFromBytes({data, size});
    for (const std::string_view alias : kAliases) {
        CheckLinesReadAsWhole(DbmDialectOfAlias(alias), text);
        if (text.find('\n') == std::string_view::npos) CheckDefaultStaysInItsClause(alias, text);
        CheckQueryStaysInItsStatement(alias, text);
    }
    CheckModesKeepLiterals(text);
    CheckLinesReadAsWhole(DbmAnyDialect(), text);
    return 0;
}
