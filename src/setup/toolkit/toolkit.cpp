/*
 * Runs setup's screens on a table of named text lists. The script writes texts into symbols and
 * calls FDoDialogExt, which fills a dialog from them and pumps messages until the dialog procedure
 * has recorded an event. The user's choices go back into the symbols before that event is stored
 * in DLGEVENT, so the script finds both together. Open dialogs form a stack whose newest member
 * takes the input. Failures and quits met on the way go to StpQuit, which shows one last dialog
 * and ends the process.
 */
#include "setup/toolkit/toolkit.h"

#include <commctrl.h>

#include <map>
#include <memory>
#include <vector>

#include "engine/core/strings.h"
#include "product_version.h"
#include "setup/toolkit/setup_ids.h"

namespace qv {
namespace {

constexpr const char* kFrameClass = "QvSetupFrame";

// Owner of the dialogs; null before InitializeFrame and again after TerminateFrame.
HWND frame = nullptr;
// A single text is a list of one item, and an empty text a list of none. The transparent
// comparison lets a symbol be looked up without building a std::string.
std::map<std::string, std::vector<std::string>, std::less<>> symbols;

// Creates a missing symbol, so merely reading one makes it exist with no items. The reference
// stays valid when other symbols are added, since a map does not move its elements. An empty name
// ends setup as a failure.
std::vector<std::string>& ListOf(std::string_view symbol) {
    if (symbol.empty()) StpQuit(StpExit::Failure);
    return symbols[std::string(symbol)];
}

// ---- Frame

constexpr POINT kBitmapAt{24, 24};
// The bitmap's own offset plus a place inside the bitmap, which gives 160, 86 in the frame.
constexpr POINT kVersionAt{24 + 136, 24 + 62};  // Under the name in the bitmap.
constexpr int kVersionHeight = 17;
constexpr COLORREF kVersionColour = RGB(0x9C, 0xC3, 0xF0);

// The version is the build's, so the artwork does not hold it.
void PaintVersion(HDC dc) {
    // A negative height asks for the height of the characters, not of the whole line cell.
    const HFONT font =
        CreateFontA(-kVersionHeight, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                    CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, VARIABLE_PITCH, "Arial");
    const HGDIOBJ old = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, kVersionColour);
    const std::string text = "Setup, version " QV_VERSION_TEXT;
    TextOutA(dc, kVersionAt.x, kVersionAt.y, text.c_str(), static_cast<int>(text.size()));
    // The font must be out of the device context before it can be deleted.
    SelectObject(dc, old);
    DeleteObject(font);
}

void PaintFrame(HWND window) {
    PAINTSTRUCT paint;
    const HDC dc = BeginPaint(window, &paint);
    RECT client;
    GetClientRect(window, &client);
    // A ground that darkens downwards, in bands.
    constexpr int kBands = 64;
    // Both edges are computed from the full height, so rounding leaves no gap between bands. At a
    // height of 1000, band 0 covers 0 to 15 and band 1 covers 15 to 31.
    for (int band = 0; band < kBands; ++band) {
        RECT strip = client;
        strip.top = client.bottom * band / kBands;
        strip.bottom = client.bottom * (band + 1) / kBands;
        // Band 0 gets RGB(0, 80, 192) and band 63, the last, RGB(0, 40, 97).
        const HBRUSH brush =
            CreateSolidBrush(RGB(0, 40 + 40 * (kBands - band) / kBands, 96 + 96 * (kBands - band) / kBands));
        FillRect(dc, &strip, brush);
        DeleteObject(brush);
    }
    // Without the bitmap the version is left out too, because its place is measured from the
    // artwork.
    if (const auto bitmap = static_cast<HBITMAP>(GetPropA(window, "bitmap"))) {
        BITMAP size;
        GetObject(bitmap, sizeof(size), &size);
        const HDC memory = CreateCompatibleDC(dc);
        const HGDIOBJ old = SelectObject(memory, bitmap);
        BitBlt(dc, kBitmapAt.x, kBitmapAt.y, size.bmWidth, size.bmHeight, memory, 0, 0, SRCCOPY);
        SelectObject(memory, old);
        DeleteDC(memory);
        PaintVersion(dc);
    }
    EndPaint(window, &paint);
}

LRESULT CALLBACK FrameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT: PaintFrame(window); return 0;
        // Reports the background as erased: PaintFrame covers the whole client area, and erasing
        // first would flicker.
        case WM_ERASEBKGND: return 1;
        case WM_CLOSE: return 0;  // Setup is left through its dialogs.
        case WM_DESTROY:
            // The window owns the bitmap through this property, so both go when the window does.
            if (const HANDLE bitmap = RemovePropA(window, "bitmap")) DeleteObject(bitmap);
            return 0;
        default: return DefWindowProcA(window, message, wParam, lParam);
    }
}

