/*
 * Creates the conceptual objects and finds those that belong to a given one. Objects that join
 * others are made from their ends, so the ends must exist first. The lists are not members of the
 * classes: they are gathered from an object's dependants, filtered by class. The functions at the
 * end put identifiers in front, turn relationships round and look up single links.
 */
#include "engine/cdm/objects.h"

#include <utility>

namespace qv {

// The order is that of the entity's dependants, which CdmOrderIdentifierAttribute rearranges.
ObjList<CdmEntityAttribute> CdmEntity::Attributes() const {
    return ObjDependants<CdmEntityAttribute>(*this);
}

ObjList<CdmRelationship> CdmEntity::Relationships() const {
    return ObjDependants<CdmRelationship>(*this);
}

// These are the inheritances in which the entity is the parent, as that is the end they are
// created with. Those in which it is a child are reached through ParentLinks.
ObjList<CdmInheritance> CdmEntity::Inheritances() const {
    return ObjDependants<CdmInheritance>(*this);
}

ObjList<CdmInheritanceLink> CdmEntity::ParentLinks() const {
    return ObjDependants<CdmInheritanceLink>(*this);
}

ObjList<CdmAssociationAttribute> CdmAssociation::Attributes() const {
    return ObjDependants<CdmAssociationAttribute>(*this);
}

ObjList<CdmLink> CdmAssociation::Links() const {
    return ObjDependants<CdmLink>(*this);
}

ObjList<CdmInheritanceLink> CdmInheritance::ChildLinks() const {
    return ObjDependants<CdmInheritanceLink>(*this);
}

// A new class of conceptual object has to be added to this list to be registered with the others.
void CdmRegisterObjectClasses() {
    for (const ObjClassDesc* desc :
         {&CdmModel::kClass, &CdmEntity::kClass, &CdmAssociation::kClass, &CdmDomain::kClass, &CdmDataItem::kClass,
          &CdmEntityAttribute::kClass, &CdmAssociationAttribute::kClass, &CdmLink::kClass, &CdmRelationship::kClass,
          &CdmInheritanceRoot::kClass, &CdmInheritance::kClass, &CdmInheritanceLink::kClass, &CdmRule::kClass}) {
        ClsRegister(*desc);
    }
}

std::unique_ptr<CdmModel> CdmCreateModel() {
    auto model = MdlCreate<CdmModel>();
    model->typeTitle = text::kCdmTypeTitle.wording;
    return model;
}

CdmDomain& CdmCreateDomain(MdlModel& model) {
    return ObjCreate<CdmDomain>(model);
}

CdmDataItem& CdmCreateDataItem(MdlModel& model) {
    return ObjCreate<CdmDataItem>(model);
}

CdmEntity& CdmCreateEntity(MdlModel& model) {
    return ObjCreate<CdmEntity>(model);
}

CdmAssociation& CdmCreateAssociation(MdlModel& model) {
    return ObjCreate<CdmAssociation>(model);
}

CdmLink& CdmCreateLink(MdlModel& model, CdmEntity& entity, CdmAssociation& association) {
    auto& link = ObjCreateLink<CdmLink>(model, &entity, &association);
    // The name is emptied after creation, which the other kinds of link here do not do.
    ObjSetName(link, "");
    return link;
}

// The order of the arguments counts: role1, many1 and mandatory1 go with the first entity's side,
// the others with the second's.
CdmRelationship& CdmCreateRelationship(MdlModel& model, CdmEntity& entity1, CdmEntity& entity2) {
    return ObjCreateLink<CdmRelationship>(model, &entity1, &entity2);
}

CdmEntityAttribute& CdmCreateEntityAttribute(MdlModel& model, CdmEntity& entity, CdmDataItem& item) {
    return ObjCreateLink<CdmEntityAttribute>(model, &entity, &item);
}

CdmAssociationAttribute& CdmCreateAssociationAttribute(MdlModel& model, CdmAssociation& association,
                                                       CdmDataItem& item) {
    return ObjCreateLink<CdmAssociationAttribute>(model, &association, &item);
}

CdmInheritanceRoot& CdmCreateInheritanceRoot(MdlModel& model, CdmEntity& parent) {
    return ObjCreateLink<CdmInheritanceRoot>(model, &parent);
}

// The parent is stored here as well as in the root, so both should name the same entity, as they
// do in the calls from duplication and from the overload below.
CdmInheritance& CdmCreateInheritance(MdlModel& model, CdmEntity& parent, CdmInheritanceRoot& root) {
    return ObjCreateLink<CdmInheritance>(model, &parent, &root);
}

// The root is made first because it is one of the inheritance's ends.
CdmInheritance& CdmCreateInheritance(MdlModel& model, CdmEntity& parent) {
    return CdmCreateInheritance(model, parent, CdmCreateInheritanceRoot(model, parent));
}

CdmInheritanceLink& CdmCreateInheritanceLink(MdlModel& model, CdmInheritance& inheritance, CdmEntity& child) {
    return ObjCreateLink<CdmInheritanceLink>(model, &inheritance, &child);
}

CdmRule& CdmCreateRule(MdlModel& model) {
    return ObjCreate<CdmRule>(model);
}

// Set `identifier` before calling, or nothing happens. With A an identifier, B not, and C newly
// marked, the walk stops at B and moves C before it: A, C, B. Had B been marked instead, the walk
// would meet B itself first and leave the order alone. Returning right after the move also avoids
// walking a list that has just changed.
void CdmOrderIdentifierAttribute(CdmEntity& entity, CdmEntityAttribute& attribute) {
    if (!attribute.identifier) return;
    for (const CdmEntityAttribute& other : entity.Attributes()) {
        if (&other == &attribute) return;
        if (!other.identifier) return ObjMoveDependantBefore(entity, attribute, &other);
    }
}

// Ends and their values must be exchanged together, or the roles would describe the wrong entity.
// If many1 is true and many2 false, they end as false and true. `dependent` is not touched.
void CdmReverseRelationship(CdmRelationship& relationship) {
    ObjSetLinkEnds(relationship, relationship.Entity2(), relationship.Entity1());
    std::swap(relationship.role1, relationship.role2);
    std::swap(relationship.many1, relationship.many2);
    std::swap(relationship.mandatory1, relationship.mandatory2);
}

// The first is enough, as the creation of an inheritance without a given root makes a new root for
// it.
CdmInheritance* CdmGetRootInheritance(const CdmInheritanceRoot& root) {
    return ObjDependants<CdmInheritance>(root).First();
}

// An entity can be linked twice to one association, for instance when the link tool is drawn from
// an entity back to itself. The first such link is returned, and null if there is none.
CdmLink* CdmFindEntityLink(const CdmEntity& entity, const CdmAssociation& association) {
    for (CdmLink& link : ObjDependants<CdmLink>(entity)) {
        if (link.Association() == &association) return &link;
    }
    return nullptr;
}

CdmInheritanceLink* CdmFindInheritanceLink(const CdmInheritance& inheritance, const CdmEntity& child) {
    // From the child's side: it has few parents, while a parent may have thousands of children.
    for (CdmInheritanceLink& link : child.ParentLinks()) {
        if (link.Inheritance() == &inheritance) return &link;
    }
    return nullptr;
}

}  // namespace qv
