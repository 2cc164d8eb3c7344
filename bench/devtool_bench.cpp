// The Kestrelforge catalog on the test SQLite: 500 and 5,000 tables of 20 columns, each column with its own label
// template, written into empty catalog tables, written a second time unchanged (a look-up for every row and nothing
// written), and read back. Then the TeamWindows repository on the test PostgreSQL: a property of every column, made
// from its codes, written into an empty repository.
#include "bench/support/bench.h"
#include "engine/core/strings.h"
#include "engine/devtool/attributes.h"
#include "engine/devtool/generation.h"
#include "engine/devtool/teamwindows.h"
#include "engine/exattr/attribute_file.h"
#include "engine/pdm/attributes.h"
#include "engine/pdm/target.h"
#include "support/definitions.h"
#include "support/kf_catalog.h"
#include "support/model_prompters.h"
#include "support/pdm_builder.h"
#include "support/test_database.h"
#include "support/tw_repository.h"

namespace qv {
namespace {

constexpr int kColumns = 19;  // Beside the key.

// Serves both halves of the benchmark. The caller owns the model, and the sessions made on it must
// not outlive it.
std::unique_ptr<PdmModel> MakeModel(Bench& bench, int size) {
    auto model = PdmCreateModel();
    PdmSetDbmsDefinition(*model, ShippedDefinition("SQLITE.DEF"));
    ExaAttributeSet& set = ExaCreatePdmSet(*model);
    bench.Check(ExaImportFile(set, BenchCheckoutPath("data\\attributes\\kestrelf.exa"), ExaClash::Keep),
                "the attribute file");
    PdmBuilder db(*model);
    for (int table = 1; table <= size; ++table) {
        PdmTableBuilder builder = db.Table(StrCat("t", StrFromLong(table))).Key("id");
        for (int column = 1; column <= kColumns; ++column)
            builder.Column(StrCat("c", StrFromLong(column)), "varchar(20)");
    }
    return model;
}

void CreateRepository(Bench& bench, TestDatabase& database) {
    // The two rows added after the tables match what is used later: the session works in the
    // database named bench, and DefineRemark ties its attribute to the property Remark.
    const std::string ddl = StrCat(TwRepositoryDdl(),
                                   "insert into database_details values (1, 'bench', 'tester');\n"
                                   "insert into sqlwin_properties values ('Remark', 0, null, 'String', 'Y', '');\n");
    // The script is cut at each semicolon that ends a line, and the pieces are executed one by
    // one, so a failure shows at its own statement.
    for (const std::string_view statement : StrSplit(ddl, ";\n")) {
        bench.Check(database.Execute(statement), "the repository tables");
    }
}

// Every column has the value, through the definition's default.
void DefineRemark(PdmModel& model) {
    ExaAttributeSet& set = *model.attributes;
    KfDefineAttribute(set, "SW_Remark", PdmColumn::kClass.id, "String", "Remark");
    // One default serves every column but gives each its own text, since the codes are filled in
    // per column: c3 of t7 differs from c3 of t8. No value is stored on the columns themselves.
    ExaFindDef(set, PdmColumn::kClass.id, "SW_Remark")->defaultValue = "%ColumnCode% of %TableCode%";
}

}  // namespace
}  // namespace qv

int main() {
    using namespace qv;
    Bench bench;
    TestDatabase database(Dbms::SQLite);
    bench.Run("tables", {500, 5'000}, [&](int size) {
        const std::unique_ptr<PdmModel> model = MakeModel(bench, size);
        KfCatSession session(*model, database.connection);
        // Comes before the first generation, which works through this same session.
        KfCatProbeDataSource(session);
        ScriptedMergePrompter prompter;
        KfCatGeneration generation{session, prompter};
        // The smaller size leaves its rows in the database, so the tables are dropped and made
        // anew. Drops may fail unnoticed; the statements that create the tables are checked.
        const auto emptyCatalog = [&] {
            for (const std::string_view table : {"kfcattbl", "kfcatcol", "kfcatfmt", "kfcatvld", "kfcatedt"}) {
                std::ignore = database.Execute(StrCat("drop table if exists ", table));
            }
            const std::string ddl = KfCatalogDdl();
            for (const std::string_view statement : StrSplit(ddl, ";\n")) {
                bench.Check(database.Execute(statement), "the catalog tables");
            }
        };
        bench.Time("generation", [&] {
            // Runs inside the timed step, so the figure for the generation includes making the
            // catalog tables.
            emptyCatalog();
            bench.Check(KfCatRunGeneration(generation), "the generation");
        });
        // The catalog is deliberately not emptied here: the rows of the first run must still be
        // there for each look-up to find its match.
        bench.Time("unchanged generation", [&] { bench.Check(KfCatRunGeneration(generation), "the generation"); });
        bench.Time("reverse", [&] { bench.Check(KfCatRunReverse(session), "the reverse"); });
        // The prompter was given no answers, so a question in either generation would be recorded
        // here and fail the check.
        bench.Check(prompter.questions.empty(), "no question");
    });

    TestDatabase postgres(Dbms::PostgreSQL);
    // Made once for both sizes; later only the property rows are cleared between them.
    CreateRepository(bench, postgres);
    bench.Run("tables", {500, 5'000}, [&](int size) {
        const std::unique_ptr<PdmModel> model = MakeModel(bench, size);
        DefineRemark(*model);
        TwSession session(*model, postgres.connection);
        session.owner = "public";
        session.workingDatabase = "bench";
        // The owner and the working database are set before the session begins.
        TwBeginSession(session);
        bench.Check(postgres.Execute("delete from column_x_property"), "the empty repository");
        bench.Time("TeamWindows generation", [&] { bench.Check(TwRunGeneration(session), "the generation"); });
        // A row for each of the 19 columns and the key: 500 * 20 = 10,000. The query's answer is
        // text, so the expected number is turned into text as well.
        bench.Check(postgres.Query("select count(*) from column_x_property") == StrFromLong(size * 20), "the rows");
    });
    return bench.Finish();
}
