/*
 * Works a separately running program as a user would, so that a test reads as a list of steps.
 * Steps look their target up among the windows that the program under test reports, act by a
 * posted command or simulated input, and settle, so that the next step meets the result. Menus
 * arrive from the probe as lines of text and are parsed into items, which are checked before a
 * command goes out. A step that cannot go on calls AbandonJourney instead of returning half a
 * result. One of the Start methods has to run before a step that uses program_, which is null
 * until then.
 */
#include "windows/support/journey.h"

#include <dlgs.h>
#include <windowsx.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/strings.h"
#include "engine/core/system_texts.h"
#include "windows/diagram/editor_ids.h"
#include "windows/pdm/dialog_ids.h"
#include "windows/pdm/editor_ids.h"
#include "windows/shell/frame.h"
#include "windows/shell/frame_ids.h"
#include "windows/shell/status_bar.h"
#include "windows/shell/tool_bar.h"
#include "windows/shell/tool_box.h"

namespace qv {
namespace {

// Windows registers this class itself, for message boxes too, so FindDialog and HasDialog see
// those as well as the program's own dialogs.
constexpr std::string_view kDialogClass = "#32770";
constexpr std::string_view kPopupMenuClass = "#32768";
// This is -1 in the 16 bits that a dialog template keeps for an id. AnswerBox looks for the text
// of a message box under it.
constexpr int kBoxTextId = 0xFFFF;

bool IsOfClass(JourneyWindow window, std::string_view className) {
    return JourneyClassName(window.Handle()) == className;
}

bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

// A line holds the id, the menu state, a 0 or 1 for `asks`, one separator and the path. The line
// "12 8 1 File|Save As" gives item 12, enabled, checked (MF_CHECKED is 8) and asking. Reading
// stops at the first line that does not fit, so an empty reply gives an empty list.
std::vector<JourneyMenuItem> ParseMenu(const std::string& lines) {
    std::vector<JourneyMenuItem> items;
    std::istringstream in(lines);
    JourneyMenuItem item;
    // `ignore` drops the one separator, after which `getline` takes the rest with its spaces. The
    // same item is filled again for each line, and no value is left over because all its fields
    // are set on each pass.
    for (UINT state = 0; in >> item.id >> state >> item.asks && in.ignore() && std::getline(in, item.path);) {
        item.enabled = (state & (MF_GRAYED | MF_DISABLED)) == 0;
        item.checked = (state & MF_CHECKED) != 0;
        item.highlighted = (state & MF_HILITE) != 0;
        items.push_back(item);
    }
    return items;
}

// The first match wins. On a miss the failure lists the paths that were there, so that a renamed
// item is easy to spot. No return follows AbandonJourney: this relies on it not coming back.
template <typename Value, typename Member>
JourneyMenuItem FindItem(const std::vector<JourneyMenuItem>& items, const Value& wanted, Member member) {
    if (const auto found = std::ranges::find(items, wanted, member); found != items.end()) return *found;
    testing::Message reason;
    reason << "There is no menu item " << wanted << " among:";
    for (const JourneyMenuItem& item : items) reason << "\n    " << item.path;
    AbandonJourney(reason.GetString());
}

}  // namespace

// A process gets a copy of the environment when it starts, so this object must exist before Start.
// The buffer holds the longest value that Windows allows, 32767 characters and the closing null.
JourneyStandInLibraries::JourneyStandInLibraries() {
    std::array<char, 32768> path{};
    GetEnvironmentVariableA("PATH", path.data(), static_cast<DWORD>(path.size()));
    oldPath_ = path.data();
    SetEnvironmentVariableA("PATH", StrCat(JourneyProgramFolder(), "ulka;", oldPath_).c_str());
}

JourneyStandInLibraries::~JourneyStandInLibraries() {
    SetEnvironmentVariableA("PATH", oldPath_.c_str());
}

// The folder is emptied at the start and not at the end, so the files of a finished journey stay
// for inspection. The variable is set here because the program inherits it when a Start method
// launches it.
Journey::Journey() {
    const testing::TestInfo& test = *testing::UnitTest::GetInstance()->current_test_info();
    folder_ = JourneyCheckoutPath(StrCat("build/journeys/", test.name()));
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    SetEnvironmentVariableA("QVMOD_SETTINGS_DIR", folder_.c_str());
}

// After a pass, the program finishes what the last step set going before it is ended; after a
// failure this wait is left out. A journey that never started, or called Kill, has no program to
// settle.
void Journey::TearDown() {
    if (program_ && !HasFailure()) program_->Settle();
    program_.reset();
    // A journey that was abandoned in a drag must not leave the button down for the next.
    if (GetAsyncKeyState(VK_LBUTTON) < 0) mouse_event(MOUSEEVENTF_LEFTUP, 0, 0, 0, 0);
}

void Journey::Start(std::string_view arguments) {
    StartFrom(JourneyProgramFolder() + "QVMOD.EXE", arguments);
}

void Journey::StartEdition(std::string_view arguments) {
    StartFrom(JourneyProgramFolder() + "QVMODKF.EXE", arguments);
}

void Journey::StartFrom(const std::string& programPath, std::string_view arguments) {
    // The old program goes first: the assignment below would build the new one while the old one
    // still ran. The program also inherits the current directory, so a bare file name in the
    // arguments means one in the journey's folder.
    program_.reset();
    SetCurrentDirectoryA(folder_.c_str());
    program_ = std::make_unique<ProgramUnderTest>(StrCat("\"", programPath, "\" ", arguments));
    program_->Settle();
}

void Journey::Exit() {
    Menu("File|Exit");
    EXPECT_EQ(WaitForExit(), 0u);
}

DWORD Journey::WaitForExit() {
    WaitUntil("the program to end", [&] { return program_->ExitCode().has_value(); });
    return *program_->ExitCode();
}

void Journey::Screenshot(const std::string& name) {
    program_->Settle();
    SaveScreenshot(name);
}

// The reply is two numbers, GDI objects first. Counting before the program is idle would include
// what it is about to release.
JourneyHandles Journey::CountHandles() const {
    program_->Settle();
    JourneyHandles counted;
    std::istringstream(program_->Ask(ProbeRequest::CountHandles)) >> counted.gdiObjects >> counted.windows;
    return counted;
}

std::string Journey::Path(std::string_view name) const {
    return StrCat(folder_, "\\", name);
}

std::string Journey::CopyIn(const std::string& checkoutPath) const {
    const std::string source = JourneyCheckoutPath(checkoutPath);
    // The copy is named by what follows the last backslash. If there is none, `npos + 1` wraps to
    // 0 and the whole string is the name. An earlier copy of that name is overwritten.
    const std::string copy = Path(source.substr(source.rfind('\\') + 1));
    if (!CopyFileA(source.c_str(), copy.c_str(), FALSE)) AbandonJourney("Cannot copy " + source);
    return copy;
}

// Binary mode, here and in WriteFileText, keeps line ends as they are: a CR LF in the file is two
// characters in the result.
std::string Journey::ReadFileText(std::string_view name) const {
    std::ifstream file(Path(name), std::ios::binary);
    if (!file) AbandonJourney(StrCat("There is no file ", name));
    return {std::istreambuf_iterator<char>(file), {}};
}

void Journey::WriteFileText(std::string_view name, std::string_view text) const {
    std::ofstream(Path(name), std::ios::binary) << text;
}

// A missing key and an empty value both give an empty string, and a value is cut at 1023
// characters. The file is named with its folder, because Windows looks for a bare name in its own
// directory.
std::string Journey::Setting(const std::string& key, const std::string& section) const {
    std::array<char, 1024> value{};
    const std::string inSection = section.empty() ? std::string(text::kSettingsSection.wording) : section;
    GetPrivateProfileStringA(inSection.c_str(), key.c_str(), "", value.data(), value.size(),
                             Path(text::kSettingsFile.wording).c_str());
    return value.data();
}

void Journey::SetSetting(const std::string& key, const std::string& value) const {
    WritePrivateProfileStringA(text::kSettingsSection.wording.data(), key.c_str(), value.c_str(),
                               Path(text::kSettingsFile.wording).c_str());
}

// `found` is overwritten with each window tried. It ends as the right one because `any_of` stops
// at the first match. `matches` runs again on each poll, so it must bear being called many times
// and on windows still being built.
JourneyWindow Journey::WaitForWindow(const std::string& what, const std::function<bool(JourneyWindow)>& matches) const {
    JourneyWindow found;
    WaitUntil(what, [&] {
        return std::ranges::any_of(program_->Windows(),
                                   [&](HWND window) { return matches(found = JourneyWindow(window)); });
    });
    program_->Settle();
    return found;
}

std::string Journey::HelpForF1() const {
    PressKey(VK_F1);
    const JourneyWindow help = WaitForWindow("the help", [](JourneyWindow window) {
        std::array<char, 32> name{};
        GetClassNameA(window.Handle(), name.data(), static_cast<int>(name.size()));
        return std::string_view(name.data()) == "VxtHelp" && window.IsVisible();
    });
    // The caption is read while the window still exists. Waiting for its end keeps the next call
    // from taking this window for the one that its own F1 opens.
    const std::string caption = help.Text();
    PostMessageA(help.Handle(), WM_CLOSE, 0, 0);
    WaitUntil("the help to close", [&] { return !IsWindow(help.Handle()); });
    return caption;
}

void Journey::NewPhysicalModel(std::string_view dbms) const {
    {
        // Shift must be down while the program handles the command, which Menu waits for. The
        // block ends before the dialog is used, so that nothing there is typed or clicked with
        // Shift.
        const HeldKey shift(VK_SHIFT);
        Menu(IDM_NEW);
    }
    const JourneyWindow target = FindDialog("Choose the Target Database");
    target.Item(IDC_TARGET_DBMS).Choose(dbms);
    target.Ok();
}

void Journey::ChangeTarget(std::string_view dbms) const {
    Menu(IDM_CHANGE_TARGET);
    AnswerBox("change the target database", IDYES);
    const JourneyWindow choice = FindDialog("Choose the Target Database");
    choice.Item(IDC_TARGET_DBMS).Choose(dbms);
    choice.Ok();
    // The closing message is answered too. Left open, it could keep the frame disabled, and the
    // next Menu would abandon the journey.
    AnswerBox("has been changed");
}

JourneyWindow Journey::Frame() const {
    return WaitForWindow("the frame", [](JourneyWindow window) {
        return IsOfClass(window, kFrameClassName) || IsOfClass(window, kEditionFrameClassName);
    });
}

JourneyWindow Journey::ToolBar() const {
    return Frame().Child(kToolBarClassName);
}

std::string Journey::StatusText() const {
    return Frame().Child(kStatusBarClassName).Text();
}

std::vector<JourneyWindow> Journey::ModelWindows() const {
    std::vector<JourneyWindow> models;
    const HWND client = Frame().Child("MDIClient").Handle();
    for (HWND child = GetWindow(client, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        // The client area also holds the icon titles of minimised children, which are windows with
        // an owner. Model windows have none.
        if (!GetWindow(child, GW_OWNER)) models.emplace_back(child);
    }
    return models;
}

JourneyWindow Journey::ActiveModel() const {
    const LRESULT active = SendMessageA(Frame().Child("MDIClient").Handle(), WM_MDIGETACTIVE, 0, 0);
    if (active == 0) AbandonJourney("No model is open");
    return JourneyWindow(reinterpret_cast<HWND>(active));
}

void Journey::ChooseTool(int bitmapId) const {
    const JourneyWindow box = ActiveModel().Child(kToolBoxClassName);
    // The answer packs the middle of the button, x in the low word and y in the high one:
    // 0x0014000A is (10, 20). Zero is taken to mean that there is no such button.
    if (const LRESULT middle = SendMessageA(box.Handle(), kTbxFindButton, bitmapId, 0)) {
        return box.Click({GET_X_LPARAM(middle), GET_Y_LPARAM(middle)});
    }
    AbandonJourney("There is no tool with the bitmap " + std::to_string(bitmapId));
}

JourneyWindow Journey::View() const {
    return ActiveModel().Child("VxtView");
}

JourneyWindow Journey::Define(POINT place, std::string_view caption) const {
    // With another tool still chosen, the double click would be that tool's and not the pointer's.
    ChooseTool(IDB_TOOL_POINTER);
    View().DoubleClick(place);
    return FindDialog(caption);
}

std::string Journey::MessagesText() const {
    return FindDialog("Messages").Item(IDC_MESSAGES_TEXT).Text();
}

std::vector<JourneyMenuItem> Journey::MenuItems() const {
    return ParseMenu(program_->Ask(ProbeRequest::ListMenuBar, Frame().Handle()));
}

JourneyMenuItem Journey::MenuItem(std::string_view path) const {
    return FindItem(MenuItems(), std::string(path), &JourneyMenuItem::path);
}

JourneyMenuItem Journey::MenuItem(int commandId) const {
    return FindItem(MenuItems(), commandId, &JourneyMenuItem::id);
}

void Journey::Menu(std::string_view path) const {
    Run(MenuItem(path));
}

void Journey::Menu(int commandId) const {
    Run(MenuItem(commandId));
}

// The command is posted, since sending it would block the test for as long as a modal dialog stays
// open. A posted command does not pass through the menu, so the grey item and the disabled frame,
// which would stop a user, are checked here.
void Journey::Run(const JourneyMenuItem& item) const {
    const JourneyWindow frame = Frame();
    if (!frame.IsEnabled()) AbandonJourney("A dialog is in the way of " + item.path);
    if (!item.enabled) AbandonJourney(item.path + " is grey");
    PostMessageA(frame.Handle(), WM_COMMAND, item.id, 0);
    program_->Settle();
}

std::vector<JourneyWindow> Journey::OpenPopups() const {
    std::vector<JourneyWindow> popups;
    for (const HWND window : program_->Windows()) {
        if (IsOfClass(JourneyWindow(window), kPopupMenuClass)) popups.emplace_back(window);
    }
    return popups;
}

// The popup that opened first, under any submenu: the display may report the pointer's last move late, after the popup
// has opened under it, and the item there opens its submenu.
std::vector<JourneyMenuItem> Journey::PopupItems() const {
    WaitForWindow("a popup menu", [](JourneyWindow window) { return IsOfClass(window, kPopupMenuClass); });
    return ParseMenu(program_->Ask(ProbeRequest::ListOpenMenu, OpenPopups().back().Handle()));
}

// The highlight is read afresh on each round, so it does not matter where it starts. From the
// first item to the third, two rounds press Down and the next presses Return. Down on the last
// item goes round to the first. Rounds that close a submenu count towards the limit too.
void Journey::ChooseFromPopup(std::string_view label) const {
    constexpr int kMostSteps = 64;
    const JourneyMenuItem wanted = FindItem(PopupItems(), std::string(label), &JourneyMenuItem::path);
    if (!wanted.enabled) AbandonJourney(wanted.path + " is grey");
    for (int step = 0; step < kMostSteps; ++step) {
        const bool submenuIsOpen = OpenPopups().size() > 1;
        // Escape closes a submenu and leaves its popup open.
        if (submenuIsOpen) {
            PressKey(VK_ESCAPE);
        } else if (FindItem(PopupItems(), wanted.id, &JourneyMenuItem::id).highlighted) {
            return PressKey(VK_RETURN);
        } else {
            PressKey(VK_DOWN);
        }
    }
    AbandonJourney("Cannot reach " + wanted.path);
}

JourneyWindow Journey::FindDialog(std::string_view caption) const {
    return WaitForWindow(StrCat("the dialog \"", caption, "\""), [&](JourneyWindow window) {
        return IsOfClass(window, kDialogClass) && Contains(window.Text(), caption);
    });
}

// Unlike FindDialog this does not wait for a dialog, so it can also be used to show that none
// came.
bool Journey::HasDialog() const {
    program_->Settle();
    return std::ranges::any_of(program_->Windows(),
                               [](HWND window) { return IsOfClass(JourneyWindow(window), kDialogClass); });
}

std::string Journey::AnswerBox(std::string_view text, int buttonId) const {
    std::string shown;
    const JourneyWindow box = WaitForWindow(StrCat("a box saying \"", text, "\""), [&](JourneyWindow window) {
        // `shown` changes with each box tried, and keeps the text of the one that matched, as the
        // search stops there.
        const HWND label = GetDlgItem(window.Handle(), kBoxTextId);
        // A box is read once it shows: until then its text may not be there, nor its buttons able to answer.
        return label && window.IsVisible() && window.IsEnabled() && Contains(shown = JourneyWindowText(label), text);
    });
    // Windows gives the only button of a box the id of Cancel.
    box.CloseWith(buttonId == IDOK && !GetDlgItem(box.Handle(), IDOK) ? IDCANCEL : buttonId);
    return shown;
}

void Journey::ChooseFile(std::string_view path) const {
    // Depending on its style, the common file dialog takes the name in the edit field edt1 or in
    // the combo box cmb13. A hidden or absent edt1 leads to the latter. Being on show, this field
    // is also what tells the chooser from other windows.
    const auto nameField = [](JourneyWindow window) {
        const HWND edit = GetDlgItem(window.Handle(), edt1);
        return JourneyWindow(IsWindowVisible(edit) ? edit : GetDlgItem(window.Handle(), cmb13));
    };
    const JourneyWindow chooser =
        WaitForWindow("the file chooser", [&](JourneyWindow window) { return nameField(window).IsVisible(); });
    nameField(chooser).SetText(path);
    chooser.Ok();
}

}  // namespace qv
