/*
 * Writes the trigger script of a physical model, runs or announces it, and builds the texts of the
 * template previews. TrgGenerateTriggers checks the model, then TrgWriteScripts opens the main
 * script and WriteMainScript fills it: user procedures first, then the tables, each either in
 * place or in a file of its own. The steps share one SqlRun, which carries the definition, the
 * options, the list of files and the current output. TrgPreviewText needs no files: it sends a
 * draft through the same table writer into a script whose contents it returns as text.
 */
#include "engine/sqlgen/triggers/trigger_script.h"

#include "engine/core/messages.h"
#include "engine/core/paths.h"
#include "engine/core/variables.h"
#include "engine/dbms/sql_dialect.h"
#include "engine/pdm/check.h"
#include "engine/sqlgen/run.h"
#include "engine/sqlgen/triggers/template_language.h"
#include "engine/sqlgen/triggers/template_objects.h"
#include "engine/sqlgen/triggers/texts.h"

namespace qv {
namespace {

// No selection at all means every object of the class, while an empty selection means none.
// Objects are matched by address, and the result keeps the order given by key, not the order of
// the selection.
template <typename T>
ObjList<T> Selected(const PdmModel& model, const SqlSelection& selection, ObjSortKey key) {
    ObjList<T> objects = MdlListOfClassSorted<T>(model, key);
    if (!selection) return objects;
    std::unordered_set<const ObjHeader*> selected;
    for (const Handle<ObjHeader>& object : *selection) selected.insert(object.Get());
    objects.RemoveIf([&](const T& object) { return !selected.contains(&object); });
    return objects;
}

void TrgWriteUserProcedures(SqlRun& run) {
    const DbmDefinition& definition = run.definition;
    const SqlTriggerOptions& options = run.options.triggers;
    for (const PdmProcedure& procedure : Selected<PdmProcedure>(run.model, options.procedures, ObjSortKey::Code)) {
        const bool isFunction = procedure.isFunction;
        if (procedure.body.empty() || (isFunction && !definition.enableFunction)) continue;
        // Set before the drop statement and the body are written, and again for each procedure, so
        // the variable names the one being written.
        VarSetWhole(isFunction ? "FUNC" : "PROC", TrgWrittenName(run.out, procedure.Code()));
        if (options.dropProcedure) {
            SqlWriteTemplateStatement(run.out, isFunction ? definition.dropFunction : definition.dropProcedure);
        }
        // Dropping and creating are separate choices, so a script may hold drops alone.
        if (!options.createProcedure) continue;
        TrgEvaluateText(run.out, {.model = &run.model, .isUserSql = true}, procedure.body);
        SqlWriteEmptyLine(run.out);
    }
}

void WriteTable(SqlRun& run, const PdmTable& table, const TrgTableNames& names) {
    const SqlTriggerOptions& options = run.options.triggers;
    if (options.dropTrigger) {
        // All drops of a table come before its new triggers. The commit between them is written
        // only when triggers follow.
        TrgWriteTableDrops(run.out, table, names);
        if (options.createTrigger) TrgCommitDrops(run.out, run.definition.commit);
    }
    if (options.createTrigger) TrgWriteTableTriggers(run.out, table, names, TrgKindsOf(options));
}

void WriteTableInOwnFile(SqlRun& run, const PdmTable& table, const TrgTableNames& names) {
    const DbmDefinition& definition = run.definition;
    const std::string extension = definition.triggerExtension.empty() ? "trg" : definition.triggerExtension.str();
    // Adding the path to run.files puts the table's file among the paths that TrgGenerateTriggers
    // returns.
    const std::string path = run.files.AddForObject(table.Code(), extension, kSqlShortFileName);
    SqlWriteFile(run, path, FilOpenMode::Create, [&] { WriteTable(run, table, names); });
    if (definition.startCommand.empty()) return;
    // Written once the table's file is finished, so it lands in the main script, which then calls
    // the table's script. Only the file name is given: a start command of "start" and a path
    // ending in "/orders.trg" give "start orders.trg".
    SqlWriteStatement(run.out, StrCat(definition.startCommand, " ", FilGetFileName(path)));
}

void WriteMainScript(SqlRun& run) {
    const DbmDefinition& definition = run.definition;
    const SqlTriggerOptions& options = run.options.triggers;
    // Names are worked out for the whole model, not just for the selected tables, so the selection
    // does not influence them. The lookup by at below relies on an entry for every table.
    const TrgObjectNames names = TrgNameObjects(definition, run.model);
    SqlWriteScriptTitle(run.out);
    if (options.openDatabase) SqlWriteTemplateStatement(run.out, definition.openDatabase);
    if (definition.enableProcedure) TrgWriteUserProcedures(run);
    const ObjSortKey order = definition.useTableCode ? ObjSortKey::Code : ObjSortKey::Name;
    for (const PdmTable& table : Selected<PdmTable>(run.model, options.tables, order)) {
        (options.oneFileOnly ? WriteTable : WriteTableInOwnFile)(run, table, names.at(&table));
    }
    if (options.closeDatabase) SqlWriteTemplateStatement(run.out, definition.closeDatabase);
}

bool TrgWriteScripts(SqlRun& run) {
    // A body holds ordinary terminators, so the script's statements end with the block terminator where there is one.
    if (!run.definition.blockTerminator.empty()) run.definition.useBlockTerminator = true;
    if (run.options.executeDirectly) SqlPrepareDirectEncoding(run);
    run.out.dialect = &DbmDialectOfTriggers(run.definition);
    // Must come before the message below, whose text contains %@MODLNAME%.
    VarSet("@MODLNAME", run.model.Name());
    MwnAppendText("");
    MwnAppendStringId(text::kTrgGenerating);
    const std::string& scriptName = run.options.triggers.scriptName;
    SqlSetScriptVariables(run, scriptName);
    return SqlWriteFile(run, run.files.Add(scriptName), FilOpenMode::Create, [&] { WriteMainScript(run); });
}

// Takes the options by value, so a preview leaves those stored in the model as they are.
SqlGenOptions PreviewOptions(SqlGenOptions options) {
    TrgSetEveryTriggerOption(options.triggers);
    options.ansiCharacters = true;
    return options;
}

}  // namespace

std::optional<SqlScriptFiles> TrgGenerateTriggers(MdlModel& scope, ScxPrompter& prompter) {
    PdmModel& model = PdmRoot(scope);
    if (!model.definition.enableTrigger) return std::nullopt;
    // Direct execution runs one script, so the tables may not go to files of their own. The change
    // is made in the model's options, where it stays, and has to precede the SqlRun that is built
    // from them.
    if (model.genOptions.executeDirectly) model.genOptions.triggers.oneFileOnly = true;
    if (!SqlMayRunOnModelConnection(model)) return std::nullopt;
    SqlRun run(model, model.definition, model.genOptions);
    // The check comes first: a model that fails it gets no script at all. Both failures share one
    // message, whereas a failed execution further down returns without adding one here.
    if (!PdmCheckModel(model) || !TrgWriteScripts(run)) {
        MsgError(text::kTrgGenerationFailed);
        return std::nullopt;
    }
    if (run.options.executeDirectly) {
        if (!SqlExecuteScript(run, prompter)) return std::nullopt;
    } else {
        const bool oneFile = run.options.triggers.oneFileOnly;
        MwnAppendStringId(oneFile ? text::kTrgGeneratedInFile : text::kTrgGenerated);
        SqlShowUsage(oneFile ? run.definition.triggerUsageOneFile : run.definition.triggerUsageManyFiles);
    }
    return run.files.Paths();
}

std::optional<std::string> TrgPreviewText(const PdmModel& model, const PdmTable* table, Flags<TrgUse> kinds,
                                          const TrgDraft& draft) {
    if (!model.definition.enableTrigger) return std::nullopt;
    const SqlGenOptions options = PreviewOptions(model.genOptions);
    SqlScript out{{model.definition, options}};
    out.dialect = &DbmDialectOfTriggers(model.definition);
    if (!table) {
        // Without a table there is nothing to generate for, so the draft is shown as a template
        // text.
        TrgEchoText(out, draft.text);
    } else if (!draft.text.empty()) {
        // An empty draft skips this and gives an empty preview, which differs from the missing
        // result for a failed stream.
        TrgWriteTableTriggers(out, *table, TrgNameObjects(model.definition, model)[table], kinds, draft);
    }
    if (out.stream.Failed()) return std::nullopt;
    return std::string(out.stream.Contents());
}

}  // namespace qv
