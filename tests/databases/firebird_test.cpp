// The InterBase definition's scripts, run by Firebird's own client on the server that scripts/test starts: the tables
// come, and the triggers refuse what breaks a reference, each with its own message.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "catalog_compare.h"
#include "engine/pdm/file.h"
#include "engine/pdm/target.h"
#include "engine/reverse/script/script_run.h"
#include "engine/sqlgen/generate.h"
#include "engine/sqlgen/triggers/trigger_script.h"
#include "record_shop.h"
#include "support/definitions.h"
#include "support/memory_host.h"
#include "support/model_prompters.h"
#include "support/pdm_document.h"
#include "support/reverse_support.h"
#include "support/test_database.h"
#include "support/test_host.h"

namespace qv {
namespace {

std::string FromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    EXPECT_NE(value, nullptr) << name << " is not set: run this suite with scripts/test";
    return value ? value : "";
}

class Firebird : public HostTest {
protected:
    Firebird() {
        PdmSetDbmsDefinition(model, ShippedDefinition("INTRBASE.DEF"));
        options.scriptDirectory = "C:\\WORK";
        options.scriptName = "create.sql";
        options.triggers.scriptName = "triggers.sql";
        options.foreignKey = false;  // The triggers alone keep the references.
        db.Table("SHOP").Key("SHOP_ID");
        db.Table("ITEM").Key("ITEM_ID").Column("LABEL", "varchar(20)");
        db.Table("SALE").Key("NUM").Column("SHOP_ID").Column("ITEM_ID");
        db.Reference("SHOP", "SALE", {"SHOP_ID"});
        db.Reference("ITEM", "SALE", {"ITEM_ID"});
    }

    // What the client printed, or nothing when every statement succeeded. The first run creates the database.
    std::string Run(std::string_view script, std::string_view terminator = ";") {
        const std::string directory = FromEnvironment("QV_DB_DIR");
        const std::string database = Address();
        const std::string first =
            created_ ? StrCat("connect '", database, "'") : StrCat("create database '", database, "'");
        created_ = true;
        const std::string input = directory + "/TestFirebird.in";
        std::ofstream(input, std::ios::binary) << first << terminator << "\n" << script;
        const std::string command =
            StrCat(directory, "/TestFirebird.sh -t '", terminator, "' <", input, " >", input, ".out 2>&1");
        const bool succeeded = std::system(command.c_str()) == 0;
        printed_ = (std::ostringstream() << std::ifstream(input + ".out").rdbuf()).str();
        return succeeded ? std::string() : "The client failed: " + printed_;
    }

    // What the client printed for the query: its heading, a line of "=" and a line for each row.
    std::string Rows(std::string_view query) {
        EXPECT_EQ(Run(StrCat(query, ";\n")), "") << query;
        return printed_;
    }

    std::string Address() const {
        std::ifstream file(FromEnvironment("QV_DB_DIR") + "/TestFirebird.address");
        std::string address;
        std::getline(file, address);
        return StrCat(address, testing::UnitTest::GetInstance()->current_test_info()->name(), suffix_, ".fdb");
    }

    // The runs after this one go to another database of the test's, which the first of them creates.
    void UseAnotherDatabase(std::string_view suffix) {
        suffix_ = suffix;
        created_ = false;
    }

    void Refused(std::string_view statement, std::string_view message) {
        const std::string printed = Run(StrCat(statement, ";\n"));
        EXPECT_NE(printed.find(message), std::string::npos) << statement << "\n" << printed;
    }

    // The tables with their foreign keys, triggers and rows: two shops, each with a sale of one item.
    void MakeShopsWithTriggers() {
        options.foreignKey = true;
        ASSERT_TRUE(SqlGenerateDatabase(model, prompter)) << LogText();
        ASSERT_EQ(Run(host.files.Get("create.sql").value()), "");
        ASSERT_TRUE(TrgGenerateTriggers(model, prompter)) << LogText();
        ASSERT_EQ(Run(host.files.Get("triggers.sql").value(), "^"), "");
        ASSERT_EQ(
            Run("insert into SHOP values (1);\ninsert into SHOP values (2);\ninsert into ITEM values (1, 'pen');\n"
                "insert into SALE values (1, 1, 1);\ninsert into SALE values (2, 2, 1);\ncommit;\n"),
            "");
    }

    // The database's creation script, as the client extracts it.
    std::string Extract() {
        const std::string output = FromEnvironment("QV_DB_DIR") + "/TestFirebird.extract";
        const std::string command =
            StrCat(FromEnvironment("QV_DB_DIR"), "/TestFirebird.sh -x '", Address(), "' >", output, " 2>&1");
        const bool succeeded = std::system(command.c_str()) == 0;
        const std::string extract = (std::ostringstream() << std::ifstream(output).rdbuf()).str();
        EXPECT_TRUE(succeeded) << extract;
        return extract;
    }

    // The database read back from its extract into the desk's model, and archived, as a user takes it to its next
    // version.
    void ReadBackAndArchive(PdmDesk& into) {
        PdmModel& read = into.document.Root();
        PdmSetDbmsDefinition(read, ShippedDefinition("INTRBASE.DEF"));
        host.files.Put("C:\\WORK\\extract.sql", Extract());
        RecordingRevPrompter log;
        ScriptedMergePrompter merges;
        ASSERT_TRUE(RevReverseScriptFile(into.document, "C:\\WORK\\extract.sql", log, merges)) << log.log;
        read.genOptions.scriptDirectory = "C:\\WORK";
        read.genOptions.alterScriptName = "alter.sql";
        read.genOptions.archivePath = "EXTRACT.APM";
        ASSERT_TRUE(PdmArchiveModel(into.document, read.genOptions.archivePath));
    }