// ---- Dialogs

struct ShownDialog {
    int id;
    DlgProcedure procedure;
    int helpDialog;
    // Set while WM_INITDIALOG is handled, which is before CreateDialogParamA returns.
    HWND window = nullptr;
};

// Newest last. Entries are held by pointer so that their addresses survive growth of the vector;
// the dialog procedure is given such an address at creation.
std::vector<std::unique_ptr<ShownDialog>> shown;
// Empty as long as the user has not ended the dialog; filling it is what makes PumpMessages(true)
// return.
std::string pendingEvent;
// Remembers that setup lost the foreground, so that an activation without a preceding departure
// raises no REACTIVATE.
bool leftForAnotherProgram = false;

void SetItem(HWND dialog, int control, const std::string& text) {
    SetDlgItemTextA(dialog, control, text.c_str());
}

// The buffer has one character more for the closing zero. It is then cut to what was really
// copied, as the length asked for beforehand may be too large.
std::string ItemText(HWND dialog, int control) {
    const HWND item = GetDlgItem(dialog, control);
    std::string text(static_cast<std::size_t>(GetWindowTextLengthA(item)) + 1, '\0');
    text.resize(static_cast<std::size_t>(GetWindowTextA(item, text.data(), static_cast<int>(text.size()))));
    return text;
}

// Mapping from a null window means from screen coordinates, and the two points are the corners of
// the rectangle. The result is in the dialog's client coordinates, which SetWindowPos expects for
// a child.
RECT BoundsIn(HWND dialog, HWND control) {
    RECT bounds;
    GetWindowRect(control, &bounds);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&bounds), 2);
    return bounds;
}

// Takes away the room between the bottoms of two controls, moving what lies below it up, after those between them
// were hidden.
void CloseUpBelow(HWND dialog, int above, int last) {
    // If the control above ends at 60 and the last one at 100, the height is 40: a control at 120
    // moves to 80, and the dialog becomes 40 shorter.
    const int bottom = BoundsIn(dialog, GetDlgItem(dialog, last)).bottom;
    const int height = bottom - BoundsIn(dialog, GetDlgItem(dialog, above)).bottom;
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        const RECT bounds = BoundsIn(dialog, child);
        if (bounds.top >= bottom) {
            // Leaving the Z order alone matters here, since the loop walks the children in that
            // order.
            SetWindowPos(child, nullptr, bounds.left, bounds.top - height, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        }
    }
    RECT window;
    GetWindowRect(dialog, &window);
    // Moving down by half of what was taken away keeps the dialog's middle where it was.
    SetWindowPos(dialog, nullptr, window.left, window.top + height / 2, window.right - window.left,
                 window.bottom - window.top - height, SWP_NOZORDER);
}

void SetChecked(HWND dialog, int control, bool on) {
    CheckDlgButton(dialog, control, on ? BST_CHECKED : BST_UNCHECKED);
}

