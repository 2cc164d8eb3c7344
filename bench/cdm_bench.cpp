// Conceptual models of 500 and 5,000 entities with 20 attributes and a symbol each, in one chain of dependencies.
#include <optional>

#include "bench/support/bench.h"
#include "engine/cdm/check.h"
#include "engine/cdm/file.h"
#include "engine/cdm/placement.h"
#include "support/cdm_diagram.h"
#include "support/model_prompters.h"

namespace qv {
namespace {

constexpr int kAttributesEach = 20;
constexpr std::string_view kPath = "BENCH.CDM";

// Leaves only the file behind: the diagram built here is destroyed on return, so Run starts from
// what was saved. The path has to be set before the save, which is given no other.
void MakeFile(Bench& bench, int size) {
    CdmDiagram made;
    made.build.Chain(size, kAttributesEach);
    for (CdmRelationship& each : MdlListOfClass<CdmRelationship>(made.document.model)) each.dependent = true;
    bench.Time("place symbols", [&] { CdmPlaceMissingSymbols(made.document); });
    made.document.model.path = kPath;
    bench.Time("save", [&] { bench.Check(CdmSaveFile(made.document), "the save"); });
}

void Run(Bench& bench, int size) {
    MakeFile(bench, size);
    std::optional<CdmDiagram> opened(std::in_place);
    bench.Time("open", [&] { bench.Check(CdmLoadFile(opened->document, kPath), "opening"); });
    bench.Time("check", [&] { bench.Check(CdmCheckModel(opened->document.model), "the check"); });

    ScriptedMergePrompter prompter({MergeButton::YesToAll});
    // Reads opened at the moment of the call, so the same function serves both merges. The first
    // goes into a document loaded from this very file, where each object meets its own double and
    // YesToAll answers for them; the second goes into the new, empty document.
    const auto merge = [&] { bench.Check(CdmMergeFile(opened->document, kPath, prompter), "the merge"); };
    bench.Time("merge, all clashing", merge);
    // Times the destruction of the whole document, and makes room for the empty one.
    bench.Time("close", [&] { opened.reset(); });
    opened.emplace();
    bench.Time("merge, all new", merge);
    // One symbol for each entity and one for each link of the chain: 500 + 499 = 999.
    bench.Check(opened->document.graph.ChildCount() == static_cast<std::size_t>(2 * size - 1), "merging every symbol");
}

}  // namespace
}  // namespace qv

int main() {
    qv::Bench bench;
    bench.Run("entities", {500, 5'000}, [&](int size) { qv::Run(bench, size); });
    return bench.Finish();
}
