#include "engine/sqlgen/run.h"

#include "engine/core/files.h"
#include "engine/core/host.h"
#include "engine/core/messages.h"
#include "engine/dbaccess/connection.h"
#include "engine/dbaccess/source_dbms.h"
#include "engine/dbms/catalog.h"
#include "engine/sqlgen/source_types.h"
#include "engine/sqlgen/texts.h"

namespace qv {
namespace {

// A script that runs at once goes to the driver whole and as it is, so it is one file. It is the script that the
// same options would write: the types of the model's own definition are its target's, and a data source's list may
// lack one (MariaDB's driver lists no YEAR) or its sizes (SQLite's lists numeric without them). Only the ODBC
// definition, which has no types of the source's own, takes those that the source lists.
void SqlPrepareDirectRun(SqlRun& run) {
    if (run.options.executeDirectly) {
        run.options.oneFileOnly = true;
        SqlPrepareDirectEncoding(run);
    }
    if (!run.definition.useTableCode || !run.definition.useColumnCode) run.definition.addQuote = true;
    if (run.options.odbcSyntax) run.sourceTypes = TypLoadOdbcTypeList(run.model);
}

}  // namespace

void SqlPrepareDirectEncoding(SqlRun& run) {
    run.options.ansiCharacters = true;
    if (!OdbGetModelConnection(run.model).server.sendsUtf8) run.definition.utf8Text = false;
}

SqlRun::SqlRun(MdlModel& generated, DbmDefinition runDefinition, SqlGenOptions runOptions)
    : scope(generated),
      model(PdmRoot(generated)),
      definition(std::move(runDefinition)),
      options(std::move(runOptions)) {}

std::unique_ptr<SqlRun> SqlStartRun(MdlModel& scope) {
    const PdmModel& model = PdmRoot(scope);
    SqlGenOptions options = model.genOptions;
    if (options.executeDirectly && !model.definition.sqlSupport) options.odbcSyntax = true;
    std::optional<DbmDefinition> definition =
        options.odbcSyntax ? DbmSwapInOdbcDefinition(model.definition) : model.definition;
    if (!definition) return nullptr;
    if (options.useNames) definition->useTableCode = definition->useColumnCode = false;

    auto run = std::make_unique<SqlRun>(scope, std::move(*definition), options);
    if (options.executeDirectly || options.odbcSyntax) SqlPrepareDirectRun(*run);
    SqlSelectGenOps(*run);
    run->columnTemplateVariables = SqlColumnVariablesIn(run->definition.tableColumn);
    return run;
}

const SqlTableParts& SqlPartsOf(const SqlRun& run, const PdmTable& table) {
    if (run.tableParts.table != &table) SqlListTableParts(table, run.tableParts);
    return run.tableParts;
}

bool SqlWriteFile(SqlRun& run, std::string_view path, FilOpenMode mode, const std::function<void()>& write) {
    std::optional<FilStream> file = run.out.stream.Failed() ? std::nullopt : FilOpenStream(path, mode);
    if (file) {
        file->Seek(file->Size());
        if (mode == FilOpenMode::Create) file->ForgetWrittenText();
        std::swap(run.out.stream, *file);
        // A code page that has no table here leaves the text as it is.
        const bool utf8 = run.definition.utf8Text && OdbToUtf8("", SysCodePage().number);
        const ScopedValue inUtf8(run.out.utf8, utf8);
        write();
        std::swap(run.out.stream, *file);
    }
    const bool written = file && file->Close();
    if (!written) run.out.stream.Fail();
    return written;
}

bool SqlMayRunOnModelConnection(const PdmModel& model) {
    if (!model.genOptions.executeDirectly) return true;
    return OdbMayRunOnConnection(OdbGetModelConnection(model), model.definition.dbmsName);
}

bool SqlExecuteScript(const SqlRun& run, ScxPrompter& prompter, ScxOnError onError) {
    const ScxSyntax syntax = ScxSyntaxOf(run.definition, SqlGetExecTerminator(run.definition));
    return ScxRunScriptFile(OdbGetModelConnection(run.model), run.files.Paths().front(), syntax, prompter, ScxLog::On,
                            onError);
}

void SqlShowUsage(std::string_view usage) {
    constexpr std::size_t kMaxLineLength = 255;
    if (usage.empty()) return;
    MwnAppendText("");
    MwnAppendStringId(text::kSqlUsage);
    for (const std::string_view line : TxtLines(usage)) {
        if (!line.empty()) MwnAppendText(VarExpandText(StrTruncate(line, kMaxLineLength)));
    }
}

}  // namespace qv
