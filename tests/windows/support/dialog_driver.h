// Works the program's dialogs from inside the test's process, with the real mouse and keyboard.
//
//     class TableListTest : public DialogTest {};
//     TEST_F(TableListTest, RefusesTwoTablesOfOneCode) {
//         OnDialog([&](DialogDriver& list) {
//             list.Click(IDC_NEW);
//             list.TypeInCell(IDC_TABLES_GRID, 1, 1, "ORDERS");
//             list.Click(IDOK);
//             EXPECT_EQ(TakeBoxes(), BoxIds{26505});
//             Answer(MsgAnswer::Yes);
//             list.Click(IDCANCEL);
//         });
//         EXPECT_FALSE(PdmOpenTableListDialog(nullptr, model));
//     }
//
// Message boxes, settings and files are HostTest's. For a nested dialog, call OnDialog before the click that opens it.
#pragma once

#include <windows.h>

#include <deque>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "support/test_host.h"
#include "windows/shell/dialog_ids.h"
#include "windows/shell/dialog_item.h"

namespace qv {

// Registers the program's control classes and loads the grid library.
void RegisterDialogControls();

// Every action returns when the dialog has dealt with it. Using a control that is missing, hidden or grey fails the
// test.
class DialogDriver {
public:
    using Keys = std::initializer_list<int>;

    explicit DialogDriver(HWND dialog) : dialog_(dialog) {}

    HWND Window() const { return dialog_; }
    DlgItem Item(int id) const { return {dialog_, id}; }
    bool IsOpen() const { return IsWindowVisible(dialog_); }
    std::string Caption() const;
    std::string Text(int id) const { return Item(id).GetText(); }
    bool IsChecked(int id) const { return Item(id).IsChecked(); }
    bool IsEnabled(int id) const { return IsWindowEnabled(Item(id).Window()); }
    bool IsShown(int id) const { return IsWindowVisible(Item(id).Window()); }
    int FocusedId() const;
    std::vector<std::string> Items(int id) const;  // Of a list box with strings, or of a combo box.

    void Click(int id) const;
    void ClickAt(int id, POINT point, Keys held = {}, int times = 1) const;  // In the control's own pixels.
    void ClickItem(int listBox, int index, Keys held = {}, int times = 1) const;
    void Drag(int id, POINT from, POINT to) const;
    void SetText(int id, std::string_view text) const;    // Goes to the field and replaces its text.
    void Choose(int combo, std::string_view item) const;  // As from its list.
    void Type(std::string_view text) const;               // Into whatever has the focus.
    void Press(int key, Keys held = {}) const;            // Press('V', {VK_MENU})
    void Settle() const;

    // Grids. Columns are counted as the grid shows them; a check mark reads "x" or "".
    void ClickCell(int grid, int column, int row, Keys held = {}, int times = 1) const;
    void TypeInCell(int grid, int column, int row, std::string_view text) const;
    std::string Cell(int grid, int column, int row) const;
    std::vector<std::string> Column(int grid, int column) const;
    int CurrentRow(int grid) const;

    // Leaves build/screenshots/<name>.bmp.
    void Screenshot(std::string_view name) const;

private:
    bool IsUsable(int id) const;
    void SendMouse(int id, POINT point, DWORD action) const;

    HWND dialog_;
};

// A test fails when a dialog opens that has no script, when a script leaves its dialog open, or when one is not used.
class DialogTest : public HostTest {
protected:
    using Script = std::function<void(DialogDriver&)>;

    DialogTest();
    ~DialogTest() override;

    // For the next modal dialog that opens; several are taken in order.
    void OnDialog(Script script) { scripts_.push_back(std::move(script)); }
    // A modeless dialog needs no script: say so, and give its window to a DialogDriver.
    void IgnoreDialogs() { KillTimer(nullptr, timer_); }

private:
    static void CALLBACK LookForDialog(HWND, UINT, UINT_PTR, DWORD);
    void Drive(HWND dialog);

    std::deque<Script> scripts_;
    std::vector<HWND> driven_;
    UINT_PTR timer_;
};

}  // namespace qv
