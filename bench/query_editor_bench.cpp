// The query editor in the program's own frame, on models of 500 and 5,000 tables with 20 columns, over a view of 20
// tables joined by their references: opening the editor until it is drawn, and each change of page.
#include <algorithm>

#include "bench/support/bench.h"
#include "bench/support/program.h"
#include "engine/core/strings.h"
#include "engine/pdm/placement.h"
#include "engine/pdm/view_tables.h"
#include "support/pdm_document.h"
#include "windows/pdm/editor.h"
#include "windows/pdm/extensions.h"
#include "windows/query/builder.h"
#include "windows/query/editor.h"
#include "windows/query/query_ids.h"

namespace qv {
namespace {

// Measures how quickly the query editor opens and changes page when the model behind it is large.
// The program plays two parts: started with kMakeFile it only writes a model file and exits,
// otherwise it starts the frame and calls Run for each size. Run has such a second process write
// the file, opens it, builds a view over the tables that JoinedTables picks, and times the editor
// on that view. It then cancels the editor and closes the model window, so that the next size
// starts without them.
constexpr std::string_view kMakeFile = "--make";
constexpr int kViewTables = 20;

// In a process of its own.
[[nodiscard]] bool MakeFile(int size, const std::string& path) {
    PdmDesk made;
    made.UseSqlite();
    PdmFillLargeModel(made.document.Root(), size);
    PdmPlaceMissingSymbols(made.document);
    made.document.model.path = path;
    return PdmSaveFile(made.document);
}

// The first tables of the generated model form a tree of references.
ObjList<> JoinedTables(const MdlModel& model) {
    ObjList<> objects;
    const auto isJoined = [](const PdmTable& table) {
        const std::string_view code = table.Code().view();
        // The number after the first character decides: a code such as T20 gives 20 and is taken,
        // T21 is not. The length test keeps an empty rest from std::stoi, which throws when it
        // finds no digits.
        return code.size() > 1 && std::stoi(std::string(code.substr(1))) <= kViewTables;
    };
    for (const PdmTable& table : MdlListOfClass<PdmTable>(model)) {
        if (isJoined(table)) objects.Append(table);
    }
    for (const PdmReference& reference : MdlListOfClass<PdmReference>(model)) {
        // Both ends must be among the chosen tables, so a reference that leads from them to a
        // later table stays out of the view.
        if (isJoined(*reference.Parent()) && isJoined(*reference.Child())) objects.Append(reference);
    }
    return objects;
}

QryEditorState* FindEditor() {
    // Searches only the direct children of the MDI client and takes the first of the class. Run
    // relies on the null result too, to see that Cancel has closed the editor.
    const HWND window = FindWindowExA(FrmGetMdiClient(), nullptr, QryEditorState::kClassName, nullptr);
    return window ? WndGetInstance<QryEditorState>(window) : nullptr;
}

void Run(Bench& bench, int size) {
    const std::string path = BenchScratchPath("BENCH.PDM");
    // The path is quoted because main expects exactly four arguments, and a space in it would
    // split it. A process that gives no exit code fails this check as well.
    bench.Check(BenchRunInOtherProcess(StrCat(kMakeFile, " ", StrFromLong(size), " \"", path, "\"")) == DWORD{0},
                "the file");
    auto* owner = static_cast<PdmEditorState*>(KitOpenFileInNewWindow(PdmEditorState::kDocOps, path));
    BenchPumpMessages();
    bench.Check(owner != nullptr, "opening");
    if (!owner) return;
    PdmView& view = PdmVwCreateInDiagram(owner->Document(), JoinedTables(owner->Root()));
    bench.Check(view.query.fromItems.size() == kViewTables, "a view of the joined tables");
    BenchPumpMessages();

    QryEditorState* editor = nullptr;
    bench.Time("open the editor until drawn", [&] {
        // From the second pass of this body on, the editor of the pass before is still open and is
        // cancelled first, so FindEditor cannot pick up the old window.
        if (editor) {
            SendMessageA(editor->Builder()->Window(), WM_COMMAND, IDCANCEL, 0);
            BenchPumpMessages();
        }
        PdmExtensions().openQueryEditor(owner->Document(), view);
        editor = FindEditor();
        // UpdateWindow has a pending paint handled at once, so the measured time includes the
        // drawing.
        if (editor) UpdateWindow(editor->Window());
        BenchPumpMessages();
    });
    // A tree over 20 tables has 19 references, which makes 39 symbols in the editor.
    bench.Check(editor && editor->tables.Count() == 2 * kViewTables - 1, "the editor with the view's tables");
    if (!editor) return;
    const QryBuilder& builder = *editor->Builder();
    for (const int page :
         {PAGE_QRY_TABLES, PAGE_QRY_WHERE, PAGE_QRY_GROUP_BY, PAGE_QRY_HAVING, PAGE_QRY_ORDER_BY, PAGE_QRY_COLUMNS}) {
        // Away from the page and back, so that each repeat changes page.
        const int other = page == PAGE_QRY_COLUMNS ? PAGE_QRY_TABLES : PAGE_QRY_COLUMNS;
        double slowest = 0;
        for (int repeat = 0; repeat < 3; ++repeat) {
            editor->Builder()->SelectPage(other);
            BenchPumpMessages();
            const auto start = BenchClock::now();
            editor->Builder()->SelectPage(page);
            UpdateWindow(builder.Window());
            BenchPumpMessages();
            slowest = std::max(slowest, BenchMillisecondsSince(start));
        }
        bench.Check(builder.CurrentPage() == page, "the page change");
        bench.Record(StrCat("to page ", StrFromLong(page - PAGE_QRY_TABLES + 1), ", slowest of 3"), slowest);
    }
    SendMessageA(builder.Window(), WM_COMMAND, IDCANCEL, 0);
    BenchPumpMessages();
    bench.Check(FindEditor() == nullptr, "Cancel closes the editor");
    // Adding the view changed the opened model, so its modified marks are cleared before the
    // window closes.
    MdlSetModifiedTree(owner->Root(), false);
    owner->Close();
    BenchPumpMessages();
}

}  // namespace
}  // namespace qv

int main(int count, char** arguments) {
    qv::Bench bench;
    // Handled before BenchStartProgram, so the process that writes the file never starts the
    // frame; its exit code 0 tells Run that the file was saved.
    if (count == 4 && arguments[1] == qv::kMakeFile) return qv::MakeFile(std::atoi(arguments[2]), arguments[3]) ? 0 : 1;
    qv::BenchStartProgram(bench);
    bench.Run("tables", {500, 5'000}, [&](int size) { qv::Run(bench, size); });
    return bench.Finish();
}
