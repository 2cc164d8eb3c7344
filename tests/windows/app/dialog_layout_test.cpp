// Opens every dialog template of the program as it stands, so a new dialog is covered without an edit here.
#include "windows/gdi/gdi_objects.h"
#include "windows/shell/tab_control.h"
#include "windows/shell/window.h"
#include "windows/support/dialog_driver.h"
#include "windows/support/program_under_test.h"

namespace qv {
namespace {

using Faults = std::vector<std::string>;

struct Control {
    HWND window;
    std::string type;
    std::string text;
    LONG style;
    RECT rect;
    int page;

    bool IsButton(std::initializer_list<int> kinds) const {
        return type == "BUTTON" && std::ranges::count(kinds, style & BS_TYPEMASK) > 0;
    }
    bool IsLabel() const {
        const int kind = style & SS_TYPEMASK;
        return type == "STATIC" && (kind <= SS_RIGHT || kind == SS_SIMPLE || kind == SS_LEFTNOWORDWRAP);
    }
    // What other controls may lie inside.
    bool IsContainer() const {
        const int kind = style & SS_TYPEMASK;
        const bool frame = (kind >= SS_BLACKRECT && kind <= SS_WHITEFRAME) || kind == SS_ETCHEDFRAME;
        return IsButton({BS_GROUPBOX}) || type == "VXTTABCTRL" || type == "VXTFRAME" || (type == "STATIC" && frame);
    }
    bool ShowsText() const { return !text.empty() && (type == "BUTTON" || IsLabel()); }
    std::string Name() const { return StrCat(type, " ", StrFromLong(GetDlgCtrlID(window)), " \"", text, "\""); }
};

// Controls that the template hides are left out.
std::vector<Control> ControlsOf(HWND dialog) {
    std::vector<Control> controls;
    int page = 0;
    for (HWND window = GetWindow(dialog, GW_CHILD); window; window = GetWindow(window, GW_HWNDNEXT)) {
        page = DlgPageMarkOf(window).value_or(page);
        Control control{
            window, StrToUpper(WndGetClassName(window)), WndGetText(window), GetWindowLongA(window, GWL_STYLE), {},
            page};
        GetWindowRect(window, &control.rect);
        MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&control.rect), 2);
        if ((control.style & WS_VISIBLE) && !IsRectEmpty(&control.rect)) controls.push_back(control);
    }
    return controls;
}

bool Holds(const RECT& outer, const RECT& inner) {
    RECT both;
    return UnionRect(&both, &outer, &inner) && EqualRect(&both, &outer);
}

bool Overlap(const Control& a, const Control& b) {
    RECT shared;
    // Rounding makes controls that touch in dialog units share a pixel.
    if (!IntersectRect(&shared, &a.rect, &b.rect) ||
        std::min(shared.right - shared.left, shared.bottom - shared.top) < 2)
        return false;
    return !(a.IsContainer() && Holds(a.rect, b.rect)) && !(b.IsContainer() && Holds(b.rect, a.rect));
}

bool IsClipped(const Control& control) {
    constexpr int kMarkWidth = 17;
    constexpr int kButtonEdges = 6;
    const bool label = control.IsLabel();
    if (!control.ShowsText() || (label && (control.style & SS_ELLIPSISMASK))) return false;
    const bool push =
        control.IsButton({BS_PUSHBUTTON, BS_DEFPUSHBUTTON, BS_OWNERDRAW}) || (!label && (control.style & BS_PUSHLIKE));
    const bool wraps = label ? (control.style & SS_TYPEMASK) <= SS_RIGHT : (control.style & BS_MULTILINE) != 0;
    const int width = control.rect.right - control.rect.left - (label ? 0 : push ? kButtonEdges : kMarkWidth);

    const WindowDC dc(control.window);
    const SelectedObject font(dc.Get(), GetWindowFont(control.window));
    RECT needed{0, 0, width, 0};
    const UINT prefix = label && (control.style & SS_NOPREFIX) ? DT_NOPREFIX : 0;
    DrawTextA(dc.Get(), control.text.c_str(), -1, &needed,
              DT_CALCRECT | DT_EXPANDTABS | prefix | (wraps ? DT_WORDBREAK : 0));
    return needed.right > width || needed.bottom > control.rect.bottom - control.rect.top;
}

std::string AccessKey(const Control& control) {
    if (!control.ShowsText() || (control.IsLabel() && (control.style & SS_NOPREFIX))) return "";
    const std::string text = StrReplaceAll(control.text, "&&", "");
    const std::size_t mark = text.find('&');
    return mark == std::string::npos ? "" : StrToUpper(text.substr(mark + 1, 1));
}

Faults LayoutFaults(HWND dialog) {
    Faults faults;
    RECT client;
    GetClientRect(dialog, &client);
    const std::vector<Control> controls = ControlsOf(dialog);
    for (auto a = controls.begin(); a != controls.end(); ++a) {
        if (!Holds(client, a->rect) && a->type != "VXTFRAME") faults.push_back(a->Name() + " is outside the dialog");
        if (IsClipped(*a)) faults.push_back(a->Name() + " is clipped");
        for (auto b = a + 1; b != controls.end(); ++b) {
            if (a->page != 0 && b->page != 0 && a->page != b->page) continue;
            if (Overlap(*a, *b)) faults.push_back(a->Name() + " overlaps " + b->Name());
            if (!AccessKey(*a).empty() && AccessKey(*a) == AccessKey(*b))
                faults.push_back(a->Name() + " has the access key of " + b->Name());
        }
    }
    return faults;
}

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

INT_PTR CALLBACK IgnoreMessages(HWND, UINT, WPARAM, LPARAM) {
    return FALSE;
}

using OwnedWindow = Owned<HWND, DestroyWindow>;

OwnedWindow MakeWindow() {
    return OwnedWindow(CreateWindowA("Static", "", WS_POPUP, 0, 0, 1000, 700, nullptr, nullptr, nullptr, nullptr));
}

void ExpectEveryTemplateTidy(HMODULE module) {
    RegisterDialogControls();
    const OwnedWindow parent = MakeWindow();
    const std::vector<std::string> names = TemplateNames(module);
    ASSERT_FALSE(names.empty());
    for (const std::string& name : names) {
        const OwnedWindow dialog(CreateDialogA(module, name.c_str(), parent.Get(), IgnoreMessages));
        EXPECT_TRUE(dialog) << "dialog " << name << " has a control of an unknown class";
        if (!dialog) continue;
        for (const std::string& fault : LayoutFaults(dialog.Get())) ADD_FAILURE() << "dialog " << name << ": " << fault;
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
    const Owned<HMODULE, FreeLibrary> module(LoadLibraryExA(setup.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE));
    ASSERT_TRUE(module) << setup;
    ExpectEveryTemplateTidy(module.Get());
}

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
    EXPECT_EQ(LayoutFaults(dialog.Get()),
              (Faults{R"(BUTTON 0 "&One" overlaps BUTTON 0 "Two")",
                      R"(BUTTON 0 "&One" has the access key of BUTTON 0 "F&our")",
                      R"(BUTTON 0 "Far too long" is clipped)", R"(BUTTON 0 "Out" is outside the dialog)"}));
}

}  // namespace
}  // namespace qv
