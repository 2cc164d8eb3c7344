// What the property dialogs of conceptual objects edit, and how each draft is checked and stored. Storing marks the
// object modified and redraws its symbols; after a refusal nothing has changed.
#pragma once

#include "engine/cdm/objects.h"
#include "engine/core/refusal.h"
#include "engine/diagram/drawing/view.h"

namespace qv {

inline constexpr int32_t kCdmMaxOccurrences = 99'999'999;

struct CdmEntityDraft : NameAndCode {
    explicit CdmEntityDraft(const CdmEntity& entity);

    LabelText label;
    int32_t occurrences;
    bool generate;
};

[[nodiscard]] Verdict CdmApplyEntity(CdmEntity& entity, CdmEntityDraft& draft);

// The point form is that of the symbol in the diagram of `model`.
struct CdmAssociationDraft : NameAndCode {
    CdmAssociationDraft(const CdmAssociation& association, const MdlModel& model);

    LabelText label;
    int32_t occurrences;
    bool asPoint;
};

[[nodiscard]] Verdict CdmApplyAssociation(CdmAssociation& association, const MdlModel& model,
                                          CdmAssociationDraft& draft);

// A relationship as seen from one of its entities towards the other.
struct CdmDirection {
    NameText role;
    bool many = false;
    bool mandatory = false;
    bool dependent = false;  // This entity is identified through the other.

    bool IsExactlyOne() const { return !many && mandatory; }
};

struct CdmRelationshipDraft : NameAndCode {
    explicit CdmRelationshipDraft(const CdmRelationship& relationship);

    CdmDirection from1;
    CdmDirection from2;
};

// A dependent entity has exactly one of the other, which has many of it and cannot depend on it in turn.
void CdmRlshSetDependent(CdmDirection& direction, CdmDirection& opposite, bool dependent);
// A one-to-one relationship may be mandatory in one direction only.
bool CdmRlshMayBeMandatory(const CdmDirection& direction, const CdmDirection& opposite);
// When entity 1 is the dependent one, the relationship is turned round.
[[nodiscard]] Verdict CdmApplyRelationship(CdmRelationship& relationship, CdmRelationshipDraft& draft);
// Fills the view with the two entities and the connector that the draft would give them.
void CdmRlshDrawPreview(GrvView& view, std::string_view entity1, std::string_view entity2,
                        const CdmRelationshipDraft& draft);

struct CdmInheritanceDraft {
    explicit CdmInheritanceDraft(const CdmInheritance& inheritance);

    NameText name;  // The code follows from it.
    LabelText label;
    bool exclusive;
    bool inheritAll;
    bool generateParent;
    bool generateChildren;
    NameAndCode specifier;
    NameText specifierType;
    int32_t specifierLength;
};

ObjList<CdmEntity> CdmChildrenOf(const CdmInheritance& inheritance);
bool CdmGeneratesAnyChild(const CdmInheritance& inheritance);
// The specifying attribute may be left out altogether.
[[nodiscard]] Verdict CdmCheckSpecifier(CdmInheritanceDraft& draft);
// Children that differ among themselves stay so, unless the draft has changed `generateChildren`.
void CdmApplyInheritance(CdmInheritance& inheritance, const CdmInheritanceDraft& draft);

}  // namespace qv
