/*
 * Tests the change of a physical model from one DBMS definition to another: types are translated,
 * options replaced, the model's own templates kept and its tables' triggers dropped. The fixture
 * puts the definition files on the test host, loads OLD.DEF, builds objects with options and
 * triggers, and clears the modified flag last. Each test then passes file names to Change and
 * compares the model with what it was.
 */
#include "engine/pdm/change_target.h"
#include "engine/pdm/table_triggers.h"
#include "support/pdm_builder.h"
#include "support/test_host.h"

namespace qv {
namespace {

constexpr std::string_view kDirectory = "C:\\QV\\def\\";

// PhysDataType leads from the DBMS's types to the conceptual ones and VxtdDataType back, so a
// change goes through both: vchar(20) becomes VA20, which NEW.DEF turns into varchar2(20). A type
// that no other line matches, like polygon, falls to * and becomes A10.
constexpr std::string_view kOld = R"(Product = Q-Vantelor
DbmsName = Old
DbmsAlias = OLD
CreateTable = create table %TABLE%
EnableTrigger = Yes
InsertTrigger = old insert
UpdateTrigger = old update
PhysDataType =
int = I
num(%n,%p) = N%n,%p
vchar(%n) = VA%n
* = A10

VxtdDataType =
I = int

)";

// Its "*" stands for an unknown type on the way back, and it has no default for the options of indexes.
constexpr std::string_view kNew = R"(Product = Q-Vantelor
DbmsName = New
DbmsAlias = NEW
CreateTable = create table %TABLE%
EnableTrigger = Yes
InsertTrigger = new insert
DefTableOption = tablespace T
DefPkeyOption = using index
DefAkeyOption = with fillfactor = 50
DefTablespaceOption = size 1M
DefStorageOption = initial 1
DefDatabaseOption = on DISK1
VxtdDataType =
I = integer
N%n,%p = decimal(%n,%p)
VA%n = varchar2(%n)
A%n = char(%n)

)";

class ChangeTarget : public HostTest {
protected:
    ChangeTarget() {
        host.files.Put(StrCat(kDirectory, "OLD.DEF"), kOld);
        host.files.Put(StrCat(kDirectory, "NEW.DEF"), kNew);
        // Another file with the same DbmsName, so choosing it is no change of DBMS. CUT.DEF ends
        // before its triggers and types.
        host.files.Put(StrCat(kDirectory, "SAME.DEF"), StrReplaceAll(kOld, "old insert", "same insert"));
        host.files.Put(StrCat(kDirectory, "CUT.DEF"), kNew.substr(0, kNew.find("EnableTrigger")));
        // Loaded before the rest, since the template items changed below come from this
        // definition. EXPECT is used because ASSERT cannot return from a constructor.
        EXPECT_TRUE(PdmLoadDbmsDefinition(model, StrCat(kDirectory, "OLD.DEF")));

        db.Domain("AMOUNT", "num(9,2)");
        db.Table("T").Key("ID", "int").Column("NAME", "vchar(20)").Column("SHAPE", "polygon");
        db.Table("T").AltKey("AK", {"NAME"}).Index("IX", {"NAME"});
        PdmTable& table = db.Table("T");
        table.options = "old table";
        table.primaryKeyOptions = "old key";
        table.AltKeys().First()->options = "old alternate key";
        table.Indexes().First()->options = "old index";
        PdmCreateTablespace(model).options = "old tablespace";
        PdmCreateStorage(model).options = "old storage";
        model.options = "old database";
        // Text of the kind CurrentModel is the model's own rather than the definition's, which is
        // why it has to outlive the change.
        TrgSetItemTextOfKind(*TrgFindTemplateItem(model.definition.triggerLibrary, "InsertTrigger"), "mine",
                             TrgTextKind::CurrentModel);
        TrgSetItemTextOfKind(*TrgFindTemplateItem(model.definition.triggerLibrary, "UpdateTrigger"), "also mine",
                             TrgTextKind::CurrentModel);
        TrgSetTableTrigger(table, "InsertTrigger", "ti_own", "own text", true);
        // Building may mark the model as modified; with the flag cleared, a test sees what Change
        // itself does to it.
        MdlSetModified(model, false);
    }

