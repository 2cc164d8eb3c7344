// Data items as the attributes of entities. An ordinary data item may be shared; an identifier belongs to one entity.
#pragma once

#include "engine/cdm/objects.h"
#include "engine/core/refusal.h"

namespace qv {

// The entity attributes and association attributes on a data item.
ObjList<ObjLink> CdmAttributesOn(const CdmDataItem& item);
bool CdmIsIdentifier(const ObjLink& attribute);
// Adds the entities and associations that show the data item.
void CdmCollectOwners(const CdmDataItem& item, ObjSet& owners);

// Whether the data item may be one more attribute, or identifier. The attributes in `ignored` do not count.
[[nodiscard]] Verdict CdmCheckAttributeUse(const CdmDataItem& item, bool asIdentifier, const ObjSet& ignored);
// The model's data items that are no entity's identifier.
ObjList<CdmDataItem> CdmShareableDataItems(const MdlModel& model);

// Identifiers first, each group in the order given. A new order marks the entity modified.
void CdmOrderAttributes(CdmEntity& entity, const ObjList<CdmEntityAttribute>& order);

}  // namespace qv
