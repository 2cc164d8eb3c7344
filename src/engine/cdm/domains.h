// Domains of conceptual models, and the validation rules that follow from check parameters.
#pragma once

#include <string>

#include "engine/cdm/objects.h"
#include "engine/modelkit/domains.h"
#include "engine/modelkit/validation_rule.h"

namespace qv {

inline void CdmApplyDomain(CdmDataItem& item, CdmDomain& domain) {
    DomApply(item, domain);
}
// Asks first. Redraws the owners of the data items.
void CdmPropagateDomain(CdmDomain& domain);

// Of a domain or a data item with these check parameters: they, on the server, and its validation rules.
std::string CdmDefaultRule(const ObjHeader& object, const CheckParameters& checks, RuleSide side);

}  // namespace qv
