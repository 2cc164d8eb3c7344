// The end of a good run: the objects read go into the target model, as the same objects a file of them would give.
#include "engine/core/stream.h"
#include "engine/core/variables.h"
#include "engine/pdm/document.h"
#include "engine/pdm/placement.h"
#include "engine/pdm/reference_commands.h"
#include "engine/pdm/references.h"
#include "engine/pdm/saved_model.h"
#include "engine/pdm/symbols.h"
#include "engine/pdm/tables.h"
#include "engine/pdm/take_in.h"
#include "engine/reverse/odbc_run.h"
#include "engine/reverse/odbc_texts.h"

namespace qv {

bool RevTakeNewModel(PdmDocument& document, PdmModel& newModel, MergePrompter& prompter) {
    // Written and read again in memory: the merge takes the objects of a file, and its triggers travel with them.
    FilStream written;
    if (!PdmWriteModelTables(written, newModel)) return false;
    FilStream stream{std::string(written.Contents())};
    std::optional<PdmSavedModel> saved = PdmReadSavedModel(stream);
    if (!saved) return false;
    const bool wasEmpty = MdlList(document.model).empty();
    MergeQuestions questions(prompter);
    const bool complete = PdmMergeObjects(document.model, *saved, questions);
    PdmRefreshAllReferenceLabels(document.model);
    PdmPlaceMissingSymbols(document, true);
    if (wasEmpty && document.frontEnd) document.frontEnd->ShowAll();
    if (!complete) return false;
    if (PdmOfferDefaultReferences(document)) PdmArrangeTableSymbols(document);
    PdmSyncReferenceMandatory(document.model);
    return true;
}

bool RevReverseDataSource(RevOdbcRun& run, PdmDocument& target, MergePrompter& prompter) {
    VarSet("DATASOURCE", run.connection.login.source.name);
    RevLog(run.run, text::kRevOdbcStart);
    const bool read = RevReadCatalog(run);
    if (read) {
        RevLogHeading(run.run, text::kRevGeneratingGraphics);
        if (RevTakeNewModel(target, run.run.model, prompter)) {
            RevLogHeading(run.run, text::kRevSucceeded);
            run.run.prompter.SetProgress(100);
            return true;
        }
    }
    RevLogHeading(run.run, run.run.aborted && !run.lost ? text::kRevOdbcAborted : text::kRevOdbcFailed);
    return false;
}

}  // namespace qv
