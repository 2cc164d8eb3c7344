#include "engine/core/files.h"
#include "engine/core/settings.h"
#include "engine/dbms/catalog.h"
#include "engine/diagram/symbols/object_symbols.h"
#include "engine/pdm/check.h"
#include "engine/pdm/codes.h"
#include "engine/pdm/duplicate.h"
#include "engine/pdm/key_indexes.h"
#include "engine/pdm/placement.h"
#include "engine/pdm/reference_commands.h"
#include "engine/pdm/references.h"
#include "engine/pdm/symbols.h"
#include "engine/pdm/table_triggers.h"
#include "engine/pdm/target.h"
#include "support/damaged_files.h"
#include "support/pdm_document.h"
#include "support/test_host.h"

namespace qv {
namespace {

constexpr std::string_view kPath = "C:\\SHOP.PDM";

class PhysicalModel : public HostTest, public PdmDesk {
protected:
    PhysicalModel() {
        InstallDefinitions(host);
        UseSqlite();
        PdmSetAutoMigrFkey(true);
        model.path = kPath;
    }

    PdmReference& Shop() {
        db.Table("CUSTOMER").Key("ID").Column("NAME", "varchar(30)").AltKey("AK_NAME", {"NAME"});
        db.Table("ORDERS").Key("NUM").Column("DAY", "date").Index("BY_DAY", {"DAY"});
        return db.Reference("CUSTOMER", "ORDERS");
    }

