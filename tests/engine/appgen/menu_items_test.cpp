/*
 * Checks the editing of a menu held as a flat list, in which each item names its container by
 * index and children follow their container. An insertion or removal shifts the items behind it,
 * so the parent indexes that point past the change must be corrected as well. The tests print the
 * list as text after each edit, which shows both order and parents.
 */
#include "engine/appgen/menu_items.h"

#include <gtest/gtest.h>

#include "engine/core/strings.h"

namespace qv {
namespace {

AgnMenuItem Item(std::string_view text, int32_t parent, AgnMenuOrigin origin = AgnMenuOrigin::Script,
                 std::string_view window = {}) {
    return {.parent = parent, .origin = origin, .text = text, .window = window};
}

AgnMenuItem WindowItem(std::string_view window) {
    return Item(StrCat("&", window), 0, AgnMenuOrigin::New, window);
}

// "text<parent>" per item.
std::string Describe(const AgnMenuItems& items) {
    std::string out;
    for (const AgnMenuItem& item : items)
        out += StrCat(out.empty() ? "" : " ", item.text, "<", StrFromLong(item.parent), ">");
    return out;
}

// root; File (New, Open); Window; Help (About)
AgnMenuItems Menu() {
    return {Item("root", 0),   Item("File", 0), Item("New", 1),  Item("Open", 1),
            Item("Window", 0), Item("Help", 0), Item("About", 5)};
}

TEST(AgnMenuItems, WindowItemsGoUnderTheTopLevelItemOfTheirPosition) {
    AgnMenuItems items = Menu();
    // The result is the position used, not the number of items added. Position 2 is Window, at
    // index 4, so both items get parent 4; Help moves from index 5 to 7, and About's parent moves
    // with it.
    EXPECT_EQ(AgnInsertWindowItems(items, std::vector{WindowItem("w_a"), WindowItem("w_b")}, 2), 2);
    EXPECT_EQ(Describe(items), "root<0> File<0> New<1> Open<1> Window<0> &w_a<4> &w_b<4> Help<0> About<7>");
    // Position 9 is cut down to 3, the last top-level item. Just w_c is added, because w_a already
    // has an item under Window.
    EXPECT_EQ(AgnInsertWindowItems(items, std::vector{WindowItem("w_a"), WindowItem("w_c")}, 9), 3)
        << "past the last top-level item: under the last; a window with an item gets no second";
    EXPECT_EQ(Describe(items), "root<0> File<0> New<1> Open<1> Window<0> &w_a<4> &w_b<4> Help<0> About<7> &w_c<7>");
    // With a root alone there is no top-level item to hold the window, so the result is 0.
    AgnMenuItems bare{Item("root", 0)};
    EXPECT_EQ(AgnInsertWindowItems(bare, std::vector{WindowItem("w_a")}, 1), 0);
}

TEST(AgnMenuItems, DeletingAnItemTakesItsDescendantsAndKeepsTheContainersAfterThem) {
    AgnMenuItems items = Menu();
    // The new item goes behind the whole subtree of File, after New and Open, which gives index 4
    // rather than 2.
    const std::size_t added = AgnInsertItemsAfter(items, 1, std::vector{Item("Edit", 0, AgnMenuOrigin::New)});
    EXPECT_EQ(added, 4u);
    AgnInsertFirstChildren(items, 4,
                           std::vector{Item("Cut", 0, AgnMenuOrigin::New), Item("Copy", 0, AgnMenuOrigin::New)});
    EXPECT_EQ(Describe(items), "root<0> File<0> New<1> Open<1> Edit<0> Cut<4> Copy<4> Window<0> Help<0> About<8>");
    // Cut and Copy go with Edit, three items in all, and About's parent drops from 8 back to 5.
    AgnRemoveMenuItem(items, 4);
    EXPECT_EQ(Describe(items), Describe(Menu()));
    AgnRemoveWindowItems(items, "w_none");
    EXPECT_EQ(Describe(items), Describe(Menu()));
    AgnInsertWindowItems(items, std::vector{WindowItem("w_a")}, 1);
    AgnRemoveWindowItems(items, "w_a");
    EXPECT_EQ(Describe(items), Describe(Menu()));
    // The root is stored with parent 0 too, yet it is not listed as its own child.
    EXPECT_EQ(AgnChildrenOf(items, 0), (std::vector<std::size_t>{1, 4, 5}));
}

TEST(AgnMenuItems, InheritedItemsTakeSiblingsOnlyAfterTheirLast) {
    AgnMenuItems items = {Item("root", 0),
                          Item("File", 0, AgnMenuOrigin::Inherited),
                          Item("Edit", 0, AgnMenuOrigin::Inherited),
                          Item("Cut", 2, AgnMenuOrigin::Inherited),
                          Item("Mine", 0),
                          Item("Window", 0, AgnMenuOrigin::Inherited, "w_x")};
    // File is refused because the next row is its inherited sibling Edit. Edit is accepted since
    // the row after it is its child Cut, although the inherited Window stands further down.
    EXPECT_FALSE(AgnMayInsertAfter(items, 1));
    EXPECT_TRUE(AgnMayInsertAfter(items, 2)) << "its own child follows, not a sibling";
    EXPECT_TRUE(AgnMayInsertAfter(items, 3));
    // Mine is not inherited, so it takes a sibling even though an inherited item comes next.
    EXPECT_TRUE(AgnMayInsertAfter(items, 4));
    EXPECT_TRUE(AgnMayInsertAfter(items, 5));
    EXPECT_FALSE(AgnWindowHasItem(items, "w_x")) << "an inherited item does not count";
}

}  // namespace
}  // namespace qv