// What the script may have changed while the dialog was shown.
void Refresh(const ShownDialog& shownDialog) {
    const HWND dialog = shownDialog.window;
    // The other dialogs keep what the user entered when they are brought back.
    if (shownDialog.procedure != DlgProcedure::FCustInstDlgProc) return;
    SetChecked(dialog, IDC_STP_CHK1, CbGetListItem("CheckItemsState", 1) == "ON");
    SetChecked(dialog, IDC_STP_CHK2, CbGetListItem("CheckItemsState", 2) == "ON");
    SetItem(dialog, IDC_STP_STATUS1, CbGetListItem("StatusItemsText", 1));
    SetItem(dialog, IDC_STP_STATUS2, CbGetListItem("StatusItemsText", 2));
    // Items 1 to 7 go to controls 221 to 227. An item that the list does not have reads as empty
    // and blanks its line.
    for (int item = 1; item <= 7; ++item)
        SetItem(dialog, IDC_STP_DRIVE1 + item - 1, CbGetListItem("DriveStatusText", item));
}

// Runs once for each dialog, from WM_INITDIALOG; later showings go through Refresh.
void Fill(const ShownDialog& shownDialog) {
    const HWND dialog = shownDialog.window;
    switch (shownDialog.procedure) {
        case DlgProcedure::FEditDlgProc: {
            SetItem(dialog, IDC_STP_PATH_EDIT, CbGetSymbolValue("EditTextIn"));
            // Only the edition for the development tool asks for its directory too.
            const bool two = symbols.contains("EditTextIn2");
            // Read only if present, because reading would create the symbol and the next path
            // dialog would then show the second field.
            const std::string second = two ? CbGetSymbolValue("EditTextIn2") : std::string();
            ShowWindow(GetDlgItem(dialog, IDC_STP_PATH_EDIT2), two ? SW_SHOW : SW_HIDE);
            ShowWindow(GetDlgItem(dialog, IDC_STP_PATH_LABEL2), two ? SW_SHOW : SW_HIDE);
            // Also done when the field is hidden: it is emptied, and Collect then returns an empty
            // EditTextOut2.
            SetItem(dialog, IDC_STP_PATH_EDIT2, second);
            if (!two) CloseUpBelow(dialog, IDC_STP_PATH_EDIT, IDC_STP_PATH_EDIT2);
            const HWND edit = GetDlgItem(dialog, IDC_STP_PATH_EDIT);
            // END puts the caret behind the last character, any other value before the first.
            // Equal start and end in EM_SETSEL select nothing.
            const int end = CbGetSymbolValue("EditFocus") == "END" ? GetWindowTextLengthA(edit) : 0;
            SendMessageA(edit, EM_SETSEL, end, end);
            SetFocus(edit);
            break;
        }
        case DlgProcedure::FRadioDlgProc:
            // Anything but "2", an unset symbol included, chooses the local installation.
            CheckRadioButton(dialog, IDC_STP_LOCAL, IDC_STP_CLIENT,
                             CbGetSymbolValue("RadioDefault") == "2" ? IDC_STP_CLIENT : IDC_STP_LOCAL);
            break;
        default: Refresh(shownDialog); break;
    }
}

// What the user chose, for the script to read.
void Collect(const ShownDialog& shownDialog) {
    const HWND dialog = shownDialog.window;
    switch (shownDialog.procedure) {
        case DlgProcedure::FEditDlgProc:
            FSetSymbolValue("EditTextOut", ItemText(dialog, IDC_STP_PATH_EDIT));
            FSetSymbolValue("EditTextOut2", ItemText(dialog, IDC_STP_PATH_EDIT2));
            break;
        case DlgProcedure::FRadioDlgProc:
            FSetSymbolValue("ButtonChecked", IsDlgButtonChecked(dialog, IDC_STP_CLIENT) ? "2" : "1");
            break;
        case DlgProcedure::FCustInstDlgProc:
            // FReplaceListItem ends setup if the item is missing, so the script must give
            // CheckItemsState two items before it shows this dialog.
            FReplaceListItem("CheckItemsState", 1, IsDlgButtonChecked(dialog, IDC_STP_CHK1) ? "ON" : "OFF");
            FReplaceListItem("CheckItemsState", 2, IsDlgButtonChecked(dialog, IDC_STP_CHK2) ? "ON" : "OFF");
            break;
        default: break;
    }
}

