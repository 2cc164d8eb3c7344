// Brings the objects of a saved model into an open one, for a merge or a paste.
#pragma once

#include "engine/modelkit/merge_questions.h"
#include "engine/pdm/saved_model.h"

namespace qv {

// Objects that the model has already are asked about. False after Cancel; what was taken stays.
[[nodiscard]] bool PdmMergeObjects(MdlModel& scope, PdmSavedModel& saved, MergeQuestions& questions);
// Every object is new, under a code that is free.
void PdmPasteObjects(MdlModel& scope, PdmSavedModel& saved);

}  // namespace qv
