// The commands that make references by the dozen, with their connectors. Each asks first, and is false after No.
#pragma once

#include "engine/pdm/document.h"
#include "engine/pdm/references.h"

namespace qv {

// After a model is opened or merged: asks only when it has several tables and no reference.
bool PdmOfferDefaultReferences(PdmDocument& document, const PdmStatusLine& status = {});
// Deletes every reference, keeping the columns, and makes the default ones.
bool PdmRebuildReferences(PdmDocument& document, const PdmStatusLine& status = {});

}  // namespace qv
