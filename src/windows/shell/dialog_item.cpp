#include "windows/shell/dialog_item.h"

#include "engine/core/messages.h"
#include "engine/core/settings.h"
#include "engine/core/strings.h"
#include "windows/shell/window.h"

namespace qv {
namespace {

constexpr std::string_view kSortByNameKey = "DlgSortName";
constexpr std::string_view kDisplayNameKey = "DlgDispName";

template <typename Number>
std::optional<Number> Parse(std::string_view text) {
    text = StrTrim(text);
    if (text.starts_with('+')) text.remove_prefix(1);
    Number number{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc{} || end != text.data() + text.size() || !std::isfinite(number)) return std::nullopt;
    return number;
}

std::string WithDecimals(double number, int decimals) {
    std::string text(std::numeric_limits<double>::max_exponent10 + decimals + 4, '\0');
    const auto result =
        std::to_chars(text.data(), text.data() + text.size(), number, std::chars_format::fixed, decimals);
    text.resize(result.ptr - text.data());
    return text;
}

template <typename Number>
std::optional<Number> CheckNumber(const DlgItem& item, const Range& range, std::string (*format)(Number)) {
    const std::string typed = item.GetText();
    if (TxtIsBlank(typed) && !range.required) return Number{};

    const std::optional<Number> number = Parse<Number>(typed);
    const Text& notANumber = TxtIsBlank(typed) ? text::kNumberMustBeEntered : text::kValueMustBeNumber;
    if (const std::optional<Text> refusal = number ? DlgCheckRange(*number, range) : notANumber) {
        item.Refuse(*refusal);
        return std::nullopt;
    }
    if (format(*number) != typed) item.SetText(format(*number));
    return number;
}

WPARAM CommandOf(HWND control, int code) {
    return MAKEWPARAM(GetDlgCtrlID(control), code);
}

}  // namespace

std::optional<Text> DlgCheckRange(double value, const Range& range) {
    if (value < 0 && !range.allowNegative && range.minimum.value_or(0) >= 0) return text::kValueMustBePositive;
    if (value >= range.minimum.value_or(INT32_MIN) && value <= range.maximum.value_or(INT32_MAX)) return std::nullopt;

    VarSet("@MINVAL", range.minimum.value_or(INT32_MIN));
    VarSet("@MAXVAL", range.maximum.value_or(INT32_MAX));
    VarSet("@EQUVAL", range.minimum.value_or(0));
    if (!range.maximum) return text::kValueTooSmall;
    if (!range.minimum) return text::kValueTooLarge;
    return range.minimum == range.maximum ? text::kValueMustEqual : text::kValueOutOfRange;
}

std::optional<int32_t> DlgParseInt(std::string_view text) {
    return Parse<int32_t>(text);
}

LRESULT DlgItem::Send(UINT message, WPARAM wParam, LPARAM lParam) const {
    return window_ ? SendMessageA(window_, message, wParam, lParam) : 0;
}

bool DlgItem::IsClass(std::string_view className) const {
    return window_ && StrEqualNoCase(WndGetClassName(window_), className);
}

bool DlgItem::IsCheckButton() const {
    return IsClass("Button") && (GetWindowLongA(window_, GWL_STYLE) & BS_TYPEMASK) > BS_DEFPUSHBUTTON;
}

std::string DlgItem::GetText() const {
    return window_ ? WndGetText(window_) : std::string();
}

void DlgItem::SetText(std::string_view text) const {
    if (window_) WndSetText(window_, text);
}

void DlgItem::SetText(const Text& text) const {
    SetText(ResLoadExpandedString(text));
}

void DlgItem::SetNumber(int64_t number) const {
    SetText(StrFromLong(number));
}

void DlgItem::SetFloat(double number) const {
    SetText(WithDecimals(number, 1));
}

void DlgItem::LimitText(std::size_t length) const {
    Send(IsComboBox() ? CB_LIMITTEXT : EM_SETLIMITTEXT, length);
}

void DlgItem::MakeUpperCase() const {
    SetText(StrToUpperKeepAccents(GetText()));
}

void DlgItem::MakeLowerCase() const {
    SetText(StrToLower(GetText()));
}

bool DlgItem::IsChecked() const {
    return Send(BM_GETCHECK) == BST_CHECKED;
}

void DlgItem::SetChecked(bool checked) const {
    if (checked != IsChecked()) Send(BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED);
}

void DlgItem::Enable(bool enabled) const {
    if (!window_ || enabled == (IsWindowEnabled(window_) != FALSE)) return;
    const bool hadFocus = GetFocus() == window_ || IsChild(window_, GetFocus());
    EnableWindow(window_, enabled);
    if (!hadFocus) return;

    const DlgItem ok(GetParent(window_), IDOK);
    if (ok && IsWindowEnabled(ok.window_)) {
        ok.Focus();
    } else {
        SendMessageA(GetParent(window_), WM_NEXTDLGCTL, 0, FALSE);
    }
}

void DlgItem::Show(bool shown) const {
    if (!window_ || shown == ((GetWindowLongA(window_, GWL_STYLE) & WS_VISIBLE) != 0)) return;
    ShowWindow(window_, shown ? SW_SHOWNA : SW_HIDE);

    // A sunken frame lies one pixel outside its control.
    RECT frame{};
    GetWindowRect(window_, &frame);
    MapWindowRect(nullptr, GetParent(window_), &frame);
    InflateRect(&frame, 1, 1);
    InvalidateRect(GetParent(window_), &frame, TRUE);
}

void DlgItem::Focus() const {
    if (!window_) return;
    SendMessageA(GetParent(window_), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(window_), TRUE);
    if (IsEdit()) Send(EM_SETSEL, 0, -1);
}

LRESULT DlgItem::SendNotify(int code) const {
    if (!window_) return 0;
    return SendMessageA(GetParent(window_), WM_COMMAND, CommandOf(window_, code), reinterpret_cast<LPARAM>(window_));
}

void DlgItem::PostNotify(int code) const {
    if (!window_) return;
    PostMessageA(GetParent(window_), WM_COMMAND, CommandOf(window_, code), reinterpret_cast<LPARAM>(window_));
}

void DlgItem::Refuse(const Text& message) const {
    MsgError(message);
    Focus();
}

bool DlgItem::RequireText() const {
    if (!GetText().empty()) return true;
    Refuse(text::kValueMustBeEntered);
    return false;
}

std::optional<int32_t> DlgItem::CheckInt(const Range& range) const {
    return CheckNumber<int32_t>(*this, range, [](int32_t number) { return StrFromLong(number); });
}

std::optional<double> DlgItem::CheckFloat(const Range& range) const {
    return CheckNumber<double>(*this, range, [](double number) { return WithDecimals(number, 2); });
}

void DlgShowItemRange(HWND dialog, int first, int last, bool show, bool enable) {
    for (int id = first; id <= last; ++id) {
        const DlgItem item(dialog, id);
        item.Show(show);
        if (enable) item.Enable(show);
    }
}

bool DlgGetSortByName() {
    return IniReadAppBool(kSortByNameKey, true);
}

void DlgSetSortByName(bool byName) {
    IniWriteAppBool(kSortByNameKey, byName);
}

bool DlgGetDisplayName() {
    return IniReadAppBool(kDisplayNameKey, true);
}

void DlgSetDisplayName(bool displayName) {
    IniWriteAppBool(kDisplayNameKey, displayName);
}

}  // namespace qv
