// The statements of the Sybase family that are calls of its system procedures (sp_primarykey, sp_foreignkey,
// sp_addtype, sp_bindefault, sp_bindrule), and the named defaults and rules that the last two bind. A procedure's
// arguments are a list, each perhaps quoted.
#include <string>
#include <vector>

#include "engine/dbms/type_pattern.h"
#include "engine/reverse/check_text.h"
#include "engine/reverse/script_reader.h"
#include "engine/reverse/statement_split.h"
#include "engine/reverse/tokens.h"

namespace qv {
namespace {

// Each item is trimmed and then unquoted into a string of its own, so the list does not depend on
// the views that DdlSplitList gives out.
std::vector<std::string> Arguments(std::string_view rest) {
    std::vector<std::string> arguments;
    for (const std::string_view item : DdlSplitList(rest)) arguments.push_back(DdlUnquote(StrTrim(item)));
    return arguments;
}

}  // namespace

// The first argument is the table and the others are its key columns: with orders, id, line the
// columns id and line are marked. A table not read yet, or a column it lacks, is passed by without
// a message.
void RevScriptReader::SpPrimaryKey(std::string_view rest, const Row&) {
    const std::vector<std::string> arguments = Arguments(rest);
    RevScriptTable* entry = arguments.empty() ? nullptr : FindTable(DdlLastPart(arguments.front()));
    if (!entry) return;
    for (std::size_t at = 1; at < arguments.size(); ++at) {
        if (PdmColumn* column = FindColumn(*entry, arguments[at])) column->primary = true;
    }
}

// The order is child, parent, then the child's columns, hence at least three arguments. No parent
// columns are recorded, so Join falls back on the parent's primary key; the parent may come later
// in the script, as it is looked up in Finish.
void RevScriptReader::SpForeignKey(std::string_view rest, const Row&) {
    const std::vector<std::string> arguments = Arguments(rest);
    if (arguments.size() < 3) return;
    RevScriptTable* child = FindTable(DdlLastPart(arguments[0]));
    if (!child) return;
    RevForeignKey key{.child = child, .parent = DdlLastPart(arguments[1]), .line = line_};
    key.columns.assign(arguments.begin() + 2, arguments.end());
    foreignKeys_.push_back(std::move(key));
}

void RevScriptReader::SpAddType(std::string_view rest, const Row&) {
    const std::vector<std::string> arguments = Arguments(rest);
    if (arguments.size() < 2) return;
    const std::string name = StripTypePrefix(arguments[0]);
    // The test uses the name without its T_ prefix, because FindDomain strips a column's type the
    // same way. The first of two types with one name stays.
    if (name.empty() || domains_.contains(name)) return;
    PdmDomain& domain = NewDomain(name);
    domain.dataType = arguments[1];
    const TypParts parts = TypParseTypeText(arguments[1]);
    domain.length = parts.length;
    domain.precision = parts.precision;
}

void RevScriptReader::CreateDefault(std::string_view rest, const Row&) {
    const std::string name = DdlTakeName(rest);
    if (name.empty() || !DdlTakeKeyword(rest, "as")) return;
    run_.lists.defaults.push_back({.name = name, .catalogId = 0, .value = DdlUnquote(DdlTakeWordWithGroup(rest))});
}

void RevScriptReader::CreateRule(std::string_view rest, const Row&) {
    const std::string name = DdlTakeName(rest);
    if (name.empty() || !DdlTakeKeyword(rest, "as")) return;
    RevRuleEntry rule{.name = name, .catalogId = 0, .check = {}};
    RevParseCheckText(rest, rule.check);
    run_.lists.rules.push_back(std::move(rule));
}

namespace {

// The pointer given back leads into the vector itself, so it holds only until the next default or
// rule is added. Of two entries with the same name the earlier one is found.
template <typename Entry>
const Entry* FindNamed(const std::vector<Entry>& entries, std::string_view name) {
    for (const Entry& entry : entries) {
        if (StrSameText(entry.name, name)) return &entry;
    }
    return nullptr;
}

}  // namespace

// The target of a binding: table.column, or a user type.
void RevScriptReader::SpBindDefault(std::string_view rest, const Row&) {
    const std::vector<std::string> arguments = Arguments(rest);
    // The default must have been created earlier in the script, and exactly two arguments are
    // accepted; otherwise the binding has no effect.
    const RevDefaultEntry* entry = arguments.size() == 2 ? FindNamed(run_.lists.defaults, arguments[0]) : nullptr;
    if (!entry) return;
    if (CheckParameters* checks = BindingTarget(arguments[1])) checks->defaultValue = entry->value;
}

void RevScriptReader::SpBindRule(std::string_view rest, const Row&) {
    const std::vector<std::string> arguments = Arguments(rest);
    const RevRuleEntry* entry = arguments.size() == 2 ? FindNamed(run_.lists.rules, arguments[0]) : nullptr;
    if (!entry) return;
    if (CheckParameters* checks = BindingTarget(arguments[1])) RevApplyCheckValues(entry->check, *checks);
}

// A target without a table name is looked up as a user type, one with a table name as that table's
// column. Null means that nothing of that name has been read, and both callers then bind nothing.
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

}  // namespace qv
