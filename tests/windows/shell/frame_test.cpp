/*
 * Tests the main frame with real windows, and partly with real pointer input. Editor windows,
 * model kinds and the exit callback write what reaches them into one shared list of events, which
 * the tests take and compare. Menu commands are sent to the frame and pass on to the active child
 * or to the registered model kinds. Posted messages and tool bar states become current only when
 * the queue is pumped, so the order of acting, pumping and checking matters.
 */
#include "windows/shell/frame.h"

#include <windowsx.h>

#include "engine/core/messages.h"
#include "engine/core/scope.h"
#include "engine/core/settings.h"
#include "support/test_host.h"
#include "windows/app/application.h"
#include "windows/shell/app_state.h"
#include "windows/shell/buttons.h"
#include "windows/shell/menus.h"
#include "windows/shell/messages_window.h"
#include "windows/shell/recent_files.h"
#include "windows/shell/status_bar.h"
#include "windows/shell/tool_bar.h"
#include "windows/shell/tool_box.h"
#include "windows/shell/window.h"
#include "windows/support/program_under_test.h"

namespace qv {
namespace {

using Events = std::vector<std::string>;

constexpr char kEditorClass[] = "FrameTestEditor";
constexpr int kToggleId = 7;

// Global because the callbacks are lambdas without captures and have no other place to write to.
Events events;

// Empties the list as it reads it, so each check sees just the events since the one before.
Events TakeEvents() {
    return std::exchange(events, {});
}

// Handles every waiting message without blocking, then refreshes the tool bar, whose buttons
// follow the state of the commands.
void Pump() {
    for (MSG message; PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE);) AppDispatchMessage(message);
    FrmUpdateToolBar();
}

// Input from the pointer arrives with a delay, so an empty queue does not prove that it is over.
// With no handles to wait for, WAIT_OBJECT_0 means that new mouse input has come; the loop ends
// once 50 ms pass without any.
void PumpUntilQuiet() {
    constexpr DWORD kQuietMs = 50;
    do {
        Pump();
    } while (MsgWaitForMultipleObjects(0, nullptr, FALSE, kQuietMs, QS_MOUSE) == WAIT_OBJECT_0);
}

// A moment after each move the display server reports where the pointer was before it. So the pointer is moved twice:
// the second report is right.
void Mouse(HWND window, POINT point, DWORD event) {
    // Callers give client coordinates of the window, which may lie outside it, while the pointer
    // is placed in screen coordinates.
    ClientToScreen(window, &point);
    SetCursorPos(point.x, point.y);
    PumpUntilQuiet();
    SetCursorPos(point.x, point.y);
    mouse_event(event, 0, 0, 0, 0);
    PumpUntilQuiet();
}

void Click(HWND window, POINT point = {5, 5}) {
    Mouse(window, point, MOUSEEVENTF_LEFTDOWN);
    Mouse(window, point, MOUSEEVENTF_LEFTUP);
}

// A model window that notes what reaches it.
class Editor : public WndClassOps {
public:
    // OnClose returns this flag: true reports the close as dealt with, so the window stays open.
    bool refusesToClose = false;
    bool canUndo = false;

private:
    // The rows for saving and toggling have no state function and are enabled whenever an editor
    // is active; undo follows canUndo.
    static constexpr Command<Editor> kRows[] = {
        {IDM_SAVE, [](Editor&) { events.push_back("save"); }},
        {IDM_UNDO, [](Editor&) { events.push_back("undo"); }, [](const Editor& editor) { return editor.canUndo; }},
        {kToggleId, [](Editor&) { events.push_back("toggled"); }},
    };

    bool OnCreate(const WndCreation& creation) override {
        // The kind decides which list of recent files the File menu shows while this window is
        // active.
        instance.modelKind = ModelKind::Physical;
        // A window titled "refused" fails its own creation, which gives a test a way to reach that
        // path. The frame is expected as the creation parameter.
        return creation.parameter == FrmGetFrameWindow() && WndGetText(Window()) != "refused";
    }
    void OnDestroy() override { events.push_back("destroyed " + WndGetText(Window())); }
    bool OnClose() override { return refusesToClose; }
    // OnCommand and StateOf ask the same table, so a command shown as grey is also one that will
    // not run.
    bool OnCommand(const WndCommand& command) override { return commands_.Run(command.id, *this); }
    std::optional<CommandState> StateOf(int id) const override { return commands_.StateOf(id, *this); }

