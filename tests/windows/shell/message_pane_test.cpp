// The Messages window's pane beside the system's multi-line edit control with the same font, size and style: each
// case does the same to both and expects the same text, rows, selection, scrolled place and menu.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/owned.h"
#include "windows/gdi/gdi_objects.h"
#include "windows/shell/message_pane.h"
#include "windows/shell/message_pane_text.h"
#include "windows/shell/multi_line_edit.h"
#include "windows/shell/window.h"
#include "windows/support/program_under_test.h"

namespace qv {
namespace {

constexpr int kWidth = 300;
constexpr int kHeight = 120;
// Bits of Key::modifiers, read by Hold. They are not the MK_SHIFT and MK_CONTROL that mouse
// messages carry, so the two kinds must not be mixed.
constexpr WPARAM kShift = 1, kControl = 2;

// It has quotes, brackets, hyphens, a slash and punctuation but no line break, so where it fills
// several rows they all come from wrapping.
constexpr char kWords[] =
    "Table \"TABLE_12\" has no Index. The reference \"REF_1\" (from ORDERS to CUSTOMERS) has a join on columns of "
    "different types: check it - or re-create it; 20-30 tables/views are affected!";

struct Key {
    WPARAM key;
    WPARAM modifiers = 0;
};

// The order of the fields matters: the class is registered before a pane of it is created, and the
// parent exists before its children. Destruction runs backwards, so the children go before the
// parent that would otherwise take them along, and the font goes after the windows that use it.
class MessagePaneTest : public testing::Test {
protected:
    void SetUp() override {
        // A failed assertion here keeps the test's body from running, so the cases can take both
        // windows for granted.
        ASSERT_TRUE(registered && pane && edit);
        for (const HWND window : Both()) SendMessageA(window, WM_SETFONT, reinterpret_cast<WPARAM>(font.Get()), TRUE);
    }

    // The edit control comes first, then the pane. The two share one clipboard, so after a copy or
    // a cut sent to both it holds what the pane put there, and a later paste gives both the same
    // text.
    std::array<HWND, 2> Both() const { return {edit.Get(), pane.Get()}; }

    void Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
        for (const HWND window : Both()) SendMessageA(window, message, wParam, lParam);
    }
    void SetText(const std::string& text) const {
        for (const HWND window : Both()) WndSetText(window, text);
    }
    // The size is that of the whole window, with its border and scroll bar. The zeros for the
    // place are ignored because of SWP_NOMOVE.
    void Resize(int width, int height = kHeight) const {
        for (const HWND window : Both()) SetWindowPos(window, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER);
    }
    // A sent key message leaves the thread's key table as it was, and that table is where
    // GetKeyState looks for Shift and Ctrl. So the two are written into it, with 0x80 as the bit
    // for a key held down, while the other keys keep their state.
    static void Hold(WPARAM modifiers) {
        BYTE keys[256]{};
        GetKeyboardState(keys);
        keys[VK_SHIFT] = (modifiers & kShift) ? 0x80 : 0;
        keys[VK_CONTROL] = (modifiers & kControl) ? 0x80 : 0;
        SetKeyboardState(keys);
    }
    // Only WM_KEYDOWN is sent, and no WM_CHAR follows since nothing translates the key. What
    // depends on the character, such as Ctrl+Z, goes through Type. The modifiers are let go at the
    // end so that they don't leak into the next step.
    void Press(Key key) const {
        Hold(key.modifiers);
        Send(WM_KEYDOWN, key.key);
        Hold(0);
    }
    // The cast keeps a character above 0x7F from being sign-extended into a huge WPARAM. Control
    // characters work too: "\x1a" is what Ctrl+Z yields.
    void Type(std::string_view characters) const {
        for (const char character : characters) Send(WM_CHAR, static_cast<BYTE>(character));
    }
    // Adds text as a log would: the caret goes to the end, the text replaces the empty selection
    // there, and the caret is scrolled into view. FALSE means the change can't be undone. The end
    // is asked of each window, as it is a place in that window's own text.
    void Append(const std::string& lines) const {
        for (const HWND window : Both()) {
            const int end = GetWindowTextLengthA(window);
            SendMessageA(window, EM_SETSEL, end, end);
            SendMessageA(window, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(lines.c_str()));
            SendMessageA(window, EM_SCROLLCARET, 0, 0);
        }
    }

