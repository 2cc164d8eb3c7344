/*
 * Runs the generation and reverse dialogs against a real PostgreSQL database, with a repository in
 * each of two schemas. Generation writes the model's column attributes into the chosen repository,
 * and reverse reads them back into the model. The fixture creates the repositories and the saved
 * choices before it begins the session that the dialogs are given. The tests then query or change
 * the tables directly, to see what a run stored and how the dialogs take a failed commit, an
 * absent repository or an unusable owner.
 */
#include "windows/devtool/teamwindows_dialogs.h"
#include "engine/core/strings.h"
#include "engine/devtool/attributes.h"
#include "engine/pdm/attributes.h"
#include "engine/pdm/target.h"
#include "support/definitions.h"
#include "support/pdm_builder.h"
#include "support/test_database.h"
#include "support/tw_repository.h"
#include "windows/devtool/devtool_ids.h"
#include "windows/support/dialog_driver.h"

namespace qv {
namespace {

// The repository dialogs on PostgreSQL, with two owners of repository tables and their working databases.
class TwDialogs : public DialogTest {
protected:
    TwDialogs() {
        PdmSetDbmsDefinition(db.Model(), ShippedDefinition("POSTGRES.DEF"));
        db.Table("customer").Key("id").Column("name", "VARCHAR(30)");
        KfDefineAttribute(set, "SW_Remark", PdmColumn::kClass.id, "String", "Remark");
        // For the column "name" the placeholder expands to "name remark", the value that
        // generation has to write.
        EXPECT_TRUE(
            ExaSetValueText(set, db.Column("customer", "name"), "SW_Remark", "%ColumnCode% remark", ExaExpand::Yes));
        // A schema left by an earlier run is dropped first, or creating it again would fail.
        EXPECT_TRUE(database.Execute("drop schema if exists sales cascade") && database.Execute("create schema sales"));
        for (const std::string_view schema : {"public", "sales"}) {
            // Each repository gets databases 0 to 2 with their owners; the dialogs offer 1 and 2
            // but not 0. The script is cut at each ";" that ends a line and sent one statement at
            // a time, so a failure can name its statement.
            const std::string ddl = StrCat(
                TwRepositoryDdl(StrCat(schema, ".")), "insert into ", schema,
                ".database_details values (0, 'SYSTEM', 'SYSADM'), (1, 'orders', 'tester'), (2, 'stock', 'keeper');\n",
                "insert into ", schema, ".sqlwin_properties values ('Remark', 0, null, 'String', 'Y', 'Remark');\n");
            for (const std::string_view statement : StrSplit(ddl, ";\n")) {
                const bool made = database.Execute(statement);
                EXPECT_TRUE(made) << statement << ": " << database.connection.error.text;
            }
        }
        // The dialogs start from these saved choices: owner sales, database stock and the import
        // of lists switched off.
        XlkIniWriteString(kTwIniSection, "RepositoryOwner", "sales");
        XlkIniWriteString(kTwIniSection, "WorkingDatabase", "stock");
        XlkIniWriteBool(kTwIniSection, "LOVImport", false);
        TwBeginSession(session);
    }

