/*
 * Checks the two menus of a prepared run: where their items come from, how window items are added,
 * removed and kept unique, and how edited texts return to the model. The attributes and library
 * entries must be in place before the run is prepared, because the preparation reads the menus.
 * Afterwards the tests change the window records and call the menu functions on the same context.
 */
#include "engine/appgen/menu_model.h"

#include <gtest/gtest.h>

#include "engine/appgen/attribute_names.h"
#include "engine/appgen/context.h"
#include "engine/appgen/generator_fixture.h"
#include "engine/appgen/menu_merge.h"
#include "engine/core/model.h"

namespace qv {
namespace {

class AgnMenus : public GeneratorRunTest {
protected:
    AgnMenus() {
        db.Table("CUSTOMER").Key("ID");
        db.Table("ORDERS").Key("NUM");
        for (std::string_view code : {"CUSTOMER", "ORDERS"}) {
            Set(*MdlFindObjectByCode<PdmTable>(db.Model(), code), text::kAgnAttrGenerateWindow, "TRUE");
        }
        // Two top-level items, File and Windows.
        AgnMenuItems items(3);
        items[0].text = "Bar";
        items[1].text = "&File";
        items[2].text = "&Windows";
        AgnTypeRegistry registry;
        // Built by the generator's own merge from an empty script, so it is sure to have the form
        // that the reader expects.
        bar = AgnRebuildMenuScript(items, "", registry);
    }
    // Ends the run while the model and libraries of the base classes still exist.
    ~AgnMenus() override { AgnEndRun(); }

    void Put(std::string_view library, std::string_view name, std::string_view source) {
        files[std::string(library)].entries.push_back(
            {std::string(name), UlkKindToType(kUlkMenu), "", std::string(source)});
    }
    std::string Texts(const AgnMenuItems& items) {
        std::string texts;
        for (const AgnMenuItem& item : items) texts += StrCat(StrFromLong(item.parent), ":", item.text, " ");
        return texts;
    }

    std::string bar;
};

TEST_F(AgnMenus, WindowItemsGoUnderTheTopLevelItemOfThePositionOrTheLast) {
    Put("C:\\KF\\TEMPLATE.KFL", "_%MenuBar%_", bar);
    Put("C:\\KF\\TEMPLATE.KFL", "_%WindowMenu%_", bar);
    Set(db.Model(), text::kAgnAttrMenuMode, "1");
    Set(db.Model(), text::kAgnAttrGenerateFirstMenu, "TRUE");
    Set(db.Model(), text::kAgnAttrGenerateSecondMenu, "TRUE");
    // Position 7 lies past the two top-level items, so the window items go under the last one,
    // Windows, at index 2.
    Set(db.Model(), text::kAgnAttrWindowItemsPosition, "7");
    AgnContext* context = AgnPrepareRun(db.Model());
    ASSERT_NE(context, nullptr) << LastBoxText();
    // The root shows the name of the menu, m_main, and not the text "Bar" that the template was
    // built with.
    EXPECT_EQ(Texts(context->FirstMenu().items), "0:m_main 0:&File 0:&Windows 2:&CUSTOMER 2:&ORDERS ");
    EXPECT_EQ(Texts(context->SecondMenu().items), "0:m_window 0:&File 0:&Windows ") << "no window items";
    EXPECT_TRUE(context->FirstMenu().generate);

    AgnObjectEntry& orders = *context->generation.entries[1];
    orders.generate = false;
    // Takes out the items of windows that are no longer to be generated; CUSTOMER keeps its item.
    AgnRemoveUnselectedWindowItems(*context);
    EXPECT_EQ(Texts(context->FirstMenu().items), "0:m_main 0:&File 0:&Windows 2:&CUSTOMER ");
    orders.generate = true;
    // Passing a record limits the insertion to that window. The result 2 is the position used, not
    // a count: the next call inserts nothing and returns 2 as well.
    EXPECT_EQ(AgnInsertMenuWindowItems(context->FirstMenu(), context->generation, &orders), 2);
    EXPECT_EQ(AgnInsertMenuWindowItems(context->FirstMenu(), context->generation), 2);
    EXPECT_EQ(Texts(context->FirstMenu().items), "0:m_main 0:&File 0:&Windows 2:&CUSTOMER 2:&ORDERS ")
        << "a window with an item gets no second one";

    context->FirstMenu().items[4].text = "&Orders of the day";
    // The text goes to an attribute of the object whose window the item opens, here the table
    // ORDERS, where it outlives this list of items.
    AgnStoreMenuItemTexts(context->FirstMenu().items);
    EXPECT_EQ(ExaGetValueText(set, *orders.object, text::kAgnAttrMenuItemText.wording, ExaExpand::No),
              "&Orders of the day");
}

TEST_F(AgnMenus, AMenuTheLibraryLacksSwitchesTheMenusOff) {
    // Just m_window is in the menu library, while the first menu is called m_main and so cannot be
    // found.
    Put("C:\\KF\\MENU.KFL", "m_window", bar);
    Set(db.Model(), text::kAgnAttrMenuMode, "2");
    Set(db.Model(), text::kAgnAttrGenerateFirstMenu, "TRUE");
    Set(db.Model(), text::kAgnAttrGenerateSecondMenu, "TRUE");
    AgnContext* context = AgnPrepareRun(db.Model());
    ASSERT_NE(context, nullptr) << LastBoxText();
    TakeBoxes();
    EXPECT_TRUE(context->FirstMenu().items.empty());
    EXPECT_FALSE(context->FirstMenu().HasWork());
    // The mode is set back to 0 in the model itself, not just in the context, although the run is
    // still prepared.
    EXPECT_EQ(ExaGetValueText(set, db.Model(), text::kAgnAttrMenuMode.wording, ExaExpand::No), "0");
}

}  // namespace
}  // namespace qv
