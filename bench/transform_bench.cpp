// Generating from 500 and 5,000 entities with 20 attributes and a symbol each, in one chain of relationships.
#include "bench/support/bench.h"
#include "engine/cdm/placement.h"
#include "engine/pdm/merge.h"
#include "engine/transform/generate_cdm.h"
#include "engine/transform/generate_pdm.h"
#include "support/cdm_diagram.h"
#include "support/model_prompters.h"
#include "support/pdm_document.h"

namespace qv {
namespace {

constexpr int kAttributesEach = 20;

// The steps build on each other and must keep their order: the later ones work on the physical
// model that the first one fills.
void Run(Bench& bench, int size) {
    CdmDiagram cdm;
    cdm.build.Chain(size, kAttributesEach);
    CdmPlaceMissingSymbols(cdm.document);
    PdmDesk pdm;
    // The name differs by size, such as BENCH500.PDM, and is the one that the merge is given at
    // the end.
    GenPdmOptions options{.definitionPath = BenchCheckoutPath("data\\definitions\\SQLITE.DEF"),
                          .pdmFileName = "BENCH" + std::to_string(size) + ".PDM",
                          .tablePrefix = {}};
    const auto generate = [&] {
        bench.Check(GenGeneratePdm(cdm.document, options, [&] { return &pdm.document; }) != nullptr, "generating");
    };
    bench.Time("generate", generate);
    // The callback hands out the same document again, so this call meets the result of the one
    // before.
    bench.Time("regenerate", generate);
    // Declared outside the timed step, so that creating and destroying it does not count.
    CdmDiagram back;
    bench.Time("generate back", [&] { RgnGenerateCdm(pdm.document, back.document); });
    // One scripted answer, yes to all, stands for the user in the merge.
    ScriptedMergePrompter prompter({MergeButton::YesToAll});
    bench.Time("merge", [&] { bench.Check(PdmMergeFile(pdm.document, options.pdmFileName, prompter), "merging"); });
}

}  // namespace
}  // namespace qv

int main() {
    qv::Bench bench;
    bench.Run("entities", {500, 5'000}, [&](int size) { qv::Run(bench, size); });
    return bench.Finish();
}
