// Copies of conceptual objects, in the model of their source, for Edit > Duplicate.
//
// Each copy is recorded in `copies` under its source's id and key. A link is made between the copies of its ends where
// the same operation has made them, else between the ends themselves.
#pragma once

#include "engine/cdm/objects.h"
#include "engine/core/oid_maps.h"

namespace qv {

CdmDataItem& CdmDuplicateDataItem(const CdmDataItem& source, OidMaps& copies);
// Identifier attributes get data items of their own; the others share the source's.
CdmEntity& CdmDuplicateEntity(const CdmEntity& source, OidMaps& copies);
CdmAssociation& CdmDuplicateAssociation(const CdmAssociation& source, OidMaps& copies);

// Null when an end is missing.
CdmLink* CdmDuplicateLink(const CdmLink& source, OidMaps& copies);
CdmRelationship* CdmDuplicateRelationship(const CdmRelationship& source, OidMaps& copies);
CdmInheritanceRoot* CdmDuplicateInheritanceRoot(const CdmInheritanceRoot& source, OidMaps& copies);
// Null unless its root has been copied.
CdmInheritance* CdmDuplicateInheritance(const CdmInheritance& source, OidMaps& copies);
// Null unless one of its ends has been copied.
CdmInheritanceLink* CdmDuplicateInheritanceLink(const CdmInheritanceLink& source, OidMaps& copies);

}  // namespace qv
