/*
 * Works the dialogs for trigger templates, template items and the list of table triggers, setting
 * a handler with OnDialog before each call or click that opens one. The script editor is not
 * opened here: tests that zoom put FakeEditor into the global zoomScript hook, which notes the
 * request in lastZoom and answers at once with a fixed text. The checks then follow a text from
 * the dialog to where it is kept: the template item, the definition's file or a trigger of the
 * table's own. The hook, lastZoom, zoomedItem and popupItems are shared by all tests, so each test
 * sets or clears what it depends on.
 */
#include "windows/sqlgen/trigger_dialogs.h"

#include "engine/core/variables.h"
#include "engine/dbms/catalog.h"
#include "engine/pdm/table_triggers.h"
#include "support/pdm_document.h"
#include "windows/diagram/text_dialog_ids.h"
#include "windows/shell/list_controls.h"
#include "windows/shell/menus.h"
#include "windows/sqlgen/script_editor_ids.h"
#include "windows/sqlgen/trigger_dialogs_ids.h"
#include "windows/support/dialog_driver.h"

namespace qv {
namespace {

// What the stand-in for the trigger and procedure editor was asked, and what it saw of the item.
struct ZoomCall {
    std::string caption;
    std::string text;
    uint32_t itemMask = 0;
    bool itemWasMarked = false;
};
ZoomCall lastZoom;
// The item whose mark FakeEditor looks at, set by a test before it opens the dialog. While it is
// null, itemWasMarked comes out false.
const TrgTemplateItem* zoomedItem = nullptr;

// Behaves like an editor closed with OK on the text "zoomed". The caption is expanded during the
// call, while the variables still have the values the dialog set for it, and the text is copied so
// that it can be checked after the request is gone.
std::optional<std::string> FakeEditor(HWND, PdmModel&, const ScriptZoom& request) {
    lastZoom = {VarExpandText(request.caption.wording), std::string(request.text), request.itemMask,
                zoomedItem && zoomedItem->uses.Has(TrgUse::Zoomed)};
    return "zoomed";
}

// The items of the popup menu that a click opens, read by a timer in the menu's loop, which then closes the menu.
constexpr UINT kPopupPollMilliseconds = 20;
// A timer procedure is given no pointer of the caller's, so the result has to pass through a
// variable out here.
std::vector<UINT> popupItems;

// Runs inside the menu's own message loop, as the click that opened the menu has not returned yet.
// "#32768" is the window class of menus. Until one is visible the procedure just returns and the
// timer tries again; after that it stops the timer, so the items are read once, and EndMenu lets
// the click return.
void CALLBACK ReadPopup(HWND, UINT, UINT_PTR timer, DWORD) {
    const HWND menuWindow = FindWindowA("#32768", nullptr);
    if (!menuWindow || !IsWindowVisible(menuWindow)) return;
    KillTimer(nullptr, timer);
    const auto menu = reinterpret_cast<HMENU>(SendMessageA(menuWindow, MN_GETHMENU, 0, 0));
    for (int index = 0; index < GetMenuItemCount(menu); ++index) popupItems.push_back(GetMenuItemID(menu, index));
    EndMenu();
}

std::vector<UINT> PopupOf(const DialogDriver& dialog, int button) {
    popupItems.clear();
    // The timer must be started before the click, which blocks until the menu is closed. Without a
    // window SetTimer makes up an id, which ReadPopup receives and uses to stop it.
    SetTimer(nullptr, 0, kPopupPollMilliseconds, ReadPopup);
    dialog.Click(button);
    return popupItems;
}

void Command(const DialogDriver& dialog, int id) {
    SendMessageA(dialog.Window(), WM_COMMAND, id, 0);
}

// HEAD is the parent of LINE, which therefore needs an insert and an update trigger, and HEAD a delete trigger.
class TriggerDialogTest : public DialogTest, protected PdmDesk {
protected:
    TriggerDialogTest() {
        PdmExtensions().zoomScript = nullptr;  // Whatever an earlier test registered.
        UseSqlite();
        // The all-models texts are written to a file whose path is derived from this one, so the
        // definition has to be one installed for the test.
        Root().definition.path = StrCat(InstallDefinitions(host), "\\SQLITE.DEF");
        db.Table("HEAD").Key("H");
        db.Table("LINE").Key("L");
        db.Reference("HEAD", "LINE");
        MdlSetModifiedTree(Root(), false);
    }
    // The hook is global and would otherwise leave FakeEditor in place for tests that expect
    // another editor or none.
    ~TriggerDialogTest() override { PdmExtensions().zoomScript = nullptr; }