    // What the two must agree on.
    struct Seen {
        std::string text;
        DWORD start = 0, end = 0;
        // The index of the first character in each row, so a row that wraps one character too
        // early or too late is seen even if the number of rows is right.
        std::vector<int> rows;
        int top = 0;
        // The rectangle the text is laid out in, in client coordinates. A difference in margins
        // shows here before it shows in the rows.
        RECT format{};
        bool canUndo = false;
        // Written out because RECT has no operator==, without which a defaulted comparison would
        // be deleted. A new field must be added here and in Describe, or a difference in it goes
        // unnoticed.
        bool operator==(const Seen& other) const {
            return text == other.text && start == other.start && end == other.end && rows == other.rows &&
                   top == other.top && EqualRect(&format, &other.format) && canUndo == other.canUndo;
        }
    };
    // Reads the state by messages alone, so the same code serves both windows. The selection is
    // fetched through the two pointers, because the return value of EM_GETSEL has just 16 bits for
    // each end.
    static Seen See(HWND window) {
        Seen seen{.text = WndGetText(window)};
        SendMessageA(window, EM_GETSEL, reinterpret_cast<WPARAM>(&seen.start), reinterpret_cast<LPARAM>(&seen.end));
        const auto count = static_cast<int>(SendMessageA(window, EM_GETLINECOUNT, 0, 0));
        for (int row = 0; row < count; ++row)
            seen.rows.push_back(static_cast<int>(SendMessageA(window, EM_LINEINDEX, row, 0)));
        seen.top = static_cast<int>(SendMessageA(window, EM_GETFIRSTVISIBLELINE, 0, 0));
        SendMessageA(window, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&seen.format));
        seen.canUndo = SendMessageA(window, EM_CANUNDO, 0, 0) != 0;
        return seen;
    }
    static std::string Describe(const Seen& seen) {
        std::string rows;
        for (const int row : seen.rows) rows += std::to_string(row) + " ";
        return "selection " + std::to_string(seen.start) + "-" + std::to_string(seen.end) + ", top " +
               std::to_string(seen.top) + ", undo " + std::to_string(seen.canUndo) + ", format " +
               std::to_string(seen.format.left) + "," + std::to_string(seen.format.top) + "," +
               std::to_string(seen.format.right) + "," + std::to_string(seen.format.bottom) + ", rows " + rows +
               "\n  " + seen.text;
    }
    // A mismatch doesn't stop the test. Later steps then start from two different states and may
    // fail as a consequence, so the first step reported is the one to look at.
    void ExpectAlike(const std::string& step) const {
        const Seen expected = See(edit.Get());
        const Seen seen = See(pane.Get());
        EXPECT_TRUE(seen == expected) << step << "\nthe edit control: " << Describe(expected)
                                      << "\nthe pane: " << Describe(seen);
    }

    bool registered = MwnRegisterPane();
    // A negative height asks for characters 11 pixels high without the internal leading; a
    // positive one would set the height of the whole cell.
    OwnedFont font{CreateFontA(-11, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                               CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "MS Shell Dlg")};
    // Wide enough for both side by side: the control takes 5 to 305, the pane 320 to 620, and the
    // parent is 630 wide.
    Owned<HWND, DestroyWindow> parent{CreateWindowA("Static", "", WS_POPUP | WS_VISIBLE, 10, 10, 2 * kWidth + 30,
                                                    kHeight + 20, nullptr, nullptr, nullptr, nullptr)};
    // Without ES_AUTOHSCROLL a multi-line control wraps its text at the right edge, which is what
    // the pane is measured against. ES_NOHIDESEL keeps the selection painted when the control
    // doesn't have the focus.
    Owned<HWND, DestroyWindow> edit{CreateWindowA(
        "Edit", "", WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_NOHIDESEL, 5, 5,
        kWidth, kHeight, parent.Get(), nullptr, GetModuleHandleA(nullptr), nullptr)};
    Owned<HWND, DestroyWindow> pane{
        CreateWindowA(kMessagePaneClassName, "", WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL, kWidth + 20, 5, kWidth,
                      kHeight, parent.Get(), nullptr, GetModuleHandleA(nullptr), nullptr)};
};

