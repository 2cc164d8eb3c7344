/*
 * Runs catalog generation and reverse against a real SQLite and a real PostgreSQL database, with a
 * format, a validation rule and an edit style held in the model's libraries. The fixture prepares
 * the model, creates the catalog tables and fills the libraries. Generation then writes the
 * libraries to the catalog, and reverse reads the catalog back into them, with plain SQL in
 * between to check or change the rows.
 */
#include "engine/core/strings.h"
#include "engine/devtool/generation.h"
#include "engine/devtool/styles.h"
#include "engine/exattr/attribute_file.h"
#include "engine/pdm/attributes.h"
#include "engine/pdm/target.h"
#include "support/definitions.h"
#include "support/kf_catalog.h"
#include "support/model_prompters.h"
#include "support/pdm_builder.h"
#include "support/test_database.h"
#include "support/test_host.h"

// The drivers keep memory until the process ends, and are unloaded before the leak check could name them.
extern "C" const char* __asan_default_options() {
    // AddressSanitizer calls this function by its name, hence the C linkage. It turns off the leak
    // check; other memory errors are still reported.
    return "detect_leaks=0";
}

namespace qv {
namespace {

// In the edition the catalog gets the model's libraries, and gives them back.
class KfCatalogLibraries : public HostTest, public testing::WithParamInterface<Dbms> {
protected:
    KfCatalogLibraries() {
        const bool pg = GetParam() == Dbms::PostgreSQL;
        PdmSetDbmsDefinition(db.Model(), ShippedDefinition(pg ? "POSTGRES.DEF" : "SQLITE.DEF"));
        host.files.Put("kestrelf.exa", ReadCheckoutFile("data/attributes/kestrelf.exa").value());
        EXPECT_TRUE(ExaImportFile(set, "kestrelf.exa", ExaClash::Keep));
        db.Table("customer").Key("id").Column("name", "varchar(30)");
        PdmColumn& name = db.Column("customer", "name");
        name.EditChecks().format = "!!!";
        // The column gets a format of its own, own_name with "!!!", which must not turn up in the
        // catalog once the library is written in its place.
        EXPECT_TRUE(ExaSetValueText(set, name, "KF_FormatCode", "own_name", ExaExpand::Yes));
        session.owner = pg ? "public" : "";
        KfCatProbeDataSource(session);
        // The catalog tables must exist before a generation can write to them; an empty answer
        // means that the script ran without an error.
        EXPECT_EQ(database.RunClient(KfCatalogDdl()), "");

        KfFormat& money = KfCreateFormat(set.styles);
        money.name = "money";
        money.text = "#,##0.00";
        money.type = 81;
        KfValidRule& positive = KfCreateValidRule(set.styles);
        positive.name = "positive";
        positive.text = "@column > 0";
        positive.type = 81;
        positive.message = "Positive only";
        KfEditStyleLayout list{
            .name = NameText("yes_no"), .kind = KfEditStyleKind::List, .options = KfBit(KfListBit::Sorted)};
        // One entry to a line: the code, a tab and the text shown for it.
        list.codeTable = "Y\tYes\r\nN\tNo";
        KfWriteEditStyle(set.styles, list);
    }

    std::string Rows(std::string_view query) { return database.ClientRows(query); }

    // The order of these members matters: the set and the session are built from the model and the
    // connection above them, and the generation from the session and the prompter.
    TestDatabase database{GetParam()};
    PdmBuilder db;
    ExaAttributeSet& set = ExaCreatePdmSet(db.Model());
    KfCatSession session{db.Model(), database.connection};
    ScriptedMergePrompter prompter;
    KfCatGeneration generation{session, prompter};
};

INSTANTIATE_TEST_SUITE_P(, KfCatalogLibraries, testing::Values(Dbms::SQLite, Dbms::PostgreSQL),
                         [](auto info) { return DbmsName(info.param); });

// The head row of the sorted list has the highest bit of its flag word set, which the catalog holds unsigned, as the
// model file does.
TEST_P(KfCatalogLibraries, TheLibrariesAreWrittenInsteadOfTheColumnsOwnRows) {
    ASSERT_TRUE(KfCatRunGeneration(generation));
    EXPECT_EQ(TakeBoxes(), BoxIds{14010});
    EXPECT_EQ(Rows("select * from kfcatfmt"), "money|#,##0.00|81|1");
    EXPECT_EQ(Rows("select * from kfcatvld"), "positive|@column > 0|81|1|Positive only");
    // Row 1 is the head, with flag 2 + 2^31 = 2147483650, which needs the 64-bit sum. Each entry
    // of the code table then takes two rows, the text shown before its code: Yes, Y, No, N.
    EXPECT_EQ(Rows("select kfe_seqn, kfe_edit, kfe_flag from kfcatedt order by kfe_seqn"),
              StrCat("1||", StrFromLong(2 + (int64_t{1} << 31)), "\n2|Yes|0\n3|Y|0\n4|No|0\n5|N|0"));

    // Without the box, a library stays out of the catalog.
    ASSERT_EQ(database.RunClient("delete from kfcatfmt;\n"), "");
    session.exports.formats = false;
    ASSERT_TRUE(KfCatRunGeneration(generation));
    EXPECT_EQ(Rows("select count(*) from kfcatfmt"), "0");
    EXPECT_TRUE(prompter.questions.empty());
}

TEST_P(KfCatalogLibraries, ReverseTakesTheCatalogsEntriesIntoTheLibraries) {
    ASSERT_TRUE(KfCatRunGeneration(generation));
    TakeBoxes();
    // One change for each library: a new format, a new message for the rule, and the text shown
    // for code Y, which is row 2 of the edit style.
    ASSERT_EQ(database.RunClient("insert into kfcatfmt values ('date', 'dd/mm/yyyy', 82, 2);\n"
                                 "update kfcatvld set kfv_msg = 'Above zero';\n"
                                 "update kfcatedt set kfe_edit = 'Oui' where kfe_seqn = 2;\n"),
              "");
    MdlSetModified(db.Model(), false);
    ASSERT_TRUE(KfCatRunReverse(session));
    KfStyleLibraries& libraries = set.styles;
    ASSERT_TRUE(KfFindFormat(libraries, "date"));
    EXPECT_EQ(KfFindFormat(libraries, "date")->text, "dd/mm/yyyy");
    EXPECT_EQ(KfFindValidRule(libraries, "positive")->message, "Above zero");
    EXPECT_EQ(KfGetCodeTableText(libraries, "yes_no"), "Y\tOui\r\nN\tNo");
    EXPECT_EQ(KfFindEditStyleRow(libraries, "yes_no", 1)->flag, 2 + (uint32_t{1} << 31));
    EXPECT_TRUE(MdlIsModified(db.Model()));

    // A second reverse finds nothing that differs from the libraries, and so must leave the model
    // unmodified.
    MdlSetModified(db.Model(), false);
    ASSERT_TRUE(KfCatRunReverse(session));
    EXPECT_FALSE(MdlIsModified(db.Model()));
}

}  // namespace
}  // namespace qv
