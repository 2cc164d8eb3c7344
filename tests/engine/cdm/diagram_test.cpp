/*
 * Drives a conceptual diagram through drawing, linking, saving, loading, merging, copying and
 * conversion, and checks that the symbols and the model behind them stay in step. The fixture
 * builds one small shop model, places its symbols and gives it a path; tests then act on that
 * document and often load or paste into a second one. ClassIds reduces a diagram to its sorted
 * symbol classes, which shows at once what was added, lost or doubled. Files live in the test
 * host, so a test can replace the saved text and load it again.
 */
#include <set>

#include "engine/cdm/clipboard.h"
#include "engine/cdm/conversion.h"
#include "engine/cdm/file.h"
#include "engine/cdm/placement.h"
#include "engine/core/settings.h"
#include "engine/diagram/document/sub_models.h"
#include "support/cdm_diagram.h"
#include "support/damaged_files.h"
#include "support/model_prompters.h"
#include "support/test_host.h"

namespace qv {
namespace {

constexpr int32_t kLinkTool = 259;
constexpr int32_t kRelationshipTool = 260;
constexpr int32_t kInheritanceTool = 261;
constexpr std::string_view kShop = "C:\\WORK\\SHOP.CDM";

std::string ClassIds(const GrpGraph& graph) {
    // A multiset sorts the ids and keeps repeats, so the text depends on how many symbols of each
    // class there are and not on their order in the diagram.
    std::multiset<int32_t> ids;
    SymEach(GrpList(graph), [&](const SymSymbol& symbol) { ids.insert(symbol.Class().id); });
    std::string text;
    for (const int32_t id : ids) text += StrCat(text.empty() ? "" : " ", StrFromLong(id));
    return text;
}

// Three entities, the connector of Places, then the inheritance with its link to the parent (262)
// and its link to the child (263).
constexpr std::string_view kShopSymbols = "257 257 257 260 261 262 263";

// HostTest is the first base, so the host is set up before the diagram is constructed and goes
// after it.
class CdmDiagrams : public HostTest, public CdmDiagram {
protected:
    CdmDiagrams() {
        build.Domain("Money", "DC8,2");
        build.Entity("Client").Id("Client no").Attribute("Credit").InDomain("Money");
        build.Entity("Order").Id("Order no");
        build.Relationship("Places", "Client", "Order").Roles("places", "is for").Dependent();
        // Person is declared nowhere else; naming it as a child creates the entity.
        build.Inheritance("Kind", "Client", {"Person"});
        build.Rule("Solvent", {build.Find<CdmEntity>("Client")});
        // The builder fills only the model. The symbols come from this call, so it has to follow
        // the last object that needs one.
        CdmPlaceMissingSymbols(document);
        document.model.path = kShop;
    }

    std::vector<std::string> TextsOf(const SymSymbol& symbol) {
        // Earlier drawing is cleared first, so the texts returned belong to this symbol alone.
        context.drawn.clear();
        GrvSetCentre(document.view, GeoRectCenter(symbol.GetBounds()));
        SymDraw(document.view, symbol);
        return context.Texts();
    }

    LnkSymbol* Draw(int32_t tool, SymSymbol& start, SymSymbol& end) {
        // Goes through the document as a drawing tool does, so the link's object is created along
        // with its symbol. The result is null when no link is made.
        return document.CreateLinkSymbol(start, end, {GeoRectCenter(start.rect), GeoRectCenter(end.rect)}, tool);
    }

