// The trigger template dialogs and the procedures dialog with the real trigger and procedure editor behind Zoom.
#include "engine/pdm/table_triggers.h"
#include "engine/sqlgen/triggers/template_rows.h"
#include "support/pdm_document.h"
#include "windows/diagram/text_dialog_ids.h"
#include "windows/pdm/dialog_ids.h"
#include "windows/pdm/dialogs.h"
#include "windows/shell/menus.h"
#include "windows/sqlgen/script_editor.h"
#include "windows/sqlgen/script_editor_ids.h"
#include "windows/sqlgen/trigger_dialogs.h"
#include "windows/sqlgen/trigger_dialogs_ids.h"
#include "windows/support/dialog_driver.h"

namespace qv {
namespace {

using Texts = std::vector<std::string>;

// An item's editor shows just these four, in this order. The editors of a template, a table's
// trigger and a procedure are checked against longer lists.
const Texts kLanguageHelp{"Variables", "Macros", "Functions", "Operators"};

// HEAD is the parent of LINE.
class EditorsTogether : public DialogTest, protected PdmDesk {
protected:
    // The reference gives the insert trigger of LINE a parent to look up. The modified mark is
    // cleared last, since building the tables comes before it.
    EditorsTogether() {
        UseSqlite();
        Root().definition.path = StrCat(InstallDefinitions(host), "\\SQLITE.DEF");
        SedRegisterEditors();
        db.Table("HEAD").Key("H").Column("NOTE", "varchar(30)");
        db.Table("LINE").Key("L");
        db.Reference("HEAD", "LINE");
        MdlSetModifiedTree(Root(), false);
    }
    // PdmExtensions() is shared by the whole program, so the hook to the editor is taken out again
    // before another test opens these dialogs.
    ~EditorsTogether() override { PdmExtensions().zoomScript = nullptr; }

    PdmModel& Root() const { return document.Root(); }
    // The name must be in the trigger library, since the result of the search is dereferenced at
    // once.
    TrgTemplateItem& Item(std::string_view name) {
        return *TrgFindTemplateItem(Root().definition.triggerLibrary, name);
    }
    // The row in the dialog equals the item's position in TrgListTemplateItems, found by address
    // and not by name. An item outside that list would give its size, one past the last row.
    int ItemRow(std::string_view name) {
        const std::vector<TrgTemplateItem*> items = TrgListTemplateItems(Root().definition);
        return static_cast<int>(std::ranges::find(items, &Item(name)) - items.begin());
    }

