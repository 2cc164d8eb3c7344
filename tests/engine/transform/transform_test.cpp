/*
 * Takes small conceptual models through generation into a physical model, and some of them back
 * again, and checks what comes out. Studio holds both sides: the conceptual diagram with entities
 * A and B, and the physical desk that each generation writes to. Because it is the same desk every
 * time, a second call is a regeneration, and the tests for that generate, change the physical
 * model as a user would, and generate again. The last two tests merge a saved file into the
 * generated model and paste a copy of its tables.
 */
#include <gtest/gtest.h>

#include "engine/cdm/placement.h"
#include "engine/core/files.h"
#include "engine/diagram/document/sub_models.h"
#include "engine/diagram/symbols/object_symbols.h"
#include "engine/diagram/symbols/synonyms.h"
#include "engine/pdm/clipboard.h"
#include "engine/pdm/file.h"
#include "engine/pdm/merge.h"
#include "engine/pdm/type_mapping.h"
#include "engine/sqlgen/generate.h"
#include "engine/transform/generate_cdm.h"
#include "engine/transform/generate_pdm.h"
#include "support/cdm_diagram.h"
#include "support/model_prompters.h"
#include "support/pdm_document.h"
#include "support/test_database.h"
#include "support/test_host.h"

namespace qv {
namespace {

// The host comes first, and goes last.
struct WithHost {
    TestHost host;
};

// Bases are made in the order in which they are listed and before any member. As a member of
// Studio the host would come after CdmDiagram, so it has a base of its own.
struct Studio : WithHost, CdmDiagram {
    Studio() {
        // The definitions are installed before the path is formed, since InstallDefinitions gives
        // the directory that it needs.
        options.definitionPath = FilJoinPath(InstallDefinitions(host), "SQLITE.DEF");
        build.Entity("A").Id("IA").Attribute("XA");
        build.Entity("B").Id("IB").Attribute("XB");
    }
    // The callback hands over the document to write to. It is the same one at each call, so what
    // the test changed there meets the newly generated model.
    bool Generate() {
        return GenGeneratePdm(document, options, [&] { return &pdm.document; }) != nullptr;
    }
    // Tables follow each other without a separator, as in "A(IA<pk> XA)B(IB<pk> XB)".
    std::string Tables() const {
        std::string text;
        for (const PdmTable& table : MdlListOfClass<PdmTable>(pdm.document.model)) {
            text += table.Code().str() + "(" + PdmDescribe(table) + ")";
        }
        return text;
    }
    // Makes C a child of B and B a child of A, with a flag for each that says whether it becomes a
    // table. B loses its identifier, so the key of all three is A's. The attributes of an entity
    // that gives no table move to one that does: with C alone they come down to it, and with A
    // alone they go up.
    void ThreeLevels(bool a, bool b, bool c) {
        build.Entity("C").Attribute("XC")->generate = c;
        build.Entity("B")->generate = b;
        build.Entity("A")->generate = a;
        ObjDelete(*build.Find<CdmDataItem>("IB"));
        build.Inheritance("AB", "A", {"B"});
        build.Inheritance("BC", "B", {"C"});
    }