// Null for messages that arrive before WM_INITDIALOG has stored the window; DialogProc leaves
// those to the default handling.
ShownDialog* Find(HWND dialog) {
    for (const auto& each : shown) {
        if (each->window == dialog) return each.get();
    }
    return nullptr;
}

// Help runs as a modal dialog on top of the one that asked, so it closes with EndDialog and raises
// no event for the script.
INT_PTR CALLBACK HelpProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_INITDIALOG) return TRUE;
    if (message == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
        EndDialog(dialog, 0);
        return TRUE;
    }
    return FALSE;
}

// Maps controls to the words the script finds in DLGEVENT. IDOK and IDCANCEL are also what Enter
// and Esc send. The check boxes are events too, so the script can react to each tick and show the
// dialog again.
constexpr struct {
    int control;
    const char* event;
} kEvents[] = {
    {IDC_STP_CONTINUE, "CONTINUE"}, {IDOK, "CONTINUE"},         {IDC_STP_BACK, "BACK"},
    {IDC_STP_EXIT, "EXIT"},         {IDCANCEL, "CANCEL"},       {IDC_STP_CHK1, "CHK1"},
    {IDC_STP_CHK2, "CHK2"},         {IDC_STP_SET_PATH, "PATH"}, {IDC_STP_SET_TYPE, "BTN1"},
};

INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    // At WM_INITDIALOG the entry does not know its window yet, so it comes through lParam instead.
    ShownDialog* self = message == WM_INITDIALOG ? reinterpret_cast<ShownDialog*>(lParam) : Find(dialog);
    if (!self) return FALSE;
    switch (message) {
        case WM_INITDIALOG:
            self->window = dialog;
            Fill(*self);
            // FALSE keeps the focus that Fill gave to the edit field; TRUE lets Windows choose the
            // first control.
            return self->procedure != DlgProcedure::FEditDlgProc;
        case WM_ACTIVATEAPP:
            // Coming back from another program, the script looks again at what may have changed meanwhile, the
            // dialog's own fields among it.
            if (!wParam) leftForAnotherProgram = true;
            if (wParam && std::exchange(leftForAnotherProgram, false) && pendingEvent.empty() &&
                self == shown.back().get()) {
                Collect(*self);
                pendingEvent = "REACTIVATE";
            }
            return FALSE;
        case WM_COMMAND: {
            const int control = LOWORD(wParam);
            // Help is answered here without ending the wait. With no help dialog the button falls
            // through to the table, which does not list it, and nothing happens.
            if (control == IDC_STP_HELP && self->helpDialog != 0) {
                DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(self->helpDialog), dialog, HelpProc, 0);
                return TRUE;
            }
            for (const auto& [id, event] : kEvents) {
                // The notification code keeps out other notices of the same control, and a dialog
                // below the newest cannot end the wait.
                if (id != control || HIWORD(wParam) != BN_CLICKED || self != shown.back().get()) continue;
                // Comes before the event is set, so that the symbols already hold the choices that
                // belong to it. For a check box this is the state after the click.
                Collect(*self);
                pendingEvent = event;
                return TRUE;
            }
            return FALSE;
        }
        default: return FALSE;
    }
}

// Dispatches what is waiting, and ends setup as a quit on WM_QUIT.
void PumpMessages(bool wait) {
    // Zeroed, so that the test for WM_QUIT after the loop is sound when the queue was empty.
    MSG message{};
    while (wait ? GetMessageA(&message, nullptr, 0, 0) > 0 : PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        // PeekMessageA returns WM_QUIT like any other message, whereas GetMessageA ends the loop
        // on it.
        if (message.message == WM_QUIT) break;
        const HWND top = shown.empty() ? nullptr : shown.back()->window;
        // Gives the modeless dialog its Tab, Enter and Esc keys, which the plain dispatch would
        // not.
        if (!top || !IsDialogMessageA(top, &message)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
        if (wait && !pendingEvent.empty()) return;
    }
    // The second condition covers GetMessageA failing: a wait that ended without an event cannot
    // go on.
    if (message.message == WM_QUIT || (wait && pendingEvent.empty())) StpQuit(StpExit::Quit);
}

}  // namespace