    PdmModel& model = document.Root();
};

TEST_F(PhysicalModel, EveryKindOfObjectIsSavedAndReopenedEqual) {
    PdmReference& reference = Shop();
    reference.deleteRule = PdmIntegrityRule::SetNull;
    reference.deferral = PdmDeferral::InitiallyDeferred;
    PdmColumn& name = db.Column("CUSTOMER", "NAME");
    name.domain = &db.Domain("LABEL", "varchar(30)");
    name.EditChecks().listOfValues = "a\tfirst\r\nb\tsecond";
    name.Source() = {7, 3, "OLD_NAME"};
    RulAttachObject(name, PdmCreateRule(model));
    db.View("BIG", "select NUM from ORDERS where NUM + 1 > 9 union select 1", {"ORDERS"});
    PdmCreateProcedure(model).body = "begin\r\nend";
    PdmCreateTablespace(model).options = "size 9";
    PdmCreateStorage(model).label = "disk";
    TrgSetTableTrigger(db.Table("ORDERS"), "InsertTrigger", "TI", "body", true);
    JnlRecordDeleteIndx(*db.Table("ORDERS")->Indexes().First());
    model.endScript = "vacuum";
    PdmPlaceMissingSymbols(document);
    ASSERT_TRUE(PdmSaveFile(document));

    PdmDesk first;
    ASSERT_TRUE(PdmLoadFile(first.document, kPath));
    EXPECT_EQ(MdlCountObjects(first.document.model), MdlCountObjects(model));
    const PdmColumn& read = first.db.Column("CUSTOMER", "NAME");
    EXPECT_TRUE(read.Values() == name.Values() && read.domain && read.sourceCode == "OLD_NAME");
    // A column without check parameters holds no room for them.
    EXPECT_EQ(&first.db.Column("CUSTOMER", "ID").Checks(), &ValueSpec().Checks());
    EXPECT_EQ(RulRulesOf(read).Count(), 1U);
    EXPECT_EQ(TrgGetTableTriggerText(first.db.Table("ORDERS"), "InsertTrigger", ""), "body");
    const PdmReference& readReference = *MdlListOfClass<PdmReference>(first.document.model).First();
    EXPECT_EQ(PdmDescribe(readReference), PdmDescribe(reference));
    EXPECT_EQ(readReference.deferral, PdmDeferral::InitiallyDeferred);

    // Reading fills in empty source codes, as archiving does; apart from that the objects' text is the same.
    ASSERT_TRUE(PdmArchiveModel(document, "C:\\SHOP.APM"));
    const auto objects = [](const PdmDesk& desk) {
        const std::string text = desk.FileText();
        const std::size_t begin = text.find("/BEGIN_TABLE VXTDOMN");
        return StrReplaceAll(text.substr(begin, text.find("/END_TABLE VXTSTOR") - begin), "OLD_NAME", "NAME");
    };
    EXPECT_EQ(objects(first), objects(*this));
    EXPECT_EQ(first.document.Root().journal->size(), 1U);
    EXPECT_EQ(first.document.Root().endScript, "vacuum");
}

TEST_F(PhysicalModel, TheTargetProposedIsTheLastChosenOrElseTheDefaultBase) {
    const auto proposed = [] {
        const PdmDbmsChoices choices = PdmListDbmsChoices("", "");
        return choices.names.empty() ? "" : choices.names[choices.selected];
    };
    IniDeleteAppKey(kDbmLastChosenKey);
    EXPECT_EQ(proposed(), "Sybase System 10");
    ASSERT_TRUE(PdmGetChosenDbms("SQLite"));
    EXPECT_EQ(proposed(), "SQLite");
}

TEST_F(PhysicalModel, AFileCutOffInAnySectionIsRefusedAndNotBound) {
    Shop();
    PdmPlaceMissingSymbols(document);
    ASSERT_TRUE(PdmSaveFile(document));
    const std::string whole = *FilLoadFile(kPath);
    for (std::size_t end = whole.find("/END_TABLE"); end != std::string::npos;
         end = whole.find("/END_TABLE", end + 1)) {
        ASSERT_TRUE(FilSaveFile(kPath, whole.substr(0, end)));
        PdmDesk other;
        EXPECT_FALSE(PdmLoadFile(other.document, kPath)) << whole.substr(end, 20);
        EXPECT_EQ(other.document.model.path, "");
        EXPECT_EQ(TakeBoxes(), BoxIds{26011});
    }
}

// Whatever the damage, a smaller model never takes the file's place: the load fails, or says what it left out and
// leaves the model without the file.
TEST_F(PhysicalModel, ADamagedFileIsNeverBoundToTheModel) {
    Shop();
    db.Column("CUSTOMER", "NAME").domain = &db.Domain("LABEL", "varchar(30)");
    PdmPlaceMissingSymbols(document);
    ASSERT_TRUE(PdmSaveFile(document));
    const std::string whole = *FilLoadFile(kPath);
    // A file that has lost its model row asks for the target.
    const PdmDbmsChooser sqlite = [] { return std::optional<std::string>(DbmGetDefinitionPath("SQLITE.DEF")); };
    for (const DamagedFile& damaged :
         DamagedCopies(whole, {"VXTMODL", "VXTDOMN", "VXTTABL", "VXTCOLN", "VXTREFR", "VXTAKEY", "VXTSYMB"})) {
        ASSERT_TRUE(FilSaveFile(kPath, damaged.text));
        PdmDesk other;
        static_cast<void>(PdmLoadFile(other.document, kPath, sqlite));
        const BoxIds boxes = TakeBoxes();
        EXPECT_TRUE(boxes == BoxIds{26011} || boxes == BoxIds{26012}) << damaged.damage << " " << boxes.size();
        EXPECT_EQ(other.document.model.path, "") << damaged.damage;
    }

    // A file that ends between sections is read, but seems cut short: it keeps no file, even when only the model's
    // own table is left. One that lacks a section whole is read; what named the missing rows is left out.
    const std::size_t count = MdlCountObjects(model);
    for (const auto& [text, boxes, objects] : {std::tuple{EndedAfter(whole, "VXTSTOR"), BoxIds{26013}, count},
                                               std::tuple{EndedAfter(whole, "VXTMODL"), BoxIds{26013}, std::size_t{0}},
                                               std::tuple{Without(whole, "VXTINDX"), BoxIds{26012}, count - 2},
                                               std::tuple{Without(whole, "VXTTABL"), BoxIds{26012}, std::size_t{1}}}) {
        ASSERT_TRUE(FilSaveFile(kPath, text));
        PdmDesk other;
        ASSERT_TRUE(PdmLoadFile(other.document, kPath));
        EXPECT_EQ(TakeBoxes(), boxes);
        EXPECT_EQ(other.document.model.path, boxes.empty() ? kPath : "");
        EXPECT_EQ(MdlCountObjects(other.document.model), objects);
    }

    ASSERT_TRUE(FilSaveFile(kPath, ReadCheckoutFile("data/samples/BOOKSHOP.PDM").value()));
    PdmDesk sample;
    ASSERT_TRUE(PdmLoadFile(sample.document, kPath));
    EXPECT_EQ(TakeBoxes(), BoxIds{});
    EXPECT_EQ(sample.document.model.path, kPath);
}

// Saving numbers the tables 1, 2, 3 in the order written, in the file and in memory.
TEST_F(PhysicalModel, SavingNumbersTheTablesInOrder) {
    for (const auto& [code, number] : {std::pair{"A", 5}, {"B", 9}, {"C", 2}}) db.Table(code)->number = number;
    ASSERT_TRUE(PdmSaveFile(document));
    std::vector<int32_t> numbers;
    for (const PdmTable& table : MdlListOfClass<PdmTable>(model)) numbers.push_back(table.number);
    EXPECT_EQ(numbers, (std::vector<int32_t>{1, 2, 3}));
    PdmDesk other;
    ASSERT_TRUE(PdmLoadFile(other.document, kPath));
    numbers.clear();
    for (const PdmTable& table : MdlListOfClass<PdmTable>(other.document.model)) numbers.push_back(table.number);
    EXPECT_EQ(numbers, (std::vector<int32_t>{1, 2, 3}));
}

TEST_F(PhysicalModel, ArchivingRecordsTheCodesAndLeavesTheModelUnsaved) {
    Shop();
    MdlSetModifiedTree(model, false);
    EXPECT_FALSE(PdmArchiveModel(document, "C:\\NO\\SUCH\\SHOP.APM"));
    EXPECT_EQ(db.Table("ORDERS")->sourceCode, "");

    ASSERT_TRUE(PdmArchiveModel(document, PdmDefaultArchivePath(model)));
    EXPECT_TRUE(MdlIsModified(model));
    EXPECT_EQ(model.path, kPath);
    EXPECT_EQ(PdmBuilder(*PdmReadArchive("C:\\SHOP.APM")).Describe("ORDERS"), db.Describe("ORDERS"));
}

TEST_F(PhysicalModel, KeysMigrateAndGoWithTheirLastReference) {
    PdmReference& first = Shop();
    PdmReference& second = db.Reference("CUSTOMER", "ORDERS");
    ObjSetCode(db.Column("CUSTOMER", "ID"), "CID");
    PdmPropagateKeyRename(db.Column("CUSTOMER", "CID"), "ID", "ID", false);
    ObjDelete(first);
    EXPECT_EQ(db.Describe("ORDERS"), "NUM<pk> CID<fk> DAY");
    ObjDelete(second);
    EXPECT_EQ(db.Describe("ORDERS"), "NUM<pk> DAY");

    PdmReference& reflexive = db.Reference("ORDERS", "ORDERS");
    EXPECT_NE(&reflexive.JoinedColumns().at(0).child, &db.Column("ORDERS", "NUM"));
    ObjDelete(reflexive);
    EXPECT_EQ(db.Describe("ORDERS"), "NUM<pk> DAY");
}

TEST_F(PhysicalModel, DraggingAnEndToAnotherTableMigratesItsKey) {
    const PdmReference& reference = Shop();
    db.Table("FIRM").Key("REG");
    PdmPlaceMissingSymbols(document);
    SymSymbol& firm = *ObjFindSymbol(db.Table("FIRM"), model);
    LnkSymbol& connector = *ObjFindSymbol(reference, model)->AsLink();
    document.CanReattachLink(connector, firm, GeoRectCenter(firm.rect), LnkPlace::Start);
    EXPECT_EQ(PdmDescribe(reference), "FIRM>ORDERS REG=REG");
    EXPECT_EQ(db.Describe("ORDERS"), "NUM<pk> REG<fk> DAY");
    EXPECT_EQ(connector.Label(LnkPlace::Middle)->text, "REG = REG");
}

TEST_F(PhysicalModel, RebuildingReferencesFindsThemAgainByCode) {
    Shop();
    PdmPlaceMissingSymbols(document);
    Answer(MsgAnswer::Yes);
    ASSERT_TRUE(PdmRebuildReferences(document));
    const PdmReference* rebuilt = MdlListOfClass<PdmReference>(model).First();
    EXPECT_EQ(PdmDescribe(*rebuilt), "CUSTOMER>ORDERS ID=ID");
    EXPECT_TRUE(rebuilt->mainSymbol);
}

// A table is the child of each table whose key it holds, unless that key is its own too and no shorter than its
// whole key; of two references that join the same columns of a child, one goes.
TEST_F(PhysicalModel, DefaultReferencesPassOverNamesakesAndRepeats) {
    db.Table("P").Key("P_ID");
    db.Table("SAME").Key("P_ID");
    db.Table("LONGER").Key("P_ID").Key("L_NO");
    db.Table("Q").Key("Q_ID");
    db.Table("R").Key("Q_ID").Key("R_NO");
    db.Table("X").Key("X_ID").Column("Q_ID").Column("R_NO");
    std::vector<std::string> references;
    for (const PdmReference& reference : PdmCreateDefaultReferences(model))
        references.push_back(PdmDescribe(reference));
    EXPECT_EQ(references,
              (std::vector<std::string>{"SAME>LONGER P_ID=P_ID", "Q>R Q_ID=Q_ID", "R>X Q_ID=Q_ID R_NO=R_NO"}));
}

TEST_F(PhysicalModel, TheCheckFailsOnEmptyTablesAndJoinlessReferences) {
    PdmReference& reference = Shop();
    EXPECT_TRUE(PdmCheckModel(model)) << LogText();
    ObjDelete(*reference.Joins().First());
    db.Table("EMPTY");
    EXPECT_FALSE(PdmCheckModel(model));
    EXPECT_TRUE(LogContains("EMPTY") && LogContains("FK_ORDERS_CUSTOMER")) << LogText();
    EXPECT_TRUE(LogContains("Model incorrect, there are 2 error(s).")) << "A reference counts once" << LogText();
    EXPECT_TRUE(LogContains("Checking Alternate Keys ... ")) << LogText();
}

// A view that lost its table reads what the model has not, or what no table of its list has. A view over a view, an
// expression and a column of a listed table, under its alias too, are the server's to judge.
TEST_F(PhysicalModel, TheCheckFindsAViewThatLostItsTable) {
    db.Table("T").Key("ID").Index("T_ID", {"ID"});
    db.View("GOOD", "select T.ID, t2.ID, count(*), T.ID + 1 from T, T t2", {"T"});
    db.View("ALL", "select t.* from T t", {"T"});
    db.View("ON_VIEW", "select GOOD.ID, g.ID from GOOD, GOOD g");
    db.View("JOINED", "select a.ID, b.ID from T a join T b on a.ID = b.ID", {"T"});
    // As a dump qualifies tables by their owner, and as a server gives a join back, with a subquery joined.
    db.View("OWNED", "select u.ID, u.* from public.T u", {"T"});
    db.View("SERVER_JOIN", "SELECT a.id, b.id FROM (public.t a JOIN t b ON ((a.id = b.id)))", {"T"});
    db.View("SUBQUERY", "select a.ID from T a join (select ID from T) s on a.ID = s.ID", {"T"});
    EXPECT_TRUE(PdmCheckModel(model)) << LogText();
    EXPECT_TRUE(LogContains("Checking Views ... ")) << LogText();
    db.View("GONE", "select GONE_T.ID from GONE_T", {});
    db.View("UNLISTED", "select T.ID from T", {});
    db.View("NO_COLUMN", "select T.ID, T.NOPE from T", {"T"});
    db.View("STARS", "select X.* from T", {"T"});
    db.View("JOIN_GONE", "select a.ID from T a left join GONE_J g on a.ID = g.ID", {"T"});
    db.View("SERVER_JOIN_GONE", "SELECT a.id FROM ((t a JOIN t b ON ((a.id = b.id))) JOIN gone_k k ON ((a.id = k.id)))",
            {"T"});
    EXPECT_FALSE(PdmCheckModel(model));
    for (const std::string_view line :
         {"Error  \t: View \"GONE\" reads the table \"GONE_T\", which the model does not have.",
          "Error  \t: View \"UNLISTED\" reads the column \"T.ID\", which no table of its list has.",
          "Error  \t: View \"NO_COLUMN\" reads the column \"T.NOPE\"", "\"STARS\" reads the column \"X.*\"",
          "\"JOIN_GONE\" reads the table \"GONE_J\"", "\"SERVER_JOIN_GONE\" reads the table \"gone_k\"",
          "there are 6 error(s)"}) {
        EXPECT_TRUE(LogContains(line)) << line << "\n" << LogText();
    }
    EXPECT_FALSE(LogContains("GOOD\" reads") || LogContains("ALL\" reads") || LogContains("ON_VIEW\" reads") ||
                 LogContains("JOINED\" reads") || LogContains("OWNED\" reads") || LogContains("SUBQUERY\" reads"))
        << LogText();
}

// Where indexes, tables and views share their names, an index of a table's or view's name is one that the database
// refuses; where they do not, it is none, and a quoted name of both cases is another than its capitals.
TEST_F(PhysicalModel, TheCheckFindsAnIndexNamedAsATableWhereTheyShareNames) {
    const struct {
        const char* definition;
        int32_t errors;
    } cases[] = {{"POSTGRES.DEF", 2}, {"SQLITE.DEF", 3}, {"ORACLE7.DEF", 2}, {"MARIADB.DEF", 0}};
    for (const auto& [definition, errors] : cases) {
        SCOPED_TRACE(definition);
        for (PdmTable& table : MdlListOfClass<PdmTable>(model)) ObjDelete(table);
        for (PdmView& view : MdlListOfClass<PdmView>(model)) ObjDelete(view);
        PdmSetDbmsDefinition(model, ShippedDefinition(definition));
        db.Table("GUACAMOLE_CONNECTION_PARAMETER").Key("ID").Index("GUACAMOLE_CONNECTION_PARAMETER", {"ID"});
        db.Table("T").Key("ID").Index("t_list", {"ID"}).Index("ORDER", {"ID"}).Index("T_ID", {"ID"});
        db.Table("Order").Key("ID");
        db.View("T_LIST", "select T.ID from T", {"T"});
        EXPECT_EQ(PdmCheckModel(model), errors == 0) << LogText();
        if (errors == 0) continue;
        for (const std::string_view line :
             {"Error  \t: Index \"GUACAMOLE_CONNECTION_PARAMETER\" of Table \"GUACAMOLE_CONNECTION_PARAMETER\" has the "
              "name of the table \"GUACAMOLE_CONNECTION_PARAMETER\", which the database cannot hold beside it.",
              "Error  \t: Index \"t_list\" of Table \"T\" has the name of the view \"T_LIST\""}) {
            EXPECT_TRUE(LogContains(line)) << line << "\n" << LogText();
        }
        EXPECT_TRUE(LogContains(StrCat("there are ", StrFromLong(errors), " error(s)"))) << LogText();
        EXPECT_EQ(LogContains("Index \"ORDER\" of Table \"T\" has the name"), errors == 3) << LogText();
    }
}

// Physical options that end their statement outside their quotes would make the script run what follows them as a
// statement of its own, as a table read back from a script whose delimiter was never set back had; a comment at their
// end would take the terminator that follows them: each is an error.
TEST_F(PhysicalModel, TheCheckFindsOptionsThatEndTheirStatement) {
    PdmSetDbmsDefinition(model, ShippedDefinition("MARIADB.DEF"));
    db.Table("B").Key("ID").Index("B_ID", {"ID"});
    db.Table("C").Key("ID").Index("C_ID", {"ID"});
    db.Table("D").Key("ID").Index("D_ID", {"ID"});
    db.Table("B")->options = "engine = InnoDB ;\r\nDELETE FROM b";
    db.Table("C")->options = "comment = 'a; b' -- c;";
    db.Table("D")->FindIndex("D_ID")->options = "using btree; drop table c";
    EXPECT_FALSE(PdmCheckModel(model));
    for (const std::string_view line :
         {"Error  \t: Table \"B\" has physical options that a script cannot hold as it stands: a terminator or batch "
          "word outside its quotes would end the statement, and what follows would run apart.",
          "Error  \t: Table \"C\" has physical options that a script cannot hold as it stands: a quote or a comment in "
          "it does not close within it.",
          "Error  \t: Index \"D_ID\" of table \"D\" has physical options that a script cannot hold as it stands: a "
          "terminator",
          "there are 3 error(s)"}) {
        EXPECT_TRUE(LogContains(line)) << line << "\n" << LogText();
    }
}

// A deleted column or index is no longer the table's.
TEST_F(PhysicalModel, TheCheckWarnsOfTablesWithoutAKeyOrAnIndex) {
    db.Table("WHOLE").Key("ID").Index("WHOLE_ID", {"ID"});
    db.Table("KEYLESS").Column("X").Index("BY_X", {"X"});
    db.Table("LOST_KEY").Key("ID").Column("X").Index("BY_X", {"X"});
    db.Table("LOST_INDEX").Key("ID").Index("BY_ID", {"ID"});
    db.Table("LOST_ALL").Key("ID");
    ObjDelete(db.Column("LOST_KEY", "ID"));
    ObjDelete(*db.Table("LOST_INDEX")->FindIndex("BY_ID"));
    ObjDelete(db.Column("LOST_ALL", "ID"));
    EXPECT_FALSE(PdmCheckModel(model));
    for (const std::string_view line :
         {"Warning\t: Table \"KEYLESS\" has no Primary key.", "Warning\t: Table \"LOST_KEY\" has no Primary key.",
          "Warning\t: Table \"LOST_INDEX\" has no Index.", "Error  \t: Table \"LOST_ALL\" has no Column."}) {
        EXPECT_TRUE(LogContains(line)) << line << "\n" << LogText();
    }
    EXPECT_FALSE(LogContains("\"WHOLE\" has") || LogContains("\"LOST_ALL\" has no Primary")) << LogText();
    EXPECT_FALSE(LogContains("Checking Alternate Keys") || LogContains("Checking Views")) << LogText();
}

// On a target of short names, names that would be one once cut get names of their own, and the check says whose name
// each would have had.
TEST_F(PhysicalModel, NamesThatAreOneOnceCutGetNamesOfTheirOwn) {
    PdmSetDbmsDefinition(model, ShippedDefinition("FOXPRO.DEF"));
    db.Table("PUBLISHER").Key("PUBLISHER_NO").Column("PUBLISHER_NAME");
    db.Table("PUBLISHER").Index("PUBLISHER_BY_NO", {"PUBLISHER_NO"}).Index("PUBLISHER_BY_NAME", {"PUBLISHER_NAME"});
    db.Table("PUBLISHERS").Key("ID");
    EXPECT_TRUE(PdmCheckModel(model)) << LogText();
    for (const std::string_view lines :
         {"  Table \"PUBLISHER\" has been renamed to :\n        PUBLISHE\n  Table",
          "  Table \"PUBLISHERS\" has been renamed to :\n        PUBLISH2\n        as \"PUBLISHER\" is written "
          "\"PUBLISHE\" too\n",
          "  Column \"PUBLISHER_NO\" of table PUBLISHE has been renamed to :\n        PUBLISHER_\n  Column",
          "  Column \"PUBLISHER_NAME\" of table PUBLISHE has been renamed to :\n        PUBLISHER2\n        as "
          "\"PUBLISHER_NO\" is written \"PUBLISHER_\" too\n",
          "  Index \"PUBLISHER_BY_NAME\" of table \"PUBLISHE\" has been renamed to :\n        PUBLISHER2\n        as "
          "\"PUBLISHER_BY_NO\" is written \"PUBLISHER_\" too\n"}) {
        EXPECT_TRUE(LogContains(lines)) << lines << "\nis not in\n" << LogText();
    }
    std::set<std::string> codes;
    for (const PdmColumn& column : db.Table("PUBLISHE")->Columns()) codes.insert(column.Code().str());
    EXPECT_EQ(codes, (std::set<std::string>{"PUBLISHER_", "PUBLISHER2"}));
}

// Where every cut name within a limit is taken, the object keeps its name and the check fails, naming it and the one
// whose name it would be written with: a script would declare that name twice.
TEST_F(PhysicalModel, WhereNoCutNameIsFreeTheCheckSaysWhich) {
    PdmSetDbmsDefinition(model, ShippedDefinition("FOXPRO.DEF"));
    model.definition.maxColumnLength = 1;
    model.definition.maxTableLength = 1;
    for (int i = 0; i < 10; ++i) db.Table("T").Column("PART_" + std::to_string(i));
    for (const char* code : {"TA", "TB", "TC", "TD", "TE", "TF", "TG", "TH", "TI"}) db.Table(code).Key("K");
    EXPECT_FALSE(PdmCheckModel(model));
    for (const std::string_view line :
         {"Error  \t: Column \"PART_9\" of table \"T\" cannot be cut to 1 character(s) without taking another's name: "
          "\"P\" stands for \"PART_0\", and every name with a number in place of its last characters is taken.",
          "Error  \t: Table \"TI\" cannot be cut to 1 character(s) without taking another's name: \"T\" stands for "
          "\"T\", and every name with a number in place of its last characters is taken."}) {
        EXPECT_TRUE(LogContains(line)) << line << "\nis not in\n" << LogText();
    }
    std::vector<std::string> codes;
    for (const PdmColumn& column : db.Table("T")->Columns()) codes.push_back(column.Code().str());
    EXPECT_EQ(codes, (std::vector<std::string>{"P", "2", "3", "4", "5", "6", "7", "8", "9", "PART_9"}));
    EXPECT_EQ(LogText().find("Model correct"), std::string::npos);
}

TEST_F(PhysicalModel, CodesAreCutToTheTargetsLimitsAndStayUnique) {
    const std::string longCode(30, 'T');
    db.Table(longCode).Key("ID");
    for (int i = 0; i < 11; ++i) {
        db.Table("P" + std::to_string(i)).Key("LONG_KEY_" + std::to_string(i));
        db.Reference("P" + std::to_string(i), longCode);
    }
    PdmGenerateKeyIndexes(model, 0);
    std::set<std::string> codes;
    for (const PdmIndex& index : db.Table(longCode)->Indexes()) codes.insert(index.Code().str());
    EXPECT_EQ(codes.size(), 12U);

    PdmTruncateColumnCodes(model, DefinitionOf("MaxColumnLen = 6"), false);
    codes.clear();
    for (const PdmColumn& column : db.Table(longCode)->Columns()) codes.insert(column.Code().str().substr(0, 6));
    EXPECT_EQ(codes.size(), 12U);
}

// As a relationship between many and many gives them to its link table.
TEST_F(PhysicalModel, TwoReferencesOfOneNameAndCodeGetTheirOwn) {
    db.Table("EMPLOYEE").Key("EMPLOYEE_NO");
    db.Table("PROJECT").Key("PROJECT_CODE");
    db.Table("WORKS_ON").Key("EMPLOYEE_NO").Key("PROJECT_CODE");
    for (const char* parent : {"EMPLOYEE", "PROJECT"}) {
        PdmReference& reference = db.Reference(parent, "WORKS_ON");
        ObjSetName(reference, "Works on");
        ObjSetCode(reference, "WORKS_ON");
    }
    PdmMakeReferenceCodesUnique(model, model.definition, false);
    std::string pairs;
    for (const PdmReference& reference : db.Table("WORKS_ON")->ReferencesAsChild()) {
        pairs += StrCat(reference.Code(), " ", reference.Name(), ";");
    }
    EXPECT_EQ(pairs, "WORKS_ON2 Works on2;WORKS_ON Works on;");
}

// An association table: its key's index leads with the first reference's column only.
TEST_F(PhysicalModel, EachReferenceGetsAnIndexUnlessOneLeadsWithItsColumns) {
    db.Table("PLAYLIST").Key("PID");
    db.Table("TRACK").Key("TID");
    db.Table("PT").Key("PID").Key("TID");
    db.Reference("PLAYLIST", "PT", {"PID"});
    db.Reference("TRACK", "PT", {"TID"});
    PdmGenerateKeyIndexes(model, 0);
    EXPECT_EQ(PdmCodesOf(db.Table("PT")->Indexes()), "PT_PK PT_FK1");
    EXPECT_EQ(PdmCodesOf(db.Table("PT")->FindIndex("PT_FK1")->Columns()), "TID");
}

// The indexes of two tables made in turns, each table's key must still be its own. An index is a foreign key's when
// it is the index that a server makes for the key: over its columns in their order, and not unique. Any other index
// over foreign columns is one of its own, which a script must make where the server makes the keys' indexes.
TEST_F(PhysicalModel, AnIndexIsTheKeysOnlyOverTheWholeKeyInItsOrder) {
    db.Table("PT").Key("PID").Key("TID").Column("X").Index("PART", {"TID"}).Index("TURNED", {"TID", "PID"});
    db.Table("OTHER").Key("X").Index("OWN", {"X"});
    db.Table("PT").Index("WHOLE", {"PID", "TID"}).Index("LONGER", {"PID", "TID", "X"}).Index("CUT", {"PID", "TID"});
    db.Table("OTHER").Index("EMPTY", {});
    db.Table("PT").Index("BY_X", {"X"});
    db.Reference("OTHER", "PT", {"X"});
    ObjDelete(*db.Table("PT")->FindIndex("CUT")->IndexColumns().Pointers().back());
    db.Table("T").Column("A").Column("B").Column("C").Column("P").Column("S");
    db.Table("PARENT").Key("A").Key("B").Key("C");
    db.Table("PARENT").Index("BY_ABC", {"A", "B", "C"});
    db.Reference("PARENT", "T", {"A", "B", "C"});
    db.Reference("OTHER", "T", {"P"});
    db.Reference("OTHER", "T", {"S"});
    db.Table("T").Index("T_ABC", {"A", "B", "C"}).Index("T_AC", {"A", "C"}).Index("T_CBA", {"C", "B", "A"});
    db.Table("T").Index("T_P", {"P"}).Index("T_UNIQUE_P", {"P"}).Index("T_S_P", {"S", "P"});
    db.Table("T")->FindIndex("T_UNIQUE_P")->unique = true;
    PdmRecomputeIndexKeyFlags(model);
    std::string flags;
    for (const PdmIndex& index : MdlListOfClass<PdmIndex>(model)) {
        flags += StrCat(index.Code(), index.primary ? " key" : "", index.foreign ? " foreign" : "", "; ");
    }
    EXPECT_EQ(flags,
              "PART; TURNED; OWN key; WHOLE key; LONGER; CUT; EMPTY; BY_X foreign; BY_ABC key; T_ABC foreign; T_AC; "
              "T_CBA; T_P foreign; T_UNIQUE_P; T_S_P; ");
    PdmComputeIndexKeyFlags(*db.Table("T")->FindIndex("T_AC"));
    EXPECT_FALSE(db.Table("T")->FindIndex("T_AC")->foreign);
}

// The check first tells which index is each key's own, then makes codes unique: a key's own index keeps the name
// that its server gave it, which no script writes, and an index flagged as a key's that is not one is named anew.
TEST_F(PhysicalModel, TheCheckTellsEachKeysOwnIndexBeforeItMakesIndexCodesUnique) {
    for (const char* table : {"A", "B"}) db.Table(table).Key("ID").Column("X").Index("sqlite_autoindex_0", {"ID"});
    db.Table("C").Key("ID").Column("X").Index("sqlite_autoindex_0", {"X"});
    db.Table("C")->FindIndex("sqlite_autoindex_0")->primary = true;
    EXPECT_TRUE(PdmCheckModel(model)) << LogText();
    std::string codes;
    for (const char* table : {"A", "B", "C"}) codes += StrCat(PdmCodesOf(db.Table(table)->Indexes()), "; ");
    EXPECT_EQ(codes, "sqlite_autoindex_0; sqlite_autoindex_0; sqlite_autoindex_02; ");
}

// A composite key keeps the order of its primary-key index, which is the first index flagged primary over exactly its
// columns: through the flags, a rebuild of the indexes, a migration into a child and the file.
TEST_F(PhysicalModel, AKeyKeepsTheOrderOfItsIndex) {
    db.Table("PAIR").Key("A").Key("B").Column("X").UniqueIndex("PART", {"B"}).UniqueIndex("TURNED", {"B", "A"});
    PdmTable& pair = db.Table("PAIR");
    PdmIndex& part = *pair.FindIndex("PART");
    PdmIndex& turned = *pair.FindIndex("TURNED");
    // Without an index flagged primary, and a unique one in another order stays an index of its own.
    EXPECT_EQ(PdmCodesOf(pair.PrimaryKey()), "A B");
    PdmRecomputeIndexKeyFlags(model);
    EXPECT_FALSE(turned.primary);
    part.primary = turned.primary = true;
    EXPECT_EQ(PdmCodesOf(pair.PrimaryKey()), "B A");
    PdmRecomputeIndexKeyFlags(model);
    EXPECT_TRUE(turned.primary && !part.primary);
    db.Table("KEYED").Key("K");
    db.Table("PLAIN").Key("C").Key("D").Index("PLAIN_BY_DC", {"D", "C"});
    PdmGenerateKeyIndexes(model, 0);
    EXPECT_EQ(PdmCodesOf(db.Table("PLAIN")->FindIndex("PLAIN_PK")->Columns()), "C D");

    PdmRebuildIndexes(model);
    EXPECT_EQ(PdmCodesOf(pair.Indexes()), "PART PAIR_PK");
    EXPECT_EQ(PdmCodesOf(pair.FindIndex("PAIR_PK")->Columns()), "B A");
    EXPECT_EQ(PdmCodesOf(pair.PrimaryKey()), "B A");
    EXPECT_EQ(PdmCodesOf(db.Table("PLAIN")->FindIndex("PLAIN_PK")->Columns()), "C D");
    db.Table("CHILD").Key("N");
    db.Reference("PAIR", "CHILD");
    EXPECT_EQ(db.Describe("CHILD"), "N<pk> B<fk> A<fk>");

    ASSERT_TRUE(PdmSaveFile(document));
    PdmDesk other;
    ASSERT_TRUE(PdmLoadFile(other.document, kPath));
    EXPECT_EQ(PdmCodesOf(other.db.Table("PAIR")->PrimaryKey()), "B A");
    EXPECT_EQ(PdmCodesOf(other.db.Table("PLAIN")->PrimaryKey()), "C D");
}

TEST_F(PhysicalModel, TheJournalReplaysDeletionsOfGeneratedObjectsOnly) {
    PdmReference& reference = Shop();
    ObjSetName(db.Table("ORDERS"), "Orders, open");
    db.Table("ORDERS")->sourceId = db.Table("CUSTOMER")->sourceId = reference.sourceId = 1;
    PdmColumn& day = db.Column("ORDERS", "DAY");
    EXPECT_FALSE(JnlRecordDeleteColn(day));
    day.sourceId = 1;
    ASSERT_TRUE(JnlRecordDeleteColn(day) && JnlRecordDeleteCcol(reference, *reference.Joins().First()->Pair()) &&
                JnlRecordDeleteRefr(reference) && JnlRecordDeleteColn(day));

    FilStream written;
    ASSERT_TRUE(JnlWriteSection(written, model));
    FilStream stream{std::string(written.Contents())};
    ASSERT_TRUE(JnlReplayFromFile(stream, model));
    EXPECT_TRUE(MdlListOfClass<PdmReference>(model).empty());
    EXPECT_EQ(db.Table("ORDERS")->FindColumn("DAY"), nullptr);
    EXPECT_EQ(std::ranges::count_if(*model.journal, &JnlEntry::IsActive), 3);
}

TEST_F(PhysicalModel, FortyTablesArePlacedWithoutOverlapAndParentsAbove) {
    PdmFillLargeModel(model, 36, 6);
    db.Table("X").Key("X");
    db.Table("Y").Key("Y");
    db.Table("ALONE").Key("A");
    db.Table("ALONE2").Key("A");
    db.Reference("X", "Y");
    db.Reference("Y", "X");
    db.View("V", "select A from ALONE", {"ALONE"});
    PdmPlaceMissingSymbols(document);

    for (int pass = 0; pass < 2; ++pass) {
        std::vector<GeoRect> boxes;
        for (const PdmTable& table : MdlListOfClass<PdmTable>(model)) {
            const GeoRect box = ObjFindSymbol(table, model)->GetBounds();
            EXPECT_TRUE(
                std::ranges::none_of(boxes, [&](const GeoRect& other) { return GeoRectsIntersect(box, other); }));
            boxes.push_back(box);
        }
        EXPECT_GT(boxes[0].y1, boxes[1].y2);
        PdmArrangeTableSymbols(document);
    }
}

}  // namespace
}  // namespace qv