    bool OnMouseDrag(const WndMouse& mouse) override {
        events.push_back("drag " + std::to_string(mouse.moveCount) + " from " + std::to_string(mouse.previous.x) +
                         " to " + std::to_string(mouse.point.x));
        return true;
    }
    bool OnHScroll(const WndScroll& scroll) override {
        events.push_back((scroll.final ? "scrolled " : "tracking ") + std::to_string(scroll.position));
        return true;
    }
    void OnToolSelected(const WndTool& tool) override {
        events.push_back((tool.reselected ? "back to " : "tool ") + std::to_string(tool.option));
    }
    void OnToolDoubleClick(const WndTool& tool) override { events.push_back("twice " + std::to_string(tool.option)); }

    CommandTable<Editor> commands_{kRows};
};

// The letter is a template argument because a lambda that becomes a plain function pointer cannot
// capture it.
template <char Kind>
constexpr ModelKindOps kNotingKind{
    [](HWND) { events.push_back(std::string("new ") + Kind); },
    [](HWND, std::string_view path) { events.push_back(std::string("open ") + Kind + " " + std::string(path)); }};

class FrameTest : public HostTest {
protected:
    void SetUp() override {
        // The window classes must exist before the frame and its children are created.
        ASSERT_TRUE(FrmRegisterClass() && TbxRegisterClasses() && BtnRegisterFrame() &&
                    WndRegisterClass<Editor>(kEditorClass));
        frame = FrmCreate([] { events.push_back("exit"); });
        ASSERT_TRUE(frame);
        // The tests press real mouse buttons, so the frame should lie in front of other windows.
        SetForegroundWindow(frame);
        Pump();
        // Drops what creating the frame may have noted, so that each test starts with an empty
        // list.
        events.clear();
    }

    void TearDown() override {
        DestroyWindow(frame);
        Pump();
        // The registry of kinds outlives the frame. Empty entries replace the noting ones, or the
        // next test would start with commands enabled.
        for (const ModelKind kind : {ModelKind::Conceptual, ModelKind::Physical}) AppRegisterModelKind(kind, {});
    }

    // Kept out of SetUp because one test first checks that the commands are grey without any kind.
    static void RegisterKinds() {
        AppRegisterModelKind(ModelKind::Conceptual, kNotingKind<'C'>);
        AppRegisterModelKind(ModelKind::Physical, kNotingKind<'P'>);
    }

    // The editor belongs to its window, so the reference is valid only until that window is
    // destroyed. A creation that is expected to fail must call the window function directly, as
    // there is no instance to refer to.
    Editor& Open(std::string_view title = "model") const {
        return *WndGetInstance<Editor>(WndCreateFrameworkWindow(frame, kEditorClass, title));
    }

    // Sent rather than posted: the command has run by the time this returns.
    void Run(int id) const { SendMessageA(frame, WM_COMMAND, id, 0); }
    static HWND ToolButton(int id) { return GetDlgItem(FrmGetActiveToolBar(), id); }

    // The end of the File menu, as it opens.
    Events FileMenuTail() const {
        // The items above the recent files, which are the same for every kind, are skipped.
        constexpr int kFixedItems = 7;
        const HMENU popup = GedMenuGetFilePopup(FrmGetMenu());
        // The frame brings the menu up to date when it is about to open, so the message is sent by
        // hand. A separator appears in the result as an empty string.
        SendMessageA(frame, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup), 0);
        Events texts;
        for (int item = kFixedItems; item < GetMenuItemCount(popup); ++item)
            texts.push_back(GedMenuGetText(popup, item));
        return texts;
    }

    HWND frame = nullptr;
};