    PdmModel& Root() const { return document.Root(); }
    PdmTable& Table(std::string_view code) { return db.Table(code); }
    TrgTemplateItem& Item(std::string_view name) {
        return *TrgFindTemplateItem(Root().definition.triggerLibrary, name);
    }
    static int Rows(const DialogDriver& dialog, int list) { return LbxGetCount(dialog.Window(), list); }
};

TEST_F(TriggerDialogTest, TemplatesKeepAnEditForEachKindAndWriteAllModelsTextsAtOk) {
    OnDialog([&](DialogDriver& dialog) {
        EXPECT_EQ(Rows(dialog, IDC_TRG_ROWS), 3);
        EXPECT_EQ(dialog.Items(IDC_TRG_TEMPLATE_APPLY_TO), (std::vector<std::string>{"All Models", "Current Model"}));
        EXPECT_EQ(dialog.Text(IDC_TRG_TEMPLATE_NAME), "ti_%TABLE%");
        // The fixture has cleared the hook, and with no editor registered there is nothing for
        // Zoom to open.
        EXPECT_FALSE(dialog.IsEnabled(IDC_TRG_TEMPLATE_ZOOM));
        dialog.Screenshot("trigger_templates");

        dialog.SetText(IDC_TRG_DEFINITION, "for all");
        dialog.Choose(IDC_TRG_TEMPLATE_APPLY_TO, "Current Model");
        EXPECT_EQ(dialog.Text(IDC_TRG_DEFINITION), "for all");  // There is no text of the model yet.
        EXPECT_FALSE(MdlIsModified(Root()));
        dialog.SetText(IDC_TRG_DEFINITION, "for this one");
        dialog.SetText(IDC_TRG_TEMPLATE_NAME, "mine_%TABLE%");
        // Moving to another row takes over what was typed for the one being left. The model's text
        // and name for the insert trigger are stored now, which is what marks the model as
        // modified.
        dialog.ClickItem(IDC_TRG_ROWS, 1);
        EXPECT_EQ(dialog.Text(IDC_TRG_TEMPLATE_NAME), "tu_%TABLE%");
        EXPECT_TRUE(MdlIsModified(Root()));
        dialog.ClickItem(IDC_TRG_ROWS, 0);
        EXPECT_EQ(dialog.Text(IDC_TRG_DEFINITION), "for this one");
        // The all-models text typed at the start is still there. The name is the old one, because
        // it was changed for the current model alone.
        dialog.Choose(IDC_TRG_TEMPLATE_APPLY_TO, "All Models");
        EXPECT_EQ(dialog.Text(IDC_TRG_DEFINITION), "for all");
        EXPECT_EQ(dialog.Text(IDC_TRG_TEMPLATE_NAME), "ti_%TABLE%");

        // A template must have a name. Leaving the row with an empty one brings up a message and
        // the selection stays on row 0, so a name has to be put back before the test can go on.
        dialog.SetText(IDC_TRG_TEMPLATE_NAME, "");
        dialog.ClickItem(IDC_TRG_ROWS, 2);
        EXPECT_EQ(TakeBoxes(), BoxIds{20510});
        EXPECT_EQ(LbxGetCurSel(dialog.Window(), IDC_TRG_ROWS), 0);
        dialog.SetText(IDC_TRG_TEMPLATE_NAME, "ti_%TABLE%");

        OnDialog([&](DialogDriver& items) {
            EXPECT_EQ(items.Caption(), "Trigger Template Items for \"InsertTrigger\"");
            EXPECT_EQ(Rows(items, IDC_TRG_ROWS), 4);  // The two of the insert constraint, and error handling.
            items.Screenshot("trigger_template_items");
            items.Click(IDCANCEL);
        });
        dialog.Click(IDC_TRG_TEMPLATE_ITEMS);
        dialog.Click(IDOK);
    });
    TrgOpenTemplatesDialog(nullptr, Root());
    EXPECT_EQ(Item("InsertTrigger").modelText, "for this one");
    EXPECT_EQ(Item("InsertTriggerName").modelText, "mine_%TABLE%");
    // The model's texts were found in its items, but the one for all models must reach the file
    // that goes with the definition.
    EXPECT_NE(HostTest::FileText(DbmGetCdfPath(Root().definition.path)).find("for all"), std::string::npos);
}

TEST_F(TriggerDialogTest, DefaultOffersTheTextsAsTheyWereAndAsTheDefinitionHasThem) {
    // The trigger editor's Add offers the first popup of the same menu.
    EXPECT_EQ(GetMenuItemID(GetSubMenu(GedLoadMenu("TRGPOPUP").Get(), 0), 0), UINT{IDM_SED_ADD_ITEM_NAME});
    const std::vector<UINT> defaults{IDM_SED_RESTORE_ORIGINAL, IDM_SED_SET_DEFAULT};
    OnDialog([&](DialogDriver& dialog) {
        EXPECT_EQ(PopupOf(dialog, IDC_TRG_TEMPLATE_DEFAULT), defaults);
        dialog.SetText(IDC_TRG_DEFINITION, "for all");
        dialog.SetText(IDC_TRG_TEMPLATE_NAME, "all_%TABLE%");
        // Modify stores both texts, and these become what Restore goes back to: "typed", entered
        // afterwards, is dropped in favour of "for all", not of the text the dialog opened with.
        dialog.Click(IDC_TRG_MODIFY);
        dialog.SetText(IDC_TRG_DEFINITION, "typed");
        Command(dialog, IDM_SED_RESTORE_ORIGINAL);
        EXPECT_EQ(dialog.Text(IDC_TRG_DEFINITION), "for all");
        EXPECT_EQ(dialog.Text(IDC_TRG_TEMPLATE_NAME), "all_%TABLE%");
        Command(dialog, IDM_SED_SET_DEFAULT);  // Applied at once.
        EXPECT_EQ(dialog.Text(IDC_TRG_TEMPLATE_NAME), "ti_%TABLE%");
        // An empty text for all models means that the definition's own text applies again, which
        // is why ti_%TABLE% is back.
        EXPECT_EQ(Item("InsertTrigger").allModelsText, "");
        EXPECT_EQ(Item("InsertTriggerName").allModelsText, "");
        dialog.Click(IDCANCEL);
    });
    TrgOpenTemplatesDialog(nullptr, Root());

    PdmExtensions().zoomScript = FakeEditor;
    OnDialog([&](DialogDriver& list) {
        // LINE's rows are sorted by trigger name, td, ti, tu, so row 1 is the insert trigger. Zoom
        // replaces its text with "zoomed", which Restore then undoes.
        list.ClickItem(IDC_TRG_LIST_ROWS, 1);
        list.Click(IDC_TRG_LIST_ZOOM);
        EXPECT_EQ(PopupOf(list, IDC_TRG_LIST_DEFAULT), defaults);
        Command(list, IDM_SED_RESTORE_ORIGINAL);
        EXPECT_TRUE(TrgTextsEqual(list.Text(IDC_TRG_DEFINITION), Item("InsertTrigger").definitionText));
        list.Click(IDOK);  // The template's text again: the table has no trigger of its own.
    });
    EXPECT_TRUE(TrgOpenTriggerListDialog(nullptr, Root(), &Table("LINE")));
    EXPECT_FALSE(TrgFindTableTrigger(Table("LINE"), "InsertTrigger"));
}

TEST_F(TriggerDialogTest, AnItemIsMarkedOnlyWhileItIsZoomedAndTheDefaultComesBack) {
    PdmExtensions().zoomScript = FakeEditor;
    zoomedItem = &Item("UseErrorMsgText");
    // Copied before the dialog opens, to have the definition's text for comparison with what the
    // editor was given.
    const std::string original(zoomedItem->definitionText);
    OnDialog([&](DialogDriver& items) {
        EXPECT_EQ(Rows(items, IDC_TRG_ROWS), 20);  // Without the custom procedure and function.
        items.ClickItem(IDC_TRG_ROWS, 18);
        items.Click(IDC_TRG_ITEM_ZOOM);
        EXPECT_EQ(lastZoom.caption, "Trigger Template Item \"UseErrorMsgText\" Definition");
        EXPECT_EQ(lastZoom.text, original);
        // The mark was on the item while FakeEditor ran, and the next check finds it removed as
        // soon as the click has returned.
        EXPECT_TRUE(lastZoom.itemWasMarked);
        EXPECT_FALSE(zoomedItem->uses.Has(TrgUse::Zoomed));
        EXPECT_EQ(items.Text(IDC_TRG_DEFINITION), "zoomed");
        items.Click(IDOK);
    });
    TrgOpenTemplateItemsDialog(nullptr, Root());
    EXPECT_EQ(zoomedItem->allModelsText, "zoomed");
}

TEST_F(TriggerDialogTest, TheListOfATableGivesItATriggerOfItsOwnAndTakesItBack) {
    OnDialog([&](DialogDriver& list) {
        // Opened for a single table, the list does not let the user switch to another table or to
        // all of them.
        EXPECT_FALSE(list.IsEnabled(IDC_TRG_LIST_ALL_TABLES) || list.IsEnabled(IDC_TRG_LIST_TABLE));
        EXPECT_EQ(Rows(list, IDC_TRG_LIST_ROWS), 3);
        // Sorted by trigger name: the delete trigger, which LINE does not need, comes first.
        EXPECT_EQ(list.Text(IDC_TRG_LIST_DEFAULT_NAME), "<This default trigger will not be generated>");
        EXPECT_FALSE(list.IsEnabled(IDC_TRG_DEFINITION) || list.IsEnabled(IDC_TRG_LIST_RESTORE));
        list.Screenshot("trigger_list");
        // A name is enough to give LINE a delete trigger of its own, although the template would
        // generate none for it. The trigger is looked up by its kind, DeleteTrigger, not by the
        // name typed.
        list.SetText(IDC_TRG_LIST_NAME, "td_line");
        list.Click(IDC_TRG_MODIFY);
        EXPECT_TRUE(TrgFindTableTrigger(Table("LINE"), "DeleteTrigger"));
        EXPECT_TRUE(MdlIsModified(Root()));

        list.SetText(IDC_TRG_DEFINITION, "delete own");
        list.Click(IDC_TRG_LIST_ALWAYS);
        list.Click(IDC_NEXT_ROW);  // Keeps what was typed.
        EXPECT_EQ(list.Text(IDC_TRG_LIST_NAME), "ti_LINE");
        EXPECT_EQ(TrgGetTableTriggerText(Table("LINE"), "DeleteTrigger", ""), "delete own");
        EXPECT_TRUE(TrgGetTableTriggerAlways(Table("LINE"), "DeleteTrigger"));

        list.Click(IDC_FIRST_ROW);
        EXPECT_EQ(list.Text(IDC_TRG_DEFINITION), "delete own");
        EXPECT_TRUE(list.IsChecked(IDC_TRG_LIST_ALWAYS));
        // Restore removes the table's own trigger. The name becomes empty instead of td_LINE, as
        // LINE needs no delete trigger by default.
        list.Click(IDC_TRG_LIST_RESTORE);
        EXPECT_FALSE(TrgFindTableTrigger(Table("LINE"), "DeleteTrigger"));
        EXPECT_EQ(list.Text(IDC_TRG_LIST_NAME), "");
        list.Click(IDC_TRG_LIST_USER_DEFINED);
        // The only trigger of LINE's own has just been taken back, so this view has no rows, and
        // without a row Modify is disabled.
        EXPECT_EQ(Rows(list, IDC_TRG_LIST_ROWS), 0);
        EXPECT_FALSE(list.IsEnabled(IDC_TRG_MODIFY));
        list.Click(IDOK);
    });
    EXPECT_TRUE(TrgOpenTriggerListDialog(nullptr, Root(), &Table("LINE")));
}

TEST_F(TriggerDialogTest, TheListKeepsItsRowThroughSortsAndTheTemplates) {
    OnDialog([&](DialogDriver& list) {
        // By trigger name, HEAD's insert trigger, which it does not need, comes first; by type, after the delete ones.
        list.Click(IDC_TRG_LIST_ALL_TABLES);
        list.Click(IDC_TRG_LIST_SORT_TYPE);
        // The delete triggers of HEAD and LINE take rows 0 and 1, so HEAD's insert trigger moves
        // to row 2 and the selection moves with it. The next row is then LINE's insert trigger.
        EXPECT_EQ(LbxGetCurSel(list.Window(), IDC_TRG_LIST_ROWS), 2);
        EXPECT_TRUE(list.IsEnabled(IDC_FIRST_ROW) && list.IsEnabled(IDC_PREVIOUS_ROW));

        list.Click(IDC_NEXT_ROW);
        EXPECT_EQ(list.Text(IDC_TRG_LIST_NAME), "ti_LINE");
        OnDialog([&](DialogDriver& templates) {
            templates.SetText(IDC_TRG_DEFINITION, "insert for all");
            templates.SetText(IDC_TRG_TEMPLATE_NAME, "new_%TABLE%");
            templates.Click(IDOK);
        });
        list.Click(IDC_TRG_LIST_TEMPLATES);
        EXPECT_FALSE(TrgFindTableTrigger(Table("LINE"), "InsertTrigger"));  // It still follows the template.
        // The row is filled again from the changed template, with %TABLE% in new_%TABLE% replaced
        // by LINE.
        EXPECT_EQ(list.Text(IDC_TRG_LIST_NAME), "new_LINE");
        EXPECT_EQ(list.Text(IDC_TRG_DEFINITION), "insert for all");
        list.Click(IDOK);
    });
    EXPECT_TRUE(TrgOpenTriggerListDialog(nullptr, Root()));
    EXPECT_FALSE(TrgFindTableTrigger(Table("LINE"), "InsertTrigger"));
}

TEST_F(TriggerDialogTest, TheListOfAllTablesPreviewsAndZoomsTheTriggerOfTheRow) {
    PdmExtensions().zoomScript = FakeEditor;
    zoomedItem = &Item("DeleteTrigger");
    // Switched off on purpose, so that the check at the end can see the list turn it on again.
    Root().genOptions.triggers.forDelete = false;
    OnDialog([&](DialogDriver& list) {
        list.Click(IDC_TRG_LIST_ALL_TABLES);
        list.Click(IDC_TRG_LIST_DEFAULT_ONLY);
        EXPECT_FALSE(list.IsEnabled(IDC_TRG_LIST_TABLE));
        // Two tables with three kinds of trigger make six rows. HEAD needs no insert trigger and
        // LINE no delete trigger, which leaves four.
        EXPECT_EQ(Rows(list, IDC_TRG_LIST_ROWS), 4);  // HEAD's delete and update triggers, and LINE's.
        EXPECT_EQ(list.Text(IDC_TRG_LIST_NAME), "td_HEAD");
        list.Click(IDC_TRG_LIST_ZOOM);
        EXPECT_EQ(lastZoom.caption, "DeleteTrigger \"td_HEAD\" of Table \"HEAD\" Definition");
        EXPECT_EQ(lastZoom.itemMask, 0x1004U);
        EXPECT_TRUE(lastZoom.itemWasMarked);
        EXPECT_EQ(list.Text(IDC_TRG_DEFINITION), "zoomed");

        OnDialog([&](DialogDriver& preview) {
            EXPECT_EQ(preview.Caption(), "DeleteTrigger \"td_HEAD\" of Table \"HEAD\" Preview");
            // The preview generates from the text that was just zoomed and puts line ends after
            // it.
            EXPECT_EQ(preview.Text(IDC_TEXT_EDIT), "zoomed\r\n\r\n");
            preview.Click(IDCANCEL);
        });
        list.Click(IDC_TRG_LIST_PREVIEW);
        EXPECT_EQ(TrgGetTableTriggerText(Table("HEAD"), "DeleteTrigger", ""), "zoomed");
        list.Click(IDCANCEL);
    });
    // The result is true although the list was left with Cancel, since HEAD had already been given
    // its own text by then.
    EXPECT_TRUE(TrgOpenTriggerListDialog(nullptr, Root()));
    EXPECT_TRUE(Root().genOptions.triggers.forDelete);  // Generation writes what the list showed.
    Root().definition.enableTrigger = false;
    // No handler is set, because no dialog is expected: with triggers disabled in the definition
    // the call returns false.
    EXPECT_FALSE(TrgOpenTriggerListDialog(nullptr, Root()));
}

}  // namespace
}  // namespace qv
