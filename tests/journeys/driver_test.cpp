// The driver's own test. Its puppet is a second copy of this program, showing one control of each kind.
#include <commdlg.h>
#include <gtest/gtest-spi.h>

#include "windows/shell/grid_contract.h"
#include "windows/support/journey.h"

namespace qv {
namespace {

// Control ids and menu commands both arrive as WM_COMMAND, so they start at 100 and 200 to stay
// distinct.
enum PuppetControl { kEdit = 100, kCombo, kList, kCheck, kGrid, kBrowse, kCrash, kPopup };
enum PuppetCommand { kEditCut = 200, kDescription };
// Bytes of the text cell in a grid row. The value of the check cell follows at this offset, so the
// column definition and the row packing must use the same size.
constexpr int kCellSize = 16;
constexpr std::string_view kPuppetSwitch = "--puppet";

// Stacks the controls from the top down; each add() places one at the current height and moves on
// past it.
void AddControls(HWND dialog) {
    int top = 0;
    const auto add = [&](const char* className, int id, DWORD style, int height) {
        const HWND control = CreateWindowA(className, "", style | WS_CHILD | WS_VISIBLE, 0, top, 300, height, dialog,
                                           reinterpret_cast<HMENU>(INT_PTR{id}), GetModuleHandleA(nullptr), nullptr);
        // The height of a combo box includes its drop-down list. Closed it needs only 30, so the
        // list box starts at 20 + 30 = 50, not at 120.
        top += id == kCombo ? 30 : height;
        return control;
    };
    add("Edit", kEdit, ES_AUTOHSCROLL, 20);
    const HWND combo = add("ComboBox", kCombo, CBS_DROPDOWNLIST, 100);
    const HWND list = add("ListBox", kList, LBS_NOTIFY, 40);
    for (const char* choice : {"one", "two", "three", "four", "five"}) {
        ComboBox_AddString(combo, choice);
        ListBox_AddString(list, choice);
    }
    add("Button", kCheck, BS_AUTOCHECKBOX, 20);
    add("Button", kBrowse, 0, 20);
    add("Button", kCrash, 0, 20);
    add("Button", kPopup, 0, 20);
    const GridControl grid(add(kGridClassName, kGrid, 0, 120));
    grid.AppendColumn({GridCellKind::Text, kCellSize, 60});
    grid.AppendColumn({GridCellKind::Check, 0, 20});
    grid.Send(GridMessage::SetRowCount, 0, 2);
}

void Browse(HWND dialog) {
    std::array<char, MAX_PATH> path{};
    // With a hook but without OFN_EXPLORER, Windows shows the old-style file dialog, and
    // OFN_LONGNAMES lets that dialog handle long names. The hook returns 0, which leaves every
    // message to the dialog.
    OPENFILENAMEA chooser{.lStructSize = sizeof chooser,
                          .hwndOwner = dialog,
                          .lpstrFile = path.data(),
                          .nMaxFile = MAX_PATH,
                          .Flags = OFN_ENABLEHOOK | OFN_LONGNAMES,
                          .lpfnHook = [](HWND, UINT, WPARAM, LPARAM) -> UINT_PTR { return 0; }};
    if (GetOpenFileNameA(&chooser)) SetDlgItemTextA(dialog, kEdit, path.data());
}

// As the editors open theirs: under the pointer, which rests on an item that opens a submenu.
void ShowPopup(HWND dialog) {
    // Puts the corner of the menu 6 pixels above and to the left of the pointer, so that the
    // pointer rests on the first item.
    constexpr int kOffset = 6;
    const HMENU edit = CreatePopupMenu();
    AppendMenuA(edit, MF_STRING, kEditCut, "Cut");
    const HMENU popup = CreatePopupMenu();
    AppendMenuA(popup, MF_POPUP, reinterpret_cast<UINT_PTR>(edit), "Edit");
    AppendMenuA(popup, MF_STRING, kDescription, "Description");
    POINT at{};
    GetCursorPos(&at);
    // Returns only when the menu has closed. Without TPM_RETURNCMD the choice reaches the dialog
    // as a WM_COMMAND.
    TrackPopupMenu(popup, TPM_RIGHTBUTTON, at.x - kOffset, at.y - kOffset, 0, dialog, nullptr);
    // Destroys the submenu as well, since it is attached to an item of this menu.
    DestroyMenu(popup);
}

// The high word of wParam holds the notification code, which is 0 for a button click and for a
// menu choice. Comparing the whole of wParam with an id therefore lets other notifications pass
// by.
INT_PTR CALLBACK PuppetProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) AddControls(dialog);
    if (message == WM_COMMAND && wParam == kBrowse) Browse(dialog);
    // Ends at once with the exit code of an access violation, 0xc0000005, without raising an
    // exception.
    if (message == WM_COMMAND && wParam == kCrash) TerminateProcess(GetCurrentProcess(), STATUS_ACCESS_VIOLATION);
    if (message == WM_COMMAND && wParam == kPopup) ShowPopup(dialog);
    if (message == WM_COMMAND && wParam == kDescription) SetDlgItemTextA(dialog, kEdit, "Description");
    // The grid holds no row text of its own at first and asks for each row here: 16 bytes of text,
    // such as "row 1", and then the check value as an int32_t. The answer goes into the status
    // field, not into the return value.
    if (message == static_cast<UINT>(GridRequest::Row)) {
        auto& request = *reinterpret_cast<LbxGridRowRequest*>(lParam);
        GridPackText({request.buffer, kCellSize}, "row " + std::to_string(request.row));
        GridPackCheck({request.buffer + kCellSize, sizeof(int32_t)}, false);
        request.status = GridRowStatus::Delivered;
    }
    return FALSE;
}

