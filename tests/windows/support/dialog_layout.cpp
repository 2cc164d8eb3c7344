/*
 * Looks for layout faults in an open dialog, and runs this test program again under another DPI
 * setting. For the faults, ControlsOf takes a snapshot of the visible children, and
 * DlgLayoutFaults tests each control alone and then against those after it. For the DPI,
 * RunTestsAtDpi changes a registry value of the current user, starts the program with a test
 * filter, waits for it and puts the value back. The child learns its DPI from an inherited
 * environment variable, through DpiOfThisRun.
 */
#include "windows/support/dialog_layout.h"

#include <windowsx.h>

#include <cstdlib>

#include "engine/core/owned.h"
#include "engine/core/strings.h"
#include "windows/gdi/gdi_objects.h"
#include "windows/shell/tab_control.h"
#include "windows/shell/window.h"

namespace qv {
namespace {

constexpr char kDpiVariable[] = "QV_TEST_DPI";
constexpr char kDesktopKey[] = "Control Panel\\Desktop";
constexpr char kDpiValue[] = "LogPixels";

using Faults = std::vector<std::string>;

// A snapshot of one child window: its class name in capitals, its rectangle in the dialog's client
// coordinates, and the tab page it belongs to, or 0 before the first page mark.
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
        // SS_LEFT, SS_CENTER and SS_RIGHT are 0 to 2, so one comparison covers the three.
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
        // A page mark holds for its own window and those after it, up to the next mark, so the
        // order of the windows matters. It is read before the visibility test, so a hidden window
        // can start a page.
        page = DlgPageMarkOf(window).value_or(page);
        Control control{
            window, StrToUpper(WndGetClassName(window)), WndGetText(window), GetWindowLongA(window, GWL_STYLE), {},
            page};
        GetWindowRect(window, &control.rect);
        MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&control.rect), 2);
        // Tests the control's own style, because IsWindowVisible would also be false for every
        // control of a hidden dialog.
        if ((control.style & WS_VISIBLE) && !IsRectEmpty(&control.rect)) controls.push_back(control);
    }
    return controls;
}

bool Holds(const RECT& outer, const RECT& inner) {
    RECT both;
    // The union grows past the outer rectangle as soon as the inner one sticks out: 0 to 100 with
    // 90 to 110 gives 0 to 110, which differs.
    return UnionRect(&both, &outer, &inner) && EqualRect(&both, &outer);
}

bool Overlap(const Control& a, const Control& b) {
    RECT shared;
    // Rounding makes controls that touch in dialog units share a pixel.
    if (!IntersectRect(&shared, &a.rect, &b.rect) ||
        std::min(shared.right - shared.left, shared.bottom - shared.top) < 2)
        return false;
    // A container is excused only for what lies wholly inside it; a control across its border
    // still counts as an overlap.
    return !(a.IsContainer() && Holds(a.rect, b.rect)) && !(b.IsContainer() && Holds(b.rect, a.rect));
}

bool IsClipped(const Control& control) {
    constexpr int kMarkWidth = 17;
    constexpr int kButtonEdges = 6;
    const bool label = control.IsLabel();
    // Labels with an ellipsis style shorten their own text, so they are not measured.
    if (!control.ShowsText() || (label && (control.style & SS_ELLIPSISMASK))) return false;
    const bool push =
        control.IsButton({BS_PUSHBUTTON, BS_DEFPUSHBUTTON, BS_OWNERDRAW}) || (!label && (control.style & BS_PUSHLIKE));
    const bool wraps = label ? (control.style & SS_TYPEMASK) <= SS_RIGHT : (control.style & BS_MULTILINE) != 0;
    // Labels have their full width for text, push buttons lose their edges, and other buttons lose
    // the room of the mark: a check box 80 pixels wide keeps 63.
    const int width = control.rect.right - control.rect.left - (label ? 0 : push ? kButtonEdges : kMarkWidth);

    const WindowDC dc(control.window);
    // Without the control's own font, DrawTextA would measure in the default font of the device
    // context.
    const SelectedObject font(dc.Get(), GetWindowFont(control.window));
    RECT needed{0, 0, width, 0};
    const UINT prefix = label && (control.style & SS_NOPREFIX) ? DT_NOPREFIX : 0;
    DrawTextA(dc.Get(), control.text.c_str(), -1, &needed,
              DT_CALCRECT | DT_EXPANDTABS | prefix | (wraps ? DT_WORDBREAK : 0));
    // Text that does not wrap shows its excess in the width. Wrapped text grows downwards, but a
    // single word too long for the line still widens the rectangle.
    return needed.right > width || needed.bottom > control.rect.bottom - control.rect.top;
}

