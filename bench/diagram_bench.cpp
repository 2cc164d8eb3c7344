// The graph editor on a large diagram: half its symbols are boxes with a text, half are links between neighbours.
#include "bench/support/bench.h"
#include "engine/core/strings.h"
#include "windows/support/plain_editor.h"

namespace qv {
namespace {

constexpr int kBoxesInRow = 70;
constexpr GeoSize kCell{10'000, 7000};
constexpr int kRepeats = 50;

void Fill(GedDocument& document, int symbols) {
    // Holds back redrawing until Fill returns, so that adding symbols one by one doesn't repaint
    // each time.
    const GedRedrawPause pause(document);
    SymSymbol* previous = nullptr;
    // Each round adds a box and a link, hence half as many rounds as symbols.
    for (int index = 0; index < symbols / 2; ++index) {
        // Box 71 lies in column 1 of row 1, so it is moved by 10,000 across and by -7,000 in
        // height. Rows therefore run towards smaller y.
        const GeoRect place = GeoRectOffset({-43'000, 26'000, -37'000, 30'000}, index % kBoxesInRow * kCell.width,
                                            -(index / kBoxesInRow) * kCell.height);
        SymSymbol& box = GrpAppendChild(document.graph, std::make_unique<SymRectangle>(place));
        SymSetText(box, StrCat("Box ", StrFromLong(index), "\r\nwith some\r\nlines"));
        // The first box of a row links to itself. That keeps links from crossing between rows, and
        // keeps previous from being used at index 0, where it is still null.
        SymSymbol& start = index % kBoxesInRow == 0 ? box : *previous;
        LnkSymbol& link = GrpInsertLink(document.graph, std::make_unique<LnkSymbol>(start, box, LnkPointList{}));
        LnkSetArrow(link, LnkPlace::End, kArrowFilled);
        previous = &box;
    }
}

void TimeEditor(Bench& bench, int symbols) {
    GedWindow& editor = PlainEditor::Open();
    GedDocument& document = editor.Document();
    Fill(document, symbols);
    const HWND view = editor.ViewWindow();
    // SendMessageA returns only after the window has handled the message, and UpdateWindow then
    // paints what is invalid at once. Without it the painting would wait and fall outside the
    // timed step.
    const auto send = [&](HWND window, UINT message, WPARAM wParam, LPARAM lParam = 0) {
        SendMessageA(window, message, wParam, lParam);
        UpdateWindow(view);
    };
    const auto run = [&](int command) { send(editor.Window(), WM_COMMAND, command); };
    run(IDM_REDISPLAY);

    bench.Time("repaint at 100 %", [&] { run(IDM_REDISPLAY); }, kRepeats);
    // Box 284, in column 4 of row 4, spans -3,000 to 3,000 across and -2,000 to 2,000 in height,
    // so the origin lies inside it. The smaller size has 500 boxes and includes it.
    const GeoPoint inside{0, 0};
    bench.Time(
        "hit test", [&] { bench.Check(!!GrpHitTest(&document.view, document.graph, inside), "the hit"); }, kRepeats);

    // Still within box 284, since 1,200 is below 2,000. Mouse messages carry device coordinates,
    // so the point is converted first.
    GeoPoint at = GeoTransformPoint({0, 1200}, document.view.logicalToDevice);
    send(view, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
    // The pointer goes one pixel further each time, so no step repeats the last position, and the
    // drop below happens where the final step ended.
    bench.Time("drag step", [&] { send(view, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(++at.x, at.y)); }, kRepeats);
    bench.Time("drop", [&] { send(view, WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y)); });
    // Shows that the messages really moved something: a press that missed the box would leave no
    // move to undo.
    bench.Check(document.undo.operation == GedUndoOp::Move, "the drag");

    bench.Time("select all", [&] { run(IDM_SELECT_ALL); });
    bench.Time("duplicate all", [&] { run(IDM_DUPLICATE); });
    bench.Time("delete the copies", [&] {
        // Acts on the selection, so it has to follow the duplication directly. The undo data is
        // cleared in the same step and counts in its time.
        run(IDM_DELETE);
        GedUndoClearAll(document);
    });
    bench.Time("global view", [&] { run(IDM_GLOBAL_VIEW); });
    editor.Close();
}

}  // namespace
}  // namespace qv

int main() {
    qv::Bench bench;
    bench.Run("symbols", {1'000, 10'000}, [&](int symbols) { qv::TimeEditor(bench, symbols); });
    return bench.Finish();
}
