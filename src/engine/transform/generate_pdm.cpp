/*
 * Generates a physical model from a conceptual one and keeps the link between the two documents
 * and their files. An earlier linked model is saved before it is emptied and refilled, and the
 * user's changes are then read back from that file. Generate holds this order together: read the
 * definition, save, empty, fill, restore, tidy. A failure before the model is emptied leaves its
 * contents alone; a failure to restore cuts the new model off from its file and from the link. The
 * smaller functions at the end serve the options and the saving of the linked model.
 */
#include "engine/transform/generate_pdm.h"

#include "engine/cdm/check.h"
#include "engine/core/files.h"
#include "engine/core/messages.h"
#include "engine/core/settings.h"
#include "engine/diagram/symbols/arrange.h"
#include "engine/modelkit/model_diagram.h"
#include "engine/pdm/attributes.h"
#include "engine/pdm/file.h"
#include "engine/pdm/placement.h"
#include "engine/pdm/symbols.h"
#include "engine/transform/run.h"
#include "engine/transform/texts.h"
#include "engine/transform/update.h"

namespace qv {
namespace {

constexpr std::string_view kScratchPrefix = "pdm";

// Drives both GenDefaultOptions and GenRememberOptions, so an entry added here is read and written
// alike. Options not listed, such as the file name, are not remembered.
constexpr std::pair<std::string_view, bool GenPdmOptions::*> kSettings[] = {
    {"GenSynonym", &GenPdmOptions::genSynonym},
    {"GenSubModel", &GenPdmOptions::genSubModel},
    {"ShowWarning", &GenPdmOptions::showWarning}};

// The physical model's place beside the conceptual one, or empty while the latter has no path.
std::string DerivedPath(const CdmDocument& document) {
    const std::string& path = document.Main().model.path;
    return path.empty() ? path : FilReplaceExtension(path, kPdmFileKind.extension);
}

bool HasChosenPath(const PdmDocument* document) {
    return document && !document->Root().path.empty() && document->Root().pathOrigin == PathOrigin::Chosen;
}

// A path that the user chose wins; in any other case the model follows the conceptual file, even
// if it was bound elsewhere before.
std::string LinkedPath(const CdmDocument& document) {
    const PdmDocument* linked = GenGetLinkedPdm(document);
    return HasChosenPath(linked) ? linked->Root().path : DerivedPath(document);
}

void BindToFile(PdmModel& model, std::string path, PathOrigin origin) {
    model.path = std::move(path);
    model.pathOrigin = origin;
    MdlPropagateDefinition(model);
}

// Where the physical model went before it was emptied.
struct PreviousFile {
    std::string path;  // Empty when there was no model.
    // Marks a temporary copy, which Generate deletes once the changes have been restored.
    bool scratch = false;
};

// An empty result means that saving failed and the old model must not be cleared. With no earlier
// model the result is present, but its path is empty.
std::optional<PreviousFile> SavePrevious(CdmDocument& document) {
    PdmDocument* linked = GenGetLinkedPdm(document);
    if (!linked) return PreviousFile{};
    if (!LinkedPath(document).empty()) {
        // The path is read after saving, because GenSaveLinkedPdm may bind the model to a new one.
        return GenSaveLinkedPdm(document) ? std::optional(PreviousFile{linked->Root().path}) : std::nullopt;
    }
    // Neither model has a usable path, so the contents go to a temporary file, just for the
    // restore that follows.
    const std::optional<std::string> path = FilMakeTempFileName(kScratchPrefix);
    if (!path) return std::nullopt;
    GedUndoClearAll(*linked);
    if (MdlSaveCopy(kPdmFileKind, *path, [&](FilStream& stream) { return PdmWriteModel(stream, *linked); })) {
        return PreviousFile{*path, true};
    }
    FilDeleteFile(*path);
    return std::nullopt;
}

// Empty, with its set of extended attributes.
PdmDocument* GenGetTargetPdm(CdmDocument& document, const GenPdmFactory& newDocument) {
    PdmDocument* linked = GenGetLinkedPdm(document);
    PdmDocument* target = linked ? linked : newDocument();
    if (!target) return nullptr;
    // This empties the linked model, so SavePrevious must have succeeded before.
    if (linked) GedClearModel(*linked);
    ExaCreatePdmSet(target->model);
    // Only a new document gets the default attributes; a reused one is given just the empty set.
    if (!linked) ExaLoadDefaultAttributes(target->model);
    document.Main().linkedPdm = target;
    return target;
}

void ChooseFile(PdmDocument& target, const CdmDocument& source, std::string path) {
    const std::string derived = DerivedPath(source);
    // With neither a given nor a derived path the model stays without a file.
    if (path.empty() && derived.empty()) return;
    if (!path.empty() && !FilHasExtension(path)) path = FilReplaceExtension(path, kPdmFileKind.extension);
    path = FilGetFullPath(path.empty() ? derived : path);
    if (target.Root().OwnsFile(path)) return;
    // A given path that equals the derived one counts as derived, so the physical model keeps
    // following if the conceptual one is saved under another name.
    const bool follows = !derived.empty() && FilIsSamePath(path, derived);
    BindToFile(target.Root(), path, follows ? PathOrigin::Derived : PathOrigin::Chosen);
}

void StartModel(PdmModel& model, const MdlModel& source, DbmDefinition definition) {
    model.definition = {};  // Template texts come back only with the other modifications.
    PdmSetDbmsDefinition(model, std::move(definition));
    // Reads the definition set above, so it cannot move before it.
    model.options = model.definition.databaseOptions.defaultText;
    GenCopyModelProperties(model, source);
    MdlSetModified(model);
}

void ApplyLineStyle(const PdmDocument& target) {
    if (target.options.lineStyle == LnkLineStyle()) return;
    for (const GrpGraph* graph : GrpAllGraphs(target.model)) {
        for (SymSymbol& symbol : graph->Children()) {
            if (LnkSymbol* link = symbol.AsLink()) LnkSetLineStyle(*link, target.options.lineStyle);
        }
    }
}

void Build(const MdlModel& scope, PdmDocument& target, const GenPdmOptions& options) {
    GenRun run{scope, target, options};
    GenGenerateObjects(run);
    // Sub-models are generated only for a whole model. If the scope is itself a sub-model, or has
    // none, missing symbols are placed in the main diagram instead.
    if (options.genSubModel && MdlIsRoot(scope) && MdlHasSubModels(scope)) {
        GenGenerateSubModels(run);
    } else {
        PdmPlaceMissingSymbols(target);
    }
    for (GrpGraph* graph : GrpSubGraphs(target.model)) PdmPlaceMissingSymbols(target, *graph, false);
    // Comes last, when the links made by all steps above exist.
    ApplyLineStyle(target);
}

bool RestoreModifications(PdmDocument& target, const PreviousFile& previous, const GenPdmOptions& options) {
    const std::string& own = target.Root().path;
    // An existing file at the model's own path goes first, so if the user picks another file that
    // exists, the changes are taken from that one. The saved copy serves otherwise.
    const std::string path = !own.empty() && FilExists(own) ? own : previous.path;
    // Having nothing to restore counts as success.
    if (!options.preserveModifications || path.empty()) return true;
    return GenUpdateFromPreviousPdm(target, path, options.preserveGraphics);
}

void TidyDiagrams(PdmDocument& target) {
    PdmRefreshAllReferenceLabels(target.model);
    for (const GrpGraph* graph : GrpSubGraphs(target.model)) {
        if (target.options.autoAdjust) {
            SymEach(GrpListDeep(*graph), [&](SymSymbol& symbol) { SymAdjustSize(target, symbol); });
        }
        // Links are attached again after the symbols have changed size, as their ends would
        // otherwise lie off the new borders.
        LnkReattachLinks(*graph, GrpScope::All, false);
    }
    MdlShowMergedDiagram(target);
}

PdmDocument* Generate(CdmDocument& document, const GenPdmOptions& options, const GenPdmFactory& newDocument) {
    std::optional<DbmDefinition> definition = DbmReadDefinitionFile(options.definitionPath);
    // The definition is read first, so one that cannot be read stops everything before the old
    // model is touched.
    const std::optional<PreviousFile> previous = definition ? SavePrevious(document) : std::nullopt;
    PdmDocument* target = previous ? GenGetTargetPdm(document, newDocument) : nullptr;
    if (!target) return nullptr;

    const GedRedrawPause pause(*target);
    StartModel(target->Root(), document.model, std::move(*definition));
    ChooseFile(*target, document, options.pdmFileName);
    Build(document.model, *target, options);
    const bool restored = RestoreModifications(*target, *previous, options);
    // After a failed restore the temporary file stays, as it then holds the only copy of the old
    // model.
    if (restored && previous->scratch) FilDeleteFile(previous->path);
    if (!restored) {
        // The file is the only copy of the user's work: no save, not even a linked one, may replace it.
        BindToFile(target->Root(), {}, PathOrigin::Derived);
        document.Main().linkedPdm = nullptr;
    }
    // Repeated here because restoring may have changed the definition.
    MdlPropagateDefinition(target->model);
    GedUpdateWindowTitle(target->model);
    TidyDiagrams(*target);
    return restored ? target : nullptr;
}

}  // namespace

// The path is not among these properties, so each model keeps its own file.
void GenCopyModelProperties(MdlModel& model, const MdlModel& source) {
    ObjSetName(model, source.Name());
    ObjSetCode(model, source.Code());
    model.label = source.label;
    model.description = source.description;
    model.projectId = source.projectId;
    model.projectName = source.projectName;
    model.projectCode = source.projectCode;
    model.author = source.author;
    model.version = source.version;
}

GenPdmOptions GenDefaultOptions(const CdmDocument& document) {
    GenPdmOptions options;
    options.pdmFileName = LinkedPath(document);
    for (const auto& [key, member] : kSettings) options.*member = IniReadAppBool(key, options.*member);
    return options;
}

void GenRememberOptions(const GenPdmOptions& options) {
    for (const auto& [key, member] : kSettings) IniWriteAppBool(key, options.*member);
}

PdmDocument* GenGeneratePdm(CdmDocument& document, const GenPdmOptions& options, const GenPdmFactory& newDocument) {
    const bool correct = CdmCheckModel(document.model, options.showWarning);
    MwnAppendText("");
    VarSet("@MODLNAME", document.model.Name());
    if (correct) MwnAppendStringId(text::kGenStarting);
    // A model that fails its check never reaches Generate, and the linked model stays as it was.
    PdmDocument* target = correct ? Generate(document, options, newDocument) : nullptr;
    MwnAppendStringId(target ? text::kGenSuccessful : text::kGenFailed);
    return target;
}

PdmDocument* GenGetLinkedPdm(const CdmDocument& document) {
    // Null both when nothing is linked and when the linked document is not a physical one.
    return dynamic_cast<PdmDocument*>(document.Main().linkedPdm.Get());
}

bool GenSaveLinkedPdm(CdmDocument& document) {
    PdmDocument* linked = GenGetLinkedPdm(document);
    if (!linked || LinkedPath(document).empty()) return false;
    // Binding again on each save lets a model without a chosen path move along with the conceptual
    // file.
    if (!HasChosenPath(linked)) BindToFile(linked->Root(), DerivedPath(document), PathOrigin::Derived);
    GedUndoClearAll(*linked);
    return PdmSaveFile(*linked, SaveMode::Silent);
}

}  // namespace qv
