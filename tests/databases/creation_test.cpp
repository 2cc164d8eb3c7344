// A creation script is right when a real database takes it, and then behaves as the model says.
#include <cstdlib>

#include "engine/core/scope.h"
#include "engine/dbaccess/sql_mode.h"
#include "engine/dbms/type_pattern.h"
#include "generated_database.h"

namespace qv {
namespace {

class Creation : public GeneratedDatabase {
protected:
    // With composite, reflexive and circular keys.
    void BuildFirm() {
        db.Table("DEPT").Key("SITE").Key("NUM").Column("TITLE", "varchar(20)").Mandatory().Column("HEAD");
        db.Table("DEPT").AltKey("AK_TITLE", {"TITLE"})->label = "It's 100% ours";
        db.Table("EMP").Key("ID").Column("SITE").Column("NUM").Column("BOSS").Column("PAY").Default("10");
        db.Table("EMP").Column("SHARE", "varchar(9)").Default("10%").Column("MAIL", "varchar(20)");
        db.Table("EMP").Column("HIRED", "timestamp").Default("current_timestamp").UniqueIndex("BY_MAIL", {"MAIL"});
        db.Table("NOTE").Key("NOTE_ID").Column("ID").Column("BODY", "varchar(20)").Default("a\\b's");
        db.Table("NOTE").Index("BY_BODY", {"BODY"});
        db.Column("EMP", "PAY").EditChecks().minimum = "1";
        db.Column("EMP", "PAY").EditChecks().maximum = "99";
        db.Column("EMP", "SHARE").EditChecks().listOfValues = "10%\tLow\r\n20%\tHigh";
        db.Reference("DEPT", "EMP", {"SITE", "NUM"}).updateRule = PdmIntegrityRule::Cascade;
        db.Reference("EMP", "EMP", {"BOSS"}).deleteRule = PdmIntegrityRule::SetNull;
        db.Reference("EMP", "DEPT", {"HEAD"});
        db.Reference("EMP", "NOTE", {"ID"}).deleteRule = PdmIntegrityRule::Cascade;
        db.View("MAILED", "select EMP.ID from EMP where EMP.MAIL like '%abc%'", {"EMP"});
        // Every view asks for the check option, which PostgreSQL refuses over a join and both servers with grouping.
        db.View("STAFF", "select EMP.ID, DEPT.TITLE from EMP, DEPT where EMP.SITE = DEPT.SITE and EMP.NUM = DEPT.NUM",
                {"EMP", "DEPT"});
        db.View("SITES", "select distinct EMP.SITE, count(*) HEADS from EMP group by EMP.SITE", {"EMP"});
        // In the order of a catalog: AA reads ZZ, and MM reads AA.
        db.View("ZZ", "select EMP.ID from EMP", {"EMP"});
        db.View("MM", "select ID from AA");
        db.View("AA", "select ID from ZZ");
    }

    void LoadFirm() {
        Accept("insert into DEPT values (1, 1, 'Sales', null), (1, 2, 'Stores', null)");
        Accept("insert into EMP (ID, SITE, NUM, MAIL) values (1, 1, 1, 'xabcx')");
        Accept("insert into EMP (ID, SITE, NUM, BOSS, SHARE) values (2, 1, 2, 1, '20%')");
        Accept("update DEPT set HEAD = 2 where NUM = 1");
        Accept("insert into NOTE (NOTE_ID, ID) values (1, 1)");
    }

