// The query editor over a view of two joined tables, worked through its builder.
#include "windows/query/editor.h"
#include "engine/pdm/view_tables.h"
#include "support/definitions.h"
#include "support/pdm_document.h"
#include "windows/gdi/system_fonts.h"
#include "windows/modelkit/model_ids.h"
#include "windows/pdm/dialog_ids.h"
#include "windows/pdm/extensions.h"
#include "windows/query/builder.h"
#include "windows/query/query_ids.h"
#include "windows/shell/app_state.h"
#include "windows/support/dialog_driver.h"
#include "windows/support/dialog_layout.h"

namespace qv {
namespace {

class QueryEditorTest : public DialogTest {
protected:
    QueryEditorTest() {
        PdmBuilder db(shop.Root());
        db.Table("CUSTOMER").Key("ID").Column("NAME");
        db.Table("ORDERS").Key("NUM");
        PdmReference& reference = db.Reference("CUSTOMER", "ORDERS");
        shop.PlaceMissingSymbols(true);
        view = &PdmVwCreateInDiagram(shop.Document(), ObjList<>{reference.Parent(), reference.Child(), &reference});
        MdlSetModifiedTree(shop.Root(), false);
    }
    ~QueryEditorTest() override {
        for (HWND editor : Editors()) DestroyWindow(editor);
        shop.Close();
    }

    PdmEditorState& NewWindow() {
        OnDialog([](DialogDriver& dialog) {
            dialog.Choose(IDC_TARGET_DBMS, "SQLite");
            dialog.Click(IDOK);
        });
        return static_cast<PdmEditorState&>(*KitNewModelWindow(PdmEditorState::kDocOps));
    }

    static std::vector<HWND> Editors() {
        std::vector<HWND> editors;
        for (HWND window = FindWindowA(QryEditorState::kClassName, nullptr); window;
             window = FindWindowExA(nullptr, window, QryEditorState::kClassName, nullptr)) {
            editors.push_back(window);
        }
        return editors;
    }

    // The builder is a dialog without a script.
    QryEditorState& Open(PdmEditorState& window, PdmView& edited) {
        if (!ignoring_) IgnoreDialogs();
        ignoring_ = true;
        const std::vector<HWND> before = Editors();
        PdmExtensions().openQueryEditor(window.Document(), edited);
        for (HWND editor : Editors()) {
            if (std::ranges::find(before, editor) != before.end()) continue;
            // Without a frame the window is made hidden.
            SetWindowPos(editor, HWND_TOP, 0, 0, 900, 600, SWP_SHOWWINDOW);
            return *WndGetInstance<QryEditorState>(editor);
        }
        ADD_FAILURE() << "no editor opened";
        std::abort();
    }

    static DialogDriver Builder(const QryEditorState& editor) { return DialogDriver(editor.Builder()->Window()); }

    static std::string Texts(const QryEditorState& editor) {
        return StrSqueezeBlanks(QryBuildSelectText(editor.query));
    }

    bool Start() {
        InstallDefinitions(host);
        return DspInit() && FntStartup() && PdmRegisterEditorClass() && QryRegisterEditorClass();
    }

