/*
 * Reads menu scripts written out as text with AgnReadMenuScript and compares the items that come
 * back. The reading tests hand the reader a lookup from Library and mostly flatten the result with
 * Describe, so that one string shows order, parents, origins, windows and shortcuts together.
 * Library holds the menus it can serve and also notes each name the reader asks for, which shows
 * when an ancestor is looked up, in which library and in what order. The last test makes type
 * names from item texts and needs no library.
 */
#include "engine/appgen/menu_script.h"

#include <gtest/gtest.h>

#include <map>

#include "engine/core/strings.h"

namespace qv {
namespace {

// Each line gets its CR LF, the last one too, so a script never ends in the middle of a line.
std::string Lines(std::initializer_list<std::string_view> lines) {
    std::string text;
    for (const std::string_view line : lines) text += StrCat(line, "\r\n");
    return text;
}

// "text<parent>[window]{shortcut}" per item, origin 2 marked "^".
std::string Describe(const AgnMenuScript& script) {
    std::string out;
    for (const AgnMenuItem& item : script.items) {
        if (!out.empty()) out += " | ";
        out += StrCat(item.typeName, item.origin == AgnMenuOrigin::Inherited ? "^" : "", ":", item.text, "<",
                      StrFromLong(item.parent), ">");
        if (!item.window.empty()) out += StrCat("[", item.window, "]");
        if (item.shortcut != 0) out += StrCat("{", StrFromLong(item.shortcut), "}");
    }
    return out;
}

// Menus by name, as a library holds them; what was asked for is noted.
struct Library {
    std::map<std::string, std::string, std::less<>> menus;
    std::vector<std::string> asked;

    AgnMenuLibraries Libraries() {
        // The lookup captures this, so the Library must stay in place for as long as the returned
        // value is used.
        return {"menus.kfl", "templates.kfl",
                [this](std::string_view library, std::string_view name, bool) -> std::optional<std::string> {
                    // Noted before the answer is known, so that misses are listed as well as hits.
                    asked.push_back(StrCat(library, ":", name));
                    const auto found = menus.find(name);
                    // A menu in the map still counts as missing when templates.kfl is asked for
                    // it.
                    if (library != "menus.kfl" || found == menus.end()) return std::nullopt;
                    return found->second;
                }};
    }
};

const std::string kPlainMenu = Lines({
    "$KFExportHeader$m_main.srm",
    "forward",
    "global type m_main from menu",
    "end type",
    "type m_file from menu within m_main",
    "end type",
    "type m_open from menu within m_file",
    "end type",
    "type m_orders from menu within m_file",
    "end type",
    "type m_file from menu within m_main",
    "m_open m_open",
    "m_orders m_orders",
    "end type",
    "type m_help from menu within m_main",
    "end type",
    "end forward",
    "",
    "global type m_main from menu",
    "end type",
    "global m_main m_main",
    "",
    "on m_main.create",
    "m_main=this",
    "this.m_file=create m_file",
    "this.m_help=create m_help",
    "this.Item[]={this.m_file, &",
    "this.m_help}",
    "end on",
    "",
    "type m_file from menu within m_main",
    "end type",
    "",
    "on m_file.create",
    "this.Text=\"&File\"",
    "end on",
    "",
    "type m_open from menu within m_file",
    "end type",
    "",
    "on m_open.create",
    "this.Text=\"&Open\"",
    "this.Shortcut=335",
    "end on",
    "",
    "type m_orders from menu within m_file",
    "end type",
    "",
    "on clicked;",
    "ParentWindow.TriggerEvent(\"openwindow\", 0, \"w_orders\")",
    "end on",
    "",
    "on m_orders.create",
    "this.Text=\"O~\"rders~\"~tCtrl+O\"",
    "end on",
    "",
    "type m_help from menu within m_main",
    "end type",
});

TEST(AgnMenuScripts, APlainMenuGivesContainersTheItemsDeclaredWithinThem) {
    Library library;
    const AgnMenuScript script = AgnReadMenuScript(kPlainMenu, "Main menu", library.Libraries());
    // Parents are zero-based positions in items: m_open<1> hangs below m_file, the second item.
    // The root and the items directly below it both show 0. No create event gives m_help a text,
    // so its text is empty.
    EXPECT_EQ(Describe(script),
              "m_main:Main menu<0> | m_file:&File<0> | m_open:&Open<1>{335} | "
              "m_orders:O\"rders\"~tCtrl+O<1>[w_orders] | m_help:<0>");
    // Registry numbers count from 1, which leaves 0 for a name that is not found: m_orders stands
    // at position 3 and has number 4.
    EXPECT_EQ(script.registry.Find("m_orders"), 4);
    EXPECT_EQ(script.registry.Find("Main menu"), 1);
    EXPECT_EQ(script.registry.Find("M_ORDERS"), 0) << "case counts";
    EXPECT_TRUE(library.asked.empty());
}

TEST(AgnMenuScripts, ADerivedMenuReadsItsAncestorFirstAndStopsAtACycle) {
    Library library;
    library.menus["m_base"] =
        Lines({"forward", "global type m_base from m_top", "end type", "type m_file from menu within m_base",
               "end type", "type m_exit from menu within m_file", "end type", "end forward"});
    // The ancestor's ancestor derives from the menu being read.
    library.menus["m_top"] = Lines({"forward", "global type m_top from m_main", "end type",
                                    "type m_top_item from menu within m_top", "end type", "end forward"});
    const std::string derived =
        Lines({"forward", "global type m_main from m_base", "end type", "type m_file from m_base`m_file within m_main",
               "end type", "type m_new from menu within m_file", "end type", "end forward"});
    const AgnMenuScript script = AgnReadMenuScript(derived, "Main", library.Libraries());
    // The farthest ancestor comes first. The m_file of the derived script adds no second item: the
    // inherited one at position 2 stays and takes m_new as a child beside m_exit.
    EXPECT_EQ(Describe(script), "m_main:Main<0> | m_top_item^:<0> | m_file^:<0> | m_exit^:<2> | m_new:<2>");
    // m_top names m_main as its ancestor, but m_main is already being read and is not asked for.
    EXPECT_EQ(library.asked, (std::vector<std::string>{"menus.kfl:m_base", "menus.kfl:m_top"}));
}

TEST(AgnMenuScripts, AnAncestorNoLibraryHoldsIsReadAsEmpty) {
    Library library;
    const AgnMenuScript script = AgnReadMenuScript(
        Lines({"forward", "global type m_main from m_gone", "type m_a from menu within m_main", "end forward"}), "M",
        library.Libraries());
    EXPECT_EQ(Describe(script), "m_main:M<0> | m_a:<0>");
    // The second library is tried only after the first has no answer; compare the derived menu
    // above, which never reaches templates.kfl.
    EXPECT_EQ(library.asked, (std::vector<std::string>{"menus.kfl:m_gone", "templates.kfl:m_gone"}));
    EXPECT_TRUE(AgnReadMenuScript("no script at all", "M", library.Libraries()).items.empty());
}

TEST(AgnMenuScripts, TypeNamesOfTexts) {
    EXPECT_EQ(AgnTypeNameOfText("&Open...~tCtrl+O"), "m_open");
    // The bytes C9 and E9 are accented letters in Latin-1 and become a plain e; the ampersand, the
    // dot and the blank are dropped.
    EXPECT_EQ(AgnTypeNameOfText("\xC9&t\xE9. 2"), "m_ete2");
    EXPECT_EQ(AgnTypeNameOfText(std::string(60, 'x')).size(), 40u);
}

}  // namespace
}  // namespace qv