    // The session is built from the model and the connection, so it is declared after both and
    // destroyed before them.
    TestDatabase database{Dbms::PostgreSQL};
    PdmBuilder db;
    ExaAttributeSet& set = ExaCreatePdmSet(db.Model());
    TwSession session{db.Model(), database.connection};
};

TEST_F(TwDialogs, GenerationWritesIntoTheChosenRepositoryAndReverseReadsItBack) {
    OnDialog([&](DialogDriver& dialog) {
        std::vector<std::string> owners = dialog.Items(IDC_TW_OWNER);
        // The order of the owners in the list is not part of the test, so they are sorted before
        // the comparison.
        std::ranges::sort(owners);
        EXPECT_EQ(owners, (std::vector<std::string>{"public", "sales"}));
        EXPECT_EQ(dialog.Text(IDC_TW_OWNER), "sales");
        EXPECT_EQ(dialog.Items(IDC_TW_DATABASE), (std::vector<std::string>{"orders", "stock"}));
        EXPECT_EQ(dialog.Text(IDC_TW_DATABASE), "stock");
        dialog.Screenshot("tw_generation");
        dialog.Click(IDOK);
        EXPECT_EQ(TakeBoxes(), BoxIds{15003});
    });
    EXPECT_TRUE(TwRunGenerationDialog(nullptr, session));
    // The row can be traced to the choices: stock is database 2, its owner "keeper" goes before
    // the table's code, and the last field is the expanded remark.
    EXPECT_EQ(database.Query("select database_no, tbname, colname, attribute_value from sales.column_x_property"),
              "2,keeper.customer,name,name remark");

    // The value is changed behind the model's back, so that finding "edited" there later proves
    // that reverse read the repository.
    ASSERT_TRUE(database.Execute("update sales.column_x_property set attribute_value = 'edited'"));
    OnDialog([&](DialogDriver& dialog) {
        EXPECT_EQ(dialog.Text(IDC_TW_OWNER), "sales");
        EXPECT_EQ(dialog.Text(IDC_TW_DATABASE), "stock");
        EXPECT_TRUE(dialog.IsChecked(IDC_TW_IMPORT_VALUES));
        EXPECT_TRUE(dialog.IsChecked(IDC_TW_IMPORT_USER));
        EXPECT_FALSE(dialog.IsChecked(IDC_TW_IMPORT_LISTS));
        dialog.Screenshot("tw_reverse");
        dialog.Click(IDOK);
        EXPECT_EQ(TakeBoxes(), BoxIds{15005});
    });
    EXPECT_TRUE(TwRunReverseDialog(nullptr, session));
    EXPECT_EQ(ExaGetValueText(set, db.Column("customer", "name"), "SW_Remark", ExaExpand::No), "edited");
}

// The repository refuses the row only at the commit: the run is rolled back and the dialog stays for another try.
TEST_F(TwDialogs, AFailedCommitKeepsTheDialogOpen) {
    // A trigger that is initially deferred fires at the commit, so the insert itself succeeds and
    // the error comes at the very end of the run.
    ASSERT_TRUE(database.Execute("create function sales.refuse() returns trigger as $$ begin "
                                 "raise exception 'refused at commit'; end $$ language plpgsql") &&
                database.Execute("create constraint trigger refuse after insert on sales.column_x_property "
                                 "deferrable initially deferred for each row execute function sales.refuse()"));
    OnDialog([&](DialogDriver& dialog) {
        dialog.Click(IDOK);
        const BoxIds boxes = TakeBoxes();
        ASSERT_EQ(boxes.size(), 2U);
        EXPECT_EQ(boxes.back(), 15004);
        // The cause is removed while the dialog is still open, so the second OK has to succeed
        // within the same call.
        ASSERT_TRUE(database.Execute("drop trigger refuse on sales.column_x_property"));
        dialog.Click(IDOK);
        EXPECT_EQ(TakeBoxes(), BoxIds{15003});
    });
    EXPECT_TRUE(TwRunGenerationDialog(nullptr, session));
    // One row shows that the failed run left nothing behind and that the second try wrote the
    // value once.
    EXPECT_EQ(database.Query("select count(*) from sales.column_x_property"), "1");
}

TEST_F(TwDialogs, WithoutARepositoryOkStaysDisabled) {
    // Both owners have to go: sales disappears with its schema, and public no longer counts as a
    // repository without its database_details table.
    ASSERT_TRUE(database.Execute("drop schema sales cascade") &&
                database.Execute("drop table public.database_details"));
    OnDialog([&](DialogDriver& dialog) {
        EXPECT_EQ(TakeBoxes(), BoxIds{15500});
        EXPECT_FALSE(dialog.IsEnabled(IDOK));
        dialog.Click(IDCANCEL);
    });
    EXPECT_FALSE(TwRunGenerationDialog(nullptr, session));
}

TEST_F(TwDialogs, AnOwnerThatCannotBeUsedIsRefusedAtItsField) {
    // With a blank as the quote character a name cannot be quoted, so an owner that holds blanks
    // and a semicolon has to be refused.
    session.quote = ' ';
    OnDialog([&](DialogDriver& dialog) {
        dialog.SetText(IDC_TW_OWNER, "sales; drop table x");
        dialog.Click(IDOK);
        EXPECT_EQ(TakeBoxes(), BoxIds{20512});
        dialog.Click(IDCANCEL);
    });
    EXPECT_FALSE(TwRunReverseDialog(nullptr, session));
}

}  // namespace
}  // namespace qv
