// The keyboard, and any window or control of the program under test, as a user works them. Every action returns once
// the program has dealt with it; one that cannot be done abandons the journey.
#pragma once

#include <windows.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

// PressKey(VK_RETURN), PressKey({VK_CONTROL, 'S'}).
void PressKey(int key);
void PressKey(std::initializer_list<int> chord);
// "\n" is Enter and "\t" is Tab.
void TypeText(std::string_view text);

// Holds a key down for the length of a scope:  const HeldKey shift(VK_SHIFT);
class [[nodiscard]] HeldKey {
public:
    explicit HeldKey(int key);
    ~HeldKey() noexcept(false);
    HeldKey(const HeldKey&) = delete;
    HeldKey& operator=(const HeldKey&) = delete;

private:
    int key_;
};

// Points are in the window's client area.
class JourneyWindow {
public:
    explicit JourneyWindow(HWND window = nullptr) : window_(window) {}
    friend bool operator==(JourneyWindow, JourneyWindow) = default;

    HWND Handle() const { return window_; }
    std::string Text() const;
    RECT Bounds() const;  // On the screen.
    SIZE ClientSize() const;
    bool IsVisible() const { return IsWindowVisible(window_); }
    bool IsEnabled() const { return IsWindowEnabled(window_); }
    bool IsChecked() const;

    // ---- What it holds, at any depth

    JourneyWindow Item(int id) const;
    JourneyWindow Child(std::string_view className) const;  // The first visible one.
    std::vector<JourneyWindow> Children(std::string_view className) const;

    // ---- The mouse

    void Click() const;
    void Click(POINT point) const;
    void DoubleClick() const;
    void DoubleClick(POINT point) const;
    void RightClick(POINT point) const;
    void MoveMouse(POINT point) const;
    void MouseDown(POINT point) const;
    void MouseUp(POINT point) const;
    void Drag(POINT from, POINT to) const;
    void Wheel(POINT point, int notches) const;

    // ---- Controls

    void Focus() const;
    void SetText(std::string_view text) const;  // Selects all and types.
    void Check(bool checked = true) const;
    std::vector<std::string> Choices() const;  // Of a list box or a combo box.
    void Choose(std::string_view choice) const;

    // ---- Dialogs

    void Press(int buttonId) const { Item(buttonId).Click(); }
    // Presses the button and waits until the dialog has gone.
    void CloseWith(int buttonId) const;
    void Ok() const { CloseWith(IDOK); }
    void Cancel() const { CloseWith(IDCANCEL); }

    // ---- Grids. Columns and rows count from 0; a check mark reads "x".

    JourneyWindow Grid() const;  // The dialog's.
    int RowCount() const;
    std::string Cell(int column, int row) const;
    std::vector<std::string> Column(int column) const;
    void GoToCell(int column, int row) const;
    // Types over the cell and presses Enter.
    void SetCell(int column, int row, std::string_view text) const;
    void ToggleCell(int column, int row) const;

private:
    POINT Middle() const;
    bool IsComboBox() const;

    HWND window_;
};

}  // namespace qv