// ---- Frame

bool InitializeFrame() {
    // The progress bar's class must be registered before a dialog that contains one can be
    // created.
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_PROGRESS_CLASS | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    const HINSTANCE instance = GetModuleHandleA(nullptr);
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = FrameProc;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconA(instance, MAKEINTRESOURCEA(IDI_STP_SETUP));
    windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    windowClass.lpszClassName = kFrameClass;
    if (!RegisterClassA(&windowClass)) return false;
    frame = CreateWindowA(kFrameClass, "", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CW_USEDEFAULT, CW_USEDEFAULT,
                          CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, instance, nullptr);
    if (!frame) return false;
    // A failed load leaves the property null, and PaintFrame then draws the ground alone.
    SetPropA(frame, "bitmap", LoadImageA(instance, MAKEINTRESOURCEA(IDB_STP_FRAME), IMAGE_BITMAP, 0, 0, 0));
    ShowWindow(frame, SW_SHOWMAXIMIZED);
    // Paints at once, since no message loop runs before the first dialog is shown.
    UpdateWindow(frame);
    return true;
}

HWND HwndFrame() {
    return frame;
}

void TerminateFrame() {
    // The frame owns the dialogs, and destroying it first would take their windows away while the
    // stack still lists them.
    FKillNDialogs(-1);
    if (frame) DestroyWindow(std::exchange(frame, nullptr));
}

// ---- Symbols

std::string CbGetSymbolValue(std::string_view symbol) {
    const std::vector<std::string>& list = ListOf(symbol);
    return list.empty() ? std::string() : list.front();
}

// An empty text leaves the symbol in place without items, so an EditTextIn2 set to nothing still
// counts as present in Fill. The text must not point into the symbol's own list, which is cleared
// first.
void FSetSymbolValue(std::string_view symbol, std::string_view text) {
    std::vector<std::string>& list = ListOf(symbol);
    list.clear();
    if (!text.empty()) list.emplace_back(text);
}

// Unlike FSetSymbolValue, this keeps an empty text as an item, so the numbers of those after it
// stay right.
void FAddListItem(std::string_view symbol, std::string_view text) {
    ListOf(symbol).emplace_back(text);
}

void FReplaceListItem(std::string_view symbol, int item, std::string_view text) {
    std::vector<std::string>& list = ListOf(symbol);
    if (item < 1 || static_cast<std::size_t>(item) > list.size()) StpQuit(StpExit::Failure);
    list[static_cast<std::size_t>(item) - 1] = text;
}

std::string CbGetListItem(std::string_view symbol, int item) {
    const std::vector<std::string>& list = ListOf(symbol);
    // Asking outside the list is allowed and gives an empty text, in contrast to replacing there.
    if (item < 1 || static_cast<std::size_t>(item) > list.size()) return {};
    return list[static_cast<std::size_t>(item) - 1];
}

// ---- Dialogs

void FDoDialogExt(int dialog, DlgProcedure procedure, int helpDialog) {
    pendingEvent.clear();
    // Only the newest dialog is compared; asking for one further down creates it anew on top.
    if (shown.empty() || shown.back()->id != dialog) {
        // Only the newest dialog takes the user's input; those below wait for it.
        if (!shown.empty()) EnableWindow(shown.back()->window, FALSE);
        auto made = std::make_unique<ShownDialog>(ShownDialog{dialog, procedure, helpDialog});
        ShownDialog& entry = *made;
        // On the stack before its window exists, because messages sent during creation already
        // reach DialogProc, which searches the stack.
        shown.push_back(std::move(made));
        if (!CreateDialogParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(dialog), frame, DialogProc,
                                reinterpret_cast<LPARAM>(&entry))) {
            // Removed first, so that StpQuit does not find an entry without a window.
            shown.pop_back();
            StpQuit(StpExit::Failure);
        }
        ShowWindow(entry.window, SW_SHOW);
    } else {
        Refresh(*shown.back());
        // An event raised while the controls were refreshed would end the wait before the user did
        // anything.
        pendingEvent.clear();
    }
    SetForegroundWindow(shown.back()->window);
    PumpMessages(true);
    FSetSymbolValue("DLGEVENT", pendingEvent);
    // Handles what is still queued, so the screen is up to date while the script works. An event
    // raised here is cleared by the next call.
    PumpMessages(false);
}