TEST_F(MessagePaneTest, WrapsAsTheEditControlAtEveryWidthAndAgainWhenResized) {
    const std::string texts[] = {
        kWords,
        std::string(kWords) + "\r\n\r\n" + kWords + "\r\n",
        "Error\tLine 1\tand\ttabs\tbetween\twords that\tgo on and on past the end of the row\r\nnext",
        "AVERYLONGIDENTIFIERWITHOUTANYBLANKSTHATCANNOTBREAKANYWHEREATALLBUTMUSTWRAPSOMEWHERE then words",
        "blanks     between      words       and at the end of the row                                  x",
        "a\nbare line feed, then\r\na pair, and\r\r\nthree",
    };
    for (const std::string& text : texts) {
        SetText(text);
        // The text is set once and then wrapped anew at each width. 12 is narrower than a usual
        // scroll bar, which leaves no room for text, and the return to 300 shows that rows split
        // on the way down are joined again.
        for (const int width : {300, 220, 150, 90, 40, 12, 300}) {
            Resize(width);
            ExpectAlike("width " + std::to_string(width));
        }
    }
    // The two side by side, the control on the left.
    SetText(texts[2] + "\r\n" + kWords);
    // Nothing is compared from here on; the selection is there to be seen in the picture.
    Send(EM_SETSEL, 20, 120);
    UpdateWindow(parent.Get());
    SaveScreenshot("message_pane_beside_edit");
}

TEST_F(MessagePaneTest, MovesTheCaretAndSelectsAsTheEditControl) {
    std::string text;
    for (int line = 0; line < 12; ++line) text += std::string(line % 3 == 0 ? "" : kWords) + "\r\n";
    SetText(text + "last");
    const Key steps[] = {
        {VK_RIGHT},
        {VK_RIGHT, kShift},
        {VK_DOWN},
        {VK_END},
        {VK_DOWN},
        {VK_DOWN},
        {VK_HOME},
        {VK_RIGHT, kControl},
        {VK_RIGHT, kControl},
        {VK_RIGHT, kControl | kShift},
        {VK_LEFT, kControl},
        {VK_LEFT, kControl | kShift},
        {VK_END},
        {VK_RIGHT},
        {VK_LEFT},
        {VK_LEFT, kControl},
        {VK_UP, kShift},
        {VK_NEXT},
        {VK_NEXT, kShift},
        {VK_PRIOR},
        {VK_END, kControl},
        {VK_LEFT},
        {VK_LEFT},
        {VK_LEFT},
        {VK_HOME, kControl | kShift},
        {'A', kControl},
        {VK_LEFT},
        {VK_END, kControl | kShift},
        {VK_HOME},
        {VK_PRIOR, kShift},
        {VK_UP},
        {VK_DOWN},
    };
    // Each key starts from where the one before left the caret, so the order of the list is part
    // of the test. The number in a failure is the index in the list, counted from 0.
    int step = 0;
    for (const Key key : steps) {
        Press(key);
        ExpectAlike("step " + std::to_string(step++));
    }
}

// Ctrl+Right stops where a line may break: after blanks, hyphens, slashes and punctuation, not inside words, numbers
// and quotes.
TEST_F(MessagePaneTest, FindsTheWordsOfTheEditControl) {
    // Twice the width leaves fewer row ends among the words the caret walks through.
    Resize(2 * kWidth);
    SetText(
        "a \"b\" (c) d-e 1-2 f/g h.i j,k l;m n:o p!q r?s t)u v]w x}y z(a b[c d{e \"f\" 'g' h\ti \tj k- l -m n 2/3 "
        "o.5 6.p 7a b) (c d's e\"s ( f");
    // The count is fixed and doesn't depend on the number of words: steps left over once the end
    // is reached check that both carets stay there.
    for (int step = 0; step < 60; ++step) {
        Press({VK_RIGHT, kControl});
        ExpectAlike("right " + std::to_string(step));
    }
    // The way back starts where the way out stopped, with no reset between them.
    for (int step = 0; step < 60; ++step) {
        Press({VK_LEFT, kControl});
        ExpectAlike("left " + std::to_string(step));
    }
}

