/*
 * Checks the dialog that edits the first menu one level at a time: it puts window items and empty
 * ones into the level shown, deletes them, goes down into an item and back up. The fixture
 * prepares a run in menu mode 1 and gives the menu a small tree, kept as a flat list in which an
 * item names its parent by index. OK has to write the edited tree back to that list with its
 * indexes right, and Cancel has to leave the list alone.
 */
#include "windows/appgen/menu_items_dialog.h"

#include "engine/appgen/context.h"
#include "windows/appgen/generator_desk.h"
#include "windows/appgen/generator_ids.h"
#include "windows/support/dialog_driver.h"

namespace qv {
namespace {

using Texts = std::vector<std::string>;

class AgnMenuItemsDialog : public AgnGeneratorDesk {
protected:
    AgnMenuItemsDialog() {
        // Has to come before Prepare, so that the run starts with a first menu.
        Set(db.Model(), text::kAgnAttrMenuMode, "1");
        context = &Prepare();
        // As the first menu's script gives it: File with Open under it, then Windows.
        context->FirstMenu().items = {
            AgnMenuItem{.parent = -1},
            AgnMenuItem{.origin = AgnMenuOrigin::Script, .text = "&File~F"},
            AgnMenuItem{.parent = 1, .origin = AgnMenuOrigin::Script, .text = "&Open"},
            AgnMenuItem{.origin = AgnMenuOrigin::Script, .text = "&Windows"},
        };
    }

    // Each item as "text<-parent's text".
    Texts Menu() const {
        const AgnMenuItems& items = context->FirstMenu().items;
        Texts tree;
        // Starts at 1, since the root at 0 has parent -1, which is no index. "&Open" has parent 1
        // and so gives "&Open<-&File~F"; an item right under the root has nothing after the arrow.
        for (std::size_t i = 1; i < items.size(); ++i)
            tree.push_back(StrCat(items[i].text, "<-", items[static_cast<std::size_t>(items[i].parent)].text));
        return tree;
    }

