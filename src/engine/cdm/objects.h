// The objects of a conceptual model.
//
// Entities are joined by relationships and inheritances. Associations, their links and their attributes are an older
// notation: files of the earlier producer hold them, and reading converts them into entities and relationships.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/cdm/texts.h"
#include "engine/modelkit/business_rule.h"
#include "engine/modelkit/data_model.h"

namespace qv {

inline constexpr std::string_view kCdmFamily = "MCD";
inline constexpr int32_t kCdmAssociationNotation = 1;
inline constexpr int32_t kCdmRelationshipNotation = 5;

class CdmAssociationAttribute;
class CdmEntityAttribute;
class CdmInheritance;
class CdmInheritanceLink;
class CdmLink;
class CdmRelationship;

// An object that leaves its business rules when it is deleted.
template <typename Base>
class CdmRuleTarget : public Base {
protected:
    void OnDelete() override {
        RulDetachObject(*this);
        ObjDeleteDefault(*this);
    }
};

class CdmModel : public DataModel {
public:
    static constexpr ObjClassDesc kClass{
        .id = 1, .family = kCdmFamily, .name = text::kCdmModel, .shortName = text::kCdmModelShort};
};

class CdmDomain : public Domain {
public:
    static constexpr ObjClassDesc kClass{
        .id = 2, .family = kCdmFamily, .name = text::kCdmDomain, .shortName = text::kCdmDomainShort};
};

class CdmDataItem : public CdmRuleTarget<ObjHeader>, public ValueSpec {
public:
    static constexpr ObjClassDesc kClass{.id = 3,
                                         .family = kCdmFamily,
                                         .name = text::kCdmDataItem,
                                         .shortName = text::kCdmDataItemShort,
                                         .masculine = false};

    LabelText label;
    Handle<CdmDomain> domain;

protected:
    void OnRelease() override { ReleaseTexts(); }
};

class CdmEntity : public CdmRuleTarget<ObjHeader> {
public:
    static constexpr ObjClassDesc kClass{.id = 4,
                                         .family = kCdmFamily,
                                         .name = text::kCdmEntity,
                                         .shortName = text::kCdmEntityShort,
                                         .masculine = false,
                                         .startsWithVowel = true,
                                         .inSubModels = true};

    // In their order, identifier attributes first.
    ObjList<CdmEntityAttribute> Attributes() const;
    // At either end; a reflexive one is listed once.
    ObjList<CdmRelationship> Relationships() const;
    // The inheritances of which it is the parent, and the links by which it is a child.
    ObjList<CdmInheritance> Inheritances() const;
    ObjList<CdmInheritanceLink> ParentLinks() const;

    LabelText label;
    int32_t occurrences = 0;
    bool generate = true;  // Whether it gives a table.
};

class CdmAssociation : public CdmRuleTarget<ObjHeader> {
public:
    static constexpr ObjClassDesc kClass{.id = 5,
                                         .family = kCdmFamily,
                                         .name = text::kCdmAssociation,
                                         .shortName = text::kCdmAssociationShort,
                                         .notation = kCdmAssociationNotation,
                                         .masculine = false,
                                         .startsWithVowel = true,
                                         .inSubModels = true};

    ObjList<CdmAssociationAttribute> Attributes() const;
    ObjList<CdmLink> Links() const;

    LabelText label;
    int32_t occurrences = 0;
    bool generate = false;
};

// Ties an entity to an association. Its name is the entity's role.
class CdmLink : public CdmRuleTarget<ObjLink> {
public:
    static constexpr ObjClassDesc kClass{.id = 6,
                                         .family = kCdmFamily,
                                         .name = text::kCdmLink,
                                         .shortName = text::kCdmLinkShort,
                                         .notation = kCdmAssociationNotation,
                                         .inSubModels = true};

    CdmEntity* Entity() const { return End1<CdmEntity>(); }
    CdmAssociation* Association() const { return End2<CdmAssociation>(); }

    char minCardinality = '0';  // '0' or '1'
    char maxCardinality = 'n';  // '1' or 'n'
    bool identifying = false;   // The entity is identified through the association.
};

class CdmRelationship : public CdmRuleTarget<ObjLink> {
public:
    static constexpr ObjClassDesc kClass{.id = 7,
                                         .family = kCdmFamily,
                                         .name = text::kCdmRelationship,
                                         .shortName = text::kCdmRelationshipShort,
                                         .notation = kCdmRelationshipNotation,
                                         .masculine = false,
                                         .inSubModels = true};

    CdmEntity* Entity1() const { return End1<CdmEntity>(); }
    CdmEntity* Entity2() const { return End2<CdmEntity>(); }

    LabelText label;
    // From entity 1 to entity 2: an occurrence of entity 1 may have many, or must have one, of entity 2.
    NameText role1;
    bool many1 = true;
    bool mandatory1 = false;
    // From entity 2 to entity 1.
    NameText role2;
    bool many2 = false;
    bool mandatory2 = false;
    bool dependent = false;  // Entity 2 is identified through entity 1.
};

// `number` is its position in its entity, as last saved.
class CdmEntityAttribute : public ObjLink {
public:
    static constexpr ObjClassDesc kClass{.id = 8,
                                         .family = kCdmFamily,
                                         .name = text::kCdmEntityAttribute,
                                         .shortName = text::kCdmEntityAttributeShort,
                                         .plural = text::kCdmEntityAttributes,
                                         .masculine = false,
                                         .startsWithVowel = true};

    CdmEntity* Entity() const { return End1<CdmEntity>(); }
    CdmDataItem* DataItem() const { return End2<CdmDataItem>(); }

