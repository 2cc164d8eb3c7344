/*
 * Tests the import of an ERX text into a conceptual model: the objects it makes, the symbols it
 * places, and the messages for faulty input. Each test starts from the small model text of the
 * fixture, adds, drops or replaces rows, imports it into an empty diagram and looks up the results
 * by name. Two kinds of trouble are kept apart: damaged text fails the whole import with one
 * logged line, while a row that refers to something absent is logged and left out and the import
 * still succeeds.
 */
#include <gtest/gtest.h>

#include "engine/cdm/connectors.h"
#include "engine/core/strings.h"
#include "engine/diagram/symbols/object_symbols.h"
#include "engine/import/conceptual.h"
#include "support/cdm_diagram.h"
#include "support/definitions.h"
#include "support/erx_models.h"
#include "support/test_host.h"

namespace qv {
namespace {

using namespace erx;

// Builds one row of the display section, with only the id and the name open. The blank-free commas
// and the quotes matter, because the reader refuses padded fields and tells texts from numbers by
// the quotes.
std::string DisplayRow(int32_t display, std::string_view name) {
    return StrCat("1,1,", std::to_string(display), ",0,\"", name, "\",0,\"\",0,0,0,0,0,0,0,0,0,0,0,\"\",\"\"");
}

// Builds the row that puts an object into a display. The rectangle is one argument but fills four
// columns: left, top, right and bottom in the file's units.
std::string ViewRow(int32_t display, int32_t object, std::string_view type, std::string_view rect = "0,0,40,40") {
    return StrCat("1,", std::to_string(display), ",", std::to_string(object), ",\"", type, "\",1,0,", rect,
                  ",0,-1,0,0,0,0,\"\",\"\"");
}

class ErxCdmImport : public HostTest {
protected:
    void SetUp() override { InstallDefinitions(host); }

    // The text is put together at the moment of the call, so rows must be added before it.
    bool Import() { return ErxImportIntoCdm(desk.document, file.Contents()); }
    MdlModel& Model() { return desk.document.model; }
    template <typename T>
    T& Named(std::string_view name) {
        // Dereferences the result of the search, so it is only for names that must exist. Tests
        // for an absent object call MdlFindObjectByName and check the pointer.
        return *MdlFindObjectByName<T>(Model(), name);
    }
    CdmEntityAttribute& AttributeOf(std::string_view item) {
        // Takes the first entity attribute that uses the data item, which needs an item that is
        // used at least once.
        return *ObjDependants<CdmEntityAttribute>(Named<CdmDataItem>(item)).First();
    }

    // A category of Person with two children, and three more displays.
    void AddSubtypes() {
        // Entity 12 is the parent and 13 and 14 are the children of category 50. Relationship 310
        // leads from the parent to the category, 311 and 312 from the category to the children.
        file.Rows(kErwinEntitySection, {"1,12,\"ET_IE\",\"Person\",0,0", "1,13,\"ET_IE\",\"Employee\",0,0",
                                        "1,14,\"ET_IE\",\"Visitor\",0,0"});
        file.Rows(kErwinSubtypeRelSection, {"50,\"ST_CS\",1,0,\"kind\""});
        file.Rows(kErwinRelationshipSection, {
                                                 "1,310,\"RT_SC\",12,\"ET_IE\",50,\"ST_CS\",0,\"\",\"\",\"\",\"\",\"\"",
                                                 "1,311,\"RT_SC\",50,\"ST_CS\",13,\"ET_IE\",0,\"\",\"\",\"\",\"\",\"\"",
                                                 "1,312,\"RT_SC\",50,\"ST_CS\",14,\"ET_IE\",0,\"\",\"\",\"\",\"\",\"\"",
                                             });
        file.Rows(kDisplaySection, {DisplayRow(3, "Alone"), DisplayRow(4, "Parent"), DisplayRow(5, "Child")});
        // Display 2 shows the whole category with its connectors. The others show the category
        // alone, with its parent, and with one child, and list no connector rows, so any link
        // there has to come from the import itself.
        file.Rows(kErwinDiagViewObjSection, {
                                                ViewRow(2, 12, "ET_IE"),
                                                ViewRow(2, 13, "ET_IE"),
                                                ViewRow(2, 14, "ET_IE"),
                                                ViewRow(2, 50, "ST_CS"),
                                                ViewRow(2, 310, "RT_SC"),
                                                ViewRow(2, 311, "RT_SC"),
                                                ViewRow(2, 312, "RT_SC"),
                                                ViewRow(3, 50, "ST_CS"),
                                                ViewRow(4, 12, "ET_IE"),
                                                ViewRow(4, 50, "ST_CS"),
                                                ViewRow(5, 13, "ET_IE"),
                                                ViewRow(5, 50, "ST_CS"),
                                            });
    }