TEST_F(FrameTest, ACommandIsGreyUntilSomeoneHasARowForIt) {
    // Called for its effect alone: the grey states are set as the menu opens.
    FileMenuTail();
    EXPECT_TRUE(GedMenuIsGrayed(FrmGetMenu(), IDM_NEW_CDM));
    EXPECT_FALSE(GedMenuIsGrayed(FrmGetMenu(), IDM_FRAME_EXIT));
    EXPECT_FALSE(IsWindowEnabled(ToolButton(IDM_SAVE)));

    RegisterKinds();
    Editor& editor = Open();
    FileMenuTail();
    EXPECT_FALSE(GedMenuIsGrayed(FrmGetMenu(), IDM_NEW_CDM));
    EXPECT_TRUE(IsWindowEnabled(ToolButton(IDM_SAVE)));
    EXPECT_FALSE(IsWindowEnabled(ToolButton(IDM_UNDO)));

    // The undo comes first, while canUndo is false, and leaves no event. IDM_NEW makes a
    // conceptual model although the active window is a physical one, and the open command passes
    // an empty path.
    for (const int id : {IDM_UNDO, IDM_SAVE, IDM_NEW, IDM_OPEN_PDM}) Run(id);
    editor.canUndo = true;
    Run(IDM_UNDO);
    EXPECT_EQ(TakeEvents(), (Events{"save", "new C", "open P ", "undo"}));

    Run(IDM_WINDOW_CLOSE_ALL);
    // With the last editor gone nobody has a row for saving any more.
    EXPECT_FALSE(IsWindowEnabled(ToolButton(IDM_SAVE)));
}

TEST_F(FrameTest, AToolBarButtonExplainsItselfAndActsWhenReleasedInside) {
    Open();
    const HWND save = ToolButton(IDM_SAVE);
    // The button is held down from here until the release outside it. The hint goes as soon as the
    // pointer leaves, and the release gives no command.
    Mouse(save, {5, 5}, MOUSEEVENTF_LEFTDOWN);
    EXPECT_EQ(SbrGetText(), "Save the model");
    Mouse(save, {-30, 5}, MOUSEEVENTF_MOVE);
    EXPECT_EQ(SbrGetText(), "");
    Mouse(save, {-30, 5}, MOUSEEVENTF_LEFTUP);
    EXPECT_EQ(TakeEvents(), Events{});

    // The second click follows quickly enough to count as a double click, and must still save a
    // second time.
    Click(save);
    Click(save);
    EXPECT_EQ(TakeEvents(), (Events{"save", "save"}));
}

TEST_F(FrameTest, AWindowsOwnToolBarAndMenuComeAndGoWithIt) {
    static constexpr TbrButton kButtons[] = {{"BTN_UNDO", IDM_UNDO}};
    const HWND mainBar = FrmGetActiveToolBar();
    const HMENU mainMenu = FrmGetMenu();
    const OwnedMenu ownMenu(CreateMenu());
    // The own menu needs a File popup of its own; a copy leaves the main menu untouched.
    GedMenuCopyPopup(ownMenu.Get(), mainMenu, 0, 0, true);
    Editor& special = Open();
    special.instance.toolBar = TbrCreateWindow(frame, kButtons);
    special.instance.menu = ownMenu.Get();
    // A second editor takes over the activation, so that activating the special one below is a
    // real change of window.
    Open();
    SbrSetText("Successfully connected to the database");
    FrmActivateChild(special.Window());
    EXPECT_TRUE(IsWindowVisible(special.instance.toolBar) && !IsWindowVisible(mainBar));
    EXPECT_EQ(FrmGetMenu(), ownMenu.Get());
    EXPECT_EQ(SbrGetText(), "") << "what the status bar said was of the other window";

    // Both the main tool bar and the main menu must return when their replacement goes with its
    // window.
    DestroyWindow(special.Window());
    EXPECT_TRUE(IsWindowVisible(mainBar));
    EXPECT_EQ(FrmGetMenu(), mainMenu);
}

