/*
 * Runs the catalog generation and reverse on SQLite and PostgreSQL and compares the catalog
 * tables, the model and the message boxes with fixed expectations. The fixture builds one table,
 * customer, with labels, checks and extended attributes, and opens a session on the test database;
 * each test then decides whether the catalog tables exist. Generation carries the model into the
 * rows, reverse carries the rows back, and changes made through the client in between stand for
 * another user's work. The session and the generation object live for a whole test, so answers
 * given in one run can affect the next.
 */
#include "support/kf_catalog.h"
#include "engine/core/strings.h"
#include "engine/devtool/generation.h"
#include "engine/exattr/attribute_file.h"
#include "engine/pdm/attributes.h"
#include "engine/pdm/target.h"
#include "support/definitions.h"
#include "support/model_prompters.h"
#include "support/pdm_builder.h"
#include "support/test_database.h"
#include "support/test_host.h"

namespace qv {
namespace {

// The catalog rows of the tool's own tables, written and read back on real databases and looked at with each
// database's own client.
class KfCatalog : public HostTest, public testing::WithParamInterface<Dbms> {
protected:
    KfCatalog() {
        PdmSetDbmsDefinition(db.Model(), ShippedDefinition(GetParam() == Dbms::SQLite ? "SQLITE.DEF" : "POSTGRES.DEF"));
        host.files.Put("kestrelf.exa", ReadCheckoutFile("data/attributes/kestrelf.exa").value());
        // The attributes must be imported before Set gives them values. A constructor cannot hold
        // a fatal assertion, so a failure here is only recorded.
        EXPECT_TRUE(ExaImportFile(set, "kestrelf.exa", ExaClash::Keep));
        db.Table("customer").Key("id").Column("name", "varchar(30)");
        PdmColumn& name = db.Column("customer", "name");
        name.label = "Name";
        db.Column("customer", "id").label = "Id";
        name.EditChecks().format = "!!!";
        name.EditChecks().minimum = "A";
        name.EditChecks().maximum = "Z";
        Set(name, "KF_Width", "1");
        Set(name, "KF_FormatCode", "fmt_name");
        Set(name, "KF_ValidCode", "vld_name");
        session.owner = Pg() ? "public" : "";
        KfCatProbeDataSource(session);
    }

    bool Pg() const { return GetParam() == Dbms::PostgreSQL; }

    void Set(ObjHeader& object, std::string_view attribute, std::string_view value) {
        ASSERT_TRUE(ExaSetValueText(set, object, attribute, value, ExaExpand::Yes)) << attribute;
    }

    // Kept out of the constructor so that a test can run without the catalog or create it in
    // several schemas.
    void CreateCatalog(std::string_view extra = {}) {
        ASSERT_EQ(database.RunClient(StrCat(KfCatalogDdl(), extra)), "");
    }

    std::string Rows(std::string_view query) { return database.ClientRows(query); }

