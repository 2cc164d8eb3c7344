// The graph editor's window, worked with the real mouse.
#include "engine/diagram/document/sub_models.h"
#include "engine/diagram/symbols/grid.h"
#include "engine/diagram/symbols/object_symbols.h"
#include "support/recording_context.h"
#include "windows/diagram/style_dialogs.h"
#include "windows/support/dialog_driver.h"
#include "windows/support/plain_editor.h"

namespace qv {
namespace {

constexpr int kView = 0;  // The view's control id.

class EditorTest : public DialogTest {
protected:
    EditorTest() { driver.Settle(); }
    ~EditorTest() override { editor.Close(); }

    void Use(GedTool tool) { TbxSelectTool(editor.ToolBox(), static_cast<int32_t>(tool)); }
    void Run(int command) {
        SendMessageA(editor.Window(), WM_COMMAND, command, 0);
        driver.Settle();
    }
    void Drag(POINT from, POINT to) { driver.Drag(kView, from, to); }
    void Send(UINT message, POINT at, WPARAM keys = MK_LBUTTON) {
        SendMessageA(editor.ViewWindow(), message, keys, MAKELPARAM(at.x, at.y));
        UpdateWindow(editor.ViewWindow());
    }
    SymSymbol& Top() const { return *GrpList(graph).back(); }
    GeoRect Pixels(const SymSymbol& symbol) const {
        return GeoRectNormalize(GeoTransformRect(symbol.GetBounds(), document.view.logicalToDevice));
    }

    std::vector<uint32_t> Screen() const {
        const RECT client = WndGetClientRect(editor.ViewWindow());
        const BITMAPINFO info{{sizeof(BITMAPINFOHEADER), client.right, client.bottom, 1, 32, BI_RGB}};
        uint32_t* pixels = nullptr;
        const OwnedBitmap copy(
            CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&pixels), nullptr, 0));
        const OwnedDC memory(CreateCompatibleDC(nullptr));
        const SelectedObject selected(memory.Get(), copy.Get());
        BitBlt(memory.Get(), 0, 0, client.right, client.bottom, WindowDC(editor.ViewWindow()).Get(), 0, 0, SRCCOPY);
        return {pixels, pixels + client.right * client.bottom};
    }
    // Whatever was painted piece by piece must be what a whole repaint gives.
    bool ScreenIsClean() {
        driver.Settle();
        const std::vector<uint32_t> before = Screen();
        Run(IDM_REDISPLAY);
        return before == Screen();
    }

    GedWindow& editor = PlainEditor::Open();
    GedDocument& document = editor.Document();
    GrpGraph& graph = document.graph;
    DialogDriver driver{editor.Window()};
};