TEST_F(FrameTest, ClosingStopsAtTheWindowThatRefuses) {
    // Windows are asked from the top down: "top" closes, "stubborn" refuses, and "last" is never
    // asked. Two children therefore remain.
    Open("last");
    Editor& stubborn = Open("stubborn");
    stubborn.refusesToClose = true;
    Open("top");
    EXPECT_FALSE(SendMessageA(frame, WM_QUERYENDSESSION, 0, 0));
    // FALSE says that the session goes on after all, so the application must not be left in its
    // closing state.
    SendMessageA(frame, WM_ENDSESSION, FALSE, 0);
    EXPECT_EQ(TakeEvents(), Events{"destroyed top"});
    EXPECT_FALSE(AppIsClosing());
    EXPECT_EQ(FrmGetChildren().size(), 2u);

    stubborn.refusesToClose = false;
    Run(IDM_FRAME_EXIT);
    // The exit callback comes after the events of the children that were destroyed on the way.
    EXPECT_EQ(TakeEvents().back(), "exit");
    EXPECT_FALSE(IsWindow(frame));
}

// The model windows keep their size when the frame shrinks; the client's scroll bars then reach them.
TEST_F(FrameTest, ChildrenBeyondAShrunkFrameAreReachedByScrolling) {
    const HWND client = FrmGetMdiClient();
    // Measured before the frame shrinks; the new size of the frame is derived from it.
    const RECT full = WndGetClientRect(client);
    const HWND child = Open().Window();
    const auto bars = [&] { return GetWindowLongA(client, GWL_STYLE) & (WS_HSCROLL | WS_VSCROLL); };
    EXPECT_EQ(bars(), 0);
    SaveScreenshot("frame_before_shrinking");
    // Takes the frame out of a maximised state, so that the size set next applies to a normal
    // window.
    ShowWindow(frame, SW_RESTORE);
    SetWindowPos(frame, nullptr, 0, 0, full.right / 2, full.bottom / 2, SWP_NOZORDER);
    Pump();
    SaveScreenshot("frame_shrunk");
    const RECT shrunk = WndGetClientRect(client);
    ASSERT_LT(shrunk.right, full.right);
    EXPECT_EQ(bars(), WS_HSCROLL | WS_VSCROLL);
    // Takes the child's place on the screen and maps it into the client's coordinates, where
    // scrolling shows as a change.
    const auto left = [&] {
        RECT place{};
        GetWindowRect(child, &place);
        MapWindowRect(nullptr, client, &place);
        return place.left;
    };
    const LONG before = left();
    SendMessageA(client, WM_HSCROLL, SB_PAGERIGHT, 0);
    Pump();
    // Paging to the right moves the contents to the left, so the child's left edge becomes
    // smaller.
    EXPECT_LT(left(), before);
}

TEST_F(FrameTest, AWindowThatRefusesItsCreationIsCleanedUp) {
    const HWND first = Open().Window();
    EXPECT_FALSE(WndCreateFrameworkWindow(frame, kEditorClass, "refused"));
    // OnDestroy runs even though OnCreate failed, and the window that was active before stays so.
    EXPECT_EQ(TakeEvents(), Events{"destroyed refused"});
    EXPECT_EQ(FrmGetActiveChild(), first);
}

TEST_F(FrameTest, CoordinatesAndThumbPositionsKeepTheirSign) {
    const HWND window = Open().Window();
    SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 20));
    // Each move reports the distance from the last point, not from where the button went down: 10
    // to 4, then 4 to -7.
    for (const int x : {4, -7}) SendMessageA(window, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, 20));
    for (const int code : {SB_THUMBTRACK, SB_THUMBPOSITION, SB_ENDSCROLL}) {
        // The position travels in 16 bits, where -3600 is stored as 61936, so it must be read back
        // as a signed value. Three codes give only two events, one while tracking and one final.
        SendMessageA(window, WM_HSCROLL, MAKEWPARAM(code, -3600), 0);
    }
    EXPECT_EQ(TakeEvents(), (Events{"drag 1 from 10 to 4", "drag 2 from 4 to -7", "tracking -3600", "scrolled -3600"}));
}