    TestDatabase database{GetParam()};
    PdmBuilder db;
    // The order of these members matters: the set and the session need the model of db, and
    // generation refers to the session and the prompter declared before it.
    ExaAttributeSet& set = ExaCreatePdmSet(db.Model());
    KfCatSession session{db.Model(), database.connection};
    ScriptedMergePrompter prompter;
    KfCatGeneration generation{session, prompter};
};

INSTANTIATE_TEST_SUITE_P(, KfCatalog, testing::Values(Dbms::SQLite, Dbms::PostgreSQL),
                         [](auto info) { return DbmsName(info.param); });

TEST_P(KfCatalog, GenerationWritesTheRowsOnceAndThenNothing) {
    CreateCatalog();
    ASSERT_TRUE(KfCatRunGeneration(generation));
    EXPECT_EQ(TakeBoxes(), BoxIds{14010});
    // The owner written in the row differs from session.owner: PostgreSQL gives tester here, while
    // the session works in the schema public.
    const std::string owner = Pg() ? "tester" : "";
    EXPECT_EQ(Rows("select kft_tnam, kft_tid, kft_ownr, kfd_fhgt, kfd_fwgt, kfd_fitl, kfd_ffce, kfh_fptc, kft_cmnt "
                   "from kfcattbl"),
              StrCat("customer||", owner, "|-10|400|N|Arial|34|"));
    // A label is stored twice, with a colon in kfc_labl and without one in kfc_hdr. The KF_Width
    // of 1 on name becomes 173; id has no width and its field stays empty.
    EXPECT_EQ(Rows("select kfc_cnam, kfc_tid, kfc_labl, kfc_lpos, kfc_hdr, kfc_hpos, kfc_jtfy, kfc_mask, kfc_case, "
                   "kfc_hght, kfc_wdth, kfc_ptrn, kfc_bmap from kfcatcol order by kfc_cnam"),
              "id||Id:|23|Id|25|24||26||||N\n"
              "name||Name:|23|Name|25|23|fmt_name|26||173|vld_name|N");
    EXPECT_EQ(Rows("select * from kfcatfmt"), "fmt_name|!!!|80|0");
    // The minimum A and the maximum Z are joined into a single rule under the code given by
    // KF_ValidCode.
    EXPECT_EQ(Rows("select * from kfcatvld"), "vld_name|@col >= 'A' and @col <= 'Z'|80|0|");

    // The model has not changed, so the second run must find equal rows: it asks nothing, and the
    // count of 2 shows that no row was added beside the old ones.
    ASSERT_TRUE(KfCatRunGeneration(generation));
    EXPECT_TRUE(prompter.questions.empty());
    EXPECT_EQ(Rows("select count(*) from kfcatcol"), "2");
    EXPECT_EQ(XlkIniReadString(kKfIniSection, "CatalogOwner"), session.owner);
}

TEST_P(KfCatalog, AChangedRowIsReplacedOnlyWhenTheUserSaysSo) {
    CreateCatalog();
    ASSERT_TRUE(KfCatRunGeneration(generation));
    db.Column("customer", "name").label = "Full name";
    db.Column("customer", "id").label = "Number";

    prompter.answers = {MergeButton::Cancel};
    EXPECT_FALSE(KfCatRunGeneration(generation));
    // Both labels changed, but Cancel on customer.id ends the run before customer.name is asked
    // about, and neither row changes.
    EXPECT_EQ(prompter.questions,
              std::vector<std::string>{"Do you want to replace the Attributes of Column 'customer.id'?"});
    EXPECT_EQ(Rows("select kfc_labl from kfcatcol order by kfc_cnam"), "Id:\nName:");

    // The cancel of the last run is forgotten; No To All holds for the rest of the dialog.
    prompter.answers = {MergeButton::NoToAll};
    ASSERT_TRUE(KfCatRunGeneration(generation));
    ASSERT_TRUE(KfCatRunGeneration(generation));
    // The prompter collects questions over all runs: one from the cancelled run, one answered with
    // No To All, and none from the run after that.
    EXPECT_EQ(prompter.questions.size(), 2U);
    EXPECT_EQ(Rows("select kfc_labl from kfcatcol order by kfc_cnam"), "Id:\nName:");

    // Clearing the answers stands for opening the dialog anew; otherwise No To All would still
    // hold and nothing would be replaced.
    generation.answers = {};
    prompter.answers = {MergeButton::Yes, MergeButton::YesToAll};
    ASSERT_TRUE(KfCatRunGeneration(generation));
    EXPECT_EQ(Rows("select kfc_labl from kfcatcol order by kfc_cnam"), "Number:\nFull name:");
    EXPECT_EQ(Rows("select count(*) from kfcatcol"), "2");
}

// Rows deleted before a refused insert come back, and the next run from the same dialog is not held up by it.
TEST_P(KfCatalog, ARefusedInsertRollsTheRunBack) {
    CreateCatalog("create table kfguard (n int);\n");
    ASSERT_TRUE(KfCatRunGeneration(generation));
    // The label refused is stored with a colon, so both guards test for 'refused:'. The rows
    // already there do not match, which lets PostgreSQL add the check.
    ASSERT_EQ(database.RunClient(Pg() ? "alter table kfcatcol add check (kfc_labl <> 'refused:');"
                                      : "create trigger refuse before insert on kfcatcol when new.kfc_labl = "
                                        "'refused:' begin select raise(abort, 'refused'); end;"),
              "");
    db.Table("orders").Key("num");
    db.Column("customer", "name").label = "refused";
    prompter.answers = {MergeButton::YesToAll};
    EXPECT_FALSE(KfCatRunGeneration(generation));
    EXPECT_EQ(TakeBoxes().back(), 14011);
    EXPECT_EQ(Rows("select kfc_cnam, kfc_labl from kfcatcol order by kfc_cnam"), "id|Id:\nname|Name:");
    // The new table orders leaves no row either, so the failed run is undone as a whole and not
    // just for the refused column.
    EXPECT_EQ(Rows("select count(*) from kfcattbl"), "1");

    db.Column("customer", "name").label = "accepted";
    ASSERT_TRUE(KfCatRunGeneration(generation));
    EXPECT_EQ(Rows("select kfc_tnam, kfc_cnam, kfc_labl from kfcatcol order by kfc_tnam, kfc_cnam"),
              "customer|id|Id:\ncustomer|name|accepted:\norders|num|:");
}

TEST_P(KfCatalog, ReverseTakesChangedRowsBackIntoTheModel) {
    CreateCatalog();
    ASSERT_TRUE(KfCatRunGeneration(generation));
    // The width 346 is twice the 173 that stands for 1, so it must come back as 2.000. The format
    // money exists only in the catalog and has to become a constant of the attribute set.
    ASSERT_EQ(database.RunClient("update kfcatcol set kfc_wdth = 346, kfc_labl = 'Customer name:', "
                                 "kfc_hdr = 'Customer name', kfc_case = 28 "
                                 "where kfc_cnam = 'name';\n"
                                 "insert into kfcatfmt values ('money', '#,##0.00', 81, 3);\n"),
              "");
    PdmColumn& name = db.Column("customer", "name");
    // Set against the catalog's case code, so that reverse has to clear one flag as well as set
    // the other.
    name.EditChecks().upperCase = true;
    // Building the model marks it as modified; without this reset the later check would pass even
    // if reverse did nothing.
    MdlSetModified(db.Model(), false);
    ASSERT_TRUE(KfCatRunReverse(session));
    EXPECT_EQ(TakeBoxes(), (BoxIds{14010, 14020}));
    EXPECT_EQ(ExaGetValueText(set, name, "KF_Width", ExaExpand::No), "2.000");
    EXPECT_EQ(name.label.view(), "Customer name");
    EXPECT_FALSE(name.Checks().upperCase);
    EXPECT_TRUE(name.Checks().lowerCase);
    EXPECT_EQ(ExaGetConstantValue(set, "money", "(KF_Format)"), "money");
    EXPECT_TRUE(MdlIsModified(db.Model()));

    // What the catalog holds now is what the model gives: nothing changes a second time.
    MdlSetModified(db.Model(), false);
    ASSERT_TRUE(KfCatRunReverse(session));
    EXPECT_FALSE(MdlIsModified(db.Model()));
}

TEST_P(KfCatalog, WithoutTheCatalogNothingRuns) {
    EXPECT_FALSE(KfCatRunReverse(session));
    // Both directions report 14500 first and then their own failure, 14021 for reverse and 14011
    // for generation.
    EXPECT_EQ(TakeBoxes(), (BoxIds{14500, 14021}));
    EXPECT_FALSE(KfCatRunGeneration(generation));
    EXPECT_EQ(TakeBoxes(), (BoxIds{14500, 14011}));
}

TEST_P(KfCatalog, OwnersAreListedAndQuoted) {
    std::vector<std::string> owners;
    ASSERT_TRUE(KfCatListOwners(session, owners));
    // Finding no catalog is a success with an empty list, not an error.
    EXPECT_TRUE(owners.empty());
    if (!Pg()) {
        EXPECT_FALSE(session.ownerQualified);
        return;
    }
    // The quote inside the schema name is doubled for SQL; the list must return the plain name
    // we"ird.
    ASSERT_EQ(database.RunClient(StrCat("create schema \"we\"\"ird\";\n", KfCatalogDdl("\"we\"\"ird\"."),
                                        "create schema other;\n", KfCatalogDdl("other."))),
              "");
    CreateCatalog();
    ASSERT_TRUE(KfCatListOwners(session, owners));
    std::ranges::sort(owners);
    EXPECT_EQ(owners, (std::vector<std::string>{"other", "public", "we\"ird"}));
    // The wanted owner is not in the list, so the choice falls on its first entry after sorting.
    EXPECT_EQ(KfCatChooseOwner(session, owners, "nobody"), "other");
    EXPECT_EQ(KfCatChooseOwner(session, owners, "public"), "public");

    session.owner = "we\"ird";
    ASSERT_TRUE(KfCatRunGeneration(generation));
    EXPECT_EQ(Rows("select count(*) from \"we\"\"ird\".kfcatcol"), "2");
    // The catalog in public exists too, so a run that ignored session.owner would leave its rows
    // there.
    EXPECT_EQ(Rows("select count(*) from public.kfcatcol"), "0");
}

}  // namespace
}  // namespace qv