TEST_F(MessagePaneTest, TypesErasesAndUndoesAsTheEditControl) {
    SetText("first line\r\nsecond line");
    // The caret stands after "first", so typing "abc" gives "firstabc line" and the backspace then
    // makes it "firstab line".
    Send(EM_SETSEL, 5, 5);
    // Each step builds on the text, clipboard and undo state left by those before. Ctrl+Z comes
    // twice because the edit control keeps a single undo, so a second one takes back the first.
    // WM_PASTE relies on the earlier Ctrl+X, and the last step forbids undo, which Seen::canUndo
    // compares.
    const std::vector<std::function<void()>> steps = {
        [&] { Type("abc"); },
        [&] { Type("\b"); },
        [&] { Type("\x1a"); },  // Ctrl+Z.
        [&] { Type("\x1a"); },
        [&] { Press({VK_DELETE}); },
        [&] { Press({VK_DELETE}); },
        [&] { Type("\x1a"); },
        [&] { Press({VK_LEFT, kShift}), Press({VK_LEFT, kShift}), Type("\x18"); },  // Ctrl+X.
        [&] { Press({VK_END, kControl}); },
        [&] { Send(WM_PASTE); },
        [&] { Send(WM_UNDO); },
        [&] { Type("\n"); },
        [&] { Press({VK_HOME}), Press({VK_DELETE, kControl}); },
        [&] { Press({VK_DELETE, kShift}); },
        [&] { Press({VK_HOME, kControl | kShift}), Press({VK_INSERT, kShift}); },
        [&] { Send(EM_UNDO); },
        [&] { Send(EM_SETSEL, 0, -1), Send(WM_CLEAR); },
        [&] { Send(WM_UNDO); },
        [&] { Send(EM_SETSEL, 3, 3), Send(EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>("kept")); },
    };
    int step = 0;
    for (const auto& perform : steps) {
        perform();
        ExpectAlike("step " + std::to_string(step++));
    }
}

TEST_F(MessagePaneTest, ClicksDragsAndDoubleClicksAsTheEditControl) {
    SetText(std::string(kWords) + "\r\n" + kWords);
    const auto at = [](int x, int y) { return MAKELPARAM(x, y); };
    // The whole of a gesture goes to one window, then to the other, for the button captures the mouse.
    const auto gesture = [&](std::vector<std::pair<UINT, LPARAM>> messages, WPARAM keys = 0) {
        // The messages and keys are copied, since the returned function runs long after this
        // call's parameters are gone.
        return [=, this] {
            for (const HWND window : Both()) {
                for (const auto& [message, point] : messages) {
                    // On release the left button is no longer down, so its bit is left out as the
                    // system does. Shift stays in the bits it was passed in; the key table of Hold
                    // isn't touched.
                    const WPARAM buttons = message == WM_LBUTTONUP ? 0 : MK_LBUTTON;
                    SendMessageA(window, message, buttons | keys, point);
                }
            }
        };
    };
    const auto click = [&](LPARAM point, WPARAM keys = 0) {
        return gesture({{WM_LBUTTONDOWN, point}, {WM_LBUTTONUP, point}}, keys);
    };
    // The system sends a full click first and puts WM_LBUTTONDBLCLK in place of the second press,
    // so the caret has already been placed when the double click arrives.
    const auto doubleClick = [&](LPARAM point) {
        return gesture(
            {{WM_LBUTTONDOWN, point}, {WM_LBUTTONUP, point}, {WM_LBUTTONDBLCLK, point}, {WM_LBUTTONUP, point}});
    };
    // Some points lie outside the text on purpose: 290 is about where the scroll bar stands, and
    // 200 and 500 are below a window 120 high. The drag to 500 must give the same selection and
    // scrolled place although the mouse has left the window.
    const std::vector<std::function<void()>> steps = {
        click(at(40, 8)),
        click(at(120, 30), MK_SHIFT),
        click(at(2, 60)),
        click(at(290, 20)),
        click(at(150, 200)),
        gesture({{WM_LBUTTONDOWN, at(30, 20)},
                 {WM_MOUSEMOVE, at(200, 50)},
                 {WM_MOUSEMOVE, at(100, 500)},
                 {WM_LBUTTONUP, at(100, 500)}}),
        doubleClick(at(70, 20)),
        doubleClick(at(5, 35)),
        doubleClick(at(200, 80)),
    };
    int step = 0;
    for (const auto& perform : steps) {
        perform();
        ExpectAlike("step " + std::to_string(step++));
    }
}

