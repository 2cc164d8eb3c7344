// A live database read back through ODBC, archived and altered, as a user takes the road from a database to its next
// version: with nothing changed the script changes nothing, and with one column widened it changes that column alone,
// and every key, index and row stays.
#include "engine/reverse/catalog/odbc_run.h"
#include "engine/reverse/new_model.h"
#include "engine/sqlgen/triggers/trigger_script.h"
#include "generated_database.h"
#include "record_shop.h"
#include "support/model_prompters.h"
#include "support/reverse_support.h"

namespace qv {
namespace {

class ReversedAlteration : public GeneratedDatabase {
protected:
    void SetUp() override {
        for (const std::string_view statement : kRecordShop) Accept(statement);
        for (const std::string_view row : kRecordShopRows) Accept(row);
        // Where each table has its own names of indexes, two may share one.
        if (GetParam() == Dbms::MariaDB) {
            Accept("create index ix_name on artist (name)");
            Accept("create index ix_name on genre (name)");
        }
        ASSERT_TRUE(OdbConnect(OdbGetModelConnection(model), TestLogin(GetParam())));
        options.alterScriptName = "alter.sql";
        options.archivePath = "SHOP.APM";
    }

    // Every table of the test's database, into the document, as the program does.
    std::string Reverse(PdmDocument& into) {
        RecordingRevPrompter log;
        const std::unique_ptr<PdmModel> read = RevNewModelFor(into.Root());
        RevRun run(into.Root().definition, *read, log);
        RevOdbcRun odbc(run, database.connection);
        odbc.options.owner = ForDbms("", "public", "");
        EXPECT_TRUE(RevLoadTableList(odbc, false)) << log.log;
        std::vector<RevTableEntry*> chosen;
        const RevTableFilter filter{.qualifier = ForDbms("", "", "test"), .owner = odbc.options.owner};
        for (RevTableEntry& entry : odbc.entries) {
            if (RevTableEntryMatches(entry, filter)) chosen.push_back(&entry);
        }
        odbc.Select(chosen);
        ScriptedMergePrompter merges;
        EXPECT_TRUE(RevReverseDataSource(odbc, into, merges)) << log.log;
        // A table made again takes its name as its comment where it has no label: labels are not compared.
        return StrToLower(RevDescribeModel(into.Root(), {.checks = false, .views = false}));
    }

    std::string Rows() {
        std::string counts;
        for (const std::string_view table : kRecordShopTables)
            counts += StrCat(table, " ", database.Query(StrCat("select count(*) from ", table)), "\n");
        return counts;
    }

    PdmColumn& Column(std::string_view table, std::string_view column) {
        for (PdmTable& each : MdlListOfClass<PdmTable>(model)) {
            if (!StrEqualNoCase(each.Code(), table)) continue;
            for (PdmColumn& candidate : each.Columns()) {
                if (StrEqualNoCase(candidate.Code(), column)) return candidate;
            }
        }
        ADD_FAILURE() << "No column " << table << "." << column;
        return db.Column(table, column);
    }

