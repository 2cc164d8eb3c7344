// Physical models of 500 and 5,000 tables with 20 columns, a key, a reference and a symbol each.
#include <optional>

#include "bench/support/bench.h"
#include "engine/pdm/check.h"
#include "engine/pdm/placement.h"
#include "support/pdm_document.h"

namespace qv {
namespace {

// Times a generated physical model in two halves. MakeFile fills a model, times the placing and
// arranging of its symbols, and saves it at kPath. Run calls it first, because its own steps open
// that saved file in a second PdmDesk, check it and close it.
constexpr std::string_view kPath = "BENCH.PDM";

void MakeFile(Bench& bench, int size) {
    PdmDesk made;
    made.UseSqlite();
    PdmFillLargeModel(made.document.Root(), size);
    bench.Time("place symbols", [&] { PdmPlaceMissingSymbols(made.document); });
    bench.Time("arrange", [&] { PdmArrangeTableSymbols(made.document); });
    made.document.model.path = kPath;
    bench.Time("save", [&] { bench.Check(PdmSaveFile(made.document), "the save"); });
}

void Run(Bench& bench, int size) {
    MakeFile(bench, size);
    // The optional lets reset() destroy the whole desk inside the timed close step, not at the end
    // of the function where nothing measures it.
    std::optional<PdmDesk> opened(std::in_place);
    bench.Time("open", [&] { bench.Check(PdmLoadFile(opened->document, kPath), "opening"); });
    bench.Time("check", [&] { bench.Check(PdmCheckModel(opened->document.model), "the check"); });
    bench.Time("close", [&] { opened.reset(); });
}

}  // namespace
}  // namespace qv

int main() {
    qv::Bench bench;
    bench.Run("tables", {500, 5'000}, [&](int size) { qv::Run(bench, size); });
    return bench.Finish();
}
