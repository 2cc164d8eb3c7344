/*
 * Merges a saved model into an open document in the order in which the file is read: objects,
 * extended attributes, then the diagram. The object merge fills the maps in the saved model, which
 * the later readers use to tie file ids to objects. The title and the diagram are refreshed only
 * after MdlReadFile succeeds.
 */
#include "engine/pdm/merge.h"

#include "engine/diagram/files/sections.h"
#include "engine/exattr/attribute_file.h"
#include "engine/modelkit/model_diagram.h"
#include "engine/modelkit/model_file.h"
#include "engine/pdm/placement.h"
#include "engine/pdm/symbols.h"
#include "engine/pdm/take_in.h"

namespace qv {
namespace {

ReadOutcome Merge(PdmDocument& document, FilStream& stream, MergePrompter& prompter, bool placeAll) {
    const GedRedrawPause pause(document);
    std::optional<PdmSavedModel> saved = PdmReadSavedModel(stream);
    if (!saved) return ReadOutcome::Damaged;
    MergeQuestions questions(prompter);
    const bool complete = PdmMergeObjects(document.model, *saved, questions);
    // Runs before the test for a Cancel, because objects merged up to then stay in the model.
    PdmRefreshAllReferenceLabels(document.model);  // A replaced reference has other joins.
    if (!complete) return ReadOutcome::Stopped;
    ExaAttributeSet* attributes = document.Root().attributes.get();
    if (attributes && !ExaReadSections(stream, *attributes, saved->maps, {.clash = ExaClash::Ask})) {
        // The reader returns false for both a refusal and a broken file; the stream's state tells
        // them apart.
        return stream.Failed() ? ReadOutcome::Damaged : ReadOutcome::Stopped;
    }
    if (!DgsReader(document, saved->maps, DgsMode::Merge).ReadDiagram(stream)) return ReadOutcome::Damaged;
    if (placeAll || !document.IsMain() || GrpSubGraphs(document.model).empty()) PdmPlaceMissingSymbols(document);
    return ReadOutcome::Read;
}

}  // namespace

bool PdmMergeFile(PdmDocument& document, std::string_view path, MergePrompter& prompter, bool placeAll) {
    const auto read = [&](FilStream& stream, ModelProducer) { return Merge(document, stream, prompter, placeAll); };
    if (!MdlReadFile(kPdmFileKind, path, read)) return false;
    GedUpdateWindowTitle(document.model);
    MdlShowMergedDiagram(document);
    return true;
}

}  // namespace qv