TEST_F(FrameTest, OnlyTheLastCommandOfStartUpIsRunAfterIt) {
    RegisterKinds();
    // Until start-up is done a command is put aside instead of run, and the second one replaces
    // the first.
    AppSetStartupDone(false);
    Run(IDM_NEW_CDM);
    Run(IDM_NEW_PDM);
    AppSetStartupDone(true);
    EXPECT_EQ(TakeEvents(), Events{});
    AppPostDeferredCommand();
    // The first call has used up the command, so this one adds nothing and "new P" appears once.
    AppPostDeferredCommand();
    Pump();
    EXPECT_EQ(TakeEvents(), Events{"new P"});
}

TEST_F(FrameTest, TheCommandLineNamesTheFirstModel) {
    RegisterKinds();
    // Outer spaces and quotes are dropped while the double space within the path stays, and ".Pdm"
    // is recognised in any case. A line with an unknown extension, or an empty one, starts a new
    // conceptual model.
    for (const char* line : {R"( "C:\My  models\a.Pdm" )", "b.cdm", "notes.txt", ""}) AppOpenFirstModel(line);
    EXPECT_EQ(TakeEvents(), (Events{R"(open P C:\My  models\a.Pdm)", "open C b.cdm", "new C", "new C"}));
}

TEST_F(FrameTest, TheFileMenuEndsWithTheRecentFilesOfTheActiveKind) {
    const std::string exit = "E&xit\tAlt+F4";
    RegisterKinds();
    // Four places are kept, newest first. After five files a.cdm has dropped out; adding c.cdm
    // again moves it to the front without a duplicate, giving c, R&D, d, b. The ampersand is
    // doubled in the menu, or it would mark an access key.
    for (const char* path : {"a.cdm", "b.cdm", "c.cdm", "d.cdm", "R&D.old", "c.cdm"})
        GedMruAdd(ModelKind::Conceptual, path);
    EXPECT_EQ(IniReadAppString("CDMFile1"), "c.cdm");
    EXPECT_EQ(FileMenuTail(), (Events{"&1 c.cdm", "&2 R&&D.old", "&3 d.cdm", "&4 b.cdm", "", exit}));
    // R&D.old opens as a conceptual model: the kind comes from the list it stands in, not from its
    // extension.
    Run(IDM_RECENT_FILE_2);

    // The editor is of the physical kind, whose list is still empty, so neither files nor a
    // separator precede the exit item.
    Open();
    EXPECT_EQ(FileMenuTail(), Events{exit});
    GedMruAdd(ModelKind::Physical, "archive.apm");
    EXPECT_EQ(FileMenuTail(), (Events{"&1 archive.apm", "", exit}));
    Run(IDM_RECENT_FILE_1);
    // The physical list has a single entry, so this command finds no file and leaves no event.
    Run(IDM_RECENT_FILE_2);
    EXPECT_EQ(TakeEvents(), (Events{"open C R&D.old", "open P archive.apm"}));
}

TEST_F(FrameTest, AMenuLivesAsLongAsItHasAHolder) {
    // The holder returned here is gone at the end of the line. The handle stays valid because the
    // frame holds the same menu, and loading it again gave the same handle.
    const HMENU shared = GedLoadMenuById(IDR_FRAME).Get();
    EXPECT_EQ(shared, FrmGetMenu());
    EXPECT_FALSE(GedLoadMenu("NoSuchMenu"));

    const OwnedMenu copy(CreateMenu());
    ASSERT_TRUE(GedMenuCopyPopup(copy.Get(), shared, 1, 0, true));
    DestroyWindow(frame);
    EXPECT_FALSE(IsMenu(shared));
    // The copied popup has submenus of its own, which outlive the destruction of the menu they
    // came from.
    EXPECT_EQ(GedMenuGetText(copy.Get(), 0), "&Help");
    EXPECT_EQ(GetMenuItemID(GetSubMenu(copy.Get(), 0), 3), UINT{IDM_HELP_ABOUT});
}

TEST_F(FrameTest, TheStatusBarGivesBackItsSavedText) {
    // The status bar keeps at most 160 characters, so the text that is saved and later restored is
    // already cut.
    SbrSetText(std::string(200, 'x'));
    SbrSaveText();
    SbrSetTextById(IDM_UNDO);
    EXPECT_EQ(WndGetText(FrmGetActiveStatusBar()), "Undo the last command");
    SbrRestoreText();
    EXPECT_EQ(SbrGetText(), std::string(160, 'x'));
}

