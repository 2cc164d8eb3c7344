// A rentals database of our own, as each server's own dump tool writes it, with what a model does not hold: triggers
// that keep a table in step with another, counters and sequences, ON UPDATE columns, enumerations and sets, a character
// set and a collation of its own, and a view that reads a table only in a subquery. Read back through ODBC, archived
// and altered to widen one column, by a script that the server's client runs and through Execute: every trigger,
// default, key, index, view, character set and row stays, or the run stops before anything changes and says why.
#include "engine/reverse/catalog/odbc_run.h"
#include "engine/reverse/new_model.h"
#include "generated_database.h"
#include "support/memory_host.h"
#include "support/model_prompters.h"

namespace qv {
namespace {

struct Rentals {
    std::string_view file;
    std::vector<std::string_view> catalog;  // Queries whose rows must stay.
    std::string_view title;                 // The widened column's line, as it is and as it must be after.
    std::string_view widened;
    // Where the widened column's table is made again, which drops its triggers: the run stops before anything changes
    // and says why.
    bool stops = false;
};

const Rentals& RentalsOf(Dbms dbms) {
    static const Rentals kMariaDb{
        "rentals_mariadb_dump.sql",
        {"select table_name, column_name, column_type, is_nullable, column_default, extra, collation_name from "
         "information_schema.columns where table_schema = database() order by table_name, ordinal_position",
         "select table_name, table_type, engine, table_collation from information_schema.tables where table_schema = "
         "database() order by 1",
         "select table_name, index_name, seq_in_index, column_name, non_unique from information_schema.statistics "
         "where table_schema = database() order by 1, 2, 3",
         "select constraint_name, table_name, referenced_table_name, update_rule, delete_rule from "
         "information_schema.referential_constraints where constraint_schema = database() order by 1",
         "select trigger_name, event_object_table, action_timing, event_manipulation, action_statement from "
         "information_schema.triggers where trigger_schema = database() order by 1",
         "select table_name from information_schema.views where table_schema = database() order by 1",
         "select * from category_films order by 1", "select * from film order by 1",
         "select * from film_category order by 1, 2", "select * from film_text order by 1"},
        "film\ttitle\tvarchar(128)\tNO",
        "film\ttitle\tvarchar(200)\tNO"};
    static const Rentals kPostgreSql{
        "rentals_postgresql_dump.sql",
        {"select table_name, column_name, data_type, character_maximum_length, is_nullable, column_default, "
         "collation_name, udt_name from information_schema.columns where table_schema = 'public' order by "
         "table_name, ordinal_position",
         "select indexname, indexdef from pg_indexes where schemaname = 'public' order by 1",
         "select conname, conrelid::regclass, pg_get_constraintdef(oid) from pg_constraint where connamespace = "
         "'public'::regnamespace order by 1",
         "select tgname, tgrelid::regclass, pg_get_triggerdef(oid) from pg_trigger where not tgisinternal order by 1",
         "select viewname, definition from pg_views where schemaname = 'public' order by 1",
         "select sequencename, last_value from pg_sequences where schemaname = 'public' order by 1",
         "select * from category_films order by 1", "select * from film order by 1",
         "select * from film_category order by 1, 2", "select * from film_text order by 1"},
        "film|title|character varying|128|",
        "film|title|character varying|200|"};
    static const Rentals kSqlite{
        "rentals_sqlite_dump.sql",
        {"select m.name, p.* from sqlite_master m join pragma_table_info(m.name) p where m.type = 'table' order by 1, "
         "p.cid",
         "select m.name, i.name, i.\"unique\", c.name from sqlite_master m join pragma_index_list(m.name) i join "
         "pragma_index_info(i.name) c where m.type = 'table' order by 1, 2, c.seqno",
         "select m.name, f.* from sqlite_master m join pragma_foreign_key_list(m.name) f where m.type = 'table' "
         "order by 1, 2, 3",
         "select type, name, tbl_name from sqlite_master where type in ('trigger', 'view') order by 2",
         "select * from category_films order by 1", "select * from film order by 1",
         "select * from film_category order by 1, 2", "select * from film_text order by 1"},
        "film|1|title|VARCHAR(128)|1",
        "film|1|title|varchar(200)|1",
        true};
    return dbms == Dbms::MariaDB ? kMariaDb : dbms == Dbms::PostgreSQL ? kPostgreSql : kSqlite;
}

class RentalsAlteration : public GeneratedDatabase {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(Load());
        ASSERT_TRUE(OdbConnect(OdbGetModelConnection(model), TestLogin(GetParam())));
        options.alterScriptName = "alter.sql";
        options.archivePath = "RENTALS.APM";
    }

    void Load() {
        const std::optional<std::string> dump = ReadCheckoutFile(StrCat("tests/databases/schemas/", rentals.file));
        ASSERT_TRUE(dump);
        ASSERT_EQ(database.RunClient(*dump), "");
    }

    // Every table and view of the database, into the document, as the program does.
    void Reverse() {
        RecordingRevPrompter log;
        const std::unique_ptr<PdmModel> read = RevNewModelFor(model);
        RevRun run(model.definition, *read, log);
        RevOdbcRun odbc(run, database.connection);
        odbc.options.owner = ForDbms("", "public", "");
        odbc.options.views = true;
        ASSERT_TRUE(RevLoadTableList(odbc, false)) << log.log;
        std::vector<RevTableEntry*> chosen;
        const RevTableFilter filter{.qualifier = ForDbms("", "", "test"), .owner = odbc.options.owner};
        for (RevTableEntry& entry : odbc.entries) {
            if (RevTableEntryMatches(entry, filter)) chosen.push_back(&entry);
        }
        odbc.Select(chosen);
        ScriptedMergePrompter merges;
        ASSERT_TRUE(RevReverseDataSource(odbc, desk.document, merges)) << log.log;
    }

