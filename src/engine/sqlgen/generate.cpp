/*
 * Checks the model, starts a run from its options and writes the main script, with files for
 * single tables where the options and definition allow them. SqlGenerateDatabase is the way in;
 * CheckAndWrite returns the run only when the main script was written and closed, and the run's
 * options then decide whether it is executed or its usage is shown. The steps share the run and
 * the global template variables, so an object's variables must be set before a template that names
 * them is written. Drops go through the tables in the reverse of the order in which they are
 * written.
 */
#include "engine/sqlgen/generate.h"

#include "engine/core/files.h"
#include "engine/core/messages.h"
#include "engine/pdm/check.h"
#include "engine/pdm/view_tables.h"
#include "engine/sqlgen/default_writers.h"
#include "engine/sqlgen/table_order.h"
#include "engine/sqlgen/texts.h"

namespace qv {
namespace {

// In the order in which they can be made: a view after those that it reads.
template <typename Write>
void ForEachView(SqlRun& run, Write write, bool outermostFirst = false) {
    std::vector<const PdmView*> views = PdmVwInReadingOrder(MdlListOfClass<PdmView>(run.scope));
    if (outermostFirst) std::ranges::reverse(views);
    for (const PdmView* view : views) {
        // The order was worked out over all the views, so passing over one here leaves the others
        // in place.
        if (!view->generate) continue;
        VarSet("VIEW", SqlTableName(run.target, *view));
        write(*view);
    }
}

// What depends on something goes before it.
void WriteDrops(SqlRun& run, const std::vector<PdmTable*>& tables) {
    if (run.options.dropView) {
        // The view itself is not needed: the template gets its name from VIEW, which ForEachView
        // sets just before the call.
        const auto drop = [&](const PdmView&) { SqlWriteTemplateStatement(run.out, run.definition.dropView); };
        ForEachView(run, drop, true);
    }
    for (auto table = tables.rbegin(); table != tables.rend(); ++table) {
        if (run.options.dropIndex) {
            for (const SqlIndex& index : SqlIndexesOf(run, **table)) SqlDropIndex(run, index);
        }
        if (run.options.dropTable) SqlDropTable(run, **table);
    }
}

// Runs while the main script is open. SqlWriteFile swaps the streams and swaps them back, so the
// start command at the end lands in the main script. Its result needs no test here, as a failure
// also fails the main script's stream.
void WriteTableInOwnFile(SqlRun& run, const PdmTable& table) {
    const DbmDefinition& definition = run.definition;
    const std::string path =
        run.files.AddForObject(SqlBareTableName(run.target, table), definition.tableExtension, kSqlShortFileName);
    SqlSetTableVariables(run, table);
    SqlWriteFile(run, path, FilOpenMode::Create, [&] {
        // The new file starts at the left margin, and the main script gets its indent back
        // afterwards.
        const ScopedValue<std::size_t> ownIndent(run.out.indent, 0);
        run.ops.beginScript(run);
        SqlWriteTableAndIndexes(run, table);
        run.ops.endScript(run);
    });
    if (definition.startCommand.empty()) return;
    SqlWriteStatement(run.out, StrCat(definition.startCommand, " ", FilGetFileName(path)));
}

void SqlWriteTablesAndViews(SqlRun& run) {
    const DbmDefinition& definition = run.target.definition;
    const SqlGenOptions& options = run.target.options;
    const std::vector<PdmTable*> tables = SqlOrderTables(run.scope, options.tables).Pointers();
    // A script that is executed directly has oneFileOnly set by SqlStartRun, so it holds the
    // tables itself.
    const bool ownFiles = !options.oneFileOnly && definition.enableMultiFile;
    WriteDrops(run, tables);
    for (const PdmTable* table : tables) {
        if (!SqlPartsOf(run, *table).columns.empty())
            (ownFiles ? WriteTableInOwnFile : SqlWriteTableAndIndexes)(run, *table);
    }
    ForEachView(run, [&](const PdmView& view) {
        if (run.options.createView) run.ops.createView(run, view);
        if (run.options.commentOnView) SqlViewComment(run, view);
    });
    if (!definition.enableIntegrity) return;
    // A pass of its own, after the tables: of two tables that refer to each other, neither could
    // be written after its parent.
    for (const PdmTable* table : tables) run.ops.writeForeignKeys(run, *table);
}

void WriteScript(SqlRun& run) {
    run.ops.beginScript(run);
    SqlWriteTemplateText(run.out, run.model.beginScript);
    SqlWriteTablespaces(run);
    SqlWriteStorages(run);
    SqlWriteDatabase(run);
    run.ops.writeUserTypes(run);
    SqlWriteTablesAndViews(run);
    if (run.options.closeDatabase) SqlWriteTemplateStatement(run.out, run.definition.closeDatabase);
    SqlWriteTemplateText(run.out, run.model.endScript);
    run.ops.endScript(run);
}

// On an SQL target without a table template the script would create none of the model's tables: that is no generation.
bool CreatesNoTable(const SqlRun& run) {
    if (!run.options.createTable || !run.definition.sqlSupport || !run.definition.createTable.empty()) return false;
    const auto hasColumns = [](const PdmTable* table) { return !table->Columns().empty(); };
    // A scope without tables, or whose tables all lack columns, still gets its script.
    return std::ranges::any_of(SqlOrderTables(run.scope, run.options.tables).Pointers(), hasColumns);
}

std::unique_ptr<SqlRun> CheckAndWrite(MdlModel& scope) {
    if (!PdmCheckModel(scope)) return nullptr;
    VarSet("@MODLNAME", scope.Name());
    MwnAppendText("");
    MwnAppendStringId(text::kSqlGenerating);
    std::unique_ptr<SqlRun> run = SqlStartRun(scope);
    if (!run || CreatesNoTable(*run)) return nullptr;

    // Keys without their tables are added to the tables that exist.
    if (!run->options.createTable) run->definition.pkInTable = run->definition.fkInTable = false;
    run->constraintNames = SqlNameConstraints(run->target, run->model);
    SqlSetScriptVariables(*run, run->options.scriptName);
    // Added before any table's file, because SqlExecuteScript runs the first path in the list.
    const std::string path = run->files.Add(run->options.scriptName);
    bool begun = false;
    const auto write = [&] {
        begun = true;
        WriteScript(*run);
    };
    if (SqlWriteFile(*run, path, FilOpenMode::Create, write)) return run;
    // SqlWriteFile calls `write` only once the file is open. If opening failed, whatever stands at
    // that path was not written by this run and stays.
    if (begun) FilDeleteFile(path);
    return nullptr;
}

}  // namespace

std::optional<SqlScriptFiles> SqlGenerateDatabase(MdlModel& scope, ScxPrompter& prompter) {
    if (!SqlMayRunOnModelConnection(PdmRoot(scope))) return std::nullopt;
    const std::unique_ptr<SqlRun> run = CheckAndWrite(scope);
    if (!run) {
        MsgError(text::kSqlGenerationFailed);
        return std::nullopt;
    }
    if (run->options.executeDirectly) {
        if (!SqlExecuteScript(*run, prompter)) return std::nullopt;
    } else {
        MwnAppendStringId(text::kSqlGenerated);
        SqlShowUsage(run->options.oneFileOnly ? run->definition.usageOneFile : run->definition.usageManyFiles);
    }
    return run->files.Paths();
}

}  // namespace qv
