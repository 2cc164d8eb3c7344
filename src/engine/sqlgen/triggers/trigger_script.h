// Generate Triggers and Procedures, once its dialog has stored the choices in the model's options, and the previews of
// the template editors.
#pragma once

#include <optional>
#include <string>

#include "engine/sqlgen/generate.h"
#include "engine/sqlgen/triggers/table_writer.h"

namespace qv {

// Works like SqlGenerateDatabase, but always on the root of the given model. For a target without triggers it does
// nothing, and says nothing.
[[nodiscard]] std::optional<SqlScriptFiles> TrgGenerateTriggers(MdlModel& scope, ScxPrompter& prompter);

// For a table, what the draft generates with every trigger option set. Without one, the draft's text with the items
// that it includes. Nothing for a target without triggers.
std::optional<std::string> TrgPreviewText(const PdmModel& model, const PdmTable* table, Flags<TrgUse> kinds,
                                          const TrgDraft& draft);

}  // namespace qv