TEST_F(EditorTest, EachDrawingToolMakesItsSymbol) {
    GedSetSymbolTextEditor([](HWND, std::string_view) { return std::optional<std::string>("Some text"); });
    const ScopeExit reset([] { GedSetSymbolTextEditor(nullptr); });
    LONG x = 50;
    for (const TbxTool& tool : {tool::kText, tool::kLine, tool::kRectangle, tool::kEllipse, tool::kRoundRect,
                                tool::kPolyline, tool::kPolygon}) {
        Use(GedTool(tool.toolId));
        Drag({x, 200}, {x + 100, 260});
        if (editor.Mouse().Tracking()) driver.ClickAt(kView, {x, 260}, {}, 2);
        EXPECT_EQ(Top().Class().id, tool.option);
        EXPECT_EQ(Pixels(Top()), (GeoRect{x, 200, x + 100, 260})) << tool.option;
        EXPECT_TRUE(ScreenIsClean()) << tool.option;
        x += 130;
    }
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(EditorTest, EditsADiagramFromDrawingToDeleting) {
    EXPECT_FALSE(editor.StateOf(IDM_UNDO)->enabled) << "with nothing to undo";
    Use(GedTool::Rectangle);
    Drag({200, 200}, {300, 260});
    SymSymbol& a = Top();
    Drag({500, 300}, {600, 360});
    SymSymbol& b = Top();
    editor.OnToolSelected({.toolId = tool::kPolyline.toolId, .control = true});
    Drag({250, 230}, {550, 330});
    ASSERT_EQ(a.links.size(), 1u);
    const LnkSymbol& link = *a.links[0];

    Use(GedTool::Pointer);
    Drag({220, 220}, {220, 420});
    Drag({300, 460}, {340, 480});
    EXPECT_EQ(Pixels(a), (GeoRect{200, 400, 340, 480}));
    Send(WM_LBUTTONDOWN, {410, 385}, MK_LBUTTON | MK_CONTROL);
    Send(WM_MOUSEMOVE, {410, 150});
    Send(WM_LBUTTONUP, {410, 150}, 0);
    EXPECT_EQ(link.points.size(), 3u);
    EXPECT_TRUE(ScreenIsClean());

    Drag({150, 120}, {700, 600});
    Run(IDM_ALIGN_BOTTOM);
    EXPECT_EQ(Pixels(a).y2, Pixels(b).y2);
    Run(IDM_GROUP);
    EXPECT_EQ(graph.ChildCount(), 1u);
    Run(IDM_DELETE);
    EXPECT_TRUE(GrpList(graph).empty());
    EXPECT_FALSE(editor.StateOf(IDM_DELETE)->enabled);
    EXPECT_TRUE(ScreenIsClean());
    EXPECT_TRUE(editor.StateOf(IDM_UNDO)->enabled);
    Run(IDM_UNDO);
    EXPECT_FALSE(link.IsHidden());
    EXPECT_TRUE(ScreenIsClean());
    EXPECT_FALSE(editor.StateOf(IDM_UNDO)->enabled) << "one step only";

    Drag({220, 420}, {220, 440});
    EXPECT_TRUE(editor.StateOf(IDM_UNDO)->enabled);
    Run(IDM_DUPLICATE);
    EXPECT_FALSE(editor.StateOf(IDM_UNDO)->enabled) << "the move is committed";
}

TEST_F(EditorTest, ADragPastTheLeftEdgeMovesLeftAndScrolls) {
    Use(GedTool::Rectangle);
    Drag({200, 200}, {300, 260});
    Use(GedTool::Pointer);
    const int32_t before = Top().rect.x1;
    Drag({250, 230}, {-50, 230});
    const int32_t scrolled = GrvCentre(document.view).x;
    EXPECT_LT(scrolled, 0);
    EXPECT_NEAR(Top().rect.x1, before - 300 * 75 + scrolled, 150);
    EXPECT_TRUE(ScreenIsClean());
}

TEST_F(EditorTest, AnOutlineSurvivesScrollingAndGoesWithTheCapture) {
    const std::vector<uint32_t> blank = Screen();
    Use(GedTool::Ellipse);
    Send(WM_LBUTTONDOWN, {300, 300});
    Send(WM_MOUSEMOVE, {500, 400});
    EXPECT_TRUE(Screen() != blank);
    for (const int key : {VK_DOWN, VK_UP}) editor.OnKeyDown({static_cast<uint16_t>(key)});
    Send(WM_MOUSEMOVE, {550, 450});
    ReleaseCapture();
    EXPECT_TRUE(ScreenIsClean());
    Send(WM_LBUTTONUP, {550, 450}, 0);
    EXPECT_EQ(graph.ChildCount(), 0u);
}

TEST_F(EditorTest, TheScrollBarsReachAllOfTheDiagram) {
    const auto scroll = [&](UINT message, WPARAM how) {
        SendMessageA(editor.ViewWindow(), message, how, 0);
        driver.Settle();
        return GrvCentre(document.view);
    };
    EXPECT_NEAR(scroll(WM_VSCROLL, SB_LINEDOWN).y, -2000, 1);
    EXPECT_EQ(GetScrollPos(editor.ViewWindow(), SB_VERT), 20);
    EXPECT_NEAR(scroll(WM_VSCROLL, SB_LINEDOWN).y, -4000, 1);
    EXPECT_NEAR(scroll(WM_HSCROLL, MAKEWPARAM(SB_THUMBTRACK, 500)).x, 0, 1);
    EXPECT_NEAR(scroll(WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, -500)).x, -50'000, 1);
    EXPECT_NEAR(scroll(WM_HSCROLL, SB_RIGHT).x, kPlaneReach, 1);
    GrpAppendChild(graph, std::make_unique<SymRectangle>(GeoRect{890'000, 0, 900'000, 5000}));
    EXPECT_NEAR(scroll(WM_HSCROLL, SB_RIGHT).x, 900'000, 1);

    Run(IDM_SHOW_SCROLL_BARS);
    scroll(WM_HSCROLL, SB_LEFT);
    EXPECT_FALSE(editor.StateOf(IDM_SHOW_SCROLL_BARS)->checked);
}

TEST_F(EditorTest, ASubModelOffersToDetachAndClosesWithItsRoot) {
    MdlModel& subModel = SubCreate(document.model, MdlCreate<StockModel>());
    GedWindow& sub = PlainEditor::Open(&subModel);
    const HWND subWindow = sub.Window();
    EXPECT_EQ(&sub.Main(), &editor);
    StockShelf& shelf = ObjCreate<StockShelf>(document.model);
    SymSelect(
        GrpAddObjectSymbol(sub.Document().graph, shelf, std::make_unique<SymRectangle>(GeoRect{0, 0, 4000, 2000})));
    for (const int button : {IDCANCEL, IDOK}) {
        OnDialog([&](DialogDriver& question) {
            EXPECT_EQ(question.Caption(), " Confirm Deletion in a Sub-Model ");
            EXPECT_TRUE(question.IsChecked(IDC_DELETE_SYMBOLS_ONLY));
            question.Screenshot("confirm_deletion");
            question.Click(button);
        });
        EXPECT_EQ(GedDeleteSelection(sub, true), button == IDOK);
    }
    GedUndoClearAll(document);
    EXPECT_FALSE(MdlHasOwnObject(subModel, shelf) || shelf.IsDeleted());
    sub.Close();
    EXPECT_FALSE(IsWindow(subWindow));

    GedWindow& root = PlainEditor::Open();
    const HWND child = PlainEditor::Open(&SubCreate(root.Document().model, MdlCreate<StockModel>())).Window();
    root.Close();
    EXPECT_FALSE(IsWindow(child));
}

TEST_F(EditorTest, ThePopupMenuFitsItsSymbol) {
    const auto itemsOf = [](const SymSymbol& symbol) {
        const OwnedMenu menu = GedLoadMenu("GedPopup");
        GedPrunePopupMenu(GetSubMenu(menu.Get(), 0), symbol);
        std::vector<int> kept;
        for (const int id : {IDM_MODIFY_TEXT, IDM_NORMAL_SIZE, IDM_PEN_DASH_DOT_DOT, IDM_ARROW_NONE, IDM_ROUTE_ROUNDED,
                             IDM_TEXT_MIDDLE, IDM_TEXT_COLOR, IDM_MAKE_VERTICAL, IDM_ARRANGE_SYMBOLS,
                             IDM_ARRANGE_ATTACH_POINTS, IDM_FLIP_HORIZONTAL}) {
            if (GetMenuState(menu.Get(), id, MF_BYCOMMAND) != static_cast<UINT>(-1)) kept.push_back(id);
        }
        return kept;
    };
    SymRectangle box({0, 0, 100, 100});
    EXPECT_EQ(itemsOf(box), (std::vector{IDM_MODIFY_TEXT, IDM_NORMAL_SIZE, IDM_PEN_DASH_DOT_DOT, IDM_TEXT_MIDDLE,
                                         IDM_TEXT_COLOR, IDM_ARRANGE_SYMBOLS, IDM_FLIP_HORIZONTAL}));
    EXPECT_EQ(itemsOf(LnkSymbol(box, box, {})),
              (std::vector{IDM_PEN_DASH_DOT_DOT, IDM_ARROW_NONE, IDM_ROUTE_ROUNDED, IDM_TEXT_COLOR, IDM_MAKE_VERTICAL,
                           IDM_ARRANGE_ATTACH_POINTS, IDM_FLIP_HORIZONTAL}));
}

TEST_F(EditorTest, TheToolBoxAndTheRightButtonWorkByMouse) {
    const auto clickTool = [&](int column, int row, int times) {
        POINT at{14 + 26 * column, 14 + 26 * row};
        MapWindowPoints(editor.ToolBox(), editor.ViewWindow(), &at, 1);
        driver.ClickAt(kView, at, {}, times);
    };
    clickTool(4, 1, 1);
    Drag({300, 300}, {400, 360});
    ASSERT_EQ(graph.ChildCount(), 1u);
    Send(WM_RBUTTONDOWN, {350, 330}, MK_RBUTTON);
    Send(WM_RBUTTONUP, {350, 330}, 0);
    EXPECT_EQ(editor.Mouse().Tool(), GedTool::Pointer);

    Send(WM_RBUTTONDOWN, {350, 330}, MK_RBUTTON);
    PostMessageA(editor.Window(), WM_CHAR, 'w', 0);
    Send(WM_RBUTTONUP, {350, 330}, 0);
    driver.Settle();
    EXPECT_TRUE(SymHasShadow(Top()));

    clickTool(2, 0, 2);
    EXPECT_TRUE(GrpList(graph).empty());
    EXPECT_EQ(editor.Mouse().Tool(), GedTool::Pointer);
}

TEST_F(EditorTest, TheFontsDialogNeedsASize) {
    OnDialog([](DialogDriver& fonts) {
        EXPECT_TRUE(fonts.IsChecked(IDC_FONTS_NORMAL));
        EXPECT_EQ(fonts.Text(IDC_FONTS_SIZE), "8");
        fonts.SetText(IDC_FONTS_SIZE, "0");
        fonts.Click(IDOK);
        EXPECT_TRUE(fonts.IsOpen());
        fonts.SetText(IDC_FONTS_SIZE, "18");
        for (const int id : {IDC_FONTS_UNDERLINE, IDC_FONTS_NORMAL, IDC_FONTS_BOLD, IDC_FONTS_ITALIC}) fonts.Click(id);
        EXPECT_FALSE(fonts.IsChecked(IDC_FONTS_NORMAL));
        fonts.Screenshot("fonts");
        fonts.Click(IDOK);
    });
    const std::string face = FntGetFirstFace();
    EXPECT_EQ(GedFontsDialog(editor.Window(), FntSpec{FntFaceName(face), 8}),
              (FntSpec{FntFaceName(face), 18, {FntStyle::Bold, FntStyle::Italic}}));
}

void AddArrowSamples(GrpGraph& graph) {
    for (int32_t style = 0; style < kArrowStyleCount; ++style) {
        const GeoPoint start{-30'000 + style % 6 * 10'000, -4000 - style / 6 * 6000};
        auto& line =
            GrpAppendChild(graph, std::make_unique<SymPolyline>(LnkPointList{start, start + GeoPoint{8000, -3000}}));
        LnkSetLineStyle(line, LnkLineStyle::FromBits(style % 3));
        SymSetPenStyle(line, GdiPenStyle(1 + style % 5));
        for (const LnkPlace end : {LnkPlace::Start, LnkPlace::End}) LnkSetArrow(line, end, style);
    }
}

void AddFigureSamples(GedDocument& document) {
    GrpGraph& graph = document.graph;
    auto next = [index = 0]() mutable {
        const GeoRect place = GeoRectOffset({-30'000, 1000, -23'000, 5000}, index % 6 * 10'000, index / 6 * 9000);
        return ++index, place;
    };
    GrpAppendChild(graph, std::make_unique<SymText>(next(), "Free text\r\nin two lines"));
    SymSetText(GrpAppendChild(graph, std::make_unique<SymOval>(next())), "Oval");
    SymSymbol& box = GrpAppendChild(graph, std::make_unique<SymRectangle>(next()));
    SymSetText(box, "Rectangle");
    SymSetShadow(box);
    SymSelect(GrpAppendChild(graph, std::make_unique<SymBitmap>(next(), SampleBitmap())));
    GrpAppendChild(graph, std::make_unique<SymMetafile>(next(), SamplePicture()));
    const GeoRect corner = next();
    GrpAppendChild(graph, std::make_unique<SymLine>(GeoRectFirstCorner(corner), GeoRectSecondCorner(corner)));
    auto& grid = GrpAppendChild(graph, std::make_unique<SymGrid>(&document.view, next()));
    for (const char* title : {"First", "Second"}) SymGridInsertColumn(grid, title, 5000);
    GrpAppendChild(graph,
                   std::make_unique<SymPolygon>(LnkPointList{{-12'000, 10'000}, {-4000, 10'000}, {-8000, 15'000}}));
    SymSymbol& ellipse = GrpAppendChild(graph, std::make_unique<SymEllipse>(GeoRect{2000, 10'000, 9000, 14'000}));
    SymSetText(ellipse, "Ellipse");
    SymSetBrush(ellipse, GdiGetBrush(GdiBrushStyle::Solid, 0xFFF3B0));
    LnkSymbol& link = GrpInsertLink(graph, std::make_unique<LnkSymbol>(box, ellipse, LnkPointList{}));
    LnkSetArrow(link, LnkPlace::End, kArrowFilled);
    LnkSetLabel(document.view, link, LnkPlace::Middle, "label");
    SymMoveCenterTo(GrpAppendChild(graph, SymCreateTitle(document)), {22'000, 13'000});
}

TEST_F(EditorTest, EveryKindOfSymbolMovesWithoutTracesAtAnyScale) {
    AddFigureSamples(document);
    AddArrowSamples(graph);
    for (const auto& [command, name] :
         {std::pair{IDM_SCALE_25, "25"}, {IDM_ACTUAL_SIZE, "100"}, {IDM_SCALE_400, "400"}}) {
        Run(command);
        driver.Screenshot(std::string("diagram_") + name);
        SymEach(GrpList(graph), [&](SymSymbol& symbol) {
            SymSelect(symbol);
            SymMove(symbol, {310, 170});
            driver.Settle();
            SymDeselect(symbol);
            SymMove(symbol, {-310, -170});
            driver.Settle();
        });
        EXPECT_TRUE(ScreenIsClean()) << name;
    }
}

}  // namespace
}  // namespace qv
