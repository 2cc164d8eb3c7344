/*
 * Tests the dialogs that pick ViewPanels, columns and templates from libraries, and the one that
 * shows a compile error in its source. The libraries live in memory: the fixture fills a map from
 * path to library and installs a platform whose loader reads from that map. Each dialog is given a
 * choice or an entry, and a queued script plays the user. The tests then check that OK writes the
 * choice back and that Cancel leaves it alone.
 */
#include "windows/devtool/library_dialogs.h"
#include "engine/devtool/attributes.h"
#include "support/kfl_library.h"
#include "windows/devtool/devtool_ids.h"
#include "windows/shell/list_controls.h"
#include "windows/support/dialog_driver.h"

namespace qv {
namespace {

// The paths are the keys of the fixture's map, so a dialog finds a library just when it asks for
// exactly this text.
constexpr std::string_view kPanels = "C:\\libs\\panels.kfl";
constexpr std::string_view kOthers = "C:\\libs\\others.kfl";
// The type that puts an entry in the ViewPanel list. The menu, windows and application of the
// first library have other types and must not appear there.
constexpr int32_t kViewPanelType = 1;

// Builds the source of a ViewPanel. The columns item and quantity give "column=(type=char(30)
// name=item dbname="item" )" and then "column=(type=long name=quantity dbname="quantity" )". The
// opening text already starts the first column, so that one is char(30), the later ones are long,
// and the list must hold at least one name.
std::string ViewPanel(std::initializer_list<std::string_view> columns) {
    std::string source = "release 4;\r\ntable(column=(type=char(30) name=";
    bool first = true;
    for (const std::string_view column : columns) {
        if (!first) source += "\r\n column=(type=long name=";
        source += StrCat(column, " dbname=\"", column, "\" )");
        first = false;
    }
    return source + "\r\n)";
}

class KfLibraryDialogs : public DialogTest {
protected:
    KfLibraryDialogs() {
        files[std::string(kPanels)] =
            KflLibrary{"panels",
                       {{"d_customer", kViewPanelType, "Customers", ViewPanel({"cust_id", "cust_name", "city"})},
                        {"d_orders", kViewPanelType, "Orders", ViewPanel({"order_no", "total"})},
                        {"_%main_menu%_", 3, "Main menu of a shop", "menu"},
                        {"_%entry_window%_", 7, "Entry window", "window"},
                        {"_%list_window%_", 7, "List window", "window"},
                        {"shop", 0, "The shop", "application"}}};
        files[std::string(kOthers)] =
            KflLibrary{"others", {{"d_stock", kViewPanelType, "Stock", ViewPanel({"item", "quantity"})}}};
        // The loader captures this and makes a new reader over the map at each call.
        UlkInstallPlatform({.load = [this] { return UlkLoaded{std::make_unique<KflMemoryLibraries>(files), {}}; }});
    }
    // Takes the loader away while the map still exists, as the loader points into this fixture.
    ~KfLibraryDialogs() override { UlkInstallPlatform({}); }

