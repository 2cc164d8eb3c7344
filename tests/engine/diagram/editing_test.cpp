// The editor without its window: tools, drags, commands and the viewport.
#include "engine/core/settings.h"
#include "engine/diagram/editing/format.h"
#include "engine/diagram/editing/mouse.h"
#include "engine/diagram/symbols/grid.h"
#include "engine/diagram/symbols/object_symbols.h"
#include "engine/diagram/symbols/synonyms.h"
#include "support/recording_context.h"
#include "support/stock_model.h"
#include "support/test_host.h"

namespace qv {
namespace {

using enum GedTool;

// The point keeps its default here, because Drag works on its own copy of the keys and fills in
// the point before the press and again before the release.
constexpr GedPointer kShift{.shift = true};
constexpr GedPointer kControl{.control = true};
constexpr GedPointer kEscape{.escape = true};

// A symbol that can stand for a model object. Its class allows synonyms, which the deletion test
// needs to give one object two symbols.
class ShelfSymbol : public SymSymbol {
public:
    static inline SymClass theClass{.id = 901, .name = "Shelf", .synonymsAllowed = true};

    explicit ShelfSymbol(const GeoRect& place) : SymSymbol(theClass, place) {}

    // Builds a new symbol at the same place and then carries the attributes over; the request
    // plays no part.
    std::unique_ptr<SymSymbol> Copy(const SymCopyRequest&) const override {
        auto copy = std::make_unique<ShelfSymbol>(rect);
        SymCopyAttributes(*copy, *this);
        return copy;
    }
};

// Fixture and mouse host in one: GedMouse calls back into it, and the overrides record what would
// reach the screen or answer for the user. While typed and deletion are empty the answers count as
// cancelled, so a test sets them before an action that should go through.
class EditingTest : public HostTest, public GedMouseHost {
protected:
    // Runs after the test body, while the members still exist. Drawing an outline a second time
    // erases it, so an odd count means one was left behind. The default font outlives the fixture
    // and has to be put back, or the next test would start with a changed one.
    ~EditingTest() override {
        EXPECT_FALSE(captured);
        EXPECT_EQ(inversions % 2, 0) << "an outline was left on the screen";
        FntSetDefaultTextFont(defaultFont);
    }

    void CaptureMouse(bool on) override { captured = on; }
    void DrawFeedback(const GrvTrackState&) override { ++inversions; }
    void ShowStatus(std::string_view text) override { status = text; }
    std::optional<std::string> EditSymbolText(std::string_view) override { return typed; }
    // The comma counts the question before the answer is returned, so questions rises even when
    // the answer is empty.
    std::optional<GedDeletion> ConfirmDelete(bool) override { return ++questions, deletion; }
    void SelectDefaultTool() override { mouse.SelectTool(Pointer, 0, true); }
    void ShowPopup(SymSymbol*) override { ++popups; }
    // Renames the object as a dialog would, without telling the mouse; a symbol that has no object
    // is left alone.
    void OnSymbolDoubleClick(SymSymbol* symbol) override {
        if (ObjHeader* object = symbol ? symbol->Object() : nullptr) ObjSetName(*object, "Renamed");
    }

    void Use(GedTool tool) { mouse.SelectTool(tool, 0, true); }
    // Sends a press, one move to the midpoint and a release. The end point arrives with the
    // release alone, so a tool that stopped at its last move would end halfway. The modifier keys
    // go with the press and the release, not with the move.
    void Drag(GeoPoint from, GeoPoint to, GedPointer keys = {}) {
        keys.point = from;
        mouse.LeftDown(keys);
        mouse.Move(LnkMidpoint(from, to), true);
        keys.point = to;
        mouse.LeftUp(keys);
    }
    // A drag of no length: the move in between is still sent, but to the same point.
    void Click(GeoPoint at, GedPointer keys = {}) { Drag(at, at, keys); }
    void RightClick(GeoPoint at) {
        mouse.RightDown({at}, false);
        mouse.RightUp({at});
    }

