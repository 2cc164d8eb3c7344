// The physical model. A root owns, beside its objects, the target's DBMS definition, the options of script
// generation, the extended attributes and the journal. Of a sub-model only the repository's part and
// `storedSubModelId` are used.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/dbms/definition.h"
#include "engine/dbms/gen_options.h"
#include "engine/exattr/attribute_set.h"
#include "engine/pdm/journal.h"
#include "engine/pdm/objects.h"

namespace qv {

class PdmModel : public DataModel {
public:
    static constexpr ObjClassDesc kClass{
        .id = 33, .family = kPdmFamily, .name = text::kPdmModel, .shortName = text::kPdmModelShort};

    MemBlock options;  // The database's physical options.
    NameText dbmsName;
    NameText definitionFile;  // Within the definition directory.
    MemBlock beginScript;
    MemBlock endScript;

    // Set through target.h. Emptying the model keeps both.
    DbmDefinition definition;
    SqlGenOptions genOptions;

    std::unique_ptr<ExaAttributeSet> attributes;  // Null for a model that is only read, such as an archive.
    std::optional<JnlJournal> journal;            // From its first entry on.
    int32_t lastTriggerSequence = 0;

    // In a sub-model: its key in the file that the last regeneration read again.
    int32_t storedSubModelId = 0;

protected:
    void OnRelease() override;
};

// A root model or a future sub-model, without a definition and without extended attributes.
std::unique_ptr<PdmModel> PdmCreateModel();
void PdmRegisterObjectClasses();

// The root model of any physical object or model.
inline PdmModel& PdmRoot(const ObjHeader& object) {
    return static_cast<PdmModel&>(object.Model());
}
inline const DbmDefinition& PdmDefinitionOf(const ObjHeader& object) {
    return PdmRoot(object).definition;
}

// The project, and where the source has them the file, the DBMS name and the database options.
void PdmCopyModelSettings(PdmModel& target, const PdmModel& source);
// From a root or a sub-model to all the other models of its tree.
void PdmPropagateModelSettings(PdmModel& model);

}  // namespace qv
