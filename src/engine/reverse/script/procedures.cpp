// The statements of the Sybase family that are calls of its system procedures (sp_primarykey, sp_foreignkey,
// sp_addtype, sp_bindefault, sp_bindrule), and the named defaults and rules that the last two bind; and SQL Server's
// EXEC of sp_executesql and of sp_addextendedproperty. A procedure's arguments are a list, each perhaps quoted.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "engine/dbms/type_pattern.h"
#include "engine/reverse/script/reader.h"
#include "engine/reverse/sql/check_text.h"
#include "engine/reverse/sql/clauses.h"
#include "engine/reverse/sql/lexer.h"

namespace qv {
namespace {

std::vector<std::string> Arguments(std::string_view rest) {
    std::vector<std::string> arguments;
    for (const std::string_view item : DdlSplitList(rest)) arguments.push_back(DdlUnquote(StrTrim(item)));
    return arguments;
}

// Takes the procedure's name, perhaps behind its owner (dbo.sp_executesql), when it is the one asked for.
bool TakeProcedure(DdlCursor& rest, std::string_view procedure) {
    DdlCursor text = rest;
    const std::string_view name = text.TakeToken();
    const std::size_t dot = name.rfind('.');
    if (!StrEqualNoCase(DdlUnquote(dot == std::string_view::npos ? name : name.substr(dot + 1)), procedure)) {
        return false;
    }
    rest = text;
    return true;
}

}  // namespace

void RevScriptReader::SpPrimaryKey(DdlCursor rest, const Row&) {
    const std::vector<std::string> arguments = Arguments(rest);
    RevScriptTable* entry = arguments.empty() ? nullptr : FindTable(DdlLastPart(arguments.front()));
    if (!entry) return;
    for (std::size_t at = 1; at < arguments.size(); ++at) {
        if (PdmColumn* column = FindColumn(*entry, arguments[at])) column->primary = true;
    }
}

void RevScriptReader::SpForeignKey(DdlCursor rest, const Row&) {
    const std::vector<std::string> arguments = Arguments(rest);
    if (arguments.size() < 3) return;
    RevScriptTable* child = FindTable(DdlLastPart(arguments[0]));
    if (!child) return;
    RevForeignKey key{.child = child, .parent = DdlLastPart(arguments[1]), .line = line_};
    key.columns.assign(arguments.begin() + 2, arguments.end());
    foreignKeys_.push_back(std::move(key));
}

void RevScriptReader::SpAddType(DdlCursor rest, const Row&) {
    const std::vector<std::string> arguments = Arguments(rest);
    if (arguments.size() < 2) return;
    const std::string name = StripTypePrefix(arguments[0]);
    if (name.empty() || domains_.contains(name)) return;
    PdmDomain& domain = NewDomain(name);
    domain.dataType = arguments[1];
    const TypParts parts = TypParseTypeText(arguments[1]);
    domain.length = parts.length;
    domain.precision = parts.precision;
}

void RevScriptReader::CreateDefault(DdlCursor rest, const Row&) {
    RevAddNamedDefault(run_.lists, rest);
}

void RevScriptReader::CreateRule(DdlCursor rest, const Row&) {
    RevAddNamedRule(run_.lists, rest);
}

namespace {

template <typename Entry>
const Entry* FindNamed(const std::vector<Entry>& entries, std::string_view name) {
    for (const Entry& entry : entries) {
        if (StrSameText(entry.name, name)) return &entry;
    }
    return nullptr;
}

}  // namespace

// The target of a binding: table.column, or a user type.
void RevScriptReader::SpBindDefault(DdlCursor rest, const Row&) {
    const std::vector<std::string> arguments = Arguments(rest);
    const RevDefaultEntry* entry = arguments.size() == 2 ? FindNamed(run_.lists.defaults, arguments[0]) : nullptr;
    if (!entry) return;
    if (CheckParameters* checks = BindingTarget(arguments[1])) checks->defaultValue = entry->value;
}

void RevScriptReader::SpBindRule(DdlCursor rest, const Row&) {
    const std::vector<std::string> arguments = Arguments(rest);
    const RevRuleEntry* entry = arguments.size() == 2 ? FindNamed(run_.lists.rules, arguments[0]) : nullptr;
    if (!entry) return;
    if (CheckParameters* checks = BindingTarget(arguments[1])) RevApplyCheckValues(entry->check, *checks);
}

CheckParameters* RevScriptReader::BindingTarget(std::string_view target) {
    const auto [tableName, columnName] = DdlSplitQualified(target);
    if (tableName.empty()) {
        PdmDomain* domain = FindDomain(columnName);
        return domain ? &domain->EditChecks() : nullptr;
    }
    RevScriptTable* entry = FindTable(tableName);
    PdmColumn* column = entry ? FindColumn(*entry, columnName) : nullptr;
    return column ? &column->EditChecks() : nullptr;
}

// SQL Server's script tool, asked to make each object only where it is missing, writes a view, procedure or trigger
// as the text of a literal that it runs.
bool RevScriptReader::ReadExecuted(DdlCursor rest) {
    if (!TakeProcedure(rest, "sp_executesql")) return false;
    if (rest.TakeKeyword("@statement") && !rest.TakeSymbol("=")) return false;
    rest = DbmWithoutNationalMark(StrTrimLeft(rest));
    const std::string_view literal = rest.TakeToken();
    if (literal.empty() || literal.front() != '\'') return false;
    Read(executed_.emplace_back(DdlUnquote(literal)), line_);
    return true;
}

// SQL Server keeps the description of a table or a column as its extended property MS_Description, by name or in
// order: @name, @value, then the levels' types and names (schema, table, column).
bool RevScriptReader::ReadDescription(DdlCursor rest) {
    if (!TakeProcedure(rest, "sp_addextendedproperty")) return false;
    constexpr std::string_view kParameters[] = {"@name",       "@value",      "@level0type", "@level0name",
                                                "@level1type", "@level1name", "@level2type", "@level2name"};
    std::array<std::string, std::size(kParameters)> values;
    std::size_t position = 0;
    for (const std::string_view item : DdlSplitList(rest)) {
        DdlCursor argument = StrTrim(item);
        if (argument.starts_with('@')) {
            const std::string_view parameter = argument.TakeToken();
            const auto* found = std::ranges::find_if(
                kParameters, [&](std::string_view known) { return StrEqualNoCase(known, parameter); });
            if (found == std::end(kParameters) || !argument.TakeSymbol("=")) return false;
            position = static_cast<std::size_t>(found - std::begin(kParameters));
        }
        if (position >= values.size()) return false;
        values[position++] = DdlUnquote(DbmWithoutNationalMark(StrTrim(argument)));
    }
    if (!StrEqualNoCase(values[0], "MS_Description") || !StrEqualNoCase(values[4], "table")) return false;
    RevScriptTable* entry = FindTable(values[5], values[3]);
    if (!entry) return false;
    if (values[6].empty()) {
        entry->table->label = CheckedLabel(*entry, entry->table->Name(), values[1]);
        return true;
    }
    PdmColumn* column = StrEqualNoCase(values[6], "column") ? FindColumn(*entry, values[7]) : nullptr;
    if (!column) return false;
    column->label = CheckedLabel(*entry, column->Name(), values[1]);
    return true;
}

}  // namespace qv
