/*
 * Reads and writes physical model files section by section, and builds opening, saving and
 * archiving on that. Loading takes the sections in the order in which they are written: tables,
 * sub-models, attributes, journal, diagrams. Saving and archiving first make pending deletions
 * final. An archive also stamps the current codes into the objects before it is written, and takes
 * them back if writing fails. The two readers that return a model of their own stop before the
 * diagrams.
 */
#include "engine/pdm/file.h"

#include "engine/core/files.h"
#include "engine/core/settings.h"
#include "engine/diagram/document/sub_models.h"
#include "engine/diagram/files/sections.h"
#include "engine/exattr/attribute_file.h"
#include "engine/modelkit/model_diagram.h"
#include "engine/pdm/attributes.h"
#include "engine/pdm/kf_sections.h"
#include "engine/pdm/placement.h"
#include "engine/pdm/tables.h"

namespace qv {
namespace {

constexpr std::size_t kProposedNameLength = 8;

// Nothing when the attributes cannot be read; true when the edition's libraries had to be made again, since the file
// lacks them.
std::optional<bool> ReadAttributes(FilStream& stream, PdmModel& model, OidMaps& maps) {
    if (!ExaLoadModelSections(stream, ExaCreatePdmSet(model), maps)) return std::nullopt;
    const bool rebuilt = PdmReadKfSections(stream, model);
    ExaMirrorColumnDomainDefs(model);
    // PdmReadKfSections tells whether it rebuilt something, not whether it failed, so failure is
    // asked of the stream.
    if (stream.Failed()) return std::nullopt;
    return rebuilt;
}

ReadOutcome Load(PdmDocument& document, FilStream& stream, const PdmDbmsChooser& choose) {
    const GedRedrawPause pause(document);
    PdmModel& model = document.Root();
    OidMaps maps;
    if (!PdmReadModelTables(stream, model, maps, &choose)) {
        // False has two causes: a broken stream, or a user who gave up the choice of a definition,
        // which must not count as damage.
        return stream.Failed() ? ReadOutcome::Damaged : ReadOutcome::Stopped;
    }
    DgsReader diagrams(document, maps, DgsMode::Open);
    if (!MdlReadSubModelSections(stream, document, maps)) return ReadOutcome::Damaged;
    const std::optional<bool> rebuilt = ReadAttributes(stream, model, maps);
    // An empty `rebuilt` means failure, while a contained false is a normal result. Each reader
    // starts where the one before it stopped, so the order of the calls is fixed.
    if (!rebuilt || !JnlReadSection(stream, model) || !diagrams.ReadDiagram(stream) ||
        !diagrams.ReadSubModelDiagrams(stream)) {
        return ReadOutcome::Damaged;
    }
    // With sub-models, an object may be absent from the main diagram on purpose.
    if (GrpSubGraphs(model).empty()) PdmPlaceMissingSymbols(document);
    return MdlReportLeftOut(maps, *rebuilt ? ReadOutcome::Amended : ReadOutcome::Read);
}

// Holds a reference to the document, as SaveOf does, so the document must outlive the function
// returned.
ModelWriter WriterOf(const PdmDocument& document) {
    return [&document](FilStream& stream) { return PdmWriteModel(stream, document); };
}

ModelSave SaveOf(PdmDocument& document) {
    return [&document] { return PdmSaveFile(document); };
}

// The source codes that archiving has replaced, and what they were.
std::vector<std::pair<PdmSource*, NameText>> StampCurrentCodes(const MdlModel& model) {
    std::vector<std::pair<PdmSource*, NameText>> replaced;
    for (ObjHeader& object : MdlListObjects(model)) {
        auto* source = dynamic_cast<PdmSource*>(&object);
        if (source && source->sourceCode != object.Code()) {
            // With source code CUST and current code CLIENT, the object now holds CLIENT and the
            // list keeps CUST for undoing the change.
            replaced.emplace_back(source, std::exchange(source->sourceCode, object.Code()));
        }
    }
    return replaced;
}

}  // namespace

bool PdmStartNewModel(PdmDocument& document, const PdmDbmsChooser& choose) {
    PdmModel& model = document.Root();
    if (!PdmAskDbmsDefinition(model, choose)) return false;
    ExaCreatePdmSet(model);
    if (SysHasExtendedAttributes()) ExaLoadDefaultAttributes(model);
    // Comes last, so that setting up the definition and attributes does not count as a change to
    // the new model.
    MdlSetModifiedTree(model, false);
    return true;
}

bool PdmLoadFile(PdmDocument& document, std::string_view path, const PdmDbmsChooser& choose) {
    PdmDocument& main = document.Main();
    const bool loaded = MdlLoadFile(main.model, kPdmFileKind, path,
                                    [&](FilStream& stream, ModelProducer) { return Load(main, stream, choose); });
    GedUpdateWindowTitle(main.model);
    return loaded;
}

// Has to keep the order in which Load reads. A model without an attribute set writes no sections
// for it.
bool PdmWriteModel(FilStream& stream, const PdmDocument& document) {
    const PdmModel& model = document.Root();
    return PdmWriteModelTables(stream, model) && SubWriteSubModels(stream, model) &&
           SubWriteSubModelObjects(stream, model) &&
           (!model.attributes || ExaWriteSections(stream, *model.attributes)) && PdmWriteKfSections(stream, model) &&
           JnlWriteSection(stream, model) && DgsWriteDiagram(stream, document.Main());
}

// A deletion that undo could still take back has not yet reached the journal or the foreign keys, so it is made final.
bool PdmSaveFile(PdmDocument& document, SaveMode mode) {
    GedCommitDeletions(document);
    return MdlSaveFile(document.Root(), kPdmFileKind, WriterOf(document), mode);
}

bool PdmSaveFileAs(PdmDocument& document, ModelFilePrompter& prompter) {
    return MdlSaveFileAs(document.model, kPdmFileKind, prompter, SaveOf(document));
}

bool PdmSaveOrSaveAs(PdmDocument& document, ModelFilePrompter& prompter) {
    return MdlSaveOrSaveAs(document.model, kPdmFileKind, prompter, SaveOf(document));
}

bool PdmAskSaveBeforeClose(PdmDocument& document, ModelFilePrompter& prompter) {
    return !document.IsMain() || MdlAskSaveBeforeClose(document.model, kPdmFileKind, prompter, SaveOf(document));
}

std::string PdmDefaultArchivePath(const MdlModel& model) {
    const MdlModel& root = MdlGetRoot(model);
    // A model with no path is offered the start of its code: WAREHOUSE_MAIN gives WAREHOUS.
    // Without a code either, the result is empty.
    const std::string_view base = root.path.empty() ? root.Code().view().substr(0, kProposedNameLength) : root.path;
    return base.empty() ? std::string() : FilReplaceExtension(base, kArchiveExtension);
}

bool PdmArchiveModel(PdmDocument& document, std::string_view path) {
    if (!FilConfirmOverwrite(path)) return false;
    GedCommitDeletions(document);
    const auto replaced = StampCurrentCodes(document.model);
    if (!MdlSaveCopy(kPdmFileKind, path, WriterOf(document))) {
        for (const auto& [source, code] : replaced) source->sourceCode = code;
        return false;
    }
    // The stamps stay in the open model as well, so it now differs from its own file.
    if (!replaced.empty()) MdlSetModified(document.Root());
    return true;
}

std::unique_ptr<PdmModel> PdmReadArchive(std::string_view path) {
    // Declared ahead of the model, and so released after it: a half-read model is also destroyed
    // while this is held.
    const auto loading = ObjSetLoading();
    std::unique_ptr<PdmModel> archive = PdmCreateModel();
    const auto read = [&](FilStream& stream, ModelProducer) {
        return PdmReadArchiveTables(stream, *archive) ? ReadOutcome::Read : ReadOutcome::Damaged;
    };
    return MdlReadFile(kPdmFileKind, path, read) ? std::move(archive) : nullptr;
}

std::unique_ptr<PdmModel> PdmReadModelFile(std::string_view path) {
    const auto loading = ObjSetLoading();
    std::unique_ptr<PdmModel> model = PdmCreateModel();
    const auto read = [&](FilStream& stream, ModelProducer) {
        OidMaps maps;
        if (!PdmReadModelTables(stream, *model, maps, nullptr)) return ReadOutcome::Damaged;
        // The sub-model sections lie between the tables and the attributes and must be passed over
        // first.
        SubSkipSections(stream);
        // Tests whether there is a result, not its value, so rebuilt libraries still count as
        // read.
        return ReadAttributes(stream, *model, maps) ? ReadOutcome::Read : ReadOutcome::Damaged;
    };
    return MdlReadFile(kPdmFileKind, path, read) ? std::move(model) : nullptr;
}

}  // namespace qv
