// Opening, saving and merging conceptual model files. A failure has been reported when these return false.
// Choosing a file to open, renaming and deleting are in modelkit/model_file.h, with kCdmFileKind.
#pragma once

#include <functional>
#include <string_view>

#include "engine/cdm/document.h"
#include "engine/modelkit/merge_questions.h"
#include "engine/modelkit/model_file.h"

namespace qv {

// These work on the main document, whichever of the model's documents is given.

// Into an empty model.
[[nodiscard]] bool CdmLoadFile(CdmDocument& document, std::string_view path);
[[nodiscard]] bool CdmSaveFile(CdmDocument& document);
[[nodiscard]] bool CdmSaveFileAs(CdmDocument& document, ModelFilePrompter& prompter);
[[nodiscard]] bool CdmSaveOrSaveAs(CdmDocument& document, ModelFilePrompter& prompter);
// Whether the document may close. A sub-model's always may: its changes stay with the model.
[[nodiscard]] bool CdmAskSaveBeforeClose(CdmDocument& document, ModelFilePrompter& prompter);

// Adds the file's objects to the model, and its main diagram to this document's. What was merged before a Cancel or a
// damaged section stays.
[[nodiscard]] bool CdmMergeFile(CdmDocument& document, std::string_view path, MergePrompter& prompter);

// Told of each successful save, with the main document: the generation then saves the linked physical model.
void CdmSetSaveListener(std::function<void(CdmDocument&)> listener);

}  // namespace qv
