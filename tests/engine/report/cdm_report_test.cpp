/*
 * Builds a small conceptual model, writes its report as text and searches the pages for what must
 * and must not be there. The fixture's constructor fills the model, each test picks sections
 * through the report settings, and Write() runs the report and checks its one message. Some tests
 * then change the settings or the model and write again, so a later report replaces the text that
 * is searched. Checks on whole sections cut the text between two headings and therefore depend on
 * the order of the sections.
 */
#include <gtest/gtest.h>

#include "engine/cdm/file.h"
#include "engine/diagram/document/sub_models.h"
#include "model_report_test.h"
#include "support/cdm_diagram.h"

namespace qv {
namespace {

class ConceptualReport : public ModelReportTest {
protected:
    ConceptualReport() {
        ObjSetName(model, "Shop");
        ObjSetCode(model, "SHOP");
        model.author = "Ann";
        CdmEntity& client = shop.build.Entity("Client").Id("Client no").Attribute("Name", "A30").Mandatory();
        shop.build.Entity("Order").Id("Order no").Attribute("Day", "D");
        shop.build.Relationship("places", "Client", "Order").Roles("orders", "is placed by");
        shop.build.Inheritance("Kind", "Client", {"Person", "Company"});
        // The brace, backslash and percent sign are characters that a template could take for its
        // own; the report has to print them unchanged.
        client.label = "a{b\\c 50%";
        client.description = "Buys things.";
        shop.build.Find<CdmEntity>("Order")->annotation = "Kept for ten years.";
        CdmDataItem& name = *shop.build.Find<CdmDataItem>("Name");
        // Percent signs around B look like a variable reference, so an expansion of this value
        // would show in the output.
        name.EditChecks().minimum = "'A%B%'";
        name.domain = &shop.build.Domain("Text", "A30");
        shop.build.Rule("Known clients", {&client});
    }

    CdmModel& Write() {
        EXPECT_TRUE(RptWriteCdmReport(settings, cdm, model));
        // Taking the boxes also clears them: a test that calls Write() twice expects a single
        // 22317 each time.
        EXPECT_EQ(TakeBoxes(), BoxIds{22317});
        return static_cast<CdmModel&>(model);
    }