    // Belongs to the run, which the base's destructor ends.
    AgnContext* context = nullptr;
};

TEST_F(AgnMenuItemsDialog, InsertsWindowItemsAndEmptyOnesDeletesNewOnesAndGoesDownAndUp) {
    OnDialog([&](DialogDriver& dialog) {
        // The grid shows one level, here the root's children, so "&Open" is not among them.
        EXPECT_EQ(dialog.Column(IDC_AGN_MENU_LEVEL, 0), (Texts{"&File~F", "&Windows"}));
        EXPECT_EQ(dialog.Column(IDC_AGN_MENU_WINDOWS, 0),
                  (Texts{"w_CUSTOMER", "w_ORDERS", "w_V_ORDERS", "w_FK_ORDERS_CUSTOMER"}));
        EXPECT_FALSE(dialog.IsEnabled(IDC_MOVE_UP)) << "at the top";
        EXPECT_FALSE(dialog.IsEnabled(IDC_AGN_MENU_DELETE)) << "an item of the script";

        // Row 1 of the level says where to insert, and row 1 of the windows says what: the item
        // for ORDERS lands below "&Windows", in row 2, and becomes current.
        dialog.ClickCell(IDC_AGN_MENU_LEVEL, 0, 1);
        dialog.ClickCell(IDC_AGN_MENU_WINDOWS, 0, 1);
        dialog.Click(IDC_AGN_MENU_INSERT_WINDOWS);
        EXPECT_EQ(dialog.Column(IDC_AGN_MENU_LEVEL, 0), (Texts{"&File~F", "&Windows", "&ORDERS"}));
        EXPECT_EQ(dialog.Column(IDC_AGN_MENU_WINDOWS, 1), (Texts{"", "x", "", ""}));
        EXPECT_EQ(dialog.CurrentRow(IDC_AGN_MENU_LEVEL), 2);

        dialog.Click(IDC_AGN_MENU_INSERT_EMPTY);
        EXPECT_EQ(dialog.CurrentRow(IDC_AGN_MENU_LEVEL), 3);
        // An item without text stops OK with box 6215. The dialog stays open on that item, which
        // then gets its text.
        dialog.Click(IDOK);
        EXPECT_EQ(TakeBoxes(), BoxIds{6215});
        EXPECT_EQ(dialog.CurrentRow(IDC_AGN_MENU_LEVEL), 3);
        dialog.TypeInCell(IDC_AGN_MENU_LEVEL, 0, 3, "&Reports");

        dialog.ClickCell(IDC_AGN_MENU_LEVEL, 0, 2);
        // Unlike the script's items, this one was added here and may be deleted. It was the only
        // item of w_ORDERS, so the window's mark goes too.
        dialog.Click(IDC_AGN_MENU_DELETE);
        EXPECT_EQ(dialog.Column(IDC_AGN_MENU_LEVEL, 0), (Texts{"&File~F", "&Windows", "&Reports"}));
        EXPECT_EQ(dialog.Column(IDC_AGN_MENU_WINDOWS, 1), (Texts{"", "", "", ""}));

        // A double click goes down a level, so the insertion that follows puts its item under
        // "&File".
        dialog.ClickCell(IDC_AGN_MENU_LEVEL, 1, 0, {}, 2);
        EXPECT_EQ(dialog.Column(IDC_AGN_MENU_LEVEL, 0), Texts{"&Open"});
        EXPECT_EQ(dialog.Text(IDC_AGN_MENU_PATH), "File->") << "without the shortcut and the access key's mark";
        dialog.ClickCell(IDC_AGN_MENU_WINDOWS, 0, 0);
        dialog.Click(IDC_AGN_MENU_INSERT_WINDOWS);
        EXPECT_EQ(dialog.Column(IDC_AGN_MENU_LEVEL, 0), (Texts{"&Open", "&CUSTOMER"}));
        dialog.Screenshot("agn_menu_items");
        dialog.Click(IDC_MOVE_UP);
        EXPECT_EQ(dialog.Column(IDC_AGN_MENU_LEVEL, 0), (Texts{"&File~F", "&Windows", "&Reports"}));
        EXPECT_EQ(dialog.CurrentRow(IDC_AGN_MENU_LEVEL), 0) << "the item we came from";
        dialog.Click(IDOK);
    });
    ASSERT_TRUE(AgnRunMenuItemsDialog(nullptr, *context));
    // An item's children follow it before its next sibling. With the root at 0, "&File" is 1,
    // "&Open" 2 and "&CUSTOMER" 3, which is the index used below.
    EXPECT_EQ(Menu(), (Texts{"&File~F<-", "&Open<-&File~F", "&CUSTOMER<-&File~F", "&Windows<-", "&Reports<-"}));
    EXPECT_EQ(context->FirstMenu().items[3].windowRecord, context->generation.entries[0].get());
}

TEST_F(AgnMenuItemsDialog, CancelLeavesTheMenuAsItWas) {
    const Texts before = Menu();
    OnDialog([&](DialogDriver& dialog) {
        // Nothing is selected first, so both clicks take row 0 of each grid: CUSTOMER goes in
        // twice below "&File".
        dialog.Click(IDC_AGN_MENU_INSERT_WINDOWS);
        dialog.Click(IDC_AGN_MENU_INSERT_WINDOWS);
        EXPECT_EQ(dialog.Column(IDC_AGN_MENU_LEVEL, 0), (Texts{"&File~F", "&CUSTOMER", "&CUSTOMER", "&Windows"}))
            << "a window may have two items";
        dialog.Click(IDCANCEL);
    });
    EXPECT_FALSE(AgnRunMenuItemsDialog(nullptr, *context));
    EXPECT_EQ(Menu(), before);
}

}  // namespace
}  // namespace qv