    PdmDesk pdm;
    GenPdmOptions options;
};

TEST(Generation, GivesTheExpectedTables) {
    // The cardinalities decide where a key goes: by default A's key goes into B, with "0,1" on
    // both sides each table gets the other's, and with "0,n" on both sides R becomes a table. A
    // relationship from A to itself cannot add a second IA, so the column is A_IA.
    const std::pair<void (*)(Studio&), std::string_view> cases[] = {
        {[](Studio& s) { s.build.Relationship("R", "A", "B"); }, "A(IA<pk> XA)B(IB<pk> IA<fk> XB)"},
        {[](Studio& s) { s.build.Relationship("R", "A", "B").Cardinalities("0,1", "0,1"); },
         "A(IA<pk> IB<fk> XA)B(IB<pk> IA<fk> XB)"},
        {[](Studio& s) { s.build.Relationship("R", "A", "B").Cardinalities("0,n", "0,n"); },
         "A(IA<pk> XA)B(IB<pk> XB)R(IA<pk,fk> IB<pk,fk>)"},
        {[](Studio& s) { s.build.Relationship("R", "A", "A"); }, "A(IA<pk> A_IA<fk> XA)B(IB<pk> XB)"},
        {[](Studio& s) {
             // S is made before R, so B's key is still to grow when S comes first in the list. C
             // must nevertheless receive IA, which reaches it through B.
             s.build.Entity("C").Id("IC");
             s.build.Relationship("S", "B", "C").Dependent();
             s.build.Relationship("R", "A", "B").Dependent();
         },
         "A(IA<pk> XA)B(IA<pk,fk> IB<pk> XB)C(IA<pk,fk> IB<pk,fk> IC<pk>)"},
        {[](Studio& s) { s.ThreeLevels(true, true, true); }, "A(IA<pk> XA)B(IA<pk,fk> XA XB)C(IA<pk,fk> XA XB XC)"},
        {[](Studio& s) { s.ThreeLevels(false, false, true); }, "C(IA<pk> XA XB XC)"},
        {[](Studio& s) { s.ThreeLevels(true, false, false); }, "A(IA<pk> XA XB XC)"},
    };
    for (const auto& [make, expected] : cases) {
        // Each case needs a Studio of its own, because a second generation on the same desk would
        // take over tables from the first.
        Studio studio;
        make(studio);
        EXPECT_TRUE(studio.Generate()) << expected;
        EXPECT_EQ(studio.Tables(), expected);
    }
}

// A physical type that states no size takes the one that its conceptual type implies, and a float two decimals.
TEST(Generation, MapsTypesWithTheSizesThatTheyImply) {
    // A code with a length looks for the pattern with %n, one without for the plain code: F with 4
    // becomes float(4), while F alone becomes float and takes the length 8. VA has no entry and
    // passes through unchanged.
    const TypPatternMap map = {{"I", "integer"},     {"SF", "real"},
                               {"F%n", "float(%n)"}, {"F", "float"},
                               {"DT", "timestamp"},  {"BL", "boolean"},
                               {"BT", "smallint"},   {"N", "numeric"},
                               {"A%n", "char(%n)"},  {"DC%n,%p", "decimal(%n,%p)"}};
    const std::pair<DataTypeFields, DataTypeFields> cases[] = {
        {{"I"}, {"integer", 6}},       {{"SF"}, {"real", 8, 2}},
        {{"F"}, {"float", 8, 2}},      {{"F", 4}, {"float(4)", 4, 2}},
        {{"DT"}, {"timestamp", 8}},    {{"BL"}, {"boolean", 1}},
        {{"BT"}, {"smallint", 2}},     {{"N"}, {"numeric", 6}},
        {{"A", 12}, {"char(12)", 12}}, {{"DC", 8, 3}, {"decimal(8,3)", 8, 3}},
        {{"VA", 0}, {"VA", 0}},
    };
    for (const auto& [conceptual, physical] : cases) {
        const auto fields = [](const DataTypeFields& type) {
            return StrCat(type.code, " ", StrFromLong(type.length), ",", StrFromLong(type.precision));
        };
        EXPECT_EQ(fields(GenMapToPhysicalType(map, conceptual)), fields(physical)) << conceptual.code.view();
    }
}

TEST(Generation, EveryCardinalityComesBack) {
    // The three pairs cover a reference, two references and a table of its own in the physical
    // model; each has to come back as one relationship.
    for (const auto& [from1, from2] : {std::pair{"0,n", "1,1"}, {"0,1", "0,1"}, {"0,n", "0,n"}}) {
        Studio studio;
        const CdmRelationship& made = studio.build.Relationship("R", "A", "B").Cardinalities(from1, from2);
        ASSERT_TRUE(studio.Generate());
        CdmDiagram back;
        RgnGenerateCdm(studio.pdm.document, back.document);
        const auto found = MdlListOfClass<CdmRelationship>(back.document.model).Pointers();
        ASSERT_EQ(found.size(), 1U);
        EXPECT_EQ(std::tie(found[0]->many1, found[0]->many2, found[0]->mandatory2),
                  std::tie(made.many1, made.many2, made.mandatory2));
        // IB and XB. The foreign key column IA that generation may have put into B is not to come
        // back as an attribute.
        EXPECT_EQ(back.build.Entity("B")->Attributes().Count(), 2U);
        // One symbol for each entity and one for the relationship.
        EXPECT_EQ(back.document.graph.ChildCount(), 3U);
    }
}

// A table made in the physical model whose columns are all keys of its parents links two of them; with a third
// parent it is an entity of its own.
TEST(Generation, ATableThatLinksExactlyTwoParentsBecomesARelationship) {
    // Declared first, so that the host outlives both the desk and the diagram.
    WithHost withHost;
    PdmDesk pdm;
    for (const char* parent : {"A", "B", "C"}) pdm.db.Table(parent).Key(StrCat("I", parent));
    pdm.db.Table("L2").Key("IA").Key("IB");
    pdm.db.Table("L3").Key("IA").Key("IB").Key("IC");
    for (const char* parent : {"A", "B"}) pdm.db.Reference(parent, "L2", {StrCat("I", parent)});
    for (const char* parent : {"A", "B", "C"}) pdm.db.Reference(parent, "L3", {StrCat("I", parent)});
    CdmDiagram back;
    RgnGenerateCdm(pdm.document, back.document);
    // L3 stays an entity because of its third parent, and L2 is not in this list.
    EXPECT_EQ(PdmCodesOf(MdlListOfClass<CdmEntity>(back.document.model)), "A B C L3");
    EXPECT_TRUE(MdlFindObjectByCode<CdmRelationship>(back.document.model, "L2"));
}

TEST(Regeneration, KeepsTheUsersWorkAfterAnArchive) {
    Studio studio;
    studio.build.Relationship("R", "A", "B");
    ASSERT_TRUE(studio.Generate());
    PdmBuilder& db = studio.pdm.db;
    PdmNamed(db.Column("A", "XA"), "RENAMED");
    // From here on each change is one that the conceptual model knows nothing of: a delete rule, a
    // column with an index, a key, a table and a reference to it.
    db.Table("B")->References().First()->deleteRule = PdmIntegrityRule::Cascade;
    db.Table("B").Column("OWN").Index("BY_OWN", {"OWN"}).AltKey("AK", {"XB"});
    db.Table("LOG").Key("N");
    db.Reference("A", "LOG");
    // The deletion is recorded while the column still exists. Entity B still has XB, and the
    // regeneration must not bring the column back.
    JnlRecordDeleteColn(db.Column("B", "XB"));
    ObjDelete(db.Column("B", "XB"));
    // The archive is written after all the changes, and the conceptual model changes after that,
    // so the second generation has both to combine.
    SymSymbol& symbol = *ObjFindSymbol(db.Table("A"), db.Model());
    SymMoveCenterTo(symbol, {50'000, 50'000});
    ASSERT_TRUE(PdmArchiveModel(studio.pdm.document, "OLD.APM"));

    studio.build.Entity("A").Attribute("NEW");
    ASSERT_TRUE(studio.Generate());
    // RENAMED keeps the user's code although the attribute is still XA, and NEW comes after it.
    // LOG has no entity and survives with its reference.
    EXPECT_EQ(studio.Tables(), "A(IA<pk> RENAMED NEW)B(IB<pk> IA<fk> OWN)LOG(N<pk> IA<fk>)");
    EXPECT_EQ(db.Table("B")->References().First()->deleteRule, PdmIntegrityRule::Cascade);
    EXPECT_EQ(PdmCodesOf(db.Table("B")->Indexes()), "B_PK B_FK1 BY_OWN");
    EXPECT_EQ(PdmDescribe(*db.Table("LOG")->References().First()), "A>LOG IA=IA");
    // A tolerance is needed: the table has one column more than when it was moved.
    EXPECT_NEAR(GeoRectCenter(ObjFindSymbol(db.Table("A"), db.Model())->rect).x, 50'000, 3'000);
}

// The regeneration names a table after its entity again. The alteration still knows it for the table that the
// database has under the user's name, and the view over it follows it to its new name.
TEST(Regeneration, ATableRenamedByTheUserIsRenamedInTheDatabaseWithItsView) {
    Studio studio;
    ASSERT_TRUE(studio.Generate());
    PdmBuilder& db = studio.pdm.db;
    // The type is given because the builder's wrapper has to be converted to a table first.
    PdmNamed<PdmTable>(db.Table("A"), "CLIENT");
    db.View("V", "select CLIENT.IA, CLIENT.XA from CLIENT", {"CLIENT"});
    // The archive stands for the database, where the table is still called CLIENT. It must be
    // written before the regeneration turns the name back to A.
    ASSERT_TRUE(PdmArchiveModel(studio.pdm.document, "OLD.APM"));

    studio.build.Entity("B").Attribute("NEW");
    ASSERT_TRUE(studio.Generate());
    EXPECT_EQ(studio.Tables(), "A(IA<pk> XA)B(IB<pk> XB NEW)");
    const PdmView& view = *MdlFindObjectByCode<PdmView>(db.Model(), "V");
    EXPECT_EQ(PlainLines(QryBuildSelectText(view.query)), "select A.IA, A.XA\nfrom A");
    EXPECT_EQ(PdmCodesOf(view.Tables()), "A");

    SqlGenOptions& options = db.Model().genOptions;
    options.archivePath = "OLD.APM";
    options.alterScriptName = "alter.sql";
    ScriptedScxPrompter prompter;
    ASSERT_TRUE(AltGenerateAlterScript(db.Model(), prompter)) << testing::PrintToString(studio.host.log.lines);
    const std::string script = PlainLines(FilLoadFile("alter.sql").value_or(""));
    // A rename keeps the rows. A drop and a new table would reach the same structure without them,
    // so the script must not contain the drop.
    EXPECT_PRED_FORMAT2(testing::IsSubstring, "alter table CLIENT rename to A", script);
    EXPECT_PRED_FORMAT2(testing::IsNotSubstring, "drop table if exists CLIENT", script);
    // "from A" is looked for only after "create view". If the script has no such statement, find
    // returns npos and substr throws, so that fails the test as well.
    EXPECT_PRED_FORMAT2(testing::IsSubstring, "from A", script.substr(script.find("create view")));
}

TEST(Regeneration, KeepsTheRulesAndDomainsAsTheUserChangedThem) {
    Studio studio;
    studio.build.Domain("AMOUNT", "N5");
    studio.build.Entity("A").Attribute("QTY").InDomain("AMOUNT");
    CdmRule& rule = studio.build.Rule("POSITIVE", {studio.build.Find<CdmEntity>("A")});
    rule.clientExpression = "QTY > 0";
    ASSERT_TRUE(studio.Generate());
    PdmBuilder& db = studio.pdm.db;
    // T appears only in the result and cannot be deduced, which is why the calls below spell out
    // operator() with its type.
    const auto find = [&]<typename T>(std::string_view code) { return MdlFindObjectByCode<T>(db.Model(), code); };
    find.operator()<PdmDomain>("AMOUNT")->EditChecks().minimum = "1";
    PdmRule& generated = *find.operator()<PdmRule>("POSITIVE");
    generated.clientExpression = "QTY >= 1";
    // The assignment alone does not say that the user made it, so the edit is noted apart. It is
    // noted for the client expression and not for the server one, which is then free to follow the
    // conceptual rule.
    generated.NoteEdit(PdmRuleEdit::ClientExpression);
    db.Table("B").Column("DONE").InDomain(db.Domain("FLAG", "integer"));
    // FLAG and BOOLEAN exist in the physical model alone, so the regeneration has to carry them
    // over with their links to the column DONE.
    PdmRule& own = PdmNamed(PdmCreateRule(db.Model()), "BOOLEAN");
    own.serverExpression = "DONE in (0, 1)";
    RulAttachObject(db.Column("B", "DONE"), own);

    rule.clientExpression = "QTY > 1";  // The user's expression wins; the server expression is new.
    rule.serverExpression = "QTY < 100";
    ASSERT_TRUE(studio.Generate());
    // Everything is looked up again by its code; no reference from before the second generation is
    // read.
    const PdmRule& again = *find.operator()<PdmRule>("POSITIVE");
    EXPECT_EQ(std::string_view(again.clientExpression), "QTY >= 1");
    EXPECT_EQ(std::string_view(again.serverExpression), "QTY < 100");
    EXPECT_EQ(find.operator()<PdmDomain>("AMOUNT")->Checks().minimum, "1");
    const PdmColumn& done = db.Column("B", "DONE");
    ASSERT_TRUE(done.domain);
    EXPECT_EQ(done.domain->Code(), "FLAG");
    EXPECT_EQ(done.domain->dataType, "integer");
    const PdmRule* mine = find.operator()<PdmRule>("BOOLEAN");
    ASSERT_TRUE(mine);
    EXPECT_EQ(std::string_view(mine->serverExpression), "DONE in (0, 1)");
    EXPECT_EQ(PdmCodesOf(mine->AttachedObjects()), "DONE");
}

// What the user changed comes back by the rules of each field: a format only where the conceptual model gives none, a
// column's mandatory flag as the user left it, a reference mandatory when either side says so, and a function only on
// a target that has functions.
TEST(Regeneration, TakesBackFormatsMandatoryFlagsAndFunctionsByTheirRules) {
    Studio studio;
    studio.build.Entity("C").Id("IC").Attribute("XC").Mandatory();
    studio.build.Relationship("R", "A", "B");
    studio.build.Relationship("S", "A", "C").Cardinalities("0,n", "1,1");
    // XB has a format in the conceptual model and XA has none. Both get one from the user below,
    // and XA's alone is kept.
    studio.build.Find<CdmDataItem>("XB")->EditChecks().format = "9999";
    ASSERT_TRUE(studio.Generate());
    PdmBuilder& db = studio.pdm.db;
    db.Column("A", "XA").EditChecks().format = "mine";
    db.Column("B", "XB").EditChecks().format = "yours";
    // The two flags are changed in opposite directions, so neither "mandatory wins" nor "the
    // conceptual model wins" could pass for a column.
    db.Column("A", "XA").mandatory = true;
    db.Column("C", "XC").mandatory = false;
    std::vector<bool> generated;
    for (PdmReference& reference : MdlListOfClass<PdmReference>(db.Model())) {
        generated.push_back(reference.mandatory);
        // Each flag is reversed so that the two sides disagree on both references: R is generated
        // as false and set to true, S the other way round. If either side is enough, both end as
        // true.
        reference.mandatory = !reference.mandatory;
    }
    ASSERT_EQ(generated, (std::vector{false, true}));
    PdmNamed(PdmCreateProcedure(db.Model()), "COUNT_A").isFunction = true;

    ASSERT_TRUE(studio.Generate());
    EXPECT_EQ(db.Column("A", "XA").Checks().format, "mine");
    EXPECT_EQ(db.Column("B", "XB").Checks().format, "9999");
    EXPECT_TRUE(db.Column("A", "XA").mandatory);
    EXPECT_FALSE(db.Column("C", "XC").mandatory);
    for (const PdmReference& reference : MdlListOfClass<PdmReference>(db.Model())) EXPECT_TRUE(reference.mandatory);
    // The target is SQLite here, whose definition has no functions, so the procedure is kept but
    // is no longer a function.
    EXPECT_FALSE(MdlFindObjectByCode<PdmProcedure>(db.Model(), "COUNT_A")->isFunction);

    studio.options.definitionPath = FilJoinPath(FilGetDriveDir(studio.options.definitionPath), "POSTGRES.DEF");
    // The regeneration before cleared the flag, so it is set again for the target that has
    // functions.
    MdlFindObjectByCode<PdmProcedure>(db.Model(), "COUNT_A")->isFunction = true;
    ASSERT_TRUE(studio.Generate());
    EXPECT_TRUE(MdlFindObjectByCode<PdmProcedure>(db.Model(), "COUNT_A")->isFunction);
}

TEST(Regeneration, KeepsTheUsersSubModelsAndSynonyms) {
    Studio studio;
    ASSERT_TRUE(studio.Generate());
    PdmDocument& document = studio.pdm.document;
    PdmBuilder& db = studio.pdm.db;
    SymSymbol& b = *ObjFindSymbol(db.Table("B"), document.model);
    // One synonym of B is added below it. The count of 2 at the end includes the first symbol.
    GrpAppendChild(document.graph, SymCreateSynonym(document, b, GeoRectOffset(b.rect, 0, 30000)));
    // Only A is selected, and the copy below takes the selection, so the sub-model contains A and
    // not B.
    GrpSelect({ObjFindSymbol(db.Table("A"), document.model)});
    MdlModel& mine = SubCreate(document.model, document.NewModel());
    PdmNamed(mine, "MINE");
    {
        // The document of the sub-model lives just for the copy and is closed before the next
        // generation.
        PdmDocument subDocument(document, mine, {studio.pdm.context});
        SubCopyDiagram(subDocument, document, false);
    }

    ASSERT_TRUE(studio.Generate());
    EXPECT_EQ(SymSynonymCount(*ObjFindSymbol(db.Table("B"), document.model)), 2U);
    const ObjList<MdlModel> subModels = MdlSubModels(document.model);
    ASSERT_EQ(subModels.Count(), 1U);
    const MdlModel& back = *subModels.First();
    EXPECT_EQ(back.Code(), "MINE");
    // The sub-model must hold the regenerated table A, with a symbol for it, and must not have
    // gained B.
    EXPECT_TRUE(MdlHasOwnObject(back, db.Table("A")) && !MdlHasOwnObject(back, db.Table("B")));
    EXPECT_TRUE(ObjFindSymbol(db.Table("A"), back));
}

TEST(Regeneration, GivesAGeneratedSubModelBackWhatTheUserWroteOfIt) {
    Studio studio;
    studio.options.genSubModel = true;
    // The builder's entities have no symbols yet, and without them there would be nothing to
    // select for the sub-model.
    CdmPlaceMissingSymbols(studio.document, true);
    GrpSelect({studio.SymbolOf("A")});
    MdlModel& part = SubCreate(studio.document.model, studio.document.NewModel());
    PdmNamed(part, "PART");
    {
        CdmDocument subDocument(studio.document, part, {studio.context});
        SubCopyDiagram(subDocument, studio.document, false);
    }
    ASSERT_TRUE(studio.Generate());
    // Looked up afresh at each call, because a generation may replace the sub-model.
    const auto subModelOf = [&] { return MdlSubModels(studio.pdm.document.model).First(); };
    ASSERT_TRUE(subModelOf());
    subModelOf()->description = "ours";
    subModelOf()->author = "me";

    ASSERT_TRUE(studio.Generate());
    // The sub-model is generated a second time and must take the place of the first, not stand
    // beside it.
    ASSERT_EQ(MdlSubModels(studio.pdm.document.model).Count(), 1U);
    const MdlModel& back = *subModelOf();
    EXPECT_EQ(std::string_view(back.description), "ours");
    EXPECT_EQ(back.author, "me");
    EXPECT_TRUE(MdlHasOwnObject(back, studio.pdm.db.Table("A")) && !MdlHasOwnObject(back, studio.pdm.db.Table("B")));
}

TEST(Regeneration, NeverReplacesAFileThatItCouldNotRead) {
    Studio studio;
    // The path of the conceptual model leads to the physical file of the same name beside it,
    // which here holds something that is no model.
    studio.document.model.path = FilGetFullPath("SHOP.CDM");
    ASSERT_TRUE(FilSaveFile("SHOP.PDM", "damaged"));
    EXPECT_FALSE(studio.Generate());
    // Saving must refuse as well: after the failed generation it could otherwise write over a file
    // whose content was not taken in.
    EXPECT_FALSE(GenSaveLinkedPdm(studio.document));
    EXPECT_EQ(FilLoadFile("SHOP.PDM"), "damaged");
}

TEST(PhysicalMerge, NeverDoublesJoinsOrIndexColumns) {
    // Both answers are tried because the model and the file have the same join and index column,
    // which must stay single whichever side wins.
    for (const MergeButton answer : {MergeButton::YesToAll, MergeButton::NoToAll}) {
        Studio studio;
        studio.build.Relationship("R", "A", "B");
        studio.options.pdmFileName = "SHOP.PDM";
        ASSERT_TRUE(studio.Generate() && PdmSaveFile(studio.pdm.document));
        PdmBuilder& db = studio.pdm.db;
        // The one difference from the saved file, where the flag is false. With YesToAll the
        // file's value is taken, with NoToAll the model keeps true.
        db.Column("A", "XA").mandatory = true;
        ScriptedMergePrompter prompter({answer});
        ASSERT_TRUE(PdmMergeFile(studio.pdm.document, "SHOP.PDM", prompter));
        EXPECT_EQ(db.Column("A", "XA").mandatory, answer == MergeButton::NoToAll);
        EXPECT_EQ(PdmDescribe(*db.Table("B")->References().First()), "A>B IA=IA");
        EXPECT_EQ(PdmCodesOf(db.Table("B")->FindIndex("B_FK1")->Columns()), "IA");
    }
}

TEST(PhysicalClipboard, PastesTablesWithTheirReferenceUnderFreeCodes) {
    Studio studio;
    studio.build.Relationship("R", "A", "B");
    ASSERT_TRUE(studio.Generate());
    PdmDocument& document = studio.pdm.document;
    // The selection covers both tables and the reference. The pasted reference must join the
    // pasted tables A2 and B2, not the originals, while the column codes stay the same.
    GrpSelect(GrpList(document.graph));
    ASSERT_TRUE(PdmPasteSelection(document, PdmCopySelection(document).value_or("")));
    EXPECT_EQ(PdmDescribe(*studio.pdm.db.Table("B2")->References().First()), "A2>B2 IA=IA");
    // The three symbols of the diagram and their three copies.
    EXPECT_EQ(document.graph.ChildCount(), 6U);
}

}  // namespace
}  // namespace qv