// After an append the last row is at the bottom, so the view has moved by the rows added; the bar and the wheel
// scroll by rows and pages.
TEST_F(MessagePaneTest, FollowsTheEndByTheRowsAddedAndScrollsAsTheEditControl) {
    std::string lines;
    // The break comes before each line, so the text begins with an empty row.
    for (int line = 0; line < 40; ++line) lines += "\r\nTable \"TABLE_" + std::to_string(line) + "\" has no Index.";
    SetText("");
    Append(lines);
    ExpectAlike("forty lines");
    const auto top = [&] { return static_cast<int>(SendMessageA(pane.Get(), EM_GETFIRSTVISIBLELINE, 0, 0)); };
    const int before = top();
    const int rows = static_cast<int>(SendMessageA(pane.Get(), EM_GETLINECOUNT, 0, 0));
    Append("\r\none\r\ntwo\r\nthree");
    ExpectAlike("three more");
    // This holds because the view was already full and at its end, and because none of the three
    // short lines wraps.
    EXPECT_EQ(top(), before + 3);
    EXPECT_EQ(SendMessageA(pane.Get(), EM_GETLINECOUNT, 0, 0), rows + 3);

    // Run in order, each from the row the last one reached. The position of the box and the turn
    // of the wheel travel in the high word; a turn towards the user is negative there.
    const std::pair<UINT, WPARAM> scrolls[] = {
        {WM_VSCROLL, SB_LINEUP},
        {WM_VSCROLL, SB_PAGEUP},
        {WM_VSCROLL, SB_TOP},
        {WM_VSCROLL, SB_LINEDOWN},
        {WM_VSCROLL, SB_PAGEDOWN},
        {WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 12)},
        {WM_VSCROLL, SB_BOTTOM},
        {WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA)},
        {WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA)},
    };
    for (const auto& [message, wParam] : scrolls) {
        Send(message, wParam);
        ExpectAlike("scroll " + std::to_string(message) + " " + std::to_string(wParam));
    }
    SCROLLINFO bar{.cbSize = sizeof(SCROLLINFO), .fMask = SIF_ALL};
    GetScrollInfo(pane.Get(), SB_VERT, &bar);
    // The range counts rows from 0, so its maximum is the last row: with the three added there are
    // rows + 3, the last of which is rows + 2.
    EXPECT_EQ(bar.nMax, rows + 2);
    EXPECT_EQ(bar.nPos, top());
}

