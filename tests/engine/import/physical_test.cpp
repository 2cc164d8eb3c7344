/*
 * Builds small ERX texts row by row, imports them into a physical model and checks the objects,
 * options and symbols that come out. The usual path is to add rows and texts to the fixture's file
 * and then call Import, which renders the text at that moment, so additions must come first. Rows
 * are tied together by numbers: entity 10 is named by relationship, option and symbol rows, and
 * longer values are named by the number given to Text.
 */
#include <gtest/gtest.h>

#include "engine/core/strings.h"
#include "engine/diagram/symbols/object_symbols.h"
#include "engine/import/physical.h"
#include "support/definitions.h"
#include "support/erx_models.h"
#include "support/pdm_document.h"
#include "support/test_host.h"

namespace qv {
namespace {

using namespace erx;

// GoogleTest constructs the fixture anew for each test, so rows added to file and objects made in
// desk never reach the next test.
class ErxPdmImport : public HostTest {
protected:
    void SetUp() override { InstallDefinitions(host); }

    bool Import() { return ErxImportIntoPdm(desk.document, file.Contents()); }
    PdmModel& Model() { return desk.document.Root(); }
    // The table must exist, since the result of the lookup is dereferenced directly; call this
    // after a successful import.
    PdmTable& Table(std::string_view name) { return *MdlFindObjectByName<PdmTable>(Model(), name); }
    // An absent column is reported as a non-fatal failure and the table's first column is
    // returned, because a reference must refer to something. The table therefore needs at least
    // one column.
    PdmColumn& Column(std::string_view table, std::string_view name) {
        for (PdmColumn& column : Table(table).Columns()) {
            if (column.Name() == name) return column;
        }
        ADD_FAILURE() << "no column " << name;
        return *Table(table).Columns().First();
    }

