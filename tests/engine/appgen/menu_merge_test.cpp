/*
 * Checks that a list of menu items is turned into a menu script and merged into an existing one
 * without disturbing the rest. Most tests go round in a circle: build a script, read it back into
 * items and a type registry, edit the items, and rebuild with the earlier script as the base. The
 * registry that was read belongs to that script and is passed on with it, so that new type names
 * do not clash with those in use. The results are compared either as exact text or as the items
 * that a reader finds in them.
 */
#include "engine/appgen/menu_merge.h"

#include <gtest/gtest.h>

#include "engine/core/strings.h"

namespace qv {
namespace {

AgnMenuItem Item(int32_t parent, std::string_view text, std::string_view window = {}, int32_t shortcut = 0) {
    AgnMenuItem item;
    item.parent = parent;
    item.text = text;
    item.window = window;
    item.shortcut = shortcut;
    return item;
}

// Scripts use CR LF line ends; this lets the expected text be written with plain newlines.
std::string Plain(std::string_view text) {
    return StrReplaceAll(text, "\r\n", "\n");
}

// What a reader makes of a script, one line per item: parent, text, window and shortcut.
std::string Described(std::string_view script, std::string_view menuName = "Main") {
    const AgnMenuScript read = AgnReadMenuScript(script, menuName, {"M.KFL", "T.KFL", {}});
    std::string lines;
    for (const AgnMenuItem& item : read.items) {
        lines += StrCat(StrFromLong(item.parent), " ", item.typeName, " [", item.text, "] ", item.window, " ",
                        StrFromLong(item.shortcut), "\n");
    }
    return lines;
}

// File (Open, Exit), Help.
AgnMenuItems Menu() {
    return {Item(0, "Main"), Item(0, "&File"), Item(1, "&Open", "w_open", 79), Item(1, "E&xit"), Item(0, "&Help")};
}

TEST(AgnMenuMerge, ANewScriptReadsBackAsItsItems) {
    AgnMenuItems items = Menu();
    AgnTypeRegistry registry;
    int32_t merged = 0;
    // An empty script means that all of it is built anew. The callback runs once for each item
    // below the root: 4 times for 5 items.
    const std::string script = AgnRebuildMenuScript(items, "", registry, [&] { ++merged; });
    EXPECT_EQ(merged, 4);
    // The type names are written back into the items. They come from the text in lower case
    // without the ampersand, so "&Open" gives m_open.
    EXPECT_EQ(items[2].typeName, "m_open");
    // In the forward part a container such as m_file appears twice, first bare and then with its
    // members, after the types of its children have been declared. An item with a window gets a
    // clicked event that opens it; an item without one gets none.
    EXPECT_EQ(Plain(script),
              "$KFExportHeader$m_main.srm\n"
              "forward\n"
              "global type m_main from menu\n"
              "end type\n"
              "type m_file from menu within m_main\n"
              "end type\n"
              "type m_open from menu within m_file\n"
              "end type\n"
              "type m_exit from menu within m_file\n"
              "end type\n"
              "type m_file from menu within m_main\n"
              "m_open m_open\n"
              "m_exit m_exit\n"
              "end type\n"
              "type m_help from menu within m_main\n"
              "end type\n"
              "end forward\n"
              "\n"
              "global type m_main from menu\n"
              "m_file m_file\n"
              "m_help m_help\n"
              "end type\n"
              "global \n"
              "m_main m_main\n"
              "\n"
              "on m_main.create\n"
              "m_main=this\n"
              "this.m_file=create m_file\n"
              "this.m_help=create m_help\n"
              "this.Item[]={this.m_file, &\n"
              "this.m_help}\n"
              "end on\n"
              "\n"
              "on m_main.destroy\n"
              "destroy(this.m_file)\n"
              "destroy(this.m_help)\n"
              "end on\n"
              "\n"
              "\n"
              "type m_file from menu within m_main\n"
              "m_open m_open\n"
              "m_exit m_exit\n"
              "end type\n"
              "\n"
              "on m_file.create\n"
              "this.Text=\"&File\"\n"
              "this.m_open=create m_open\n"
              "this.m_exit=create m_exit\n"
              "this.Item[]={this.m_open, &\n"
              "this.m_exit}\n"
              "end on\n"
              "\n"
              "on m_file.destroy\n"
              "destroy(this.m_open)\n"
              "destroy(this.m_exit)\n"
              "end on\n"
              "\n"
              "type m_open from menu within m_file\n"
              "end type\n"
              "\n"
              "on clicked;\n"
              "ParentWindow.TriggerEvent(\"openwindow\", 0, \"w_open\")\n"
              "end on\n"
              "\n"
              "on m_open.create\n"
              "this.Text=\"&Open\"\n"
              "this.Shortcut=79\n"
              "end on\n"
              "\n"
              "type m_exit from menu within m_file\n"
              "end type\n"
              "\n"
              "on m_exit.create\n"
              "this.Text=\"E&xit\"\n"
              "end on\n"
              "\n"
              "type m_help from menu within m_main\n"
              "end type\n"
              "\n"
              "on m_help.create\n"
              "this.Text=\"&Help\"\n"
              "end on\n");
    // The script stores no text for the root: "Main" is the menu name given to the reader.
    EXPECT_EQ(Described(script),
              "0 m_main [Main]  0\n"
              "0 m_file [&File]  0\n"
              "1 m_open [&Open] w_open 79\n"
              "1 m_exit [E&xit]  0\n"
              "0 m_help [&Help]  0\n");
}

TEST(AgnMenuMerge, NewItemsGoWhereTheListHasThemAndTheRestStaysAsItWas) {
    AgnMenuItems items = Menu();
    AgnTypeRegistry registry;
    const std::string first = AgnRebuildMenuScript(items, "", registry);
    // Rebuilding with the script's own items must return it byte for byte, otherwise every run
    // would alter a menu that needs no change.
    EXPECT_EQ(AgnRebuildMenuScript(items, first, registry), first) << "nothing new";

    AgnMenuScript read = AgnReadMenuScript(first, "Main", {"M.KFL", "T.KFL", {}});
    AgnMenuItems& again = read.items;  // Main, File, Open, Exit, Help.
    // A position and a parent both refer to the list as it stands at that call. Edit at index 1
    // pushes File to 2 and Help to 6; Undo then takes index 2 under Edit, so Exit ends at index 6,
    // the one removed below.
    AgnInsertMenuItem(again, 3, Item(1, "Open", "w_\"quoted\""));
    AgnInsertMenuItem(again, 6, Item(5, "&About", "w_about"));  // Help's first child: Help opens nothing.
    AgnInsertMenuItem(again, 1, Item(0, "&Edit"));              // The root's first child.
    AgnInsertMenuItem(again, 2, Item(1, "&Undo", "w_undo"));
    AgnRemoveMenuItem(again, 6);  // Exit, from the list only.
    const std::string merged = AgnRebuildMenuScript(again, first, read.registry);
    // The text "Open" would give m_open again, which is taken, so a number is added. The ampersand
    // makes no difference to the name.
    EXPECT_EQ(again[5].typeName, "m_open1") << "a text that differs only in its ampersand";
    // Taking an item out of the list does not take it out of the script: m_exit was removed above
    // and is still read back. New items stand where the list has them, m_edit before m_file.
    EXPECT_EQ(Described(merged),
              "0 m_main [Main]  0\n"
              "0 m_edit [&Edit]  0\n"
              "1 m_undo [&Undo] w_undo 0\n"
              "0 m_file [&File]  0\n"
              "3 m_open [&Open] w_open 79\n"
              "3 m_open1 [Open] w_\"quoted\" 0\n"
              "3 m_exit [E&xit]  0\n"
              "0 m_help [&Help]  0\n"
              "7 m_about [&About] w_about 0\n")
        << "Exit stays in the script; Help, a container now, opens nothing";
}

TEST(AgnMenuMerge, ANewChildTakesTheWindowOfItsContainer) {
    AgnMenuItems items = {Item(0, "Main"), Item(0, "&Orders", "w_orders")};
    AgnTypeRegistry registry;
    const std::string first = AgnRebuildMenuScript(items, "", registry);
    ASSERT_NE(first.find("\"w_orders\""), std::string::npos);
    AgnMenuScript read = AgnReadMenuScript(first, "Main", {"M.KFL", "T.KFL", {}});
    // Index 2 is the end of the list, and parent 1 makes Orders a container.
    AgnInsertMenuItem(read.items, 2, Item(1, "&List", "w_list"));
    const std::string merged = AgnRebuildMenuScript(read.items, first, read.registry);
    EXPECT_EQ(merged.find("\"w_orders\""), std::string::npos);
    // The clicked event goes while the create event stays, since it also sets the text and creates
    // the child.
    EXPECT_NE(merged.find("this.Text=\"&Orders\""), std::string::npos) << "its create event stays";
    EXPECT_EQ(Described(merged), "0 m_main [Main]  0\n0 m_orders [&Orders]  0\n1 m_list [&List] w_list 0\n");
}

// Events that the user wrote for an item, before and after its clicked event, stay when it becomes a container.
TEST(AgnMenuMerge, AContainerLosesOnlyItsClickedEvent) {
    AgnMenuItems items = {Item(0, "Main"), Item(0, "&Orders", "w_orders")};
    AgnTypeRegistry registry;
    // This must match the generated event byte for byte, line ends included, because it is
    // searched for in the script below.
    const std::string clicked =
        "\r\non clicked;\r\nParentWindow.TriggerEvent(\"openwindow\", 0, \"w_orders\")\r\nend on\r\n";
    const std::string selected = "\r\non selected;\r\nf_status(\"Orders\")\r\nend on\r\n";
    const std::string help = "\r\non help;\r\nf_help(\"orders\")\r\nend on\r\n";
    std::string first = AgnRebuildMenuScript(items, "", registry);
    const std::size_t at = first.find(clicked);
    ASSERT_NE(at, std::string::npos) << first;
    // Puts one user event on each side of the clicked event, so that cutting too much in either
    // direction would show.
    first.replace(at, clicked.size(), selected + clicked + help);
    AgnMenuScript read = AgnReadMenuScript(first, "Main", {"M.KFL", "T.KFL", {}});
    AgnInsertMenuItem(read.items, 2, Item(1, "&List", "w_list"));
    const std::string merged = AgnRebuildMenuScript(read.items, first, read.registry);
    // The two user events now stand next to each other between the type, which has gained its
    // member m_list, and the create event.
    EXPECT_NE(merged.find("type m_orders from menu within m_main\r\nm_list m_list\r\nend type\r\n" + selected + help +
                          "\r\non m_orders.create\r\n"),
              std::string::npos)
        << merged;
    EXPECT_EQ(merged.find("\"w_orders\""), std::string::npos) << merged;
    EXPECT_EQ(Described(merged), "0 m_main [Main]  0\n0 m_orders [&Orders]  0\n1 m_list [&List] w_list 0\n");
}

// A quote is written as a tilde and a quote, and the reader turns it back, so the item survives
// the round trip. Quotes and blanks are left out of the type name: Say "hi" gives m_sayhi.
TEST(AgnMenuMerge, QuotesInTextsAndWindowsAreEscaped) {
    AgnMenuItems items = {Item(0, "Main"), Item(0, "Say \"hi\"", "w_\"x\"")};
    AgnTypeRegistry registry;
    const std::string script = AgnRebuildMenuScript(items, "", registry);
    EXPECT_NE(script.find("this.Text=\"Say ~\"hi~\"\""), std::string::npos);
    EXPECT_EQ(Described(script), "0 m_main [Main]  0\n0 m_sayhi [Say \"hi\"] w_\"x\" 0\n");
}

TEST(AgnMenuMerge, ADerivedMenuAddsItsChildrenToTheInheritedArray) {
    AgnMenuItems base = {Item(0, "Base"), Item(0, "&File")};
    AgnTypeRegistry baseRegistry;
    const std::string ancestor = AgnRebuildMenuScript(base, "", baseRegistry);
    // A minimal menu that inherits from m_base. Its create event calls the ancestor's first, so
    // the inherited items exist before its own lines run.
    const std::string derived =
        "$KFExportHeader$m_mine.srm\r\nforward\r\nglobal type m_mine from m_base\r\nend type\r\nend forward\r\n\r\n"
        "global type m_mine from m_base\r\nend type\r\nglobal \r\nm_mine m_mine\r\n\r\non m_mine.create\r\n"
        "call m_base`m_mine::create\r\nthis.Tag=\"\"\r\nend on\r\n\r\n";
    // The lookup answers for m_base alone, whatever library is asked for; for other names it
    // reports that there is no such entry.
    const AgnMenuLibraries libraries{"M.KFL", "T.KFL", [&](std::string_view, std::string_view name, bool) {
                                         return name == "m_base" ? std::optional<std::string>(ancestor) : std::nullopt;
                                     }};
    AgnMenuScript read = AgnReadMenuScript(derived, "Mine", libraries);
    ASSERT_EQ(read.items.size(), 2u);
    // The reader follows the ancestor, so File is in the list although the derived script does not
    // mention it.
    EXPECT_EQ(read.items[1].origin, AgnMenuOrigin::Inherited);
    read.items.push_back(Item(0, "&Tools"));
    const std::string merged = AgnRebuildMenuScript(read.items, derived, read.registry);
    // The ancestor has already filled the array, so the new item is appended one past its upper
    // bound, after the user's own line in the create event. Assigning the whole array, as a menu
    // without an ancestor does, would lose the inherited File.
    EXPECT_NE(merged.find("this.Tag=\"\"\r\nthis.m_tools=create m_tools\r\n"
                          "this.Item[UpperBound(this.item)+1]=this.m_tools\r\nend on"),
              std::string::npos)
        << merged;
    EXPECT_EQ(merged.find("this.Item[]={"), std::string::npos);
}

}  // namespace
}  // namespace qv
