/*
 * Drives the running program through its menus, tools and mouse, and judges the result by the file
 * it saves. The drawing helpers pick a tool and then act on the view; Saved() has the program
 * write a file, hands its text to the memory host and loads it as a graph, from which All() picks
 * the symbols of one class. The fixture owns that graph, and the next save replaces it.
 */
#include "engine/cdm/file.h"
#include "engine/diagram/symbols/lines.h"
#include "engine/diagram/symbols/shapes.h"
#include "support/cdm_diagram.h"
#include "support/memory_host.h"
#include "windows/diagram/editor_ids.h"
#include "windows/diagram/text_dialog_ids.h"
#include "windows/shell/frame_ids.h"
#include "windows/support/journey.h"

namespace qv {
namespace {

class DiagramJourney : public Journey {
protected:
    void Draw(int tool, POINT from, POINT to) const {
        ChooseTool(tool);
        View().Drag(from, to);
    }

    // From {660, 400} this drags to {740, 400} and double-clicks at {740, 460}, which gives three
    // corners, enough for a polygon.
    void DrawCorners(int tool, POINT start) const {
        ChooseTool(tool);
        View().Drag(start, {start.x + 80, start.y});
        View().DoubleClick({start.x + 80, start.y + 60});
    }

    void Select(POINT place) const {
        ChooseTool(IDB_TOOL_POINTER);
        View().Click(place);
    }

    // What the saved file holds.
    const GrpGraph& Saved() {
        // Each save takes a new name, D1.CDM and then D2.CDM: the wait below ends as soon as the
        // file exists, so a name used before would end it too early.
        const std::string name = StrCat("D", StrFromLong(++saves_), ".CDM");
        Menu("File|Save As");
        ChooseFile(Path(name));
        WaitUntil("the file is saved",
                  [&] { return GetFileAttributesA(Path(name).c_str()) != INVALID_FILE_ATTRIBUTES; });
        host_.files.Put("SAVED.CDM", ReadFileText(name));
        // Destroys the diagram of the save before, so a graph from an earlier call must not be
        // used after this.
        EXPECT_TRUE(CdmLoadFile(saved_.emplace().document, "SAVED.CDM"));
        return saved_->document.graph;
    }

    template <typename Symbol>
    static std::vector<const Symbol*> All(const GrpGraph& graph) {
        std::vector<const Symbol*> found;
        SymEach(GrpListDeep(graph), [&](const SymSymbol& symbol) {
            // Compares the exact class, so a symbol of a class derived from Symbol is not counted.
            if (typeid(symbol) == typeid(Symbol)) found.push_back(static_cast<const Symbol*>(&symbol));
        });
        return found;
    }

private:
    TestHost host_;
    std::optional<CdmDiagram> saved_;
    int saves_ = 0;
};

TEST_F(DiagramJourney, TheSavedFileHoldsWhatWasDrawnArrangedAndUndone) {
    Start();
    Draw(IDB_TOOL_RECTANGLE, {400, 150}, {500, 210});
    Draw(IDB_TOOL_ELLIPSE, {700, 250}, {800, 310});
    Select({420, 170});
    // Moves the rectangle up by 40, which puts its top left corner at {400, 110}. The next drag
    // takes that corner to {360, 90}, so the width grows from 100 to 140.
    View().Drag({420, 170}, {420, 130});
    View().Drag({400, 110}, {360, 90});
    {
        const GrpGraph& graph = Saved();
        const GeoRect box = All<SymRectangle>(graph).at(0)->rect;
        // The ellipse is still 100 pixels wide, hence the factor of 1.4; the tolerance is in the
        // units of the file.
        EXPECT_NEAR(GeoRectWidth(box) / 1.4, GeoRectWidth(All<SymEllipse>(graph).at(0)->rect), 200);
    }

    Menu(IDM_SELECT_ALL);
    Menu(IDM_ALIGN_TOP);
    Menu(IDM_GROUP);
    // The undo has to bring back the group with both its members, which the counts below check.
    Menu(IDM_DELETE);
    Menu(IDM_UNDO);
    Draw(IDB_TOOL_ROUND_RECT, {400, 400}, {500, 460});
    Draw(IDB_TOOL_LINE, {550, 400}, {620, 460});
    DrawCorners(IDB_TOOL_POLYLINE, {660, 400});
    DrawCorners(IDB_TOOL_POLYGON, {780, 400});
    ChooseTool(IDB_TOOL_TEXT);
    View().Click({600, 340});
    const JourneyWindow note = FindDialog("");
    note.Item(IDC_TEXT_EDIT).SetText("A note");
    note.CloseWith(IDC_TEXT_OK);

    const GrpGraph& graph = Saved();
    // The heights differ, 80 pixels against 60, so aligning the bottoms would not make these
    // equal.
    EXPECT_EQ(All<SymRectangle>(graph).at(0)->rect.y2, All<SymEllipse>(graph).at(0)->rect.y2);
    EXPECT_EQ(All<GrpGroup>(graph).at(0)->ChildCount(), 2U);
    EXPECT_EQ(All<SymOval>(graph).size() + All<SymPolygon>(graph).size() + All<SymText>(graph).size(), 3U);
    // The group counts as one, beside the round rectangle, line, polyline, polygon and text.
    EXPECT_EQ(graph.ChildCount(), 6U);
    for (const int scale : {IDM_SCALE_25, IDM_ACTUAL_SIZE, IDM_SCALE_400}) {
        Menu(scale);
        Screenshot(StrCat("diagram_scale_", StrFromLong(scale)));
    }
    Exit();
}

}  // namespace
}  // namespace qv