void FKillNDialogs(int n) {
    // Counting down from -1 does not reach 0, so the empty stack ends that loop. A number larger
    // than the stack ends the same way, and 0 just pumps messages.
    for (; n != 0 && !shown.empty(); --n) {
        DestroyWindow(shown.back()->window);
        shown.pop_back();
        // FDoDialogExt disabled this dialog when it covered it.
        if (!shown.empty()) EnableWindow(shown.back()->window, TRUE);
    }
    PumpMessages(false);
}

// Only the first call shows anything: a quit met while its dialog is shown ends setup at once.
void StpQuit(StpExit code) {
    static bool ending = false;
    // Set before anything is shown, because the calls below can arrive here again, through WM_QUIT
    // or a dialog that cannot be created. The inner call goes straight to ExitProcess with its own
    // code.
    if (!std::exchange(ending, true)) {
        FKillNDialogs(-1);
        FDoDialogExt(code == StpExit::Quit ? IDD_STP_QUITTED : IDD_STP_FAILED, DlgProcedure::FInfo0DlgProc);
        TerminateFrame();
    }
    ExitProcess(static_cast<UINT>(code));
}

// ---- Drives and directories

bool FIsValidDrive(int drive) {
    // Bit 0 stands for A, so drive 3 tests bit 2, which is C. The range is checked first to keep
    // the shift within the mask.
    return drive >= 1 && drive <= 26 && (GetLogicalDrives() & (1U << (drive - 1))) != 0;
}

namespace {

// The directory, or the nearest one above it that exists.
std::string ExistingPart(std::string_view directory) {
    std::string path(directory);
    while (!path.empty()) {
        const DWORD attributes = GetFileAttributesA(path.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) return path;
        while (!path.empty() && path.back() == '\\') path.pop_back();
        const std::size_t parent = path.rfind('\\');
        if (parent == std::string::npos) return {};
        // The backslash stays, since C: alone would mean the current directory of that drive.
        path.resize(parent + 1);
    }
    return {};
}

}  // namespace

int64_t LcbFreeDrive(std::string_view directory) {
    ULARGE_INTEGER free{};
    const std::string existing = ExistingPart(directory);
    // Takes the bytes available to this user, which a quota can make fewer than the disk has. A
    // missing drive and a failed query both read as no room.
    if (existing.empty() || !GetDiskFreeSpaceExA(existing.c_str(), &free, nullptr, nullptr)) return 0;
    return static_cast<int64_t>(free.QuadPart);
}

bool FDirExists(std::string_view directory) {
    const DWORD attributes = GetFileAttributesA(std::string(directory).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// A file that vanishes when it is closed tells, and leaves nothing behind.
bool FIsDirWritable(std::string_view directory) {
    // For a directory still to be created, the nearest existing one above it is tested in its
    // place.
    const std::string existing = ExistingPart(directory);
    if (existing.empty()) return false;
    const std::string probe = StrCat(existing, existing.ends_with('\\') ? "" : "\\", "~qvsetup.tmp");
    // CREATE_NEW refuses a file that exists already; otherwise closing the handle would delete a
    // file that setup did not make.
    const HANDLE file = CreateFileA(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    CloseHandle(file);
    return true;
}

bool FHasMonochromeDisplay() {
    const HDC screen = GetDC(nullptr);
    // Bits per pixel times planes is the colour depth, and a depth of 1 means two colours.
    const int colours = GetDeviceCaps(screen, BITSPIXEL) * GetDeviceCaps(screen, PLANES);
    ReleaseDC(nullptr, screen);
    return colours == 1;
}

}  // namespace qv
