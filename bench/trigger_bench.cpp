// Trigger scripts for 500 and 5,000 tables with 20 columns, a key and a reference each, from the shipped templates.
#include "bench/support/bench.h"
#include "engine/sqlgen/triggers/trigger_script.h"
#include "support/definitions.h"
#include "support/pdm_builder.h"

namespace qv {
namespace {

// Answers abort to whatever is asked and shows no results, so the timing never includes a wait for
// a user.
class NoPrompter : public ScxPrompter {
public:
    ScxChoice AskAbortIgnore(const Text&) override { return ScxChoice::Abort; }
    void ShowQueryResults(const OdbResultSet&) override {}
};

void Run(Bench& bench, int size) {
    const PdmBuilder db;
    PdmModel& model = PdmNamed(db.Model(), "LARGE");
    model.definition = ShippedDefinition("POSTGRES.DEF");
    PdmFillLargeModel(model, size);
    // The options live in the model, which is all that the generator gets besides the prompter;
    // the reference lets the second step change them in place.
    SqlGenOptions& options = model.genOptions = SqlInitGenOptions(model.definition);
    options.triggers.scriptName = "cretrg.sql";

    NoPrompter prompter;
    const auto generate = [&] { bench.Check(TrgGenerateTriggers(model, prompter).has_value(), "the generation"); };
    bench.Time("triggers", generate);
    // The second step runs on the same model with two options changed, so its time differs from
    // the first by separate files and by the drops together.
    options.triggers.oneFileOnly = false;
    options.triggers.dropTrigger = true;
    bench.Time("one file for each table", generate);
}

}  // namespace
}  // namespace qv

int main() {
    qv::Bench bench;
    bench.Run("tables", {500, 5'000}, [&](int size) { qv::Run(bench, size); });
    return bench.Finish();
}
