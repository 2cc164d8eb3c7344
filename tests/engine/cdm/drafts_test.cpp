/*
 * Edits model objects through drafts and checks what reaches the real object. A test builds
 * objects, opens a draft on one of them, changes its fields and hands both to the matching apply
 * call, which returns an empty verdict on success and a message on refusal. The rules for sharing
 * data items between entities are checked directly, without a draft.
 */
#include "engine/cdm/drafts.h"

#include "engine/cdm/attributes.h"
#include "engine/cdm/placement.h"
#include "engine/modelkit/model_definition.h"
#include "support/cdm_diagram.h"
#include "support/test_host.h"

namespace qv {
namespace {

class CdmDraftTest : public HostTest, protected CdmDiagram {};

// A set verdict is a refusal, so 0 means that the edit was accepted.
int IdOf(const Verdict& verdict) {
    return verdict ? verdict->message.id : 0;
}

TEST_F(CdmDraftTest, ADependentFirstEntityTurnsTheRelationshipAndItsConnectorRound) {
    CdmRelationship& relationship = build.Relationship("holds", "Line", "Order").Roles("is in", "holds");
    CdmPlaceMissingSymbols(document);
    CdmRelationshipDraft draft(relationship);
    // The two sides cannot both be dependent: the second call marks Line's side and clears the
    // flag just set on Order's.
    CdmRlshSetDependent(draft.from2, draft.from1, true);
    CdmRlshSetDependent(draft.from1, draft.from2, true);
    EXPECT_FALSE(draft.from2.dependent);
    ASSERT_FALSE(CdmApplyRelationship(relationship, draft));

    // Applying puts the dependent entity second, so Line moves from entity 1 to entity 2 and takes
    // its role "is in" along. A fresh draft shows what was stored, not what was typed.
    const CdmRelationshipDraft reopened(relationship);
    EXPECT_EQ(relationship.Entity2()->Name(), "Line");
    EXPECT_TRUE(reopened.from2.dependent && reopened.from2.IsExactlyOne() && reopened.from1.many);
    EXPECT_EQ(reopened.from2.role, "is in");
    const LnkSymbol& connector = *SymbolOf<CdmRelationship>("holds")->AsLink();
    EXPECT_EQ(connector.End(), SymbolOf("Line"));
    EXPECT_EQ(connector.Arrow(LnkPlace::End)->style, kArrowDependentMandatory);
}

TEST_F(CdmDraftTest, RelationshipsMayShareANameButEntitiesMayNot) {
    build.Relationship("has", "Client", "Order");
    CdmRelationship& other = build.Relationship("lists", "Order", "Line");
    CdmRelationshipDraft draft(other);
    draft.name = "has";
    // The shared name alone passes. Typing the code HAS as well is what brings the refusal.
    EXPECT_FALSE(CdmApplyRelationship(other, draft));
    draft.code = "HAS";
    EXPECT_EQ(IdOf(CdmApplyRelationship(other, draft)), 26505);

    CdmEntity& order = build.Entity("Order");
    CdmEntityDraft renamed(order);
    // Differs from "Client" only in case and is still refused, and the refusal leaves the entity's
    // name as it was.
    renamed.name = "CLIENT";
    EXPECT_EQ(IdOf(CdmApplyEntity(order, renamed)), 26504);
    EXPECT_EQ(order.Name(), "Order");
}

TEST_F(CdmDraftTest, MixedChildrenStayMixedUntilGenerateChildrenIsChanged) {
    CdmInheritance& kind = build.Inheritance("Kind", "Client", {"Person", "Company"});
    build.Entity("Company")->generate = false;
    CdmInheritanceDraft draft(kind);
    draft.name = "Legal form";
    CdmApplyInheritance(kind, draft);
    EXPECT_EQ(kind.Code(), "LEGAL_FORM");
    EXPECT_FALSE(build.Entity("Company")->generate);

    // After the pass with false both children are off, so the pass with true has to change both.
    for (const bool generate : {false, true}) {
        draft.generateChildren = generate;
        CdmApplyInheritance(kind, draft);
        for (const CdmEntity& child : CdmChildrenOf(kind)) EXPECT_EQ(child.generate, generate);
    }
}

TEST_F(CdmDraftTest, AnIdentifierBelongsToOneEntity) {
    const CdmEntity& client = build.Entity("Client").Id("Client no").Attribute("Name");
    const CdmDataItem& number = build.DataItem("Client no");
    const CdmDataItem& name = build.DataItem("Name");
    EXPECT_EQ(IdOf(CdmCheckAttributeUse(number, false, {})), 1502);
    EXPECT_EQ(IdOf(CdmCheckAttributeUse(name, true, {})), 1503);
    EXPECT_FALSE(CdmCheckAttributeUse(name, false, {}));
    // The same use as an identifier passes once Client's own attributes are handed in, as they no
    // longer count against it.
    EXPECT_FALSE(CdmCheckAttributeUse(number, true, ObjSet(client.Attributes())));
    // Name heads the list although "Client no" was made before it: an identifier is not offered
    // for sharing.
    EXPECT_EQ(CdmShareableDataItems(document.model).First(), &name);
}

TEST_F(CdmDraftTest, TheProjectIsOptionalAndCompletedFromItsCode) {
    ModelDraft draft(document.model);
    draft.project = {};
    EXPECT_FALSE(MdlApplyDefinition(document.model, draft));
    // Only the code is typed, and the name is made from it in lower case.
    draft.project.code = "SALES";
    EXPECT_FALSE(MdlApplyDefinition(document.model, draft));
    EXPECT_EQ(document.model.projectName, "sales");
}

}  // namespace
}  // namespace qv
