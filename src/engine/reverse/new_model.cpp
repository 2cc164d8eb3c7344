#include "engine/reverse/new_model.h"

#include "engine/core/stream.h"
#include "engine/core/variables.h"
#include "engine/modelkit/model_diagram.h"
#include "engine/pdm/document.h"
#include "engine/pdm/placement.h"
#include "engine/pdm/reference_commands.h"
#include "engine/pdm/references.h"
#include "engine/pdm/saved_model.h"
#include "engine/pdm/symbols.h"
#include "engine/pdm/tables.h"
#include "engine/pdm/take_in.h"
#include "engine/pdm/target.h"
#include "engine/reverse/odbc_run.h"
#include "engine/reverse/odbc_texts.h"
#include "engine/reverse/texts.h"

namespace qv {

std::unique_ptr<PdmModel> RevNewModelFor(const PdmModel& target) {
    std::unique_ptr<PdmModel> model = PdmCreateModel();
    PdmSetDbmsDefinition(*model, target.definition);
    model->dbmsName = target.dbmsName;
    model->definitionFile = target.definitionFile;
    return model;
}

bool RevTakeNewModel(PdmDocument& document, const PdmModel& newModel, MergePrompter& prompter) {
    // Written and read again in memory: the merge takes the objects of a file, and its triggers travel with them.
    FilStream written;
    if (!PdmWriteModelTables(written, newModel)) return false;
    FilStream stream{std::string(written.Contents())};
    std::optional<PdmSavedModel> saved = PdmReadSavedModel(stream);
    if (!saved) return false;
    const bool wasEmpty = MdlList(document.model).empty();
    {
        const GedRedrawPause pause(document);
        MergeQuestions questions(prompter);
        const bool complete = PdmMergeObjects(document.model, *saved, questions);
        PdmRefreshAllReferenceLabels(document.model);
        if (!complete) return false;
        PdmPlaceMissingSymbols(document, true);
    }
    if (PdmOfferDefaultReferences(document)) PdmArrangeTableSymbols(document);
    PdmSyncReferenceMandatory(document.model);
    GedUpdateWindowTitle(document.model);
    MdlShowMergedDiagram(document);
    if (wasEmpty && document.frontEnd) document.frontEnd->ShowAll();
    return true;
}

bool RevReverseDataSource(RevOdbcRun& run, PdmDocument& target, MergePrompter& prompter) {
    VarSet("DATASOURCE", run.connection.login.source.name);
    RevLog(run.run, text::kRevOdbcStart);
    const bool read = RevReadCatalog(run);
    if (read) {
        RevLogHeading(run.run, text::kRevGeneratingGraphics);
        if (RevTakeNewModel(target, run.run.model, prompter)) {
            VarSet("LEFT", run.run.leftOut);
            RevLogHeading(run.run, run.run.leftOut == 0 ? text::kRevSucceeded : text::kRevOdbcEndedWithLosses);
            run.run.prompter.SetProgress(100);
            return true;
        }
    }
    RevLogHeading(run.run, run.run.aborted && !run.lost ? text::kRevOdbcAborted : text::kRevOdbcFailed);
    return false;
}

}  // namespace qv