    bool started = Start();
    PdmEditorState& shop = NewWindow();
    PdmView* view = nullptr;

private:
    bool ignoring_ = false;
};

TEST_F(QueryEditorTest, EditsACopyWhileTheModelWaits) {
    QryEditorState& editor = Open(shop, *view);
    const DialogDriver builder = Builder(editor);
    EXPECT_EQ(WndGetText(editor.Window()), StrCat(" Query Definition of the View '", view->Code(), "' "));
    EXPECT_FALSE(IsWindowEnabled(shop.Window()));
    EXPECT_EQ(editor.Builder()->CurrentPage(), PAGE_QRY_COLUMNS);
    EXPECT_EQ(builder.Items(IDC_QRY_COLUMN_CHOICES),
              (std::vector<std::string>{"*", "CUSTOMER.*", "CUSTOMER.ID", "CUSTOMER.NAME", "ORDERS.*", "ORDERS.NUM",
                                        "ORDERS.ID"}));
    EXPECT_EQ(editor.Document().graph.ChildCount(), 3U);
    const QryStream original = view->query;

    // An alias on the Tables page qualifies the columns on the others.
    editor.Builder()->SelectPage(PAGE_QRY_TABLES);
    builder.ClickItem(IDC_QRY_TABLE_ROWS, 0);
    builder.SetText(IDC_QRY_TABLE_ALIAS, "C");
    builder.Click(IDC_QRY_TABLE_MODIFY);
    SendMessageA(editor.Window(), WM_COMMAND, IDM_QRY_PAGE_COLUMNS, 0);
    EXPECT_EQ(builder.Items(IDC_QRY_COLUMN_CHOICES)[2], "C.ID");
    EXPECT_EQ(Texts(editor), "select C.ID, C.NAME, ORDERS.NUM from CUSTOMER C, ORDERS where C.ID = ORDERS.ID");
    EXPECT_TRUE(editor.StateOf(IDM_QRY_PAGE_COLUMNS)->checked);

    // Unpicking a column takes its row away; Delete deletes nothing.
    builder.ClickItem(IDC_QRY_COLUMN_CHOICES, 3);
    SendMessageA(editor.Window(), WM_COMMAND, IDM_DELETE, 0);
    SendMessageA(editor.Window(), WM_COMMAND, IDM_QRY_PAGE_WHERE, 0);
    EXPECT_EQ(Texts(editor), "select C.ID, ORDERS.NUM from CUSTOMER C, ORDERS where C.ID = ORDERS.ID");
    EXPECT_EQ(editor.Document().graph.ChildCount(), 3U);
    builder.Screenshot("query_builder_where");

    Answer(MsgAnswer::No);  // Closing by the close box asks first.
    SendMessageA(editor.Window(), WM_CLOSE, 0, 0);
    ASSERT_EQ(TakeBoxes(), BoxIds{26025});
    ASSERT_TRUE(IsWindow(editor.Window()));
    builder.Click(IDCANCEL);
    builder.Settle();
    EXPECT_TRUE(Editors().empty());
    EXPECT_TRUE(IsWindowEnabled(shop.Window()));
    EXPECT_EQ(view->query, original);
    EXPECT_FALSE(MdlIsModified(shop.Root()));
}

TEST_F(QueryEditorTest, OkGivesTheViewTheQuery) {
    QryEditorState& editor = Open(shop, *view);
    const DialogDriver builder = Builder(editor);
    editor.Builder()->SelectPage(PAGE_QRY_WHERE);
    builder.SetText(IDC_QRY_WHERE_EXPRESSION1, "ORDERS.NUM");
    builder.Choose(IDC_QRY_WHERE_OPERATOR, ">");
    builder.SetText(IDC_QRY_WHERE_EXPRESSION2, "'x  and y'");
    builder.Click(IDC_QRY_WHERE_AND);
    builder.Click(IDC_QRY_WHERE_OPEN);
    builder.Click(IDC_QRY_WHERE_CLOSE);
    builder.Click(IDC_QRY_WHERE_ADD);
    EXPECT_EQ(builder.Text(IDC_QRY_WHERE_CONNECTOR), "and (");
    builder.Click(IDOK);
    builder.Settle();
    EXPECT_TRUE(Editors().empty());
    EXPECT_EQ(PlainLines(QryBuildSelectText(view->query)),
              "select CUSTOMER.ID, CUSTOMER.NAME, ORDERS.NUM\nfrom CUSTOMER, ORDERS\nwhere CUSTOMER.ID = ORDERS.ID\n"
              "and ( ORDERS.NUM > 'x  and y' )");
    EXPECT_TRUE(MdlIsModified(shop.Root()));
    EXPECT_TRUE(IsWindowEnabled(shop.Window()));
}

TEST_F(QueryEditorTest, WidensByTheWholeDifferenceHoweverItIsDragged) {
    QryEditorState& editor = Open(shop, *view);
    const HWND dialog = editor.Builder()->Window();
    RECT client;
    GetClientRect(dialog, &client);
    const auto widths = [&](int width) {
        SetWindowPos(dialog, nullptr, 0, 0, width, client.bottom, SWP_NOMOVE | SWP_NOZORDER);
        RECT list;
        GetWindowRect(GetDlgItem(dialog, IDC_QRY_COLUMN_CHOICES), &list);
        return std::pair(list.right - list.left, GetDlgItem(dialog, IDC_QRY_WHERE_CLOSING));
    };
    const int wide = client.right + 200;
    const int choiceWidth = widths(wide).first;
    RECT closingAtOnce;
    GetWindowRect(GetDlgItem(dialog, IDC_QRY_WHERE_CLOSING), &closingAtOnce);
    widths(client.right);
    for (int width = client.right; width <= wide; width += 3) widths(width);
    widths(wide);
    EXPECT_EQ(widths(wide).first, choiceWidth);
    RECT closingBySteps;
    GetWindowRect(GetDlgItem(dialog, IDC_QRY_WHERE_CLOSING), &closingBySteps);
    EXPECT_EQ(closingBySteps.left, closingAtOnce.left);
    RECT templateList{0, 0, 88, 0};
    MapDialogRect(dialog, &templateList);
    EXPECT_EQ(choiceWidth, templateList.right + wide - editor.Builder()->TemplateSize().cx);
}

TEST_F(QueryEditorTest, TwoEditorsKeepTheirOwnKeyboards) {
    PdmEditorState& other = NewWindow();
    PdmBuilder(other.Root()).Table("ITEM").Key("ID");
    PdmView& otherView = PdmBuilder(other.Root()).View("V_ITEM", "select ID from ITEM", {"ITEM"});
    QryEditorState& first = Open(shop, *view);
    QryEditorState& second = Open(other, otherView);
    const HWND firstBuilder = first.Builder()->Window();
    SendMessageA(second.Window(), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(second.Window()),
                 reinterpret_cast<LPARAM>(first.Window()));
    SendMessageA(first.Window(), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(second.Window()),
                 reinterpret_cast<LPARAM>(first.Window()));
    const DialogDriver secondBuilder = Builder(second);
    secondBuilder.Click(IDCANCEL);
    secondBuilder.Settle();
    // The closing builder was not the slot's, so the first keeps it: the loop gives its dialog the Tab key.
    SetFocus(GetDlgItem(firstBuilder, IDC_QRY_COLUMN_EXPRESSION));
    MSG tab{GetFocus(), WM_KEYDOWN, VK_TAB, 0, 0, {}};
    AppDispatchMessage(tab);
    EXPECT_EQ(GetDlgCtrlID(GetFocus()), IDC_QRY_COLUMN_ALIAS);
    other.Close();
}

TEST_F(QueryEditorTest, AQueryKeptWholeIsEditedAsTextOnly) {
    PdmVwSetSql(*view, "(select 1 from CUSTOMER) union (select 2 from ORDERS)");
    QryEditorState& editor = Open(shop, *view);
    const DialogDriver builder = Builder(editor);
    EXPECT_TRUE(editor.Builder()->IsKeptWhole());
    EXPECT_FALSE(editor.StateOf(IDM_QRY_ADD_TABLES)->enabled);
    EXPECT_FALSE(editor.StateOf(IDM_QRY_PAGE_WHERE)->enabled);
    EXPECT_TRUE(builder.IsShown(IDC_QRY_KEPT_WHOLE));
    builder.Screenshot("query_builder_kept_whole");
    const QryStream kept = view->query;
    const ObjList<> tables = view->objects;
    builder.Click(IDOK);
    builder.Settle();
    EXPECT_EQ(view->objects.Count(), tables.Count());
    EXPECT_EQ(view->query, kept);
}

// At 144 DPI, in a copy of this program that sees the screen so: every page of the builder is tidy, also widened, and
// the window cannot be made smaller than the builder's template.
TEST_F(QueryEditorTest, At144DpiTheBuilderIsTidyAndTheWindowNoSmallerThanIt) {
    constexpr int kDpi = 144;
    if (!DpiOfThisRun()) {
        EXPECT_EQ(RunTestsAtDpi(kDpi, "QueryEditorTest.At144Dpi*"), DWORD{0});
        return;
    }
    const WindowDC screen(nullptr);
    ASSERT_EQ(GetDeviceCaps(screen.Get(), LOGPIXELSY), kDpi);
    QryEditorState& editor = Open(shop, *view);
    const HWND builder = editor.Builder()->Window();
    const SIZE size = editor.Builder()->TemplateSize();
    EXPECT_GT(size.cx, 340 * 3 / 2) << "dialog units grow with the font";
    for (const int width : {900, 1400}) {
        SetWindowPos(editor.Window(), HWND_TOP, 0, 0, width, 700, SWP_NOMOVE);
        for (int page = PAGE_QRY_TABLES; page <= PAGE_QRY_ORDER_BY; ++page) {
            editor.Builder()->SelectPage(page);
            for (const std::string& fault : DlgLayoutFaults(builder)) {
                ADD_FAILURE() << "page " << page << " at " << width << " pixels: " << fault;
            }
        }
    }
    SetWindowPos(editor.Window(), HWND_TOP, 0, 0, 100, 100, SWP_NOMOVE);
    RECT client;
    GetClientRect(builder, &client);
    EXPECT_GE(client.right, size.cx);
    GetClientRect(editor.Window(), &client);
    EXPECT_GE(client.bottom, size.cy);
    Builder(editor).Screenshot("query_builder_144_dpi");
}

}  // namespace
}  // namespace qv