    // A new mandatory column takes a new table on every server: the script that rebuilds the table.
    std::string Rebuild(PdmDesk& read, std::string_view table) {
        read.db.Table(table).Column("N").Mandatory().Default("1");
        EXPECT_TRUE(AltGenerateAlterScript(read.document.Root(), prompter)) << LogText();
        const std::string alteration = FileText("alter.sql");
        EXPECT_NE(alteration.find("insert into"), std::string::npos) << alteration;
        return alteration;
    }

    void RebuildAndRun(PdmDesk& read, std::string_view table) {
        const std::string alteration = Rebuild(read, table);
        ASSERT_EQ(Run(alteration), "") << alteration;
    }

    ScriptedScxPrompter prompter;
    PdmDesk desk;
    PdmBuilder& db = desk.db;
    PdmModel& model = db.Model();
    SqlGenOptions& options = model.genOptions;
    bool created_ = false;
    std::string suffix_;
    std::string printed_;
};

TEST_F(Firebird, TheTriggersRefuseWhatBreaksAReferenceEachWithItsOwnMessage) {
    ASSERT_TRUE(SqlGenerateDatabase(model, prompter)) << LogText();
    ASSERT_EQ(Run(host.files.Get("create.sql").value()), "") << host.files.Get("create.sql").value();
    ASSERT_TRUE(TrgGenerateTriggers(model, prompter)) << LogText();
    const std::string triggers = host.files.Get("triggers.sql").value();
    ASSERT_EQ(Run(triggers, "^"), "") << triggers;
    ASSERT_EQ(Run("insert into SHOP values (1);\ninsert into ITEM values (1, 'pen');\n"
                  "insert into SALE values (1, 1, 1);\ncommit;\n"),
              "");
    Refused("delete from SHOP", "Children exist in SALE: cannot delete from SHOP.");
    Refused("delete from ITEM", "Children exist in SALE: cannot delete from ITEM.");
    Refused("insert into SALE values (2, 9, 1)", "The parent does not exist in SHOP: cannot insert into SALE.");
    Refused("update SALE set ITEM_ID = 9", "The parent does not exist in ITEM: cannot update SALE.");
    EXPECT_EQ(Run("delete from SALE;\ndelete from SHOP;\ncommit;\n"), "");

    // Made again over themselves, which the client does in a transaction apart from their drops.
    options.triggers.dropTrigger = true;
    ASSERT_TRUE(TrgGenerateTriggers(model, prompter)) << LogText();
    const std::string again = host.files.Get("triggers.sql").value();
    ASSERT_EQ(Run(again, "^"), "") << again;
    Refused("insert into SALE values (2, 9, 1)", "The parent does not exist in SHOP: cannot insert into SALE.");
}

constexpr std::string_view kTriggersOfShopAndSale =
    "select rdb$trigger_name from rdb$triggers where rdb$relation_name in ('SHOP', 'SALE') and rdb$system_flag = 0 "
    "order by 1";

// A parent that the script rebuilds keeps its rows and its children's, and the triggers that guard them come back:
// the children's foreign keys and triggers, which the server ties to the parent, go before it and come back after it.
TEST_F(Firebird, AnAlterationRebuildsAParentWithChildrenAndMakesItsTriggersAgain) {
    ASSERT_NO_FATAL_FAILURE(MakeShopsWithTriggers());
    const std::string triggersBefore = Rows(kTriggersOfShopAndSale);
    ASSERT_NE(triggersBefore.find("TU_SHOP"), std::string::npos) << triggersBefore;
    ASSERT_NE(triggersBefore.find("TI_SALE"), std::string::npos) << triggersBefore;
    options.archivePath = "FIRM.APM";
    ASSERT_TRUE(PdmArchiveModel(desk.document, options.archivePath));
    options.alterScriptName = "alter.sql";
    // A script cannot ask the database which triggers it has: the options say that it has the model's.
    options.remakeTriggers = true;
    db.Table("SHOP").Column("CITY", "varchar(20)").Mandatory().Default("Oslo");
    const std::optional<SqlScriptFiles> files = AltGenerateAlterScript(model, prompter);
    ASSERT_TRUE(files) << LogText();
    ASSERT_EQ(files->size(), 2U);
    const std::string alteration = host.files.Get(files->at(0)).value();
    ASSERT_EQ(Run(alteration), "") << alteration;
    const std::string triggers = host.files.Get(files->at(1)).value();
    ASSERT_EQ(Run(triggers, "^"), "") << triggers;
    Refused("delete from SHOP where SHOP_ID = 1", "Children exist in SALE: cannot delete from SHOP.");
    Refused("insert into SALE values (3, 9, 1)", "violation of FOREIGN KEY constraint \"FK1_SALE\"");
    EXPECT_EQ(Rows(kTriggersOfShopAndSale), triggersBefore);
    EXPECT_EQ(Run("delete from SALE where NUM = 2;\ndelete from SHOP where SHOP_ID = 2;\ncommit;\n"), "");
    EXPECT_NE(Rows("select 'row:' || SHOP_ID || ',' || CITY from SHOP").find("row:1,Oslo"), std::string::npos)
        << printed_;
    EXPECT_NE(Rows("select 'rows:' || count(*) from SALE where SHOP_ID = 1").find("rows:1"), std::string::npos)
        << printed_;

    // A child rebuilt under parents with triggers: the parents' triggers, which name it, come back too.
    options.archivePath = "FIRM2.APM";
    ASSERT_TRUE(PdmArchiveModel(desk.document, options.archivePath));
    db.Table("SALE").Column("QTY").Mandatory().Default("1");
    const std::optional<SqlScriptFiles> childFiles = AltGenerateAlterScript(model, prompter);
    ASSERT_TRUE(childFiles && childFiles->size() == 2U) << LogText();
    ASSERT_EQ(Run(host.files.Get(childFiles->at(0)).value()), "") << host.files.Get(childFiles->at(0)).value();
    const std::string childTriggers = host.files.Get(childFiles->at(1)).value();
    ASSERT_EQ(Run(childTriggers, "^"), "") << childTriggers;
    // Where the triggers are there, the file drops them and makes them again, which the client does in transactions
    // of their own.
    ASSERT_EQ(Run(childTriggers, "^"), "") << childTriggers;
    EXPECT_EQ(Rows(kTriggersOfShopAndSale), triggersBefore);
    Refused("delete from SHOP where SHOP_ID = 1", "Children exist in SALE: cannot delete from SHOP.");
    Refused("delete from ITEM", "Children exist in SALE: cannot delete from ITEM.");
    EXPECT_NE(Rows("select 'rows:' || count(*) || ',' || min(QTY) from SALE").find("rows:1,1"), std::string::npos)
        << printed_;
}

// A database made without triggers, the foreign keys keeping its references, gets none from a script that rebuilds a
// parent and its child, and the script drops none that the database lacks.
TEST_F(Firebird, AnAlterationOfADatabaseWithoutTriggersMakesNone) {
    options.foreignKey = true;
    ASSERT_TRUE(SqlGenerateDatabase(model, prompter)) << LogText();
    ASSERT_EQ(Run(host.files.Get("create.sql").value()), "");
    ASSERT_EQ(Run("insert into SHOP values (1);\ninsert into ITEM values (1, 'pen');\n"
                  "insert into SALE values (1, 1, 1);\ncommit;\n"),
              "");
    options.archivePath = "FIRM.APM";
    ASSERT_TRUE(PdmArchiveModel(desk.document, options.archivePath));
    options.alterScriptName = "alter.sql";
    db.Table("SHOP").Column("CITY", "varchar(20)").Mandatory().Default("Oslo");
    db.Table("SALE").Column("QTY").Mandatory().Default("1");
    const std::optional<SqlScriptFiles> files = AltGenerateAlterScript(model, prompter);
    ASSERT_TRUE(files) << LogText();
    EXPECT_EQ(files->size(), 1U) << LogText();
    EXPECT_TRUE(
        LogContains("Warning\t: The triggers tu_SHOP, td_SHOP that the model gives table SHOP are not made "
                    "again"))
        << LogText();
    const std::string alteration = host.files.Get(files->at(0)).value();
    ASSERT_EQ(Run(alteration), "") << alteration;
    EXPECT_EQ(Rows(kTriggersOfShopAndSale).find("T"), std::string::npos) << printed_;
    EXPECT_NE(Rows("select 'rows:' || count(*) || ',' || min(QTY) from SALE").find("rows:1,1"), std::string::npos)
        << printed_;
    Refused("insert into SALE values (3, 9, 1, 1)", "violation of FOREIGN KEY constraint \"FK1_SALE\"");
}

// A parent that the model replaces has none of the rows that its children's rows refer to: the script stops at its
// first statement, before a table, a key, a trigger or a view goes.
TEST_F(Firebird, AnAlterationStopsBeforeItChangesAnythingWhereRowsWouldLoseTheirParent) {
    ASSERT_NO_FATAL_FAILURE(MakeShopsWithTriggers());
    const std::string triggersBefore = Rows(kTriggersOfShopAndSale);
    options.archivePath = "FIRM.APM";
    ASSERT_TRUE(PdmArchiveModel(desk.document, options.archivePath));
    options.alterScriptName = "alter.sql";
    ObjDelete(static_cast<PdmTable&>(db.Table("SHOP")));
    db.Table("STORE").Key("SHOP_ID");
    db.Reference("STORE", "SALE", {"SHOP_ID"});
    const std::optional<SqlScriptFiles> files = AltGenerateAlterScript(model, prompter);
    ASSERT_TRUE(files) << LogText();
    const std::string alteration = host.files.Get(files->at(0)).value();
    EXPECT_NE(Run(alteration).find("rows of SALE refer to no parent"), std::string::npos) << printed_ << alteration;
    EXPECT_EQ(Rows(kTriggersOfShopAndSale), triggersBefore);
    EXPECT_NE(Rows("select 'rows:' || count(*) from SHOP").find("rows:2"), std::string::npos) << printed_;
    EXPECT_NE(Rows("select 'rows:' || count(*) from SALE").find("rows:2"), std::string::npos) << printed_;
    Refused("select * from STORE", "Table unknown");
    Refused("insert into SALE values (3, 9, 1)", "violation of FOREIGN KEY constraint \"FK1_SALE\"");
}

// A column is widened in place, and the table keeps its triggers and rows. The server refuses to narrow one in place,
// and the table made again would refuse values that do not fit once its rows are set aside: the script counts them
// before anything changes.
TEST_F(Firebird, AColumnIsWidenedInPlaceAndANarrowingOverLongValuesStopsFirst) {
    ASSERT_NO_FATAL_FAILURE(MakeShopsWithTriggers());
    ASSERT_EQ(Run("create view LABELS as select LABEL from ITEM;\n"), "");
    db.View("LABELS", "select LABEL from ITEM", {"ITEM"}).withCheckOption = false;
    const std::string triggersBefore = Rows(kTriggersOfShopAndSale);
    options.archivePath = "FIRM.APM";
    ASSERT_TRUE(PdmArchiveModel(desk.document, options.archivePath));
    options.alterScriptName = "alter.sql";
    db.Column("ITEM", "LABEL").dataType = "varchar(40)";
    ASSERT_TRUE(AltGenerateAlterScript(model, prompter)) << LogText();
    const std::string widened = FileText("alter.sql");
    EXPECT_PRED_FORMAT2(testing::IsSubstring, "alter column LABEL type varchar(40)", widened);
    EXPECT_PRED_FORMAT2(testing::IsNotSubstring, "tmp_", widened);
    ASSERT_EQ(Run(widened), "") << widened;
    EXPECT_EQ(Rows(kTriggersOfShopAndSale), triggersBefore);
    EXPECT_NE(Rows("select 'length:' || rdb$character_length from rdb$relation_fields r join rdb$fields f on "
                   "f.rdb$field_name = r.rdb$field_source where r.rdb$relation_name = 'ITEM' and r.rdb$field_name = "
                   "'LABEL'")
                  .find("length:40"),
              std::string::npos)
        << printed_;

    options.archivePath = "FIRM2.APM";
    ASSERT_TRUE(PdmArchiveModel(desk.document, options.archivePath));
    db.Column("ITEM", "LABEL").dataType = "varchar(2)";
    ASSERT_TRUE(AltGenerateAlterScript(model, prompter)) << LogText();
    const std::string narrowed = FileText("alter.sql");
    EXPECT_NE(Run(narrowed).find("values of ITEM.LABEL do not fit"), std::string::npos) << printed_ << narrowed;
    EXPECT_NE(Rows("select 'label:' || LABEL from LABELS").find("label:pen"), std::string::npos) << printed_;
    Refused("select * from tmp_ITEM", "Table unknown");
    EXPECT_EQ(Rows(kTriggersOfShopAndSale), triggersBefore);

    // A number too, rounded to its new scale first: 999.96 becomes 1000.0, which numeric(4,1) cannot hold.
    db.Column("ITEM", "LABEL").dataType = "varchar(40)";
    db.Table("ITEM").Column("PRICE", "numeric(6,2)");
    ASSERT_EQ(Run("alter table ITEM add PRICE numeric(6,2);\nupdate ITEM set PRICE = 999.96;\ncommit;\n"), "");
    options.archivePath = "FIRM3.APM";
    ASSERT_TRUE(PdmArchiveModel(desk.document, options.archivePath));
    db.Column("ITEM", "PRICE").dataType = "numeric(4,1)";
    ASSERT_TRUE(AltGenerateAlterScript(model, prompter)) << LogText();
    const std::string rounded = FileText("alter.sql");
    EXPECT_NE(Run(rounded).find("values of ITEM.PRICE do not fit"), std::string::npos) << printed_ << rounded;
    EXPECT_NE(Rows("select 'price:' || PRICE from ITEM").find("price:999.96"), std::string::npos) << printed_;
    Refused("select * from tmp_ITEM", "Table unknown");
}

// What the server keeps of the tables: each column with its type, length and null flag, and each column of each index
// with what the index serves. Indexes that the server names itself are known by their columns alone.
constexpr std::string_view kShopCatalog =
    "select trim(r.rdb$relation_name) || '.' || r.rdb$field_position || ' ' || trim(r.rdb$field_name) || ' ' || "
    "f.rdb$field_type || ' ' || coalesce(f.rdb$character_length, 0) || ' ' || coalesce(r.rdb$null_flag, 0) from "
    "rdb$relation_fields r join rdb$fields f on f.rdb$field_name = r.rdb$field_source where r.rdb$system_flag = 0 "
    "union all select trim(i.rdb$relation_name) || ' ' || coalesce(i.rdb$unique_flag, 0) || ' ' || "
    "s.rdb$field_position || ' ' || trim(s.rdb$field_name) || ' ' || coalesce(trim(c.rdb$constraint_type), 'index') || "
    "case when i.rdb$index_name starting with 'RDB$' or c.rdb$constraint_type = 'FOREIGN KEY' then '' else ' ' || "
    "trim(i.rdb$index_name) end from rdb$indices i join rdb$index_segments s on s.rdb$index_name = i.rdb$index_name "
    "left join rdb$relation_constraints c on c.rdb$index_name = i.rdb$index_name where "
    "coalesce(i.rdb$system_flag, 0) = 0 order by 1";

// The record shop's creation script, read back into a model, archived and altered: with nothing changed the script
// changes nothing, and with one column widened it changes that column alone, and every key, index and row stays.
TEST_F(Firebird, AnAlterationOfAReversedScriptChangesOnlyWhatTheModelChanged) {
    std::string script;
    for (const std::string_view statement : kRecordShop) script += StrCat(statement, ";\n");
    std::string rows;
    for (const std::string_view row : kRecordShopRows) rows += StrCat(row, ";\n");
    ASSERT_EQ(Run(StrCat(script, rows, "commit;\n")), "");
    PdmDesk shop;
    PdmModel& read = shop.document.Root();
    PdmSetDbmsDefinition(read, ShippedDefinition("INTRBASE.DEF"));
    host.files.Put("C:\\WORK\\shop.sql", script);
    RecordingRevPrompter log;
    ScriptedMergePrompter merges;
    ASSERT_TRUE(RevReverseScriptFile(shop.document, "C:\\WORK\\shop.sql", log, merges)) << log.log;
    read.genOptions.scriptDirectory = "C:\\WORK";
    read.genOptions.alterScriptName = "alter.sql";
    read.genOptions.archivePath = "SHOP.APM";
    ASSERT_TRUE(PdmArchiveModel(shop.document, read.genOptions.archivePath));
    const std::string catalog = Rows(kShopCatalog);
    std::string countAll;
    for (const std::string_view table : kRecordShopTables)
        countAll += StrCat(countAll.empty() ? "select " : " || ' ' || ", "(select count(*) from ", table, ")");
    countAll += " from rdb$database";
    const std::string counts = Rows(countAll);

    ASSERT_TRUE(AltGenerateAlterScript(read, prompter)) << LogText();
    const std::string unchanged = FileText("alter.sql");
    EXPECT_EQ(ChangingLines(unchanged), "") << LogText();
    EXPECT_EQ(Run(unchanged), "") << unchanged;

    for (PdmColumn& column : MdlListOfClass<PdmColumn>(read)) {
        if (StrEqualNoCase(column.Code(), "title") && StrEqualNoCase(column.Table()->Code(), "record"))
            column.dataType = "varchar(220)";
    }
    ASSERT_TRUE(AltGenerateAlterScript(read, prompter)) << LogText();
    const std::string widened = FileText("alter.sql");
    ASSERT_EQ(Run(widened), "") << widened;
    const std::string catalogAgain = Rows(kShopCatalog);
    EXPECT_EQ(catalogAgain, StrReplaceAll(catalog, "RECORD.1 TITLE 37 160 1", "RECORD.1 TITLE 37 220 1")) << widened;
    EXPECT_NE(catalogAgain, catalog);
    EXPECT_EQ(Rows(countAll), counts);
    EXPECT_NE(counts.find("2 2 1 1 2 1 2 2 1 1 2"), std::string::npos) << counts;
}

// The rentals database as Firebird's client extracts it, with the triggers that number its rows and keep a table in
// step with another, a character set of its own and a view that reads a table only in a subquery. Read back from the
// extract, archived and altered to widen one column: every trigger, default, key, index, view, character set and row
// stays.
constexpr std::string_view kRentalsCatalog =
    "set heading off;\n"
    "select trim(r.rdb$relation_name) || '|' || trim(r.rdb$field_name) || '|' || f.rdb$field_type || '|' || "
    "coalesce(f.rdb$character_length, 0) || '|' || coalesce(f.rdb$character_set_id, 0) || '|' || "
    "coalesce(r.rdb$null_flag, 0) || '|' || coalesce(cast(coalesce(r.rdb$default_source, f.rdb$default_source) as "
    "varchar(200)), '') from rdb$relation_fields r join rdb$fields f on f.rdb$field_name = r.rdb$field_source where "
    "r.rdb$system_flag = 0 order by r.rdb$relation_name, r.rdb$field_position;\n"
    "select trim(i.rdb$relation_name) || '|' || coalesce(i.rdb$unique_flag, 0) || '|' || trim(s.rdb$field_name) || "
    "'|' || coalesce(trim(c.rdb$constraint_type), 'index') from rdb$indices i join rdb$index_segments s on "
    "s.rdb$index_name = i.rdb$index_name left join rdb$relation_constraints c on c.rdb$index_name = i.rdb$index_name "
    "where coalesce(i.rdb$system_flag, 0) = 0 order by 1;\n"
    "select trim(rdb$trigger_name) || '|' || trim(rdb$relation_name) || '|' || rdb$trigger_type || '|' || "
    "cast(rdb$trigger_source as varchar(300)) from rdb$triggers where coalesce(rdb$system_flag, 0) = 0 order by 1;\n"
    "select trim(rdb$relation_name) from rdb$relations where rdb$view_blr is not null and rdb$system_flag = 0;\n"
    "select trim(rdb$generator_name) || '|' || gen_id(GEN_FILM_ID, 0) from rdb$generators where rdb$system_flag = 0 "
    "order by 1;\n"
    "select CATEGORY_ID || '|' || NAME || '|' || FILMS from CATEGORY_FILMS order by CATEGORY_ID;\n"
    "select FILM_ID || '|' || TITLE || '|' || RENTAL_RATE from FILM order by FILM_ID;\n"
    "select FILM_ID || '|' || TITLE from FILM_TEXT order by FILM_ID;\n";

constexpr std::string_view kRentalsRows =
    "insert into CATEGORY (NAME) values ('Action');\n"
    "insert into CATEGORY (NAME) values ('Comedy');\n"
    "insert into FILM (TITLE, RATING) values ('ACADEMY DINOSAUR', 'PG');\n"
    "insert into FILM (TITLE, RATING) values ('ACE GOLDFINGER', 'G');\n"
    "insert into FILM_CATEGORY (FILM_ID, CATEGORY_ID) values (1, 2);\n"
    "insert into FILM_CATEGORY (FILM_ID, CATEGORY_ID) values (2, 1);\n"
    "commit;\n";

TEST_F(Firebird, AnExtractOfRentalsKeepsAllThatItHasBesideTheModelWhenAColumnIsWidened) {
    const std::optional<std::string> extract = ReadCheckoutFile("tests/databases/schemas/rentals_firebird.sql");
    ASSERT_TRUE(extract);
    ASSERT_EQ(Run(*extract), "");
    ASSERT_EQ(Run(kRentalsRows), "");
    PdmDesk rentals;
    PdmModel& read = rentals.document.Root();
    PdmSetDbmsDefinition(read, ShippedDefinition("INTRBASE.DEF"));
    host.files.Put("C:\\WORK\\rentals.sql", *extract);
    RecordingRevPrompter log;
    ScriptedMergePrompter merges;
    ASSERT_TRUE(RevReverseScriptFile(rentals.document, "C:\\WORK\\rentals.sql", log, merges)) << log.log;
    read.genOptions.scriptDirectory = "C:\\WORK";
    read.genOptions.alterScriptName = "alter.sql";
    read.genOptions.archivePath = "RENTALS.APM";
    ASSERT_TRUE(PdmArchiveModel(rentals.document, read.genOptions.archivePath));
    // The client pads each line to the width of its expression, which the widened column widens.
    const auto catalog = [&] {
        const std::string printed = Rows(kRentalsCatalog);
        std::string lines;
        for (const std::string_view line : TxtLines(printed)) lines.append(StrTrimRight(line)) += '\n';
        return lines;
    };
    const std::string before = catalog();
    ASSERT_NE(before.find("FILM|TITLE|37|128|"), std::string::npos) << before;
    ASSERT_NE(before.find("INS_FILM|FILM"), std::string::npos) << before;

    for (PdmColumn& column : MdlListOfClass<PdmColumn>(read)) {
        if (StrEqualNoCase(column.Code(), "title") && StrEqualNoCase(column.Table()->Code(), "film"))
            column.dataType = "varchar(200)";
    }
    const std::optional<SqlScriptFiles> files = AltGenerateAlterScript(read, prompter);
    ASSERT_TRUE(files) << LogText();
    for (const std::string& path : *files) {
        const std::string script = host.files.Get(path).value();
        ASSERT_EQ(Run(script, path.ends_with(".trg") ? "^" : ";"), "") << script;
    }
    EXPECT_EQ(catalog(), StrReplaceAll(before, "FILM|TITLE|37|128|", "FILM|TITLE|37|200|")) << FileText("alter.sql");
}

// A ledger as Firebird's client extracts it: domains, generators, tables, then their references, indexes, views,
// checks, triggers and procedures between SET TERMs, and comments. Read back into a model and made again on another
// database, it gives the same catalog but for what the log says, and both take the same rows.
constexpr std::string_view kLedgerCatalog =
    "set heading off;\n"
    // Columns with their types, nullability and defaults.
    "select trim(r.rdb$relation_name) || '|' || trim(r.rdb$field_name) || '|' || f.rdb$field_type || '|' || "
    "coalesce(f.rdb$character_length, f.rdb$field_precision, 0) || '|' || coalesce(f.rdb$field_scale, 0) || '|' || "
    "coalesce(r.rdb$null_flag, f.rdb$null_flag, 0) || '|' || coalesce(cast(coalesce(r.rdb$default_source, "
    "f.rdb$default_source) as varchar(60)), '') from rdb$relation_fields r join rdb$fields f on f.rdb$field_name = "
    "r.rdb$field_source where coalesce(r.rdb$system_flag, 0) = 0 order by 1;\n"
    // Keys and references with their parents. The definition keeps the rules of references in triggers, which the
    // rows below try.
    "select trim(c.rdb$relation_name) || '|' || trim(c.rdb$constraint_type) || '|' || (select "
    "cast(list(trim(s.rdb$field_name)) as varchar(200)) from rdb$index_segments s where s.rdb$index_name = "
    "c.rdb$index_name) || coalesce('|' || trim(p.rdb$relation_name), '') from rdb$relation_constraints c left join "
    "rdb$ref_constraints f on "
    "f.rdb$constraint_name = c.rdb$constraint_name left join rdb$relation_constraints p on p.rdb$constraint_name = "
    "f.rdb$const_name_uq where c.rdb$constraint_type in ('PRIMARY KEY', 'UNIQUE', 'FOREIGN KEY') and "
    "c.rdb$relation_name not starting with 'RDB$' order by 1;\n"
    // Checks, by their text.
    "select trim(c.rdb$relation_name) || '|check|' || cast(t.rdb$trigger_source as varchar(200)) from "
    "rdb$relation_constraints c join rdb$check_constraints k on k.rdb$constraint_name = c.rdb$constraint_name join "
    "rdb$triggers t on t.rdb$trigger_name = k.rdb$trigger_name and t.rdb$trigger_type = 1 where "
    "c.rdb$constraint_type = 'CHECK' order by 1;\n"
    // Indexes that are no key's, unique or descending.
    "select trim(i.rdb$relation_name) || '|index|' || coalesce(i.rdb$unique_flag, 0) || '|' || "
    "coalesce(i.rdb$index_type, 0) || '|' || (select cast(list(trim(s.rdb$field_name)) as varchar(200)) from "
    "rdb$index_segments s where s.rdb$index_name = i.rdb$index_name) from rdb$indices i where "
    "coalesce(i.rdb$system_flag, 0) = 0 and not exists (select 1 from rdb$relation_constraints c where "
    "c.rdb$index_name = i.rdb$index_name) order by 1;\n"
    "select trim(rdb$relation_name) || '|view' from rdb$relations where rdb$view_blr is not null and "
    "coalesce(rdb$system_flag, 0) = 0 order by 1;\n";

// The client's rows, one a line, without the blanks that pad them to their column's width, in capitals: the server
// keeps a default's text as the script writes it.
std::string CatalogLines(std::string_view printed) {
    std::string lines;
    for (const std::string_view line : TxtLines(printed)) {
        if (!TxtIsBlank(line)) lines.append(StrToUpper(StrTrimRight(line))).append("\n");
    }
    return lines;
}

constexpr std::string_view kLedgerRows =
    "insert into CURRENCY (CODE, NAME) values ('EUR', 'Euro');\n"
    "insert into ACCOUNT_TYPE (TYPE_ID, NAME) values (1, 'Asset');\n"
    "insert into ACCOUNT (ACCOUNT_ID, CODE, NAME, TYPE_ID) values (1, '1000', 'Cash', 1);\n"
    "insert into FISCAL_YEAR (YEAR_ID, \"STARTS\", ENDS) values (2026, '2026-01-01', '2026-12-31');\n"
    "insert into PERIOD (YEAR_ID, PERIOD_NO, \"STARTS\", ENDS) values (2026, 1, '2026-01-01', '2026-01-31');\n"
    "insert into JOURNAL (JOURNAL_ID, CODE, NAME) values (1, 'GJ', 'General');\n"
    "insert into ENTRY (ENTRY_ID, JOURNAL_ID, YEAR_ID, PERIOD_NO) values (1, 1, 2026, 1);\n"
    "insert into ENTRY_LINE (ENTRY_ID, LINE_NO, ACCOUNT_ID, DEBIT) values (1, 1, 1, 10);\n"
    "insert into PARTY (PARTY_ID, NAME) values (1, 'Supplier');\n"
    "update ENTRY set PARTY_ID = 1;\n"
    // The rules: a line goes with its entry, and an entry keeps no party that is gone.
    "delete from PARTY;\n"
    "delete from ENTRY where ENTRY_ID = 1 and PARTY_ID is null;\n"
    "commit;\n";

// What is left of the rows after the rules.
constexpr std::string_view kLedgerLeft =
    "set heading off;\nselect (select count(*) from ENTRY) || '|' || (select count(*) from ENTRY_LINE) || '|' || "
    "(select count(*) from ACCOUNT) from rdb$database;\n";

// What the model holds no place for, each said. A domain's check becomes a check of each column of the domain, which
// takes the same values; they come first in the catalog's order.
const KnownDifference kLedgerKnown[] = {
    {"ENTRY_LINE|CHECK|CHECK (DEBIT = 0 OR CREDIT = 0)",
     "ACCOUNT_TYPE|CHECK|CHECK (DEBIT_NORMAL IN (0,1))\nACCOUNT|CHECK|CHECK (CLOSED IN (0,1))\nENTRY|CHECK|CHECK "
     "(POSTED IN (0,1))\nFISCAL_YEAR|CHECK|CHECK (CLOSED IN (0,1))\nPARTY|CHECK|CHECK (IS_CUSTOMER IN (0,1))\n"
     "PARTY|CHECK|CHECK (IS_SUPPLIER IN (0,1))",
     "the check (DEBIT = 0 OR CREDIT = 0) of Table 'ENTRY_LINE' is left out"},
    {"FISCAL_YEAR|CHECK|CHECK (ENDS > STARTS)", "", "the check (ENDS > STARTS) of Table 'FISCAL_YEAR' is left out"}};

TEST_F(Firebird, AnExtractOfAWholeLedgerComesBackWithEveryDifferenceSaid) {
    const std::optional<std::string> extract = ReadCheckoutFile("tests/databases/schemas/ledger_firebird.sql");
    ASSERT_TRUE(extract);
    ASSERT_EQ(Run(*extract), "");
    const std::string before = CatalogLines(Rows(kLedgerCatalog));
    ASSERT_EQ(Run(kLedgerRows), "");

    PdmDesk ledger;
    PdmModel& read = ledger.document.Root();
    PdmSetDbmsDefinition(read, ShippedDefinition("INTRBASE.DEF"));
    host.files.Put("C:\\WORK\\ledger.sql", *extract);
    RecordingRevPrompter log;
    ScriptedMergePrompter merges;
    ASSERT_TRUE(RevReverseScriptFile(ledger.document, "C:\\WORK\\ledger.sql", log, merges)) << log.log;
    read.genOptions = options;
    read.genOptions.primaryKey = read.genOptions.foreignKey = read.genOptions.alternateKey = true;
    read.genOptions.createView = true;
    ASSERT_TRUE(SqlGenerateDatabase(read, prompter)) << LogText();
    ASSERT_TRUE(TrgGenerateTriggers(read, prompter)) << LogText();
    const std::string script = host.files.Get("create.sql").value();
    const std::string triggers = host.files.Get("triggers.sql").value();
    const std::string left = CatalogLines(Rows(kLedgerLeft));
    EXPECT_EQ(left, "0|0|1\n");
    UseAnotherDatabase("Again");
    ASSERT_EQ(Run(script), "") << script << log.log;
    ASSERT_EQ(Run(triggers, "^"), "") << triggers;
    EXPECT_EQ(CatalogLines(Rows(kLedgerCatalog)), CatalogAgain(before, kLedgerKnown)) << script << log.log;
    for (const KnownDifference& known : kLedgerKnown) EXPECT_NE(log.log.find(known.told), std::string::npos) << log.log;
    EXPECT_EQ(log.log.find("successful"), std::string::npos) << log.log;
    EXPECT_EQ(Run(kLedgerRows), "") << script;
    EXPECT_EQ(CatalogLines(Rows(kLedgerLeft)), left);
    // The check that the extract adds to a domain after its tables holds for their columns.
    EXPECT_NE(Run("insert into ACCOUNT_TYPE (TYPE_ID, NAME, DEBIT_NORMAL) values (2, 'Liability', 5);\n"), "")
        << script;
}

// The server makes triggers of its own for the rules of a declared foreign key, and refuses to drop them: a child's
// rebuild leaves them to go with its key, and the key comes back with its rules.
TEST_F(Firebird, AChildWithADeclaredCascadeIsRebuiltAndKeepsItsRules) {
    ASSERT_EQ(Run("create table P (ID integer not null primary key, NAME varchar(20));\n"
                  "create table C (ID integer not null primary key, PID integer references P (ID) on delete cascade, "
                  "S varchar(10));\n"
                  "insert into P values (1, 'a');\ninsert into P values (2, 'b');\n"
                  "insert into C values (10, 1, 'x');\ninsert into C values (20, 2, 'y');\ncommit;\n"),
              "");
    PdmDesk read;
    ASSERT_NO_FATAL_FAILURE(ReadBackAndArchive(read));
    read.db.Column("C", "S").dataType = "varchar(30)";
    ASSERT_NO_FATAL_FAILURE(RebuildAndRun(read, "C"));
    EXPECT_NE(Rows("select 'rows:' || list(ID || S || N) from C").find("rows:10x1,20y1"), std::string::npos)
        << printed_;
    Refused("select * from TMP_C", "Table unknown");
    EXPECT_NE(Rows("select 'rule:' || trim(rdb$delete_rule) from rdb$ref_constraints").find("rule:CASCADE"),
              std::string::npos)
        << printed_;
    EXPECT_EQ(Run("delete from P where ID = 1;\ncommit;\n"), "");
    EXPECT_NE(Rows("select 'left:' || list(ID) from C").find("left:20"), std::string::npos) << printed_;
    Refused("insert into C values (30, 9, 'z', 1)", "violation of FOREIGN KEY constraint");
}

// The catalog keeps a quoted name in its own case, and the script's drops find the table, its children's keys and the
// triggers that name it by the name that the catalog keeps.
TEST_F(Firebird, ATableWhoseNameNeedsQuotesIsRebuilt) {
    ASSERT_EQ(Run("create table \"Order Line\" (ID integer not null primary key, NOTE varchar(10));\n"
                  "create table \"Line Part\" (ID integer not null primary key, LINE integer, constraint \"Part of\" "
                  "foreign key (LINE) references \"Order Line\" (ID));\n"
                  "insert into \"Order Line\" values (1, 'a');\ninsert into \"Line Part\" values (5, 1);\ncommit;\n"),
              "");
    PdmDesk read;
    ASSERT_NO_FATAL_FAILURE(ReadBackAndArchive(read));
    ASSERT_NO_FATAL_FAILURE(RebuildAndRun(read, "Order Line"));
    EXPECT_NE(Rows("select 'rows:' || list(ID || NOTE || N) from \"Order Line\"").find("rows:1a1"), std::string::npos)
        << printed_;
    Refused("select * from \"tmp_Order Line\"", "Table unknown");
    EXPECT_NE(Rows("select 'parts:' || count(*) from \"Line Part\"").find("parts:1"), std::string::npos) << printed_;
    Refused("insert into \"Line Part\" values (6, 9)", "violation of FOREIGN KEY constraint");
}

// A trigger of the database's own, which the model does not hold, goes with the table that an alteration makes anew:
// the script stops before it changes anything, naming it.
TEST_F(Firebird, ATriggerOfTheDatabaseOnATableMadeAnewStopsTheScriptBeforeItChangesAnything) {
    ASSERT_EQ(Run("create table F (ID integer not null primary key, T varchar(10));\n"
                  "create table FLOG (N integer not null primary key references F (ID));\nset term ^ ;\n"
                  "create trigger F_AI for F after insert as begin insert into FLOG values (new.ID); end^\n"
                  "set term ; ^\ninsert into F values (1, 'a');\ncommit;\n"),
              "");
    PdmDesk read;
    ASSERT_NO_FATAL_FAILURE(ReadBackAndArchive(read));
    read.db.Column("F", "T").dataType = "varchar(20)";
    const std::string alteration = Rebuild(read, "F");
    EXPECT_NE(Run(alteration).find("conversion error from string \"trigger F_AI of F is lost\""), std::string::npos)
        << printed_ << alteration;
    EXPECT_NE(Rows("select 'rows:' || ID || T || (select count(*) from FLOG) from F").find("rows:1a1"),
              std::string::npos)
        << printed_;
    EXPECT_NE(Rows("select 'trigger:' || trim(rdb$trigger_name) from rdb$triggers where rdb$relation_name = 'F'")
                  .find("trigger:F_AI"),
              std::string::npos)
        << printed_;
    Refused("select N from F", "Column unknown");
    Refused("select * from TMP_F", "Table unknown");
}

}  // namespace
}  // namespace qv