TEST_F(FrameTest, TheToolBoxGoesBackAfterADoubleClick) {
    // The tools with ids 10, 20 and 30 carry the options 1, 2 and 3, and it is the option that the
    // events show.
    static constexpr TbxTool kTools[] = {{1, 10, 1, 0}, {2, 20, 2, 0}, {3, 30, 3, 0}};
    const HWND window = Open().Window();
    const HWND box = TbxCreateToolBox(window, {.title = "Tools", .tools = kTools, .perLine = 2, .defaultToolId = 10});
    // The reply packs a point in the button into one value, x in the low word and y in the high
    // one. With three tools, asking for 4 gives 0.
    const LRESULT middle = SendMessageA(box, kTbxFindButton, 2, 0);
    const POINT second{GET_X_LPARAM(middle), GET_Y_LPARAM(middle)};
    EXPECT_EQ(second.x, 40);
    EXPECT_EQ(SendMessageA(box, kTbxFindButton, 4, 0), 0);
    EXPECT_EQ(WndGetClientRect(box).right, 55);
    EXPECT_TRUE(TbxSelectTool(box, 30));
    EXPECT_FALSE(TbxSelectTool(box, 99));
    // Selecting 30 gave "tool 3"; this click gives "tool 2". The next one at the same place
    // completes a double click, so it gives "twice 2" and the box returns to tool 30, the one
    // before.
    Click(box, second);
    EXPECT_EQ(TbxGetCurrentToolId(box), 20);
    Click(box, second);
    EXPECT_EQ(TakeEvents(), (Events{"tool 3", "tool 2", "twice 2", "back to 3"}));
    EXPECT_EQ(TbxGetCurrentToolId(box), 30);

    const HWND toggle = BtnCreateBitmapButton(window, "BTN_SHADOW", kToggleId, BTNS_TOGGLE, {100, 10, 124, 32});
    Click(toggle);
    EXPECT_TRUE(Button_GetCheck(toggle));
    EXPECT_EQ(TakeEvents(), Events{"toggled"});
    SaveScreenshot("buttons");

    // Neighbours share the column at x 27, which belongs to the first; the margin belongs to none.
    for (const auto& [place, event] : {std::pair{POINT{27, 6}, "tool 1"}, {POINT{28, 6}, "tool 2"}}) {
        Click(box, place);
        EXPECT_EQ(TakeEvents(), Events{event});
    }
    Click(box, {0, 6});
    EXPECT_EQ(TakeEvents(), Events{});

    // Closing only hides the box; it lives on with its window and its current tool.
    SendMessageA(box, WM_CLOSE, 0, 0);
    EXPECT_TRUE(IsWindow(box) && !IsWindowVisible(box));
}

