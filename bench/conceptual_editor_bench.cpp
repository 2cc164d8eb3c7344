// The conceptual editor in the program's own frame, on models of 500 and 5,000 entities with 20 attributes and a
// symbol each, in one chain of dependencies: each attribute has a data item of its own, so the list of data items
// holds 100,000 at the larger size.
#include "bench/support/bench.h"
#include "bench/support/program.h"
#include "engine/cdm/file.h"
#include "engine/cdm/placement.h"
#include "support/cdm_diagram.h"
#include "windows/cdm/dialogs.h"
#include "windows/cdm/editor.h"

namespace qv {
namespace {

constexpr int kAttributesEach = 20;

void MakeFile(Bench& bench, int size, const std::string& path) {
    CdmDiagram made;
    made.build.Chain(size, kAttributesEach);
    CdmPlaceMissingSymbols(made.document);
    made.document.model.path = path;
    bench.Check(CdmSaveFile(made.document), "the save");
}

void Run(Bench& bench, int size) {
    const std::string path = BenchScratchPath("BENCH.CDM");
    MakeFile(bench, size, path);
    ModelWindow* editor = nullptr;
    bench.Time("open until the diagram shows", [&] {
        editor = KitOpenFileInNewWindow(CdmEditorState::kDocOps, path);
        BenchPumpMessages();
    });
    const std::size_t items = static_cast<std::size_t>(size * kAttributesEach);
    bench.Check(editor && MdlListOfClass<CdmDataItem>(editor->Document().model).Count() == items, "opening");
    if (!editor) return;

    BenchDialogWatch watch;
    const std::optional<double> list =
        watch.TimeUntilShown([&] { static_cast<void>(CdmListDataItems(editor->Window(), editor->Document().model)); });
    bench.Check(list.has_value(), "the list of data items");
    bench.Record("list of data items until shown", list.value_or(0));

    MdlSetModifiedTree(editor->Document().model, false);
    bench.Time("close", [&] { editor->Close(); });
}

}  // namespace
}  // namespace qv

int main() {
    qv::Bench bench;
    qv::BenchStartProgram(bench);
    bench.Run("entities", {500, 5'000}, [&](int size) { qv::Run(bench, size); });
    return bench.Finish();
}
