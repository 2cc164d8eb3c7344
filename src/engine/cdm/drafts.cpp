/*
 * Copies the properties of objects into drafts that can be edited apart from them, and writes the
 * drafts back. Where an apply function returns a verdict, it makes its checks before it writes to
 * the object, so a refusal leaves no half-applied draft. CdmApplyInheritance checks nothing
 * itself, so CdmCheckSpecifier has to be called before it. The relationship functions also keep
 * dependence and cardinalities consistent and draw a preview from the draft alone.
 */
#include "engine/cdm/drafts.h"

#include <algorithm>

#include "engine/cdm/connectors.h"
#include "engine/cdm/symbols.h"
#include "engine/core/naming.h"
#include "engine/diagram/symbols/object_symbols.h"
#include "engine/diagram/symbols/shapes.h"

namespace qv {
namespace {

constexpr int32_t kPreviewMargin = 300;
constexpr GeoSize kPreviewTitlePadding{600, 300};

// False also when the model has no symbol for the association.
bool IsShownAsPoint(const CdmAssociation& association, const MdlModel& model) {
    const auto* symbol = SymCast<CdmAssociationSymbol>(ObjFindSymbol(association, model));
    return symbol && symbol->IsPoint();
}

// Marks the entity only on a real change, so applying an inheritance draft does not touch entities
// that stay as they were.
void SetGenerate(CdmEntity& entity, bool generate) {
    if (std::exchange(entity.generate, generate) != generate) ObjMarkModified(entity);
}

// At the end of the entity that `own` starts from.
int32_t EndShape(const CdmDirection& own, const CdmDirection& towards) {
    // The shape at an entity tells how many of it the other has, which is the opposite direction's
    // cardinality. If from1 is many and from2 exactly one, the start shows exactly one and the end
    // shows many. Only the dependence is the entity's own.
    return CdmEndShape(towards.mandatory, towards.many, own.dependent);
}

void DrawPreviewEntity(GrvView& view, const SymRectangle& box, std::string_view name, const FntFont& font) {
    GeoRect title = box.rect;
    // Heights are subtracted from the top because y grows upwards here.
    GeoRectSetBottom(title, GeoRectTop(title) - GrvTextHeight(view, font, name) - kPreviewTitlePadding.height);
    SymDraw(view, box);
    SymDraw(view, SymText(title, name, font));
    SymDraw(view, SymLine({GeoRectLeft(title), GeoRectBottom(title)}, {GeoRectRight(title), GeoRectBottom(title)}));
}

}  // namespace

CdmEntityDraft::CdmEntityDraft(const CdmEntity& entity)
    : NameAndCode(entity), label(entity.label), occurrences(entity.occurrences), generate(entity.generate) {}

Verdict CdmApplyEntity(CdmEntity& entity, CdmEntityDraft& draft) {
    if (Verdict refusal = ObjCheckNameAndCode(entity, draft)) return refusal;
    ObjSetNameAndCode(entity, draft);
    entity.label = draft.label;
    entity.occurrences = draft.occurrences;
    entity.generate = draft.generate;
    ObjRedrawSymbols(entity);
    ObjMarkModified(entity);
    return std::nullopt;
}

CdmAssociationDraft::CdmAssociationDraft(const CdmAssociation& association, const MdlModel& model)
    : NameAndCode(association),
      label(association.label),
      occurrences(association.occurrences),
      asPoint(IsShownAsPoint(association, model)) {}

Verdict CdmApplyAssociation(CdmAssociation& association, const MdlModel& model, CdmAssociationDraft& draft) {
    if (Verdict refusal = NamCheckCodeField(draft.code)) return refusal;
    if (Verdict refusal = ObjCheckCodeUnique(association, draft.code)) return refusal;
    ObjSetNameAndCode(association, draft);
    association.label = draft.label;
    association.occurrences = draft.occurrences;
    // Whether it is a point is read from the symbol in this model, so the symbol is changed only
    // when the draft differs from what is shown there.
    if (draft.asPoint != IsShownAsPoint(association, model)) {
        (draft.asPoint ? CdmShowAssociationAsPoint : CdmShowAssociationInFull)(association, model);
    }
    ObjRedrawSymbols(association);
    ObjMarkModified(association);
    return std::nullopt;
}

CdmRelationshipDraft::CdmRelationshipDraft(const CdmRelationship& relationship)
    : NameAndCode(relationship),
      from1{relationship.role1, relationship.many1, relationship.mandatory1},
      from2{relationship.role2, relationship.many2, relationship.mandatory2} {
    // The object has a single flag, which always means entity 2, so it goes to from2. If it is
    // set, the call also forces the matching cardinalities on the draft, whatever was stored.
    CdmRlshSetDependent(from2, from1, relationship.dependent);
}

// A dependent entity has exactly one of the other, which may have many of it, and only one side
// can be dependent. Clearing the flag leaves the cardinalities as they are.
void CdmRlshSetDependent(CdmDirection& direction, CdmDirection& opposite, bool dependent) {
    direction.dependent = dependent;
    if (!dependent) return;
    direction.many = false;
    direction.mandatory = true;
    opposite.many = true;
    opposite.dependent = false;
}

// Says no only when this direction is not many and the opposite is exactly one already; otherwise
// both sides could end up as exactly one.
bool CdmRlshMayBeMandatory(const CdmDirection& direction, const CdmDirection& opposite) {
    return direction.many || !opposite.IsExactlyOne();
}

Verdict CdmApplyRelationship(CdmRelationship& relationship, CdmRelationshipDraft& draft) {
    if (Verdict refusal = NamCheckNameAndCode(draft)) return refusal;
    if (Verdict refusal = ObjCheckCodeUnique(relationship, draft.code)) return refusal;
    ObjSetNameAndCode(relationship, draft);
    relationship.role1 = draft.from1.role;
    relationship.many1 = draft.from1.many;
    relationship.mandatory1 = draft.from1.mandatory;
    relationship.role2 = draft.from2.role;
    relationship.many2 = draft.from2.many;
    relationship.mandatory2 = draft.from2.mandatory;
    relationship.dependent = draft.from1.dependent || draft.from2.dependent;
    // The stored flag can only name entity 2. If the draft makes entity 1 dependent, the
    // relationship is turned round, which has to come after the fields above are written, as they
    // still follow the old direction.
    CdmUpdateRelationshipSymbols(relationship, draft.from1.dependent);
    ObjMarkModified(relationship);
    return std::nullopt;
}

void CdmRlshDrawPreview(GrvView& view, std::string_view entity1, std::string_view entity2,
                        const CdmRelationshipDraft& draft) {
    // Only the face comes from the settings; the size and style are fixed, so an unusual entity
    // font does not upset the layout.
    const FntFont font = FntGetFont({FntReadSetting(kCdmEntityNameFontKey).face, kDefaultFontSize, FntStyle::Normal});
    const auto widthOf = [&](std::string_view name) {
        return GrvTextExtent(view, font, name).width + kPreviewTitlePadding.width;
    };
    const GeoRect area = GeoRectInflate(GeoRectNormalize(GrvShownArea(view)), -kPreviewMargin, -kPreviewMargin);
    SymRectangle left(area);
    SymRectangle right(area);
    // Both boxes start as the whole area and are cut to the width of their names, one from each
    // side. That must happen before the connector is made between them.
    GeoRectSetRight(left.rect, GeoRectLeft(area) + widthOf(entity1));
    GeoRectSetLeft(right.rect, GeoRectRight(area) - widthOf(entity2));

    LnkSymbol connector(left, right, {});
    LnkSetArrow(connector, LnkPlace::Start, EndShape(draft.from1, draft.from2));
    LnkSetArrow(connector, LnkPlace::End, EndShape(draft.from2, draft.from1));
    LnkUpdateGeometry(connector);
    // Drawn first, so that the entities lie over the ends of the line.
    SymDraw(view, connector);
    DrawPreviewEntity(view, left, entity1, font);
    DrawPreviewEntity(view, right, entity2, font);
}

CdmInheritanceDraft::CdmInheritanceDraft(const CdmInheritance& inheritance)
    : name(inheritance.Name()),
      label(inheritance.label),
      exclusive(inheritance.exclusive),
      inheritAll(inheritance.inheritAll),
      generateParent(inheritance.Parent()->generate),
      generateChildren(CdmGeneratesAnyChild(inheritance)),
      specifierType(inheritance.specifierType),
      specifierLength(inheritance.specifierLength) {
    specifier.name = inheritance.specifierName;
    specifier.code = inheritance.specifierCode;
}

ObjList<CdmEntity> CdmChildrenOf(const CdmInheritance& inheritance) {
    ObjList<CdmEntity> children;
    for (const CdmInheritanceLink& link : inheritance.ChildLinks()) {
        if (const CdmEntity* child = link.Child()) children.Append(*child);
    }
    return children;
}

bool CdmGeneratesAnyChild(const CdmInheritance& inheritance) {
    // One generated child is enough, and without children the answer is no.
    return std::ranges::any_of(CdmChildrenOf(inheritance), &CdmEntity::generate);
}

Verdict CdmCheckSpecifier(CdmInheritanceDraft& draft) {
    NamFillNameOrCode(draft.specifier);
    // A name still empty after the filling means that there is no specifier, which is allowed.
    return draft.specifier.name.empty() ? std::nullopt : NamCheckNameAndCode(draft.specifier);
}

void CdmApplyInheritance(CdmInheritance& inheritance, const CdmInheritanceDraft& draft) {
    ObjSetName(inheritance, draft.name);
    // The draft has no code for the inheritance itself; it is derived from the name each time.
    ObjSetCode(inheritance, NamFixCode(draft.name));
    inheritance.label = draft.label;
    inheritance.specifierName = draft.specifier.name;
    inheritance.specifierCode = draft.specifier.code;
    inheritance.specifierType = draft.specifierType;
    inheritance.specifierLength = draft.specifierLength;
    inheritance.inheritAll = draft.inheritAll;
    SetGenerate(*inheritance.Parent(), draft.generateParent);
    // One flag stands for all children, so it is compared with whether any is generated. If one of
    // two is and the draft still says yes, the mixture stays; a no clears both, and a yes where
    // none was generated sets both.
    if (draft.generateChildren != CdmGeneratesAnyChild(inheritance)) {
        for (CdmEntity& child : CdmChildrenOf(inheritance)) SetGenerate(child, draft.generateChildren);
    }
    if (std::exchange(inheritance.exclusive, draft.exclusive) != draft.exclusive) ObjRedrawSymbols(inheritance);
    ObjMarkModified(inheritance);
}

}  // namespace qv