    KflFiles files;
};

TEST_F(KfLibraryDialogs, ViewPanelColumnsFollowTheLibraryAndTheViewPanel) {
    // The choice below names no library, so the dialog has to take the remembered one.
    XlkIniWriteString(kKfIniSection, "KFLib", kPanels);
    KfViewPanelChoice choice{.viewPanel = "d_customer", .displayColumn = "cust_name", .dataColumn = "gone"};
    OnDialog([&](DialogDriver& dialog) {
        EXPECT_EQ(dialog.Items(IDC_KF_VIEWPANEL), (std::vector<std::string>{"d_customer", "d_orders"}));
        EXPECT_EQ(dialog.Text(IDC_KF_VIEWPANEL), "d_customer");
        EXPECT_EQ(dialog.Items(IDC_KF_DISPLAY_COLUMN), (std::vector<std::string>{"cust_id", "cust_name", "city"}));
        EXPECT_EQ(dialog.Text(IDC_KF_DISPLAY_COLUMN), "cust_name");
        // A remembered column that the ViewPanel no longer has falls back to its first.
        EXPECT_EQ(dialog.Text(IDC_KF_DATA_COLUMN), "cust_id");
        dialog.Screenshot("kf_vp_columns");
        dialog.Choose(IDC_KF_VIEWPANEL, "d_orders");
        EXPECT_EQ(dialog.Items(IDC_KF_DATA_COLUMN), (std::vector<std::string>{"order_no", "total"}));

        // A new library typed in shows its ViewPanels once the user goes on to them.
        dialog.SetText(IDC_KF_LIBRARY, kOthers);
        dialog.Press(VK_TAB);
        EXPECT_EQ(dialog.Items(IDC_KF_VIEWPANEL), std::vector<std::string>{"d_stock"});
        EXPECT_EQ(dialog.Text(IDC_KF_DISPLAY_COLUMN), "item");
        dialog.Choose(IDC_KF_DATA_COLUMN, "quantity");
        dialog.Click(IDOK);
    });
    EXPECT_TRUE(KfRunVpColumnsDialog(nullptr, choice));
    EXPECT_EQ(choice.library, kOthers);
    EXPECT_EQ(choice.viewPanel, "d_stock");
    EXPECT_EQ(choice.displayColumn, "item");
    EXPECT_EQ(choice.dataColumn, "quantity");
    // OK also remembers the library that was typed in, for the next opening.
    EXPECT_EQ(XlkIniReadString(kKfIniSection, "KFLib"), kOthers);

    // The choice now holds what the first opening returned. The script changes the display column
    // and cancels, so "item" has to survive.
    OnDialog([&](DialogDriver& dialog) {
        dialog.Choose(IDC_KF_DISPLAY_COLUMN, "quantity");
        dialog.Click(IDCANCEL);
    });
    EXPECT_FALSE(KfRunVpColumnsDialog(nullptr, choice));
    EXPECT_EQ(choice.displayColumn, "item");
}

TEST_F(KfLibraryDialogs, TemplateListOffersOnlyTheKindAskedFor) {
    // The name is only the beginning of a template's name. It is enough to preselect
    // "_%list_window%_", the second item, at index 1.
    KfTemplateChoice choice{.library = std::string(kPanels), .name = "_%list", .kind = kUlkWindow};
    OnDialog([&](DialogDriver& dialog) {
        EXPECT_TRUE(dialog.IsChecked(IDC_KF_TEMPLATE_WINDOW));
        EXPECT_FALSE(dialog.IsEnabled(IDC_KF_TEMPLATE_MENU));
        EXPECT_FALSE(dialog.IsEnabled(IDC_KF_TEMPLATE_APPLICATION));
        EXPECT_EQ(dialog.Items(IDC_KF_TEMPLATE_LIST),
                  (std::vector<std::string>{"_%entry_window%_\tEntry window", "_%list_window%_\tList window"}));
        EXPECT_EQ(LbxGetCurSel(dialog.Window(), IDC_KF_TEMPLATE_LIST), 1);
        dialog.Screenshot("kf_templates");
        // Two clicks on the first item accept it and close the dialog, with no click on OK.
        dialog.ClickItem(IDC_KF_TEMPLATE_LIST, 0, {}, 2);
    });
    EXPECT_TRUE(KfRunTemplateListDialog(nullptr, choice));
    EXPECT_EQ(choice.name, "_%entry_window%_");

    choice.kind = kUlkMenu;
    OnDialog([&](DialogDriver& dialog) {
        EXPECT_EQ(dialog.Items(IDC_KF_TEMPLATE_LIST), std::vector<std::string>{"_%main_menu%_\tMain menu of a shop"});
        EXPECT_FALSE(dialog.IsEnabled(IDC_KF_TEMPLATE_WINDOW));
        dialog.Click(IDCANCEL);
    });
    EXPECT_FALSE(KfRunTemplateListDialog(nullptr, choice));
}

TEST_F(KfLibraryDialogs, ACompileErrorPutsTheCaretAtItsPlace) {
    const UlkEntry entry{.name = "orders",
                         .kind = kUlkQuery,
                         .text = "KFSELECT(\r\n TABLE(NAME=\"orders\")\r\n COLUMN(NAME=\"orders.total\"\r\n)"};
    const UlkCompileError error{"Unbalanced parentheses: '(' is not closed", 8, 3};
    OnDialog([&](DialogDriver& dialog) {
        EXPECT_EQ(dialog.Text(IDC_KF_ERROR_MESSAGE), error.message);
        EXPECT_EQ(dialog.FocusedId(), IDC_KF_ERROR_SOURCE);
        // EM_GETSEL writes the two ends of the selection through these pointers.
        DWORD start = 0;
        DWORD end = 0;
        dialog.Item(IDC_KF_ERROR_SOURCE)
            .Send(EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        EXPECT_EQ(start, entry.text->find(" COLUMN") + 8);
        // Equal ends mean a bare caret with nothing selected.
        EXPECT_EQ(end, start);
        dialog.Screenshot("kf_compile_error");
        dialog.Click(IDCANCEL);
    });
    KfShowCompileError(nullptr, &error, entry);

    // Without an error, the dialog says which entry failed, and the caret at line 1, column 0 is the start.
    VarSet("EntryType", "ViewPanel");
    // The message is filled from these two variables, so both must be set before the dialog opens.
    VarSet("EntryName", "d_orders");
    OnDialog([&](DialogDriver& dialog) {
        EXPECT_EQ(dialog.Text(IDC_KF_ERROR_MESSAGE),
                  "[An ULKA Error occured while attempting to compile/insert ViewPanel 'd_orders']");
        EXPECT_EQ(dialog.FocusedId(), IDCANCEL);
        // The line comes first here and counts from 1, while the column counts from 0.
        KfEditSetCaret(dialog.Window(), IDC_KF_ERROR_SOURCE, 1, 0);
        // Starts at 1 so that the 0 expected below must have come from the control.
        DWORD start = 1;
        dialog.Item(IDC_KF_ERROR_SOURCE).Send(EM_GETSEL, reinterpret_cast<WPARAM>(&start), 0);
        EXPECT_EQ(start, 0U);
        dialog.Click(IDCANCEL);
    });
    KfShowCompileError(nullptr, nullptr, entry);
}

}  // namespace
}  // namespace qv