    // ASSERT_NE returns from this helper only: a missing text fails the test and is printed, but
    // the calling script goes on with the selection it had.
    static void Choose(DialogDriver& editor, int list, std::string_view text) {
        const Texts items = editor.Items(list);
        const auto found = std::ranges::find(items, text);
        ASSERT_NE(found, items.end()) << text;
        editor.ClickItem(list, static_cast<int>(found - items.begin()));
    }
    // Looks at the values of the category selected at the moment, so a category has to be chosen
    // first.
    static bool Lists(const DialogDriver& editor, std::string_view text) {
        return std::ranges::count(editor.Items(IDC_SED_VALUES), text) > 0;
    }
    // As the popup menus do.
    static void Command(DialogDriver& editor, int id) { SendMessageA(editor.Window(), WM_COMMAND, id, 0); }
};

// Scripts nest as the dialogs do. The outer one runs inside TrgOpenTemplateItemsDialog, and each
// inner one is queued just before the click on Zoom that opens its editor; that click returns when
// the editor closes.
TEST_F(EditorsTogether, AnItemIsZoomedWithItsTextAndDefaultAndOkOrCancelDecides) {
    TrgTemplateItem& item = Item("UseErrorMsgText");
    // A copy, so that the later comparison does not depend on the item that the dialogs work on.
    const std::string definition(item.definitionText);
    OnDialog([&](DialogDriver& items) {
        items.ClickItem(IDC_TRG_ROWS, ItemRow("UseErrorMsgText"));
        // Typed but not yet stored, which proves that the editor takes its text from the dialog's
        // field and not from the item.
        items.SetText(IDC_TRG_DEFINITION, "-- typed");
        OnDialog([&](DialogDriver& editor) {
            EXPECT_EQ(editor.Caption(), "Trigger Template Item \"UseErrorMsgText\" Definition");
            EXPECT_EQ(editor.Text(IDC_SED_TEXT), "-- typed");
            EXPECT_EQ(editor.Items(IDC_SED_CATEGORIES), kLanguageHelp);  // No kinds, so no items.
            // The mark is there only while the item's editor is open; it is checked again, as
            // gone, once the click on Zoom returns.
            EXPECT_TRUE(item.uses.Has(TrgUse::Zoomed));
            // Set Default brings the definition's text, while Restore Original goes back to what
            // the editor opened with: here the typed text, not the stored one.
            Command(editor, IDM_SED_SET_DEFAULT);
            EXPECT_EQ(editor.Text(IDC_SED_TEXT), definition);
            Command(editor, IDM_SED_RESTORE_ORIGINAL);
            EXPECT_EQ(editor.Text(IDC_SED_TEXT), "-- typed");
            editor.SetText(IDC_SED_TEXT, "-- zoomed");
            editor.Click(IDOK);
        });
        items.Click(IDC_TRG_ITEM_ZOOM);
        EXPECT_EQ(items.Text(IDC_TRG_DEFINITION), "-- zoomed");
        EXPECT_FALSE(item.uses.Has(TrgUse::Zoomed));

        OnDialog([&](DialogDriver& editor) {
            editor.SetText(IDC_SED_TEXT, "-- dropped");
            editor.Click(IDCANCEL);
        });
        items.Click(IDC_TRG_ITEM_ZOOM);
        // The cancelled text is dropped, and the field keeps what the first zoom put there.
        EXPECT_EQ(items.Text(IDC_TRG_DEFINITION), "-- zoomed");
        items.Click(IDOK);
    });
    TrgOpenTemplateItemsDialog(nullptr, Root());
    EXPECT_EQ(item.allModelsText, "-- zoomed");
}

TEST_F(EditorsTogether, ATemplateEditsItsItemsInANestedEditor) {
    TrgTemplateItem& nested = Item("InsertChildParentExist");
    OnDialog([&](DialogDriver& templates) {
        // The dialog opens on InsertTrigger, and its text is kept to compare with what the editor
        // receives.
        const std::string shown = templates.Text(IDC_TRG_DEFINITION);
        OnDialog([&](DialogDriver& editor) {
            EXPECT_EQ(editor.Caption(), "Trigger Template \"InsertTrigger\" Definition");
            EXPECT_EQ(editor.Text(IDC_SED_TEXT), shown);
            EXPECT_EQ(editor.Items(IDC_SED_CATEGORIES),
                      (Texts{"Variables", "Macros", "Template Items", "Functions", "Operators"}));
            Choose(editor, IDC_SED_CATEGORIES, "Template Items");
            // The template being edited is not among its own items, and neither is
            // DeleteParentRestrict, which an insert template is not offered.
            EXPECT_FALSE(Lists(editor, "InsertTrigger") || Lists(editor, "DeleteParentRestrict"));
            Choose(editor, IDC_SED_VALUES, "InsertChildParentExist");
            OnDialog([&](DialogDriver& inner) {
                EXPECT_EQ(inner.Caption(), "Trigger Template Item \"InsertChildParentExist\" Definition");
                EXPECT_EQ(inner.Items(IDC_SED_CATEGORIES), kLanguageHelp);
                // Two editors are open at this point, one over the other, so both items carry the
                // mark. Closing the inner one must clear only its own.
                EXPECT_TRUE(nested.uses.Has(TrgUse::Zoomed) && Item("InsertTrigger").uses.Has(TrgUse::Zoomed));
                inner.SetText(IDC_SED_TEXT, "-- checked elsewhere");
                inner.Click(IDOK);
            });
            editor.Click(IDC_SED_EDIT);
            EXPECT_FALSE(nested.uses.Has(TrgUse::Zoomed));
            // Leaving the category and coming back fills the list anew, which shows that the item
            // is still offered after its text was changed.
            Choose(editor, IDC_SED_CATEGORIES, "Macros");
            Choose(editor, IDC_SED_CATEGORIES, "Template Items");
            EXPECT_TRUE(Lists(editor, "InsertChildParentExist"));
            editor.SetText(IDC_SED_TEXT, ".InsertChildParentExist");
            editor.Click(IDOK);
        });
        templates.Click(IDC_TRG_TEMPLATE_ZOOM);
        EXPECT_EQ(templates.Text(IDC_TRG_DEFINITION), ".InsertChildParentExist");
        templates.Click(IDOK);
    });
    TrgOpenTemplatesDialog(nullptr, Root());
    // Both texts are stored once the templates dialog ends with OK: the nested item's from the
    // inner editor and the template's from the outer one.
    EXPECT_EQ(nested.allModelsText, "-- checked elsewhere");
    EXPECT_EQ(Item("InsertTrigger").allModelsText, ".InsertChildParentExist");
    EXPECT_FALSE(Item("InsertTrigger").uses.Has(TrgUse::Zoomed));
}

TEST_F(EditorsTogether, ATablesTriggerIsZoomedWithTheTablesHelpAndPreviewed) {
    OnDialog([&](DialogDriver& list) {
        list.Click(IDC_NEXT_ROW);  // The first, the delete trigger, is not generated for LINE.
        ASSERT_EQ(list.Text(IDC_TRG_LIST_NAME), "ti_LINE");
        const std::string shown = list.Text(IDC_TRG_DEFINITION);
        OnDialog([&](DialogDriver& editor) {
            EXPECT_EQ(editor.Caption(), "InsertTrigger \"ti_LINE\" of Table \"LINE\" Definition");
            EXPECT_EQ(editor.Text(IDC_SED_TEXT), shown);
            // A trigger of a table works with real tables and columns, so these take the place
            // that macros and template items have for a template.
            EXPECT_EQ(editor.Items(IDC_SED_CATEGORIES),
                      (Texts{"Variables", "Tables", "Columns", "Parent Tables", "Child Tables", "Joins", "Functions",
                             "Operators", "Business Rules"}));
            Choose(editor, IDC_SED_CATEGORIES, "Parent Tables");
            EXPECT_EQ(editor.Items(IDC_SED_VALUES), Texts{"HEAD"});
            editor.Screenshot("trigger_editor_for_a_table");
            // Queued inside the editor's script because the preview opens over the editor, which
            // stays open and is edited further after the preview closes.
            OnDialog([&](DialogDriver& preview) {
                EXPECT_EQ(preview.Caption(), "InsertTrigger \"ti_LINE\" of Table \"LINE\" Preview");
                EXPECT_NE(preview.Text(IDC_TEXT_EDIT).find("create trigger ti_LINE after insert on LINE"),
                          std::string::npos);
                // The parent's name can only come from the reference, so finding it shows that the
                // text was expanded for this very table and not merely copied.
                EXPECT_NE(preview.Text(IDC_TEXT_EDIT).find("from HEAD"), std::string::npos);
                preview.Click(IDCANCEL);
            });
            editor.Click(IDC_SED_PREVIEW);
            editor.SetText(IDC_SED_TEXT, "-- own");
            editor.Click(IDOK);
        });
        list.Click(IDC_TRG_LIST_ZOOM);
        EXPECT_EQ(list.Text(IDC_TRG_DEFINITION), "-- own");
        list.Click(IDOK);
    });
    // Table() gives a builder object, not the table itself. The conversion is called by name so
    // that the address taken is that of the PdmTable.
    EXPECT_TRUE(TrgOpenTriggerListDialog(nullptr, Root(), &db.Table("LINE").operator PdmTable&()));
    EXPECT_EQ(TrgGetTableTriggerText(db.Table("LINE"), "InsertTrigger", ""), "-- own");
}

TEST_F(EditorsTogether, AProcedureIsZoomedWithTheCustomProcedureAsDefault) {
    Item("CustomProc").definitionText = "begin\r\nend";  // The target has none of its own.
    PdmProcedure& procedure = PdmNamed(PdmCreateProcedure(Root()), "PURGE");
    procedure.body = "delete from LINE";
    OnDialog([&](DialogDriver& list) {
        OnDialog([&](DialogDriver& editor) {
            EXPECT_EQ(editor.Caption(), "Procedure \"PURGE\" definition");
            EXPECT_EQ(editor.Items(IDC_SED_CATEGORIES),
                      (Texts{"Variables", "Macros", "Tables", "Columns", "Joins", "Functions", "Operators"}));
            EXPECT_FALSE(editor.IsEnabled(IDC_SED_PREVIEW));
            // The default replaces the text in the editor only. After Cancel the list and the
            // procedure must still have the body set above.
            Command(editor, IDM_SED_SET_DEFAULT);
            EXPECT_EQ(editor.Text(IDC_SED_TEXT), "begin\r\nend");
            editor.Click(IDCANCEL);
        });
        list.Click(IDC_PROCEDURES_ZOOM);
        EXPECT_EQ(list.Text(IDC_PROCEDURES_TEXT), "delete from LINE");
        list.Click(IDOK);
    });
    EXPECT_TRUE(PdmOpenProceduresDialog(nullptr, Root()));
    EXPECT_EQ(std::string_view(procedure.body), "delete from LINE");
}

// The Default buttons of the template dialogs and of the editor offer the same two commands.
TEST_F(EditorsTogether, OneMenuServesTheTemplateItemsAndTheDefaults) {
    const OwnedMenu menu = GedLoadMenu("TRGPOPUP");
    ASSERT_TRUE(menu.Get());
    // Reads the first two commands of a popup by position. GetMenuItemID gives -1 for a missing
    // entry or a submenu, so a changed order or a gap fails the comparison.
    const auto idsOf = [&](int popup) {
        const HMENU submenu = GetSubMenu(menu.Get(), popup);
        return std::vector<UINT>{GetMenuItemID(submenu, 0), GetMenuItemID(submenu, 1)};
    };
    EXPECT_EQ(idsOf(0), (std::vector<UINT>{IDM_SED_ADD_ITEM_NAME, IDM_SED_ADD_ITEM_VALUE}));
    EXPECT_EQ(idsOf(1), (std::vector<UINT>{IDM_SED_RESTORE_ORIGINAL, IDM_SED_SET_DEFAULT}));
}

}  // namespace
}  // namespace qv
