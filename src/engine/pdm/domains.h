// Domains of physical models. Their columns also follow their extended attributes.
#pragma once

#include "engine/modelkit/domains.h"
#include "engine/pdm/objects.h"

namespace qv {

void PdmApplyDomainToColumn(PdmColumn& column, PdmDomain& domain);
// Asks first. Redraws the columns' tables.
void PdmPropagateDomainToColumns(PdmDomain& domain);
// For a domain made after a column.
void PdmCopyAttributesToDomain(PdmDomain& domain, const PdmColumn& column);

}  // namespace qv