std::string AccessKey(const Control& control) {
    if (!control.ShowsText() || (control.IsLabel() && (control.style & SS_NOPREFIX))) return "";
    // A doubled ampersand is a literal one, so it goes first: "R&&D &Save" becomes "RD &Save" and
    // gives "S". An empty result means no access key.
    const std::string text = StrReplaceAll(control.text, "&&", "");
    const std::size_t mark = text.find('&');
    return mark == std::string::npos ? "" : StrToUpper(text.substr(mark + 1, 1));
}

}  // namespace

Faults DlgLayoutFaults(HWND dialog) {
    Faults faults;
    RECT client;
    GetClientRect(dialog, &client);
    const std::vector<Control> controls = ControlsOf(dialog);
    for (auto a = controls.begin(); a != controls.end(); ++a) {
        if (!Holds(client, a->rect) && a->type != "VXTFRAME") faults.push_back(a->Name() + " is outside the dialog");
        if (IsClipped(*a)) faults.push_back(a->Name() + " is clipped");
        for (auto b = a + 1; b != controls.end(); ++b) {
            // Controls of two different pages may share places and access keys. Those on page 0
            // are compared with all the others.
            if (a->page != 0 && b->page != 0 && a->page != b->page) continue;
            if (Overlap(*a, *b)) faults.push_back(a->Name() + " overlaps " + b->Name());
            if (!AccessKey(*a).empty() && AccessKey(*a) == AccessKey(*b))
                faults.push_back(a->Name() + " has the access key of " + b->Name());
        }
    }
    return faults;
}

namespace {

std::optional<DWORD> ReadDpiSetting(HKEY key) {
    DWORD value = 0;
    DWORD size = sizeof value;
    if (RegQueryValueExA(key, kDpiValue, nullptr, nullptr, reinterpret_cast<BYTE*>(&value), &size) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    return value;
}

// No value means that there was none before, so restoring deletes the entry instead of writing a
// number.
void WriteDpiSetting(HKEY key, std::optional<DWORD> dpi) {
    if (!dpi) {
        RegDeleteValueA(key, kDpiValue);
        return;
    }
    RegSetValueExA(key, kDpiValue, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&*dpi), sizeof *dpi);
}

std::optional<DWORD> RunSelf(const std::string& arguments) {
    std::string path(MAX_PATH, '\0');
    // The call returns the length of the path, which cuts off the unused zeros; otherwise they
    // would end the command line before the arguments.
    path.resize(GetModuleFileNameA(nullptr, path.data(), MAX_PATH));
    std::string line = StrCat("\"", path, "\" ", arguments);
    STARTUPINFOA startup{.cb = sizeof startup};
    PROCESS_INFORMATION started{};
    if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &started)) {
        return std::nullopt;
    }
    const Owned<HANDLE, CloseHandle> process(started.hProcess);
    CloseHandle(started.hThread);
    // Waits without a limit, so the caller can restore the setting only after the child has
    // finished.
    WaitForSingleObject(process.Get(), INFINITE);
    DWORD code = 0;
    return GetExitCodeProcess(process.Get(), &code) ? std::optional(code) : std::nullopt;
}

}  // namespace

std::optional<DWORD> RunTestsAtDpi(int dpi, std::string_view filter) {
    HKEY key = nullptr;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, kDesktopKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) !=
        ERROR_SUCCESS) {
        return std::nullopt;
    }
    const Owned<HKEY, RegCloseKey> desktop(key);
    // Must be read before the next line overwrites it. The restore below also runs when the child
    // could not be started, since RunSelf reports that as no value.
    const std::optional<DWORD> before = ReadDpiSetting(key);
    WriteDpiSetting(key, static_cast<DWORD>(dpi));
    SetEnvironmentVariableA(kDpiVariable, StrFromLong(dpi).c_str());
    const std::optional<DWORD> code = RunSelf(StrCat("--gtest_filter=", filter));
    // Cleared so that DpiOfThisRun gives no value again in this process, as in an ordinary run.
    SetEnvironmentVariableA(kDpiVariable, nullptr);
    WriteDpiSetting(key, before);
    return code;
}

std::optional<int> DpiOfThisRun() {
    const char* dpi = std::getenv(kDpiVariable);
    if (!dpi) return std::nullopt;
    return std::atoi(dpi);
}

}  // namespace qv
