/*
 * Answers which entities and associations use a data item, and whether it may be used once more.
 * CdmAttributesOn is the base of the other queries, so they all see the same attributes; the
 * ordering at the end works on an entity instead.
 */
#include "engine/cdm/attributes.h"

#include <algorithm>

#include "engine/core/variables.h"

namespace qv {

ObjList<ObjLink> CdmAttributesOn(const CdmDataItem& item) {
    ObjList<ObjLink> attributes = ObjDependants<ObjLink>(item);
    // An attribute without a first end has no owner; dropping it here lets the callers dereference
    // End1 without a test.
    attributes.RemoveIf([](const ObjLink& link) { return !link.End1(); });
    return attributes;
}

bool CdmIsIdentifier(const ObjLink& attribute) {
    const auto* ofEntity = ObjCast<CdmEntityAttribute>(&attribute);
    return ofEntity && ofEntity->identifier;
}

void CdmCollectOwners(const CdmDataItem& item, ObjSet& owners) {
    for (const ObjLink& attribute : CdmAttributesOn(item)) owners.Add(*attribute.End1());
}

Verdict CdmCheckAttributeUse(const CdmDataItem& item, bool asIdentifier, const ObjSet& ignored) {
    for (const ObjLink& other : CdmAttributesOn(item)) {
        // Two ordinary uses may coexist; a conflict needs the new or the existing use to be an
        // identifier.
        if (ignored.Contains(other) || !(asIdentifier || CdmIsIdentifier(other))) continue;
        ObjSetNameCodeVars(*other.End1());
        VarSet("OBJT", item.Code());
        return Refusal{CdmIsIdentifier(other) ? text::kCdmIdentifierIsTaken : text::kCdmAttributeIsTaken};
    }
    return std::nullopt;
}

ObjList<CdmDataItem> CdmShareableDataItems(const MdlModel& model) {
    ObjList<CdmDataItem> items = MdlListObjectsOfClass<CdmDataItem>(model);
    items.RemoveIf([](const CdmDataItem& item) { return std::ranges::any_of(CdmAttributesOn(item), CdmIsIdentifier); });
    return items;
}

void CdmOrderAttributes(CdmEntity& entity, const ObjList<CdmEntityAttribute>& order) {
    ObjList<CdmEntityAttribute> sorted = order;
    // Attributes of the same group compare as equal, so their given order rests on Sort being
    // stable.
    sorted.Sort([](const CdmEntityAttribute& a, const CdmEntityAttribute& b) { return a.identifier && !b.identifier; });
    if (sorted.Pointers() == entity.Attributes().Pointers()) return;
    ObjReorderDependants(entity, sorted);
    ObjMarkModified(entity);
}

}  // namespace qv