    LnkSymbol& Places() const { return *SymbolOf<CdmRelationship>("Places")->AsLink(); }
};

using Texts = std::vector<std::string>;

TEST_F(CdmDiagrams, AnEntityShowsWhatTheOptionsAskAndIsFittedToIt) {
    const SymSymbol& client = *SymbolOf("Client");
    // Copied, because client refers to the live symbol, whose rectangle grows when the options
    // change.
    const int32_t width = GeoRectWidth(client.rect);
    EXPECT_EQ(TextsOf(client), (Texts{"Client", "Client no", "Credit"}));
    CdmSetDisplayOption(document, &CdmDisplayOptions::showDataTypes, true);
    CdmSetShowNames(document, false);
    // Codes replace names, and each attribute is followed by its data type. Credit gets DC8,2 from
    // the domain Money.
    EXPECT_EQ(TextsOf(client), (Texts{"CLIENT", "CLIENT_NO", "I", "CREDIT", "DC8,2"}));
    EXPECT_GT(GeoRectWidth(client.rect), width);
    CdmSetDisplayOption(document, &CdmDisplayOptions::showIdentifiers, false);
    // Turning the identifiers off hides Credit as well, though it is an ordinary attribute.
    EXPECT_EQ(TextsOf(client), Texts{"CLIENT"});
    // A diagram made afterwards starts with the changed options, so they outlive the document they
    // were set in.
    EXPECT_FALSE(CdmDiagram().document.display.showAttributes);
}

TEST_F(CdmDiagrams, AReversedRelationshipTurnsItsConnectorAndStaysDependent) {
    EXPECT_EQ(Places().Arrow(LnkPlace::Start)->style, kArrowOneMandatory);
    EXPECT_EQ(Places().Arrow(LnkPlace::End)->style, kArrowDependentOptional);
    CdmUpdateRelationshipSymbols(*build.Find<CdmRelationship>("Places"), true);
    EXPECT_EQ(Places().Start(), SymbolOf("Order"));
    // The optional end moves with Order to the start, while the dependent mark stays at the end of
    // the connector, which is now at Client.
    EXPECT_EQ(Places().Arrow(LnkPlace::Start)->style, kArrowManyOptional);
    EXPECT_EQ(Places().Arrow(LnkPlace::End)->style, kArrowDependentMandatory);
    EXPECT_EQ(Places().Label(LnkPlace::Start)->text, "is for");
    CdmSetDisplayOption(document, &CdmDisplayOptions::showRoles, false);
    EXPECT_FALSE(Places().Label(LnkPlace::Start));
}

TEST_F(CdmDiagrams, EachToolJoinsOnlyWhatItMay) {
    SymSymbol& client = *SymbolOf("Client");
    SymSymbol& order = *SymbolOf("Order");
    SymSymbol& kind = *SymbolOf<CdmInheritance>("Kind");
    // Client is already the parent of Kind and Person already its child, so neither can be joined
    // to it again. Order is new to it and may be joined from either side.
    const struct {
        int32_t tool;
        SymSymbol& start;
        SymSymbol& end;
        bool allowed;
    } cases[] = {
        {kRelationshipTool, client, client, true}, {kRelationshipTool, client, kind, false},
        {kInheritanceTool, order, client, true},   {kInheritanceTool, order, order, false},
        {kInheritanceTool, kind, order, true},     {kInheritanceTool, order, kind, true},
        {kInheritanceTool, kind, client, false},   {kInheritanceTool, *SymbolOf("Person"), kind, false},
        {kInheritanceTool, kind, kind, false},     {kLinkTool, client, order, true},
    };
    // The address difference gives the index of the failing row.
    for (const auto& c : cases) EXPECT_EQ(document.CanLink(c.start, c.end, c.tool), c.allowed) << &c - cases;
    // Being allowed is not enough: both points of this line are the same centre, and no connector
    // is made.
    EXPECT_EQ(Draw(kRelationshipTool, client, client), nullptr);
}

TEST_F(CdmDiagrams, TheInheritanceToolMakesAnInheritanceAndThenAddsChildren) {
    SymSymbol& rush = *document.CreateObjectSymbol({0, 40000}, CdmEntitySymbol::theClass.id);
    // Between two entities the tool makes a new inheritance, with the entity the line starts from
    // as the parent.
    Draw(kInheritanceTool, *SymbolOf("Order"), rush);
    const CdmInheritance& made = *build.Entity("Order")->Inheritances().First();
    // Drawn to the symbol of an existing inheritance, the line adds a child instead of making
    // another one.
    Draw(kInheritanceTool, *SymbolOf("Person"), *ObjFindSymbol(made, document.model));
    EXPECT_EQ(made.ChildLinks().Count(), 2U);
    // Against the first diagram there is one more entity, one more inheritance with its parent
    // link, and two more child links.
    EXPECT_EQ(ClassIds(document.graph), "257 257 257 257 260 261 261 262 262 263 263 263");

    ObjDelete(build.Entity("Order"));
    // Deleting Order takes Places along and also the inheritance below Order with its three links.
    // Kind stays whole.
    EXPECT_EQ(ClassIds(document.graph), "257 257 257 261 262 263");
}

TEST_F(CdmDiagrams, ADraggedEndTakesItsObjectAlongWhereItMay) {
    SymSymbol& person = *SymbolOf("Person");
    // This call does more than ask: where the move is allowed it also changes the object, as the
    // next check shows.
    document.CanReattachLink(Places(), person, GeoRectFirstCorner(person.rect), LnkPlace::End);
    EXPECT_EQ(build.Find<CdmRelationship>("Places")->Entity2()->Name(), "Person");
    // The end was dropped on a corner of Person but is set to its centre.
    EXPECT_EQ(Places().points.back(), GeoRectCenter(person.rect));

    const CdmInheritanceLink& child = *build.Entity("Person")->ParentLinks().First();
    // Client is the parent of this inheritance and can't become its child too, so the link keeps
    // Person.
    document.CanReattachLink(*ObjFindSymbol(child, document.model)->AsLink(), *SymbolOf("Client"), {}, LnkPlace::End);
    EXPECT_EQ(child.Child()->Name(), "Person");
}

TEST_F(CdmDiagrams, ADuplicatedInheritanceHangsFromTheSameParent) {
    OidMaps maps;
    std::unique_ptr<SymSymbol> copy = SymbolOf<CdmInheritance>("Kind")->Copy({document, maps, true});
    // The copy joins the graph first and is attached after that; the attaching gives it the link
    // to its parent that is checked below.
    SymAttachCopy(GrpAddSymbol(document.graph, std::move(copy)), document.graph);
    const CdmInheritanceRoot& root = *build.Find<CdmInheritance>("Kind2")->Root();
    const LnkSymbol& connector = *ObjFindSymbol(root, document.model)->AsLink();
    EXPECT_EQ(connector.Start(), SymbolOf("Client"));
    EXPECT_EQ(connector.End(), SymbolOf<CdmInheritance>("Kind2"));
}

TEST_F(CdmDiagrams, ASavedDiagramComesBackWithItsSubModels) {
    // Moved away from its automatic place, so that equal rectangles after loading prove that the
    // position was saved.
    SymMove(*SymbolOf("Order"), {7000, -9000});
    MdlModel& sales = SubCreate(document.model, CdmCreateModel());
    for (const char* name : {"Client", "Order"}) SubAddObject(sales, build.Entity(name));
    {
        // The document of the sub-model lives only in this block; its graph stays with the model.
        CdmDocument subDocument(document, sales, {context});
        // The answer has to be waiting before the calls below ask their question.
        Answer(MsgAnswer::Yes);
        CdmUpdateGraphics(subDocument);
        // Saving from the sub-model writes the whole model to the main file, which is why the main
        // model no longer counts as modified.
        ASSERT_TRUE(CdmSaveFile(subDocument));
    }
    EXPECT_FALSE(MdlIsModified(document.model));

    CdmDiagram loaded;
    ASSERT_TRUE(CdmLoadFile(loaded.document, kShop));
    EXPECT_FALSE(MdlIsModified(loaded.document.model));
    EXPECT_EQ(ClassIds(loaded.document.graph), kShopSymbols);
    EXPECT_EQ(loaded.SymbolOf("Order")->rect, SymbolOf("Order")->rect);
    EXPECT_EQ(loaded.SymbolOf<CdmRelationship>("Places")->AsLink()->points, Places().points);
    // Checked with ASSERT, because the next line takes the first element.
    ASSERT_EQ(GrpSubGraphs(loaded.document.model).size(), 1U);
    // An inheritance follows its parent into a sub-model.
    EXPECT_EQ(ClassIds(*GrpSubGraphs(loaded.document.model)[0]), "257 257 260 261 262");
}

TEST_F(CdmDiagrams, AFileCutOffAnywhereInASectionIsRefused) {
    ASSERT_TRUE(CdmSaveFile(document));
    // A copy, since the shortened texts are put under the same path.
    const std::string whole = *host.files.Get(kShop);
    for (std::size_t end = whole.find("/END_TABLE"); end != std::string::npos;
         end = whole.find("/END_TABLE", end + 1)) {
        // The text stops right before the end mark of a table, once for each table in the file.
        host.files.Put(kShop, whole.substr(0, end));
        CdmDiagram loaded;
        // The message shows the end mark with the start of what follows it, to tell which table
        // was cut.
        EXPECT_FALSE(CdmLoadFile(loaded.document, kShop)) << whole.substr(end, 18);
        EXPECT_EQ(TakeBoxes(), BoxIds{26011});
        EXPECT_EQ(loaded.document.model.path, "");
    }
}

// Whatever the damage, a smaller model never takes the file's place: the load fails, or says what it left out and
// leaves the model without the file.
TEST_F(CdmDiagrams, ADamagedFileIsNeverBoundToTheModel) {
    ASSERT_TRUE(CdmSaveFile(document));
    const std::string whole = *host.files.Get(kShop);
    for (const DamagedFile& damaged :
         DamagedCopies(whole, {"VXTMODL", "VXTDOMN", "VXTINFO", "VXTENTT", "VXTRLSH", "VXTPENT", "VXTSYMB"})) {
        host.files.Put(kShop, damaged.text);
        CdmDiagram loaded;
        // Either result is accepted; what counts is the box shown and the empty path.
        static_cast<void>(CdmLoadFile(loaded.document, kShop));
        const BoxIds boxes = TakeBoxes();
        EXPECT_TRUE(boxes == BoxIds{26011} || boxes == BoxIds{26012}) << damaged.damage << " " << boxes.size();
        EXPECT_EQ(loaded.document.model.path, "") << damaged.damage;
    }

    // A file that ends between sections is read, but seems cut short: it keeps no file, even when only the model's
    // own table is left. One that lacks a section whole is read; what named the missing rows is left out.
    for (const auto& [text, boxes, objects] : {std::tuple{EndedAfter(whole, "VXTRULE"), BoxIds{26013}, 15U},
                                               std::tuple{EndedAfter(whole, "VXTMODL"), BoxIds{26013}, 0U},
                                               std::tuple{Without(whole, "VXTRULE"), BoxIds{}, 14U},
                                               std::tuple{Without(whole, "VXTENTT"), BoxIds{26012}, 5U}}) {
        host.files.Put(kShop, text);
        CdmDiagram loaded;
        ASSERT_TRUE(CdmLoadFile(loaded.document, kShop));
        EXPECT_EQ(TakeBoxes(), boxes);
        // The path is kept only when the load had nothing to report.
        EXPECT_EQ(loaded.document.model.path, boxes.empty() ? FilGetFullPath(kShop) : "");
        EXPECT_EQ(MdlCountObjects(loaded.document.model), objects);
    }

    // Opening also removes what a save that was killed on its way left behind.
    host.files.Put(kShop, ReadCheckoutFile("data/samples/BOOKSHOP.CDM").value());
    host.files.Put("C:\\WORK\\~SHOP.CDM.3.TMP", "left");
    CdmDiagram sample;
    ASSERT_TRUE(CdmLoadFile(sample.document, kShop));
    EXPECT_EQ(TakeBoxes(), BoxIds{});
    EXPECT_EQ(sample.document.model.path, FilGetFullPath(kShop));
    EXPECT_EQ(host.files.Get("C:\\WORK\\~SHOP.CDM.3.TMP"), std::nullopt);
}

TEST_F(CdmDiagrams, AMergeAddsOnlyTheSymbolsThatAreMissingAndRedrawsWhatItReplaced) {
    // This flag shows at the far end of the connector, beside Order, where the arrow changes from
    // optional to mandatory.
    build.Find<CdmRelationship>("Places")->mandatory1 = true;
    ASSERT_TRUE(CdmSaveFile(document));
    CdmDiagram target;
    // The target already has Client, Order and Places, so the merge must add the rest without
    // doubling these three.
    target.build.Relationship("Places", "Client", "Order");
    CdmPlaceMissingSymbols(target.document);
    ScriptedMergePrompter prompter({MergeButton::YesToAll});
    ASSERT_TRUE(CdmMergeFile(target.document, kShop, prompter));
    EXPECT_EQ(ClassIds(target.document.graph), kShopSymbols);
    // The symbol was placed before the merge, so its new arrow proves that it was redrawn from the
    // replaced relationship.
    EXPECT_EQ(target.SymbolOf<CdmRelationship>("Places")->AsLink()->Arrow(LnkPlace::End)->style,
              kArrowDependentMandatory);

    EXPECT_FALSE(CdmMergeFile(target.document, kShop, prompter));
    EXPECT_EQ(TakeBoxes(), BoxIds{});
}

TEST_F(CdmDiagrams, TheClipboardCarriesWhatTheSelectionNeedsAndNoLooseLinks) {
    EXPECT_EQ(CdmCopySelection(document), std::nullopt);
    GrpSelect(GrpList(document.graph));
    // Places stays selected but loses one of its ends, which makes it the loose link that must not
    // be carried along.
    SymDeselect(*SymbolOf("Order"));
    const std::string data = CdmCopySelection(document).value();

    CdmDiagram target;
    ASSERT_TRUE(CdmPasteSelection(target.document, data));
    EXPECT_EQ(ClassIds(target.document.graph), "257 257 261 262 263");
    // A domain has no symbol to select; it comes along because Credit needs it. Order no, which
    // only Order uses, stays behind.
    EXPECT_EQ(target.build.Find<CdmDataItem>("Credit")->domain->Code(), "MONEY");
    EXPECT_EQ(target.build.Find<CdmDataItem>("Order no"), nullptr);
    EXPECT_TRUE(target.build.Find<CdmRule>("Solvent")->IsAttachedTo(target.build.Entity("Client")));

    ASSERT_TRUE(CdmPasteSelection(document, data));
    // Pasted into its own model, Client meets an object of the same name, and the copy gets a
    // number.
    EXPECT_NE(SymbolOf("Client2"), nullptr);
    EXPECT_FALSE(CdmPasteSelection(document, "junk"));
}

TEST_F(CdmDiagrams, ARelationshipSurvivesTheTripThroughTheOtherNotation) {
    CdmConvertRelationships(document);
    // The relationship became an association (258) with two links (259), one for each entity.
    EXPECT_EQ(ClassIds(document.graph), "257 257 257 258 259 259 261 262 263");
    const CdmAssociation& association = *build.Find<CdmAssociation>("Places");
    // The second link is that of Order. Its (1,1) stands for mandatory and not many, which comes
    // back as mandatory2 without many2 at the end of the test.
    EXPECT_EQ(TextsOf(*ObjFindSymbol(*association.Links().Pointers()[1], document.model)), (Texts{"(1,1)", "is for"}));
    CdmShowAssociationAsPoint(association, document.model);
    // As a point the association draws no text, but its name is kept and shows again in full form.
    EXPECT_EQ(TextsOf(*SymbolOf<CdmAssociation>("Places")), Texts{});
    CdmShowAssociationInFull(association, document.model);
    EXPECT_EQ(TextsOf(*SymbolOf<CdmAssociation>("Places")), Texts{"Places"});

    CdmConvertAssociations(document);
    EXPECT_EQ(ClassIds(document.graph), kShopSymbols);
    const CdmRelationship& places = *build.Find<CdmRelationship>("Places");
    EXPECT_EQ(StrCat(places.Entity1()->Name(), " ", places.role1, " ", places.Entity2()->Name()),
              "Client places Order");
    EXPECT_TRUE(places.dependent && places.many1 && !places.mandatory1 && !places.many2 && places.mandatory2);
}

TEST_F(CdmDiagrams, AnOldFileIsConvertedAndLosesItsPath) {
    host.files.Put(kShop, ReadCheckoutFile("tests/fuzz/corpus/cdm_file/associations").value());
    CdmDiagram loaded;
    ASSERT_TRUE(CdmLoadFile(loaded.document, kShop));
    // The converted model no longer matches the file it came from, so it is not bound to that
    // file.
    EXPECT_EQ(loaded.document.model.path, "");
    // Deleted objects are counted too, so the associations are really gone and not just marked.
    EXPECT_TRUE(MdlListOfClass<CdmAssociation>(loaded.document.model, Deleted::Include).empty());
    EXPECT_EQ(ClassIds(loaded.document.graph), "257 257 257 260 260 260");
    EXPECT_EQ(loaded.build.Find<CdmRelationship>("Makes")->Entity2()->Name(), "Product");
    // Buys is now an entity, with Quantity as its attribute, while Makes became a plain
    // relationship.
    const CdmEntity& buys = *loaded.build.Find<CdmEntity>("Buys");
    EXPECT_EQ(buys.Attributes().First()->DataItem()->Name(), "Quantity");
    // The relationships made for Buys are dependent, and each must have a code of its own.
    for (const CdmRelationship& each : buys.Relationships()) EXPECT_TRUE(each.dependent && !each.Code().empty());
}

}  // namespace
}  // namespace qv
