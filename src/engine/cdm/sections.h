// The sections of a conceptual model file. Each list of columns serves writing, loading, pasting and merging.
#pragma once

#include <cstdint>

#include "engine/cdm/objects.h"
#include "engine/modelkit/model_fields.h"

namespace qv {

// An inheritance root has no row. Its connector names it by this number, made from its inheritance's id.
constexpr int32_t CdmStoredRootId(int32_t inheritanceId) {
    // The sum is unsigned so that a large id wraps instead of overflowing a signed integer. Id 25
    // gives 10000025.
    constexpr uint32_t kRootIdOffset = 10'000'000;
    return static_cast<int32_t>(static_cast<uint32_t>(inheritanceId) + kRootIdOffset);
}

// Bound to MdlModel, not CdmModel, so the columns can only be members that the general model has.
inline constexpr auto kCdmModelSection = MakeSection<MdlModel>("VXTMODL", kModelHeadFields, kModelTailFields);

inline constexpr auto kCdmDomainSection = MakeSection<CdmDomain>("VXTDOMN", kDomainFields);

// clang-format off
inline constexpr auto kCdmDataItemSection = MakeSection<CdmDataItem>("VXTINFO",
    IdentityFields("INFO"), kModelKeyField, kTextFields<CdmDataItem>,
    Field{"DOMN", &CdmDataItem::domain},
    kValueFields, kNumberField);

// NBRC and GENE hold real members here, unlike the columns of the same names in the relationship
// section.
inline constexpr auto kCdmEntitySection = MakeSection<CdmEntity>("VXTENTT",
    IdentityFields("ENTT"), kModelKeyField, kTextFields<CdmEntity>,
    Field{"NBRC", &CdmEntity::occurrences},
    Field{"GENE", &CdmEntity::generate},
    kNumberField);

// Columns ending in 1 describe the direction from ENTT1 to ENTT2, those ending in 2 the way back.
// With MANY1 true and MAND2 true, an occurrence of entity 1 may have many of entity 2, and each of
// entity 2 must have one of entity 1. NBRC and GENE have no member behind them: their getters give
// 0 and true for every relationship.
inline constexpr auto kCdmRelationshipSection = MakeSection<CdmRelationship>("VXTRLSH",
    IdentityFields("RLSH"), kTextFields<CdmRelationship>, kNumberField, End1Field("ENTT1"), End2Field("ENTT2"),
    Field{"NAME1", &CdmRelationship::role1},
    Field{"MANY1", &CdmRelationship::many1},
    Field{"MAND1", &CdmRelationship::mandatory1},
    Field{"NAME2", &CdmRelationship::role2},
    Field{"MANY2", &CdmRelationship::many2},
    Field{"MAND2", &CdmRelationship::mandatory2},
    Field{"RELT", &CdmRelationship::dependent},
    Field{"NBRC", Property{[](const CdmRelationship&) { return 0; }}},
    Field{"GENE", Property{[](const CdmRelationship&) { return true; }}});

// The row refers to its data item through INFO and has no name of its own. The number field keeps
// the attribute's position in its entity.
inline constexpr auto kCdmEntityAttributeSection = MakeSection<CdmEntityAttribute>("VXTPENT",
    IdentityFields("PENT"), End1Field("ENTT"), End2Field("INFO"),
    Field{"IDTF", &CdmEntityAttribute::identifier},
    Field{"MAND", &CdmEntityAttribute::mandatory},
    Field{"DISP", &CdmEntityAttribute::displayed},
    kNumberField);

// Only the parent end is a column. The other end is the root, which has no row, so a reader of
// these rows has to supply it. INHA false means that the children inherit the identifier only.
inline constexpr auto kCdmInheritanceSection = MakeSection<CdmInheritance>("VXTINHR",
    IdentityFields("INHR"), End1Field("ENTT"), kNameField,
    Field{"LABL", &CdmInheritance::label},
    kDescriptionField, kAnnotationField,
    Field{"EXCL", &CdmInheritance::exclusive},
    Field{"INHA", &CdmInheritance::inheritAll},
    Field{"SATN", &CdmInheritance::specifierName},
    Field{"SATC", &CdmInheritance::specifierCode},
    Field{"DTTP", &CdmInheritance::specifierType},
    Field{"MLEN", &CdmInheritance::specifierLength});

// ENTT is the child here, whereas in the inheritance section it is the parent.
inline constexpr auto kCdmInheritanceLinkSection = MakeSection<CdmInheritanceLink>("VXTLINH",
    IdentityFields("LINH"), End1Field("INHR"), End2Field("ENTT"));

// The number field keeps the rule's position among the rules.
inline constexpr auto kCdmRuleSection = MakeSection<CdmRule>("VXTRULE", kRuleFields, kNumberField);

// The association notation is read but never written.

inline constexpr auto kCdmAssociationSection = MakeSection<CdmAssociation>("VXTASSC",
    IdentityFields("ASSC"), kModelKeyField, kTextFields<CdmAssociation>,
    Field{"NBRC", &CdmAssociation::occurrences},
    Field{"GENE", &CdmAssociation::generate},
    kNumberField);

// The name column is the entity's role. CMIN and CMAX are characters, '0' or '1' and '1' or 'n',
// not numbers. RELT is the identifying flag.
inline constexpr auto kCdmLinkSection = MakeSection<CdmLink>("VXTLINK",
    IdentityFields("LINK"), kNameField, End1Field("ENTT"), End2Field("ASSC"),
    Field{"CMIN", &CdmLink::minCardinality},
    Field{"CMAX", &CdmLink::maxCardinality},
    Field{"RELT", &CdmLink::identifying},
    kNumberField);

// There is no IDTF column, because an association's attribute cannot be an identifier.
inline constexpr auto kCdmAssociationAttributeSection = MakeSection<CdmAssociationAttribute>("VXTPASS",
    IdentityFields("PASS"), End1Field("ASSC"), End2Field("INFO"),
    Field{"MAND", &CdmAssociationAttribute::mandatory},
    Field{"DISP", &CdmAssociationAttribute::displayed},
    kNumberField);
// clang-format on

}  // namespace qv
