// The creation and trigger scripts of the benchmarks' model and of the shipped sample, pinned by their size and a hash
// of their bytes: work on the speed of the generator must leave every byte of them as it was.
#include "engine/core/files.h"
#include "engine/core/variables.h"
#include "engine/pdm/file.h"
#include "engine/pdm/target.h"
#include "engine/sqlgen/generate.h"
#include "engine/sqlgen/triggers/trigger_script.h"
#include "support/definitions.h"
#include "support/fingerprint.h"
#include "support/pdm_builder.h"
#include "support/pdm_document.h"
#include "support/test_database.h"
#include "support/test_host.h"

namespace qv {
namespace {

class UnchangedScripts : public HostTest {
protected:
    // The script name is set at each call because Target replaces all the options.
    std::string Creation() {
        options().scriptName = "create.sql";
        return Files(SqlGenerateDatabase(model(), prompter));
    }

    std::string Triggers() {
        options().triggers.scriptName = "cretrg.sql";
        return Files(TrgGenerateTriggers(model(), prompter));
    }

    // The definition comes first, since the new options are derived from it. Options set before
    // this call are lost, so a test sets its own afterwards.
    void Target(std::string_view definitionFile) {
        PdmSetDbmsDefinition(model(), ShippedDefinition(definitionFile));
        options() = SqlInitGenOptions(model().definition);
    }

    PdmModel& model() { return desk.document.Root(); }
    SqlGenOptions& options() { return model().genOptions; }

    PdmDesk desk;
    ScriptedScxPrompter prompter;

private:
    // Each file gives one line, its size and its hash, in the order in which the generator returns
    // the files. A failed run gives the log instead, so that the comparison that fails also shows
    // the reason.
    std::string Files(const std::optional<SqlScriptFiles>& files) {
        if (!files) return "<failed> " + LogText();
        std::string prints;
        for (const std::string& path : *files) prints += Fingerprint(FileText(path)) + "\n";
        return prints;
    }
};

TEST_F(UnchangedScripts, OfTheBenchmarksModel) {
    PdmNamed(model(), "LARGE");
    PdmFillLargeModel(model(), 500);
    const struct {
        std::string_view definition, creation, triggers;
    } cases[] = {
        {"SQLITE.DEF", "967592 a90d3e408f3a7348\n", "476548 d23b9f2137cbbb89\n"},
        {"POSTGRES.DEF", "978470 03ad0d3f1c9b0ddc\n", "734140 95bdabf781035d01\n"},
    };
    // The model is built once and moved from one target to the next, so the PostgreSQL figures
    // also show that nothing of the SQLite run stays behind in it.
    for (const auto& [definition, creation, triggers] : cases) {
        Target(definition);
        EXPECT_EQ(Creation(), creation) << definition;
        EXPECT_EQ(Triggers(), triggers) << definition;
    }
}

TEST_F(UnchangedScripts, OfTheSample) {
    InstallDefinitions(host);
    // The sample is copied from the checkout to the test's own files, where PdmLoadFile can find
    // it by its bare name.
    ASSERT_TRUE(FilSaveFile("BOOKSHOP.PDM", ReadCheckoutFile("data/samples/BOOKSHOP.PDM").value()));
    ASSERT_TRUE(PdmLoadFile(desk.document, "BOOKSHOP.PDM"));
    // This first script uses the target and options that the sample was saved with; the later two
    // use the fresh options that Target sets.
    options().scriptName = "create.sql";
    EXPECT_EQ(Creation(), "13801 f200a1bd6eb588d9\n");
    Target("POSTGRES.DEF");
    EXPECT_EQ(Creation(), "14232 04d6e1a69b667f8f\n");
    EXPECT_EQ(Triggers(), "30343 2259a776f1dad65f\n");
}

// Views that a server may not update through, each asking for the check option: only PostgreSQL and MariaDB, whose
// definitions say which views keep it, write less. The view UNIQUE is quoted where the definition reserves the word.
TEST_F(UnchangedScripts, OfViewsWithTheCheckOption) {
    PdmNamed(model(), "VIEWS");
    PdmBuilder db(model());
    db.Table("A").Key("ID").Column("X");
    db.Table("B").Key("ID").Column("Y");
    db.View("ONE", "select A.ID from A where A.X > 1", {"A"});
    db.View("JOINED", "select A.ID, B.Y from A, B where A.ID = B.ID", {"A", "B"});
    db.View("GROUPED", "select A.X, count(*) from A group by A.X", {"A"});
    db.View("UNIQUE", "select distinct A.X from A", {"A"});
    // The expected text depends on this list: another definition file, or another order, changes
    // it even where each script stays the same.
    const std::vector<std::string> files = FilListFiles(InstallDefinitions(host), "DEF");
    std::string prints;
    for (const std::string& file : files) {
        // The variables are not part of the model, so replacing the definition would not remove
        // those of the target before.
        VarClearAll();
        Target(file);
        options().scriptName = "create.sql";
        // Both options are set after Target, which would otherwise overwrite them.
        options().createView = true;
        // A target may write several files. AS400.DEF has three, the first of them empty, so its
        // second and third lines stand without a file name.
        prints += StrCat(file, " ", Creation());
    }
    EXPECT_EQ(prints, R"(ACCESS.DEF 3058 2d8f425e0792e6f5
ACCESS20.DEF 5155 627832609f4ea07f
ANSI2.DEF 2125 cfedee7b70a20db8
AS400.DEF 0 cbf29ce484222325
302 931b0f6b9bc790ac
302 5559cab5d68e4ca5
CLIPPER.DEF 851 df4ddce0ce8f0531
DB2.DEF 2093 f5d893a936571b12
DBASE4.DEF 1958 56338f424664e44a
FOXPRO.DEF 921 2d6122c7523f05f4
INFORMIX.DEF 2125 3e3f7c3cfa673a6d
INGRES6.DEF 2154 f4f0df90439732ae
INTRBASE.DEF 2242 93a411f9c11a58de
MAGIC.DEF 226 945f4aa389689fd9
MARIADB.DEF 2422 daff21630fbb7255
ODBC.DEF 2069 3d8e498983b1796a
ORACLE6.DEF 2189 19371bd9922784db
ORACLE7.DEF 2189 17bb98f29f905aa6
PARADOX.DEF 790 3d85dc36c22db322
PDOXWIN.DEF 958 22179bece7f4309d
POSTGRES.DEF 2154 0c37e9bf17f5f3a2
PROGRESS.DEF 2166 204d2363db367e81
RDB.DEF 2182 3836030102d73446
RDB6.DEF 2182 ae95331700bd417b
SQLBASE.DEF 2093 961e246487013901
SQLITE.DEF 2130 a4170be993cfb831
SQLSERV.DEF 2226 ec9c1561c6269bff
SUPRBASE.DEF 856 22c7c37ce6ad1c0b
SYBASE.DEF 2170 05f8f26bfcc3eef5
SYSTEM10.DEF 2254 396b01acad57d0b0
TERADATA.DEF 2025 7410f552a06cdc0c
VBPRO30.DEF 3176 9bf5e987ab13f29e
WATCOM.DEF 2141 b6bf8c3a2cc760b2
WATCOM4.DEF 2141 08fbf3d2554cc793
WATCOM5.DEF 2141 31d26e08465e8e7c
XDB.DEF 2093 28394bf1f691adf0
)");
}

}  // namespace
}  // namespace qv