    std::string Catalog() {
        std::string text;
        for (const std::string_view query : rentals.catalog) text.append(database.ClientRows(query)).append("\n--\n");
        return text;
    }

    void WidenTitle() {
        for (PdmColumn& column : MdlListOfClass<PdmColumn>(model)) {
            if (StrEqualNoCase(column.Code(), "title") && StrEqualNoCase(column.Table()->Code(), "film"))
                column.dataType = "varchar(200)";
        }
    }

    const Rentals& rentals = RentalsOf(GetParam());
};

INSTANTIATE_TEST_SUITE_P(, RentalsAlteration, testing::ValuesIn(kEveryDbms),
                         [](auto info) { return DbmsName(info.param); });

TEST_P(RentalsAlteration, AWidenedColumnKeepsAllThatTheDatabaseHasBesideTheModel) {
    ASSERT_NO_FATAL_FAILURE(Reverse());
    const std::string before = Catalog();
    ASSERT_NE(before.find(rentals.title), std::string::npos) << before;
    const std::string widened = StrReplaceAll(before, rentals.title, rentals.widened);
    ASSERT_TRUE(PdmArchiveModel(desk.document, options.archivePath));
    WidenTitle();

    // Written, and run by the server's own client.
    options.executeDirectly = false;
    const AltGenerated written = AltGenerateAlterScriptWarning(model, prompter);
    ASSERT_TRUE(written.files) << LogText();
    std::string printed;
    for (const std::string& path : *written.files) {
        const bool triggers = path.ends_with(".trg");
        printed += database.RunClient(FileText(path), triggers ? ForDbms("", "", "'--delimiter=;--go'") : "");
    }
    if (rentals.stops) {
        EXPECT_NE(printed.find("would be lost, as the script does not make it again"), std::string::npos) << printed;
        EXPECT_EQ(Catalog(), before) << FileText("alter.sql");
    } else {
        EXPECT_EQ(printed, "") << FileText("alter.sql");
        EXPECT_EQ(Catalog(), widened) << FileText("alter.sql") << LogText();
    }

    // Through Execute, on the database as it was.
    {
        const TestDatabase emptied(GetParam());
    }
    ASSERT_NO_FATAL_FAILURE(Load());
    ASSERT_EQ(Catalog(), before);
    OdbConnection& connection = OdbGetModelConnection(model);
    std::ignore = OdbDisconnect(connection);
    ASSERT_TRUE(OdbConnect(connection, TestLogin(GetParam())));
    options.executeDirectly = true;
    EXPECT_EQ(AltGenerateAlterScript(model, prompter).has_value(), !rentals.stops) << LogText();
    if (rentals.stops) EXPECT_NE(LastBoxText().find("Nothing has changed."), std::string::npos) << LastBoxText();
    EXPECT_EQ(Catalog(), rentals.stops ? before : widened) << FileText("alter.sql") << LogText();
}

// The triggers of a table made again, which nothing could make again, stop the run before anything changes, naming
// them.
TEST_P(RentalsAlteration, ATableWhoseOwnTriggersWouldGoStopsTheRunFirst) {
    ASSERT_NO_FATAL_FAILURE(Reverse());
    ASSERT_TRUE(PdmArchiveModel(desk.document, options.archivePath));
    for (PdmTable& table : MdlListOfClass<PdmTable>(model)) {
        if (StrEqualNoCase(table.Code(), "film"))
            PdmTableBuilder(table).Column("stock", "integer").Mandatory().Default("1");
    }
    options.executeDirectly = true;
    const std::string before = Catalog();
    EXPECT_FALSE(AltGenerateAlterScript(model, prompter));
    EXPECT_NE(LastBoxText().find(ForDbms("triggers ins_film (film), upd_film (film), del_film (film),",
                                         "triggers last_updated (film),",
                                         "triggers ins_film (film), upd_film (film), del_film (film),")),
              std::string::npos)
        << LastBoxText();
    EXPECT_EQ(Catalog(), before);
}

// A new mandatory column takes a new table, which the model cannot give all that the database has: the run names each
// thing that would be lost and asks before anything runs, and No leaves the database as it was. The tables' character
// sets are read back as their options, and stay. SQLite's table has nothing that the model lacks.
TEST_P(RentalsAlteration, ATableMadeAgainNamesWhatItWouldLoseAndNoChangesNothing) {
    ASSERT_NO_FATAL_FAILURE(Reverse());
    ASSERT_TRUE(PdmArchiveModel(desk.document, options.archivePath));
    for (PdmTable& table : MdlListOfClass<PdmTable>(model)) {
        if (StrEqualNoCase(table.Code(), "category"))
            PdmTableBuilder(table).Column("rank", "integer").Mandatory().Default("1");
    }
    options.executeDirectly = true;
    if (GetParam() == Dbms::SQLite) {
        EXPECT_TRUE(AltGenerateAlterScript(model, prompter)) << LogText();
        EXPECT_EQ(database.Query("select count(*), min(rank) from category"), "3,1");
        return;
    }
    const std::string before = Catalog();
    Answer(MsgAnswer::No);
    EXPECT_FALSE(AltGenerateAlterScript(model, prompter));
    EXPECT_EQ(LastBoxText(),
              StrCat("The script makes again from the model what the database holds beside it: ",
                     ForDbms("",
                             "category.category_id its default nextval('category_category_id_seq'::regclass), "
                             "category.name its collation C",
                             "category.category_id its counter auto_increment, category.last_update its clause on "
                             "update current_timestamp()"),
                     " would be lost. Do you want to run it ?"));
    EXPECT_EQ(Catalog(), before);
}

}  // namespace
}  // namespace qv
