/*
 * Gives dialogs and the program's own controls their raised and sunken edges. The state is one
 * setting, read on first use and kept in lookOn; on systems below major version 4 a system library
 * is registered as well, and when that succeeds the colouring of dialogs is left to it. A dialog's
 * colour messages go through DlgPreprocess3dLook, which hands back a brush or fills the dialog and
 * frames its children. The drawing functions ask DlgIs3dLook as they draw, so a changed setting
 * shows at the next repaint.
 */
#include "windows/shell/look3d.h"

#include <uxtheme.h>
#include <windowsx.h>

#include <string>
#include <utility>

#include "engine/core/settings.h"
#include "engine/core/strings.h"
#include "windows/gdi/gdi_objects.h"
#include "windows/shell/app_state.h"
#include "windows/shell/button_face.h"
#include "windows/shell/window.h"

namespace qv {
namespace {

constexpr std::string_view kLookKey = "Dlg3DLook";
// Below this major version Ctl3d is registered and combo boxes get a frame drawn here.
constexpr int kFirstWindowsWith3d = 4;
constexpr COLORREF kBlackPen = RGB(0, 0, 0);

// The library that gives older systems the look. Its functions are exported by ordinal.
class Ctl3d {
public:
    bool IsRegistered() const { return static_cast<bool>(library_); }

    void Register() {
        library_.Reset(LoadLibraryExA("CTL3D32.DLL", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32));
        // Call gives false when the library or its entry is missing, so a failed load ends in the
        // else branch and IsRegistered stays false.
        if (Call(kRegister, AppGetInstanceHandle())) {
            Call(kAutoSubclass, AppGetInstanceHandle());
        } else {
            library_.Reset();
        }
    }

    void Unregister() {
        // Before the reset, since the entry can be found only while the library is loaded.
        Call(kUnregister, AppGetInstanceHandle());
        library_.Reset();
    }

    void OnColorChange() const { Call(kColorChange); }

private:
    static constexpr int kColorChange = 6, kRegister = 12, kUnregister = 13, kAutoSubclass = 16;

    // The argument types make up the signature that is called, so callers must pass exactly the
    // types that the entry expects.
    template <typename... Arguments>
    bool Call(int ordinal, Arguments... arguments) const {
        const FARPROC entry = library_ ? GetProcAddress(library_.Get(), MAKEINTRESOURCEA(ordinal)) : nullptr;
        return entry && reinterpret_cast<BOOL(WINAPI*)(Arguments...)>(reinterpret_cast<void*>(entry))(arguments...);
    }

