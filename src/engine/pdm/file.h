// Opening, saving and archiving physical model files. A failure has been reported when these return false.
// Choosing a file to open, renaming and deleting are in modelkit/model_file.h, with kPdmFileKind.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/modelkit/model_file.h"
#include "engine/pdm/document.h"
#include "engine/pdm/target.h"

namespace qv {

// These work on the main document, whichever of the model's documents is given.

// Gives an empty model its definition and its default extended attributes. False when the user gives up.
[[nodiscard]] bool PdmStartNewModel(PdmDocument& document, const PdmDbmsChooser& choose);
// Into an empty model. `choose` is asked when the definition that the file names cannot be loaded.
[[nodiscard]] bool PdmLoadFile(PdmDocument& document, std::string_view path, const PdmDbmsChooser& choose = {});

// Everything between the header and the end mark.
[[nodiscard]] bool PdmWriteModel(FilStream& stream, const PdmDocument& document);
[[nodiscard]] bool PdmSaveFile(PdmDocument& document, SaveMode mode = SaveMode::Normal);
[[nodiscard]] bool PdmSaveFileAs(PdmDocument& document, ModelFilePrompter& prompter);
[[nodiscard]] bool PdmSaveOrSaveAs(PdmDocument& document, ModelFilePrompter& prompter);
// Whether the document may close. A sub-model's always may: its changes stay with the model.
[[nodiscard]] bool PdmAskSaveBeforeClose(PdmDocument& document, ModelFilePrompter& prompter);

// An archive is a model file that records the state of the live database, for alteration scripts to start from.
inline constexpr std::string_view kArchiveFilter = "Archived PDM (*.apm)|*.apm|PDM Model (*.pdm)|*.pdm|All (*.*)|*.*|";

std::string PdmDefaultArchivePath(const MdlModel& model);
// Asks before it replaces a file. Each table, column and reference remembers the code that it was archived under, so
// that it is recognised after a renaming.
[[nodiscard]] bool PdmArchiveModel(PdmDocument& document, std::string_view path);
// The objects alone, in a model without diagram or definition; null after a failure.
[[nodiscard]] std::unique_ptr<PdmModel> PdmReadArchive(std::string_view path);
// The objects and their extended attributes, in a model without diagram or definition; null after a failure.
[[nodiscard]] std::unique_ptr<PdmModel> PdmReadModelFile(std::string_view path);

}  // namespace qv