    CdmDiagram desk;
    ErxFile file = ErxSmallModel();
};

TEST_F(ErxCdmImport, MakesEntitiesDataItemsRelationshipsDomainsAndRules) {
    file.Text(710, "A code of the shop");
    // Domain 502 has domain 500 as its parent and text 710 as its definition; that text must turn
    // up again in a rule.
    file.Rows(kDomainSection, {"1,502,\"DT_USR\",\"Shop code\",500,710,1"});
    file.Rows(kErwinRelationshipSection,
              {"1,301,\"RT_MM\",10,\"ET_IE\",11,\"ET_IE\",0,\"\",\"\",\"\",\"CT_PR\",\"\"",
               "1,302,\"RT_ID\",10,\"ET_IE\",11,\"ET_IE\",0,\"owns\",\"\",\"\",\"CT_ZR\",\"\""});
    // An identifier with domain 500, for comparison with order_id, which has none: the two differ
    // in whether they are mandatory.
    file.Rows(kErwinEauSection, {"1,112,0,\"RT_OA\",\"line\",11,\"ET_IE\",2,0,0,\"AT_PK\",\"\",2,500"});
    ASSERT_TRUE(Import());
    EXPECT_EQ(Named<CdmEntity>("Customer").description, "Who buys");
    const CdmDataItem& key = Named<CdmDataItem>("cust_id");
    EXPECT_EQ(MdlListOfClass<CdmDataItem>(Model()).Count(), 4u);  // The migrated attribute makes none.
    // Each valid value is a line of value, tab and label. F has no label but keeps its tab.
    EXPECT_EQ(key.Checks().listOfValues, "M\tMale\r\nF\t");
    // Stops the test here if there is no domain, since the next line dereferences it.
    ASSERT_TRUE(key.domain.Get());
    EXPECT_EQ(key.domain->Name(), "Code");
    EXPECT_FALSE(key.dataType.empty());
    EXPECT_TRUE(AttributeOf("cust_id").identifier);
    EXPECT_TRUE(AttributeOf("cust_id").mandatory);
    EXPECT_FALSE(AttributeOf("name").mandatory);
    EXPECT_TRUE(AttributeOf("line").identifier);
    EXPECT_FALSE(AttributeOf("line").mandatory) << "an identifier whose domain leaves it optional";
    EXPECT_TRUE(AttributeOf("order_id").mandatory) << "an identifier without a domain";
    const CdmRule& positive = Named<CdmRule>("Positive");
    EXPECT_EQ(positive.serverExpression, "%Column% > 0");
    EXPECT_TRUE(positive.IsAttachedTo(key));

    const CdmRelationship& places = Named<CdmRelationship>("places");
    EXPECT_TRUE(places.many1);
    EXPECT_TRUE(places.mandatory1);
    EXPECT_TRUE(places.mandatory2);
    EXPECT_FALSE(places.dependent);
    // Relationship 301 has no name in the file to search for, so it is taken by position: places
    // comes first and the added rows follow it.
    const CdmRelationship& manyToMany =
        *ObjCast<CdmRelationship>(MdlListOfClass<CdmRelationship>(Model()).Pointers()[1]);
    EXPECT_TRUE(manyToMany.many1 && manyToMany.many2);
    EXPECT_FALSE(manyToMany.mandatory1 || manyToMany.mandatory2 || manyToMany.dependent);
    // A relationship without a name gets one made of the short name of its class, an underscore
    // and its id.
    EXPECT_EQ(manyToMany.Name(),
              StrCat(CdmRelationship::kClass.shortName.wording, "_", std::to_string(manyToMany.Id())));
    const CdmRelationship& owns = Named<CdmRelationship>("owns");
    EXPECT_TRUE(owns.mandatory2 && owns.dependent);
    EXPECT_FALSE(owns.many1 || owns.mandatory1);

    // The definition text of a domain becomes a rule of its own, named DR_ and the domain, and
    // attached to that domain.
    const CdmRule& definition = Named<CdmRule>("DR_Shop code");
    EXPECT_EQ(definition.type, RuleType::Definition);
    EXPECT_EQ(definition.description, "A code of the shop");
    EXPECT_TRUE(definition.IsAttachedTo(Named<CdmDomain>("Shop code")));
}

TEST_F(ErxCdmImport, TwoRowsOfOneIdAreBothReadAndTheFirstIsTheOneFound) {
    // Id 10 already belongs to Customer. Both rows become entities, which with Order makes three,
    // but references to 10 must still lead to Customer.
    file.Rows(kErwinEntitySection, {"1,10,\"ET_IE\",\"Client\",0,0"});
    ASSERT_TRUE(Import());
    EXPECT_EQ(MdlListOfClass<CdmEntity>(Model()).Count(), 3u);
    EXPECT_EQ(AttributeOf("cust_id").Entity(), &Named<CdmEntity>("Customer"));
    EXPECT_EQ(Named<CdmRelationship>("places").Entity1(), &Named<CdmEntity>("Customer"));
}

// The sample that the product ships for trying the import.
TEST_F(ErxCdmImport, TheShippedSampleImportsWithoutAMessage) {
    const std::optional<std::string> sample = ReadCheckoutFile("data/samples/SHOP.ERX");
    ASSERT_TRUE(sample);
    ASSERT_TRUE(ErxImportIntoCdm(desk.document, *sample));
    // An empty log and no box mean that no row was left out on the way.
    EXPECT_EQ(LogText(), "");
    EXPECT_EQ(TakeBoxes(), BoxIds{});
    EXPECT_EQ(MdlListOfClass<CdmEntity>(Model()).Count(), 4u);
    EXPECT_EQ(MdlListOfClass<CdmRelationship>(Model()).Count(), 3u);
    EXPECT_EQ(MdlListOfClass<CdmDomain>(Model()).Count(), 4u) << "the three roots only lend their types";
    EXPECT_TRUE(Named<CdmRule>("Positive").IsAttachedTo(Named<CdmDataItem>("unit price")));
    // Each box is centred where the file puts it, 17 units to one of the file's, and sized to its text: none lies
    // on another, so the links between them are seen.
    std::vector<GeoRect> boxes;
    for (const CdmEntity& entity : MdlListOfClass<CdmEntity>(Model())) {
        const SymSymbol* symbol = ObjFindSymbol(entity, Model());
        ASSERT_TRUE(symbol) << entity.Name().str() << " is in the display";
        // A symbol's rectangle can have its first y above its second, as the axis points the other
        // way than in the file. Its edges are put in order before centres and overlaps are worked
        // out.
        boxes.push_back(GeoRectNormalize(symbol->rect));
    }
    // The file centres this box at 270, 195. Times 17 that is 4590 across and, with the sign
    // turned, -3315 down; one unit is allowed for rounding.
    EXPECT_NEAR(GeoRectCenter(boxes[0]).x, 17 * 270, 1);
    EXPECT_NEAR(GeoRectCenter(boxes[0]).y, -17 * 195, 1);
    for (std::size_t one = 0; one < boxes.size(); ++one) {
        // Starts behind the first index, so each pair is compared once and no box with itself.
        for (std::size_t other = one + 1; other < boxes.size(); ++other) {
            EXPECT_FALSE(GeoRectIntersect(boxes[one], boxes[other])) << one << " " << other;
        }
    }
    for (const CdmRelationship& relationship : MdlListOfClass<CdmRelationship>(Model())) {
        // The cast gives null both for a missing symbol and for one that is not a link, so a
        // single check covers the two.
        const auto* link = dynamic_cast<const LnkSymbol*>(ObjFindSymbol(relationship, Model()));
        ASSERT_TRUE(link) << relationship.Name().str();
        const GeoPoint from = link->points.front(), to = link->points.back();
        // The distance is the sum of both offsets. 1000 units are about 59 of the file's, enough
        // for the link to show between its boxes.
        EXPECT_GT(std::abs(to.x - from.x) + std::abs(to.y - from.y), 1000) << relationship.Name().str();
    }
}

// However much of it reads well, a file with a fault fails the import at the line of its first fault.
TEST_F(ErxCdmImport, ADamagedFileFailsTheImportAtItsFirstFault) {
    const std::string whole = file.Contents();
    const std::size_t entities = whole.find("CREATE TABLE ERWIN_ENTITY");
    // Searched from the start of the entity section, so that it is that section's closing mark.
    // The mark and its line end are four characters long, hence the + 4 below.
    const std::size_t entitiesClosed = whole.find("*/\r\n", entities);
    const std::size_t attributeColumns = whole.find("(", whole.find("CREATE TABLE ERWIN_EAU"));
    const std::size_t customer = whole.find("Customer");
    std::string unknownColumns;
    // The rows keep their old number of fields, so the section then has far more columns than any
    // row can fill.
    for (int column = 0; column < 5000; ++column)
        unknownColumns += StrCat("UNKNOWN_", std::to_string(column), " INTEGER,\r\n ");
    // Each text carries one fault and pairs with the message at the same index below. The null
    // character is built as a string of length one, because a literal would end at it. The
    // literals with a hex escape are split, as the escape would otherwise swallow the digits that
    // follow. 4294967307 is 2^32 + 11: cut to 32 bits it would pass for entity 11, the very id it
    // replaces.
    const std::string damaged[] = {
        StrCat(whole.substr(0, entitiesClosed), whole.substr(entitiesClosed + 4)),
        StrCat(whole.substr(0, attributeColumns + 1), unknownColumns, whole.substr(attributeColumns + 1)),
        StrCat(whole.substr(0, customer + 4), std::string(1, '\0'), whole.substr(customer + 4)),
        StrCat(whole.substr(0, entitiesClosed + 4), "\r\n", whole.substr(entitiesClosed + 4)),
        StrReplaceAll(whole, "1,500,\"DT_STR\"",
                      "1,\xf2"
                      "00,\"DT_STR\""),
        StrReplaceAll(whole, "10,\"ET_IE\",11,\"ET_IE\"",
                      "10,\"ET_IE\",\xb6"
                      "1,\"ET_IE\""),
        StrReplaceAll(whole, "1,11,\"ET_IE\",\"Order\"", "1,4294967307,\"ET_IE\",\"Order\""),
        StrReplaceAll(whole, "\"cust_id\",10,", "\"cust_id\",10 ,"),
        StrReplaceAll(whole, "\"Order\",0,0", "\"Order\",0,"),
        // An unquoted text is the number of a text of ERW_TEXT: past 32 bits it would wrap round onto another.
        StrReplaceAll(whole, "\"Customer\"", "4294967396"),
        StrReplaceAll(whole, "\"Customer\"", "4294967297"),
        StrReplaceAll(whole, "\"DO_TV\",\"", "\"DO_TV\",\"4294967296"),
    };
    // Must stay in step with the list above, as the two are walked with one index. Two entries are
    // alike because two of the texts overflow the same column.
    const std::string_view faults[] = {"is not closed",
                                       "fields, but section ERWIN_EAU has",
                                       "holds a null character",
                                       "an empty line parts the rows of section ERWIN_ENTITY",
                                       "column CS_DOMAIN_ID of section DOMAIN is not a number",
                                       "column CHILD_ENTITY of section ERWIN_RELATIONSHIP is not a number",
                                       "column ENTITY_ID of section ERWIN_ENTITY is out of its range",
                                       "column ENTITY_ID of section ERWIN_EAU is padded with blanks",
                                       "column ENTITY_DEFINITION of section ERWIN_ENTITY is empty",
                                       "column ENTITY_NAME of section ERWIN_ENTITY is out of its range",
                                       "column ENTITY_NAME of section ERWIN_ENTITY is out of its range",
                                       "column OPTION_VALUE of section DIAGRAM_OPTION is out of its range"};
    for (std::size_t index = 0; index < std::size(damaged); ++index) {
        host.log.lines.clear();
        // A new target and an emptied log in each round keep the messages of one text from
        // counting for the next.
        CdmDiagram target;
        EXPECT_FALSE(ErxImportIntoCdm(target.document, damaged[index])) << faults[index];
        // Exactly one line, as reading ends at the first fault and does not go on to report
        // others.
        ASSERT_EQ(host.log.lines.size(), 1U) << faults[index];
        EXPECT_TRUE(host.log.lines[0].starts_with("Line ")) << host.log.lines[0];
        EXPECT_NE(host.log.lines[0].find(faults[index]), std::string::npos) << host.log.lines[0];
    }
    host.log.lines.clear();
    // The control: the undamaged text imports without any message about a line.
    ASSERT_TRUE(Import());
    EXPECT_FALSE(LogContains("Line "));
}

// A row that names an entity the file lacks is said at its line and left out; the rest of the file is imported.
TEST_F(ErxCdmImport, RowsOfAnEntityThatTheFileLacksAreSaid) {
    file.Rows(kErwinEauSection, {"1,120,0,\"RT_OA\",\"lost\",99,\"ET_IE\",3,0,0,\"AT_NK\",\"\",3,0"});
    // Only entity 98 is absent; the child, entity 11, exists. One missing end is enough to leave
    // the relationship out.
    file.Rows(kErwinRelationshipSection, {"1,301,\"RT_NI\",98,\"ET_IE\",11,\"ET_IE\",0,\"gone\",\"\",\"\",\"\",\"\""});
    ASSERT_TRUE(Import());
    EXPECT_FALSE(MdlFindObjectByName<CdmDataItem>(Model(), "lost"));
    EXPECT_FALSE(MdlFindObjectByName<CdmRelationship>(Model(), "gone"));
    EXPECT_TRUE(MdlFindObjectByName<CdmRelationship>(Model(), "places"));
    // One message for each of the two rows, and none for anything else.
    ASSERT_EQ(host.log.lines.size(), 2U) << LogText();
    EXPECT_TRUE(host.log.lines[0].starts_with("Line ")) << LogText();
    EXPECT_TRUE(
        LogContains("the row of section ERWIN_RELATIONSHIP refers to entity 98, which the file lacks; it is "
                    "left out."));
    EXPECT_TRUE(LogContains("the row of section ERWIN_EAU refers to entity 99, which the file lacks; it is left out."));
}

// A domain whose parents the file lacks, or whose parents lead back to it, is said at its line and left out.
TEST_F(ErxCdmImport, DomainsWhoseParentsTheFileLacksAreSaid) {
    const std::string whole = file.Contents();
    // The first case points Code at a parent that does not exist. The second renumbers the root
    // 500 to 510, so that the untouched Code loses its parent. The third adds Mid as 503 with
    // parent 501 and makes Code come from 503, which closes a circle, so both are reported. The
    // line numbers belong to the text of the small model and shift if rows are added to it ahead
    // of the domains.
    const struct {
        std::string file;
        std::vector<std::string_view> said;
    } cases[] = {
        {StrReplaceAll(whole, "\"Code\",500,", "\"Code\",999,"),
         {"Line 108: the domain Code of section DOMAIN comes from domain 999, which the file lacks; it is left out."}},
        {StrReplaceAll(whole, "1,500,\"DT_STR\",\"String\"", "1,510,\"DT_STR\",\"String\""),
         {"Line 108: the domain Code of section DOMAIN comes from domain 500, which the file lacks; it is left out."}},
        {StrReplaceAll(whole, "\"Code\",500,0,1", "\"Code\",503,0,1\r\n1,503,\"DT_USR\",\"Mid\",501,0,1"),
         {"Line 108: the domain Code of section DOMAIN comes from itself through its parents; it is left out.",
          "Line 109: the domain Mid of section DOMAIN comes from itself through its parents; it is left out."}},
    };
    for (const auto& [damaged, said] : cases) {
        host.log.lines.clear();
        CdmDiagram target;
        ASSERT_TRUE(ErxImportIntoCdm(target.document, damaged)) << said[0];
        // None is expected even though the roots are still in the file, as roots do not become
        // domains of the model.
        EXPECT_EQ(MdlListOfClass<CdmDomain>(target.document.model).Count(), 0u) << said[0];
        // The whole log is compared, so an extra message or another order fails as well.
        EXPECT_EQ(host.log.lines, std::vector<std::string>(said.begin(), said.end()));
    }
}

TEST_F(ErxCdmImport, FailsWithoutATargetBeforeMakingAnything) {
    // Without this section the import has no target and must give up first, leaving the model with
    // no object at all.
    file.Drop(kDiagramOptionSection);
    EXPECT_FALSE(Import());
    EXPECT_EQ(MdlCountObjects(Model()), 0u);
}

TEST_F(ErxCdmImport, PlacesSymbolsInTheDisplaysThatShowThem) {
    // Otherwise the boxes are sized to their text, and the exact rectangle checked below would not
    // hold.
    desk.document.options.autoAdjust = false;
    file.Rows(kErwinDiagViewObjSection,
              {ViewRow(2, 10, "ET_IE", "10,20,110,80"), ViewRow(2, 11, "ET_IE"), ViewRow(2, 300, "RT_NI")});
    AddSubtypes();
    ASSERT_TRUE(Import());
    const CdmEntity& customer = Named<CdmEntity>("Customer");
    ASSERT_TRUE(ObjFindSymbol(customer, Model()));
    // Each edge is the file's times 17, with y negated: 10, 20, 110, 80 becomes 170, -340, 1870,
    // -1360.
    EXPECT_EQ(ObjFindSymbol(customer, Model())->rect, (GeoRect{170, -340, 1870, -1360}));
    EXPECT_TRUE(ObjFindSymbol(Named<CdmRelationship>("places"), Model()));

    const CdmInheritance& kind = Named<CdmInheritance>("kind");
    EXPECT_EQ(kind.ChildLinks().Count(), 2u);
    for (const CdmInheritanceLink& link : kind.ChildLinks()) EXPECT_TRUE(ObjFindSymbol(link, Model()));
    EXPECT_TRUE(ObjFindSymbol(*kind.Root(), Model()));

    const std::vector<MdlModel*> subModels = MdlSubModels(Model()).Pointers();
    // Display 2 went into the model itself; displays 3, 4 and 5 became sub-models, in this order.
    // The check also guards the indexes used below.
    ASSERT_EQ(subModels.size(), 3u);
    EXPECT_FALSE(ObjFindSymbol(kind, *subModels[0]));  // Neither its parent nor a child is shown there.
    // The category is not merely without a symbol there, it is not an object of that sub-model
    // either.
    EXPECT_FALSE(MdlHasOwnObject(*subModels[0], kind));
    EXPECT_TRUE(ObjFindSymbol(*kind.Root(), *subModels[1]));  // Its parent is: the connector that the file left out.
    EXPECT_TRUE(ObjFindSymbol(kind, *subModels[2]));
    // The first child link is that of Employee, the child this display shows. Its connector has no
    // row for the display and is still drawn.
    EXPECT_TRUE(ObjFindSymbol(*kind.ChildLinks().First(), *subModels[2]));
}

}  // namespace
}  // namespace qv