    bool identifier = false;
    bool mandatory = false;
    bool displayed = true;
};

class CdmAssociationAttribute : public ObjLink {
public:
    static constexpr ObjClassDesc kClass{.id = 9,
                                         .family = kCdmFamily,
                                         .name = text::kCdmAssociationAttribute,
                                         .shortName = text::kCdmAssociationAttributeShort,
                                         .plural = text::kCdmAssociationAttributes,
                                         .notation = kCdmAssociationNotation,
                                         .masculine = false,
                                         .startsWithVowel = true};

    CdmAssociation* Association() const { return End1<CdmAssociation>(); }
    CdmDataItem* DataItem() const { return End2<CdmDataItem>(); }

    bool mandatory = false;
    bool displayed = true;
};

// Carries the connector from the parent entity to the inheritance symbol. Files have no row for it.
class CdmInheritanceRoot : public ObjLink {
public:
    static constexpr ObjClassDesc kClass{.id = 12,
                                         .family = kCdmFamily,
                                         .name = text::kCdmInheritanceRoot,
                                         .shortName = text::kCdmInheritanceRootShort,
                                         .plural = text::kCdmInheritanceRoots,
                                         .masculine = false,
                                         .startsWithVowel = true,
                                         .inSubModels = true,
                                         .saveMembership = false};

    CdmEntity* Parent() const { return End1<CdmEntity>(); }
};

class CdmInheritance : public CdmRuleTarget<ObjLink> {
public:
    static constexpr ObjClassDesc kClass{.id = 10,
                                         .family = kCdmFamily,
                                         .name = text::kCdmInheritance,
                                         .shortName = text::kCdmInheritanceShort,
                                         .startsWithVowel = true,
                                         .inSubModels = true};

    CdmEntity* Parent() const { return End1<CdmEntity>(); }
    CdmInheritanceRoot* Root() const { return End2<CdmInheritanceRoot>(); }
    ObjList<CdmInheritanceLink> ChildLinks() const;

    LabelText label;
    bool exclusive = false;
    bool inheritAll = true;  // Otherwise the children inherit the identifier only.
    // The specifying attribute, which tells the children apart.
    NameText specifierName;
    NameText specifierCode;
    NameText specifierType;
    int32_t specifierLength = 0;
};

class CdmInheritanceLink : public ObjLink {
public:
    static constexpr ObjClassDesc kClass{.id = 11,
                                         .family = kCdmFamily,
                                         .name = text::kCdmInheritanceLink,
                                         .shortName = text::kCdmInheritanceLinkShort,
                                         .plural = text::kCdmInheritanceLinks,
                                         .startsWithVowel = true,
                                         .inSubModels = true};

    CdmInheritance* Inheritance() const { return End1<CdmInheritance>(); }
    CdmEntity* Child() const { return End2<CdmEntity>(); }
};

// `number` is its position among the rules, as last saved.
class CdmRule : public BusinessRule {
public:
    static constexpr ObjClassDesc kClass{.id = 13,
                                         .family = kCdmFamily,
                                         .name = text::kCdmRule,
                                         .shortName = text::kCdmRuleShort,
                                         .plural = text::kCdmRules,
                                         .masculine = false};
};

void CdmRegisterObjectClasses();

// Objects are made in the root of the given model.
std::unique_ptr<CdmModel> CdmCreateModel();
CdmDomain& CdmCreateDomain(MdlModel& model);
CdmDataItem& CdmCreateDataItem(MdlModel& model);
CdmEntity& CdmCreateEntity(MdlModel& model);
CdmAssociation& CdmCreateAssociation(MdlModel& model);
CdmLink& CdmCreateLink(MdlModel& model, CdmEntity& entity, CdmAssociation& association);
CdmRelationship& CdmCreateRelationship(MdlModel& model, CdmEntity& entity1, CdmEntity& entity2);
CdmEntityAttribute& CdmCreateEntityAttribute(MdlModel& model, CdmEntity& entity, CdmDataItem& item);
CdmAssociationAttribute& CdmCreateAssociationAttribute(MdlModel& model, CdmAssociation& association, CdmDataItem& item);
CdmInheritanceRoot& CdmCreateInheritanceRoot(MdlModel& model, CdmEntity& parent);
CdmInheritance& CdmCreateInheritance(MdlModel& model, CdmEntity& parent, CdmInheritanceRoot& root);
// With a new root.
CdmInheritance& CdmCreateInheritance(MdlModel& model, CdmEntity& parent);
CdmInheritanceLink& CdmCreateInheritanceLink(MdlModel& model, CdmInheritance& inheritance, CdmEntity& child);
CdmRule& CdmCreateRule(MdlModel& model);

// Moves an identifier attribute ahead of its entity's other attributes, behind the identifiers that are there.
void CdmOrderIdentifierAttribute(CdmEntity& entity, CdmEntityAttribute& attribute);
// Swaps the two entities with their roles and cardinalities. A dependent relationship stays dependent.
void CdmReverseRelationship(CdmRelationship& relationship);

CdmInheritance* CdmGetRootInheritance(const CdmInheritanceRoot& root);
CdmLink* CdmFindEntityLink(const CdmEntity& entity, const CdmAssociation& association);
CdmInheritanceLink* CdmFindInheritanceLink(const CdmInheritance& inheritance, const CdmEntity& child);

// The entity's or association's attribute on a data item, or null.
template <typename Attribute>
Attribute* CdmFindAttribute(const ObjHeader& owner, const CdmDataItem& item) {
    for (Attribute& attribute : ObjDependants<Attribute>(owner)) {
        if (attribute.DataItem() == &item) return &attribute;
    }
    return nullptr;
}

}  // namespace qv
