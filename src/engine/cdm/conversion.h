// Converting a model between the association and the relationship notation, with its symbols in every diagram.
// Afterwards the model has no file, so that the original is not overwritten unasked.
#pragma once

#include "engine/cdm/document.h"
#include "engine/modelkit/model_file.h"

namespace qv {

// An association of two links and no attribute becomes a relationship; one with more becomes an entity that depends on
// each of the others; any other is dropped.
void CdmConvertAssociations(CdmDocument& document);
// Each relationship becomes an association with two links.
void CdmConvertRelationships(CdmDocument& document);

// Whichever of the two brings what this producer wrote into the notation of this build. False when none was needed.
bool CdmConvertNotation(CdmDocument& document, ModelProducer producer);

}  // namespace qv