    PdmDesk desk;
    ErxFile file = ErxSmallModel();
};

TEST_F(ErxPdmImport, TheShippedSampleImportsWithoutAMessage) {
    const std::optional<std::string> sample = ReadCheckoutFile("data/samples/SHOP.ERX");
    ASSERT_TRUE(sample);
    ASSERT_TRUE(ErxImportIntoPdm(desk.document, *sample));
    EXPECT_EQ(LogText(), "");
    EXPECT_EQ(TakeBoxes(), BoxIds{});
    EXPECT_EQ(MdlListOfClass<PdmTable>(Model()).Count(), 4u);
    EXPECT_EQ(MdlListOfClass<PdmReference>(Model()).Count(), 3u);
    EXPECT_EQ(Table("Order line").Columns().Count(), 4u) << "its own two and the keys of order and product";
    // Centred where the file puts them and sized to their columns, no two tables lie on one another.
    std::vector<GeoRect> boxes;
    for (const PdmTable& table : MdlListOfClass<PdmTable>(Model())) {
        const SymSymbol* symbol = ObjFindSymbol(table, Model());
        ASSERT_TRUE(symbol) << table.Name().str();
        boxes.push_back(GeoRectNormalize(symbol->rect));
    }
    // File coordinates are multiplied by 17 and y changes its sign, so 270 becomes 4590 and 195
    // becomes -3315.
    EXPECT_NEAR(GeoRectCenter(boxes[0]).x, 17 * 270, 1);
    EXPECT_NEAR(GeoRectCenter(boxes[0]).y, -17 * 195, 1);
    for (std::size_t one = 0; one < boxes.size(); ++one) {
        for (std::size_t other = one + 1; other < boxes.size(); ++other) {
            EXPECT_FALSE(GeoRectIntersect(boxes[one], boxes[other])) << one << " " << other;
        }
    }
}

// A row that names an entity the file lacks is said at its line and left out; the rest of the file is imported.
TEST_F(ErxPdmImport, RowsOfAnEntityThatTheFileLacksAreSaid) {
    file.Rows(erx::kErwinEauSection, {"1,120,0,\"RT_OA\",\"lost\",99,\"ET_IE\",3,0,0,\"AT_NK\",\"\",3,0"});
    // One missing end is enough: entity 10 exists, entity 97 does not, and the relationship is
    // dropped as a whole. The one reference counted below is the small model's own.
    file.Rows(erx::kErwinRelationshipSection,
              {"1,301,\"RT_NI\",10,\"ET_IE\",97,\"ET_IE\",0,\"gone\",\"\",\"\",\"\",\"\""});
    ASSERT_TRUE(Import());
    EXPECT_EQ(MdlListOfClass<PdmReference>(Model()).Count(), 1u);
    EXPECT_EQ(Table("Customer").Columns().Count(), 2u);
    EXPECT_TRUE(
        LogContains("the row of section ERWIN_RELATIONSHIP refers to entity 97, which the file lacks; it is "
                    "left out."));
    EXPECT_TRUE(LogContains("the row of section ERWIN_EAU refers to entity 99, which the file lacks; it is left out."));
}

TEST_F(ErxPdmImport, MakesTablesColumnsReferencesDomainsAndRules) {
    ASSERT_TRUE(Import());
    EXPECT_EQ(Model().definitionFile, "ORACLE7.DEF");
    EXPECT_EQ(MdlListOfClass<PdmTable>(Model()).Count(), 2u);
    EXPECT_EQ(Table("Customer").description, "Who buys");
    const PdmColumn& key = Column("Customer", "cust_id");
    EXPECT_TRUE(key.primary && key.mandatory);
    EXPECT_EQ(key.dataType, "VARCHAR2(20)");
    EXPECT_EQ(key.length, 20);
    ASSERT_TRUE(key.LiveDomain());
    EXPECT_EQ(key.LiveDomain()->Name(), "Code");
    // Each allowed value is followed by a tab and its label, with CRLF between entries; F has no
    // label but keeps its tab.
    EXPECT_EQ(key.Checks().listOfValues, "M\tMale\r\nF\t");
    const std::vector<PdmRule*> rules = RulRulesOf<PdmRule>(key).Pointers();
    ASSERT_EQ(rules.size(), 1u);
    EXPECT_EQ(rules[0]->serverExpression, "%Column% > 0");
    EXPECT_EQ(rules[0]->flagWord, 0x40);
    EXPECT_FALSE(Column("Customer", "name").mandatory);

    const PdmColumn& foreign = Column("Order", "cust_id");
    EXPECT_TRUE(foreign.foreign);
    EXPECT_FALSE(foreign.primary);
    const std::vector<PdmReference*> references = MdlListOfClass<PdmReference>(Model()).Pointers();
    ASSERT_EQ(references.size(), 1u);
    const PdmReference& reference = *references[0];
    EXPECT_EQ(reference.Name(), "places");
    EXPECT_EQ(reference.Code(), "FK_ORDER_CUST");
    EXPECT_EQ(reference.deleteRule, PdmIntegrityRule::SetNull);
    EXPECT_EQ(reference.updateRule, PdmIntegrityRule::Restrict);  // A Set Null on update is not kept.
    const auto joins = reference.JoinedColumns();
    ASSERT_EQ(joins.size(), 1u);
    // Addresses are compared, so the join has to lead to the very columns of the two tables, not
    // to equal copies.
    EXPECT_EQ(&joins[0].parent, &key);
    EXPECT_EQ(&joins[0].child, &foreign);
    // The root domain only lends its type; the one of flags 0 would make none either.
    EXPECT_EQ(MdlListOfClass<PdmDomain>(Model()).Count(), 1u);
    for (const ObjHeader& object : MdlListObjects(Model())) EXPECT_EQ(object.Id(), object.key);
}

TEST_F(ErxPdmImport, FailsWithoutAUsableTargetOrARequiredSection) {
    // A target that the importer cannot use fails without leaving an object behind, which the next
    // line checks.
    EXPECT_FALSE(ErxImportIntoPdm(desk.document, ErxSmallModel(171).Contents()));
    EXPECT_TRUE(MdlListObjects(Model()).empty());
    EXPECT_FALSE(ErxImportIntoPdm(desk.document, ErxSmallModel().Drop(kRelPhysPropSection).Contents()));
    PdmDesk other;
    EXPECT_FALSE(ErxImportIntoPdm(other.document, ErxSmallModel().Drop(kErwinEntitySection).Contents()));
    PdmDesk third;
    EXPECT_TRUE(
        ErxImportIntoPdm(third.document, ErxSmallModel().Drop(kSubjectSection).Drop(kDisplaySection).Contents()));
}

TEST_F(ErxPdmImport, NamesTheModelAfterItsFirstDisplayAndPlacesSymbols) {
    // With automatic adjustment off, the symbols keep the size given by the file, which the exact
    // rectangle below depends on; in the shipped sample the tables are sized to their columns
    // instead.
    desk.document.options.autoAdjust = false;
    // The second number names the subject and the third the display itself. Display 3 belongs to
    // subject 1, so its sub-model is called "Main Second".
    file.Rows(kDisplaySection, {"1,1,3,0,\"Second\",0,\"\",0,0,0,0,0,0,0,0,0,0,0,\"\",\"\""});
    file.Rows(kColorSection, {"1,\"CT\",1,0,255", "2,\"CT\",1,0,16711680"});
    // Rows of display 2 draw in the model itself, since it is the first display, and rows of
    // display 3 draw in the sub-model. There entity 11 is shown without entity 10, so relationship
    // 300 gets a symbol only in the model.
    file.Rows(kErwinDiagViewObjSection, {
                                            "1,2,10,\"ET_IE\",1,0,10,20,110,70,0,0,1,2,0,0,\"\",\"\"",
                                            "1,2,11,\"ET_IE\",1,0,200,20,300,70,0,0,0,0,0,0,\"\",\"\"",
                                            "1,2,300,\"RT_NI\",1,0,0,0,0,0,0,-1,0,0,0,0,\"\",\"\"",
                                            "1,3,11,\"ET_IE\",1,0,0,0,50,50,0,0,0,0,0,0,\"\",\"\"",
                                            "1,3,300,\"RT_NI\",1,0,0,0,0,0,0,-1,0,0,0,0,\"\",\"\"",
                                        });
    ASSERT_TRUE(Import());
    EXPECT_EQ(Model().Name(), "Main Display1");
    EXPECT_EQ(Model().author, "Ann");
    const SymSymbol* customer = ObjFindSymbol(Table("Customer"), Model());
    ASSERT_TRUE(customer);
    // Both corners are scaled by 17 with y negated: 10, 20, 110, 70 becomes 170, -340, 1870,
    // -1190.
    EXPECT_EQ(customer->rect, (GeoRect{170, -340, 1870, -1190}));
    EXPECT_EQ((*customer->pen).color, 0x0000FFu);  // 255 is blue.
    EXPECT_EQ((*customer->brush).color, 0xFF0000u);
    const PdmReference& reference = *MdlListOfClass<PdmReference>(Model()).First();
    const SymSymbol* connector = ObjFindSymbol(reference, Model());
    ASSERT_TRUE(connector);
    EXPECT_EQ(connector->pen, customer->pen);  // -1 takes the parent's.

    const std::vector<MdlModel*> subModels = MdlSubModels(Model()).Pointers();
    ASSERT_EQ(subModels.size(), 1u);
    EXPECT_EQ(subModels[0]->Name(), "Main Second");
    EXPECT_TRUE(MdlHasOwnObject(*subModels[0], Table("Order")));
    EXPECT_FALSE(MdlHasOwnObject(*subModels[0], Table("Customer")));
    EXPECT_FALSE(ObjFindSymbol(reference, *subModels[0]));  // Its parent is not shown there.
    EXPECT_EQ(Model().Id(), Model().key);
}

TEST_F(ErxPdmImport, BuildsOracleOptions) {
    // Option rows name their value by text number, and one number may serve several rows: text 801
    // gives Order both its pctfree and its freelists.
    file.Text(800, "10").Text(801, "5").Text(802, "/u01/ts1.dbf").Text(803, "50").Text(804, "2");
    // Names are put in upper case when used: ts1 here appears as TS1 in the options of Customer.
    file.Rows(kPhysicalObjectSection, {"900,\"PP_TSP\",1,0,\"TD_OR\",\"ts1\"", "901,\"PP_TSP\",1,0,\"TD_OR\",\"TS2\""});
    // The row with object number 0 ends up in the model's own options. The row that yields offline
    // carries neither a text number nor a value; its presence alone sets the choice.
    file.Rows(kPhysObjPropValueSection, {
                                            "900,\"PP_TSP\",1,0,\"PP_INI\",800,0,\"\"",
                                            "900,\"PP_TSP\",1,0,\"PP_DAT\",802,0,\"\"",
                                            "901,\"PP_TSP\",1,0,\"PP_NXT\",803,0,\"\"",
                                            "900,\"PP_TSP\",1,0,\"PP_OFL\",0,0,\"\"",
                                            "0,\"PP_DBS\",1,0,\"PP_MXF\",804,0,\"\"",
                                        });
    file.Rows(kEntPhysicalPvSection, {
                                         "10,\"ET_IE\",1,0,\"TD_OR\",\"PP_TSP\",900",
                                         "10,\"ET_IE\",1,0,\"TD_OR\",\"PP_INI\",800",
                                         "11,\"ET_IE\",1,0,\"TD_OR\",\"PP_PCF\",801",
                                         "11,\"ET_IE\",1,0,\"TD_OR\",\"PP_FRL\",801",
                                     });
    ASSERT_TRUE(ErxImportIntoPdm(desk.document, file.Contents()));
    EXPECT_EQ(Table("Customer").options.view(), "tablespace TS1\r\n   storage\r\n(\r\n   initial 10\r\n)");
    EXPECT_EQ(Table("Order").options.view(), "   pctfree 5\r\n   storage\r\n(\r\n   freelists 5\r\n)");
    const std::vector<PdmTablespace*> tablespaces = MdlListOfClass<PdmTablespace>(Model()).Pointers();
    ASSERT_EQ(tablespaces.size(), 2u);  // One of them has rows in two runs.
    // The order of the clause wins over the order of the rows: the row for initial comes before
    // the one for datafile, yet datafile is written first.
    EXPECT_EQ(tablespaces[0]->options.view(),
              "datafile /u01/ts1.dbf\r\n   default storage\r\n(\r\n   initial 10\r\n)\r\n<online> offline");
    EXPECT_EQ(tablespaces[1]->options.view(), "   default storage\r\n(\r\n   next 50\r\n)");
    EXPECT_EQ(Model().options.view(), "maxlogfiles 2\r\n");
}

TEST_F(ErxPdmImport, KeepsDatabaseOptionsWithoutTablespaces) {
    file.Text(804, "2");
    file.Rows(kPhysObjPropValueSection,
              {"0,\"PP_DBS\",1,0,\"PP_MXF\",804,0,\"\"", "0,\"PP_DBS\",1,0,\"PP_EXC\",0,0,\"\""});
    ASSERT_TRUE(Import());
    EXPECT_EQ(Model().options.view(), "maxlogfiles 2\r\nexclusive \r\n");
}

TEST_F(ErxPdmImport, GivesEveryObjectItsOwnCopyOfAText) {
    // The new entity names text 100 twice, for description and annotation, and Customer's
    // description has the same words. An import that moved the text away at its first use would
    // leave the later fields empty.
    file.Rows(kErwinEntitySection, {"1,12,\"ET_IE\",\"Buyer\",100,100"});
    // The space that joins subject and display stays in front when the subject, 9 here, is not
    // found.
    file.Rows(kDisplaySection, {"1,9,3,0,\"Lost\",0,\"\",0,0,0,0,0,0,0,0,0,0,0,\"\",\"\""});
    ASSERT_TRUE(Import());
    EXPECT_EQ(Table("Customer").description, "Who buys");
    EXPECT_EQ(Table("Buyer").description, "Who buys");
    EXPECT_EQ(Table("Buyer").annotation, "Who buys");
    // A display without its subject has only its own name.
    EXPECT_EQ(MdlSubModels(Model()).First()->Name(), " Lost");
}

TEST_F(ErxPdmImport, LeavesOutLaterStorageLinesForVersionSix) {
    // This replaces the whole file, so it has to come before the added texts and rows. Version 6
    // makes the importer choose ORACLE6.DEF instead of ORACLE7.DEF.
    file = ErxSmallModel(174, 6);
    file.Text(801, "5");
    file.Rows(kEntPhysicalPvSection,
              {"11,\"ET_IE\",1,0,\"TD_OR\",\"PP_PCF\",801", "11,\"ET_IE\",1,0,\"TD_OR\",\"PP_FRG\",801"});
    ASSERT_TRUE(Import());
    EXPECT_EQ(Model().definitionFile, "ORACLE6.DEF");
    // Only the pctfree row yields a line; the storage brackets are still written, with nothing
    // between them.
    EXPECT_EQ(Table("Order").options.view(), "   pctfree 5\r\n   storage\r\n(\r\n)");
}

TEST_F(ErxPdmImport, PlacesSybaseTablesAndIndexesOnTheirSegments) {
    file = ErxSmallModel(173);
    file.Rows(kPhysicalObjectSection, {"950,\"EP_SEG\",1,0,\"TD_SY\",\"seg1\""});
    file.Rows(kEntPhysicalPvSection, {"10,\"ET_IE\",1,0,\"TD_SY\",\"EP_SEG\",950"});
    // Index 400 becomes a primary index and 401 an alternate key, which is why one index and one
    // key are expected.
    file.Rows(kEntityIndexSection,
              {"1,400,\"IT_PK\",\"XPKCUSTOMER\",10,\"ET_IE\"", "1,401,\"IT_AK\",\"\",10,\"ET_IE\""});
    file.Rows(kIndexPhysicalPvSection, {"1,400,\"IT_PK\",10,\"ET_IE\",\"TD_SY\",\"EP_SEG\",950,\"\"",
                                        "1,401,\"IT_AK\",10,\"ET_IE\",\"TD_SY\",\"EP_SEG\",950,\"\""});
    // Column 102 is called name in the table while its member row says NAME, so the key finds no
    // column; the index finds cust_id.
    file.Rows(kIndexMemberSection,
              {"1,400,\"IT_PK\",101,10,\"ET_IE\",\"cust_id\",1,0", "1,401,\"IT_AK\",102,10,\"ET_IE\",\"NAME\",1,0"});
    ASSERT_TRUE(Import());
    EXPECT_EQ(Model().definitionFile, "SYBASE.DEF");
    EXPECT_EQ(Table("Customer").options.view(), "on SEG1");
    const std::vector<PdmIndex*> indexes = Table("Customer").Indexes().Pointers();
    ASSERT_EQ(indexes.size(), 1u);
    EXPECT_EQ(indexes[0]->options.view(), "on SEG1");
    EXPECT_TRUE(indexes[0]->primary && indexes[0]->unique);
    EXPECT_EQ(indexes[0]->Columns().Count(), 1u);
    const std::vector<PdmAltKey*> keys = Table("Customer").AltKeys().Pointers();
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(keys[0]->options.view(), "on SEG1");
    EXPECT_FALSE(keys[0]->Code().empty());    // Named by default.
    EXPECT_TRUE(keys[0]->Columns().empty());  // Base names are compared with their case.
}

TEST_F(ErxPdmImport, ReadsIndexOptionsAndMemberOrders) {
    file.Text(805, "yes");
    file.Rows(kEntityIndexSection, {"1,410,\"IT_IE\",\"by name\",10,\"ET_IE\""});
    // The value is compared with its case, so yes does not make the index unique. The row for the
    // cluster flag has an empty value and counts by being there.
    file.Rows(kIndexPhysicalPvSection, {"1,410,\"IT_IE\",10,\"ET_IE\",\"TD_OR\",\"IP_UNQ\",0,\"yes\"",
                                        "1,410,\"IT_IE\",10,\"ET_IE\",\"TD_OR\",\"IP_CLU\",0,\"\""});
    file.Rows(kIndexMemberSection, {"1,410,\"IT_IE\",102,10,\"ET_IE\",\"name\",1,0"});
    file.Rows(kIdxMbrPhysPvSection, {"1,410,\"IT_IE\",102,10,\"ET_IE\",\"name\",\"TD_OR\",\"DESC\",0"});
    ASSERT_TRUE(Import());
    const PdmIndex& index = *Table("Customer").Indexes().First();
    EXPECT_FALSE(index.unique);  // Only "YES" is.
    EXPECT_TRUE(index.cluster);
    ASSERT_EQ(index.IndexColumns().Count(), 1u);
    EXPECT_FALSE(index.IndexColumns().First()->ascending);
}

TEST_F(ErxPdmImport, TakesScriptsFromTemplates) {
    file.Text(820, "begin one").Text(821, "begin two").Text(822, "before the table");
    file.Rows(kTemplateSection, {"1,\"SP_SPR\",1,0,\"TD_OR\",\"b1\",820", "2,\"SP_SPR\",1,0,\"TD_OR\",\"b2\",821",
                                 "3,\"SP_EPR\",1,0,\"TD_OR\",\"pre\",822"});
    // Templates 1 and 2 are listed for the whole model and become the begin script, in row order,
    // with a blank line after each. Template 3 is attached to entity 10 alone, so it becomes a
    // rule of Customer and stays out of the begin script.
    file.Rows(kGlobalTemplateSection, {"1,\"SP_SPR\",1,0,\"TD_OR\",\"\"", "2,\"SP_SPR\",1,0,\"TD_OR\",\"\""});
    file.Rows(kEntitySpTemplateSection, {"10,\"ET_IE\",3,\"SP_EPR\",1,0,\"TD_OR\""});
    ASSERT_TRUE(Import());
    EXPECT_EQ(Model().beginScript.view(), "begin one\r\n\r\nbegin two\r\n\r\n");
    const std::vector<PdmRule*> rules = RulRulesOf<PdmRule>(Table("Customer")).Pointers();
    ASSERT_EQ(rules.size(), 1u);
    EXPECT_EQ(rules[0]->Name(), "PRE_Customer");
    EXPECT_EQ(rules[0]->serverExpression, "before the table");
    EXPECT_EQ(rules[0]->flagWord, 0x40);  // So that a regeneration keeps the script.
}

TEST_F(ErxPdmImport, MakesColumnsOfOneTableUnique) {
    // Name differs from the existing name only in case, and that counts as a clash: the later
    // column takes the suffix 2 and the earlier one keeps its name.
    file.Rows(kErwinEauSection, {"1,103,0,\"RT_OA\",\"Name\",10,\"ET_IE\",3,0,0,\"AT_NK\",\"\",3,0"});
    ASSERT_TRUE(Import());
    std::vector<std::string> names;
    for (const PdmColumn& column : Table("Customer").Columns()) names.push_back(column.Name().str());
    EXPECT_EQ(names, (std::vector<std::string>{"cust_id", "name", "Name2"}));
}

// The development tool's formats, edit styles and domain properties are its edition's; this program passes them by.
TEST_F(ErxPdmImport, TheToolsStylesAreLeftOut) {
    file.Rows(kPhysicalObjectSection, {"900,\"CP_DFM\",1,0,\"TD_OR\",\"money\""});
    file.Rows(kPhysObjPropValueSection, {"900,\"CP_DFM\",1,0,\"DF_FOR\",0,0,\"#,##0\""});
    file.Rows(kDomainPropValueSection, {"1,501,\"DT_USR\",\"TD_OR\",\"CD_PWD\",0,0,173,0,\"\",0"});
    ASSERT_TRUE(Import());
    const ExaAttributeSet* set = Model().attributes.get();
    // A missing attribute set passes as well as one with empty lists, since the import need not
    // create one.
    EXPECT_TRUE(!set || (set->styles.formats.empty() && set->styles.editRows.empty()));
    EXPECT_EQ(MdlListOfClass<PdmTable>(Model()).Count(), 2u);
}

}  // namespace
}  // namespace qv