    // The graph owns the box. Its centre is at (x + 2000, y + 1000), which is where the tests
    // press to hit its body.
    SymRectangle& Box(int32_t x, int32_t y = 0) {
        return GrpAppendChild(graph, std::make_unique<SymRectangle>(GeoRect{x, y, x + 4000, y + 2000}));
    }
    SymSymbol& Shelf(int32_t x) {
        return GrpAddObjectSymbol(graph, ObjCreate<StockShelf>(document.model),
                                  std::make_unique<ShelfSymbol>(GeoRect{x, 0, x + 4000, 2000}));
    }
    // The empty point list leaves the route to the link, which then runs between the centres of
    // its ends.
    LnkSymbol& Link(SymSymbol& start, SymSymbol& end) {
        return GrpInsertLink(graph, std::make_unique<LnkSymbol>(start, end, LnkPointList{}));
    }
    template <typename T = SymSymbol>
    T& Top() const {
        // The back of the list is the topmost symbol, normally the one just created. The graph
        // must not be empty, and a symbol of another type makes the reference cast throw, which
        // fails the test.
        return dynamic_cast<T&>(*GrpList(graph).back());
    }

    // The order of these members matters: the document is built on the context, the viewport on
    // the document and the mouse on the viewport, and destruction runs the other way.
    RecordingContext context;
    GedDocument document{MdlCreate<StockModel>(), {context}};
    GrpGraph& graph = document.graph;
    GrvViewport viewport{document};
    GedMouse mouse{viewport, *this};
    // Read before the test body can change it, so that the destructor has the original to restore.
    FntSpec defaultFont = *FntGetDefaultTextFont();
    bool captured = false;
    int inversions = 0;
    int questions = 0;
    int popups = 0;
    std::string status;
    std::optional<std::string> typed;
    std::optional<GedDeletion> deletion;
};

TEST_F(EditingTest, ShapesNeedADragThatEscapeDoesNotCancel) {
    document.options.shadowNew = true;
    // The class ids run from 1 to 4 in loop order, so an id is also the number of shapes expected
    // so far. On the third pass the click and the escaped drag add nothing, the last drag adds
    // one, and the count is 3.
    for (const auto& [tool, classId] : {std::pair{Line, 1}, {Rectangle, 2}, {Ellipse, 3}, {RoundRect, 4}}) {
        Use(tool);
        Click({0, 0});
        Drag({0, 0}, {3000, -1000}, kEscape);
        Drag({0, 0}, {3000, -1000});
        EXPECT_EQ(graph.ChildCount(), static_cast<std::size_t>(classId));
        EXPECT_EQ(Top().Class().id, classId);
        // The shape keeps the corners in the order they were dragged, here downwards, so they are
        // sorted before comparing.
        EXPECT_EQ(GeoRectNormalize(Top().rect), (GeoRect{0, -1000, 3000, 0}));
        EXPECT_EQ(SymHasShadow(Top()), tool != Line);
    }
}

TEST_F(EditingTest, LinesFollowTheOptions) {
    Use(Line);
    document.options.lineStyle = LnkLineFlag::Routed;
    Drag({0, 0}, {1000, 100});
    // The drag is mostly horizontal, so the routed line drops the rise of 100 and stays level.
    EXPECT_EQ(Top().rect, (GeoRect{0, 0, 1000, 0}));
    // Assigning a whole new set of options also clears the routed style. The press point is now
    // the centre: (1000, 100) is mirrored to (-1000, -100).
    document.options = {.keepCenter = true};
    Drag({0, 0}, {1000, 100});
    EXPECT_EQ(Top().rect, (GeoRect{-1000, -100, 1000, 100}));
}

TEST_F(EditingTest, ASmallTextBoxIsSizedToItsText) {
    Use(GedTool::Text);
    // With typed still empty the text prompt counts as cancelled, and no symbol is added.
    Click({0, 0});
    EXPECT_EQ(graph.ChildCount(), 0u);
    typed = "Hello";
    Drag({0, 0}, {9000, -500});
    const GeoSize extent = GrvTextExtent(document.view, FntGetDefaultTextFont(), "Hello");
    // A height of 500 is too little, so the dragged size gives way to the extent of the text, hung
    // downwards from the press point. The height of 900 below is enough and the box stays as
    // drawn.
    EXPECT_EQ(Top().rect, (GeoRect{0, 0, extent.width, -extent.height}));
    Drag({0, 0}, {9000, -900});
    EXPECT_EQ(GeoRectNormalize(Top().rect), (GeoRect{0, -900, 9000, 0}));

    Use(Pointer);
    typed = "Hi";
    mouse.LeftDoubleClick({{8000, -450}});
    EXPECT_EQ(Top<SymText>().text, "Hi");
    // Editing the text fits the box again, even though its width had been chosen by hand.
    EXPECT_LT(GeoRectWidth(Top().rect), 9000);
}

TEST_F(EditingTest, PointListsGrowByClicks) {
    const LnkPointList corners{{0, 0}, {4000, 0}, {4000, 3000}};
    Use(Polyline);
    for (const GeoPoint corner : corners) {
        // Between clicks the outline follows the mouse with no button down, so these moves
        // exercise the feedback too.
        mouse.Move(corner, false);
        Click(corner);
    }
    // The double click lands on the corner just clicked; it ends the list without adding that
    // corner twice.
    mouse.LeftDoubleClick({corners.back()});
    EXPECT_EQ(Top<SymPolyline>().points, corners);

    Use(Polygon);
    // A drag supplies two corners at once, its press and its release. Finishing then repeats the
    // first corner, so three corners give four points.
    Drag(corners[0], corners[1]);
    Click(corners[2]);
    RightClick({});
    EXPECT_EQ(Top<SymPolygon>().points, (LnkPointList{corners[0], corners[1], corners[2], corners[0]}));

    // One corner is too few for a polygon. The first right click drops it and keeps the tool; the
    // next finds nothing begun and returns to the pointer.
    Click({});
    RightClick({});
    EXPECT_EQ(graph.ChildCount(), 2u);
    EXPECT_EQ(mouse.Tool(), Polygon);
    RightClick({});
    EXPECT_EQ(mouse.Tool(), Pointer);
}

TEST_F(EditingTest, ConnectorsRunFromSymbolToSymbol) {
    SymSymbol& a = Box(0);
    SymSymbol& b = Box(10000);
    Use(Connector);
    // Starts on empty ground, so no link begins although the release is on b. The following drag
    // does begin one at a, but the right click abandons it before it reaches a symbol.
    Drag({7000, 9000}, {12000, 1000});
    Drag({2000, 1000}, {7000, 9000});
    RightClick({});
    EXPECT_TRUE(b.links.empty());

    // A release on empty ground leaves a corner there and keeps the link going; the click on b
    // ends it. Its points are the centre of a, the corner and the centre of b.
    Drag({2000, 1000}, {7000, 9000});
    Click({12000, 1000});
    ASSERT_EQ(b.links.size(), 1u);
    EXPECT_EQ(b.links[0]->Start(), &a);
    EXPECT_EQ(b.links[0]->points, (LnkPointList{{2000, 1000}, {7000, 9000}, {12000, 1000}}));
    EXPECT_TRUE(b.links[0]->Arrow(LnkPlace::End));

    // Both points are inside a, which makes a link from a to itself, and that one is given a
    // rounded line.
    Drag({1000, 500}, {3000, 500});
    EXPECT_EQ(a.links.back()->lineStyle, LnkLineFlag::Rounded);
}

TEST_F(EditingTest, TheStatusBarNamesWhatADialogRenamed) {
    SymSymbol& shelf = Shelf(0);
    mouse.Move({1000, 1000}, false);
    const std::string before = status;
    mouse.LeftDoubleClick({{1000, 1000}});
    // No move follows the double click, so the mouse has to refresh the status itself once the
    // host returns.
    EXPECT_NE(status, before);
    EXPECT_EQ(status, SymGetLabel(shelf));
    EXPECT_NE(status.find("Renamed"), std::string::npos) << status;
}

TEST_F(EditingTest, ThePointerSelectsMovesAndResizes) {
    SymSymbol& a = Box(0);
    SymSymbol& b = Box(10000);
    // The frame ends at x = 13000 and b reaches to 14000. A symbol that is covered in part is not
    // selected, which leaves a alone.
    Drag({-1000, -1000}, {13000, 3000});
    EXPECT_EQ(GrpCollectSelection(graph), SymList{&a});
    Click({12000, 1000}, kShift);
    EXPECT_EQ(status, SymGetLabel(b));
    // Pressing on one selected symbol moves them all: b is shifted by (500, -1000) although the
    // press was on a.
    Drag({2000, 1000}, {2500, 0});
    EXPECT_EQ(b.rect, (GeoRect{10500, -1000, 14500, 1000}));
    GedUndoApply(document);

    // Shift on a handle does not toggle the selection, while Shift on the body two lines down
    // takes a out of it.
    Click({4000, 2000}, kShift);
    EXPECT_TRUE(a.IsSelected()) << "on a handle";
    Click({2000, 1000}, kShift);
    EXPECT_EQ(GrpCollectSelection(graph), SymList{&b});

    // At this point b is selected and a is not, yet a press on the corner of a resizes it straight
    // away.
    Drag({4000, 2000}, {8000, 3000});
    EXPECT_EQ(a.rect, (GeoRect{0, 0, 8000, 3000}));
    GedUndoApply(document);
    // Ctrl keeps the proportions: the width goes from 4000 to 8000, so the height doubles from
    // 2000 as well. The tolerance covers rounding with inclusive edges.
    Drag({4000, 1000}, {8000, 1000}, kControl);
    EXPECT_NEAR(GeoRectHeight(a.rect), 4000, 3);

    // Two right clicks, one on empty ground and one on b, bring up a single popup, and b ends up
    // as the whole selection.
    RightClick({0, 50000});
    RightClick({12000, 1000});
    EXPECT_EQ(popups, 1);
    EXPECT_EQ(GrpCollectSelection(graph), SymList{&b});
}

TEST_F(EditingTest, AFlatSymbolCanBeWidened) {
    SymSymbol& flat = GrpAppendChild(graph, std::make_unique<SymRectangle>(GeoRect{0, 0, 0, 4000}));
    // With no extent in x the left and right handles share one point; the drag still has to widen
    // the symbol instead of scaling nothing.
    Drag({0, 2000}, {3000, 2000});
    EXPECT_NEAR(GeoRectWidth(flat.rect), 3000, 40);
}

TEST_F(EditingTest, ControlAddsAndRemovesCorners) {
    GrpAppendChild(graph, std::make_unique<SymLine>(GeoPoint{0, 0}, GeoPoint{8000, 0}));
    // The press is 50 above the line. The new corner moves by the length of the drag, 3000, and
    // does not jump to the mouse at 3050.
    Drag({4000, 50}, {4000, 3050}, kControl);
    const LnkPointList& points = Top<SymPolyline>().points;
    EXPECT_EQ(points, (LnkPointList{{0, 0}, {4000, 3000}, {8000, 0}}));
    // Ctrl on an end point removes nothing; on the corner between the ends it removes that corner.
    Click({0, 0}, kControl);
    EXPECT_EQ(points.size(), 3u);
    Click({4000, 3000}, kControl);
    EXPECT_EQ(points.size(), 2u);

    auto& triangle =
        GrpAppendChild(graph, std::make_unique<SymPolygon>(LnkPointList{{0, 9000}, {4000, 9000}, {0, 14000}}));
    // A triangle has no corner to spare, so this click changes nothing.
    Click({4000, 9000}, kControl);
    // The first point and the one that closes the outline are the same corner and have to move
    // together.
    Drag({0, 9000}, {-500, 9000});
    EXPECT_EQ(triangle.points, (LnkPointList{{-500, 9000}, {4000, 9000}, {0, 14000}, {-500, 9000}}));
    // Without the point that closed it, the outline is closed again by the point before.
    LnkRemovePoint(triangle, 3);
    EXPECT_EQ(triangle.points, (LnkPointList{{0, 14000}, {4000, 9000}, {0, 14000}}));
}

TEST_F(EditingTest, ASquareRouteStaysSquare) {
    // Drags one handle or part by (200, 300) under the routed constraint and returns the tracked
    // points; no document or view takes part.
    const auto drag = [](LnkPointList points, SymHit hit) {
        GrvTrackState track = GrvTrackPoints({}, SymPolyline(std::move(points)), hit);
        GrvSetTrackConstraint(track, LnkLineFlag::Routed);
        GrvUpdateTracking(track, {200, 300});
        return track.points;
    };
    const LnkPointList bend{{0, 0}, {0, 1000}, {2000, 1000}};
    const LnkPointList step{{0, 0}, {0, 1000}, {2000, 1000}, {2000, 2000}};
    const LnkPointList raised{{0, 0}, {0, 1300}, {2000, 1300}, {2000, 2000}};
    // Both segments at this corner hold a fixed end, so neither can shift without going askew, and
    // the route stays as it was.
    EXPECT_EQ(drag(bend, {.handle = 1}), bend);
    // The segment to the fixed end cannot move sideways, so the 200 is dropped. The middle segment
    // is free to rise by 300, from 1000 to 1300; grabbing that segment itself gives the same
    // result.
    EXPECT_EQ(drag(step, {.handle = 1}), raised);
    EXPECT_EQ(drag(step, {.part = 2}), raised);
}

TEST_F(EditingTest, ALinkEndLeavesItsSymbolOnlyWithControlAndForAFigure) {
    SymSymbol& b = Box(10000);
    SymSymbol& c = Box(10000, 8000);
    LnkSymbol& link = Link(Box(0), b);
    GrpAppendChild(graph, std::make_unique<SymText>(GeoRect{20000, 0, 24000, 2000}, "text"));
    // The press at (12000, 1000) is also in the middle of b; with the link selected it takes hold
    // of the link's end.
    SymSelect(link);
    Drag({12000, 1000}, {12000, 9000});
    // Ctrl alone is not enough: the target is a text, which cannot hold a link, so the end returns
    // to b.
    Drag({12000, 1000}, {22000, 1000}, kControl);
    EXPECT_EQ(link.End(), &b);
    EXPECT_EQ(link.points.back(), (GeoPoint{12000, 1000}));
    Drag({12000, 1000}, {12000, 9000}, kControl);
    EXPECT_EQ(link.End(), &c);
    EXPECT_TRUE(b.links.empty());
}

TEST_F(EditingTest, AGridLineResizesItsColumn) {
    auto& grid = GrpAppendChild(graph, std::make_unique<SymGrid>(nullptr, GeoRect{0, 0, 0, 9000}, 1500));
    for (const char* title : {"A", "B"}) SymGridInsertColumn(grid, title, 5000);
    // The press is in the title band, on the right edge of the first column. The 700 upwards in
    // the drag has no effect on the column.
    const GeoPoint line{GeoRectRight(grid.columns[0].rect), 8500};
    const int32_t width = GeoRectWidth(grid.columns[0].rect);
    Drag(line, line + GeoPoint{1000, 700});
    EXPECT_EQ(GeoRectWidth(grid.columns[0].rect), width + 1000);

    // Below its title band a grid is reached only with Ctrl held.
    Click({2000, 3000});
    EXPECT_FALSE(grid.IsSelected());
    Click({2000, 3000}, kControl);
    EXPECT_TRUE(grid.IsSelected());
}

TEST_F(EditingTest, TheGroupPointerAndTheWholeDiagramToolWorkOnSeveralAsOne) {
    SymSymbol& a = Box(0);
    SymSymbol& b = Box(6000);
    SymSymbol& outside = Box(30000);
    Use(GroupPointer);
    Drag({-1000, -1000}, {11000, 3000});
    // The two boxes span 0 to 10000 and are handled as one shape. Pulling its right side to 20000
    // doubles it, so b goes from 6000..10000 to 12000..20000.
    Drag({10000, 1000}, {20000, 1000});
    EXPECT_NEAR(b.rect.x1, 12000, 1);
    EXPECT_NEAR(b.rect.x2, 20000, 1);
    Use(Pointer);
    EXPECT_EQ(GrpCollectSelection(graph), (SymList{&a, &b}));

    Use(WholeDiagram);
    // The press is in the gap between the symbols, but inside the extent of the whole diagram, so
    // everything moves up by 1000.
    Drag({25000, 1000}, {25000, 2000});
    EXPECT_EQ(outside.rect.y1, 1000);
    // With Shift the view is dragged instead: the drawing follows the mouse to the right, so the
    // centre goes to -3000.
    Drag({0, 0}, {3000, 0}, kShift);
    EXPECT_NEAR(GrvCentre(document.view).x, -3000, 1);
    Use(Pointer);
    EXPECT_FALSE(GrpHasSelection(graph));
}

TEST_F(EditingTest, DeletingAsksOnlyAboutObjects) {
    Box(0);
    SymSymbol& shelf = Shelf(10000);
    const Handle<ObjHeader> object = shelf.object;
    Use(Eraser);
    Click({2000, 1000});
    // The answer is still empty, so this question is counted and the shelf stays. The plain box
    // before it went without a question.
    Click({12000, 1000});
    EXPECT_EQ(questions, 1);
    EXPECT_EQ(GrpList(graph), SymList{&shelf});

    SymSelect(shelf);
    GedCreateSynonyms(document);
    EXPECT_EQ(SymSynonymCount(shelf), 2u);
    EXPECT_EQ(Top().Object(), object.Get());
    EXPECT_EQ(Top().rect, GeoRectOffset(shelf.rect, 1400, -1400)) << "right of and below the symbol";
    // Deletes the synonym, whose top is at y = 600. The clicks at (12000, 1000) below therefore
    // reach the first symbol, now the object's last, and are asked about.
    EXPECT_TRUE(mouse.DeleteSelection());
    EXPECT_EQ(questions, 1) << "the object keeps a symbol";

    deletion = GedDeletion::WithObjects;
    Click({12000, 1000});
    EXPECT_TRUE(object->IsDeleted());
    GedUndoApply(document);
    deletion = GedDeletion::SymbolsOnly;
    Click({12000, 1000});
    // Giving up the undo makes the deletion final: the symbol is gone for good, while its object
    // lives on.
    GedUndoClearAll(document);
    EXPECT_EQ(graph.ChildCount(), 0u);
    EXPECT_TRUE(object && !object->IsDeleted());
}

TEST_F(EditingTest, ADuplicatedLinkJoinsTheCopiesOfItsEnds) {
    SymSymbol& a = Box(0);
    SymSymbol& b = Box(10000);
    LnkSymbol& link = Link(a, b);
    GedSelectAll(document);
    GedDuplicateSelection(document);
    const LnkSymbol& copy = *Top().links.at(0);
    EXPECT_EQ(copy.Start()->rect, (GeoRect{1000, -1000, 5000, 1000}));
    // The copies are shifted by (1000, -1000), and the link's points with them: (2000, 1000)
    // becomes (3000, 0).
    EXPECT_EQ(copy.points, (LnkPointList{{3000, 0}, {13000, 0}}));
    EXPECT_EQ(GrpCollectSelection(graph).size(), 3u);

    GedDeselectAll(document);
    SymSelect(link);
    GedDuplicateSelection(document);
    ASSERT_EQ(b.links.size(), 2u);
    // Copied without its ends, the link joins the original symbols again and so keeps its route
    // unshifted.
    EXPECT_EQ(b.links[1]->points, link.points);
}

TEST_F(EditingTest, OrdersGroupsAndUngroups) {
    // The braces are evaluated from left to right, so s[0] is the lowest. All four boxes lie on
    // the same spot.
    const SymList s{&Box(0), &Box(0), &Box(0), &Box(0)};
    const auto expectOrder = [&](std::vector<int> order) {
        SymList wanted;
        for (const int index : order) wanted.push_back(s[index]);
        EXPECT_EQ(GrpList(graph), wanted);
    };
    GrpSelect({s[0], s[3]});
    GedBringForward(document);
    // Box 0 steps over box 1; box 3 is already on top and stays. Sending to back or front keeps
    // the chosen boxes in their mutual order.
    expectOrder({1, 0, 2, 3});
    GedSendBackward(document);
    expectOrder({0, 1, 3, 2});
    GedSendToBack(document);
    expectOrder({0, 3, 1, 2});
    GedBringToFront(document);
    expectOrder({1, 2, 0, 3});

    GedDeselectAll(document);
    GrpSelect({s[1], s[0]});
    GedGroupSelection(document);
    // The group takes the place of its topmost member, s[0]. Ungrouping puts the members there in
    // their old order and leaves them selected.
    EXPECT_EQ(GrpList(graph), (SymList{s[2], s[0]->Parent(), s[3]}));
    GedUngroupSelection(document);
    expectOrder({2, 1, 0, 3});
    EXPECT_EQ(GrpCollectSelection(graph), (SymList{s[1], s[0]}));
}

TEST_F(EditingTest, FormatsTheSelectionOrElseTheDefaults) {
    // Nothing is selected yet, so the toggles change the defaults for new symbols; the line style
    // is read back from the settings.
    GedToggleRouteStyle(document, LnkLineFlag::Rounded);
    EXPECT_EQ(IniReadAppInt(kLineStyleKey, 0), 2);
    FntSetDefaultTextFont({"Arial", 8, FntStyle::Normal});
    GedToggleTextStyle(document, FntStyle::Bold);
    EXPECT_EQ(FntGetDefaultTextFont()->style, FntStyle::Bold);

    SymSelect(GrpAppendChild(graph, std::make_unique<SymLine>(GeoPoint{0, 0}, GeoPoint{8000, 2000})));
    GedToggleRouteStyle(document, LnkLineFlag::Routed);
    // Squaring a line that exists levels it at half its height, 1000, unlike a new line, which
    // stays at its start.
    EXPECT_EQ(Top().rect, (GeoRect{0, 1000, 8000, 1000}));
    GedSetArrows(document, GedArrows::Both);
    GedSetArrows(document, GedArrows::Start);
    EXPECT_TRUE(GedHasArrows(document, GedArrows::Start));
    EXPECT_FALSE(Top<SymPolyline>().Arrow(LnkPlace::End));
    // The line is routed at this point. The first toggle replaces that style with rounded, and the
    // second leaves no style.
    for (const LnkLineStyle wanted : {LnkLineStyle(LnkLineFlag::Rounded), LnkLineStyle()}) {
        GedToggleRouteStyle(document, LnkLineFlag::Rounded);
        EXPECT_EQ(Top<SymPolyline>().lineStyle, wanted);
    }

    GedDeselectAll(document);
    SymSelect(Box(0));
    GedToggleTextStyle(document, FntStyle::Italic);
    // Bold comes from the default font changed above; the toggle adds italic to it.
    EXPECT_EQ(Top().GetFont()->style, (FntStyles{FntStyle::Bold, FntStyle::Italic}));
    EXPECT_TRUE(GedHasJustification(document, kTextCentered));
    EXPECT_FALSE(GedHasJustification(document, GdcText::Center));
    GedToggleShadow(document);
    // With a symbol selected, the toggle changes that symbol and leaves the option for new ones
    // alone.
    EXPECT_TRUE(SymHasShadow(Top()) && !document.options.shadowNew);
}

TEST_F(EditingTest, ExportsAndImportsImages) {
    SymSelect(GrpAppendChild(graph, std::make_unique<SymBitmap>(GeoRect{0, 0, 900, 900}, SampleBitmap())));
    ASSERT_TRUE(GedExportImage(document, "C:\\A.BMP"));
    ASSERT_TRUE(GedImportImage(document, "C:\\A.BMP"));
    EXPECT_EQ(Top<SymBitmap>().bitmap, SampleBitmap());
    EXPECT_EQ(GrpGetSingleSelected(graph), &Top());

    SymSelect(Box(0));
    // A box has no bitmap to write, so the BMP export fails, but it can be recorded as a metafile.
    // The extension decides which is tried.
    EXPECT_FALSE(GedExportImage(document, "C:\\B.BMP"));
    ASSERT_TRUE(GedExportImage(document, "C:\\B.WMF"));
    ASSERT_TRUE(GedImportImage(document, "C:\\B.WMF"));
    EXPECT_NEAR(GeoRectWidth(Top<SymMetafile>().rect), 4000, 200);
}

TEST_F(EditingTest, ZoomsWithinLimitsAndRemembersFourViews) {
    const float& scale = document.view.scale;
    // Seven steps run into the limit. Going back starts at 200, so steps that changed nothing were
    // not remembered, and a fifth step back finds no view.
    for (int step = 0; step < 7; ++step) GrvZoomIn(viewport);
    EXPECT_EQ(scale, kMinScale);
    for (const float earlier : {200, 400, 800, 1600}) {
        EXPECT_TRUE(GrvPreviousView(viewport));
        EXPECT_EQ(scale, earlier);
    }
    EXPECT_FALSE(GrvPreviousView(viewport));

    const GeoRect half{0, 0, GeoRectWidth(document.view.visibleArea) / 2, 1000};
    GrvZoomToRect(viewport, half, GrvZoomLimit::None);
    EXPECT_NEAR(scale, 3200 / (2 * 0.95), 1);
    // The same rectangle with the default limit stops at the scale for 100 percent.
    GrvZoomToRect(viewport, half);
    EXPECT_EQ(scale, kScale100);
}

TEST_F(EditingTest, ThePageGridCoversTheDiagram) {
    const GeoRect page = viewport.pageRect;
    EXPECT_EQ(GrvPageRectAt(viewport, {}), page);
    EXPECT_FALSE(GrvPageRectAt(viewport, {900'000, 0}));
    Box(900'000);
    EXPECT_TRUE(GrvPageRectAt(viewport, {900'000, 0}));

    // The pages now reach out to the box at 900000, but drawing is confined to the area passed in
    // and produces three items.
    GrvDrawPageGrid(viewport, {0, 0, 2 * GeoRectWidth(page), page.y2 + 1});
    EXPECT_EQ(context.drawn.size(), 3u);
}

}  // namespace
}  // namespace qv
