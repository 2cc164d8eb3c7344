// The extended attributes of a physical model, as far as they concern its kinds of object. Each function takes any
// model of the tree and, except the first, does nothing when the root has no attribute set.
#pragma once

#include "engine/exattr/attribute_set.h"
#include "engine/exattr/editing.h"
#include "engine/pdm/objects.h"

namespace qv {

// The root's set, made when it has none.
ExaAttributeSet& ExaCreatePdmSet(MdlModel& model);

// Loads the attribute file that the settings name for new models. False when that failed, which has been reported.
bool ExaLoadDefaultAttributes(MdlModel& model);

// Columns and domains have the same attributes: defines for each what only the other has.
void ExaMirrorColumnDomainDefs(MdlModel& model);

// The attributes of columns and of domains come in pairs of the same name, and change together.
ExaDefScope ExaDefScopeOf(int32_t objectType);

// Gives the domain's values to its columns. False when the user, being asked, declines.
bool ExaPropagateDomainValues(const PdmDomain& domain, bool ask);

// Gives each domain the values on which its columns agree.
void ExaDomainValuesFromColumns(MdlModel& model);

}  // namespace qv
