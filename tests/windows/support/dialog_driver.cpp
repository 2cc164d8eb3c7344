/*
 * Finds dialogs as they open and works them with synthesized input. A thread timer, set up by
 * DialogTest, fires within the modal loop of the dialog and hands the active one to Drive, which
 * runs the next script on the same thread while the call that opened the dialog is still waiting.
 * The script's actions queue mouse and keyboard input, then pump messages in Settle until none are
 * left. Settle also dispatches the timer, so a nested dialog is found while the outer script is
 * still inside a click.
 */
#include "windows/support/dialog_driver.h"

#include <fstream>

#include "windows/diagram/print.h"
#include "windows/gdi/gdi_objects.h"
#include "windows/shell/buttons.h"
#include "windows/shell/grid_contract.h"
#include "windows/shell/list_controls.h"
#include "windows/shell/message_pane.h"
#include "windows/shell/tab_control.h"
#include "windows/shell/window.h"

namespace qv {
namespace {

constexpr UINT kPollMilliseconds = 10;
// GetCell is passed a pointer and no length, so this has to cover the longest cell a grid can
// return.
constexpr std::size_t kLargestCell = 4096;

// A timer callback gets no pointer of the caller's, so LookForDialog finds the test here.
DialogTest* runningTest = nullptr;
// The clock stamped on mouse input. It moves only in LetTimePass, so double clicks do not depend
// on how fast the test runs.
DWORD mouseTime = GetTickCount();

// So that the next press makes no double click with the last.
void LetTimePass() {
    mouseTime += GetDoubleClickTime() + 1;
}

void SendKey(int key, DWORD flags) {
    // Without the extended flag, the scan codes of the arrows, Home, Delete and their neighbours
    // mean keys of the numeric keypad.
    const bool extended = key >= VK_PRIOR && key <= VK_DELETE;
    keybd_event(key, MapVirtualKeyA(key, MAPVK_VK_TO_VSC), flags | (extended ? KEYEVENTF_EXTENDEDKEY : 0), 0);
}

void SendKeys(DialogDriver::Keys keys, DWORD flags) {
    for (const int key : keys) SendKey(key, flags);
}

POINT Centre(const RECT& rect) {
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

}  // namespace

void RegisterDialogControls() {
    // Registration runs once per process and its result is kept, so after a failure each later
    // call fails its test too.
    static const bool registered = [] {
        InitCommonControls();
        return BtnRegisterBitmapButton() && BtnRegisterMetafileButton() && BtnRegisterFrame() && TabRegisterClasses() &&
               GprRegisterSelPage() && MwnRegisterPane() && LoadLibraryA(kGridLibraryName);
    }();
    EXPECT_TRUE(registered);
}

std::string DialogDriver::Caption() const {
    return WndGetText(dialog_);
}

int DialogDriver::FocusedId() const {
    // Climbs from the focused window to the dialog's direct child, so the edit field inside a
    // combo box reports the combo box. With the focus outside the dialog's children the climb ends
    // at null, and the result is 0.
    HWND control = GetFocus();
    while (control && GetParent(control) != dialog_) control = GetParent(control);
    return GetDlgCtrlID(control);
}

std::vector<std::string> DialogDriver::Items(int id) const {
    const auto textOf = Item(id).IsComboBox() ? LbxComboGetItemText : LbxGetItemText;
    std::vector<std::string> items;
    // The count so far is the next index to ask for; the first index without an item ends the
    // list.
    while (const std::optional<std::string> item = textOf(dialog_, id, static_cast<int>(items.size())))
        items.push_back(*item);
    return items;
}

// As the dialog's own loop does.
void DialogDriver::Settle() const {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        // IsOpen is asked for each message, since the one before may have closed the dialog.
        // IsDialogMessageA handles Tab, Enter and access keys, which would otherwise reach the
        // control as plain keys.
        if (CallMsgFilterA(&message, MSGF_DIALOGBOX) || (IsOpen() && IsDialogMessageA(dialog_, &message))) continue;
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

bool DialogDriver::IsUsable(int id) const {
    const bool usable = IsShown(id) && IsEnabled(id);
    EXPECT_TRUE(usable) << "control " << id << " is missing, hidden or grey";
    return usable;
}

// Each event carries its place, because the display reports earlier moves of the pointer late.
void DialogDriver::SendMouse(int id, POINT point, DWORD action) const {
    constexpr int kScale = 0x10000;
    ClientToScreen(Item(id).Window(), &point);
    INPUT input{.type = INPUT_MOUSE};
    // Absolute positions divide the screen into 65536 steps. The added half step aims at the
    // middle of a pixel: on a screen 1000 wide, x = 100 gives 6586, which maps back to 100, where
    // plain division gives 6553 and falls into pixel 99.
    input.mi = {.dx = (point.x * kScale + kScale / 2) / GetSystemMetrics(SM_CXSCREEN),
                .dy = (point.y * kScale + kScale / 2) / GetSystemMetrics(SM_CYSCREEN),
                .dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | action,
                .time = mouseTime};
    SendInput(1, &input, sizeof input);
}

void DialogDriver::Click(int id) const {
    RECT client{};
    GetClientRect(Item(id).Window(), &client);
    ClickAt(id, Centre(client));
}

void DialogDriver::ClickAt(int id, POINT point, Keys held, int times) const {
    if (!IsUsable(id)) return;
    LetTimePass();
    SendKeys(held, 0);
    // These clicks share one time stamp, so two of them at one point make a double click.
    for (int click = 0; click < times; ++click) {
        SendMouse(id, point, MOUSEEVENTF_LEFTDOWN);
        SendMouse(id, point, MOUSEEVENTF_LEFTUP);
    }
    SendKeys(held, KEYEVENTF_KEYUP);
    Settle();
}

void DialogDriver::ClickItem(int listBox, int index, Keys held, int times) const {
    // Scroll first: the rectangle is in client coordinates and changes with the scroll position.
    Item(listBox).Send(LB_SETTOPINDEX, index);
    RECT item{};
    Item(listBox).Send(LB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&item));
    ClickAt(listBox, Centre(item), held, times);
}

void DialogDriver::Drag(int id, POINT from, POINT to) const {
    LetTimePass();
    SendMouse(id, from, MOUSEEVENTF_LEFTDOWN);
    Settle();  // Only a window that has captured the mouse hears of it outside.
    SendMouse(id, to, MOUSEEVENTF_LEFTUP);
    Settle();
}

void DialogDriver::SetText(int id, std::string_view text) const {
    if (!IsUsable(id)) return;
    Item(id).Focus();
    // Goes to the focused window rather than to the item, because in a combo box the focus lies in
    // the inner edit field.
    SendMessageA(GetFocus(), EM_SETSEL, 0, -1);
    SendMessageA(GetFocus(), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(std::string(text).c_str()));
    Settle();
}

void DialogDriver::Choose(int combo, std::string_view item) const {
    if (!IsUsable(combo)) return;
    Item(combo).Focus();
    EXPECT_GE(LbxComboSelectExact(dialog_, combo, item), 0) << item << " is not offered";
    // Sends the notifications that a user's pick from the list raises, in the same order. They go
    // out even if the item was not found.
    Item(combo).SendNotify(CBN_SELENDOK);
    Item(combo).SendNotify(CBN_SELCHANGE);
    Settle();
}

void DialogDriver::Type(std::string_view text) const {
    for (const char character : text) {
        const SHORT key = VkKeyScanA(character);
        // The high byte holds the shift state: 0 for none, 1 for Shift, more when Ctrl or Alt is
        // needed. 'A' becomes Shift and the A key, while a character that needs AltGr, or has no
        // key, is posted as WM_CHAR.
        if (key == -1 || HIBYTE(key) > 1) {
            PostMessageA(GetFocus(), WM_CHAR, static_cast<unsigned char>(character), 1);
            Settle();
        } else {
            Press(LOBYTE(key), HIBYTE(key) ? Keys{VK_SHIFT} : Keys{});
        }
    }
}

void DialogDriver::Press(int key, Keys held) const {
    SendKeys(held, 0);
    SendKey(key, 0);
    SendKey(key, KEYEVENTF_KEYUP);
    SendKeys(held, KEYEVENTF_KEYUP);
    Settle();
}

void DialogDriver::ClickCell(int grid, int column, int row, Keys held, int times) const {
    const GridControl control(Item(grid).Window());
    // Scrolling uses column 0 for a negative column, but Address gets the column as given. Address
    // must come before GetCellRect, which takes no cell of its own.
    control.Send(GridMessage::ShowCell, std::max(column, 0), row);
    control.Address(column, row);
    RECT cell{};
    control.SendData(GridMessage::GetCellRect, &cell);
    ClickAt(grid, Centre(cell), held, times);
}

void DialogDriver::TypeInCell(int grid, int column, int row, std::string_view text) const {
    const GridControl control(Item(grid).Window());
    // Ends an edit in progress before asking for the current cell. The click is left out if that
    // cell is current and the focus is already in the grid.
    control.Editing(GridEditing::End);
    if (control.CurrentRow() != row || control.CurrentColumn() != column || FocusedId() != grid)
        ClickCell(grid, column, row);
    Press(VK_DELETE);
    Type(text);
    control.Editing(GridEditing::End);
}

std::string DialogDriver::Cell(int grid, int column, int row) const {
    const GridControl control(Item(grid).Window());
    std::vector<char> cell(kLargestCell);
    control.Address(column, row);
    if (!control.SendData(GridMessage::GetCell, cell.data())) return "<no such cell>";
    if (control.Send(GridMessage::GetCellStyle, column) == static_cast<int>(GridCellStyle::Check))
        return GridUnpackCheck(cell) ? "x" : "";
    return std::string(GridUnpackText(cell));
}

std::vector<std::string> DialogDriver::Column(int grid, int column) const {
    std::vector<std::string> cells;
    for (int row = 0; row < LbxGetCount(dialog_, grid); ++row) cells.push_back(Cell(grid, column, row));
    return cells;
}

int DialogDriver::CurrentRow(int grid) const {
    return LbxGetCurSel(dialog_, grid);
}

void DialogDriver::Screenshot(std::string_view name) const {
    RedrawWindow(dialog_, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    RECT bounds{};
    GetWindowRect(dialog_, &bounds);
    const SIZE size{bounds.right - bounds.left, bounds.bottom - bounds.top};
    // Each row of a bitmap is padded to a multiple of 4 bytes: 101 pixels need 303 bytes and take
    // 304.
    const DWORD byteCount = (size.cx * 3 + 3) / 4 * 4 * size.cy;
    // A positive height stores the rows from the bottom up, as a bitmap file does, so the pixels
    // can be written unchanged.
    const BITMAPINFO info{{sizeof(BITMAPINFOHEADER), size.cx, size.cy, 1, 24, BI_RGB}};
    void* pixels = nullptr;
    const OwnedBitmap picture(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &pixels, nullptr, 0));
    const OwnedDC memory(CreateCompatibleDC(nullptr));
    const SelectedObject selected(memory.Get(), picture.Get());
    // DCX_WINDOW takes in the title bar and borders, to match the size from GetWindowRect.
    const HDC window = GetDCEx(dialog_, nullptr, DCX_WINDOW | DCX_CACHE);
    BitBlt(memory.Get(), 0, 0, size.cx, size.cy, window, 0, 0, SRCCOPY);
    ReleaseDC(dialog_, window);

    constexpr DWORD kHeaders = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER);
    const BITMAPFILEHEADER header{MAKEWORD('B', 'M'), kHeaders + byteCount, 0, 0, kHeaders};
    const char* checkout = std::getenv("QV_SOURCE_DIR");
    const std::string folder = StrCat(checkout ? checkout : ".", "\\build\\screenshots\\");
    // Creates just the last folder of the path; build must already exist.
    CreateDirectoryA(folder.c_str(), nullptr);
    std::ofstream(StrCat(folder, name, ".bmp"), std::ios::binary)
        .write(reinterpret_cast<const char*>(&header), sizeof header)
        .write(reinterpret_cast<const char*>(&info.bmiHeader), sizeof info.bmiHeader)
        .write(static_cast<const char*>(pixels), byteCount);
}

DialogTest::DialogTest() : timer_(SetTimer(nullptr, 0, kPollMilliseconds, LookForDialog)) {
    runningTest = this;
    RegisterDialogControls();
}

DialogTest::~DialogTest() {
    KillTimer(nullptr, timer_);
    // A timer message already in the queue may outlive KillTimer, and LookForDialog then returns
    // on the null pointer.
    runningTest = nullptr;
    EXPECT_EQ(scripts_.size(), 0u) << "an expected dialog did not open";
}

// Timers run in every dialog's loop, and in Settle.
void CALLBACK DialogTest::LookForDialog(HWND, UINT, UINT_PTR, DWORD) {
    const HWND window = GetActiveWindow();
    // The system gives dialogs and message boxes this class name. With no active window, the
    // visibility test already returns.
    if (!runningTest || !IsWindowVisible(window) || WndGetClassName(window) != "#32770") return;
    if (std::ranges::count(runningTest->driven_, window) == 0) runningTest->Drive(window);
}

void DialogTest::Drive(HWND dialog) {
    // Must come before Settle, which dispatches the timer and would otherwise drive this dialog a
    // second time.
    driven_.push_back(dialog);
    SetForegroundWindow(dialog);
    DialogDriver driver(dialog);
    driver.Settle();
    if (!scripts_.empty()) {
        // Taken off the queue before it runs, so that a nested dialog gets the next script. A
        // script added meanwhile goes behind those already waiting.
        const Script script = std::move(scripts_.front());
        scripts_.pop_front();
        script(driver);
    }
    if (driver.IsOpen()) {
        ADD_FAILURE() << "the dialog \"" << driver.Caption() << "\" had no script, or was left open";
        // Ends the dialog so that the modal call returns and the test can go on to report the
        // failure.
        EndDialog(dialog, IDCANCEL);
    }
    // Windows may give the same handle to a later dialog, which would be passed over if it stayed
    // listed.
    std::erase(driven_, dialog);
    // The dialog's loop is waiting for a message, and sees only then that it has ended.
    PostMessageA(dialog, WM_NULL, 0, 0);
}

}  // namespace qv
