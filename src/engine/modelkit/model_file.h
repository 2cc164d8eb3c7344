// The life of a model on disk, the same for both kinds: the header check, opening, saving with a backup, Save As, the
// question before closing, renaming and deleting. Each kind supplies a reader and a writer for what follows the header.
//
// A failure has been reported when these return false. The front end shows the wait cursor.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/oid_maps.h"
#include "engine/core/paths.h"
#include "engine/core/stream.h"
#include "engine/core/text_id.h"
#include "engine/modelkit/data_model.h"

namespace qv {

struct ModelFileKind {
    std::string_view extension;  // Also the name by which the dictionary program knows the kind.
    std::string_view producer;
    std::string_view filter;
    std::string_view directoryKey;
    bool keepsBackup = false;
};

inline constexpr ModelFileKind kCdmFileKind{
    "CDM", "Q-Vantelor/CDM", "CDM Model (*.cdm)|*.cdm|Old CDM (*.old)|*.old|All (*.*)|*.*|", kCdmPathKey, true};
inline constexpr ModelFileKind kPdmFileKind{
    "PDM", "Q-Vantelor/PDM", "PDM Model (*.pdm)|*.pdm|Archived PDM (*.apm)|*.apm|All (*.*)|*.*|", kPdmPathKey};

inline constexpr std::string_view kBackupExtension = "OLD";
inline constexpr std::string_view kArchiveExtension = "APM";

// ---- Reading

// Who wrote a file. Earlier is the producer of conceptual files in the association notation.
enum class ModelProducer { Current, Earlier, Unknown };

// Reads the header section. Nothing, and no message, when there is none or it is the other kind's.
[[nodiscard]] std::optional<ModelProducer> MdlCheckFileHeader(FilStream& stream, const ModelFileKind& kind);

enum class ReadOutcome {
    Read,
    Converted,  // Read, but changed so much that the model must not be saved over its file unasked.
    Amended,    // Read, and completed with what the file lacked: it stays the model's file, and closing asks to save.
    Damaged,    // Reported as "Unknown file format", as is a stream that has failed.
    Stopped,    // Cancelled by the user, or already reported.
};
using ModelReader = std::function<ReadOutcome(FilStream&, ModelProducer)>;

// When the read had to leave out rows whose objects the file lacks, says how many, and keeps the model from being
// saved over its file unasked: Converted. Otherwise the outcome as it is.
[[nodiscard]] ReadOutcome MdlReportLeftOut(const OidMaps& maps, ReadOutcome outcome);

// Opens the file, checks its header and runs the reader: for a merge, an archive or a re-read.
[[nodiscard]] bool MdlReadFile(const ModelFileKind& kind, std::string_view path, const ModelReader& read);
// The same in loading mode. On success the root model is bound to the file and unmodified, and the file is remembered.
// When the reader fails, what it read stays in the model, which then has no file.
[[nodiscard]] bool MdlLoadFile(MdlModel& model, const ModelFileKind& kind, std::string_view path,
                               const ModelReader& read);

// ---- Writing

using ModelWriter = std::function<bool(FilStream&)>;

// The header, what `write` writes, and the end mark.
[[nodiscard]] bool MdlWriteStream(FilStream& stream, const ModelFileKind& kind, const ModelWriter& write);
// To a file that is not the model's own, such as an archive or a scratch file. The model stays as modified as it was.
[[nodiscard]] bool MdlSaveCopy(const ModelFileKind& kind, std::string_view path, const ModelWriter& write);

enum class SaveMode {
    Normal,
    Silent,  // On the program's own initiative: no backup, and the file is not remembered.
};
// To the root model's file; false without a message when it has none. Afterwards the model is unmodified.
[[nodiscard]] bool MdlSaveFile(MdlModel& model, const ModelFileKind& kind, const ModelWriter& write,
                               SaveMode mode = SaveMode::Normal);

// ---- Commands

struct SaveChoice {
    std::string path;
    bool consolidate = false;
};

// The file dialogs and the dictionary program. The kind's directory has been made current.
class ModelFilePrompter {
public:
    virtual ~ModelFilePrompter() = default;
    virtual std::optional<std::string> ChooseFileToOpen(const ModelFileKind& kind, const Text& title) = 0;
    virtual std::optional<std::string> ChooseFileToDelete(const ModelFileKind& kind) = 0;
    // It does not ask about replacing a file.
    virtual std::optional<SaveChoice> ChooseFileToSave(const ModelFileKind& kind, std::string_view proposed) = 0;
    virtual bool Consolidate(const ModelFileKind& kind, std::string_view path) = 0;
};

// The kind's own save to the model's file, with whatever it does besides MdlSaveFile.
using ModelSave = std::function<bool()>;

[[nodiscard]] std::optional<std::string> MdlChooseFileToOpen(const ModelFileKind& kind, const Text& title,
                                                             ModelFilePrompter& prompter);
// The model keeps its old file when the new one could not be written.
[[nodiscard]] bool MdlSaveFileAs(MdlModel& model, const ModelFileKind& kind, ModelFilePrompter& prompter,
                                 const ModelSave& save);
[[nodiscard]] bool MdlSaveOrSaveAs(MdlModel& model, const ModelFileKind& kind, ModelFilePrompter& prompter,
                                   const ModelSave& save);
// Whether the model may be closed: it is unmodified, the user gave up the changes, or they have been saved.
[[nodiscard]] bool MdlAskSaveBeforeClose(MdlModel& model, const ModelFileKind& kind, ModelFilePrompter& prompter,
                                         const ModelSave& save);
// False when no file was chosen.
bool MdlDeleteModelFile(const ModelFileKind& kind, ModelFilePrompter& prompter);

// Gives the model its name and code, and moves the root's file to `path`; an empty one leaves the model without a file.
// False, with nothing changed, when the path is invalid, the user keeps a file that is there, or the move fails.
[[nodiscard]] bool MdlRenameModel(MdlModel& model, const ModelFileKind& kind, std::string_view name,
                                  std::string_view code, std::string_view path);
// Copies the project name and code from one model of a tree to all the others, and the root's path to its sub-models.
void MdlPropagateDefinition(MdlModel& model);

// The front end's recent-file lists are told of each file that was opened or saved.
using RecentFileListener = std::function<void(const ModelFileKind&, std::string_view path)>;
void MdlSetRecentFileListener(RecentFileListener listener);

}  // namespace qv
