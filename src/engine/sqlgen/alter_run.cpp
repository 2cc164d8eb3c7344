// Modify Database's run on the database: the rows that would lose their parents are counted before anything runs, the
// user is asked before data goes, the script runs as one transaction where the server can undo it, and after a stop
// that it cannot undo, the user is told where the rows that were set aside are.
#include "engine/core/messages.h"
#include "engine/dbaccess/foreign_key_checks.h"
#include "engine/dbaccess/statement.h"
#include "engine/dbaccess/table_extras.h"
#include "engine/dbaccess/trigger_names.h"
#include "engine/pdm/target.h"
#include "engine/sqlgen/alter_script.h"
#include "engine/sqlgen/generate.h"
#include "engine/sqlgen/texts.h"

namespace qv {
namespace {

using NameSet = std::unordered_set<std::string, StrTextHash, StrTextEqual>;

// Names, each once, in their order.
class NameList {
public:
    void Add(std::string_view name) {
        if (seen_.insert(std::string(name)).second) text_ += StrCat(text_.empty() ? "" : ", ", name);
    }
    const std::string& Text() const { return text_; }

private:
    NameSet seen_;
    std::string text_;
};

bool Exists(OdbConnection& connection, std::string_view tableOrView) {
    return static_cast<bool>(OdbExecDirect(connection, StrCat("select 1 from ", tableOrView, " where 1 = 0")));
}

// After a stop, the rows of a table being rebuilt may be in its temporary copy alone, and those of its children then
// refer to rows that are not in the table; the views that the script dropped to make again at its end are missing.
void ReportRowsSetAside(const SqlRun& run, const AltWrittenScript& script) {
    OdbConnection& connection = OdbGetModelConnection(run.model);
    NameList kept;
    NameList children;
    for (const AltSetAside& table : script.temporaryTables) {
        if (!Exists(connection, table.name)) continue;
        kept.Add(table.name);
        for (const std::string& child : table.children) children.Add(child);
    }
    NameList missing;
    for (const std::string& view : script.droppedViews) {
        if (!Exists(connection, view)) missing.Add(view);
    }
    VarSetWhole("VIEWS", missing.Text());
    if (kept.Text().empty()) {
        if (!missing.Text().empty()) MsgError(text::kAltViewsMissing);
        return;
    }
    VarSetWhole("TMPTABLES", kept.Text());
    VarSetWhole("CHILDTABLES", children.Text());
    VarSetWhole("VIEWSTOO", missing.Text().empty() ? std::string() : ResLoadExpandedString(text::kAltViewsMissingToo));
    MsgError(children.Text().empty() ? text::kAltRowsKept : text::kAltRowsKeptFromChildren);
}

// The alteration, then the triggers that it makes again.
[[nodiscard]] bool ExecuteScripts(const AltWrittenScript& script, ScxPrompter& prompter) {
    const SqlRun& run = *script.run;
    if (!SqlExecuteScript(run, prompter, ScxOnError::Stop)) return false;
    if (script.triggerFile.empty()) return true;
    DbmDefinition blocks = run.definition;
    blocks.useBlockTerminator = true;
    const ScxSyntax syntax = ScxSyntaxOf(run.definition, SqlGetExecTerminator(blocks));
    return ScxRunScriptFile(OdbGetModelConnection(run.model), script.triggerFile, syntax, prompter, ScxLog::On,
                            ScxOnError::Stop);
}

std::optional<int64_t> CountRows(OdbConnection& connection, std::string_view count) {
    const OdbStatement statement = OdbExecDirect(connection, count);
    OdbWide rows;
    if (!OdbBindColWide(statement, 1, rows) || OdbFetch(statement) != OdbFetched::Row) return std::nullopt;
    return rows.ValueOrZero();
}

// Rows that a check counts stop the script before anything runs, on every server: the log names each table or column
// with its count, and the box names them all. `listed` sets the variables of the check's line and gives its name.
template <typename Check, typename Listed>
[[nodiscard]] bool NoRowsCounted(const AltWrittenScript& script, const std::vector<Check>& checks, const Text& line,
                                 std::string_view variable, const Text& box, Listed listed) {
    OdbConnection& connection = OdbGetModelConnection(script.run->model);
    NameList names;
    for (const Check& check : checks) {
        const std::optional<int64_t> rows = CountRows(connection, check.count);
        if (!rows) {
            OdbReportError(connection);
            return false;
        }
        if (*rows == 0) continue;
        VarSet("COUNT", *rows);
        VarSet("TABLE", check.table);
        const std::string name = listed(check);
        MwnAppendStringId(line);
        names.Add(name);
    }
    if (names.Text().empty()) return true;
    VarSetWhole(variable, names.Text());
    MsgError(box);
    return false;
}

// Rows that would refer to no parent once the script has run.
[[nodiscard]] bool RowsKeepTheirParents(const AltWrittenScript& script) {
    return NoRowsCounted(script, script.orphanChecks, text::kAltOrphanRows, "TABLES", text::kAltNotRunForOrphans,
                         [](const AltOrphanCheck& check) {
                             VarSet("PARENT", check.parent);
                             return check.table;
                         });
}

// A trigger that the database has on a table that the script makes anew, and that the model does not give it, stops
// the script before anything runs: nothing could make it again, and making it again from the server's own text would
// run another script than the one that Generate Script writes. Where the server cannot be asked, the script's own
// check stops it.
[[nodiscard]] bool TriggersAreKept(const AltWrittenScript& script) {
    if (script.rebuiltTables.empty()) return true;
    const std::optional<std::vector<OdbTrigger>> triggers = OdbReadTriggers(OdbGetModelConnection(script.run->model));
    if (!triggers) return true;
    NameList lost;
    for (const AltRebuiltTable& table : script.rebuiltTables) {
        const NameSet known(table.modelTriggers.begin(), table.modelTriggers.end());
        for (const OdbTrigger& trigger : *triggers) {
            if (StrEqualNoCase(trigger.table, table.bare) && !known.contains(StrToLower(trigger.name)))
                lost.Add(StrCat(trigger.name, " (", table.table, ")"));
        }
    }
    if (lost.Text().empty()) return true;
    VarSetWhole("TRIGGERS", lost.Text());
    MsgError(text::kAltNotRunForTriggers);
    return false;
}

// Values that a column as the script changes it could not hold.
[[nodiscard]] bool ValuesFit(const AltWrittenScript& script) {
    return NoRowsCounted(script, script.fitChecks, text::kAltValuesTooLong, "COLUMNS", text::kAltNotRunForValues,
                         [](const AltFitCheck& check) {
                             VarSet("COLUMN", check.name);
                             return StrCat(check.table, ".", check.name);
                         });
}

constexpr std::pair<OdbExtraKind, const Text*> kExtraWords[] = {
    {OdbExtraKind::Counter, &text::kAltExtraCounter},     {OdbExtraKind::OnUpdate, &text::kAltExtraOnUpdate},
    {OdbExtraKind::Type, &text::kAltExtraType},           {OdbExtraKind::Default, &text::kAltExtraDefault},
    {OdbExtraKind::Collation, &text::kAltExtraCollation}, {OdbExtraKind::Engine, &text::kAltExtraEngine},
};

// What each way of making a thing again from the model loses of what the database has beside it.
bool Loses(AltRemade::Kind remade, OdbExtraKind extra) {
    switch (remade) {
        case AltRemade::Kind::Table: return true;
        case AltRemade::Kind::Column: return extra != OdbExtraKind::Type && extra != OdbExtraKind::Engine;
        case AltRemade::Kind::ColumnType: return extra == OdbExtraKind::Collation;
    }
    return true;
}

// Whether the model says it too, so that the script makes it again. A serial column makes a counter of its own.
bool ModelHolds(const AltRemade& remade, const OdbTableExtra& extra, const PdmColumn* column) {
    const std::string_view options = remade.table->options.view();
    switch (extra.kind) {
        case OdbExtraKind::Counter: return column && PdmHasSerialType(*column);
        case OdbExtraKind::OnUpdate: return false;
        case OdbExtraKind::Type: return column && StrEqualNoCase(column->dataType, extra.text);
        case OdbExtraKind::Default:
            return column && (column->Checks().defaultValue.view() == extra.text ||
                              (PdmHasSerialType(*column) && StrStartsWithNoCase(extra.text, "nextval(")));
        case OdbExtraKind::Collation:
        case OdbExtraKind::Engine: return !column && StrFindNoCase(options, extra.text) != std::string_view::npos;
    }
    return false;
}

// Each loss in the Messages window, and all of them as "T.C its counter auto_increment, ..."; nothing where a table
// could not be read.
std::optional<std::string> ReadLosses(const AltWrittenScript& script) {
    OdbConnection& connection = OdbGetModelConnection(script.run->model);
    NameList losses;
    for (const AltRemade& remade : script.remade) {
        const std::optional<std::vector<OdbTableExtra>> extras =
            OdbReadTableExtras(connection, remade.name, remade.bareName);
        if (!extras) return std::nullopt;
        for (const OdbTableExtra& extra : *extras) {
            const auto checked = std::ranges::find_if(
                remade.columns, [&](const auto& column) { return StrSameText(column.first, extra.column); });
            if (!extra.column.empty() && checked == remade.columns.end()) continue;
            if (extra.column.empty() && remade.kind != AltRemade::Kind::Table) continue;
            const PdmColumn* column = extra.column.empty() ? nullptr : checked->second;
            if (!Loses(remade.kind, extra.kind) || ModelHolds(remade, extra, column)) continue;
            const auto* word = std::ranges::find(kExtraWords, extra.kind, &std::pair<OdbExtraKind, const Text*>::first);
            const std::string what = StrCat(ResLoadExpandedString(*word->second), " ", extra.text);
            const std::string_view name = column ? std::string_view(checked->first) : std::string_view();
            VarSet("TABLE", remade.name);
            VarSet("COLUMN", name);
            VarSetWhole("WHAT", what);
            MwnAppendStringId(column ? text::kAltLosesColumnExtra : text::kAltLosesTableExtra);
            losses.Add(StrCat(remade.name, column ? "." : "", name, " ", what));
        }
    }
    return losses.Text();
}

// Where the database cannot be asked, the log says what may be lost.
void WarnOfRemaking(const AltWrittenScript& script) {
    for (const AltRemade& remade : script.remade) {
        VarSet("TABLE", remade.name);
        if (remade.kind == AltRemade::Kind::Table) {
            MwnAppendStringId(text::kAltRemadeTable);
            continue;
        }
        NameList columns;
        for (const auto& column : remade.columns) columns.Add(column.first);
        VarSetWhole("COLUMNS", columns.Text());
        MwnAppendStringId(text::kAltRemadeColumns);
    }
}

// Asked once, before anything runs, naming each thing that would be lost. No leaves the script as it was written.
bool MayLoseWhatTheModelLacks(const AltWrittenScript& script) {
    if (script.remade.empty()) return true;
    const std::optional<std::string> losses = ReadLosses(script);
    if (!losses) {
        WarnOfRemaking(script);
        return true;
    }
    if (losses->empty()) return true;
    VarSetWhole("LOSSES", *losses);
    if (MsgAsk(text::kAltAskLosses, MsgButtons::YesNo, MsgDefault::Second) == MsgAnswer::Yes) return true;
    MwnAppendStringId(text::kAltGeneratedInFile);
    return false;
}

// Asked once, before anything runs, of the tables and the columns together. No leaves the script as it was written.
bool MayDropData(const AltWrittenScript& script) {
    if (script.droppedTables.empty() && script.droppedColumns.empty()) return true;
    NameList tables;
    for (const std::string& table : script.droppedTables) tables.Add(table);
    NameList columns;
    for (const std::string& column : script.droppedColumns) columns.Add(column);
    VarSetWhole("TABLES", tables.Text());
    VarSetWhole("COLUMNS", columns.Text());
    const Text& question = script.droppedColumns.empty()  ? text::kAltAskDropTables
                           : script.droppedTables.empty() ? text::kAltAskDropColumns
                                                          : text::kAltAskDropTablesAndColumns;
    if (MsgAsk(question, MsgButtons::YesNo, MsgDefault::Second) == MsgAnswer::Yes) return true;
    MwnAppendStringId(text::kAltGeneratedInFile);
    return false;
}

// Where the server takes the creation and dropping of tables into transactions, the script is one: its first error
// undoes all that went before. SQLite switches its checks of foreign keys only outside a transaction.
[[nodiscard]] bool ExecuteAsOneTransaction(const AltWrittenScript& script, ScxPrompter& prompter) {
    const SqlRun& run = *script.run;
    OdbConnection& connection = OdbGetModelConnection(run.model);
    const std::optional<bool> checks = OdbReadForeignKeyChecks(connection);
    const bool begun = (!checks || OdbSetForeignKeyChecks(connection, false)) && OdbSetAutoCommit(connection, false);
    if (!begun) OdbReportError(connection);
    // A failed run has been rolled back.
    const bool done = begun && ExecuteScripts(script, prompter);
    if (OdbIsConnected(connection)) {
        std::ignore = OdbSetAutoCommit(connection, true);
        if (checks) std::ignore = OdbSetForeignKeyChecks(connection, *checks);
    }
    if (begun && !done) MsgError(text::kAltRolledBack);
    return done;
}

}  // namespace

std::optional<SqlScriptFiles> AltGenerateAlterScript(PdmModel& model, ScxPrompter& prompter) {
    return AltGenerateAlterScriptWarning(model, prompter).files;
}

AltGenerated AltGenerateAlterScriptWarning(PdmModel& model, ScxPrompter& prompter) {
    if (!model.definition.enableAlter && !model.genOptions.odbcSyntax) return {};
    if (!SqlMayRunOnModelConnection(model)) return {};
    const AltWrittenScript script = AltWriteAlterScript(model);
    const std::unique_ptr<SqlRun>& run = script.run;
    if (!run) {
        MsgError(text::kAltFailed);
        return {};
    }
    if (run->options.executeDirectly) {
        if (!RowsKeepTheirParents(script) || !ValuesFit(script) || !TriggersAreKept(script) || !MayDropData(script) ||
            !MayLoseWhatTheModelLacks(script))
            return {};
        if (OdbGetModelConnection(run->model).server.transactionalDdl) {
            if (ExecuteAsOneTransaction(script, prompter)) return {run->files.Paths()};
            return {};
        }
        // Going on after an error could drop a temporary copy whose rows did not reach the new table.
        if (ExecuteScripts(script, prompter)) return {run->files.Paths()};
        ReportRowsSetAside(*run, script);
        return {};
    }
    // A script that drops data, loses what the model does not hold or leaves triggers behind has not been generated
    // "successfully". Where the window is connected, the database there says what would be lost.
    const bool asked = !script.remade.empty() && OdbIsConnected(OdbGetModelConnection(run->model));
    const std::optional<std::string> losses = asked ? ReadLosses(script) : std::nullopt;
    if (!losses || losses->empty()) WarnOfRemaking(script);
    const bool warned = script.triggersLeftOut || !script.droppedTables.empty() || !script.droppedColumns.empty() ||
                        !script.remade.empty();
    const bool oneFile = run->options.oneFileOnly && script.triggerFile.empty();
    MwnAppendStringId(oneFile ? text::kAltGeneratedInFile : warned ? text::kAltGeneratedWarned : text::kAltGenerated);
    return {run->files.Paths(), warned};
}

}  // namespace qv
