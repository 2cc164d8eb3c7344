/*
 * Supplies the conceptual part of opening, saving and merging; the general file handling is left
 * to modelkit, which is given the file kind and a callback for the contents. Load takes the model
 * tables first, then the sub-models and diagrams, matching the sequence in Write. One OidMaps
 * serves a whole read, so the diagrams can be tied to the objects that the tables brought in.
 */
#include "engine/cdm/file.h"

#include <utility>

#include "engine/cdm/connectors.h"
#include "engine/cdm/conversion.h"
#include "engine/cdm/placement.h"
#include "engine/cdm/tables.h"
#include "engine/diagram/document/sub_models.h"
#include "engine/diagram/files/sections.h"
#include "engine/modelkit/model_diagram.h"

namespace qv {
namespace {

// A static inside the function exists from the first call on, whatever the order in which other
// statics are set up. It is empty until a listener is set.
std::function<void(CdmDocument&)>& SaveListener() {
    static std::function<void(CdmDocument&)> listener;
    return listener;
}

// With sub-models, an object may be absent from the main diagram on purpose.
void PlaceUnlessSubModels(CdmDocument& document) {
    if (GrpSubGraphs(document.model).empty()) CdmPlaceMissingSymbols(document);
}

// The pause lasts until the return, so conversion and placement are covered as well as reading.
// The sections follow one another in the stream, so the first failure ends the reading.
ReadOutcome Load(CdmDocument& document, FilStream& stream, ModelProducer producer) {
    const GedRedrawPause pause(document);
    OidMaps maps;
    DgsReader diagrams(document, maps, DgsMode::Open);
    if (!CdmReadModelTables(stream, document.model, maps) || !MdlReadSubModelSections(stream, document, maps) ||
        !diagrams.ReadDiagram(stream) || !diagrams.ReadSubModelDiagrams(stream)) {
        return ReadOutcome::Damaged;
    }
    // Conversion comes before placement, so that symbols are sought for the objects as they stand
    // after it.
    const bool converted = CdmConvertNotation(document, producer);
    PlaceUnlessSubModels(document);
    return MdlReportLeftOut(maps, converted ? ReadOutcome::Converted : ReadOutcome::Read);
}

ReadOutcome Merge(CdmDocument& document, FilStream& stream, ModelProducer producer, MergePrompter& prompter) {
    const GedRedrawPause pause(document);
    OidMaps maps;
    // False has two meanings here: a failed stream is damage, while a sound one means that the
    // merge was stopped.
    if (!CdmReadMergeTables(stream, document.model, maps, prompter)) {
        return stream.Failed() ? ReadOutcome::Damaged : ReadOutcome::Stopped;
    }
    if (!DgsReader(document, maps, DgsMode::Merge).ReadDiagram(stream)) return ReadOutcome::Damaged;
    CdmConvertNotation(document, producer);
    PlaceUnlessSubModels(document);
    return ReadOutcome::Read;
}

bool Write(FilStream& stream, const CdmDocument& main) {
    return CdmWriteModelTables(stream, main.model) && SubWriteSubModels(stream, main.model) &&
           SubWriteSubModelObjects(stream, main.model) && DgsWriteDiagram(stream, main);
}

// The document is captured by reference, so the result must not outlive it.
ModelSave SaveOf(CdmDocument& document) {
    return [&document] { return CdmSaveFile(document); };
}

}  // namespace

bool CdmLoadFile(CdmDocument& document, std::string_view path) {
    CdmDocument& main = document.Main();
    const auto read = [&](FilStream& stream, ModelProducer producer) { return Load(main, stream, producer); };
    const bool loaded = MdlLoadFile(main.model, kCdmFileKind, path, read);
    // The title is refreshed after a failed load too.
    GedUpdateWindowTitle(main.model);
    return loaded;
}

bool CdmSaveFile(CdmDocument& document) {
    CdmDocument& main = document.Main();
    if (!MdlSaveFile(main.model, kCdmFileKind, [&](FilStream& stream) { return Write(stream, main); })) return false;
    // Calling an empty std::function throws, hence the test. The listener runs after the file has
    // been written, and a failed save does not reach it.
    if (SaveListener()) SaveListener()(main);
    return true;
}

bool CdmSaveFileAs(CdmDocument& document, ModelFilePrompter& prompter) {
    return MdlSaveFileAs(document.model, kCdmFileKind, prompter, SaveOf(document));
}

bool CdmSaveOrSaveAs(CdmDocument& document, ModelFilePrompter& prompter) {
    return MdlSaveOrSaveAs(document.model, kCdmFileKind, prompter, SaveOf(document));
}

bool CdmAskSaveBeforeClose(CdmDocument& document, ModelFilePrompter& prompter) {
    return !document.IsMain() || MdlAskSaveBeforeClose(document.model, kCdmFileKind, prompter, SaveOf(document));
}

bool CdmMergeFile(CdmDocument& document, std::string_view path, MergePrompter& prompter) {
    const auto read = [&](FilStream& stream, ModelProducer producer) {
        // The labels are refreshed whatever the outcome, since a merge that broke off may already
        // have replaced relationships.
        const ReadOutcome outcome = Merge(document, stream, producer, prompter);
        // A relationship that was replaced shows its new cardinalities and roles.
        CdmRefreshConnectorLabels(document.model);
        return outcome;
    };
    if (!MdlReadFile(kCdmFileKind, path, read)) return false;
    GedUpdateWindowTitle(document.model);
    FilRememberDirectory(path, kCdmFileKind.directoryKey);
    MdlShowMergedDiagram(document);
    return true;
}

void CdmSetSaveListener(std::function<void(CdmDocument&)> listener) {
    SaveListener() = std::move(listener);
}

}  // namespace qv
