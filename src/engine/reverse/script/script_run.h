// Reverse engineering from a creation script: the script is read into a new model, built under the target's own
// definition, and only a script read to its end is merged into the target, with the merge's questions. A script that
// cannot be read leaves the target as it was, and not modified.
#pragma once

#include <string_view>

#include "engine/modelkit/merge_questions.h"
#include "engine/pdm/document.h"
#include "engine/reverse/run.h"

namespace qv {

// Reads the script's statements into the run's model. A script that ends inside a literal, a comment or a list, or
// that holds a NUL byte, is refused with a box and a log line that name the line. False when refused or cancelled.
[[nodiscard]] bool RevReadScriptText(RevRun& run, std::string_view script);

// The whole run on the target's document, logged to the prompter. True only when the script was read and merged.
[[nodiscard]] bool RevReverseScriptFile(PdmDocument& target, std::string_view path, RevPrompter& prompter,
                                        MergePrompter& merge);

// The file name that the script chooser proposes, "crebas" with the definition's extension, and its filter pairs.
std::string RevDefaultScriptName(const DbmDefinition& definition);
std::string RevScriptFilter(const DbmDefinition& definition);

}  // namespace qv