    Owned<HMODULE, FreeLibrary> library_;
};

// Empty until the setting is first read, which is how DlgIs3dLook knows that it must load it.
std::optional<bool> lookOn;
Ctl3d ctl3d;

struct EdgeColours {
    COLORREF first;  // Top and left, or the first of two lines.
    COLORREF second;
};

EdgeColours ColoursOf(Btn3dStyle style, Btn3dShadow shadow) {
    const COLORREF dark = shadow == Btn3dShadow::Black ? kBlackPen : GetSysColor(COLOR_BTNSHADOW);
    const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
    // The light seems to come from the top left: a sunken edge is dark there and light at the
    // bottom right, a raised one the reverse.
    const bool darkFirst = style == Btn3dStyle::Etched || style == Btn3dStyle::Sunken;
    return darkFirst ? EdgeColours{dark, light} : EdgeColours{light, dark};
}

bool IsDoubleLine(Btn3dStyle style) {
    return DlgIs3dLook() && (style == Btn3dStyle::Etched || style == Btn3dStyle::Bump);
}

bool IsBevel(Btn3dStyle style) {
    return DlgIs3dLook() && (style == Btn3dStyle::Sunken || style == Btn3dStyle::Raised);
}

void DrawLine(HDC dc, RECT line, POINT toSecond, Btn3dStyle style, Btn3dShadow shadow) {
    if (style == Btn3dStyle::None) return;
    if (!IsDoubleLine(style)) return BtnFillSolid(dc, line, kBlackPen);
    const EdgeColours colours = ColoursOf(style, shadow);
    BtnFillSolid(dc, line, colours.first);
    OffsetRect(&line, toSecond.x, toSecond.y);
    BtnFillSolid(dc, line, colours.second);
}

// The top and left lines own the corners they share with the others. For 0, 0, 10, 10 the bottom
// line runs from x 1 to 9 and the right line from y 1 to 9, so the pixels at 0, 9 and 9, 0 keep
// the topLeft colour.
void DrawOutline(HDC dc, const RECT& rect, COLORREF topLeft, COLORREF bottomRight) {
    BtnFillSolid(dc, {rect.left, rect.top, rect.right, rect.top + 1}, topLeft);
    BtnFillSolid(dc, {rect.left, rect.top, rect.left + 1, rect.bottom}, topLeft);
    BtnFillSolid(dc, {rect.left + 1, rect.bottom - 1, rect.right, rect.bottom}, bottomRight);
    BtnFillSolid(dc, {rect.right - 1, rect.top + 1, rect.right, rect.bottom}, bottomRight);
}

bool IsOfClass(HWND window, std::string_view name) {
    return StrEqualNoCase(WndGetClassName(window), name);
}

bool GetsSunkenFrame(HWND control) {
    if (!IsWindowVisible(control)) return false;
    if (IsOfClass(control, "ComboBox")) return SysGetWindowsMajor() < kFirstWindowsWith3d;
    return IsOfClass(control, "Edit") || IsOfClass(control, "ListBox");
}

INT_PTR ColourDialog(HWND dialog, HDC dc) {
    if (IsAppThemed()) return reinterpret_cast<INT_PTR>(BtnGetFaceBrush());
    BtnFillSolid(dc, WndGetClientRect(dialog), BtnGetFaceColour());
    DlgFrameChildren(dialog, WindowDC(dialog).Get());
    // The ground and the frames are already drawn; a real brush here would let the system paint
    // over them.
    return reinterpret_cast<INT_PTR>(GetStockObject(NULL_BRUSH));
}

// A read-only edit box asks as a static does, and would smear its text on a transparent ground.
INT_PTR ColourControl(HWND control, HDC dc) {
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    // The same colour as the brush, so that opaque text shows no box of its own.
    SetBkColor(dc, BtnGetFaceColour());
    SetBkMode(dc, IsOfClass(control, "Edit") ? OPAQUE : TRANSPARENT);
    return reinterpret_cast<INT_PTR>(BtnGetFaceBrush());
}

RECT Inflated(RECT rect, int amount) {
    InflateRect(&rect, amount, amount);
    return rect;
}

int FaceColourIndex() {
    return DlgIs3dLook() ? COLOR_BTNFACE : COLOR_WINDOW;
}

}  // namespace

void DlgApply3dLook() {
    // The library is let go first, so that applying the look twice does not register it twice.
    DlgRemove3dLook();
    lookOn = IniReadAppBool(kLookKey, true);
    if (*lookOn && SysGetWindowsMajor() < kFirstWindowsWith3d) ctl3d.Register();
}

void DlgRemove3dLook() {
    ctl3d.Unregister();
}

bool DlgIs3dLook() {
    if (!lookOn) DlgApply3dLook();
    return *lookOn;
}

void DlgSet3dLook(bool on) {
    IniWriteAppBool(kLookKey, on);
    DlgApply3dLook();
    lookOn = on;  // Also when the settings cannot be written.
}

// A value of 0 ends the dialog procedure's work and leaves the message to the system's default; no
// value lets the procedure go on with it.
std::optional<INT_PTR> DlgPreprocess3dLook(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_SYSCOLORCHANGE) {
        ctl3d.OnColorChange();
        return 0;
    }
    if (message != WM_CTLCOLORDLG && message != WM_CTLCOLORBTN && message != WM_CTLCOLORSTATIC) return std::nullopt;
    if (!DlgIs3dLook()) return std::nullopt;
    if (ctl3d.IsRegistered()) return 0;
    const auto dc = reinterpret_cast<HDC>(wParam);
    const auto control = reinterpret_cast<HWND>(lParam);
    if (message == WM_CTLCOLORDLG) return ColourDialog(dialog, dc);
    if (message == WM_CTLCOLORBTN || IsWindowEnabled(control)) return ColourControl(control, dc);
    SetBkMode(dc, OPAQUE);
    return 0;
}

void DlgFrameChildren(HWND dialog, HDC dc) {
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (!GetsSunkenFrame(child)) continue;
        RECT place{};
        GetWindowRect(child, &place);
        MapWindowRect(nullptr, dialog, &place);
        // One pixel outside the control, where its own painting does not reach.
        BtnDraw3dRect(dc, Inflated(place, 1), Btn3dStyle::Sunken);
    }
}

