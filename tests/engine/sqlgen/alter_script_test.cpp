#include "engine/pdm/table_triggers.h"
#include "script_test.h"

namespace qv {
namespace {

using testing::IsNotSubstring;
using testing::IsSubstring;

constexpr int32_t kFailed = 3157;

class AlterScript : public ScriptTest {
protected:
    // Of the tables A and its child B.
    void Start(std::string_view lines) {
        Use(
            DefinitionOf(StrCat("CreateTable=create table %TABLE%\nAddColTable=%COLUMN% %DATATYPE% %NOTNULL%\n"
                                "DropTable=drop table %TABLE%\nCreateIndex=create %UNIQUE% index %INDEX% on %TABLE%\n"
                                "AddColIndex=%COLUMN%\nDropIndex=drop index %TABLE%.%INDEX%\nEnableFornKey=Yes\n"
                                "EnableDefault=Yes\nReservedDefault=now\nPhysDataType=\nint=I\ntext=TXT\ndate=D\n\n",
                                lines)));
        db.Table("A").Key("ID", "int").Column("X", "int").UniqueIndex("IX", {"X"});
        db.Table("B").Column("ID", "int");
        db.Reference("A", "B");
        Archive();
    }
    void Rename(std::string_view table, std::string_view code) { PdmNamed<PdmTable>(db.Table(table), code); }
};

TEST_F(AlterScript, ColumnsChangeInPlaceWhereTheDefinitionCan) {
    Start("AltRenameColumn=rename %OLDCOLN% to %NEWCOLN%\nModifyColumn=modify %TABLE%.%COLUMN% %.T:DATATYPE%\n");
    // A type written in other letters is the same type.
    db.Column("A", "X").dataType = "INT";
    EXPECT_EQ(Alteration(), "");
    PdmNamed(db.Column("A", "X"), "Y").dataType = "text";
    db.Table("A").Column("Z", "text").Default("a b");
    EXPECT_EQ(Alteration(), R"(drop index A.IX;
alter table A
rename X to Y;
modify A.Y text;
alter table A
add Z text
default 'a b';
create unique index IX on A (Y);
)");
    // An index whose cluster flag alone changed is made again.
    options.archivePath = "NEWER.APM";
    Archive();
    db.Table("A")->FindIndex("IX")->cluster = true;
    EXPECT_EQ(Alteration(), "drop index A.IX;\ncreate unique index IX on A (Y);\n");
}

// Where the definition has a clause for each change of a column, the column changes in place, its type first; a change
// without its clause, a check, a serial type and any change to a column of a key take a new table. A server that can
// only widen a column in place narrows it in a new table.
TEST_F(AlterScript, EachChangeOfAColumnTakesItsOwnClauseOrANewTable) {
    Start(
        "EnableCheck=Yes\nAltColumnType=alter %COLUMN% type %DATATYPE%\nAltSetDefault=alter %COLUMN% set default "
        "%DEFAULT%\nAltDropDefault=alter %COLUMN% drop default\nAltSetNotNull=alter %COLUMN% set not null\n"
        "AltTypeWidensOnly=Yes\nPhysDataType=\nint=I\nvarchar(%n)=VA%n\nserial=NO\n\n");
    db.Table("A").Column("V", "varchar(10)").Default("a").Mandatory();
    db.Table("A").Column("W", "varchar(10)");
    db.Table("K").Key("CODE", "varchar(10)");
    options.archivePath = "WITH_V.APM";
    Archive();
    struct Case {
        const char* what;
        const char* table;
        const char* column;
        std::function<void(PdmColumn&)> change;
        const char* written;  // Nothing for a new table.
    } cases[] = {
        {"wider", "A", "W", [](PdmColumn& column) { column.dataType = "varchar(20)"; },
         "alter table A\nalter W type varchar(20);\n"},
        {"a default and a null rule, after the type", "A", "W",
         [](PdmColumn& column) {
             column.dataType = "varchar(30)";
             column.EditChecks().defaultValue = "b";
             column.mandatory = true;
         },
         "alter table A\nalter W type varchar(30);\nalter table A\nalter W set default 'b';\nalter table A\nalter W "
         "set not null;\n"},
        {"no default", "A", "V", [](PdmColumn& column) { column.EditChecks().defaultValue = ""; },
         "alter table A\nalter V drop default;\n"},
        {"no null rule without its clause", "A", "V", [](PdmColumn& column) { column.mandatory = false; }, nullptr},
        {"narrower", "A", "W", [](PdmColumn& column) { column.dataType = "varchar(5)"; }, nullptr},
        {"another type", "A", "W", [](PdmColumn& column) { column.dataType = "int"; }, nullptr},
        {"a serial type", "A", "X", [](PdmColumn& column) { column.dataType = "serial"; }, nullptr},
        {"a check", "A", "W", [](PdmColumn& column) { column.EditChecks().listOfValues = "a\tb"; }, nullptr},
        {"a key", "K", "CODE", [](PdmColumn& column) { column.dataType = "varchar(20)"; }, nullptr},
    };
    for (const auto& [what, table, code, change, written] : cases) {
        SCOPED_TRACE(what);
        PdmColumn& column = db.Column(table, code);
        const NameText type = column.dataType;
        const bool mandatory = column.mandatory;
        const CheckParameters checks = column.Checks();
        change(column);
        const std::string alteration = Alteration();
        if (written) {
            EXPECT_EQ(alteration, written);
        } else {
            EXPECT_PRED_FORMAT2(IsSubstring, StrCat("create table tmp_", table), alteration);
        }
        column.dataType = type;
        column.mandatory = mandatory;
        column.EditChecks() = checks;
    }
}

TEST_F(AlterScript, ARebuildCopiesFillsNewColumnsAndRestoresIndexesAndKeys) {
    Start("RenameTable=rename %OLDTABL% to %NEWTABL%\n");
    db.Table("A").Column("N", "int").Mandatory().Column("T", "text").Mandatory().Column("D", "date").Default("now");
    db.Table("A").Column("O", "date").Column("E", "int").Default("(1+2)");
    options.indexModification = false;
    options.tables = {{Handle<ObjHeader>(db.Table("A").operator->())}};
    EXPECT_EQ(Alteration(), R"(drop table tmp_A;
create table tmp_A
(
ID int not null,
X int
);
insert into tmp_A (ID, X)
select ID, X
from A;
drop table A;
create table A
(
ID int not null,
X int ,
N int not null,
T text not null,
D date
default now,
O date ,
E int
default (1+2)
);
insert into A (ID, X, N, T, D, O, E)
select ID, X, 0, '', now, NULL, (1+2)
from tmp_A;
drop table tmp_A;
create unique index IX on A (X);
alter table B
add foreign key (ID)
references A (ID);
)");
}

TEST_F(AlterScript, AMandatoryColumnWithoutAValueFailsBeforeAnythingIsWritten) {
    Start("");
    db.Table("A").Column("D", "date").Mandatory();
    EXPECT_PRED_FORMAT2(IsSubstring, "\"D\" of table \"A\" needs a default", Alteration());
    EXPECT_EQ(TakeBoxes(), BoxIds{kFailed});
    EXPECT_EQ(FileText("alter.sql"), "<missing>");
}

TEST_F(AlterScript, ANameIsFreedBeforeAnotherTableTakesIt) {
    Start("RenameTable=rename %OLDTABL% to %NEWTABL%\n");
    Rename("A", "C");
    Rename("B", "A");
    db.Table("B").Column("N", "int")->sourceCode = "B";
    EXPECT_EQ(Alteration(), R"(drop table tmp_A;
rename A to tmp_A;
drop table tmp_B;
rename B to tmp_B;
create table B
(
N int
);
drop table C;
rename tmp_A to C;
drop table A;
rename tmp_B to A;
)");
}

// Only a table that goes for good takes its rows along, and the log says so when the script is written. A renamed or
// rebuilt one keeps them.
TEST_F(AlterScript, TheLogNamesEachTableThatIsDroppedWithItsRows) {
    Start("");
    Rename("A", "C");
    db.Table("C").Column("N", "int").Mandatory().Default("1");
    ObjDelete(static_cast<PdmTable&>(db.Table("B")));
    const std::string script = Alteration();
    EXPECT_PRED_FORMAT2(IsSubstring, "drop table B;\n", script);
    EXPECT_PRED_FORMAT2(IsSubstring, "from A;\ndrop table A;\n", script);
    EXPECT_PRED_FORMAT2(IsSubstring, "Warning\t: The table B is dropped with all its rows.", LogText());
    EXPECT_PRED_FORMAT2(IsNotSubstring, "table A is dropped", LogText());
    EXPECT_PRED_FORMAT2(IsNotSubstring, "table tmp_A is dropped", LogText());
}

// A column's values go with it, whether the script drops it in place or leaves it out of a rebuilt table's copy; the
// log names each with its table, also beside a table that is dropped.
TEST_F(AlterScript, TheLogNamesEachColumnThatIsDroppedWithItsValues) {
    Start("DropColumn=alter table %TABLE% drop %COLUMN%\nRenameColumn=rename %OLDCOLN% to %NEWCOLN%\n");
    db.Table("A").Column("NOTE", "text").Column("KEPT", "text");
    db.Table("B").Column("MEMO", "text");
    db.Table("C").Column("ID", "int");
    options.archivePath = "NEWER.APM";
    Archive();
    ObjDelete(db.Column("A", "NOTE"));
    PdmNamed(db.Column("A", "KEPT"), "RENAMED");
    ObjDelete(db.Column("B", "MEMO"));
    db.Column("B", "ID").dataType = "text";  // Which the definition cannot change in place.
    ObjDelete(static_cast<PdmTable&>(db.Table("C")));
    const std::string script = Alteration();
    EXPECT_PRED_FORMAT2(IsSubstring, "alter table A drop NOTE;\n", script);
    EXPECT_PRED_FORMAT2(IsSubstring, "insert into B (ID)\nselect ID\nfrom tmp_B;\n", script);
    EXPECT_PRED_FORMAT2(IsSubstring, "Warning\t: The table C is dropped with all its rows.", LogText());
    for (const char* dropped : {"NOTE of table A", "MEMO of table B"}) {
        EXPECT_PRED_FORMAT2(IsSubstring, StrCat("Warning\t: The column ", dropped, " is dropped with all its values."),
                            LogText());
    }
    for (const char* kept : {"column KEPT", "column RENAMED", "column ID", "of table C"})
        EXPECT_PRED_FORMAT2(IsNotSubstring, kept, LogText());
}

// A regeneration names a table after its entity again and leaves no code that tells which table it was: the tables
// that come from one conceptual object correspond only where each model has exactly one of them left. With two, either
// could be the one whose rows the database holds, and the script guesses at neither.
TEST_F(AlterScript, TablesFromOneSourceCorrespondOnlyWhereEachModelHasOneOfThem) {
    Use(
        DefinitionOf("CreateTable=create table %TABLE%\nAddColTable=%COLUMN% %DATATYPE%\nDropTable=drop table "
                     "%TABLE%\nRenameTable=rename %OLDTABL% to %NEWTABL%\nPhysDataType=\nint=I\n\n"));
    const auto fromEntity = [&](std::string_view code) -> PdmTable& {
        PdmTable& table = db.Table(code).Column("ID", "int");
        table.sourceId = 7;
        table.sourceClass = 1;
        return table;
    };
    fromEntity("CUST");
    db.Table("OTHER").Column("N", "int");
    Archive();
    const auto regenerated = [&](PdmTable& table, std::string_view code) {
        PdmNamed(table, code);
        table.sourceCode = "";
    };
    regenerated(db.Table("CUST"), "CLIENT");
    PdmTable& second = fromEntity("CLIENT2");
    const std::string twoCurrent = Alteration();
    EXPECT_PRED_FORMAT2(IsNotSubstring, "rename", twoCurrent);
    EXPECT_PRED_FORMAT2(IsSubstring, "drop table CUST;", twoCurrent);

    ObjDelete(second);
    EXPECT_PRED_FORMAT2(IsSubstring, "rename CUST to CLIENT;", Alteration());

    // Two in the archive, one in the model.
    regenerated(fromEntity("SHOP"), "SHOP");
    options.archivePath = "NEWER.APM";
    Archive();
    PdmTable& shop = db.Table("SHOP");
    ObjDelete(static_cast<PdmTable&>(db.Table("CLIENT")));
    regenerated(shop, "STORE");
    const std::string twoArchived = Alteration();
    EXPECT_PRED_FORMAT2(IsNotSubstring, "rename", twoArchived);
    EXPECT_PRED_FORMAT2(IsSubstring, "drop table SHOP;", twoArchived);
}

TEST_F(AlterScript, ARenamingByCopyMapsColumnsAndRebuildsChildrenThatHoldTheirKeys) {
    Start("FkInTable=Yes\nAltRenameColumn=rename %OLDCOLN% to %NEWCOLN%\n");
    Rename("A", "C");
    PdmNamed(db.Column("C", "X"), "Y");
    const std::string script = Alteration();
    EXPECT_PRED_FORMAT2(IsSubstring, "insert into C (ID, Y)\nselect ID, X\nfrom A;\ndrop table A;\n", script);
    EXPECT_PRED_FORMAT2(IsSubstring, "references C (ID)\n);\ninsert into B (ID)\nselect ID\nfrom tmp_B;\n", script);
}

TEST_F(AlterScript, TheTemporaryTableNeverTakesTheNameOfALiveOne) {
    Start("AddQuote=Yes\n");
    db.Table("TMP_B").Column("N", "int");
    db.Column("B", "ID").dataType = "text";
    const std::string script = Alteration();
    EXPECT_PRED_FORMAT2(IsSubstring, "drop table \"tmp_B2\";", script);
    EXPECT_PRED_FORMAT2(IsNotSubstring, "drop table \"tmp_B\";", script);
}

// Nothing of the columns changes, so only the keys can tell that the tables must be rebuilt.
TEST_F(AlterScript, ChangedKeysRebuildTheirTablesAndTheViewsOverThemComeBack) {
    Use(DefinitionOf(
        "CreateTable=create table %TABLE%\nAddColTable=%COLUMN% %DATATYPE% %NOTNULL%\nDropTable=drop table %TABLE%\n"
        "CreateIndex=create %UNIQUE% index %INDEX% on %TABLE%\nAddColIndex=%COLUMN%\nDropIndex=drop index %INDEX%\n"
        "CreateView=create view %VIEW%\nDropView=drop view %VIEW%\nEnablePrimKey=Yes\nPkInTable=Yes\n"
        "PkAutoIndex=Yes\nEnableUniqConst=Yes\nEnableIndex=Yes\nEnableUnique=Yes\nPhysDataType=\nint=I\n\n"));
    db.Table("A").Key("ID", "int").Column("X", "int").Mandatory().UniqueIndex("A_PK", {"ID"});
    db.Table("B").Key("ID", "int").Column("Y", "int").Mandatory().UniqueIndex("B_PK", {"ID"});
    db.Table("C").Key("ID", "int");
    // The same key in another order is another key.
    db.Table("D").Key("P", "int").Key("Q", "int").UniqueIndex("D_PK", {"P", "Q"});
    db.Table("D")->FindIndex("D_PK")->primary = true;
    db.View("V", "select ID from A", {"A"});
    db.View("W", "select ID from B", {"B"});
    db.View("U", "select ID from C", {"C"});
    Archive();
    db.Column("A", "ID").primary = false;
    db.Column("A", "X").primary = true;
    db.Table("B").AltKey("AK_Y", {"Y"});
    ObjDelete(*db.Table("D")->FindIndex("D_PK"));
    db.Table("D").UniqueIndex("D_PK", {"Q", "P"});
    db.Table("D")->FindIndex("D_PK")->primary = true;
    const std::string script = Alteration();
    for (const char* statements :
         {"drop view W;\ndrop view V;\n", "primary key (X)\n);\n", "unique (Y)\n);\n", "primary key (Q, P)\n);\n",
          "create view V as\nselect ID\nfrom A;\n"
          "create view W as\nselect ID\nfrom B;\n"}) {
        EXPECT_PRED_FORMAT2(IsSubstring, statements, script);
    }
    EXPECT_PRED_FORMAT2(IsNotSubstring, "view U", script);
    EXPECT_PRED_FORMAT2(IsNotSubstring, "index B_PK", script) << "B's key makes its own index";
    EXPECT_PRED_FORMAT2(IsSubstring, "create unique index A_PK on A (ID);", script) << "No longer the key's";
    EXPECT_LT(script.find("view V;"), script.find("drop table A;"));
    EXPECT_GT(script.find("create view V"), script.find("from tmp_B;"));
}

TEST_F(AlterScript, EachTableGetsItsStatementsInItsFileAndAFailedWriteFailsTheRun) {
    Start("EnableMultiFile=Yes\n");
    options.oneFileOnly = false;
    db.Table("A")->Indexes().First()->unique = false;
    host.files.Put("a.tab", "stale");
    EXPECT_EQ(Alteration(), "drop index A.IX;\ncreate index IX on A (X);\n");
    EXPECT_EQ(FileText("alter.sql"), "");

    host.files.FailOnce(FileOperation::Write);
    EXPECT_TRUE(Alteration().starts_with("<failed>"));
    EXPECT_EQ(TakeBoxes(), (BoxIds{22155, kFailed}));
}

// The triggers of a rebuilt table go before it, and come back from a file of their own whose statements end with the
// block terminator, since their bodies hold ordinary terminators. A table that stays keeps its triggers.
TEST_F(AlterScript, TheTriggersOfARebuiltTableComeBackFromAFileOfTheirOwn) {
    Use(ShippedDefinition("SQLITE.DEF"));
    db.Table("A").Key("ID").Column("X");
    for (const char* child : {"B", "C"}) db.Table(child).Key("NUM").Column("ID");
    db.Reference("A", "B", {"ID"});
    db.Reference("A", "C", {"ID"});
    Archive();
    db.Table("B").Column("N").Mandatory().Default("1");
    options.remakeTriggers = true;
    const std::optional<SqlScriptFiles> files = AltGenerateAlterScript(model, prompter);
    ASSERT_TRUE(files && files->size() == 2) << LogText();
    const std::string alteration = FileText(files->front());
    EXPECT_LT(alteration.find("drop trigger if exists ti_B;"), alteration.find("drop table if exists tmp_B"));
    EXPECT_PRED_FORMAT2(IsNotSubstring, "create trigger", alteration);
    EXPECT_TRUE(files->back().ends_with("alter.trg"));
    const std::string triggers = FileText(files->back());
    EXPECT_PRED_FORMAT2(IsSubstring, "create trigger ti_B", triggers);
    EXPECT_PRED_FORMAT2(IsSubstring, "\n;--go", triggers);
    EXPECT_PRED_FORMAT2(IsNotSubstring, "_C", triggers);
    EXPECT_PRED_FORMAT2(IsNotSubstring, "_A", triggers);
}

// The drops in the alteration and the triggers in their own file write the codes as the creation script does, and the
// messages as literals of the trigger file, which sets no mode on MariaDB.
TEST_F(AlterScript, TheTriggersOfARebuiltTableWriteTheirCodesAsTheCreationScriptDoes) {
    Use(ShippedDefinition("MARIADB.DEF"));
    db.Table("A").Key("ID").Column("X");
    db.Table("B\\'#").Key("NUM").Column("ID");
    db.Reference("A", "B\\'#", {"ID"});
    Archive();
    db.Table("B\\'#").Column("N").Mandatory().Default("1");
    options.remakeTriggers = true;
    const std::optional<SqlScriptFiles> files = AltGenerateAlterScript(model, prompter);
    ASSERT_TRUE(files && files->size() == 2) << LogText();
    EXPECT_PRED_FORMAT2(IsSubstring, "drop trigger if exists `ti_B\\'#`;", FileText(files->front()));
    const std::string triggers = FileText(files->back());
    EXPECT_PRED_FORMAT2(IsSubstring, "create trigger `ti_B\\'#` after insert on `B\\'#`", triggers);
    EXPECT_PRED_FORMAT2(IsSubstring, "cannot insert into `B\\\\''#`.'", triggers);
}

// PostgreSQL's checks before a table is made anew run in do $$ ... $$ bodies that name the table: a code that holds
// their tag gives the body another, so that it ends where the template ends it.
TEST_F(AlterScript, ABodyOfTheTemplateEndsWhereTheTemplateEndsIt) {
    Use(ShippedDefinition("POSTGRES.DEF"));
    db.Table("A").Key("ID").Column("X");
    db.Table("x$$;drop table k;--").Key("NUM").Column("ID");
    db.Reference("A", "x$$;drop table k;--", {"ID"});
    Archive();
    db.Table("x$$;drop table k;--").Column("N").Mandatory().Default("1");
    const std::optional<SqlScriptFiles> files = AltGenerateAlterScript(model, prompter);
    ASSERT_TRUE(files) << LogText();
    const std::string script = FileText(files->front());
    int bodies = 0;
    for (const std::string_view line : StrSplit(script, "\n")) {
        if (!line.starts_with("do $")) continue;
        ++bodies;
        const std::string_view tag = line.substr(3, line.find('$', 4) - 2);
        EXPECT_EQ(line.find(tag, 4), line.rfind(tag)) << tag << "\n" << line;
        EXPECT_TRUE(line.ends_with(StrCat(" end ", tag, ";"))) << line;
    }
    EXPECT_GE(bodies, 3) << script;
}

// A script that does not run on the database cannot ask it which triggers it holds. A rebuilt table gets back those
// that the archive holds as the table's own, as a database read back keeps them, or the model's where the options ask
// for them; the log names the triggers that it makes again and those that it does not, and why.
TEST_F(AlterScript, AScriptWrittenWithoutRunningMakesAgainTheTriggersThatTheArchiveOrTheOptionsGive) {
    const struct {
        const char* what;
        bool own;
        bool asked;
        const char* remade;  // Of the trigger file, where there is one.
        std::vector<std::string_view> lines;
    } cases[] = {
        {"nothing tells",
         false,
         false,
         nullptr,
         {"Warning\t: The triggers ti_B, tu_B that the model gives table B are not made again, as nothing says that "
          "the database has them. Where it has, tick Triggers in Modify Database."}},
        {"the archive holds one as the table's own",
         true,
         false,
         "create trigger ti_B",
         {"The triggers ti_B of table B are made again, as the archived model holds them as its own.",
          "Warning\t: The triggers tu_B that the model gives table B are not made again"}},
        {"asked",
         false,
         true,
         "create trigger tu_B",
         {"The triggers ti_B, tu_B of table B are made again, as the options ask for the model's triggers."}},
    };
    for (const auto& [what, own, asked, remade, lines] : cases) {
        SCOPED_TRACE(what);
        Use(ShippedDefinition("SQLITE.DEF"));
        for (PdmTable& table : MdlListOfClass<PdmTable>(model)) ObjDelete(table);
        db.Table("A").Key("ID").Column("X");
        db.Table("B").Key("NUM").Column("ID");
        db.Reference("A", "B", {"ID"});
        if (own) TrgSetTableTrigger(db.Table("B"), "InsertTrigger", "ti_B", "create trigger ti_B ...", true);
        options.archivePath = StrCat(what, ".APM");  // A new file, which nobody is asked about.
        Archive();
        db.Table("B").Column("N").Mandatory().Default("1");
        options.remakeTriggers = asked;
        MwnClear();
        const std::optional<SqlScriptFiles> files = AltGenerateAlterScript(model, prompter);
        ASSERT_TRUE(files) << LogText();
        ASSERT_EQ(files->size(), remade ? 2U : 1U) << LogText();
        const std::string alteration = FileText(files->front());
        EXPECT_EQ(alteration.find("drop trigger") != std::string::npos, remade != nullptr) << alteration;
        if (remade) EXPECT_PRED_FORMAT2(IsSubstring, remade, FileText(files->back()));
        for (const std::string_view line : lines) EXPECT_TRUE(LogContains(line)) << line << "\n" << LogText();
        EXPECT_EQ(LogContains("are made again"), remade != nullptr) << LogText();
        // After a warning, the end of the run does not say "successfully": a table made again from the model may
        // lose what the database has beside it.
        EXPECT_TRUE(LogContains("Warning\t: The table B is made again from the model")) << LogText();
        EXPECT_FALSE(LogContains("Alter orders have been successfully generated.")) << LogText();
        EXPECT_EQ(LogContains("Alter orders have been generated, with the warnings above."), remade != nullptr)
            << LogText();
    }
}

// A renamed table keeps its triggers, and so does its child, whose triggers name it as it was: those that the script
// does not make again are dropped before anything changes, or, where the definition cannot drop a trigger that may be
// missing, the log says that they stay. A definition that makes the table anew under its new name drops them with the
// old one.
TEST_F(AlterScript, TriggersThatARenameWouldLeaveNamingTheOldTableAreDroppedOrNamed) {
    const struct {
        const char* definition;
        const char* dropped;  // Of the alteration, before the rename, where it drops them.
        const char* line;
    } cases[] = {
        {"SQLITE.DEF", "drop trigger if exists ti_C",
         "Warning\t: The triggers ti_C, tu_C that the model gives table C are not made again"},
        {"ORACLE7.DEF", nullptr,
         "Warning\t: The triggers ti_C, tu_C that the model gives table C are not made again, as nothing says that the "
         "database has them. Where it has, they stay and name table P as it was"},
        {"INTRBASE.DEF", nullptr, "Warning\t: The triggers ti_C, tu_C that the model gives table C are not made again"},
    };
    for (const auto& [definition, dropped, line] : cases) {
        SCOPED_TRACE(definition);
        Use(ShippedDefinition(definition));
        for (PdmTable& table : MdlListOfClass<PdmTable>(model)) ObjDelete(table);
        db.Table("P").Key("ID").Column("X");
        db.Table("C").Key("NUM").Column("ID");
        db.Reference("P", "C", {"ID"});
        options.archivePath = StrCat(definition, ".APM");
        Archive();
        PdmNamed<PdmTable>(db.Table("P"), "OWNER");
        MwnClear();
        const std::optional<SqlScriptFiles> files = AltGenerateAlterScript(model, prompter);
        ASSERT_TRUE(files) << LogText();
        EXPECT_EQ(files->size(), 1U) << LogText();
        const std::string alteration = FileText(files->front());
        const std::size_t rename = alteration.find("OWNER");
        ASSERT_NE(rename, std::string::npos) << alteration;
        if (dropped) EXPECT_LT(alteration.find(dropped), rename) << alteration;
        if (!dropped) EXPECT_EQ(alteration.find("_C"), std::string::npos) << alteration;
        EXPECT_TRUE(LogContains(line)) << LogText();
        EXPECT_EQ(LogContains("they stay"), std::string_view(definition) == "ORACLE7.DEF") << LogText();
    }
}

// A table made anew loses the triggers that the database has on it. Where the definition can check, the script stops,
// before it changes anything, on one that neither model gives the table or its neighbours; elsewhere the log warns.
TEST_F(AlterScript, ATableMadeAnewChecksTheTriggersOfTheDatabaseOrWarnsOfThem) {
    const struct {
        const char* definition;
        const char* line;
    } cases[] = {
        {"SQLITE.DEF",
         "The script stops before it changes anything where the database has triggers on table P that the model does "
         "not hold"},
        {"ORACLE7.DEF",
         "Warning\t: Table P is made anew: the triggers that the database has on it and the model does not hold are "
         "dropped with it."},
    };
    for (const auto& [definition, line] : cases) {
        SCOPED_TRACE(definition);
        const bool checks = std::string_view(definition) == "SQLITE.DEF";
        Use(ShippedDefinition(definition));
        for (PdmTable& table : MdlListOfClass<PdmTable>(model)) ObjDelete(table);
        db.Table("P").Key("ID").Column("X");
        db.Table("C").Key("NUM").Column("ID");
        db.Reference("P", "C", {"ID"});
        options.archivePath = StrCat(definition, ".APM");
        Archive();
        db.Table("P").Column("Y").Mandatory().Default("1");
        MwnClear();
        const AltGenerated generated = AltGenerateAlterScriptWarning(model, prompter);
        ASSERT_TRUE(generated.files) << LogText();
        const std::string alteration = FileText(generated.files->front());
        EXPECT_TRUE(LogContains(line)) << LogText();
        EXPECT_EQ(LogContains("Table P is made anew"), !checks) << LogText();
        if (!checks) continue;
        const std::size_t check = alteration.find("not in ('td_c', 'td_p', 'ti_c', 'ti_p', 'tu_c', 'tu_p')");
        EXPECT_NE(check, std::string::npos) << alteration;
        EXPECT_LT(check, alteration.find("drop table")) << alteration;
    }
}

}  // namespace
}  // namespace qv
