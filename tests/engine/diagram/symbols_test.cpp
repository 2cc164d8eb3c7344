/*
 * Exercises the diagram's symbols together with the objects behind them: links, synonyms, groups,
 * undo, grids, saving and sub-models. The fixture builds tables and references in a document, and
 * the tests then change the graph and check both the symbols and the model. Deletion has two
 * stages, which several tests rely on: beginning the operation hides things and can be undone, and
 * clearing the undo destroys them. Handles show the difference, since they turn empty once their
 * target is destroyed. The reading tests feed hand-made rows to the file reader to see which
 * symbols survive.
 */
#include "engine/pdm/symbols.h"
#include "engine/diagram/document/sub_models.h"
#include "engine/diagram/files/sections.h"
#include "engine/diagram/symbols/arrange.h"
#include "engine/diagram/symbols/grid.h"
#include "engine/diagram/symbols/object_symbols.h"
#include "engine/diagram/symbols/synonyms.h"
#include "engine/pdm/references.h"
#include "support/pdm_document.h"
#include "support/test_host.h"

namespace qv {
namespace {

constexpr int kPolylineClass = 7;
constexpr int kLinkClass = 18;

// Tables stand in for any model's objects.
class Diagram : public HostTest, public PdmDesk {
protected:
    Diagram() {
        InstallDefinitions(host);
        UseSqlite();
        PdmSetAutoMigrFkey(true);
    }

    template <typename T, typename... Arguments>
    T& Add(Arguments&&... arguments) {
        return GrpAddSymbol(graph, std::make_unique<T>(std::forward<Arguments>(arguments)...));
    }

    SymRectangle& Box(int32_t x, int32_t y = 0) { return Add<SymRectangle>(GeoRect{x, y, x + 4000, y + 2000}); }

    SymSymbol& Table(std::string_view code, int32_t x) {
        return PdmAddTableSymbol(document, graph, db.Table(code).Key(StrCat(code, "_ID")), {x, 0});
    }

    // Routes from centre to centre. The arguments go child first, but the finished link starts at
    // the parent, as the synonym test shows.
    LnkSymbol& Refer(SymSymbol& child, SymSymbol& parent) {
        const LnkPointList route{GeoRectCenter(child.rect), GeoRectCenter(parent.rect)};
        return *document.CreateLinkSymbol(child, parent, route, PdmReferenceSymbol::theClass.id);
    }

    // Placed 30000 above its original, so the two do not overlap.
    SymSymbol& Synonym(SymSymbol& of) {
        return GrpAppendChild(graph, SymCreateSynonym(document, of, GeoRectOffset(of.rect, 0, 30000)));
    }

    // Moves the members: removing one from its parent hands over its ownership, and the group
    // takes it. Members may come from different parents.
    GrpGroup& Group(const SymList& members) {
        auto& group = Add<GrpGroup>();
        SymEach(members, [&](SymSymbol& member) { GrpAddSymbol(group, member.Parent()->Remove(member)); });
        return group;
    }

    // A failed assertion here leaves this helper alone, and the calling test carries on.
    void Reopen(PdmDesk& other) {
        document.model.path = "C:\\D.PDM";
        ASSERT_TRUE(PdmSaveFile(document));
        ASSERT_TRUE(PdmLoadFile(other.document, document.model.path));
    }

    // Reads rows of SID, TSYM, CSID, SID1, SID2, SARR, NBPT and LSPT.
    bool ReadRows(std::string_view rows) {
        // Puts the rows into a small table file with one value to a line, made by turning spaces
        // into line breaks. The values themselves must therefore contain no spaces.
        FilStream stream(
            StrCat("/BEGIN_TABLE VXTSYMB\nSID N8\nTSYM N5\nCSID N8\nSID1 N8\nSID2 N8\nSARR N5\nNBPT N8\n"
                   "LSPT BIN\n/BEGIN_DATA VXTSYMB\n",
                   StrReplaceAll(rows, " ", "\n"), "\n/END_TABLE VXTSYMB\n"));
        // New maps for each call, so ids from one set of rows mean nothing in the next.
        OidMaps maps;
        return DgsReader(document, maps, DgsMode::Open).ReadDiagram(stream);
    }

