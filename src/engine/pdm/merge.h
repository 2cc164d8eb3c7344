// Merging another physical model file into an open model.
#pragma once

#include <string_view>

#include "engine/modelkit/merge_questions.h"
#include "engine/pdm/document.h"

namespace qv {

namespace text {
inline constexpr Text kPdmChooseModelToMerge{3139, "Choose the Model Name to be Merged"};
}

// Adds the file's objects to the model, asking about those that it has already, and the file's main diagram to this
// document's. Tables and views left without a symbol get one, unless the model has sub-model diagrams and `placeAll`
// is off. What was merged before a Cancel or a damaged section stays. A failure has been reported.
[[nodiscard]] bool PdmMergeFile(PdmDocument& document, std::string_view path, MergePrompter& prompter,
                                bool placeAll = false);

}  // namespace qv
