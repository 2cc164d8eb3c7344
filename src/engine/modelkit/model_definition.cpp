/*
 * Copies a model's definition into a draft for editing and writes an accepted draft back. Both
 * checks come before the first assignment, so a refused draft leaves the model as it was.
 */
#include "engine/modelkit/model_definition.h"

#include "engine/diagram/document/document.h"
#include "engine/diagram/symbols/shapes.h"
#include "engine/modelkit/model_file.h"

namespace qv {

ModelDraft::ModelDraft(const MdlModel& model)
    : NameAndCode(model), label(model.label), author(model.author), version(model.version) {
    project.name = model.projectName;
    project.code = model.projectCode;
}

Verdict MdlApplyDefinition(MdlModel& model, ModelDraft& draft) {
    // Comes before the test for an empty name, which decides whether the project is checked at
    // all.
    NamFillNameOrCode(draft.project);
    if (!draft.project.name.empty()) {
        if (Verdict refusal = NamCheckNameAndCode(draft.project)) return refusal;
    }
    if (Verdict refusal = NamCheckNameAndCode(draft)) return refusal;

    ObjSetNameAndCode(model, draft);
    model.projectName = draft.project.name;
    model.projectCode = draft.project.code;
    model.label = draft.label;
    model.author = draft.author;
    model.version = draft.version;
    MdlSetModified(model);
    // Spreads the project fields just stored in the model, so it must follow those assignments.
    MdlPropagateDefinition(model);
    MdlShowDefinition(model);
    return std::nullopt;
}

void MdlShowDefinition(const MdlModel& model) {
    GedUpdateWindowTitle(model);
    for (const GrpGraph* graph : GrpAllGraphs(model)) SymRefreshTitleSymbols(graph->model);
}

}  // namespace qv