    std::string Triggers() {
        return database.Query(ForDbms("select name from sqlite_master where type = 'trigger' order by 1",
                                      "select tgname from pg_trigger where not tgisinternal order by 1",
                                      "select trigger_name from information_schema.triggers where "
                                      "trigger_schema = database() order by 1"));
    }
};

INSTANTIATE_TEST_SUITE_P(, ReversedAlteration, testing::ValuesIn(kEveryDbms),
                         [](auto info) { return DbmsName(info.param); });

TEST_P(ReversedAlteration, ChangesNothingUnchangedAndOnlyTheColumnThatWasWidened) {
    const std::string read = Reverse(desk.document);
    const std::string rows = Rows();
    ASSERT_TRUE(PdmArchiveModel(desk.document, options.archivePath));
    options.executeDirectly = false;
    ASSERT_TRUE(AltGenerateAlterScript(model, prompter)) << LogText();
    EXPECT_EQ(ChangingLines(FileText("alter.sql")), "") << LogText();

    Column("record", "title").dataType = "varchar(220)";
    options.executeDirectly = true;
    ASSERT_TRUE(AltGenerateAlterScript(model, prompter)) << LogText();
    const std::string changes = ChangingLines(FileText("alter.sql"));
    for (const std::string_view line : StrSplit(changes, "\n")) {
        // The count of rows that would refer to no parent goes through a temporary table of its own.
        const bool madeOrDropped = (line.starts_with("create table") || line.starts_with("drop table")) &&
                                   line.find("\"rows to check\"") == std::string_view::npos;
        EXPECT_FALSE(line.starts_with("drop index")) << line;
        EXPECT_TRUE(!madeOrDropped || line.find("record") != std::string_view::npos) << line;
    }
    PdmDesk again;
    PdmSetDbmsDefinition(again.document.Root(), model.definition);
    EXPECT_EQ(Reverse(again.document), StrReplaceAll(read, "varchar(160)", "varchar(220)")) << FileText("alter.sql");
    EXPECT_EQ(Rows(), rows);
}

// A trigger of the database's own, which the model does not hold, goes with the table that an alteration makes anew.
// The script stops before it changes anything, naming it, whether a client runs it or the program, also on a table
// whose name needs quotes; the triggers that the script makes again do not stop it.
TEST_P(ReversedAlteration, ATriggerOfTheDatabaseOnATableMadeAnewStopsTheScriptBeforeItChangesAnything) {
    const std::string line = ForDbms("\"Order Line\"", "\"Order Line\"", "`Order Line`");
    Accept("create table f (id int primary key, t varchar(10))");
    Accept("create table flog (n int primary key references f (id))");
    Accept(StrCat("create table ", line, " (id int primary key)"));
    if (GetParam() == Dbms::PostgreSQL) {
        Accept(
            "create or replace function f_log() returns trigger language plpgsql as $$ begin insert into flog "
            "values (new.id); return new; end $$");
    }
    Accept(ForDbms("create trigger f_ai after insert on f begin insert into flog values (new.id); end",
                   "create trigger f_ai after insert on f for each row execute function f_log()",
                   "create trigger f_ai after insert on f for each row insert into flog values (new.id)"));
    Accept(
        StrCat("create trigger ol_ai after insert on ", line,
               ForDbms(" begin select 1; end", " for each row execute function f_log()", " for each row set @x = 1")));
    Accept("insert into f values (1, 'a')");
    Reverse(desk.document);
    ASSERT_TRUE(PdmArchiveModel(desk.document, options.archivePath));
    // A new mandatory column takes a new table on every server.
    Column("f", "t").dataType = "varchar(20)";
    for (const std::string_view table : {"f", "Order Line"})
        PdmTableBuilder(*Column(table, "id").Table()).Column("n").Mandatory().Default("1");
    const auto expectUnchanged = [&] {
        EXPECT_EQ(database.Query("select id, t from f"), "1,a");
        EXPECT_EQ(database.Query("select n from flog"), "1");
        Refuse("select n from f");
        Refuse("select * from tmp_f");
        Refuse(StrCat("select n from ", line));
    };

    options.executeDirectly = false;
    ASSERT_TRUE(AltGenerateAlterScript(model, prompter)) << LogText();
    EXPECT_TRUE(LogContains("where the database has triggers on table f that the model does not hold")) << LogText();
    EXPECT_NE(database.RunClient(FileText("alter.sql")).find(" would be lost"), std::string::npos);
    expectUnchanged();

    options.executeDirectly = true;
    EXPECT_FALSE(AltGenerateAlterScript(model, prompter));
    for (const std::string_view named : {"f_ai (f)", "ol_ai ("})
        EXPECT_NE(LastBoxText().find(named), std::string::npos) << LastBoxText();
    expectUnchanged();
    EXPECT_EQ(Triggers(), "f_ai;ol_ai");

    Accept(ForDbms("drop trigger f_ai", "drop trigger f_ai on f", "drop trigger f_ai"));
    options.executeDirectly = false;
    ASSERT_TRUE(AltGenerateAlterScript(model, prompter)) << LogText();
    const std::string script = FileText("alter.sql");
    EXPECT_NE(database.RunClient(script).find("The trigger ol_ai of table "), std::string::npos) << script;
    expectUnchanged();

    // The model's own triggers, which the run makes again as the database has them.
    Accept(StrCat("drop trigger ol_ai", ForDbms("", StrCat(" on ", line).c_str(), "")));
    options.triggers.scriptName = "triggers.sql";
    options.executeDirectly = true;
    ASSERT_TRUE(TrgGenerateTriggers(model, prompter)) << LogText();
    const std::string triggers = Triggers();
    ASSERT_NE(triggers, "");
    ASSERT_TRUE(AltGenerateAlterScript(model, prompter)) << LogText() << FileText("alter.sql");
    EXPECT_EQ(Triggers(), triggers);
    EXPECT_EQ(database.Query("select id, t, n from f"), "1,a,1");
}

}  // namespace
}  // namespace qv
