// Alteration scripts for 500 and 5,000 tables with 20 columns, a key and a reference each, from an archive of the same
// model: a tenth of the tables renamed, a tenth rebuilt for a new mandatory column, and a tenth given a new index.
#include "bench/support/bench.h"
#include "engine/core/files.h"
#include "engine/sqlgen/generate.h"
#include "support/pdm_document.h"

namespace qv {
namespace {

constexpr int kChangedEvery = 10;

class NoPrompter : public ScxPrompter {
public:
    ScxChoice AskAbortIgnore(const Text&) override { return ScxChoice::Abort; }
    void ShowQueryResults(const OdbResultSet&) override {}
};

void ChangeModel(PdmBuilder& db, int size) {
    for (int n = 1; n <= size; n += kChangedEvery) {
        const std::string code = "T" + std::to_string(n);
        PdmNamed<PdmTable>(db.Table(code), "RENAMED_" + code);
        const std::string rebuilt = "T" + std::to_string(n + 1);
        db.Table(rebuilt).Column("GRADE").Mandatory().Default("4");
        const std::string indexed = "T" + std::to_string(n + 2);
        db.Table(indexed).Index("BY_" + indexed, {"COLUMN_3"});
    }
}

void Run(Bench& bench, int size) {
    PdmDesk desk;
    PdmModel& model = PdmNamed(desk.db.Model(), "LARGE");
    model.definition = ShippedDefinition("POSTGRES.DEF");
    PdmFillLargeModel(model, size);
    SqlGenOptions& options = model.genOptions = SqlInitGenOptions(model.definition);
    options.alterScriptName = "alter.sql";
    options.remakeTriggers = true;  // The database has the model's triggers, which the tables changed get back.
    options.archivePath = "LARGE" + std::to_string(size) + ".APM";
    std::ignore = FilDeleteFile(options.archivePath);  // Of an earlier run, which the archive would ask about.
    bench.Check(PdmArchiveModel(desk.document, options.archivePath), "the archive");
    ChangeModel(desk.db, size);

    NoPrompter prompter;
    const auto alter = [&] { bench.Check(AltGenerateAlterScript(model, prompter).has_value(), "the alteration"); };

    bench.Time("alteration", alter);
}

}  // namespace
}  // namespace qv

int main() {
    qv::Bench bench;
    bench.Run("tables", {500, 5'000}, [&](int size) { qv::Run(bench, size); });
    return bench.Finish();
}
