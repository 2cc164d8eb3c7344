// One control of a dialog, with the small things that dialogs do to controls.
#pragma once

#include <windows.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/refusal.h"
#include "engine/core/text_id.h"

namespace qv {

namespace text {
inline constexpr Text kNumberMustBeEntered{20500, "Numeric value must be entered."};
inline constexpr Text kValueTooSmall{20501, "Value must be greater than %@MINVAL%."};
inline constexpr Text kValueTooLarge{20502, "Value must be less than %@MAXVAL%."};
inline constexpr Text kValueOutOfRange{20503, "Value must be between %@MINVAL% and %@MAXVAL%."};
inline constexpr Text kValueMustEqual{20504, "Value must be equal to %@EQUVAL%."};
inline constexpr Text kValueMustBePositive{20505, "Value must be positive."};
inline constexpr Text kValueMustBeNumber{20506, "Value must be a number."};
}  // namespace text

// What a numeric field accepts: Range{0, 99}, or Range{} for any number that is not negative.
struct Range {
    std::optional<int32_t> minimum;
    std::optional<int32_t> maximum;
    bool allowNegative = false;
    bool required = false;   // Otherwise an empty field is 0.
    bool blankZero = false;  // 0 is shown as an empty field.
};

// The message that refuses a value, with its variables set.
std::optional<Text> DlgCheckRange(double value, const Range& range);
// The whole text must be the number; blanks around it are ignored.
std::optional<int32_t> DlgParseInt(std::string_view text);

// Everything here does nothing, or gives an empty result, when the dialog has no such control.
class DlgItem {
public:
    DlgItem(HWND dialog, int id) : window_(GetDlgItem(dialog, id)) {}

    HWND Window() const { return window_; }
    explicit operator bool() const { return window_ != nullptr; }
    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;

    bool IsClass(std::string_view className) const;
    bool IsEdit() const { return IsClass("Edit"); }
    bool IsListBox() const { return IsClass("ListBox"); }
    bool IsComboBox() const { return IsClass("ComboBox"); }
    bool IsCheckButton() const;  // Any button but a push button.

    std::string GetText() const;
    void SetText(std::string_view text) const;
    void SetText(const Text& text) const;  // With the message variables expanded.
    void SetNumber(int64_t number) const;
    void SetFloat(double number) const;        // One decimal.
    void LimitText(std::size_t length) const;  // 0 lifts the limit.
    void MakeUpperCase() const;
    void MakeLowerCase() const;

    bool IsChecked() const;
    void SetChecked(bool checked) const;

    // Disabling the control that has the focus passes the focus to OK.
    void Enable(bool enabled = true) const;
    void Show(bool shown = true) const;
    // Takes the focus, with all its text selected.
    void Focus() const;
    // Sends or posts the control's notification to its dialog.
    LRESULT SendNotify(int code) const;
    void PostNotify(int code) const;

    // Shows the error, then takes the focus.
    void Refuse(const Text& message) const;
    // These refuse the field themselves. The numeric ones write a valid number back in its plain form.
    [[nodiscard]] bool RequireText() const;
    [[nodiscard]] std::optional<int32_t> CheckInt(const Range& range = {}) const;
    [[nodiscard]] std::optional<double> CheckFloat(const Range& range = {}) const;

private:
    HWND window_;
};

// Shows or hides the controls first to last without flicker. `enable` also enables or disables them.
void DlgShowItemRange(HWND dialog, int first, int last, bool show, bool enable);

// Whether object lists are sorted by name or by code, and which of the two they show. Both are settings.
bool DlgGetSortByName();
void DlgSetSortByName(bool byName);
bool DlgGetDisplayName();
void DlgSetDisplayName(bool displayName);

}  // namespace qv
