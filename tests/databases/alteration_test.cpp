// After an alteration script, every row, key and index that the change does not remove is still there.
#include <ranges>

#include "engine/sqlgen/triggers/trigger_script.h"
#include "generated_database.h"

namespace qv {
namespace {

class Alteration : public GeneratedDatabase {
protected:
    void SetUp() override {
        db.Table("P").Key("ID").Column("MAIL", "varchar(9)").Column("QTY").UniqueIndex("BY_MAIL", {"MAIL"});
        db.Table("C").Key("NUM").Column("ID");
        db.Table("X").Key("X_ID");
        db.Reference("P", "C", {"ID"}).deleteRule = PdmIntegrityRule::Cascade;
        ASSERT_NO_FATAL_FAILURE(CreateDirectly());
        Accept("insert into P values (1, 'a', 5), (2, 'b', 6)");
        Accept("insert into C values (10, 1), (20, 2)");
        Accept("insert into X values (7)");
        options.alterScriptName = "alter.sql";
        Archive();
    }

    void Archive() {
        options.archivePath += "A";  // A new file, which nobody is asked about.
        EXPECT_TRUE(PdmArchiveModel(desk.document, options.archivePath));
    }

    void Alter() { EXPECT_TRUE(AltGenerateAlterScript(model, prompter)) << LogText() << FileText("alter.sql"); }

    // C takes the code and a new mandatory column, so that it is made anew; the script runs through the client.
    void MakeAnewUnderCode(const char* code) {
        PdmNamed<PdmTable>(db.Table("C"), code);
        db.Table(code).Column("N").Mandatory().Default("1");
        options.executeDirectly = false;
        const std::optional<SqlScriptFiles> files = AltGenerateAlterScript(model, prompter);
        ASSERT_TRUE(files) << LogText();
        const std::string script = FileText(files->front());
        EXPECT_EQ(database.RunClient(script, ForDbms("", "-v ON_ERROR_STOP=0", "--force")), "") << script;
        EXPECT_EQ(database.Query("select X_ID from X"), "7") << script;
        const std::string quote = ForDbms("\"", "\"", "`");
        const std::string quoted = StrCat(quote, StrReplaceAll(code, quote, quote + quote), quote);
        EXPECT_EQ(database.Query(StrCat("select NUM, N from ", quoted, " order by NUM")), "10,1;20,1") << script;
        // The driver that empties the database for the next test would cut the name at its ";".
        EXPECT_EQ(database.RunClient(StrCat("drop table ", quoted, ";\n")), "");
    }

    void AlterThroughClient() {
        const std::optional<SqlScriptFiles> files = AltGenerateAlterScript(model, prompter);
        ASSERT_TRUE(files) << LogText();
        for (const std::string& path : *files) {
            const std::string script = host.files.Get(path).value();
            const bool triggers = path.ends_with(".trg");
            ASSERT_EQ(database.RunClient(script, triggers ? ForDbms("", "", "'--delimiter=;--go'") : ""), "") << script;
        }
    }

    std::string Triggers() {
        return database.Query(ForDbms("select name from sqlite_master where type = 'trigger' order by 1",
                                      "select tgname from pg_trigger where not tgisinternal order by 1",
                                      "select trigger_name from information_schema.triggers where "
                                      "trigger_schema = database() order by 1"));
    }

    // On the database, as Generate Triggers makes them there; the names that it made.
    std::string MakeTriggers() {
        options.triggers.scriptName = "triggers.sql";
        options.triggers.dropTrigger = true;
        const ScopedValue direct(options.executeDirectly, true);
        EXPECT_TRUE(TrgGenerateTriggers(model, prompter)) << LogText();
        const std::string made = Triggers();
        EXPECT_NE(made, "");
        return made;
    }

