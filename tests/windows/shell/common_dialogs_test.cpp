/*
 * Drives the modal shell dialogs with scripted input. A test hands its script to OnDialog before
 * the call that opens the dialog, since that call returns only once the dialog has closed; checks
 * on the result come after it. Four fruits, built anew for each test, feed the tests that pick and
 * select objects. The last two tests borrow a dialog template as host for a list binding and for
 * tab pages.
 */
#include "windows/shell/common_dialogs.h"

#include "engine/core/naming.h"
#include "windows/shell/dialog.h"
#include "windows/shell/list_binding.h"
#include "windows/shell/tab_control.h"
#include "windows/support/dialog_driver.h"

namespace qv {
namespace {

using Texts = std::vector<std::string>;

struct Basket : MdlModel {
    static constexpr ObjClassDesc kClass{.id = 900};
};
struct Fruit : ObjHeader {
    static constexpr ObjClassDesc kClass{.id = 901, .name{1, "Fruit"}, .shortName{2, "Frt"}};
};

class CommonDialogsTest : public DialogTest {
protected:
    Fruit& Add(std::string_view name, std::string_view code) {
        Fruit& fruit = ObjCreate<Fruit>(*model);
        ObjSetName(fruit, name);
        ObjSetCode(fruit, code);
        return fruit;
    }
    static Texts Names(const ObjList<>& objects) {
        Texts names;
        for (const ObjHeader& object : objects) names.push_back(object.Name().str());
        return names;
    }