    // Offers the files in turn, and then gives up.
    bool Change(std::vector<std::string> answers) {
        // The position is kept in the lambda and moves on with each call, hence mutable; once the
        // names run out, nullopt stands for giving up.
        return DbmChangeTargetDbms(model, [answers = std::move(answers), next = std::size_t{0}]() mutable {
            return next < answers.size() ? std::optional(StrCat(kDirectory, answers[next++])) : std::nullopt;
        });
    }

    // "ID integer|NAME varchar2(20)|..."
    std::string Types() const {
        std::string types;
        for (const PdmDomain& domain : MdlListOfClass<PdmDomain>(model)) types += StrCat(domain.dataType, "|");
        for (const PdmColumn& column : MdlListOfClass<PdmColumn>(model)) {
            types += StrCat(column.Code(), " ", column.dataType, "|");
        }
        return types;
    }

    std::string Options() {
        PdmTable& table = db.Table("T");
        return StrCat(model.options, "|", table.options, "|", table.primaryKeyOptions, "|",
                      table.AltKeys().First()->options, "|", table.Indexes().First()->options, "|",
                      MdlListOfClass<PdmTablespace>(model).First()->options, "|",
                      MdlListOfClass<PdmStorage>(model).First()->options);
    }

    PdmBuilder db;
    PdmModel& model = db.Model();
};

TEST_F(ChangeTarget, TypesGoThroughTheConceptualOnesAndOptionsTakeTheNewDefaults) {
    // The missing file is reported with box 3903, and then the next one is asked for.
    ASSERT_TRUE(Change({"MISSING.DEF", "NEW.DEF"}));
    EXPECT_EQ(Types(), "decimal(9,2)|ID integer|NAME varchar2(20)|SHAPE char(10)|");
    // Two fields are empty: the index's, for want of a default, and the database's, which does not
    // take DefDatabaseOption.
    EXPECT_EQ(Options(), "|tablespace T|using index|with fillfactor = 50||size 1M|initial 1");
    EXPECT_EQ(model.definitionFile, "NEW.DEF");
    EXPECT_EQ(model.dbmsName, "New");
    EXPECT_TRUE(MdlIsModified(model));
    EXPECT_EQ(TakeBoxes(), (BoxIds{3903}));
}

TEST_F(ChangeTarget, TheModelsOwnTemplatesStayAndTheTriggersOfItsTablesGo) {
    ASSERT_TRUE(Change({"NEW.DEF"}));
    const TrgTemplateLibrary& library = model.definition.triggerLibrary;
    EXPECT_EQ(TrgGetItemText(library, "InsertTrigger"), "mine");
    // NEW.DEF has no UpdateTrigger, yet the model's own text for it stays.
    EXPECT_EQ(TrgGetItemText(library, "UpdateTrigger"), "also mine");
    EXPECT_EQ(TrgFindTableTrigger(db.Table("T"), "InsertTrigger"), nullptr);
}

TEST_F(ChangeTarget, TheSameDbmsOrNoneChangesNothing) {
    const std::string types = Types();
    const std::string options = Options();
    // Giving up at once, the same DBMS from another file, the same file again, and a definition
    // cut short. All run on one model, so each round relies on the one before having changed
    // nothing.
    for (const std::vector<std::string>& answers :
         {std::vector<std::string>{}, {"SAME.DEF"}, {"OLD.DEF"}, {"CUT.DEF"}}) {
        EXPECT_FALSE(Change(answers)) << answers.size();
        EXPECT_EQ(Types(), types);
        EXPECT_EQ(Options(), options);
        EXPECT_EQ(model.definitionFile, "OLD.DEF");
        EXPECT_NE(TrgFindTableTrigger(db.Table("T"), "InsertTrigger"), nullptr);
        EXPECT_EQ(TrgGetItemText(model.definition.triggerLibrary, "InsertTrigger"), "mine");
        EXPECT_FALSE(MdlIsModified(model));
    }
}

}  // namespace
}  // namespace qv
