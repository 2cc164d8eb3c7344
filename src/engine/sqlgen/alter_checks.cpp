#include "engine/sqlgen/alter_checks.h"

#include <set>

#include "engine/core/messages.h"
#include "engine/dbms/sql_writers.h"
#include "engine/dbms/type_pattern.h"
#include "engine/pdm/target.h"
#include "engine/sqlgen/texts.h"

namespace qv {
namespace {

std::string Name(const SqlRun& run, const PdmTable& table) {
    return SqlTableName(run.target, table);
}

// In lower case, those of the table and of the tables that it refers to or that refer to it.
void AddTriggerNames(std::set<std::string>& known, const TrgObjectNames& names, const PdmTable& table) {
    const auto add = [&](const PdmTable& each) {
        const auto found = names.find(&each);
        if (found == names.end()) return;
        for (const std::string& name : found->second) {
            if (!name.empty()) known.insert(StrToLower(name));
        }
    };
    add(table);
    for (const PdmReference& reference : table.References()) {
        add(*reference.Parent());
        add(*reference.Child());
    }
}

bool IsTextCode(std::string_view code) {
    return std::ranges::any_of(std::initializer_list<std::string_view>{"A", "VA", "LA", "LVA"},
                               [code](std::string_view text) { return StrEqualNoCase(code, text); });
}

// The length of a text type, or nothing for another type.
std::optional<int32_t> TextLength(const SqlRun& run, std::string_view dataType) {
    const TypPatternMap& types = run.model.definition.physicalToConceptual;
    const std::string code = TypParseTypeText(TypMapConvert(types, dataType).value_or("")).name;
    if (!IsTextCode(code)) return std::nullopt;
    return TypParseTypeText(dataType).length;
}

}  // namespace

// The model holds only the triggers that its templates give, and a database may have others, which go with a table
// that is dropped to be made anew. Before anything changes, the script stops where the database has one on such a
// table, or on a table that its triggers name, that the model does not give either table in either model, as the log
// speaks of those; where the definition cannot check, the log says that they go.
std::vector<AltRebuiltTable> AltPlanTriggerChecks(const SqlRun& run, std::span<const AltCheckedChange> changes,
                                                  const TrgObjectNames& current, const TrgObjectNames& archived) {
    const bool checked = !run.definition.altCheckTriggers.empty();
    std::vector<AltRebuiltTable> rebuilt;
    for (const auto& [change, madeAnew] : changes) {
        if (!madeAnew) continue;
        std::set<std::string> known;
        AddTriggerNames(known, current, *change->current);
        AddTriggerNames(known, archived, *change->archived);
        rebuilt.push_back({Name(run, *change->archived),
                           std::string(SqlBareTableName(run.target, *change->archived)),
                           {known.begin(), known.end()}});
        VarSet("TABLE", rebuilt.back().table);
        MwnAppendStringId(checked ? text::kAltTriggersGuarded : text::kAltTriggersLost);
    }
    return rebuilt;
}

// A column that gets a text type of a length that its values may pass: a server in strict mode refuses them when the
// column changes, after the views are gone, or after the rows of a table made anew are set aside. Where the
// definition can stop a script on a count, the values are counted before anything changes.
std::vector<AltFitCheck> AltPlanFitChecks(const SqlRun& run, std::span<const AltCheckedChange> changes) {
    std::vector<AltFitCheck> checks;
    if (run.definition.altCheckValuesFit.empty()) return checks;
    for (const AltCheckedChange& checked : changes) {
        const AltTableChange& change = *checked.change;
        for (const AltColumnChange& column : change.columns) {
            if (!column.current || !column.archived || !column.typeChanged) continue;
            const std::optional<int32_t> length = TextLength(run, column.current->dataType);
            if (!length || *length <= 0) continue;
            const std::optional<int32_t> before = TextLength(run, column.archived->dataType);
            if (before && *before > 0 && *before <= *length) continue;
            const std::string table = Name(run, *change.archived);
            const std::string name = SqlColumnName(run.target, *column.archived);
            checks.push_back(
                {column.current, table, name,
                 StrCat("select count(*) from ", table, " where char_length(", name, ") > ", StrFromLong(*length))});
        }
    }
    return checks;
}

// What the script makes again from the model, where the database may have more than the model holds.
std::vector<AltRemade> AltPlanRemade(const SqlRun& run, std::span<const AltCheckedChange> changes) {
    const DbmDefinition& definition = run.definition;
    std::vector<AltRemade> remadeTables;
    for (const auto& [change, madeAnew] : changes) {
        AltRemade remade{.table = change->current,
                         .name = Name(run, *change->archived),
                         .bareName = std::string(SqlBareTableName(run.target, *change->archived))};
        const auto take = [&](const AltColumnChange& column) {
            remade.columns.emplace_back(SqlBareColumnName(run.target, *column.archived), column.current);
        };
        if (madeAnew) {
            const AltMatches<PdmColumn> columns = AltMatchColumns(*change->current, *change->archived);
            for (PdmColumn& column : change->current->Columns()) {
                if (PdmColumn* old = columns.Other(column)) take({.current = &column, .archived = old});
            }
            remadeTables.push_back(std::move(remade));
            continue;
        }
        const bool redeclares = !definition.altRedeclareColumn.empty() && definition.altModifyColumn.empty() &&
                                definition.modifyColumn.empty();
        remade.kind = redeclares ? AltRemade::Kind::Column : AltRemade::Kind::ColumnType;
        for (const AltColumnChange& column : change->columns) {
            if (column.current && column.archived && (redeclares ? column.modified : column.typeChanged)) take(column);
        }
        if (!remade.columns.empty()) remadeTables.push_back(std::move(remade));
    }
    return remadeTables;
}

void AltWriteTriggerChecks(SqlRun& run, std::span<const AltRebuiltTable> tables) {
    if (run.definition.altCheckTriggers.empty()) return;
    for (const AltRebuiltTable& table : tables) {
        std::string known;
        for (const std::string& name : table.modelTriggers)
            known += StrCat(known.empty() ? "" : ", ", DbmWriteLiteral(SqlScriptDialect(run.out), '\'', name));
        VarSetWhole("TRIGGERS", known.empty() ? std::string("''") : known);
        VarSet("TABLE", table.table);
        SqlWriteTemplateStatement(run.out, run.definition.altCheckTriggers);
    }
}

void AltWriteFitChecks(SqlRun& run, std::span<const AltFitCheck> checks) {
    for (const AltFitCheck& check : checks) {
        SqlSetTableVariables(run, *check.column->Table());
        SqlSetColumnVariables(run, *check.column, SqlPadding::None);
        VarSetWhole("ROWS", check.count);
        SqlWriteTemplateStatement(run.out, run.definition.altCheckValuesFit);
    }
}

}  // namespace qv