    // Must stay above the fruits: members are initialised in the order of declaration, and Add
    // dereferences the model.
    std::unique_ptr<Basket> model = MdlCreate<Basket>();
    Fruit& pear = Add("Pear", "A");
    // Apple and Quince share the code B, so a dialog that told objects apart by code alone would
    // mix them up.
    Fruit& apple = Add("Apple", "B");
    Fruit& quince = Add("Quince", "B");
    Fruit& lime = Add("Lime", "C");
};

TEST_F(CommonDialogsTest, EscapeDoesNotAnswerTheConfirmation) {
    OnDialog([](DialogDriver& dialog) {
        // Had Escape closed the dialog, the later click would find no button and the verdict could
        // not be NoToAll.
        dialog.Press(VK_ESCAPE);
        dialog.Screenshot("yes_all_no_all");
        dialog.Click(IDC_CONFIRM_NO_TO_ALL);
    });
    EXPECT_EQ(DlgAskYesAllNoAll(nullptr, text::kAskCancelChanges), DlgVerdict::NoToAll);
}

TEST_F(CommonDialogsTest, ObjectsArePickedByLetterOrMouseAndSurviveSorting) {
    // The letter moves to the first name that starts with it and Return accepts the choice.
    OnDialog([](DialogDriver& list) { list.Type("q\r"); });
    EXPECT_EQ(DlgListObjectsSimple<Fruit>(nullptr, *model), &quince);
    // A double click accepts at once. By name the rows are Apple, Lime, Pear, Quince, so row 1 is
    // Lime.
    OnDialog([](DialogDriver& list) { list.ClickItem(IDC_PICK_LIST, 1, {}, 2); });
    EXPECT_EQ(DlgListObjectsSimple<Fruit>(nullptr, *model), &lime);

    OnDialog([](DialogDriver& list) {
        EXPECT_EQ(list.Caption(), " List of Fruits ");
        // Without Lime the rows by name are Apple, Pear, Quince, so rows 0 and 1 are Apple and
        // Pear. Sorting by code puts Pear (A) before Apple (B); the marks must move with their
        // objects, and the result comes in the new order.
        list.ClickItem(IDC_PICK_LIST, 0);
        list.ClickItem(IDC_PICK_LIST, 1, {VK_CONTROL});
        list.Click(IDC_SORT_BY_CODE);
        list.Screenshot("pick_objects");
        list.Click(IDOK);
    });
    EXPECT_EQ(Names(DlgListObjects(nullptr, *model, Fruit::kClass, {.multiple = true, .excluded = {&lime}})),
              (Texts{"Pear", "Apple"}));
    // The sort order outlasts the dialog, so it is set back for whatever runs next.
    DlgSetSortByName(true);
}

TEST_F(CommonDialogsTest, SelectingKeepsObjectsOfOneCodeApart) {
    OnDialog([](DialogDriver& dialog) {
        EXPECT_FALSE(dialog.IsEnabled(IDC_SELECT_ADD));
        dialog.Click(IDC_SELECT_ADD_ALL);
        // Pear was passed in as already selected and the other three have joined it. Row 0 is
        // Pear, so removing it leaves exactly those three.
        dialog.ClickItem(IDC_SELECT_SELECTED, 0);
        dialog.Click(IDC_SELECT_REMOVE);
        dialog.Screenshot("select_objects");
        dialog.Click(IDOK);
    });
    EXPECT_EQ(Names(DlgSelectObjects(nullptr, *model, Fruit::kClass, {&pear})), (Texts{"Apple", "Quince", "Lime"}));
}

TEST_F(CommonDialogsTest, NamingRulesAreCheckedOnBothPagesBeforeTheyAreStored) {
    // The code page repeats the controls of the name page, with their ids shifted by this offset.
    constexpr int kCode = NAMING_CODE_OFFSET;
    OnDialog([&](DialogDriver& dialog) {
        dialog.Click(IDC_NAMING_CODE);
        dialog.Click(IDC_NAMING_LOWER + kCode);
        dialog.SetText(IDC_NAMING_MAX_LENGTH + kCode, "45");
        dialog.Screenshot("naming_rules");
        // A range without its end is invalid. OK is pressed from the name page, so the check has
        // to cover the page that is hidden.
        dialog.SetText(IDC_NAMING_INVALID + kCode, "'a'-");
        dialog.Click(IDC_NAMING_NAME);
        dialog.Click(IDOK);
        EXPECT_EQ(TakeBoxes(), BoxIds{20515});
        // The refused OK has stored nothing, not even the valid change to lower case.
        EXPECT_FALSE(NamGetCodeRules().lowerCase);
        dialog.SetText(IDC_NAMING_INVALID + kCode, "'a'-'c'");
        dialog.Click(IDOK);
    });
    EXPECT_TRUE(DlgEditNamingRules(nullptr));
    EXPECT_TRUE(NamGetCodeRules().lowerCase && !NamGetCodeRules().upperCase);
    // 45 was typed, but the stored length is limited to 30.
    EXPECT_EQ(NamGetCodeRules().maxLength, 30);
}

// The next two put their subject into a template of the program.
TEST_F(CommonDialogsTest, SideControlsInsertAndMoveRowsByPosition) {
    constexpr int kPosition = 900, kValue = 901;
    LbxBinding list({{.type = TblColumnType::RowNumber, .control = kPosition, .width = 20},
                     {.length = 30, .control = kValue, .width = 90}});
    OnDialog([&](DialogDriver& dialog) {
        // The template has no controls with these ids, so they are added before the table is bound
        // to the dialog.
        for (const INT_PTR id : {kPosition, kValue})
            CreateWindowA("Edit", "", WS_CHILD, 0, 0, 200, 20, dialog.Window(), HMENU(id), nullptr, nullptr);
        LbxBindTable(list, dialog.Window(), IDC_PICK_LIST);
        // Returns the list so that the call can stand as an argument: the controls are filled
        // before the outer function reads them.
        const auto fill = [&](const char* position, const char* value) -> LbxBinding& {
            dialog.Item(kPosition).SetText(position);
            dialog.Item(kValue).SetText(value);
            return list;
        };
        // An empty position adds "b" to the empty list; position 1 then puts "a" before it. With
        // two rows, an insertion may go to 1 to 3 and an update to 1 or 2, so 4 and 3 are refused
        // with a box each.
        EXPECT_TRUE(LbxInsertRowFromControls(fill("", "b")));
        EXPECT_TRUE(LbxInsertRowFromControls(fill("1", "a")));
        EXPECT_FALSE(LbxInsertRowFromControls(fill("4", "refused")));
        EXPECT_FALSE(LbxUpdateCurrentRow(fill("3", "refused")));
        EXPECT_EQ(TakeBoxes(), (BoxIds{20503, 20503}));
        EXPECT_TRUE(LbxRowControlsChanged(fill("2", "c")));
        // The current row is "a", the last one inserted. The update moves it to position 2 and
        // gives it the value "c", so the list reads b, c. Deleting it leaves "b" as row 1.
        EXPECT_TRUE(LbxUpdateCurrentRow(list));
        EXPECT_EQ(TblGetTextAt(list.table, 1, 0) + TblGetTextAt(list.table, 1, 1), "2c");
        LbxDeleteCurrentRow(list);
        EXPECT_TRUE(LbxShowCurrentRow(list));
        EXPECT_EQ(dialog.Text(kPosition) + dialog.Text(kValue), "1b");
        dialog.Click(IDOK);
    });
    Dialog(IDD_PICK_OBJECT).Run(nullptr);
}

TEST_F(CommonDialogsTest, TabsTurnPagesByMouseArrowsAndAccessKeysUnlessRefused) {
    constexpr int kTabs = 900;
    static constexpr TabItem kItems[] = {
        {"&Wide names", IDC_NAMING_NAME}, {"Short code&x", IDC_NAMING_CODE}, {"Grey", 3, false}};
    // Declared outside the script because the script holds it by reference and the dialog uses it
    // until Run returns.
    TabPages tabs;
    OnDialog([&](DialogDriver& dialog) {
        for (const int id : {IDC_NAMING_NAME, IDC_NAMING_CODE, IDC_STATIC}) dialog.Item(id).Show(false);
        TabCreate(dialog.Window(), {}, kTabs, {10, 10, 410, 230});
        tabs.Attach(dialog.Window(), kTabs, {kItems});
        // This point lies on the disabled third tab, so the page stays as it was.
        dialog.ClickAt(kTabs, {330, 10});
        EXPECT_EQ(tabs.Page(), IDC_NAMING_NAME);
        dialog.ClickAt(kTabs, {200, 10});
        EXPECT_TRUE(dialog.IsShown(IDC_NAMING_UPPER + NAMING_CODE_OFFSET) && !dialog.IsShown(IDC_NAMING_UPPER));
        dialog.Screenshot("tabs");
        dialog.Press(VK_LEFT);
        EXPECT_EQ(tabs.Page(), IDC_NAMING_NAME);
        // Alt+X is the access key marked in "Short code&x". It brings the second page back, from
        // which the refused arrow key then fails to leave.
        dialog.Press('X', {VK_MENU});
        tabs.mayChange = [](int) { return false; };
        dialog.Press(VK_LEFT);
        EXPECT_EQ(tabs.Page(), IDC_NAMING_CODE);
        dialog.Click(IDOK);
    });
    Dialog(IDD_NAMING_RULES).Run(nullptr);
}

}  // namespace
}  // namespace qv
