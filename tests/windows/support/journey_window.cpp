/*
 * Plays a user's mouse and keyboard to another process and reads its controls. Simulated input is
 * only queued, so the public actions settle before they return, and the caller then sees their
 * effect. A click checks that the window is usable, moves the pointer, presses held keys again if
 * they were lost, and starts a new click time before the button goes down. The pointer, the input
 * clock and the held keys are shared by all windows here, as there is one mouse and one keyboard.
 * What needs the program's own side, such as setting the focus or reading a grid cell, is asked of
 * the probe.
 */
#include "windows/support/journey_window.h"

#include <windowsx.h>

#include <exception>

#include "engine/core/strings.h"
#include "windows/shell/grid_contract.h"
#include "windows/support/program_under_test.h"

namespace qv {
namespace {

// Current is used without a check, so a program must be running. HeldKey, which can also live
// without one, tests for it first.
void Settle() {
    ProgramUnderTest::Current()->Settle();
}

// Input carries a clock of our own, which jumps ahead between two clicks that are not to be a double click.
DWORD inputTime = 0;

// With a double-click time of 500, a last stamp of 10000 and a tick count of 9000, the next stamp
// is 11000: too late to pair with the click before. Taking the larger value keeps the clock from
// running backwards after such jumps.
void StartNewClick() {
    inputTime = std::max(inputTime, GetTickCount()) + 2 * GetDoubleClickTime();
}

// In screen pixels, as MoveMouse last set it; SendMouse puts it into every event.
POINT pointer{};

// Absolute mouse input divides the screen into 65536 units each way. The added half aims at the
// middle of a pixel, so that rounding cannot land on its neighbour: on a screen 1024 wide, pixel
// 100 gives 6432, which is 100.5 pixels. The product fits a LONG up to pixel 32767.
LONG ToMouseUnits(LONG pixel, int screenExtent) {
    constexpr LONG kWholeScreen = 0x10000;
    return (pixel * kWholeScreen + kWholeScreen / 2) / GetSystemMetrics(screenExtent);
}

// Every event says where it happens: a late report from the display may have put the pointer back meanwhile.
void SendMouse(DWORD event, DWORD data = 0) {
    INPUT input{.type = INPUT_MOUSE,
                .mi = {ToMouseUnits(pointer.x, SM_CXSCREEN), ToMouseUnits(pointer.y, SM_CYSCREEN), data,
                       event | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, inputTime}};
    SendInput(1, &input, sizeof input);
}

void SendKey(int key, bool down) {
    // The arrow and paging keys share their scan codes with the numeric keypad, and this flag
    // tells them apart.
    const bool isExtended = (key >= VK_PRIOR && key <= VK_DOWN) || key == VK_INSERT || key == VK_DELETE;
    keybd_event(static_cast<BYTE>(key), static_cast<BYTE>(MapVirtualKeyA(key, MAPVK_VK_TO_VSC)),
                (down ? 0 : KEYEVENTF_KEYUP) | (isExtended ? KEYEVENTF_EXTENDEDKEY : 0), 0);
}

// Keys go up in reverse order, so that a modifier encloses the others: Ctrl down, S down, S up,
// Ctrl up.
void SendChord(std::initializer_list<int> chord) {
    for (const int key : chord) SendKey(key, true);
    for (const int key : chord | std::views::reverse) SendKey(key, false);
}

void SendCharacter(char character) {
    constexpr int kPlain = 0, kShifted = 1;
    // The low byte is the key and the high byte the modifiers it needs. A line feed is looked up
    // as a carriage return, the character of the Enter key.
    const SHORT stroke = VkKeyScanA(character == '\n' ? '\r' : character);
    if (HIBYTE(stroke) == kPlain) return SendChord({LOBYTE(stroke)});
    if (HIBYTE(stroke) == kShifted) return SendChord({VK_SHIFT, LOBYTE(stroke)});
    // Characters that need more than Shift, or that the keyboard layout lacks (the answer is then
    // -1), are sent as Unicode input without a key.
    wchar_t wide = 0;
    MultiByteToWideChar(CP_ACP, 0, &character, 1, &wide, 1);
    for (const DWORD direction : {0, KEYEVENTF_KEYUP}) {
        INPUT input{.type = INPUT_KEYBOARD, .ki = {.wScan = wide, .dwFlags = KEYEVENTF_UNICODE | direction}};
        SendInput(1, &input, sizeof input);
    }
}

std::vector<HWND> Descendants(HWND parent) {
    std::vector<HWND> windows;
    const auto collect = [](HWND window, LPARAM list) -> BOOL {
        reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
        return TRUE;
    };
    // EnumChildWindows also visits children of children. For a null parent it would list the
    // top-level windows of the desktop, so null gives an empty list instead.
    if (parent) EnumChildWindows(parent, collect, reinterpret_cast<LPARAM>(&windows));
    return windows;
}

// The keys of the HeldKey objects now alive, which KeepKeysHeld restores.
std::vector<int> heldKeys;

void AwaitKey(int key, bool down) {
    Settle();
    // An empty reply means that the key is up, so the wait ends when "empty" and `down` differ.
    WaitUntil(StrCat("the program to see the key ", StrFromLong(key), down ? " down" : " up"),
              [&] { return ProgramUnderTest::Current()->Ask(ProbeRequest::KeyState, nullptr, key).empty() != down; });
}

// When the pointer first enters a window, the display reports which keys it has seen held, and the keys that it never
// saw, having been held by the driver, are let go. A held key that the display let go is pressed again.
void KeepKeysHeld() {
    for (const int key : heldKeys) {
        if (!ProgramUnderTest::Current()->Ask(ProbeRequest::KeyState, nullptr, key).empty()) continue;
        SendKey(key, true);
        AwaitKey(key, true);
    }
}

void RequireUsable(const JourneyWindow& window) {
    WaitUntil("\"" + window.Text() + "\" (" + std::to_string(GetDlgCtrlID(window.Handle())) + ") to be usable", [&] {
        // A modal dialog disables only the top-level window it belongs to. A control in there
        // still calls itself enabled, hence the look at its root.
        return window.IsVisible() && window.IsEnabled() && IsWindowEnabled(GetAncestor(window.Handle(), GA_ROOT));
    });
}

}  // namespace

void PressKey(int key) {
    PressKey({key});
}

void PressKey(std::initializer_list<int> chord) {
    SendChord(chord);
    Settle();
}

void TypeText(std::string_view text) {
    for (const char character : text) {
        SendCharacter(character);
        // Enter and Tab may move the focus or open a dialog, so the text goes on only once that is
        // done.
        if (character == '\n' || character == '\t') Settle();
    }
    Settle();
}

HeldKey::HeldKey(int key) : key_(key) {
    SendKey(key, true);
    if (ProgramUnderTest::Current()) AwaitKey(key, true);
    heldKeys.push_back(key);
}

// A command posted next would overtake a release still in the queue, and find the key down.
HeldKey::~HeldKey() noexcept(false) {
    std::erase(heldKeys, key_);
    SendKey(key_, false);
    // A wait that throws while another exception unwinds the stack would end the whole test
    // program, so the wait is left out then.
    if (ProgramUnderTest::Current() && std::uncaught_exceptions() == 0) AwaitKey(key_, false);
}

std::string JourneyWindow::Text() const {
    return JourneyWindowText(window_);
}

RECT JourneyWindow::Bounds() const {
    RECT bounds{};
    GetWindowRect(window_, &bounds);
    return bounds;
}

SIZE JourneyWindow::ClientSize() const {
    RECT client{};
    GetClientRect(window_, &client);
    return {client.right, client.bottom};
}

POINT JourneyWindow::Middle() const {
    return {ClientSize().cx / 2, ClientSize().cy / 2};
}

bool JourneyWindow::IsChecked() const {
    return Button_GetCheck(window_) == BST_CHECKED;
}

// Direct children come first, then those at any depth, such as the controls of a page inside the
// dialog. Hidden controls are found too.
JourneyWindow JourneyWindow::Item(int id) const {
    if (const HWND own = GetDlgItem(window_, id)) return JourneyWindow(own);
    for (const HWND window : Descendants(window_)) {
        if (GetDlgCtrlID(window) == id) return JourneyWindow(window);
    }
    AbandonJourney("\"" + Text() + "\" has no control " + std::to_string(id));
}

std::vector<JourneyWindow> JourneyWindow::Children(std::string_view className) const {
    std::vector<JourneyWindow> children;
    for (const HWND window : Descendants(window_)) {
        if (StrEqualNoCase(JourneyClassName(window), className)) children.emplace_back(window);
    }
    return children;
}

// Hidden windows are passed over, so where several pages hold the same kind of control, the one on
// show is taken.
JourneyWindow JourneyWindow::Child(std::string_view className) const {
    for (const JourneyWindow& child : Children(className)) {
        if (child.IsVisible()) return child;
    }
    AbandonJourney(StrCat("\"", Text(), "\" shows no ", className));
}

// `point` is relative to the client area of this window; `pointer` keeps it in screen coordinates
// for the events that follow.
void JourneyWindow::MoveMouse(POINT point) const {
    ClientToScreen(window_, &point);
    pointer = point;
    SendMouse(MOUSEEVENTF_MOVE);
    Settle();
}

void JourneyWindow::MouseDown(POINT point) const {
    RequireUsable(*this);
    MoveMouse(point);
    KeepKeysHeld();
    StartNewClick();
    SendMouse(MOUSEEVENTF_LEFTDOWN);
    Settle();
}

void JourneyWindow::MouseUp(POINT point) const {
    MoveMouse(point);
    SendMouse(MOUSEEVENTF_LEFTUP);
    Settle();
}

void JourneyWindow::Click() const {
    Click(Middle());
}

// Down and up go together, lest a slow machine make a button repeat.
void JourneyWindow::Click(POINT point) const {
    RequireUsable(*this);
    MoveMouse(point);
    KeepKeysHeld();
    StartNewClick();
    SendMouse(MOUSEEVENTF_LEFTDOWN);
    SendMouse(MOUSEEVENTF_LEFTUP);
    Settle();
}

void JourneyWindow::DoubleClick() const {
    DoubleClick(Middle());
}

void JourneyWindow::DoubleClick(POINT point) const {
    Click(point);
    // StartNewClick is not called again, so this second click carries the time of the first and
    // counts as a double click, however long the program took in between.
    SendMouse(MOUSEEVENTF_LEFTDOWN);
    SendMouse(MOUSEEVENTF_LEFTUP);
    Settle();
}

void JourneyWindow::RightClick(POINT point) const {
    RequireUsable(*this);
    MoveMouse(point);
    KeepKeysHeld();
    StartNewClick();
    SendMouse(MOUSEEVENTF_RIGHTDOWN);
    SendMouse(MOUSEEVENTF_RIGHTUP);
    Settle();
}

// A drag from 0 to 100 moves to 25, 50 and 75, and MouseUp goes to 100 before it lets go. The
// program thus sees movement with the button down and not one leap.
void JourneyWindow::Drag(POINT from, POINT to) const {
    constexpr int kSteps = 4;
    MouseDown(from);
    for (int step = 1; step < kSteps; ++step) {
        MoveMouse({from.x + (to.x - from.x) * step / kSteps, from.y + (to.y - from.y) * step / kSteps});
    }
    MouseUp(to);
}

void JourneyWindow::Wheel(POINT point, int notches) const {
    MoveMouse(point);
    SendMouse(MOUSEEVENTF_WHEEL, notches * WHEEL_DELTA);
    Settle();
}

void JourneyWindow::Focus() const {
    RequireUsable(*this);
    // SetFocus works only on windows of the calling thread's own input queue, so the probe sets
    // the focus.
    ProgramUnderTest::Current()->Ask(ProbeRequest::Focus, window_);
    Settle();
}

bool JourneyWindow::IsComboBox() const {
    return JourneyClassName(window_).starts_with("ComboBox");
}

// The text is typed, so that the program gets the same notifications as from a user. With
// everything selected, the first character replaces the old text; an empty text has no such
// character, so Delete clears the field. A combo box without a visible edit field abandons the
// journey.
void JourneyWindow::SetText(std::string_view text) const {
    const JourneyWindow edit = IsComboBox() ? Child("Edit") : *this;
    edit.Focus();
    Edit_SetSel(edit.window_, 0, -1);
    text.empty() ? PressKey(VK_DELETE) : TypeText(text);
}

void JourneyWindow::Check(bool checked) const {
    if (IsChecked() != checked) Click();
}

std::vector<std::string> JourneyWindow::Choices() const {
    const std::string lines = ProgramUnderTest::Current()->Ask(ProbeRequest::ListChoices, window_);
    std::vector<std::string> choices;
    for (const std::string_view line : TxtLines(lines)) choices.emplace_back(line);
    return choices;
}

void JourneyWindow::Choose(std::string_view choice) const {
    const std::vector<std::string> choices = Choices();
    const auto index = static_cast<int>(std::ranges::find(choices, choice) - choices.begin());
    if (index == std::ssize(choices)) AbandonJourney(StrCat("There is no choice \"", choice, "\""));
    if (!IsComboBox()) {
        RECT row{};
        // The row has to be scrolled into view before it can be clicked. Its rectangle is asked
        // for afterwards, because rows near the end cannot reach the top.
        ListBox_SetTopIndex(window_, index);
        ListBox_GetItemRect(window_, index, &row);
        return Click({(row.left + row.right) / 2, (row.top + row.bottom) / 2});
    }
    // From the neighbour, one key reaches the choice without passing through the others.
    Focus();
    // Setting the selection by message does not notify the dialog, but the key does. Choice 3 is
    // reached from 2 by Down, and choice 0 from 1 by Up. A lone choice starts from index -1, no
    // selection, and Down reaches it.
    const bool fromBelow = index == 0 && choices.size() > 1;
    ComboBox_SetCurSel(window_, fromBelow ? 1 : index - 1);
    PressKey(fromBelow ? VK_UP : VK_DOWN);
}

void JourneyWindow::CloseWith(int buttonId) const {
    // The title is read now because the window is gone by the time a failure would name it.
    const std::string title = Text();
    Press(buttonId);
    WaitUntil("\"" + title + "\" to close", [&] { return !IsWindow(window_); });
    Settle();
}

JourneyWindow JourneyWindow::Grid() const {
    return Child(kGridClassName);
}

int JourneyWindow::RowCount() const {
    return GridControl(window_).RowCount();
}

std::string JourneyWindow::Cell(int column, int row) const {
    return ProgramUnderTest::Current()->Ask(ProbeRequest::ReadGridCell, window_, column, row);
}

std::vector<std::string> JourneyWindow::Column(int column) const {
    std::vector<std::string> cells;
    for (int row = 0, count = RowCount(); row < count; ++row) cells.push_back(Cell(column, row));
    return cells;
}

// Posted, since leaving a row may bring up a question.
void JourneyWindow::GoToCell(int column, int row) const {
    Focus();
    PostMessageA(window_, static_cast<UINT>(GridMessage::SetCurrentCell), column, row);
    PostMessageA(window_, static_cast<UINT>(GridMessage::ShowCell), column, row);
    Settle();
}

// The final line feed is typed as Enter. For an empty text that would be the only key, so
// Backspace goes first.
void JourneyWindow::SetCell(int column, int row, std::string_view text) const {
    GoToCell(column, row);
    if (text.empty()) PressKey(VK_BACK);
    TypeText(StrCat(text, "\n"));
}

// This flips whatever is there, so a test that needs a certain state must read the cell first.
void JourneyWindow::ToggleCell(int column, int row) const {
    GoToCell(column, row);
    PressKey(VK_SPACE);
}

}  // namespace qv
