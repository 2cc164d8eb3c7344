/*
 * Moves a physical model to another DBMS definition and carries its types and options over. The
 * old definition, copied before the user is asked, turns domain and column types into conceptual
 * ones, and the new one turns those into physical types. Option texts are then replaced by the new
 * defaults, so none written for the old DBMS remain in the kinds reset here.
 */
#include "engine/pdm/change_target.h"

#include "engine/pdm/type_mapping.h"

namespace qv {
namespace {

template <typename Typed>
void TranslateTypes(PdmModel& model, const DbmDefinition& from) {
    for (Typed& object : MdlListOfClass<Typed>(model)) {
        const DataTypeFields conceptual = RgnMapToConceptualType(from.physicalToConceptual, DataTypeOf(object));
        SetDataType(object, GenMapToPhysicalType(model.definition.conceptualToPhysical, conceptual));
        ObjMarkModified(object);
    }
}

template <typename Object>
void ResetOptions(PdmModel& model, const DbmOptions& kind) {
    for (Object& object : MdlListOfClass<Object>(model)) object.options = kind.defaultText;
}

}  // namespace

bool DbmChangeTargetDbms(PdmModel& model, const PdmDbmsChooser& choose) {
    const DbmDefinition old = model.definition;
    const NameText oldFile = std::exchange(model.definitionFile, {});
    // A reference, not a copy: after the question below it shows the definition just chosen.
    const DbmDefinition& target = model.definition;
    if (!PdmAskDbmsDefinition(model, choose) ||
        (target.dbmsName == old.dbmsName && target.dbmsAlias == old.dbmsAlias)) {
        model.definitionFile = oldFile;
        PdmPropagateModelSettings(model);
        return false;
    }
    TranslateTypes<PdmDomain>(model, old);
    TranslateTypes<PdmColumn>(model, old);
    model.options = MemBlock();
    ResetOptions<PdmTable>(model, target.tableOptions);
    ResetOptions<PdmIndex>(model, target.indexOptions);
    ResetOptions<PdmAltKey>(model, target.altKeyOptions);
    ResetOptions<PdmTablespace>(model, target.tablespaceOptions);
    ResetOptions<PdmStorage>(model, target.storageOptions);
    // Primary key options are a field of the table, so ResetOptions cannot reach them.
    for (PdmTable& table : MdlListOfClass<PdmTable>(model)) {
        table.primaryKeyOptions = target.primaryKeyOptions.defaultText;
    }
    PdmPropagateModelSettings(model);
    MdlSetModified(model);
    return true;
}

}  // namespace qv
