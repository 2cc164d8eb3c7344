// Opens every dialog template of the program as it stands, so a new dialog is covered without an edit here: each is
// tidy, and each that offers help names a topic that the help has.
#include "windows/support/dialog_layout.h"
#include "engine/core/owned.h"
#include "engine/core/strings.h"
#include "support/memory_host.h"
#include "windows/gdi/gdi_objects.h"
#include "windows/shell/dialog_ids.h"
#include "windows/shell/help.h"
#include "windows/shell/tab_control.h"
#include "windows/shell/window.h"
#include "windows/support/dialog_driver.h"
#include "windows/support/program_under_test.h"

namespace qv {
namespace {

using Faults = std::vector<std::string>;

// A resource is named by a string or by a number packed into the pointer, which must not be read
// as text. Number 120 becomes "#120", a form that CreateDialogA accepts as a name, so both kinds
// fit in one list. Returning TRUE keeps the enumeration going.
BOOL CALLBACK CollectTemplate(HMODULE, LPCSTR, LPSTR name, LONG_PTR names) {
    const std::string text = IS_INTRESOURCE(name) ? StrCat("#", StrFromLong(reinterpret_cast<INT_PTR>(name))) : name;
    reinterpret_cast<std::vector<std::string>*>(names)->push_back(text);
    return TRUE;
}

std::vector<std::string> TemplateNames(HMODULE module) {
    std::vector<std::string> names;
    EnumResourceNamesA(module, RT_DIALOG, CollectTemplate, reinterpret_cast<LONG_PTR>(&names));
    return names;
}

// Handles nothing, so a dialog stands as its template describes it, without the program's own
// procedure filling or moving controls.
INT_PTR CALLBACK IgnoreMessages(HWND, UINT, WPARAM, LPARAM) {
    return FALSE;
}

using OwnedWindow = Owned<HWND, DestroyWindow>;

// A popup without border or caption, so its client area is the full 1000 by 700, which
// FindsEachKindOfFault relies on. It is not shown.
OwnedWindow MakeWindow() {
    return OwnedWindow(CreateWindowA("Static", "", WS_POPUP, 0, 0, 1000, 700, nullptr, nullptr, nullptr, nullptr));
}

void ExpectEveryTemplateTidy(HMODULE module) {
    // Must come before the first dialog is made: Windows normally refuses to create a dialog when
    // the class of one of its controls is not registered.
    RegisterDialogControls();
    const OwnedWindow parent = MakeWindow();
    const std::vector<std::string> names = TemplateNames(module);
    // Without this, a module in which no template was found would pass with nothing checked.
    ASSERT_FALSE(names.empty());
    for (const std::string& name : names) {
        // Destroyed at the end of each round, and so before the parent, which is declared outside
        // the loop.
        const OwnedWindow dialog(CreateDialogA(module, name.c_str(), parent.Get(), IgnoreMessages));
        EXPECT_TRUE(dialog) << "dialog " << name << " has a control of an unknown class";
        if (!dialog) continue;
        for (const std::string& fault : DlgLayoutFaults(dialog.Get()))
            ADD_FAILURE() << "dialog " << name << ": " << fault;
    }
}

TEST(DialogLayoutTest, EveryTemplateIsTidy) {
    const TestHost host;
    ExpectEveryTemplateTidy(GetModuleHandleA(nullptr));
}

// The setup program's dialogs are its own resources.
TEST(DialogLayoutTest, EverySetupTemplateIsTidy) {
    const TestHost host;
    const std::string setup = JourneyProgramFolder() + "SETUP.EXE";
    // Loaded as data, the program's resources can be read without running its code. The module is
    // declared here so that it outlives the dialogs made from it.
    const Owned<HMODULE, FreeLibrary> module(LoadLibraryExA(setup.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE));
    ASSERT_TRUE(module) << setup;
    ExpectEveryTemplateTidy(module.Get());
}

// The pages of the help as the product ships them, in a folder of the test host's files.
std::string InstallHelpPages(TestHost& host) {
    constexpr std::string_view kFolder = "C:\\HELP";
    WIN32_FIND_DATAA entry{};
    const Owned<HANDLE, FindClose> search(FindFirstFileA(JourneyCheckoutPath("data/help/*.html").c_str(), &entry));
    // FindFirstFileA has already filled the entry with the first page, so the loop uses it before
    // asking for the next. When nothing matches, the loop does not run.
    for (bool more = search.Get() != INVALID_HANDLE_VALUE; more; more = FindNextFileA(search.Get(), &entry)) {
        const std::optional<std::string> page = ReadCheckoutFile(StrCat("data/help/", entry.cFileName));
        EXPECT_TRUE(page) << entry.cFileName;
        // A page that cannot be read has failed the test above, and is stored empty so that the
        // others are still copied.
        host.files.Put(StrCat(kFolder, "\\", entry.cFileName), page.value_or(""));
    }
    return std::string(kFolder);
}

// F1 in a dialog shows the topic that its template names; a Help button without one would do nothing.
TEST(DialogHelpTest, EveryTemplateThatOffersHelpNamesATopicOfTheHelp) {
    TestHost host;
    RegisterDialogControls();
    const OwnedWindow parent = MakeWindow();
    const std::string help = InstallHelpPages(host);
    std::size_t named = 0;
    for (const std::string& name : TemplateNames(GetModuleHandleA(nullptr))) {
        const OwnedWindow dialog(CreateDialogA(GetModuleHandleA(nullptr), name.c_str(), parent.Get(), IgnoreMessages));
        if (!dialog) continue;  // The layout test reports it.
        // The help id that the template itself carries, or 0 when it has none; no code of the
        // dialog has run that could set another.
        const int context = static_cast<int>(GetWindowContextHelpId(dialog.Get()));
        const std::string caption = WndGetText(dialog.Get());
        if (context == 0) {
            EXPECT_FALSE(GetDlgItem(dialog.Get(), IDC_HELP_BUTTON))
                << "dialog " << name << " (" << caption << ") has a Help button but names no topic";
            continue;
        }
        // Counted before the lookup, so a dialog whose topic is missing still counts as one that
        // names a topic.
        ++named;
        EXPECT_TRUE(HlpFindTopicPage(help, context))
            << "dialog " << name << " (" << caption << ") names topic " << context << ", which the help lacks";
    }
    // Guards against a hollow pass: if the templates lost their help ids, each would take the
    // branch for 0 and most would raise no failure. At least 71 must name a topic.
    EXPECT_GT(named, 70u);
}

// Each button after the first brings in one fault. "Two" starts at 70 while "&One" reaches to 80;
// "F&our" shares the access key O but lies at 30, below the first row's end at 24; "Far too long"
// has only 30 pixels for its text; "Out" would end at 1070 in a window 1000 wide.
TEST(DialogLayoutTest, FindsEachKindOfFault) {
    const OwnedWindow dialog = MakeWindow();
    const auto add = [&](const char* text, int x, int y, int width) {
        CreateWindowA("Button", text, WS_CHILD | WS_VISIBLE, x, y, width, 24, dialog.Get(), nullptr, nullptr, nullptr);
    };
    add("&One", 0, 0, 80);
    add("Two", 70, 0, 80);
    add("F&our", 0, 30, 80);
    add("Far too long", 0, 60, 30);
    add("Out", 990, 0, 80);
    // The whole list is compared, so an extra fault or a changed order fails as well as a missing
    // one.
    EXPECT_EQ(DlgLayoutFaults(dialog.Get()),
              (Faults{R"(BUTTON 0 "&One" overlaps BUTTON 0 "Two")",
                      R"(BUTTON 0 "&One" has the access key of BUTTON 0 "F&our")",
                      R"(BUTTON 0 "Far too long" is clipped)", R"(BUTTON 0 "Out" is outside the dialog)"}));
}

}  // namespace
}  // namespace qv