    // Has to stay declared above model, which is bound to a part of it during construction.
    CdmDiagram shop;
    MdlModel& model = shop.document.model;
    RptModelSettings cdm{RptModelKind::Conceptual};
};

TEST_F(ConceptualReport, EverySectionHasItsHeadingAndItsPageInTheContents) {
    SwitchAll(cdm, true);
    Write();
    const std::string body = Written();
    for (const std::string_view heading : {"Documentation of",
                                           "Conceptual Data Model",
                                           "Shop",
                                           "Project Name",
                                           "List of Business Rules",
                                           "List of Domains",
                                           "List of Data items",
                                           "List of Entities",
                                           "List of Relationships",
                                           "Business Rule Card",
                                           "Domain Card",
                                           "Data item Card",
                                           "Entity Card",
                                           "Relationship Card",
                                           "Inheritance Card",
                                           "Annotation",
                                           "Table of contents",
                                           "Entity1 --> Entity2",
                                           "Generation Mode",
                                           "Check parameters:",
                                           "Business Rules:"}) {
        EXPECT_NE(body.find(heading), std::string::npos) << heading;
    }
    // The fixture builds no association, so its card heading is absent although every switch is
    // on.
    EXPECT_EQ(body.find("Association Card"), std::string::npos);
    // The label and the check value as they stand, though the engine expands the report's own templates.
    EXPECT_NE(body.find("a{b\\c 50%"), std::string::npos);
    EXPECT_NE(body.find("'A%B%'"), std::string::npos);
    EXPECT_NE(body.find("(orders)"), std::string::npos);
    // Only entries with a Roman numeral are counted, so the 13 are the top-level sections.
    ExpectContentsMatchPages(13);
    EXPECT_NE(Written().find("I. Model Card"), std::string::npos);
}

TEST_F(ConceptualReport, ASubModelReportKeepsEntitiesToItselfAndDataItemsToTheWholeModel) {
    MdlModel& sub = SubCreate(model, shop.document.NewModel());
    ObjSetName(sub, "Orders only");
    // Only Order goes into the sub-model; Client, Person and Company stay outside it.
    SubAddObject(sub, *shop.build.Find<CdmEntity>("Order"));
    SwitchAll(cdm, false);
    cdm.sections.entityList = cdm.sections.dataItemList = true;
    cdm.Card(RptCard::Entity).section = true;
    cdm.Card(RptCard::Entity).members = true;
    cdm.globalModel = false;
    cdm.subModelName = "Orders only";
    // Client is chosen on purpose although it lies outside the sub-model, to show that the
    // sub-model limits the choice.
    cdm.Selection(RptCard::Entity) =
        ObjList<>{shop.build.Find<CdmEntity>("Client"), shop.build.Find<CdmEntity>("Order")};
    Write();
    const std::string body = Written();
    const std::size_t entities = body.find("List of Entities");
    const std::size_t cards = body.find("Entity Card");
    ASSERT_NE(cards, std::string::npos);
    // The entity list is the text from its own heading up to the first card heading. The data item
    // list below ends where this one begins, so both cuts need the order data items, entities,
    // cards.
    const std::string entityList = body.substr(entities, cards - entities);
    EXPECT_NE(entityList.find("ORDER"), std::string::npos);
    EXPECT_EQ(entityList.find("CLIENT"), std::string::npos);
    const std::string dataItems =
        body.substr(body.find("List of Data items"), entities - body.find("List of Data items"));
    // The data item of Client is listed too, since this list covers the whole model even in a
    // sub-model report.
    EXPECT_NE(dataItems.find("CLIENT_NO"), std::string::npos);
    EXPECT_NE(dataItems.find("ORDER_NO"), std::string::npos);
    // The chosen client is outside the sub-model: one card, and the choice keeps only the order.
    EXPECT_EQ(Occurrences(body.substr(cards), "Generate Table"), 1);
    // The report writes the narrowed choice back into the caller's settings: two objects went in
    // and one is left.
    EXPECT_EQ(cdm.Selection(RptCard::Entity)->Count(), 1U);
}

TEST_F(ConceptualReport, WithEverySwitchOffTheDocumentIsEmptyAndWithPageBreaksOffCardsFollowEachOther) {
    SwitchAll(cdm, false);
    Write();
    // Body() reads only the text band, so headers and footers do not count as content here.
    EXPECT_TRUE(Body().find_first_not_of(" \n") == std::string::npos) << Body();

    settings.pageBreak = false;
    cdm.Card(RptCard::Entity).section = true;
    Write();
    const auto pages = Pages();
    ASSERT_EQ(pages.size(), 1U);
    // One card each for Client, Order and the inheritance's children Person and Company, all on
    // the single page.
    EXPECT_EQ(Occurrences(Body(), "Generate Table"), 4);
}

TEST_F(ConceptualReport, AnInheritanceWhoseParentIsGoneHasNoCardAndTheReportGoesOn) {
    SwitchAll(cdm, false);
    cdm.Card(RptCard::Inheritance).section = true;
    CdmInheritance& kind = *shop.build.Find<CdmInheritance>("Kind");
    cdm.Selection(RptCard::Inheritance) = ObjList<>{&kind};
    Write();
    EXPECT_NE(Body().find("Generic Entity Name"), std::string::npos);
    // The inheritance stays chosen in the settings while its parent goes. Write() still expects
    // success and the usual message, so the card is skipped and the report does not fail.
    ObjDelete(*shop.build.Find<CdmEntity>("Client"));
    Write();
    EXPECT_EQ(Body().find("Generic Entity Name"), std::string::npos);
}

}  // namespace
}  // namespace qv
