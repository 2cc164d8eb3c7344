/*
 * Creates physical models, registers their object classes and spreads shared settings through a
 * tree of models. Settings travel through the root, which passes them on to each sub-model.
 */
#include "engine/pdm/model.h"

namespace qv {

// The definition and genOptions are left alone, so an emptied model keeps its target.
void PdmModel::OnRelease() {
    options.clear();
    beginScript.clear();
    endScript.clear();
    attributes.reset();
    journal.reset();
}

std::unique_ptr<PdmModel> PdmCreateModel() {
    PdmRegisterObjectClasses();
    std::unique_ptr<PdmModel> model = MdlCreate<PdmModel>();
    model->typeTitle = text::kPdmTypeTitle.wording;
    return model;
}

void PdmRegisterObjectClasses() {
    for (const ObjClassDesc* desc :
         {&PdmModel::kClass, &PdmDomain::kClass, &PdmTable::kClass, &PdmColumn::kClass, &PdmReference::kClass,
          &PdmColumnPair::kClass, &PdmJoin::kClass, &PdmIndex::kClass, &PdmIndexColumn::kClass, &PdmAltKey::kClass,
          &PdmAltKeyColumn::kClass, &PdmProcedure::kClass, &PdmView::kClass, &PdmRule::kClass, &PdmTablespace::kClass,
          &PdmStorage::kClass}) {
        ClsRegister(*desc);
    }
}

void PdmCopyModelSettings(PdmModel& target, const PdmModel& source) {
    if (&target == &source) return;
    target.projectName = source.projectName;
    target.projectCode = source.projectCode;
    // The project is copied even when empty, but an empty path, DBMS name or option text never
    // erases the target's.
    if (!source.path.empty()) target.path = source.path;
    if (!source.dbmsName.empty()) target.dbmsName = source.dbmsName;
    if (!source.options.empty()) target.options = source.options;
}

void PdmPropagateModelSettings(PdmModel& model) {
    PdmModel& root = PdmRoot(model);
    // With the root itself this copy does nothing. A sub-model without a path leaves the root's,
    // and receives it in the loop.
    PdmCopyModelSettings(root, model);
    for (PdmModel& subModel : ObjListOfClass<PdmModel>(MdlSubModels(root))) PdmCopyModelSettings(subModel, root);
}

}  // namespace qv
