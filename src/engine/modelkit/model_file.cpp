/*
 * Opens, saves, renames and closes model files, with the path, its origin and the last seen file
 * stamp kept on the root model. Loading checks the header, hands the stream to the caller's reader
 * and then binds the model to the file, or to no file if the content was converted. Saving needs a
 * bound path, so MdlSaveOrSaveAs turns to the file dialog when there is none. Sub-models carry a
 * copy of the root's path, which is why changes of path go through BindToFile.
 */
#include "engine/modelkit/model_file.h"

#include <utility>

#include "engine/core/files.h"
#include "engine/core/messages.h"
#include "engine/core/system_texts.h"
#include "engine/core/table_file.h"
#include "engine/diagram/symbols/group.h"
#include "engine/modelkit/texts.h"

namespace qv {
namespace {

constexpr std::string_view kFileVersion = "4.0.0";
constexpr std::string_view kEarlierProducer = "VXT*Vantelor/MCD";
constexpr std::size_t kProposedNameLength = 8;

RecentFileListener& RecentFiles() {
    static RecentFileListener listener;
    return listener;
}

void AddRecentFile(const ModelFileKind& kind, std::string_view path) {
    if (RecentFiles()) RecentFiles()(kind, path);
}

DataModel& RootOf(const MdlModel& model) {
    return static_cast<DataModel&>(MdlGetRoot(model));
}

// The origin falls back to Chosen, so a caller that wants to keep another one must pass it.
void BindToFile(MdlModel& model, std::string path, PathOrigin origin = PathOrigin::Chosen) {
    DataModel& root = RootOf(model);
    root.path = std::move(path);
    root.pathOrigin = origin;
    for (MdlModel& subModel : MdlSubModels(root)) subModel.path = root.path;
}

void MarkSaved(MdlModel& root) {
    MdlSetModifiedTree(root, false);
    GrpSetModifiedAll(root, false);
}

// Another window, the other edition or another program may have written the file since this model read or wrote it.
// A file that has gone since loses nothing.
bool MayReplaceChangedFile(const DataModel& root) {
    const DataModel::FileStamp& seen = root.lastSeen;
    // Without a stamp for this very path there is nothing to compare. That is the case after Save
    // As to a new path, where ChooseFileToSave has already dealt with overwriting.
    if (!seen.stamp || !FilIsSamePath(seen.path, root.path)) return true;
    const std::optional<FilStamp> now = FilStampOf(root.path);
    if (!now || *now == *seen.stamp) return true;
    VarSet("@FILENAME", root.path);
    return MsgAsk(text::kAskReplaceChangedFile, MsgButtons::YesNo, MsgDefault::Second) == MsgAnswer::Yes;
}

// A copy, not a move: the model's file must be there at every moment.
bool BackupFile(std::string_view path) {
    // A model whose own file has the backup extension gets no backup, as source and target would
    // be the same file.
    if (!FilExists(path) || FilHasExtension(path, kBackupExtension)) return true;
    return FilCopyFile(FilReplaceExtension(path, kBackupExtension), path);
}

std::string ProposedPath(const MdlModel& root, const ModelFileKind& kind) {
    // With a code of "CUSTOMERS" and no path, the proposal is "CUSTOMER" and the kind's extension.
    // With neither path nor code it is empty.
    if (!root.path.empty() || root.Code().empty()) return root.path;
    return StrCat(StrTruncate(root.Code(), kProposedNameLength), ".", kind.extension);
}

std::optional<SaveChoice> ChooseFileToSave(const MdlModel& root, const ModelFileKind& kind,
                                           ModelFilePrompter& prompter) {
    // Refusing to overwrite brings the dialog back with the refused path as the proposal; only a
    // confirmed choice or a cancelled dialog ends the loop.
    for (std::string proposed = ProposedPath(root, kind);;) {
        FilRestoreDirectory(kind.directoryKey);
        std::optional<SaveChoice> choice = prompter.ChooseFileToSave(kind, proposed);
        if (!choice) return std::nullopt;
        const bool ownFile = RootOf(root).OwnsFile(choice->path);
        // Consolidating into the model's own file needs no confirmation. Any other choice goes
        // through FilConfirmOverwrite, even the own file.
        if ((choice->consolidate && ownFile) || FilConfirmOverwrite(choice->path)) return choice;
        proposed = choice->path;
    }
}

bool MoveModelFile(const DataModel& root, std::string_view path) {
    if (path.empty() || (!root.path.empty() && FilIsSamePath(root.path, path))) return true;
    if (!FilConfirmOverwrite(path)) return false;
    // The move is tried only if the model owns its file and that file exists. Otherwise there is
    // nothing to move and the rename may go on.
    if (!root.OwnsFile(root.path) || !FilExists(root.path) || FilMoveReplace(root.path, path)) return true;
    MsgError(text::kFilCannotWrite);
    return false;
}

// Every save ends the file with the end mark, so a file without it was cut short, even where it ends between two
// tables and so reads without a fault. Lines after the last table that the reader knows are passed over.
bool ReachesEndMark(FilStream& stream) {
    while (!stream.AtEnd()) stream.NextLine();
    return stream.AtEndMark();
}

bool WasRead(ReadOutcome outcome) {
    return outcome == ReadOutcome::Read || outcome == ReadOutcome::Converted || outcome == ReadOutcome::Amended;
}

}  // namespace

std::optional<ModelProducer> MdlCheckFileHeader(FilStream& stream, const ModelFileKind& kind) {
    // No value means that the file cannot be read as this kind, which MdlReadFile reports as an
    // unknown format.
    if (TblReadNextTableName(stream) != kTblHeaderSection) return std::nullopt;
    const std::optional<TblHeader> header = TblReadHeader(stream);
    if (!header) return std::nullopt;
    if (header->kind == kind.producer) return ModelProducer::Current;
    // The kind's own producer has already returned, so a match here is the other kind of model.
    if (header->kind == kCdmFileKind.producer || header->kind == kPdmFileKind.producer) return std::nullopt;
    // A producer that matches none of these is still let through as Unknown, and the reader
    // decides what to do with it.
    if (header->kind != kEarlierProducer) return ModelProducer::Unknown;
    return kind.producer == kCdmFileKind.producer ? std::optional(ModelProducer::Earlier) : std::nullopt;
}

ReadOutcome MdlReportLeftOut(const OidMaps& maps, ReadOutcome outcome) {
    if (maps.leftOut == 0 || !WasRead(outcome)) return outcome;
    VarSet("@LEFTOUT", StrFromLong(maps.leftOut));
    MsgError(text::kObjectsLeftOut);
    // Converted makes MdlLoadFile leave the model without a path, so a plain save cannot replace
    // the file that still holds the left-out objects.
    return ReadOutcome::Converted;
}

bool MdlReadFile(const ModelFileKind& kind, std::string_view path, const ModelReader& read) {
    std::optional<FilStream> stream = FilOpenStream(path, FilOpenMode::Read);
    if (!stream) return false;
    const std::optional<ModelProducer> producer = MdlCheckFileHeader(*stream, kind);
    const ReadOutcome outcome = producer ? read(*stream, *producer) : ReadOutcome::Damaged;
    // A stopped read fails without a message here, while a damaged one, or a stream that failed on
    // the way, is reported.
    if (outcome == ReadOutcome::Stopped) return false;
    if (outcome != ReadOutcome::Damaged && !stream->Failed()) return true;
    MsgError(text::kUnknownFileFormat);
    return false;
}

bool MdlLoadFile(MdlModel& model, const ModelFileKind& kind, std::string_view path, const ModelReader& read) {
    const std::string fullPath = FilGetFullPath(path);
    FilRemoveLeftOverTemporaries(fullPath);
    ReadOutcome outcome = ReadOutcome::Read;
    const auto load = [&](FilStream& stream, ModelProducer producer) {
        const auto loading = ObjSetLoading();
        // The model has no path while it is read, and stays without one if reading fails.
        BindToFile(model, "");
        outcome = read(stream, producer);
        // A file cut short keeps what was read, but counts as converted and so loses its path.
        if (WasRead(outcome) && !stream.Failed() && !ReachesEndMark(stream)) {
            VarSet("@FILENAME", fullPath);
            MsgError(text::kFileCutShort);
            outcome = ReadOutcome::Converted;
        }
        return outcome;
    };
    if (!MdlReadFile(kind, fullPath, load)) return false;
    // Binds again after reading, so that the sub-models just read get the path too.
    BindToFile(model, outcome == ReadOutcome::Converted ? "" : fullPath);
    RootOf(model).lastSeen = {fullPath, FilStampOf(fullPath)};
    MarkSaved(MdlGetRoot(model));
    // Must follow MarkSaved, which would clear the mark again. An amended model keeps its path but
    // asks to be saved.
    if (outcome == ReadOutcome::Amended) MdlSetModified(MdlGetRoot(model));
    FilRememberDirectory(fullPath, kind.directoryKey);
    AddRecentFile(kind, fullPath);
    return true;
}

bool MdlWriteStream(FilStream& stream, const ModelFileKind& kind, const ModelWriter& write) {
    // The end mark is written only after the header and the content succeeded, so its presence
    // tells ReachesEndMark that the file is whole.
    return TblWriteHeader(stream, kind.producer, kFileVersion, "") && write(stream) && FilWriteEndMark(stream);
}

bool MdlSaveCopy(const ModelFileKind& kind, std::string_view path, const ModelWriter& write) {
    return FilSaveSafely(path, [&](FilStream& stream) { return MdlWriteStream(stream, kind, write); });
}

bool MdlSaveFile(MdlModel& model, const ModelFileKind& kind, const ModelWriter& write, SaveMode mode) {
    DataModel& root = RootOf(model);
    if (root.path.empty()) return false;
    const bool normal = mode == SaveMode::Normal;
    const auto fill = [&](FilStream& stream) { return MdlWriteStream(stream, kind, write); };
    if (!MayReplaceChangedFile(root)) return false;
    // Only a normal save of a kind that keeps backups makes one, and a backup that fails makes the
    // callback return false.
    if (!FilSaveSafely(root.path, fill, [&] { return !normal || !kind.keepsBackup || BackupFile(root.path); })) {
        return false;
    }
    // Taken after writing; with the old stamp, the next save would take this one for a change made
    // elsewhere.
    root.lastSeen = {root.path, FilStampOf(root.path)};
    MarkSaved(root);
    if (normal) FilRememberDirectory(root.path, kind.directoryKey);
    if (normal && !FilHasExtension(root.path, kArchiveExtension)) AddRecentFile(kind, root.path);
    return true;
}

std::optional<std::string> MdlChooseFileToOpen(const ModelFileKind& kind, const Text& title,
                                               ModelFilePrompter& prompter) {
    FilRestoreDirectory(kind.directoryKey);
    std::optional<std::string> path = prompter.ChooseFileToOpen(kind, title);
    // An empty path counts as a cancelled dialog.
    return path && !path->empty() ? path : std::nullopt;
}

bool MdlSaveFileAs(MdlModel& model, const ModelFileKind& kind, ModelFilePrompter& prompter, const ModelSave& save) {
    DataModel& root = RootOf(model);
    const std::optional<SaveChoice> choice = ChooseFileToSave(root, kind, prompter);
    if (!choice) return false;
    const std::string oldPath = root.path;
    const PathOrigin oldOrigin = root.pathOrigin;
    // The new path must be bound first, because MdlSaveFile writes to the root's path. If saving
    // fails, the old path and its origin are put back.
    BindToFile(root, FilGetFullPath(choice->path));
    if (!save()) {
        BindToFile(root, oldPath, oldOrigin);
        return false;
    }
    // Consolidation follows a successful save, so if it fails the result is false but the model
    // stays bound to the new file.
    return !choice->consolidate || prompter.Consolidate(kind, root.path);
}

bool MdlSaveOrSaveAs(MdlModel& model, const ModelFileKind& kind, ModelFilePrompter& prompter, const ModelSave& save) {
    DataModel& root = RootOf(model);
    const bool proposed = root.pathOrigin == PathOrigin::Proposed;
    // A proposed path was never confirmed by the user, so an existing file there is asked about
    // first, and a refusal leads to Save As. After one successful save the path counts as chosen
    // and the question is not repeated.
    if (root.path.empty() || (proposed && !FilConfirmOverwrite(root.path))) {
        return MdlSaveFileAs(root, kind, prompter, save);
    }
    if (!save()) return false;
    if (proposed) root.pathOrigin = PathOrigin::Chosen;
    return true;
}

bool MdlAskSaveBeforeClose(MdlModel& model, const ModelFileKind& kind, ModelFilePrompter& prompter,
                           const ModelSave& save) {
    const MdlModel& root = MdlGetRoot(model);
    if (!MdlIsModified(root)) return true;
    VarSet("@MODLNAME", root.Name());
    const MsgAnswer answer = MsgAsk(text::kAskSaveChanges, MsgButtons::YesNoCancel);
    // After Yes the model may close only if the save succeeded; No lets it close unsaved, and
    // Cancel keeps it open.
    return answer == MsgAnswer::Yes ? MdlSaveOrSaveAs(model, kind, prompter, save) : answer == MsgAnswer::No;
}

bool MdlDeleteModelFile(const ModelFileKind& kind, ModelFilePrompter& prompter) {
    const std::optional<std::string> path = prompter.ChooseFileToDelete(kind);
    if (path) FilDeleteFile(*path, true);
    // True means that a file was chosen, whatever came of the deletion.
    return path.has_value();
}

bool MdlRenameModel(MdlModel& model, const ModelFileKind& kind, std::string_view name, std::string_view code,
                    std::string_view path) {
    DataModel& root = RootOf(model);
    // An empty path is valid and leaves the model bound to no file, while a name that
    // FilCheckFileName turns down ends the rename.
    const std::optional<std::string> newPath = path.empty() ? "" : FilCheckFileName(path, kind.extension);
    // The file is moved before the model changes, so a refusal or a failed move leaves name, code
    // and path as they were.
    if (!newPath || !MoveModelFile(root, *newPath)) return false;
    const bool sameFile = !root.path.empty() && FilIsSamePath(root.path, *newPath);
    BindToFile(root, *newPath, sameFile ? root.pathOrigin : PathOrigin::Chosen);
    ObjSetName(model, name);
    ObjSetCode(model, code);
    MdlSetModified(model);
    MdlPropagateDefinition(model);
    return true;
}

void MdlPropagateDefinition(MdlModel& model) {
    MdlModel& root = MdlGetRoot(model);
    // The given model may itself be a sub-model, so the project goes up to the root first and from
    // there to every sub-model.
    root.projectName = model.projectName;
    root.projectCode = model.projectCode;
    for (MdlModel& subModel : MdlSubModels(root)) {
        subModel.projectName = root.projectName;
        subModel.projectCode = root.projectCode;
        subModel.path = root.path;
    }
}

void MdlSetRecentFileListener(RecentFileListener listener) {
    RecentFiles() = std::move(listener);
}

}  // namespace qv
