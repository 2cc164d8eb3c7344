// Generate Database and Modify Database, once their dialogs have stored the choices in the model's options.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/dbaccess/script_run.h"
#include "engine/pdm/model.h"

namespace qv {

// The paths of the files that were written, the main script first.
using SqlScriptFiles = std::vector<std::string>;

// Each checks the model and writes its script. With `executeDirectly` it then runs the script through the model's
// connection; otherwise it logs its success, and the caller may offer the files with text::kSqlAskViewScript.
// Nothing after a failure, which has been reported.

// The scope is a root model or a sub-model.
[[nodiscard]] std::optional<SqlScriptFiles> SqlGenerateDatabase(MdlModel& scope, ScxPrompter& prompter);
// From the database that the options' archive describes to the model.
[[nodiscard]] std::optional<SqlScriptFiles> AltGenerateAlterScript(PdmModel& model, ScxPrompter& prompter);

// Modify Database, with whether its Messages say of a script written without running it that something goes with it,
// or stays behind: then the caller offers the files with text::kAltAskViewWarnedScript.
struct AltGenerated {
    std::optional<SqlScriptFiles> files;
    bool warned = false;
};
[[nodiscard]] AltGenerated AltGenerateAlterScriptWarning(PdmModel& model, ScxPrompter& prompter);

}  // namespace qv
