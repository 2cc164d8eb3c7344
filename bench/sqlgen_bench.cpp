// Creation scripts for 500 and 5,000 tables with 20 columns, a key and a reference each.
#include "bench/support/bench.h"
#include "engine/sqlgen/generate.h"
#include "support/definitions.h"
#include "support/pdm_builder.h"

namespace qv {
namespace {

// Every question gets the answer abort without a box, so a timed step cannot stop to wait for a
// user.
class NoPrompter : public ScxPrompter {
public:
    ScxChoice AskAbortIgnore(const Text&) override { return ScxChoice::Abort; }
    void ShowQueryResults(const OdbResultSet&) override {}
};

void Run(Bench& bench, int size) {
    // Each call builds its own model, so no round starts with the options that an earlier one
    // switched on.
    const PdmBuilder db;
    PdmModel& model = PdmNamed(db.Model(), "LARGE");
    model.definition = ShippedDefinition("POSTGRES.DEF");
    PdmFillLargeModel(model, size);

    // `options` refers to the model's own copy, and the generator is given only the model: what is
    // changed through the reference reaches the next generation.
    SqlGenOptions& options = model.genOptions = SqlInitGenOptions(model.definition);
    options.scriptName = "bench.sql";
    NoPrompter prompter;
    const auto generate = [&] { bench.Check(SqlGenerateDatabase(model, prompter).has_value(), "the generation"); };
    bench.Time("creation", generate);
    // Set after the first timing, so that "creation" covers the plain script alone.
    options.dropTable = options.dropIndex = options.commentOnTable = options.commentOnColumn = true;
    bench.Time("with drops and comments", generate);
}

}  // namespace
}  // namespace qv

int main() {
    qv::Bench bench;
    bench.Run("tables", {500, 5'000}, [&](int size) { qv::Run(bench, size); });
    return bench.Finish();
}
