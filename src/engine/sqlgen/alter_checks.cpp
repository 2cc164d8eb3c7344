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

bool IsOneOf(std::string_view code, std::initializer_list<std::string_view> codes) {
    return std::ranges::any_of(codes, [code](std::string_view each) { return StrEqualNoCase(code, each); });
}

// What a type can hold: a text its length, a number its digits before the point and after it. Nothing for another
// type, or for one without a limit.
struct Limit {
    bool text = false;
    int32_t whole = 0;
    int32_t fraction = 0;
};

std::optional<Limit> LimitOf(const SqlRun& run, std::string_view dataType) {
    const TypPatternMap& types = run.model.definition.physicalToConceptual;
    const std::string code = TypParseTypeText(TypMapConvert(types, dataType).value_or("")).name;
    const TypParts parts = TypParseTypeText(dataType);
    if (parts.length <= 0) return std::nullopt;
    if (IsOneOf(code, {"A", "VA", "LA", "LVA"})) return Limit{.text = true, .whole = parts.length};
    if (!IsOneOf(code, {"N", "DC", "MN"}) || parts.precision < 0 || parts.precision > parts.length) return std::nullopt;
    return Limit{.whole = parts.length - parts.precision, .fraction = parts.precision};
}

// Where a value of the old type may not fit the new one, what such a value is. A number is rounded to the new scale
// first, so that 99.96 does not fit numeric(3,1): its least value that does not fit is 99.95.
std::optional<std::string> NotFitting(const SqlRun& run, const AltColumnChange& column, std::string_view name) {
    const std::optional<Limit> limit = LimitOf(run, column.current->dataType);
    if (!limit) return std::nullopt;
    const std::optional<Limit> before = LimitOf(run, column.archived->dataType);
    if (limit->text) {
        if (before && before->text && before->whole <= limit->whole) return std::nullopt;
        return StrCat("char_length(", name, ") > ", StrFromLong(limit->whole));
    }
    if (before && !before->text &&
        (before->whole < limit->whole || (before->whole == limit->whole && before->fraction <= limit->fraction)))
        return std::nullopt;
    const std::string whole = limit->whole > 0 ? std::string(limit->whole, '9') : "0";
    return StrCat("abs(", name, ") >= ", whole, ".", std::string(limit->fraction, '9'), "5");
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

// A column that gets a text type of a length, or a number of digits, that its values may pass: a server refuses them
// (in strict mode) when the column changes, after the views are gone, or after the rows of a table made anew are set
// aside. Where the definition can stop a script on a count, the values are counted before anything changes.
std::vector<AltFitCheck> AltPlanFitChecks(const SqlRun& run, std::span<const AltCheckedChange> changes) {
    std::vector<AltFitCheck> checks;
    if (run.definition.altCheckValuesFit.empty()) return checks;
    for (const AltCheckedChange& checked : changes) {
        const AltTableChange& change = *checked.change;
        for (const AltColumnChange& column : change.columns) {
            if (!column.current || !column.archived || !column.typeChanged) continue;
            const std::string name = SqlColumnName(run.target, *column.archived);
            const std::optional<std::string> notFitting = NotFitting(run, column, name);
            if (!notFitting) continue;
            const std::string table = Name(run, *change.archived);
            checks.push_back(
                {column.current, table, name, StrCat("select count(*) from ", table, " where ", *notFitting)});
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
