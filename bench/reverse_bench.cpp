// Reverse engineering of the creation scripts of models of 5,000 and 20,000 tables with 20 columns, a key, a
// reference and an index each: the reading alone, the whole run into an empty model, and the run in the program's
// frame with its progress dialog drawn.
#include "bench/support/bench.h"
#include "bench/support/program.h"
#include "engine/core/files.h"
#include "engine/pdm/target.h"
#include "engine/reverse/script/script_run.h"
#include "engine/sqlgen/generate.h"
#include "support/model_prompters.h"
#include "support/pdm_document.h"
#include "support/reverse_support.h"
#include "support/test_database.h"
#include "windows/reverse/progress.h"
#include "windows/reverse/reverse_ids.h"

namespace qv {
namespace {

// Measures reverse engineering by first generating the script it will read. WriteScript fills a
// PostgreSQL model, adds an index to each table and returns the path of the generated script, or
// an empty string when there is none. Run times three ways through that script: RevReadScriptText
// on text already in memory, then RevReverseScriptFile on the file with a recording prompter, and
// again with the progress dialog as the prompter.
std::string WriteScript(Bench& bench, int size) {
    PdmDesk made;
    PdmModel& model = made.document.Root();
    PdmSetDbmsDefinition(model, ShippedDefinition("POSTGRES.DEF"));
    PdmFillLargeModel(model, size);
    for (PdmTable& table : MdlListOfClass<PdmTable>(model)) {
        PdmIndex& index = PdmCreateIndex(table);
        PdmNamed(index, StrCat("IX_", table.Code()));
        PdmCreateIndexColumn(index, *table.Columns().begin());
    }
    SqlGenOptions& options = model.genOptions = SqlInitGenOptions(model.definition);
    options.scriptName = "BENCH.SQL";
    options.primaryKey = options.foreignKey = true;
    ScriptedScxPrompter prompter;
    const std::optional<SqlScriptFiles> files = SqlGenerateDatabase(model, prompter);
    // Exactly one file is required, because only the first path is returned and Run reads nothing
    // else.
    bench.Check(files.has_value() && files->size() == 1, "the generation");
    return files && !files->empty() ? files->front() : std::string();
}

void Run(Bench& bench, int size) {
    const std::string path = WriteScript(bench, size);
    const std::string script = FilLoadFile(path).value_or("");
    // For 5,000 tables this asks for more than 100,000 lines. A script that could not be loaded
    // counts as empty text and fails here too.
    bench.Check(TxtCountLines(script) > static_cast<std::size_t>(size) * 20, "a script of a line a column");
    bench.Time("read", [&] {
        std::unique_ptr<PdmModel> model = PdmCreateModel();
        // The definition is set before RevRun is built, since the run is given the model's own
        // definition.
        PdmSetDbmsDefinition(*model, ShippedDefinition("POSTGRES.DEF"));
        RecordingRevPrompter prompter;
        RevRun run(model->definition, *model, prompter);
        bench.Check(RevReadScriptText(run, script), "the reading");
        bench.Check(MdlListOfClass<PdmTable>(*model).Count() == static_cast<std::size_t>(size), "every table");
    });
    const auto runInto = [&](RevPrompter& prompter) {
        // Each call makes its own desk, so no run meets tables left by an earlier one; setting
        // that desk up counts in the measured time.
        PdmDesk target;
        PdmSetDbmsDefinition(target.document.Root(), ShippedDefinition("POSTGRES.DEF"));
        ScriptedMergePrompter merge;
        bench.Check(RevReverseScriptFile(target.document, path, prompter, merge), "the run");
    };
    bench.Time("engine", [&] {
        RecordingRevPrompter prompter;
        runInto(prompter);
    });
    bench.Time("program, dialog 435 drawn", [&] {
        RevProgressDialog progress(nullptr, IDD_REV_SCRIPT_PROGRESS, "PostgreSQL", path);
        runInto(progress);
        // Pumped inside the timed body, so messages still waiting for the dialog are part of the
        // result.
        BenchPumpMessages();
    });
}

}  // namespace
}  // namespace qv

int main() {
    qv::Bench bench;
    qv::BenchStartProgram(bench);
    bench.Run("tables", {5'000, 20'000}, [&](int size) { qv::Run(bench, size); });
    return bench.Finish();
}
