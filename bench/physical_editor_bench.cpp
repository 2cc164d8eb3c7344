// The physical editor in the program's own frame, on models of 500 and 5,000 tables with 20 columns, a key, a
// reference and a symbol each: what the user waits for when opening, generating, listing and drawing. Other processes
// of this program write the files and, fresh as the program would be, give the peak memory with the large model open.
#include <windowsx.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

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
#include "windows/shell/frame_ids.h"
#include "windows/shell/messages_window.h"

namespace qv {
namespace {

constexpr int kRepeats = 20;

constexpr std::string_view kMakeFile = "--make";
constexpr std::string_view kOpenFile = "--open";
constexpr std::string_view kOpenAndGenerate = "--generate";
constexpr int kWholeRounds = 5;
constexpr double kTargetRatio = 1.2;
constexpr double kAwkPatienceMs = 60'000;
constexpr int kTargetPeakMb = 100;
constexpr int kMessageLines = 5'000;
constexpr int kMessageRounds = 3;
constexpr int kLargest = 5'000;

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

// Counts the paints of the Messages window's pane.
int panePaints = 0;
WNDPROC paneProcedure = nullptr;

LRESULT CALLBACK CountPaints(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT) ++panePaints;
    return CallWindowProcA(paneProcedure, window, message, wParam, lParam);
}

// As many lines as the check writes for tables without an index, until the Messages window has drawn them, in a few
// rounds: the window gathers them first, and gives them to its pane when it shows them.
void TimeMessages(Bench& bench, int size) {
    LogHost& messages = MwnLogHost();
    bench.Check(messages.Show(), "the Messages window");
    const HWND pane = GetDlgItem(MwnGetWindow(), IDC_MESSAGES_TEXT);
    paneProcedure = SubclassWindow(pane, CountPaints);
    for (int round = 0; round < kMessageRounds; ++round) {
        messages.Clear();
        BenchPumpMessages();
        panePaints = 0;
        const auto start = BenchClock::now();
        bench.Time("5,000 messages until drawn", [&] {
            for (int line = 0; line < kMessageLines; ++line) {
                bench.Check(messages.AddLine(StrCat("Table \"TABLE_", StrFromLong(line), "\" has no Index.")),
                            "a line");
            }
            bench.Record("5,000 messages gathered", BenchMillisecondsSince(start));
            RedrawWindow(MwnGetWindow(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
            BenchPumpMessages();
        });
        std::printf("%d tables behind: 5,000 messages drawn in %.1f ms, the pane painted %d times\n", size,
                    BenchMillisecondsSince(start), panePaints);
    }
    SubclassWindow(pane, paneProcedure);
}

void Run(Bench& bench, int size) {
    const std::string path = BenchScratchPath("BENCH.PDM");
    const auto made = BenchRunInOtherProcess(StrCat(kMakeFile, " ", StrFromLong(size), " \"", path, "\""));
    bench.Check(made == DWORD{0}, "the file");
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
    TimeMessages(bench, size);

    BenchDialogWatch watch;
    const std::optional<double> list =
        watch.TimeUntilShown([&] { static_cast<void>(PdmOpenTableListDialog(editor->Window(), editor->Document())); });
    bench.Check(list.has_value(), "the list of tables");
    bench.Record("list of tables until shown", list.value_or(0));

    TimeDrawing(bench, *editor);
    MdlSetModifiedTree(editor->Root(), false);
    bench.Time("close", [&] { editor->Close(); });
}

// In a process of its own, as fresh as the program's: the peak memory in MB, given as the exit code; 0 when the file
// could not be opened.
int PeakWithFileOpen(Bench& bench, const std::string& path) {
    BenchStartProgram(bench);
    const ModelWindow* editor = KitOpenFileInNewWindow(PdmEditorState::kDocOps, path);
    BenchPumpMessages();
    return editor && !MdlListOfClass<PdmTable>(editor->Document().model).empty() ? BenchPeakMemoryMb() : 0;
}

// In a process of its own, as the program would be started with the file: Generate Database, then the peak memory in
// MB as the exit code; 0 when it failed.
int OpenAndGenerate(Bench& bench, const std::string& path) {
    BenchStartProgram(bench);
    auto* editor = static_cast<PdmEditorState*>(KitOpenFileInNewWindow(PdmEditorState::kDocOps, path));
    BenchPumpMessages();
    if (!editor) return 0;
    GenerateDatabase(bench, *editor);
    return BenchPeakMemoryMb();
}

double Median(std::vector<double> values) {
    std::ranges::sort(values);
    return values[values.size() / 2];
}

// The floor that the target is set against: the system's awk, which scripts/bench names in QV_AWK, reads the model and
// the script line by line and writes the script's lines into a file, in the folder of the two. Wine starts a program of
// the system without a handle to wait on, so the awk program leaves a mark once it has written and closed its file,
// and the time runs until the mark is there. Empty when awk could not be started or wrote something else.
std::optional<double> TimeAwkFloor(const std::string& model, const std::string& script) {
    const char* awk = std::getenv("QV_AWK");
    if (!awk) return std::nullopt;
    const std::string folder = model.substr(0, model.rfind('\\'));
    const std::string copy = folder + "\\AWK.SQL";
    const std::string mark = folder + "\\AWK.END";
    DeleteFileA(mark.c_str());
    const auto name = [](const std::string& path) { return path.substr(path.rfind('\\') + 1); };
    std::string line = StrCat("\"", awk, "\" -v out=", name(copy), " -v mark=", name(mark),
                              " \"FILENAME == ARGV[2] { print > out } END { close(out); print > mark }\" ", name(model),
                              " ", name(script));
    STARTUPINFOA startup{.cb = sizeof startup};
    PROCESS_INFORMATION started{};
    const auto start = BenchClock::now();
    if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &startup,
                        &started)) {
        return std::nullopt;
    }
    for (const HANDLE handle : {started.hProcess, started.hThread}) {
        if (handle) CloseHandle(handle);
    }
    while (GetFileAttributesA(mark.c_str()) == INVALID_FILE_ATTRIBUTES) {
        if (BenchMillisecondsSince(start) > kAwkPatienceMs) return std::nullopt;
        Sleep(1);
    }
    const double taken = BenchMillisecondsSince(start);
    WIN32_FILE_ATTRIBUTE_DATA written{}, original{};
    const bool same = GetFileAttributesExA(copy.c_str(), GetFileExInfoStandard, &written) &&
                      GetFileAttributesExA(script.c_str(), GetFileExInfoStandard, &original) &&
                      written.nFileSizeLow == original.nFileSizeLow && written.nFileSizeHigh == original.nFileSizeHigh;
    return same ? std::optional(taken) : std::nullopt;
}

// The whole process from its start to the end of Generate Database, round after round beside two floors that read the
// same model and write the same script: the awk program above, a bare read and write line by line, which the target
// ratio is taken against; and floor_copy, a program of ours under Wine that reads and writes each file in one piece,
// far quicker and so a far stricter floor.
void CompareWithTheFloor(Bench& bench) {
    const std::string model = BenchScratchPath("BENCH.PDM");
    const std::string script = BenchScratchPath("BENCH.SQL");
    const std::string self = BenchProgramPath();
    const std::string floor = StrCat("\"", self.substr(0, self.rfind('\\') + 1), "floor_copy.exe\" \"", model, "\" \"",
                                     script, "\" \"", BenchScratchPath("FLOOR.SQL"), "\"");
    std::vector<double> whole, bare, lines;
    std::vector<int> peaks;
    for (int round = 0; round < kWholeRounds; ++round) {
        auto start = BenchClock::now();
        const DWORD peak = BenchRunInOtherProcess(StrCat(kOpenAndGenerate, " \"", model, "\"")).value_or(0);
        whole.push_back(BenchMillisecondsSince(start));
        bench.Check(peak > 0, "opening and generating in a process of its own");
        peaks.push_back(static_cast<int>(peak));
        start = BenchClock::now();
        bench.Check(BenchRunProgram(floor) == DWORD{0}, "the strict floor");
        bare.push_back(BenchMillisecondsSince(start));
        const std::optional<double> awk = TimeAwkFloor(model, script);
        bench.Check(awk.has_value(), "the awk floor (QV_AWK names the system's awk)");
        lines.push_back(awk.value_or(0));
    }
    const double ratio = Median(whole) / Median(lines);
    std::printf("open and generate, %d tables, whole process: %.0f ms\n", kLargest, Median(whole));
    std::printf(
        "  against the floor of the target, awk reading both files and writing the script line by line: "
        "%.0f ms; ratio %.2f (target %.1f%s)\n",
        Median(lines), ratio, kTargetRatio, ratio <= kTargetRatio ? "" : ", MISSED");
    std::printf(
        "  against the strict floor, floor_copy reading and writing each file in one piece: %.0f ms; ratio %.2f "
        "(no target)\n",
        Median(bare), Median(whole) / Median(bare));
    const int peak = *std::ranges::max_element(peaks);
    std::printf("that process peaks at %d MB (target %d MB%s)\n", peak, kTargetPeakMb,
                peak <= kTargetPeakMb ? "" : ", MISSED");
}

void ReportPeakWithLargestOpen(Bench& bench) {
    const std::string path = BenchScratchPath("BENCH.PDM");
    bench.Check(BenchRunInOtherProcess(StrCat(kMakeFile, " ", StrFromLong(kLargest), " \"", path, "\"")) == DWORD{0},
                "the file");
    const DWORD peak = BenchRunInOtherProcess(StrCat(kOpenFile, " \"", path, "\"")).value_or(0);
    bench.Check(peak > 0, "opening in a process of its own");
    std::printf("the program with %d tables open peaks at %d MB\n", kLargest, static_cast<int>(peak));
    CompareWithTheFloor(bench);
}

}  // namespace
}  // namespace qv

int main(int count, char** arguments) {
    qv::Bench bench;
    if (count == 4 && arguments[1] == qv::kMakeFile) return qv::MakeFile(std::atoi(arguments[2]), arguments[3]) ? 0 : 1;
    if (count == 3 && arguments[1] == qv::kOpenFile) return qv::PeakWithFileOpen(bench, arguments[2]);
    if (count == 3 && arguments[1] == qv::kOpenAndGenerate) return qv::OpenAndGenerate(bench, arguments[2]);
    qv::BenchStartProgram(bench);
    bench.Run("tables", {500, qv::kLargest}, [&](int size) { qv::Run(bench, size); });
    qv::ReportPeakWithLargestOpen(bench);
    return bench.Finish();
}