void DlgDrawItemBackground(const DRAWITEMSTRUCT& item, int inflate, bool fill) {
    const RECT rect = Inflated(item.rcItem, inflate);
    const bool selected = (item.itemState & ODS_SELECTED) != 0;
    if (fill) {
        FillRect(item.hDC, &rect, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    } else {
        // For an unselected item the frame in the window colour wipes the black one of an earlier
        // selection, provided that inflate is the same.
        FrameRect(item.hDC, &rect, selected ? GetStockBrush(BLACK_BRUSH) : GetSysColorBrush(COLOR_WINDOW));
    }
}

void DlgDrawItemFocus(const DRAWITEMSTRUCT& item, int inflate) {
    const RECT rect = Inflated(item.rcItem, inflate);
    // DrawFocusRect inverts pixels, so a second call with the same rectangle takes the mark away
    // again.
    DrawFocusRect(item.hDC, &rect);
}

HBRUSH BtnGetFaceBrush() {
    return GetSysColorBrush(FaceColourIndex());
}

COLORREF BtnGetFaceColour() {
    return GetSysColor(FaceColourIndex());
}

void BtnDraw3dHLine(HDC dc, const RECT& rect, Btn3dStyle style, Btn3dShadow shadow) {
    DrawLine(dc, {rect.left, rect.top, rect.right, rect.top + 1}, {0, 1}, style, shadow);
}

void BtnDraw3dVLine(HDC dc, const RECT& rect, Btn3dStyle style, Btn3dShadow shadow) {
    DrawLine(dc, {rect.left, rect.top, rect.left + 1, rect.bottom}, {1, 0}, style, shadow);
}

void BtnDraw3dRect(HDC dc, const RECT& rect, Btn3dStyle style, Btn3dShadow shadow) {
    const auto [first, second] = ColoursOf(style, shadow);
    if (IsDoubleLine(style)) {
        // For 0, 0, 10, 10 the first outline covers 0 to 8 and the second 1 to 9, so both stay
        // inside the rectangle.
        DrawOutline(dc, {rect.left, rect.top, rect.right - 1, rect.bottom - 1}, first, first);
        DrawOutline(dc, {rect.left + 1, rect.top + 1, rect.right, rect.bottom}, second, second);
    } else if (IsBevel(style)) {
        DrawOutline(dc, rect, first, second);
    } else if (style != Btn3dStyle::None) {
        DrawOutline(dc, rect, kBlackPen, kBlackPen);
    }
}

void BtnDraw3dGroupBox(HWND window, HDC dc, const RECT& rect, Btn3dStyle style) {
    const int unitX = LOWORD(GetDialogBaseUnits());
    const int unitY = HIWORD(GetDialogBaseUnits());
    // The top edge is lowered to run behind the caption: with a unitY of 16 it lies 6 pixels down,
    // while the caption starts at 2.
    BtnDraw3dRect(dc, {rect.left, rect.top + 3 * unitY / 8, rect.right, rect.bottom}, style);
    const std::string caption = WndGetText(window);
    if (caption.empty()) return;

    const SavedDC saved(dc);
    if (const HFONT font = GetWindowFont(GetParent(window))) SelectObject(dc, font);
    RECT place{};
    DrawTextA(dc, caption.c_str(), -1, &place, DT_SINGLELINE | DT_CALCRECT);
    const LONG boxWidth = rect.right - rect.left;
    const bool isCut = place.right > boxWidth - 2 * unitX;
    // With a unitX of 8 and a box 100 wide, a caption of 50 gets a place of 54 from x 8 and is
    // centred in it. One of 90 is over the limit of 84, so it gets 92 from x 4 and is cut at the
    // right.
    place.right = isCut ? boxWidth - unitX : place.right + unitX / 2;
    OffsetRect(&place, rect.left + (isCut ? unitX / 2 : unitX), rect.top + unitY / 8);
    // Wipes the piece of the top edge behind the caption.
    FillRect(dc, &place, BtnGetFaceBrush());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    DrawTextA(dc, caption.c_str(), -1, &place, DT_SINGLELINE | (isCut ? DT_LEFT : DT_CENTER));
}

}  // namespace qv
