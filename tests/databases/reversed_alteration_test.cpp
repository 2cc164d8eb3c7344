// A live database read back through ODBC, archived and altered, as a user takes the road from a database to its next
// version: with nothing changed the script changes nothing, and with one column widened it changes that column alone,
// and every key, index and row stays.
#include "engine/reverse/catalog/odbc_run.h"
#include "engine/reverse/new_model.h"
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

}  // namespace
}  // namespace qv
