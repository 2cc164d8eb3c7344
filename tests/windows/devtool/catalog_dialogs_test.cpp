/*
 * Runs the catalog dialogs against a PostgreSQL database, writing a model's attributes to the
 * catalog tables and reading them back. The fixture creates those tables under two owners and
 * remembers one of them, which the dialogs then propose. Generation has to come before reverse,
 * since the reverse step reads the rows that generation wrote. A separate test covers the command
 * line built for a helper program.
 */
#include "windows/devtool/catalog_dialogs.h"
#include "engine/devtool/texts.h"
#include "engine/exattr/attribute_file.h"
#include "engine/pdm/attributes.h"
#include "engine/pdm/target.h"
#include "support/definitions.h"
#include "support/kf_catalog.h"
#include "support/model_prompters.h"
#include "support/pdm_builder.h"
#include "support/test_database.h"
#include "windows/devtool/commands.h"
#include "windows/devtool/devtool_ids.h"
#include "windows/support/dialog_driver.h"

namespace qv {
namespace {

// The catalog dialogs on PostgreSQL, whose catalog tables have owners.
class KfCatalogDialogs : public DialogTest {
protected:
    KfCatalogDialogs() {
        PdmSetDbmsDefinition(db.Model(), ShippedDefinition("POSTGRES.DEF"));
        host.files.Put("kestrelf.exa", ReadCheckoutFile("data/attributes/kestrelf.exa").value());
        EXPECT_TRUE(ExaImportFile(set, "kestrelf.exa", ExaClash::Keep));
        db.Table("customer").Key("id").Column("name", "varchar(30)");
        db.Column("customer", "name").label = "Name";
        for (const std::string_view schema : {"public", "sales"}) {
            // The schema public is there already. The schema sales is dropped with all it holds
            // and made anew, so that rows of an earlier test cannot show up in this one.
            if (schema != "public") {
                EXPECT_TRUE(database.Execute(StrCat("drop schema if exists ", schema, " cascade")) &&
                            database.Execute(StrCat("create schema ", schema)));
            }
            const std::string ddl = KfCatalogDdl(StrCat(schema, "."));
            // The script holds several statements, each ending in a semicolon and a line break,
            // and they are executed one by one so that a failure reports its own error text.
            for (const std::string_view statement : StrSplit(ddl, ";\n")) {
                const bool made = database.Execute(statement);
                EXPECT_TRUE(made) << database.connection.error.text;
            }
        }
        // Must be written before a dialog opens, which then starts on sales although public is an
        // owner too.
        XlkIniWriteString(kKfIniSection, "CatalogOwner", "sales");
        KfCatProbeDataSource(session);
    }

    // Members are built in this order, and the later ones depend on the earlier: session takes the
    // model and the connection, and generation takes session and prompter.
    TestDatabase database{Dbms::PostgreSQL};
    PdmBuilder db;
    ExaAttributeSet& set = ExaCreatePdmSet(db.Model());
    KfCatSession session{db.Model(), database.connection};
    ScriptedMergePrompter prompter;
    KfCatGeneration generation{session, prompter};
};

TEST_F(KfCatalogDialogs, GenerationWritesUnderTheRememberedOwnerAndReverseReadsItBack) {
    OnDialog([&](DialogDriver& dialog) {
        std::vector<std::string> owners = dialog.Items(IDC_KF_OWNER);
        // The test cares which owners are offered, not in what order.
        std::ranges::sort(owners);
        EXPECT_EQ(owners, (std::vector<std::string>{"public", "sales"}));
        EXPECT_EQ(dialog.Text(IDC_KF_OWNER), "sales");
        EXPECT_TRUE(dialog.IsChecked(IDC_KF_COLUMNS));
        EXPECT_FALSE(dialog.IsEnabled(IDC_KF_QUERIES));
        // The standard program has no style libraries to write.
        EXPECT_TRUE(dialog.IsEnabled(IDC_KF_TABLES));
        for (const int box : {IDC_KF_FORMATS, IDC_KF_VALID_RULES, IDC_KF_EDIT_STYLES}) {
            EXPECT_FALSE(dialog.IsEnabled(box)) << box;
        }
        dialog.Screenshot("kf_generation");
        dialog.Click(IDC_KF_GENERATE);
        EXPECT_EQ(TakeBoxes(), BoxIds{14010});
    });
    EXPECT_TRUE(KfRunGenerationDialog(nullptr, generation, false));
    // The label is the column's label and a colon: name has the label "Name" and gives "Name:",
    // while id has none and gives ":".
    EXPECT_EQ(database.Query("select kfc_cnam, kfc_labl from sales.kfcatcol order by kfc_cnam"), "id,:;name,Name:");

    // Changes the width behind the model's back, so the value found afterwards can only come from
    // the catalog. The stored 346 reads back as 2.000, which makes 173 catalog units to one.
    ASSERT_TRUE(database.Execute("update sales.kfcatcol set kfc_wdth = 346 where kfc_cnam = 'name'"));
    OnDialog([&](DialogDriver& dialog) {
        EXPECT_EQ(dialog.Text(IDC_KF_OWNER), "sales");
        dialog.Screenshot("kf_reverse");
        dialog.Click(IDOK);
        EXPECT_EQ(TakeBoxes(), BoxIds{14020});
    });
    EXPECT_TRUE(KfRunReverseDialog(nullptr, session));
    EXPECT_EQ(ExaGetValueText(set, db.Column("customer", "name"), "KF_Width", ExaExpand::No), "2.000");
}

TEST_F(KfCatalogDialogs, AnOwnerThatCannotBeUsedIsRefusedAtItsField) {
    // With a blank as the quote character, an owner that is not a plain name cannot be quoted, so
    // Generate refuses it and leaves the dialog open.
    session.quote = ' ';
    OnDialog([&](DialogDriver& dialog) {
        dialog.SetText(IDC_KF_OWNER, "sales; drop table x");
        dialog.Click(IDC_KF_GENERATE);
        EXPECT_EQ(TakeBoxes(), BoxIds{20512});
        dialog.Click(IDCANCEL);
    });
    EXPECT_FALSE(KfRunGenerationDialog(nullptr, generation, false));
}

TEST(XlkCommandLine, QuotesEachPath) {
    EXPECT_EQ(XlkCommandLine("PRG", R"(C:\temp dir\pdm1.tmp)", R"(C:\My Models\SALES.PDM)", 4660),
              R"(-m PRG -f "C:\temp dir\pdm1.tmp" -n "C:\My Models\SALES.PDM" -w 4660)");
    // A fifth argument adds -c and one more quoted path at the end; without it the option is left
    // out.
    EXPECT_EQ(XlkCommandLine("KFR", "a.tmp", "SALES.MPD", 1, "b.exa"),
              R"(-m KFR -f "a.tmp" -n "SALES.MPD" -w 1 -c "b.exa")");
}

}  // namespace
}  // namespace qv