TEST_F(FrameTest, TheMessagesWindowAppendsAtTheEndAndKeepsItsTextOnOk) {
    LogHost* const previous = SysInstallLog(&MwnLogHost());
    // The log host is shared by the whole program, so the earlier one is put back however the test
    // ends.
    const ScopeExit restore([&] { SysInstallLog(previous); });
    // Looked up at each use, because closing the messages window may leave an older handle without
    // a window.
    const auto pane = [] { return GetDlgItem(MwnGetWindow(), IDC_MESSAGES_TEXT); };
    // No messages window is open yet, so the line is refused and must not turn up in the later
    // text; MwnAppendText opens one.
    EXPECT_FALSE(MwnAddLine("lost"));
    MwnAppendText("first");
    // Puts the caret inside "first", to show that appending goes to the end and not to the caret.
    Edit_SetSel(pane(), 4, 4);
    MwnAppendText("second");
    // OK keeps the text for the next time the window opens, while Cancel goes back to the kept
    // text. So "first" and "second" survive, "cancelled" does not, and "third" follows "second".
    SendMessageA(MwnGetWindow(), WM_COMMAND, IDC_MESSAGES_OK, 0);
    MwnAppendText("cancelled");
    SendMessageA(MwnGetWindow(), WM_COMMAND, IDCANCEL, 0);
    MwnAppendText("third");
    EXPECT_EQ(WndGetText(pane()), "\r\nfirst\r\nsecond\r\nthird");

    const HWND held = pane();
    for (int line = 0; line < 5000; ++line) MwnAddLine("Error\tLine " + std::to_string(line));
    // Lines held back for the next refresh are in the text for any reader, before the refresh comes.
    EXPECT_TRUE(WndGetText(held).ends_with("Line 4998\r\nError\tLine 4999"));
    EXPECT_TRUE(WndGetText(pane()).ends_with("Line 4998\r\nError\tLine 4999"));
    Pump();
    // The last line at the bottom of the view.
    RECT format{};
    SendMessageA(pane(), EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
    const int rows = static_cast<int>(SendMessageA(pane(), EM_GETLINECOUNT, 0, 0));
    const int top = static_cast<int>(SendMessageA(pane(), EM_GETFIRSTVISIBLELINE, 0, 0));
    // The text begins with a line break: one empty row, three rows from before and 5000 new ones
    // make 5004.
    EXPECT_EQ(rows, 5004);
    EXPECT_GT(top, 0);
    // Asks for the character at the lowest pixel of the text area; the high word of the reply is
    // its row, counted from 0.
    const auto bottom = SendMessageA(pane(), EM_CHARFROMPOS, 0, MAKELPARAM(format.left, format.bottom - 1));
    EXPECT_EQ(HIWORD(bottom), rows - 1);
    SaveScreenshot("messages");
    MwnClear();
    EXPECT_EQ(WndGetText(pane()), "");
}

// Long lines wrap at the window's width, and wrap again when it is wider; the selection shows without the focus.
TEST_F(FrameTest, TheMessagesWindowWrapsLongLinesAndOffersTheEditMenu) {
    LogHost* const previous = SysInstallLog(&MwnLogHost());
    const ScopeExit restore([&] { SysInstallLog(previous); });
    MwnClear();
    for (int line = 0; line < 4; ++line) {
        MwnAppendText("The reference \"REF_" + std::to_string(line) +
                      "\" joins columns of different types, and the table it refers to has no primary key: the "
                      "generated script will create neither the foreign key nor its index.");
    }
    const HWND pane = GetDlgItem(MwnGetWindow(), IDC_MESSAGES_TEXT);
    const auto rows = [&] { return SendMessageA(pane, EM_GETLINECOUNT, 0, 0); };
    // Without wrapping there would be 5 rows, the empty first one and four messages, so more than
    // 5 shows that lines wrap.
    EXPECT_GT(rows(), 5);
    const LRESULT narrow = rows();
    RECT place{};
    GetWindowRect(MwnGetWindow(), &place);
    SetWindowPos(MwnGetWindow(), nullptr, 0, 0, 2 * (place.right - place.left), place.bottom - place.top,
                 SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_LT(rows(), narrow);
    SendMessageA(pane, EM_SETSEL, 40, 150);
    SetFocus(GetDlgItem(MwnGetWindow(), IDC_MESSAGES_OK));
    Pump();
    SaveScreenshot("messages_wrapped");

    // The screenshot is taken while the menu is open.
    const UINT_PTR timer = SetTimer(nullptr, 0, 100, [](HWND, UINT, UINT_PTR, DWORD) {
        if (!FindWindowA("#32768", nullptr)) return;
        SaveScreenshot("messages_menu");
        EndMenu();
    });
    // The position -1, -1 stands for a menu called up by keyboard, without a pointer position.
    SendMessageA(pane, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(pane), MAKELPARAM(-1, -1));
    KillTimer(nullptr, timer);

    const std::string text = WndGetText(pane);
    SendMessageA(MwnGetWindow(), WM_COMMAND, IDC_MESSAGES_ERASE, 0);
    EXPECT_EQ(WndGetText(pane), "");
    // Erasing goes through the edit control's undo buffer, so one undo brings back the whole text.
    SendMessageA(pane, WM_UNDO, 0, 0);
    EXPECT_EQ(WndGetText(pane), text);
    SendMessageA(MwnGetWindow(), WM_COMMAND, IDCANCEL, 0);
}

}  // namespace
}  // namespace qv
