// Generate Conceptual Model: the way back from tables to entities.
#pragma once

#include "engine/cdm/document.h"
#include "engine/pdm/document.h"

namespace qv {

// Fills an empty conceptual document from the whole physical model and its main diagram. Nothing is written: the new
// model only proposes a file beside the physical model's.
void RgnGenerateCdm(const PdmDocument& source, CdmDocument& target);

}  // namespace qv
