/*
 * Makes a second object of the source's class in the source's own model and carries its values
 * over. AdoptCopy does what the classes have in common and notes the pair in `copies`; the
 * function for the class then copies its own fields. The links find their ends through `copies`,
 * so order matters: entities and associations come before the links between them, an inheritance
 * root before its inheritance, and that before its links to children.
 */
#include "engine/cdm/duplicate.h"

namespace qv {
namespace {

// Callers make the code unique after this step, not before it, because the texts taken from the
// source would otherwise overwrite the new code.
template <typename T>
T& AdoptCopy(T& copy, const T& source, OidMaps& copies) {
    ObjCopyTexts(copy, source);
    RulCopyAttachments(copy, source);
    OidMapObject(copies, source.Id(), source.key, copy);
    return copy;
}

template <typename T>
T* CopyOf(const T* object, const OidMaps& copies) {
    return object ? OidLookupId<T>(copies, object->Id()) : nullptr;
}

// Falls back to the object itself when this operation has not copied it, so null comes out only
// for null. Duplicating a link alone joins the same entity and association again; if the entity
// was copied first, the new link joins that copy and the old association.
template <typename T>
T* CopyOrSelf(T* object, const OidMaps& copies) {
    T* copy = CopyOf(object, copies);
    return copy ? copy : object;
}

}  // namespace

CdmDataItem& CdmDuplicateDataItem(const CdmDataItem& source, OidMaps& copies) {
    CdmDataItem& copy = AdoptCopy(CdmCreateDataItem(source.Model()), source, copies);
    copy.label = source.label;
    copy.domain = source.domain;
    copy.Values() = source.Values();
    MdlMakeCodeUnique(copy, true);
    return copy;
}

CdmEntity& CdmDuplicateEntity(const CdmEntity& source, OidMaps& copies) {
    CdmEntity& copy = AdoptCopy(CdmCreateEntity(source.Model()), source, copies);
    copy.label = source.label;
    copy.occurrences = source.occurrences;
    copy.generate = source.generate;
    MdlMakeCodeUnique(copy, true);
    for (const CdmEntityAttribute& attribute : source.Attributes()) {
        CdmDataItem* item = attribute.DataItem();
        // An attribute without a data item is left out, as the new attribute needs one to refer
        // to.
        if (!item) continue;
        // With an identifier "Number" and a plain "City", the copy gets a new data item for Number
        // but shares City's, so a later change to City's item concerns both entities.
        if (attribute.identifier) item = &CdmDuplicateDataItem(*item, copies);
        CdmEntityAttribute& added = CdmCreateEntityAttribute(source.Model(), copy, *item);
        added.identifier = attribute.identifier;
        added.mandatory = attribute.mandatory;
        added.displayed = attribute.displayed;
    }
    return copy;
}

CdmAssociation& CdmDuplicateAssociation(const CdmAssociation& source, OidMaps& copies) {
    CdmAssociation& copy = AdoptCopy(CdmCreateAssociation(source.Model()), source, copies);
    copy.label = source.label;
    copy.occurrences = source.occurrences;
    copy.generate = source.generate;
    MdlMakeCodeUnique(copy);
    for (const CdmAssociationAttribute& attribute : source.Attributes()) {
        if (!attribute.DataItem()) continue;
        CdmAssociationAttribute& added = CdmCreateAssociationAttribute(source.Model(), copy, *attribute.DataItem());
        added.mandatory = attribute.mandatory;
        added.displayed = attribute.displayed;
    }
    return copy;
}

CdmLink* CdmDuplicateLink(const CdmLink& source, OidMaps& copies) {
    CdmEntity* entity = CopyOrSelf(source.Entity(), copies);
    CdmAssociation* association = CopyOrSelf(source.Association(), copies);
    if (!entity || !association) return nullptr;
    CdmLink& copy = AdoptCopy(CdmCreateLink(source.Model(), *entity, *association), source, copies);
    copy.minCardinality = source.minCardinality;
    copy.maxCardinality = source.maxCardinality;
    copy.identifying = source.identifying;
    return &copy;
}

CdmRelationship* CdmDuplicateRelationship(const CdmRelationship& source, OidMaps& copies) {
    CdmEntity* entity1 = CopyOrSelf(source.Entity1(), copies);
    CdmEntity* entity2 = CopyOrSelf(source.Entity2(), copies);
    if (!entity1 || !entity2) return nullptr;
    CdmRelationship& copy = AdoptCopy(CdmCreateRelationship(source.Model(), *entity1, *entity2), source, copies);
    copy.label = source.label;
    copy.role1 = source.role1;
    copy.many1 = source.many1;
    copy.mandatory1 = source.mandatory1;
    copy.role2 = source.role2;
    copy.many2 = source.many2;
    copy.mandatory2 = source.mandatory2;
    copy.dependent = source.dependent;
    MdlMakeCodeUnique(copy);
    return &copy;
}

CdmInheritanceRoot* CdmDuplicateInheritanceRoot(const CdmInheritanceRoot& source, OidMaps& copies) {
    CdmEntity* parent = CopyOrSelf(source.Parent(), copies);
    return parent ? &AdoptCopy(CdmCreateInheritanceRoot(source.Model(), *parent), source, copies) : nullptr;
}

CdmInheritance* CdmDuplicateInheritance(const CdmInheritance& source, OidMaps& copies) {
    // CopyOf, not CopyOrSelf: without a copied root there is no inheritance, so the source's root
    // never gets a second one. The parent is read from the copied root, which already points to
    // the entity chosen for it.
    CdmInheritanceRoot* root = CopyOf(source.Root(), copies);
    if (!root || !root->Parent()) return nullptr;
    CdmInheritance& copy = AdoptCopy(CdmCreateInheritance(source.Model(), *root->Parent(), *root), source, copies);
    copy.label = source.label;
    copy.exclusive = source.exclusive;
    copy.inheritAll = source.inheritAll;
    MdlMakeCodeUnique(copy, true);
    return &copy;
}

CdmInheritanceLink* CdmDuplicateInheritanceLink(const CdmInheritanceLink& source, OidMaps& copies) {
    // With neither end copied, the fallback below would link the same child to the same
    // inheritance twice.
    if (!CopyOf(source.Inheritance(), copies) && !CopyOf(source.Child(), copies)) return nullptr;
    CdmInheritance* inheritance = CopyOrSelf(source.Inheritance(), copies);
    CdmEntity* child = CopyOrSelf(source.Child(), copies);
    if (!inheritance || !child) return nullptr;
    return &AdoptCopy(CdmCreateInheritanceLink(source.Model(), *inheritance, *child), source, copies);
}

}  // namespace qv
