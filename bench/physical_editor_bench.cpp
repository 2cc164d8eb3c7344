// The physical editor in the program's own frame, on models of 500 and 5,000 tables with 20 columns, a key, a
// reference and a symbol each: what the user waits for when opening, generating, listing and drawing. Another process
// writes the files, so that the peak memory is that of the program with a physical model open.
#include <cstdlib>

#include "bench/support/bench.h"
#include "bench/support/program.h"
#include "engine/core/strings.h"
#include "engine/diagram/symbols/object_symbols.h"
#include "engine/pdm/placement.h"
#include "engine/sqlgen/generate.h"
#include "support/pdm_document.h"
#include "windows/dbaccess/query_dialogs.h"
#include "windows/pdm/dialogs.h"
#include "windows/pdm/editor.h"
#include "windows/shell/app_state.h"

namespace qv {
namespace {

constexpr int kRepeats = 20;

constexpr std::string_view kMakeFile = "--make";

// In a process of its own.
[[nodiscard]] bool MakeFile(int size, const std::string& path) {
    PdmDesk made;
    made.UseSqlite();
    PdmFillLargeModel(made.document.Root(), size);
    PdmPlaceMissingSymbols(made.document);
    made.document.model.path = path;
    return PdmSaveFile(made.document);
}

// As Interface > Generate Database does once its options are confirmed: the check, then the script.
void GenerateDatabase(Bench& bench, PdmEditorState& editor) {
    SqlGenOptions& options = editor.Root().genOptions;
    options.scriptDirectory = BenchScratchPath("");
    options.scriptName = "BENCH.SQL";
    options.executeDirectly = false;
    GedUndoClearAll(editor.Document());
    const WaitCursor wait;
    ScxDialogs dialogs(editor.Window());
    bench.Check(SqlGenerateDatabase(editor.Document().model, dialogs).has_value(), "the generation");
    BenchPumpMessages();
}

// Scrolls the first table to the middle of the view, and gives its centre in the view's pixels.
std::optional<GeoPoint> ShowATable(PdmEditorState& editor) {
    const auto tables = MdlListOfClass<PdmTable>(editor.Root());
    const SymSymbol* symbol = tables.begin() != tables.end() ? ObjFindSymbol(*tables.begin(), editor.Root()) : nullptr;
    if (!symbol) return std::nullopt;
    const GeoPoint centre = GeoRectCenter(symbol->rect);
    GrvScrollTo(editor.Document().view, centre);
    BenchPumpMessages();
    return GeoTransformPoint(centre, editor.Document().view.logicalToDevice);
}

void TimeDrawing(Bench& bench, PdmEditorState& editor) {
    const HWND view = editor.ViewWindow();
    const auto send = [&](HWND window, UINT message, WPARAM wParam, LPARAM lParam = 0) {
        SendMessageA(window, message, wParam, lParam);
        UpdateWindow(view);
    };
    send(editor.Window(), WM_COMMAND, IDM_ACTUAL_SIZE);
    std::optional<GeoPoint> at = ShowATable(editor);
    bench.Check(at.has_value(), "a table in view");
    if (!at) return;
    bench.Time("repaint at 100 %", [&] { send(editor.Window(), WM_COMMAND, IDM_REDISPLAY); }, kRepeats);
    send(view, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at->x, at->y));
    bench.Time("drag step", [&] { send(view, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(++at->x, at->y)); }, kRepeats);
    send(view, WM_LBUTTONUP, 0, MAKELPARAM(at->x, at->y));
    bench.Check(editor.Document().undo.operation == GedUndoOp::Move, "the drag");
}

void Run(Bench& bench, int size) {
    const std::string path = BenchScratchPath("BENCH.PDM");
    bench.Check(BenchRunInOtherProcess(StrCat(kMakeFile, " ", StrFromLong(size), " \"", path, "\"")), "the file");
    PdmEditorState* editor = nullptr;
    const auto start = BenchClock::now();
    bench.Time("open until the diagram shows", [&] {
        editor = static_cast<PdmEditorState*>(KitOpenFileInNewWindow(PdmEditorState::kDocOps, path));
        BenchPumpMessages();
    });
    bench.Check(editor && MdlListOfClass<PdmTable>(editor->Root()).Count() == static_cast<std::size_t>(size),
                "opening");
    if (!editor) return;
    bench.Time("generate database, checked", [&] { GenerateDatabase(bench, *editor); });
    bench.Record("open and generate, together", BenchMillisecondsSince(start));

    BenchDialogWatch watch;
    const std::optional<double> list =
        watch.TimeUntilShown([&] { static_cast<void>(PdmOpenTableListDialog(editor->Window(), editor->Document())); });
    bench.Check(list.has_value(), "the list of tables");
    bench.Record("list of tables until shown", list.value_or(0));

    TimeDrawing(bench, *editor);
    MdlSetModifiedTree(editor->Root(), false);
    bench.Time("close", [&] { editor->Close(); });
}

}  // namespace
}  // namespace qv

int main(int count, char** arguments) {
    qv::Bench bench;
    if (count == 4 && arguments[1] == qv::kMakeFile) return qv::MakeFile(std::atoi(arguments[2]), arguments[3]) ? 0 : 1;
    qv::BenchStartProgram(bench);
    bench.Run("tables", {500, 5'000}, [&](int size) { qv::Run(bench, size); });
    return bench.Finish();
}