    GrpGraph& graph = document.graph;
};

TEST_F(Diagram, LinksFollowTheirEndsAndUndoPutsEverythingBack) {
    SymSymbol& left = Box(0);
    auto& link = Add<LnkSymbol>(left, Box(20000), LnkPointList{});
    LnkSetArrow(link, LnkPlace::Start, kArrowFilled);
    LnkSetLineStyle(link, LnkLineFlag::Routed);
    const LnkPointList straight = link.points;
    // The points run from centre to centre, but the arrow sits where the line leaves the box, at
    // its right edge.
    EXPECT_EQ(link.Arrow(LnkPlace::Start)->tip, (GeoPoint{4000, 1000}));

    EXPECT_FALSE(GedUndoApply(document)) << "nothing has begun";
    // Has to come before the move, because it records the state that Undo returns to.
    GedUndoBegin(document, GedUndoOp::Move, {&left});
    SymMove(left, {0, 9000});
    EXPECT_EQ(link.points.front(), (GeoPoint{2000, 10000}));
    // The centres are no longer level, so the squared route needs extra corners.
    EXPECT_GT(link.points.size(), 2U);

    ASSERT_TRUE(GedCanUndo(document));
    EXPECT_TRUE(GedUndoApply(document));
    EXPECT_EQ(left.rect, (GeoRect{0, 0, 4000, 2000}));
    EXPECT_EQ(link.points, straight);
    // One step stays one step: a second Undo succeeds and changes nothing.
    EXPECT_FALSE(GedCanUndo(document));
    // No operation was begun for this move, so the second Undo has nothing to take back and the
    // box stays 500 higher.
    SymMove(left, {0, 500});
    EXPECT_TRUE(GedUndoApply(document));
    EXPECT_EQ(left.rect, (GeoRect{0, 500, 4000, 2500}));
}

TEST_F(Diagram, ASelectedSymbolIsHitBeforeOneAboveIt) {
    SymSymbol& lower = Box(0);
    SymSymbol& upper = Box(1000);
    const GeoPoint shared{2500, 700};
    EXPECT_EQ(GrpHitTest(nullptr, graph, shared)->symbol, &upper);
    SymSelect(lower);
    EXPECT_EQ(GrpHitTest(nullptr, graph, shared)->symbol, &lower);
    // The point is 30 outside the corner in both directions; with a view given, it still counts as
    // the handle.
    EXPECT_EQ(GrpHitTest(&document.view, graph, {-30, 2030})->handle, static_cast<int>(GeoHandle::TopLeft));
    // A protected symbol cannot be hit and neither can a hidden one, so nothing is left at the
    // shared point.
    SymProtect(lower);
    SymHide(upper);
    EXPECT_FALSE(GrpHitTest(nullptr, graph, shared));
}

TEST_F(Diagram, ADeletionCanBeUndoneUntilTheNextOperation) {
    const Handle<SymSymbol> parent = &Table("A", 0);
    const Handle<LnkSymbol> link = &Refer(Table("B", 30000), *parent);
    const Handle<ObjHeader> table = parent->object;

    // Beginning a delete operation also carries it out. The symbols are hidden and the objects
    // marked, and both stay in memory for Undo. The link goes too, because its parent table goes.
    GedUndoBegin(document, GedUndoOp::DeleteWithObjects, {parent});
    EXPECT_TRUE(table->IsDeleted() && link->IsHidden());
    GedUndoApply(document);
    EXPECT_FALSE(table->IsDeleted() || link->IsHidden() || link->object->IsDeleted());

    GedUndoBegin(document, GedUndoOp::DeleteWithObjects, {link});
    GedUndoClearAll(document);
    EXPECT_FALSE(link);
    // With the reference gone, B is left with its own key and no column from A.
    EXPECT_EQ(db.Describe("B"), "B_ID<pk>");

    // The symbol goes along with the group that holds it. The table survives without a main
    // symbol.
    GedUndoBegin(document, GedUndoOp::DeleteSymbolsOnly, {&Group({parent})});
    GedUndoClearAll(document);
    EXPECT_TRUE(table && !parent && !table->mainSymbol);
}

TEST_F(Diagram, ASynonymTakesOverTheLinksAndTheObjectOfItsHead) {
    SymSymbol& head = Table("A", 0);
    LnkSymbol& link = Refer(Table("B", 30000), head);
    SymSymbol& second = Synonym(head);
    SymSymbol& third = Synonym(second);
    const Handle<ObjHeader> table = head.object;
    EXPECT_EQ(SymAppendSynonymNumber("A", third), "A : 3");

    // Deleting with objects spares the table as long as another synonym shows it. The link passes
    // to the second symbol, and the third moves up to number 2.
    GedUndoBegin(document, GedUndoOp::DeleteWithObjects, {&head});
    EXPECT_EQ(link.Start(), &second);
    EXPECT_EQ(SymSynonymNumber(third), 2);
    GedUndoClearAll(document);
    ASSERT_TRUE(table);
    EXPECT_EQ(table->mainSymbol.Get(), &second);

    // These are the last symbols of the table, so now it goes as well, and the link with it. What
    // remains in the graph is B.
    GedUndoBegin(document, GedUndoOp::DeleteWithObjects, {&second, &third});
    GedUndoClearAll(document);
    EXPECT_FALSE(table);
    EXPECT_EQ(graph.ChildCount(), 1U);
}

TEST_F(Diagram, AlignsAndCoversItselfWithPages) {
    SymSymbol& small = Box(0);
    SymSymbol& wide = Add<SymEllipse>(GeoRect{10000, 5000, 30000, 6000});
    GrpSelect(GrpList(graph));
    // Stretch spreads both symbols over their joint width, 0 to 30000. High lines up the tops at
    // 6000, so the small box rises to 4000..6000 and keeps its height.
    GrpAlignSelection(graph, GrpAlign::Stretch, GrpAlign::High);
    constexpr int32_t kRounding = 4;  // Extents count both edges, and scaling magnifies that.
    EXPECT_NEAR(small.rect.x1, 0, kRounding);
    EXPECT_NEAR(small.rect.x2, 30000, kRounding);
    EXPECT_EQ(std::pair(small.rect.y1, small.rect.y2), std::pair(4000, 6000));
    EXPECT_EQ(wide.rect, (GeoRect{0, 5000, 30000, 6000}));

    const GeoRect page{-9000, -10000, 11000, 10000};
    const GrpPageGrid pages = GrpPageGridBounds(page, graph, GrpScope::All);
    // The diagram ends at x = 30000 and the first page at 11000, so a second column is needed.
    // Rows and columns count from 1.
    EXPECT_EQ(std::pair(pages.rows, pages.columns), std::pair(1, 2));
    EXPECT_EQ(GrpPageRect(pages, page, 1, 2), (GeoRect{11000, -10000, 31000, 10000}));
}

TEST_F(Diagram, AGridColumnKeepsItsLeastWidthAndPushesItsNeighbours) {
    auto& grid = Add<SymGrid>(nullptr, GeoRect{0, 0, 1, 9000});
    // With inclusive edges 5001 spans 5000 units, so the columns meet at 5000 and end at 10000.
    SymGridInsertColumn(grid, "A", 5001);
    SymGridInsertColumn(grid, "B", 5001);
    // The full 3000 would take the column below its least width. The result is the change really
    // made, -2000; the second column moves along and the grid ends at 8000.
    EXPECT_EQ(SymGridResizeColumn(grid, 0, -3000, true), -2000);
    EXPECT_EQ(grid.GetBounds(), (GeoRect{0, 0, 8000, 9000}));
    EXPECT_EQ(grid.HitTest(&document.view, {3000, 2500}).value().part, 2);
    // A point inside a column misses, while the moved border at x = 3000 is hit.
    EXPECT_FALSE(grid.HitTest(&document.view, {1500, 2500}));
}

TEST_F(Diagram, EveryKindOfSymbolIsSavedAndReopenedEqual) {
    SymSymbol& box = Box(0);
    SymSetText(box, "two\r\nlines");
    SymSetPen(box, GdiGetPen(GdiPenStyle::Dash, 0x123456, 2));
    SymSetBrush(box, GdiGetBrush(GdiBrushStyle::Hatched, 0x654321, 3));
    SymSetShadow(box);
    Add<SymText>(GeoRect{0, 5000, 900, 5900}, "note", FntGetFont({"Courier New", 14, FntStyle::Bold}));
    SymHide(Add<SymLine>(GeoPoint{9, 8}, GeoPoint{1, 2}));
    Add<SymPolygon>(LnkPointList{{0, 0}, {900, 0}, {0, 900}});
    Add<SymBitmap>(GeoRect{0, 0, 500, 500}, SampleBitmap());
    Add<SymMetafile>(GeoRect{0, 0, 500, 500}, SamplePicture());
    GrpAppendChild(graph, SymCreateTitle(document));
    // Goes through all the arrow styles and rotates through the three places on a line. The start
    // points differ in height, which keeps the lines apart.
    for (int32_t style = 0; style < kArrowStyleCount; ++style) {
        LnkSetArrow(Add<SymPolyline>(LnkPointList{{0, style * 900}, {9000, 0}}), kLnkPlaces[style % 3], style);
    }
    // The link is in a group that is written before one of its ends.
    SymSymbol& oval = Add<SymOval>(GeoRect{0, 0, 900, 900});
    GrpGroup& group = Group({&Group({&oval})});
    GrpInsertLink(group,
                  std::make_unique<LnkSymbol>(oval, Add<SymEllipse>(GeoRect{5000, 0, 6000, 900}), LnkPointList{}));

    SymSymbol& parent = Table("A", 0);
    GrpSelect(
        {&parent, &Synonym(parent), &Refer(Table("B", 30000), parent), ObjFindSymbolInGraph(db.Table("B"), graph)});
    MdlModel& subModel = SubCreate(document.model, document.NewModel());
    PdmDocument subDocument(document, subModel, {context});
    SubCopyDiagram(subDocument, document, false);
    // Two tables and one reference: the synonym shows a table that is already counted.
    EXPECT_EQ(MdlList(subModel).Count(), 3U);
    GedSetPrintScale(document, 1.5F);

    PdmDesk other;
    Reopen(other);
    EXPECT_FALSE(MdlIsModified(other.document.model));
    EXPECT_EQ(other.document.printScale, 1.5F);
    // Draws all the graphs of a model, sub-models included, and reduces the result to values that
    // can be compared. Sorting takes the drawing order out of the comparison. The list is cleared
    // first because the context keeps what was drawn earlier.
    const auto drawing = [](PdmDesk& desk) {
        desk.context.drawn.clear();
        for (const GrpGraph* each : GrpAllGraphs(desk.document.model)) SymDraw(desk.document.view, *each);
        std::vector<std::tuple<DrawnKind, int32_t, int32_t, std::string, GdiPenSpec, GdiBrushSpec>> shapes;
        for (const Drawn& d : desk.context.drawn)
            shapes.emplace_back(d.kind, d.rect.x1, d.rect.y2, d.text, d.tools.pen, d.tools.brush);
        std::ranges::sort(shapes);
        return shapes;
    };
    EXPECT_TRUE(drawing(other) == drawing(*this));
    EXPECT_TRUE(other.context.HasText("A : 2"));
    // Compares the number of symbols as well, members of groups included, since one that leaves no
    // trace in the drawing would not be missed above.
    EXPECT_EQ(GrpListDeep(other.document.graph).size(), GrpListDeep(graph).size());
}

TEST_F(Diagram, DamagedRowsAreDroppedAndTheRestIsRead) {
    // 32 hex digits, 16 for each point.
    const std::string twoPoints(32, '0');
    EXPECT_TRUE(ReadRows(StrCat("1 7 0 0 0 99 2 ", twoPoints,    // An arrow style that does not exist.
                                " 2 7 0 0 0 0 3 ", twoPoints,    // Fewer points than it says.
                                " 3 7 0 0 0 0 -1 ", twoPoints,   //
                                " 4 2 1 0 0 0 0 00",             // In a "group" that is a line.
                                " 5 18 0 1 77 0 2 ", twoPoints,  // An end that never comes.
                                " 6 289 0 0 0 0 0 00")));        // A table without its object.
    // Only the first row survives, with its arrow style set back to 0. Reading still succeeds, so
    // one damaged row does not cost the user the file.
    ASSERT_EQ(graph.ChildCount(), 1U);
    EXPECT_EQ(LnkGetArrowStyle(*SymCast<SymPolyline>(&graph.Children().front()), LnkPlace::Start), 0);
}

// Links may end at links that come later, to any depth; links that wait for each other in a circle never come.
TEST_F(Diagram, LinksThatEndAtLaterLinksAreReadAndACircleIsDropped) {
    // Deep enough that resolving the links by recursion, one call for each, could exhaust the
    // stack.
    constexpr int kChain = 20000;
    const std::string twoPoints(32, '0');
    std::string rows;
    const auto add = [&](int id, int classId, int start, int end) {
        for (const int number : {id, classId, 0, start, end, 0, 2}) rows += std::to_string(number) + " ";
        rows += twoPoints + " ";
    };
    for (int id = kChain; id > 10; --id) add(id, kLinkClass, id - 1, 1);  // Each from the one after it, to line 1.
    add(10, kLinkClass, 1, 2);
    add(1, kPolylineClass, 0, 0);
    add(2, kPolylineClass, 0, 0);
    // Links 3 and 4 wait for each other and link 5 waits for itself, so none of the three can be
    // built.
    add(3, kLinkClass, 4, 1);
    add(4, kLinkClass, 3, 1);
    add(5, kLinkClass, 5, 5);
    // The trailing space would turn into an empty line in the table.
    rows.pop_back();
    ASSERT_TRUE(ReadRows(rows));
    // Two lines, the links 11 to 20000 and link 10: 19993 symbols.
    ASSERT_EQ(graph.ChildCount(), 2U + kChain - 9);

    for (SymSymbol& symbol : graph.Children()) {
        if (symbol.AsLink()) continue;
        SymDestroy(symbol);  // Line 1, and every link.
        // The loop must stop here, because destroying the symbol has removed others from the list
        // it walks through.
        break;
    }
    EXPECT_EQ(graph.ChildCount(), 1U);
}

TEST_F(Diagram, DeletingASubModelKeepsItsObjects) {
    SymSelect(Table("A", 0));
    const Handle<MdlModel> subModel = &SubCreate(document.model, document.NewModel());
    {
        PdmDocument subDocument(document, *subModel, {context});
        SubCopyDiagram(subDocument, document, true);
    }
    // Passing true moves the selected symbols out of the main diagram; the saving test passes
    // false and keeps them there.
    EXPECT_EQ(graph.ChildCount(), 0U);
    SubDelete(*subModel);
    EXPECT_FALSE(subModel);
    EXPECT_EQ(db.Describe("A"), "A_ID<pk>");
}

}  // namespace
}  // namespace qv