// The bar is set only when what it shows changes, so every change of the rows, the rows in view or the top row must
// still reach it: after each step it shows the pane's rows and top row, and as many rows in view as the edit control's
// (whose range follows a resize only at its next change).
TEST_F(MessagePaneTest, KeepsItsScrollBarAsTheEditControlsThroughEveryChange) {
    std::string lines;
    for (int line = 0; line < 30; ++line) lines += "\r\nTable \"TABLE_" + std::to_string(line) + "\" has no Index.";
    // Last row, rows in view and top row, in the order in which the steps below compare them.
    const auto bar = [](HWND window) {
        SCROLLINFO info{.cbSize = sizeof(SCROLLINFO), .fMask = SIF_ALL};
        GetScrollInfo(window, SB_VERT, &info);
        return std::array{info.nMax, static_cast<int>(info.nPage), info.nPos};
    };
    const std::pair<std::string, std::function<void()>> steps[] = {
        {"one line", [&] { SetText("Checking the model"); }},
        {"many lines", [&] { Append(lines); }},
        {"the same again", [&] { Append(""); }},
        {"narrower, more rows", [&] { Resize(kWidth / 2); }},
        {"lower, fewer rows in view", [&] { Resize(kWidth / 2, kHeight / 2); }},
        {"back to its size", [&] { Resize(kWidth); }},
        {"to the top", [&] { Send(WM_VSCROLL, SB_TOP); }},
        {"the box dragged and let go",
         [&] {
             // The messages of a real drag, in their order: tracking while the button is held, the
             // final position, then the end of scrolling.
             Send(WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 9));
             Send(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 9));
             Send(WM_VSCROLL, SB_ENDSCROLL);
         }},
        {"emptied", [&] { SetText(""); }},
        {"filled again", [&] { Append(lines); }},
    };
    for (const auto& [step, change] : steps) {
        change();
        ExpectAlike(step);
        const auto rows = static_cast<int>(SendMessageA(pane.Get(), EM_GETLINECOUNT, 0, 0));
        const auto top = static_cast<int>(SendMessageA(pane.Get(), EM_GETFIRSTVISIBLELINE, 0, 0));
        // The range and place are checked against the pane's own rows. Just the page is taken from
        // the edit control, for the reason given above the test.
        EXPECT_EQ(bar(pane.Get()), (std::array{rows - 1, bar(edit.Get())[1], top})) << step;
    }
}

// The items of a context menu while it is open, read from a timer that then closes it, or chooses the item of an
// access key.
std::vector<std::pair<std::string, bool>> MenuOf(HWND window, char choose = 0) {
    // Static because SetTimer takes a plain function, and a lambda can convert to one only if it
    // captures nothing. They are set afresh on every call, or the last menu's items would still be
    // there.
    static std::vector<std::pair<std::string, bool>> items;
    static char chosen = 0;
    items.clear();
    chosen = choose;
    // The timer has no window and is set before the menu opens: WM_CONTEXTMENU doesn't return
    // while the menu is up, but the menu's own message loop still dispatches timers.
    const UINT_PTR timer = SetTimer(nullptr, 0, 50, [](HWND, UINT, UINT_PTR, DWORD) {
        // "#32768" is the system's window class for menus.
        const HWND open = FindWindowA("#32768", nullptr);
        const auto menu = open ? reinterpret_cast<HMENU>(SendMessageA(open, MN_GETHMENU, 0, 0)) : nullptr;
        // The timer repeats. While no menu is open yet it waits for the next tick, and once the
        // items are read it does nothing more.
        if (!menu || !items.empty()) return;
        for (int item = 0; item < GetMenuItemCount(menu); ++item) {
            std::string name(64, '\0');
            // The call returns the length copied without the closing null, which cuts the name to
            // size. A separator gives an empty name but still counts as an item.
            name.resize(GetMenuStringA(menu, item, name.data(), 64, MF_BYPOSITION));
            items.emplace_back(name, (GetMenuState(menu, item, MF_BYPOSITION) & MF_GRAYED) == 0);
        }
        if (chosen) {
            PostMessageA(open, WM_CHAR, static_cast<BYTE>(chosen), 0);
        } else {
            EndMenu();
        }
    });
    // The point -1, -1 is what the system passes when the menu is asked for from the keyboard.
    SendMessageA(window, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(window), MAKELPARAM(-1, -1));
    KillTimer(nullptr, timer);
    return items;
}