    void ExpectAllKept(std::string_view parent = "P", std::string_view mail = "MAIL") {
        EXPECT_EQ(database.Query(StrCat("select ID, ", mail, " from ", parent, " order by ID")), "1,a;2,b");
        EXPECT_EQ(database.Query("select NUM, ID from C order by NUM"), "10,1;20,2");
        const std::string insert = StrCat("insert into ", parent, " (ID, ", mail, ") values ");
        Refuse(insert + "(1, 'c')");
        Refuse(insert + "(3, 'a')");
        Accept(insert + "(3, 'c')");
        Refuse("insert into C (NUM, ID) values (30, 9)");
        Accept(StrCat("delete from ", parent, " where ID = 1"));
        EXPECT_EQ(database.Query("select NUM from C"), "20");
    }
};

INSTANTIATE_TEST_SUITE_P(, Alteration, testing::ValuesIn(kEveryDbms), [](auto info) { return DbmsName(info.param); });

// The checks that PostgreSQL's scripts make before a table is made anew name the table inside do $$ ... $$ bodies and
// in the name of a constraint that counts orphans. A code that holds the bodies' tag, or the name's quote, ends
// neither: the client, going on past errors, makes the table anew with its rows and runs nothing else.
TEST_P(Alteration, ACodeWithTheTagOfABodyEndsNone) {
    MakeAnewUnderCode("C$$;drop table X;--");
}

TEST_P(Alteration, ACodeWithAQuoteEndsNoName) {
    MakeAnewUnderCode("C\";drop table X;--");
}

TEST_P(Alteration, ColumnsAreAddedRenamedAndDropped) {
    db.Table("P").Column("CITY", "varchar(9)").Default("a b");
    Alter();
    EXPECT_EQ(database.Query("select CITY from P where ID = 1"), "a b");
    Archive();
    PdmNamed(db.Column("P", "MAIL"), "POST");
    Alter();
    Archive();
    // A column that goes takes its values along, so the run asks first, naming it with its table and the table that
    // goes beside it; No leaves the database alone.
    ObjDelete(db.Column("P", "QTY"));
    ObjDelete(static_cast<PdmTable&>(db.Table("X")));
    Answer(MsgAnswer::No);
    EXPECT_FALSE(AltGenerateAlterScript(model, prompter));
    EXPECT_NE(LastBoxText().find("drops the table(s) X with all their rows, and the column(s) P.QTY with all their "
                                 "values"),
              std::string::npos)
        << LastBoxText();
    EXPECT_TRUE(LogContains("Warning\t: The column QTY of table P is dropped with all its values.")) << LogText();
    EXPECT_EQ(database.Query("select QTY from P order by ID"), "5;6");
    Answer(MsgAnswer::Yes);
    Alter();
    Refuse("select QTY from P");
    Refuse("select * from X");
    ExpectAllKept("P", "POST");
}

// A column that an alteration adds gets its default as a creation writes it: the blanks inside a literal are its value.
TEST_P(Alteration, AnAddedColumnTakesItsDefaultAsItIsWritten) {
    if (GetParam() != Dbms::PostgreSQL) GTEST_SKIP() << "A dollar-quoted literal is PostgreSQL's";
    db.Table("P").Column("CITY", "varchar(9)").Default("($$a   b$$)");
    Alter();
    EXPECT_EQ(database.Query("select CITY from P where ID = 1"), "a   b") << FileText("alter.sql");
}

TEST_P(Alteration, ARebuiltParentKeepsItsChildren) {
    db.Column("P", "QTY").dataType = "bigint";
    db.Table("P").Column("GRADE").Mandatory().Default("4");
    Alter();
    EXPECT_EQ(database.Query("select QTY, GRADE from P order by ID"), "5,4;6,4");
    ExpectAllKept();
}

// Going on would drop the temporary table, the only copy of the rows. Where the server can, it undoes all; where it
// cannot, the message says where the rows are and which views that the script had dropped are missing.
TEST_P(Alteration, ACopyThatTheServerRefusesStopsTheScriptAndSaysWhereTheRowsAre) {
    db.View("VP", "select ID from P", {"P"});
    Accept("create view VP as select ID from P");
    Archive();
    Accept("update P set QTY = 5");
    db.Table("P").Column("GRADE").Mandatory().Default("4").AltKey("AK_QTY", {"QTY"});
    prompter.choices = {ScxChoice::IgnoreAll};
    EXPECT_FALSE(AltGenerateAlterScript(model, prompter));
    EXPECT_EQ(prompter.questions, 0);
    if (GetParam() != Dbms::MariaDB) {
        EXPECT_EQ(TakeBoxes().back(), 3159);
        Refuse("select * from tmp_P");
        Refuse("select GRADE from P");
        EXPECT_EQ(database.Query("select QTY from P"), "5;5");
        EXPECT_EQ(database.Query("select ID from VP order by ID"), "1;2");
        ExpectAllKept();
        return;
    }
    EXPECT_EQ(TakeBoxes().back(), 3168);
    EXPECT_NE(LastBoxText().find("kept in tmp_P, and until they are back, rows of C refer to rows that their parent "
                                 "tables lack. The views VP, which it had dropped"),
              std::string::npos)
        << LastBoxText();
    EXPECT_EQ(database.Query("select ID, MAIL, QTY from tmp_P order by ID"), "1,a,5;2,b,5");
}

// A view that the script does not make again, made outside the model or over tables that the model does not list for
// it, stops the script with the server's message: the server undoes all, and the view stays.
TEST_P(Alteration, AViewThatTheScriptWouldNotMakeAgainStopsIt) {
    if (GetParam() != Dbms::PostgreSQL) GTEST_SKIP() << "Views here do not hold their tables";
    Accept("create view OUTSIDE as select ID, MAIL from P");
    db.Table("P").Column("GRADE").Mandatory().Default("4");
    EXPECT_FALSE(AltGenerateAlterScript(model, prompter));
    EXPECT_EQ(TakeBoxes().back(), 3159);
    EXPECT_NE(LogText().find("view outside depends on table p"), std::string::npos) << LogText();
    EXPECT_EQ(database.Query("select ID, MAIL from OUTSIDE order by ID"), "1,a;2,b");
    Refuse("select * from tmp_P");
    ExpectAllKept();

    // Without the view, the foreign keys that refer to the rebuilt table go before it and come back after it.
    Accept("drop view OUTSIDE");
    Alter();
    EXPECT_EQ(database.Query("select ID, MAIL from P order by ID"), "2,b;3,c");
    Refuse("insert into C (NUM, ID) values (30, 9)");
    Accept("delete from P where ID = 2");
    EXPECT_EQ(database.Query("select count(*) from C"), "0");
}

// So does a view made outside the model over a view of the model that the script drops to make again.
TEST_P(Alteration, AViewOverAModelViewStopsItToo) {
    if (GetParam() != Dbms::PostgreSQL) GTEST_SKIP() << "Views here do not hold their tables";
    db.View("VP", "select ID from P", {"P"});
    Accept("create view VP as select ID from P");
    Accept("create view OVER_VP as select ID from VP");
    Archive();
    db.Column("P", "QTY").dataType = "bigint";
    EXPECT_FALSE(AltGenerateAlterScript(model, prompter));
    EXPECT_EQ(TakeBoxes().back(), 3159);
    EXPECT_NE(LogText().find("view over_vp depends on view vp"), std::string::npos) << LogText();
    EXPECT_EQ(database.Query("select ID from OVER_VP order by ID"), "1;2");
    ExpectAllKept();
}

// A server ties a view to every table that its query reads, in a subquery too, whatever tables the model lists for it.
TEST_P(Alteration, AViewThatReadsARebuiltTableOnlyInASubqueryGoesAndComesBack) {
    db.View("VS", "select NUM from C where ID in (select ID from P where MAIL <> 'from P')", {"C"});
    Accept("create view VS as select NUM from C where ID in (select ID from P where MAIL <> 'from P')");
    Archive();
    db.Table("P").Column("GRADE").Mandatory().Default("4");
    Alter();
    EXPECT_EQ(database.Query("select NUM from VS order by NUM"), "10;20");
    ExpectAllKept();
}

// Views over a rebuilt table, and the views over them, which the model ties to no table, go the outermost first and
// come back each after the views that it reads, whatever the order of the model.
TEST_P(Alteration, ViewsOverViewsOfARebuiltTableGoAndComeBackInTheirOrder) {
    db.View("ZZ", "select ID, QTY from P", {"P"});
    db.View("MM", "select ID from AA");
    db.View("AA", "select ID, QTY from ZZ");
    for (const char* view : {"ZZ as select ID, QTY from P", "AA as select ID, QTY from ZZ", "MM as select ID from AA"})
        Accept(StrCat("create view ", view));
    Archive();
    db.Column("P", "QTY").dataType = "bigint";
    Alter();
    EXPECT_EQ(database.Query("select ID from MM order by ID"), "1;2");
    EXPECT_EQ(database.Query("select QTY from AA order by ID"), "5;6");
    ExpectAllKept();
}

// A parent that the model replaces has none of the rows that its children's rows refer to. The rows are counted before
// anything runs, by the script itself for a client that runs it and by the program, and nothing changes. One such row
// is enough.
TEST_P(Alteration, AParentMadeAnewUnderRowsOfItsChildrenStopsTheScriptBeforeItChangesAnything) {
    ObjDelete(static_cast<PdmTable&>(db.Table("P")));
    db.Table("Q").Key("ID");
    db.Reference("Q", "C", {"ID"});
    const struct {
        const char* before;
        const char* orphans;
    } cases[] = {{"delete from C where NUM = 20", "1"}, {"insert into C values (20, 2)", "2"}};
    for (const auto& [before, orphans] : cases) {
        SCOPED_TRACE(orphans);
        Accept(before);
        options.executeDirectly = false;
        ASSERT_TRUE(AltGenerateAlterScript(model, prompter)) << LogText();
        const std::string printed = database.RunClient(FileText("alter.sql"));
        EXPECT_NE(printed.find("rows of C refer to no parent"), std::string::npos) << printed << FileText("alter.sql");
        Refuse("select * from Q");
        Refuse("select * from tmp_C");

        options.executeDirectly = true;
        EXPECT_FALSE(AltGenerateAlterScript(model, prompter)) << FileText("alter.sql");
        EXPECT_TRUE(LogContains(
            StrCat("Error  \t: ", orphans, " row(s) of C would refer to no row of Q once the script had run.")))
            << LogText();
        EXPECT_EQ(TakeBoxes().back(), 3938);
        EXPECT_EQ(prompter.questions, 0);
        Refuse("select * from Q");
        Refuse("select * from tmp_C");
    }
    ExpectAllKept();
}

TEST_P(Alteration, TablesComeGoAndAreRenamed) {
    PdmNamed<PdmTable>(db.Table("P"), "OWNER");
    ObjDelete(static_cast<PdmTable&>(db.Table("X")));
    db.Table("Y").Key("Y_ID").Column("ID");
    db.Reference("OWNER", "Y", {"ID"});
    // A table that goes takes its rows along, so the run asks first, and No leaves the database alone.
    Answer(MsgAnswer::No);
    EXPECT_FALSE(AltGenerateAlterScript(model, prompter));
    EXPECT_NE(LastBoxText().find("drops the table(s) X with all their rows"), std::string::npos) << LastBoxText();
    EXPECT_TRUE(LogContains("Warning\t: The table X is dropped with all its rows.")) << LogText();
    EXPECT_EQ(database.Query("select X_ID from X"), "7");
    Refuse("select * from OWNER");
    Answer(MsgAnswer::Yes);
    Alter();
    Refuse("select * from X");
    Refuse("insert into Y values (1, 9)");
    Accept("insert into Y values (1, 2)");
    ExpectAllKept("OWNER");
    if (GetParam() != Dbms::PostgreSQL) return;
    // Named after their tables, also after a renaming, so that a script can drop them by name.
    EXPECT_EQ(database.Query("select conname from pg_constraint where conrelid in ('owner'::regclass, 'c'::regclass, "
                             "'y'::regclass) order by 1"),
              "fk1_c;fk1_y;pk_c;pk_owner;pk_y");
}

// A renamed table and its neighbours get back the triggers that the database had, and no others.
TEST_P(Alteration, ARenamedTableGetsBackOnlyTheTriggersThatTheDatabaseHad) {
    PdmNamed<PdmTable>(db.Table("P"), "OWNER");
    Alter();
    EXPECT_EQ(Triggers(), "");
    ExpectAllKept("OWNER");

    const std::string made = MakeTriggers();
    Archive();
    PdmNamed<PdmTable>(db.Table("OWNER"), "P");
    Alter();
    EXPECT_EQ(Triggers(), StrReplaceAll(StrReplaceAll(made, "OWNER", "P"), "owner", "p"));
}

// A script written without running it cannot ask the database which triggers it holds. A database made without them
// gets none from it; one that has them gets back, for a renamed table, those that it had where the options ask for
// the model's. Each file that the script writes runs through the server's client, as a user runs them.
TEST_P(Alteration, AScriptWrittenWithoutRunningMakesOnlyTheTriggersThatTheDatabaseHad) {
    options.executeDirectly = false;
    PdmNamed<PdmTable>(db.Table("P"), "OWNER");
    ASSERT_NO_FATAL_FAILURE(AlterThroughClient());
    EXPECT_EQ(Triggers(), "");
    EXPECT_TRUE(LogContains("Warning\t: The triggers ti_C, tu_C that the model gives table C are not made again"))
        << LogText();
    ExpectAllKept("OWNER");

    const std::string made = MakeTriggers();
    Archive();
    PdmNamed<PdmTable>(db.Table("OWNER"), "P");
    options.remakeTriggers = true;
    ASSERT_NO_FATAL_FAILURE(AlterThroughClient());
    EXPECT_EQ(Triggers(), StrReplaceAll(StrReplaceAll(made, "OWNER", "P"), "owner", "p"));
}

// The triggers that such a script does not make again go before the rename: the child's would name its parent as it
// was, and refuse every row of it.
TEST_P(Alteration, TriggersThatAScriptDoesNotMakeAgainDoNotStayNamingARenamedTable) {
    MakeTriggers();
    Archive();
    options.executeDirectly = false;
    PdmNamed<PdmTable>(db.Table("P"), "OWNER");
    ASSERT_NO_FATAL_FAILURE(AlterThroughClient());
    EXPECT_EQ(Triggers(), "");
    ExpectAllKept("OWNER");
    Accept("insert into C (NUM, ID) values (30, 2)");
}

TEST_P(Alteration, TwoTablesSwapTheirNamesAndOneIsThenRebuilt) {
    PdmTable& parent = PdmNamed<PdmTable>(db.Table("P"), "BETWEEN");
    PdmNamed<PdmTable>(db.Table("X"), "P");
    PdmNamed(parent, "X");
    Alter();
    EXPECT_EQ(database.Query("select X_ID from P"), "7");

    // The constraints of the rebuilt table must not clash with those that the other one took along.
    Archive();
    db.Column("X", "QTY").dataType = "bigint";
    Alter();
    ExpectAllKept("X");
}

// A table made anew holds the copied numbers of its serial key, and the next row must not take one of them.
TEST_P(Alteration, ARebuiltOrRenamedTableCountsOnPastItsRows) {
    const std::string serial = ForDbms("integer", "serial", "serial");
    db.Table("S").Key("ID", serial).Column("QTY");
    db.Table("E").Key("ID", serial).Column("QTY");
    Alter();
    std::string insert = "insert into S (QTY) values (1)";
    for (int row = 2; row <= 1000; ++row) insert += StrCat(", (", StrFromLong(row), ")");
    Accept(insert);
    Accept("delete from S where ID > 990");
    Archive();

    // A new mandatory column takes a new table.
    db.Table("S").Column("GRADE").Mandatory().Default("4");
    db.Table("E").Column("GRADE").Mandatory().Default("4");
    Alter();
    Accept("insert into S (QTY) values (0)");
    EXPECT_EQ(database.Query("select count(*), max(ID) from S"), "991,991");
    Accept("insert into E (QTY) values (0)");
    EXPECT_EQ(database.Query("select ID from E"), "1");

    Archive();
    PdmNamed<PdmTable>(db.Table("S"), "R");
    Alter();
    Accept("insert into R (QTY) values (0)");
    EXPECT_EQ(database.Query("select count(*), max(ID) from R"), "992,992");
}

// A foreign key lists its columns in the order of its parent's key, where the server looks for an index that begins
// with them: so does a new database, and after a key has changed its order, the alteration declares its children's
// foreign keys again, so that the server takes their rows.
TEST_P(Alteration, AKeyInAnotherOrderTakesTheForeignKeysOfItsChildrenAlong) {
    const auto keyIn = [&](PdmCodes order) {
        if (PdmIndex* key = db.Table("K")->FindIndex("K_PK")) ObjDelete(*key);
        db.Table("K").UniqueIndex("K_PK", order);
        db.Table("K")->FindIndex("K_PK")->primary = true;
    };
    db.Table("K").Key("A").Key("B");
    keyIn({"A", "B"});
    db.Table("KC").Key("N");
    db.Reference("K", "KC");
    Alter();
    Accept("insert into K values (1, 2)");
    Accept("insert into KC (N, A, B) values (5, 1, 2)");
    Archive();
    keyIn({"B", "A"});
    Alter();
    Accept("insert into K values (3, 4)");
    Accept("insert into KC (N, A, B) values (6, 3, 4)");
    Refuse("insert into KC (N, A, B) values (7, 4, 3)");
    EXPECT_EQ(database.Query("select N, A, B from KC order by N"), "5,1,2;6,3,4");

    ASSERT_NO_FATAL_FAILURE(CreateDirectly());
    Accept("insert into K values (1, 2)");
    Accept("insert into KC (N, A, B) values (5, 1, 2)");
    Refuse("insert into KC (N, A, B) values (7, 2, 1)");
}

// What a database has beside the model stays where the server changes a column in place. Where a table is made
// again, or a column changed, without it, the run names each loss and asks before anything runs; a written script
// says that they may be lost, and ends with warnings.
TEST_P(Alteration, WhatTheModelDoesNotHoldStaysOrIsNamedBeforeItGoes) {
    db.Table("W").Key("ID").Column("NAME", "varchar(10)").Column("STAMP", "timestamp");
    ASSERT_NO_FATAL_FAILURE(CreateDirectly());
    Archive();
    struct Extras {
        std::vector<std::string_view> statements;
        std::string_view remaking;  // What the run asks where the table is made again.
        std::string_view widening;  // Where a column is widened; empty where nothing is lost.
        std::string_view catalog;   // Of the columns.
    };
    const Extras extras =
        GetParam() == Dbms::MariaDB
            ? Extras{{"alter table W modify ID integer not null auto_increment, modify STAMP timestamp not null "
                      "default current_timestamp on update current_timestamp, convert to character set ascii, engine = "
                      "MyISAM"},
                     "W.ID its counter auto_increment, W.STAMP its clause on update current_timestamp(), W its "
                     "collation ascii_general_ci, W its engine MyISAM",
                     "",
                     "select column_name, extra, collation_name from information_schema.columns where table_schema = "
                     "database() and table_name = 'W' order by 1"}
        : GetParam() == Dbms::PostgreSQL
            ? Extras{{"create sequence w_ids", "alter table W alter ID set default nextval('w_ids')",
                      "alter table W alter NAME type varchar(10) collate \"C\""},
                     "W.ID its default nextval('w_ids'::regclass), W.NAME its collation C",
                     "W.NAME its collation C",
                     "select column_name, column_default, collation_name from information_schema.columns where "
                     "table_name = 'w' order by 1"}
            : Extras{{"drop table W",
                      "create table W (ID integer primary key autoincrement, NAME varchar(10), STAMP "
                      "timestamp)"},
                     "W its counter autoincrement",
                     "W its counter autoincrement",
                     "select sql from sqlite_master where name = 'W'"};
    for (const std::string_view statement : extras.statements) Accept(statement);
    const std::string before = database.Query(extras.catalog);
    const auto expectAsked = [&](std::string_view losses) {
        EXPECT_EQ(LastBoxText(), StrCat("The script makes again from the model what the database holds beside it: ",
                                        losses, " would be lost. Do you want to run it ?"));
    };

    // A table made again loses all of it, so the run asks first, and No leaves the database alone.
    db.Table("W").Column("GRADE").Mandatory().Default("4");
    Answer(MsgAnswer::No);
    EXPECT_FALSE(AltGenerateAlterScript(model, prompter));
    expectAsked(extras.remaking);
    Refuse("select GRADE from W");
    EXPECT_EQ(database.Query(extras.catalog), before);
    ObjDelete(db.Column("W", "GRADE"));

    // Widened in place, where the server can: the counter, the clause and the character set stay.
    db.Column("W", "NAME").dataType = "varchar(20)";
    if (!extras.widening.empty()) Answer(MsgAnswer::Yes);
    Alter();
    if (!extras.widening.empty()) {
        const auto asked = std::ranges::find(host.messages.boxes | std::views::reverse, 3975, &MsgBox::id);
        ASSERT_NE(asked, std::ranges::rend(host.messages.boxes));
        EXPECT_EQ(asked->text, StrCat("The script makes again from the model what the database holds beside it: ",
                                      extras.widening, " would be lost. Do you want to run it ?"));
    }
    Accept("insert into W (NAME) values ('twenty letters, all!')");
    EXPECT_EQ(database.Query("select count(*) from W"), "1");
    // A new type takes the collation of its type.
    if (GetParam() != Dbms::SQLite)
        EXPECT_EQ(database.Query(extras.catalog), StrReplaceAll(before, "name,,C", "name,,"));

    // A script written without running it asks the database of the window, and says what would be lost there; it
    // says what may be lost where the window is not connected.
    Archive();
    db.Table("W").Column("GRADE").Mandatory().Default("4");
    options.executeDirectly = false;
    AltGenerated written = AltGenerateAlterScriptWarning(model, prompter);
    EXPECT_TRUE(written.files && written.warned);
    // SQLite's table, made again above, has nothing left that the model lacks.
    EXPECT_TRUE(LogContains(ForDbms("Warning\t: The table W is made again from the model",
                                    "Warning\t: The column ID of table W loses its default nextval('w_ids'::regclass), "
                                    "which the model does not hold.",
                                    "Warning\t: The column STAMP of table W loses its clause on update "
                                    "current_timestamp(), which the model does not hold.")))
        << LogText();
    if (GetParam() != Dbms::SQLite) EXPECT_FALSE(LogContains("The table W is made again from the model")) << LogText();
    std::ignore = OdbDisconnect(OdbGetModelConnection(model));
    MwnClear();
    written = AltGenerateAlterScriptWarning(model, prompter);
    EXPECT_TRUE(written.files && written.warned);
    EXPECT_TRUE(
        LogContains("Warning\t: The table W is made again from the model: what the database has there beside "
                    "the model"))
        << LogText();
    EXPECT_FALSE(LogContains("successfully")) << LogText();
}

// A server refuses a value that a column, narrowed in place or in a table made again, cannot hold: only once the views
// over it have gone, or its rows have been set aside. The values are counted before anything changes, by the script
// itself for a client that runs it and by the program, and nothing changes. A number is rounded to its new scale
// first: 999.96 becomes 1000.0, which numeric(4,1) cannot hold.
TEST_P(Alteration, ANarrowingOverValuesThatDoNotFitStopsBeforeAnythingChanges) {
    if (GetParam() == Dbms::SQLite) GTEST_SKIP() << "A column here holds a value of any length";
    db.View("VP", "select ID, MAIL, QTY from P", {"P"});
    Accept("create view VP as select ID, MAIL, QTY from P");
    Archive();
    db.Column("P", "QTY").dataType = "numeric(6,2)";
    Alter();
    Archive();
    Accept("update P set MAIL = 'abcdef', QTY = 999.96 where ID = 2");
    const std::string rows = database.Query("select ID, MAIL, QTY from VP order by ID");
    const auto expectStopped = [&](std::string_view column) {
        options.executeDirectly = false;
        ASSERT_TRUE(AltGenerateAlterScript(model, prompter)) << LogText();
        const std::string printed = database.RunClient(FileText("alter.sql"));
        EXPECT_NE(printed.find(StrCat("values of P.", column, " do not fit")), std::string::npos)
            << printed << FileText("alter.sql");
        EXPECT_EQ(database.Query("select ID, MAIL, QTY from VP order by ID"), rows);
        Refuse("select * from tmp_P");

        options.executeDirectly = true;
        MwnClear();
        EXPECT_FALSE(AltGenerateAlterScript(model, prompter)) << FileText("alter.sql");
        EXPECT_TRUE(LogContains(StrCat("Error  \t: 1 row(s) of P hold a value of ", column,
                                       " that the column as the script changes it cannot hold.")))
            << LogText();
        EXPECT_EQ(TakeBoxes().back(), 3972);
        EXPECT_EQ(database.Query("select ID, MAIL, QTY from VP order by ID"), rows);
        Refuse("select * from tmp_P");
    };
    struct Narrowing {
        const char* column;
        const char* type;
        const char* before;
    };
    for (const auto& [column, type, before] :
         {Narrowing{"MAIL", "varchar(3)", "varchar(9)"}, Narrowing{"QTY", "numeric(4,1)", "numeric(6,2)"}}) {
        SCOPED_TRACE(column);
        db.Column("P", column).dataType = type;
        SCOPED_TRACE("in place");
        expectStopped(column);
        SCOPED_TRACE("made again");
        db.Table("P").Column("GRADE").Mandatory().Default("4");
        expectStopped(column);
        Refuse("select GRADE from P");
        ObjDelete(db.Column("P", "GRADE"));
        db.Column("P", column).dataType = before;
    }
}

TEST_P(Alteration, IndexesComeAndGo) {
    ObjDelete(*db.Table("P")->FindIndex("BY_MAIL"));
    db.Table("P").UniqueIndex("BY_QTY", {"QTY"});
    Alter();
    Refuse("insert into P values (3, 'c', 5)");
    Accept("insert into P values (3, 'a', 7)");
}

}  // namespace
}  // namespace qv