    void ExpectFirmBehaves() {
        LoadFirm();
        EXPECT_EQ(database.Query("select PAY, SHARE from EMP where HIRED is not null order by ID"), "10,10%;10,20%");
        EXPECT_EQ(database.Query("select BODY from NOTE"), "a\\b's");
        EXPECT_EQ(database.Query("select * from MAILED"), "1");
        EXPECT_EQ(database.Query("select * from STAFF order by ID"), "1,Sales;2,Stores");
        EXPECT_EQ(database.Query("select * from SITES"), "1,2");
        EXPECT_EQ(database.Query("select * from MM order by ID"), "1;2");
        for (const char* refused : {
                 "insert into DEPT values (1, 1, 'Same key', null)", "insert into DEPT values (2, 1, 'Sales', null)",
                 "insert into DEPT values (2, 1, null, null)", "insert into DEPT values (2, 1, 'No head', 9)",
                 "insert into EMP (ID, SITE, NUM) values (3, 2, 1)", "insert into EMP (ID, BOSS) values (3, 9)",
                 "insert into EMP (ID, PAY) values (3, 100)", "insert into EMP (ID, SHARE) values (3, '30%')",
                 "insert into EMP (ID, MAIL) values (3, 'xabcx')", "delete from DEPT where NUM = 2",
                 "delete from EMP where ID = 2",
                 "insert into MAILED values (3)",  // Kept out by the check option; SQLite writes through no view.
             }) {
            Refuse(refused);
        }
        Accept("update DEPT set NUM = 7 where NUM = 2");
        Accept("delete from EMP where ID = 1");
        EXPECT_EQ(database.Query("select ID, NUM, BOSS from EMP"), "2,7,");
        EXPECT_EQ(database.Query("select count(*) from NOTE"), "0");
    }
};

INSTANTIATE_TEST_SUITE_P(, Creation, testing::ValuesIn(kEveryDbms), [](auto info) { return DbmsName(info.param); });

TEST_P(Creation, TheClientBuildsADatabaseThatBehavesAsTheModelSays) {
    BuildFirm();
    ASSERT_NO_FATAL_FAILURE(CreateThroughClient());
    ExpectFirmBehaves();

    EXPECT_EQ(
        database.Query(ForDbms("select count(*) from sqlite_master where name = 'BY_BODY'",
                               "select count(*) from pg_indexes where indexname = 'by_body'",
                               "select count(*) from information_schema.statistics where index_name = 'BY_BODY'")),
        "1");
    if (GetParam() == Dbms::SQLite) return;
    EXPECT_EQ(database.Query(ForDbms("", "select obj_description('dept'::regclass)::varchar(30)",
                                     "select table_comment from information_schema.tables where table_name = 'DEPT'")),
              "It's 100% ours");
}

TEST_P(Creation, ADirectRunReplacesAFilledDatabaseAndLeavesItsKeysEnforced) {
    BuildFirm();
    options.dropIndex = true;
    ASSERT_NO_FATAL_FAILURE(CreateDirectly());
    LoadFirm();
    ASSERT_NO_FATAL_FAILURE(CreateDirectly());
    ExpectFirmBehaves();
}

TEST_P(Creation, NamesMayBeKeywordsOrHoldBlanksAndQuotes) {
    db.Table("A").Key("ID");
    db.Table("B").Key("NUM").Column("ID").Index("BY_NUM", {"NUM", "ID"});
    db.Reference("A", "B", {"ID"});
    ObjSetName(db.Table("A"), "order");
    ObjSetName(db.Table("B"), "Tom's \"line\"");
    ObjSetName(db.Column("B", "ID"), "order id");
    options.useNames = true;
    ASSERT_NO_FATAL_FAILURE(CreateDirectly());
    // A run leaves the connection's SQL mode as it found it; these names need standard quotes.
    const std::optional<std::string> mode = OdbReadSqlMode(database.connection);
    const ScopeExit restore([&] {
        if (mode) EXPECT_TRUE(OdbSetSqlMode(database.connection, *mode));
    });
    if (mode) ASSERT_TRUE(OdbSetSqlMode(database.connection, StrCat("ANSI_QUOTES,", *mode)));
    const std::string insert = R"(insert into "Tom's ""line""" ("NUM", "order id") values (1, 5))";
    Refuse(insert);
    Accept(R"(insert into "order" values (5))");
    Accept(insert);
}

// SQLite keeps its names in UTF-8, and MariaDB and PostgreSQL read a script in the character set that the script says.
// A name beyond ASCII, and the table that a reference names, then come out as other tools write them, whatever client
// runs the script and when the program runs it; rows that such a tool writes in UTF-8 reach their tables, as do those
// of a text that the program runs in its own code page.
TEST_P(Creation, NamesBeyondAsciiAreTheServersOwnWhateverRunsTheScript) {
    db.Table(
          "\xDCn\xEF"
          "code")
        .Key("ID");
    db.Table("K\xEFND").Key("NUM").Column("ID");
    db.Reference(
        "\xDCn\xEF"
        "code",
        "K\xEFND", {"ID"});
    const std::string names = ForDbms(
        "select hex(name) from sqlite_master where type = 'table' union all select hex(\"table\") from "
        "pragma_foreign_key_list((select name from sqlite_master where name like 'K%ND')) order by 1",
        "select upper(encode(convert_to(relname, 'UTF8'), 'hex')) from pg_class where relkind = 'r' and "
        "relnamespace = 'public'::regnamespace union all select upper(encode(convert_to(p.relname, 'UTF8'), 'hex')) "
        "from pg_constraint c join pg_class p on p.oid = c.confrelid where c.contype = 'f' order by 1",
        "select hex(table_name) from information_schema.tables where table_schema = database() union all "
        "select hex(referenced_table_name) from information_schema.referential_constraints where "
        "constraint_schema = database() order by 1");
    // PostgreSQL folds the letters of a bare name that are in ASCII.
    const std::string kUtf8Names =
        ForDbms("4BC3AF4E44;C39C6EC3AF636F6465;C39C6EC3AF636F6465", "6BC3AF6E64;C39C6EC3AF636F6465;C39C6EC3AF636F6465",
                "4BC3AF4E44;C39C6EC3AF636F6465;C39C6EC3AF636F6465");
    ASSERT_TRUE(SqlGenerateDatabase(model, prompter)) << LogText();
    // A client in the server's encoding, and one in latin1, which would read the script's UTF-8 as two letters for
    // each one beyond ASCII.
    for (const bool latin1 : {false, true}) {
        if (latin1) setenv("PGCLIENTENCODING", "LATIN1", 1);
        const ScopeExit restore([] { unsetenv("PGCLIENTENCODING"); });
        const std::string options = latin1 ? ForDbms("", "", "--default-character-set=latin1") : "";
        ASSERT_EQ(database.RunClient(FileText("create.sql"), options), "") << latin1;
        EXPECT_EQ(database.Query(names), kUtf8Names) << latin1;
    }
    ASSERT_NO_FATAL_FAILURE(CreateDirectly());
    EXPECT_EQ(database.Query(names), kUtf8Names);

    const std::string quote = ForDbms("", "\"", "");
    ASSERT_EQ(database.RunClient(StrCat("insert into ", quote,
                                        "\xC3\x9Cn\xC3\xAF"
                                        "code",
                                        quote,
                                        " values (1), (2), (3);\n"
                                        "insert into K\xC3\xAFND values (10, 1), (20, 2), (30, 3);\n")),
              "");
    EXPECT_TRUE(ScxExecuteScript(database.connection, "insert into K\xEFND values (40, 1)", {"--", ";"}, prompter));
    EXPECT_EQ(database.Query(OdbToServerText(database.connection, "select count(*), max(NUM) from K\xEFND")), "4,40");
}

TEST_P(Creation, EveryConceptualTypeAndThePhysicalOptionsAreAccepted) {
    PdmTableBuilder table = db.Table("T").Key("ID");
    int number = 0;
    for (const char* type : {"A",    "A5", "VA", "VA5", "LA",  "LVA9", "BT",   "SI",  "I",   "N",     "N5",
                             "N5,2", "DC", "F",  "SF",  "LF",  "MN",   "MN9",  "D",   "T",   "DC5,2", "DT",
                             "TS",   "BL", "NO", "_NO", "BIN", "BIN9", "LBIN", "TXT", "PIC", "BMP",   "OLE"}) {
        const std::optional<std::string> physical = TypMapConvert(model.definition.conceptualToPhysical, type);
        ASSERT_TRUE(physical) << type;
        table.Column("C" + std::to_string(++number), *physical);
    }
    table->options =
        ForDbms("<storage> without rowid", "with (fillfactor = 70)", "engine InnoDB\r\nrow_format dynamic");
    table->primaryKeyOptions = ForDbms("", "with (fillfactor = 80)", "using btree");
    ASSERT_NO_FATAL_FAILURE(CreateThroughClient());
    EXPECT_NE(FileText("create.sql").find(ForDbms("without rowid", "fillfactor = 70", "row_format")),
              std::string::npos);
}

}  // namespace
}  // namespace qv