class Driver : public Journey {
protected:
    // Starts the test program itself a second time; the switch makes that copy the puppet, whose
    // dialog has no title.
    JourneyWindow StartPuppet() {
        StartFrom(JourneyProgramFolder() + "journeys_test.exe", kPuppetSwitch);
        return FindDialog("");
    }
};

// Before the test framework starts, so that the puppet runs no tests.
const bool kIsDriver = [] {
    // Runs while the globals are initialised. An ordinary run gets true and goes on to its tests;
    // the copy with the switch shows the dialog and leaves through ExitProcess, so it never gets
    // past this initialiser. The switch must come last on the command line.
    if (!std::string_view(GetCommandLineA()).ends_with(kPuppetSwitch)) return true;
    // Windows wants a dialog template aligned to a DWORD, with menu, class and title right behind
    // the header. Three zero words stand for no menu, the standard class and an empty title.
    alignas(DWORD) const struct {
        DLGTEMPLATE header{.style = WS_POPUP | WS_CAPTION, .cx = 200, .cy = 160};
        WORD noMenuClassOrTitle[3]{};
    } layout;
    // Must come before the dialog, which creates a control of the grid's window class as it opens.
    LoadLibraryA((JourneyProgramFolder() + kGridLibraryName).c_str());
    ExitProcess(static_cast<UINT>(DialogBoxIndirectA(nullptr, &layout.header, nullptr, PuppetProcedure)));
}();

TEST_F(Driver, WorksEveryKindOfControl) {
    const JourneyWindow dialog = StartPuppet();
    dialog.Item(kEdit).SetText("to be replaced");
    dialog.Item(kEdit).SetText("Caf\xE9 (50%)");
    EXPECT_EQ(dialog.Item(kEdit).Text(), "Caf\xE9 (50%)");
    // Goes down the list first and then back up.
    for (const char* choice : {"three", "one"}) {
        dialog.Item(kCombo).Choose(choice);
        EXPECT_EQ(dialog.Item(kCombo).Text(), choice);
    }
    dialog.Item(kList).Choose("five");
    EXPECT_EQ(ListBox_GetCurSel(dialog.Item(kList).Handle()), 4);
    dialog.Item(kCheck).Check();
    EXPECT_TRUE(dialog.Item(kCheck).IsChecked());

    const JourneyWindow grid = dialog.Grid();
    // The column comes first, then the row: this is the second row of the text column.
    grid.SetCell(0, 1, "Typed");
    grid.ToggleCell(1, 0);
    EXPECT_EQ(grid.Column(0), (std::vector<std::string>{"row 0", "Typed"}));
    EXPECT_EQ(grid.Column(1), (std::vector<std::string>{"x", ""}));
    grid.SetCell(0, 0, "");
    EXPECT_EQ(grid.Cell(0, 0), "");

    dialog.Press(kBrowse);
    // The file need not exist, because the chooser is opened without OFN_FILEMUSTEXIST.
    ChooseFile(Path("My model.cdm"));
    EXPECT_EQ(dialog.Item(kEdit).Text(), Path("My model.cdm"));
}

// A move of the pointer that reaches the popup after it has opened, as a late report from the display does, opens the
// submenu of the item under the pointer above it.
TEST_F(Driver, ChoosesFromThePopupUnderAnOpenSubmenu) {
    const JourneyWindow dialog = StartPuppet();
    dialog.Press(kPopup);
    // Windows gives every menu window this class, the submenu included, so the second wait has to
    // rule out the first popup.
    const auto isPopup = [](JourneyWindow window) { return JourneyClassName(window.Handle()) == "#32768"; };
    const JourneyWindow popup = WaitForWindow("the popup", isPopup);
    popup.MoveMouse({12, 8});
    WaitForWindow("its submenu", [&](JourneyWindow window) { return isPopup(window) && window != popup; });
    ChooseFromPopup("Description");
    EXPECT_EQ(dialog.Item(kEdit).Text(), "Description");
}

TEST_F(Driver, NoticesACrash) {
    const JourneyWindow dialog = StartPuppet();
    // The press both records a failure and throws. The inner macro catches the exception, and the
    // outer one takes the recorded failure off the test's result and checks its text.
    EXPECT_NONFATAL_FAILURE(EXPECT_THROW(dialog.Press(kCrash), testing::AssertionException), "crashed with 0xc0000005");
    Kill();
}

}  // namespace
}  // namespace qv