TEST_F(MessagePaneTest, OffersTheEditControlsMenuGreyedAsItGreysIt) {
    const auto expectSameMenu = [&](const std::string& step) {
        const auto expected = MenuOf(edit.Get());
        // Two menus that never opened would both be empty and so equal; the count rules that out.
        EXPECT_EQ(expected.size(), 8u) << step;
        EXPECT_EQ(MenuOf(pane.Get()), expected) << step;
    };
    SetText("");
    if (OpenClipboard(nullptr)) {
        // Text left on the clipboard by another test or program would make Paste available in the
        // first case.
        EmptyClipboard();
        CloseClipboard();
    }
    expectSameMenu("empty");
    SetText("some text");
    expectSameMenu("text, nothing selected");
    Send(EM_SETSEL, 0, 4);
    Send(WM_COPY);
    expectSameMenu("a part selected, text to paste");
    Type("x");
    expectSameMenu("after typing");
    Send(EM_SETSEL, 0, -1);
    expectSameMenu("all selected");

    // Chosen by their access keys.
    for (const char key : {'u', 'a', 't', 'p', 'u', 'd', 'a', 'c'}) {
        // The menu is opened anew for each letter and window. The order counts: the text is cut
        // before it is pasted, and the pane's turn finds the clipboard as the edit control left
        // it.
        for (const HWND window : Both()) MenuOf(window, key);
        ExpectAlike(std::string("chose ") + key);
    }
}

// A fixed width for every character, and half of it for a blank, so that the rows are known.
MwnPaneText Laid(std::string_view text, int width) {
    // With these widths "has no " takes 30 + 5 + 20 + 5 = 60, and "Index" another 50.
    MwnPaneFont font{.tabWidth = 80, .averageWidth = 10, .lineHeight = 16};
    font.widths.fill(10);
    font.widths[' '] = 5;
    MwnPaneText laid;
    laid.SetFont(font);
    laid.SetWrapWidth(width);
    laid.Select(0, laid.Length());
    laid.ReplaceSelection(text, false);
    return laid;
}

std::vector<std::string> RowsOf(const MwnPaneText& text) {
    std::vector<std::string> rows;
    // Cuts each row out of the text by its start and length. Line breaks belong to no row, while
    // the blank a row breaks after stays at its end.
    for (const MwnPaneRow& row : text.Rows()) rows.push_back(text.Text().substr(row.start, row.length));
    return rows;
}

TEST(MessagePaneTextTest, WrapsAtAWidthAndKeepsTheRowsTrueThroughChanges) {
    // At 70, "has no " fits with 60 and "Index" would bring it to 110, so the row breaks after the
    // blank. At 45 four letters of 10 fit, yet a word with no blank gives up three at a time,
    // until the remaining "ghij", 40 wide, fits whole.
    const struct {
        const char* text;
        int width;
        std::vector<std::string> rows;
    } cases[] = {
        {"has no Index", 200, {"has no Index"}},
        {"has no Index", 70, {"has no ", "Index"}},
        {"abcdefghij", 45, {"abc", "def", "ghij"}},  // As many as fit but one.
        {"ab\r\n\r\ncd", 45, {"ab", "", "cd"}},
        {"ab\r\n", 45, {"ab", ""}},
        {"", 45, {""}},
    };
    for (const auto& [text, width, rows] : cases) EXPECT_EQ(RowsOf(Laid(text, width)), rows) << text << " at " << width;

    MwnPaneText text = Laid("one\r\ntwo\r\nthree", 1000);
    // 5 is the start of "two", just after the first break, so the new line goes in between the
    // two.
    text.Select(5, 5);
    text.ReplaceSelection("new\r\n", true);
    EXPECT_EQ(RowsOf(text), (std::vector<std::string>{"one", "new", "two", "three"}));
    // From the end of "one" to the start of "two": this takes out "\r\nnew\r\n" and joins the
    // lines around it. Undo must bring it back and select it.
    text.Select(3, 10);
    text.ReplaceSelection("", true);
    EXPECT_EQ(RowsOf(text), (std::vector<std::string>{"onetwo", "three"}));
    text.Undo();
    EXPECT_EQ(text.Text(), "one\r\nnew\r\ntwo\r\nthree");
    EXPECT_EQ(text.Selected(), "\r\nnew\r\n");
    text.SetWrapWidth(45);
    EXPECT_EQ(RowsOf(text), (std::vector<std::string>{"one", "new", "two", "thr", "ee"}));
}

}  // namespace
}  // namespace qv
