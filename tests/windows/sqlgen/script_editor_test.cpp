/*
 * Drives the script editor for triggers and SQL queries through its real windows. The editor is
 * modal, so a test first hands OnDialog a handler for the next dialog and then makes the call that
 * opens it; the handler works the controls and ends with OK or Cancel so that the call returns.
 * Where a click opens a further dialog, its handler is set inside the outer one, before that
 * click. The checks after the call look at the text returned and at what the edit left in the
 * model, which the fixture builds anew for each test.
 */
#include "windows/sqlgen/script_editor.h"

#include "support/pdm_document.h"
#include "windows/modelkit/kit_dialogs.h"
#include "windows/modelkit/kit_ids.h"
#include "windows/pdm/dialog_ids.h"
#include "windows/pdm/dialogs.h"
#include "windows/sqlgen/script_editor_ids.h"
#include "windows/support/dialog_driver.h"

namespace qv {
namespace {

using Texts = std::vector<std::string>;

// ORDERS is the child of CUSTOMER by two columns.
class ScriptEditorTest : public DialogTest, protected PdmDesk {
protected:
    ScriptEditorTest() {
        UseSqlite();
        SedRegisterEditors();
        db.Table("CUSTOMER").Key("ID").Key("REGION", "char(2)").Column("NAME", "varchar(30)");
        db.Table("ORDERS").Key("NUM").Column("ID").Column("REGION", "char(2)").Column("DAY", "date");
        // The reference comes out with FK_ORDERS_CUSTOMER as both its name and its code, and the
        // tests pick it from the Joins list under that code.
        db.Reference("CUSTOMER", "ORDERS", {"ID", "REGION"});
        // Clears the modified marks once the tables are built, so that a later MdlIsModified tells
        // of the edits under test alone. Anything added to the model has to go above this.
        MdlSetModifiedTree(Root(), false);
    }

    PdmModel& Root() const { return document.Root(); }
    PdmTable& Table(std::string_view code) { return db.Table(code); }
    // The name must be one the trigger library has, as the result of the search is dereferenced
    // unchecked.
    TrgTemplateItem& Item(std::string_view name) {
        return *TrgFindTemplateItem(Root().definition.triggerLibrary, name);
    }

    // Looks the entry up by its text, so a test does not depend on the order of the list. Two
    // clicks make a double click, which adds the entry to the script without the Add button. A
    // missing text ends this function alone: the test goes on with the old selection, so later
    // failures may follow from the first.
    static void Choose(DialogDriver& editor, int list, std::string_view text, int times = 1) {
        const Texts items = editor.Items(list);
        const auto found = std::ranges::find(items, text);
        ASSERT_NE(found, items.end()) << text;
        editor.ClickItem(list, static_cast<int>(found - items.begin()), {}, times);
    }
    // The caret goes this far into the last line.
    static void PutCaret(DialogDriver& editor, std::size_t position) {
        // Equal start and end move the caret without selecting anything. EM_SETSEL counts from the
        // start of the whole text, so passing the size of the caller's text puts the caret at its
        // very end.
        editor.Item(IDC_SED_TEXT).Send(EM_SETSEL, position, position);
    }
    // As the popup menus do.
    static void Command(DialogDriver& editor, int id) { SendMessageA(editor.Window(), WM_COMMAND, id, 0); }

    // Both calls block until the editor closes, so a handler must have been set before. They
    // return the text after OK, even an empty one, and nullopt after Cancel; the tests rely on
    // telling these two apart.
    std::optional<std::string> Trigger(const ScriptZoom& zoom) { return SedOpenTriggerEditor(nullptr, Root(), zoom); }
    std::optional<std::string> Query(std::string_view text, ScriptHelpFlags help = kSedQueryHelp) {
        return SedOpenQueryEditor(nullptr, Root(), "Query", text, help);
    }
};

// The flags decide which categories the first list offers. These four give the list that the tests
// compare, in the same order.
constexpr ScriptHelpFlags kProcedureHelp{ScriptHelp::Variables, ScriptHelp::Macros, ScriptHelp::Functions,
                                         ScriptHelp::Operators};
// TemplateItems puts a further category between Macros and Functions, and Preview goes with the
// button that kProcedureHelp leaves disabled.
constexpr ScriptHelpFlags kTemplateHelp = kProcedureHelp | ScriptHelp::TemplateItems | ScriptHelp::Preview;
constexpr uint32_t kInsertTrigger = 0x1001;

// Inserts a macro of three lines at the end of an indented position, then a variable. The variable
// ends up right behind .ENDFOR, which shows that an insertion leaves the caret after the inserted
// text.
TEST_F(ScriptEditorTest, AMacroOfSeveralLinesStartsEachLineUnderItsFirst) {
    const std::string caller = "begin\r\n0123456789";
    OnDialog([&](DialogDriver& editor) {
        EXPECT_EQ(editor.Items(IDC_SED_CATEGORIES), (Texts{"Variables", "Macros", "Functions", "Operators"}));
        EXPECT_FALSE(editor.IsEnabled(IDC_SED_ADD) || editor.IsEnabled(IDC_SED_EDIT));
        Choose(editor, IDC_SED_CATEGORIES, "Macros");
        EXPECT_EQ(editor.Text(IDC_SED_VALUES_LABEL), "Macro Names:");
        Choose(editor, IDC_SED_VALUES, ".FOREACH_PARENT");
        EXPECT_TRUE(editor.Text(IDC_SED_DESCRIPTION).starts_with("Repeat a statement for each to-parent reference."));
        // Add needs a chosen value, and Edit stays off because a macro has no definition to open.
        EXPECT_TRUE(editor.IsEnabled(IDC_SED_ADD) && !editor.IsEnabled(IDC_SED_EDIT));
        PutCaret(editor, caller.size());
        editor.Click(IDC_SED_ADD);
        EXPECT_EQ(editor.FocusedId(), IDC_SED_TEXT);
        Choose(editor, IDC_SED_CATEGORIES, "Variables");
        Choose(editor, IDC_SED_VALUES, "%TABLE%", 2);
        editor.Click(IDOK);
    });
    // Ten digits stand before the caret on its line, so the second and third lines of the macro
    // are moved in by ten blanks. The three further blanks on the middle line belong to the macro
    // itself.
    const std::string tenBlanks(10, ' ');
    EXPECT_EQ(Trigger({.text = caller, .help = kProcedureHelp}),
              "begin\r\n0123456789.FOREACH_PARENT(\"\")\r\n" + tenBlanks + "   \r\n" + tenBlanks + ".ENDFOR%TABLE%");
}

// Runs through what Default has to offer: the default text alone, both the default and the
// original, and neither, when the button is disabled.
TEST_F(ScriptEditorTest, DefaultOffersWhatExistsAndCancelLeavesTheText) {
    OnDialog([&](DialogDriver& editor) {
        EXPECT_FALSE(editor.IsEnabled(IDC_SED_PREVIEW));
        // With just one text to offer, the button puts it in at once. The edit control needs \r\n,
        // so the \n of the default text is widened, and the wider form is also what the editor
        // returns.
        editor.Click(IDC_SED_DEFAULT);
        EXPECT_EQ(editor.Text(IDC_SED_TEXT), "by default\r\nfor all");
        editor.Click(IDOK);
    });
    EXPECT_EQ(Trigger({.defaultText = "by default\nfor all", .help = kProcedureHelp}), "by default\r\nfor all");
    OnDialog([&](DialogDriver& editor) {
        Command(editor, IDM_SED_SET_DEFAULT);
        EXPECT_EQ(editor.Text(IDC_SED_TEXT), "by default");
        Command(editor, IDM_SED_RESTORE_ORIGINAL);
        EXPECT_EQ(editor.Text(IDC_SED_TEXT), "mine");
        // An emptied text confirmed with OK must come back as an empty string. Were it nullopt,
        // the caller would take it for Cancel and keep the old text.
        editor.SetText(IDC_SED_TEXT, "");
        editor.Click(IDOK);
    });
    EXPECT_EQ(Trigger({.text = "mine", .defaultText = "by default", .help = kProcedureHelp}), "");
    OnDialog([&](DialogDriver& editor) {
        EXPECT_FALSE(editor.IsEnabled(IDC_SED_DEFAULT));
        editor.SetText(IDC_SED_TEXT, "typed");
        editor.Click(IDCANCEL);
    });
    EXPECT_EQ(Trigger({.help = kProcedureHelp}), std::nullopt);
}

TEST_F(ScriptEditorTest, ATemplateItemGoesInByNameOrValueAndIsEditedInANestedEditor) {
    TrgTemplateItem& item = Item("InsertChildParentExist");
    OnDialog([&](DialogDriver& editor) {
        EXPECT_EQ(editor.Items(IDC_SED_CATEGORIES)[2], "Template Items");
        Choose(editor, IDC_SED_CATEGORIES, "Template Items");
        EXPECT_EQ(std::ranges::count(editor.Items(IDC_SED_VALUES), "InsertTrigger"), 0);
        Choose(editor, IDC_SED_VALUES, "InsertChildParentExist");
        EXPECT_EQ(editor.Text(IDC_SED_DESCRIPTION), "Parent must exist when inserting a child constraint");
        Command(editor, IDM_SED_ADD_ITEM_NAME);
        // Set before the click on Edit, which does not return until the nested editor has closed.
        // The name has already been inserted by then, and the value is inserted afterwards, so it
        // is the edited text that goes in.
        OnDialog([&](DialogDriver& nested) {
            EXPECT_EQ(nested.Caption(), "Trigger Template Item \"InsertChildParentExist\" Definition");
            EXPECT_TRUE(nested.Text(IDC_SED_TEXT).starts_with(".FOREACH_PARENT(\"\")\r\n"));
            // The nested editor offers no template items, although the outer one does.
            EXPECT_EQ(nested.Items(IDC_SED_CATEGORIES), (Texts{"Variables", "Macros", "Functions", "Operators"}));
            // The mark is on the item while its text is open in the nested editor, and is gone
            // again once that has closed.
            EXPECT_TRUE(item.uses.Has(TrgUse::Zoomed));
            nested.SetText(IDC_SED_TEXT, "-- none");
            nested.Click(IDOK);
        });
        editor.Click(IDC_SED_EDIT);
        Command(editor, IDM_SED_ADD_ITEM_VALUE);
        editor.Click(IDOK);
    });
    EXPECT_EQ(Trigger({.itemMask = kInsertTrigger, .help = kTemplateHelp}), ".InsertChildParentExist-- none");
    EXPECT_FALSE(item.uses.Has(TrgUse::Zoomed));
    // The definition's text is overridden for all models, which the model's file does not keep.
    EXPECT_EQ(item.allModelsText, "-- none");
    EXPECT_TRUE(item.modified);
    EXPECT_FALSE(MdlIsModified(Root()));

    // With a text of the model's own, the same edit goes to that text instead of the one for all
    // models, and this time the model does count as modified.
    item.modelText = "-- ours";
    OnDialog([&](DialogDriver& nested) {
        nested.SetText(IDC_SED_TEXT, "-- ours again");
        nested.Click(IDOK);
    });
    EXPECT_TRUE(TrgEditItemText(nullptr, Root(), item));
    EXPECT_EQ(item.modelText, "-- ours again");
    EXPECT_TRUE(MdlIsModified(Root()));
}

TEST_F(ScriptEditorTest, PreviewShowsWhatTheTextGeneratesForTheTable) {
    // Plays the part of the caller, who sets these variables before opening the editor. Their
    // values turn up in the caption of the preview and in the generated statement.
    VarSet("TYPE", "InsertTrigger");
    VarSet("TRIGGER", "ti_ORDERS");
    VarSet("TABLE", "ORDERS");
    const ScriptZoom zoom{.text = Item("InsertTrigger").definitionText,
                          .table = &Table("ORDERS"),
                          .itemMask = kInsertTrigger,
                          .previewName = "ti_ORDERS",
                          .help = kTemplateHelp};
    OnDialog([&](DialogDriver& editor) {
        EXPECT_EQ(editor.Items(IDC_SED_CATEGORIES),
                  (Texts{"Variables", "Macros", "Template Items", "Functions", "Operators"}));
        OnDialog([&](DialogDriver& preview) {
            EXPECT_EQ(preview.Caption(), "InsertTrigger \"ti_ORDERS\" of Table \"ORDERS\" Preview");
            EXPECT_NE(preview.Text(IDC_TEXT_EDIT).find("create trigger ti_ORDERS after insert on ORDERS"),
                      std::string::npos);
            // CUSTOMER is not named in the zoom request. It gets into the text through the
            // reference, as the template checks that the parent row exists.
            EXPECT_NE(preview.Text(IDC_TEXT_EDIT).find("from CUSTOMER"), std::string::npos);
            preview.Click(IDCANCEL);
        });
        editor.Click(IDC_SED_PREVIEW);
        editor.Click(IDCANCEL);
    });
    EXPECT_EQ(Trigger(zoom), std::nullopt);
}

// A reference over two column pairs gives a condition of two lines. "where   " is five letters and
// three blanks, so the second line starts with eight blanks and its "and" stands right under
// CUSTOMER.ID. PK_FK puts the parent's column on the left of each pair.
TEST_F(ScriptEditorTest, AJoinOfTwoPairsContinuesUnderItsStart) {
    const std::string caller = "where   ";
    OnDialog([&](DialogDriver& editor) {
        EXPECT_EQ(editor.Items(IDC_SED_CATEGORIES), (Texts{"Tables", "Columns", "Joins", "Functions", "Operators"}));
        Choose(editor, IDC_SED_CATEGORIES, "Joins");
        EXPECT_EQ(editor.Text(IDC_SED_VALUES_LABEL), "References:");
        Choose(editor, IDC_SED_VALUES, "FK_ORDERS_CUSTOMER");
        EXPECT_EQ(editor.Text(IDC_SED_DESCRIPTION),
                  "Reference \"FK_ORDERS_CUSTOMER\" between\r\nParent Table \"CUSTOMER\" and\r\nChild Table "
                  "\"ORDERS\":\r\n\"ID\" = \"ID\"\r\n\"REGION\" = \"REGION\"");
        PutCaret(editor, caller.size());
        Command(editor, IDM_SED_ADD_JOIN_PK_FK);
        editor.Click(IDOK);
    });
    EXPECT_EQ(Query(caller), "where   CUSTOMER.ID = ORDERS.ID\r\n        and CUSTOMER.REGION = ORDERS.REGION");
}

TEST_F(ScriptEditorTest, ColumnsAndFunctionsAreAddedFromTheSecondList) {
    OnDialog([&](DialogDriver& editor) {
        EXPECT_EQ(editor.Caption(), " SQL Query Editor : Query ");
        Choose(editor, IDC_SED_CATEGORIES, "Columns");
        Choose(editor, IDC_SED_VALUES, "CUSTOMER");
        // The second list takes the place of the description while a table's columns are on offer.
        // Choosing the table is not enough for Add, which waits for a column.
        EXPECT_TRUE(editor.IsShown(IDC_SED_SECOND_LIST) && !editor.IsShown(IDC_SED_DESCRIPTION));
        EXPECT_EQ(editor.Text(IDC_SED_DESCRIPTION_LABEL), "Columns:");
        EXPECT_FALSE(editor.IsEnabled(IDC_SED_ADD));
        Choose(editor, IDC_SED_SECOND_LIST, "NAME", 2);
        Choose(editor, IDC_SED_CATEGORIES, "Functions");
        EXPECT_EQ(editor.Items(IDC_SED_VALUES).front(), "Group");
        Choose(editor, IDC_SED_VALUES, "String");
        Choose(editor, IDC_SED_SECOND_LIST, "upper()");
        editor.Click(IDC_SED_ADD);
        Choose(editor, IDC_SED_CATEGORIES, "Operators");
        EXPECT_FALSE(editor.IsShown(IDC_SED_SECOND_LIST));
        Choose(editor, IDC_SED_VALUES, "like", 2);
        // The caret was never moved, so it began before "select " and each insertion pushed that
        // text further right: NAME, then upper(), then like.
        EXPECT_EQ(editor.Text(IDC_SED_TEXT), "NAMEupper()likeselect ");
        // A query has no default text, so Default brings back the text the editor was opened with.
        // The caret is then put behind its seven characters for the table name.
        editor.Click(IDC_SED_DEFAULT);
        EXPECT_EQ(editor.Text(IDC_SED_TEXT), "select ");
        PutCaret(editor, 7);
        Choose(editor, IDC_SED_CATEGORIES, "Tables");
        Choose(editor, IDC_SED_VALUES, "ORDERS", 2);
        editor.Click(IDOK);
    });
    EXPECT_EQ(Query("select "), "select ORDERS");
    OnDialog([&](DialogDriver& editor) {
        EXPECT_FALSE(editor.IsEnabled(IDC_SED_DEFAULT));  // Nothing to restore.
        editor.Click(IDOK);
    });
    EXPECT_EQ(Query(""), "");
}

// Sends the same four commands with and without the flag for rule macros. Without it the two macro
// commands insert nothing, even though they reach the editor.
TEST_F(ScriptEditorTest, RulesOfferTheirMacrosOnlyWhereAsked) {
    PdmRule& rule = PdmNamed(PdmCreateRule(Root()), "POSITIVE");
    rule.clientExpression = "QTY > 0";
    const auto insertAll = [&](DialogDriver& editor) {
        Choose(editor, IDC_SED_CATEGORIES, "Business Rules");
        Choose(editor, IDC_SED_VALUES, "POSITIVE");
        // The rule has a client expression but no server one, so both server commands add nothing
        // in either run. What remains is the client macro, where allowed, followed by the client
        // expression.
        for (const int id : {IDM_SED_ADD_CLIENT_MACRO, IDM_SED_ADD_SERVER_MACRO, IDM_SED_ADD_SERVER_EXPRESSION,
                             IDM_SED_ADD_CLIENT_EXPRESSION}) {
            Command(editor, id);
        }
        editor.Click(IDOK);
    };
    OnDialog(insertAll);
    EXPECT_EQ(Query("", kSedQueryHelpWithRules), "QTY > 0");
    OnDialog(insertAll);
    EXPECT_EQ(Query("", kSedQueryHelpWithRuleMacros), ".ClientExpression(POSITIVE)QTY > 0");
}

TEST_F(ScriptEditorTest, EditOpensTheObjectsOwnDialogs) {
    OnDialog([&](DialogDriver& editor) {
        Choose(editor, IDC_SED_CATEGORIES, "Tables");
        Choose(editor, IDC_SED_VALUES, "ORDERS");
        EXPECT_TRUE(editor.Text(IDC_SED_DESCRIPTION).starts_with("Table:\r\nORDERS\r\nORDERS"));
        OnDialog([&](DialogDriver& table) {
            EXPECT_FALSE(table.IsEnabled(IDC_TABLE_NAME));  // The editor lists it by its code.
            table.Click(IDCANCEL);
        });
        editor.Click(IDC_SED_EDIT);
        Choose(editor, IDC_SED_CATEGORIES, "Joins");
        Choose(editor, IDC_SED_VALUES, "FK_ORDERS_CUSTOMER");
        OnDialog([&](DialogDriver& reference) {
            reference.SetText(IDC_REFERENCE_CODE, "BOUGHT_BY");
            reference.Click(IDOK);
        });
        editor.Click(IDC_SED_EDIT);
        // After OK in the reference's dialog the list is filled again and shows the new code,
        // while the description goes on using the name, which was not changed.
        EXPECT_EQ(editor.Items(IDC_SED_VALUES), Texts{"BOUGHT_BY"});
        EXPECT_TRUE(editor.Text(IDC_SED_DESCRIPTION).starts_with("Reference \"FK_ORDERS_CUSTOMER\" between"));
        editor.Click(IDCANCEL);
    });
    EXPECT_EQ(Query(""), std::nullopt);
}

// Opens the editor from the dialogs of a procedure, a rule and a view. Each time two OKs are
// needed, the editor's and then that of the dialog around it, before the object is checked.
TEST_F(ScriptEditorTest, TheCallersOpenTheEditors) {
    PdmProcedure& procedure = PdmNamed(PdmCreateProcedure(Root()), "PURGE");
    procedure.body = "delete from ORDERS";
    OnDialog([&](DialogDriver& list) {
        OnDialog([&](DialogDriver& editor) {
            EXPECT_EQ(editor.Caption(), "Procedure \"PURGE\" definition");
            EXPECT_TRUE(IsZoomed(editor.Window()));
            EXPECT_EQ(editor.Text(IDC_SED_TEXT), "delete from ORDERS");
            // Position 18 is the end of "delete from ORDERS", so the typed condition is appended.
            PutCaret(editor, 18);
            editor.Type(" where 1 = 0");
            editor.Click(IDOK);
        });
        list.Click(IDC_PROCEDURES_ZOOM);
        EXPECT_EQ(list.Text(IDC_PROCEDURES_TEXT), "delete from ORDERS where 1 = 0");
        list.Click(IDOK);
    });
    EXPECT_TRUE(PdmOpenProceduresDialog(nullptr, Root()));
    EXPECT_EQ(std::string_view(procedure.body), "delete from ORDERS where 1 = 0");

    PdmRule& rule = PdmNamed(PdmCreateRule(Root()), "RECENT");
    OnDialog([&](DialogDriver& definition) {
        // Switches the dialog to the server expression first, since the zoomed text goes into
        // whichever expression is shown.
        definition.Click(IDC_RULE_SHOW_SERVER);
        OnDialog([&](DialogDriver& editor) {
            // A rule's expression is written over the model, not over other rules.
            EXPECT_EQ(editor.Items(IDC_SED_CATEGORIES),
                      (Texts{"Tables", "Columns", "Joins", "Functions", "Operators"}));
            editor.SetText(IDC_SED_TEXT, "DAY > '2000-01-01'");
            editor.Click(IDOK);
        });
        definition.Click(IDC_RULE_ZOOM);
        definition.Click(IDOK);
    });
    EXPECT_TRUE(KitEditRuleDefinition(nullptr, rule));
    EXPECT_EQ(std::string_view(rule.serverExpression), "DAY > '2000-01-01'");

    PdmView& view = db.View("RECENT_ORDERS", "select NUM from ORDERS", {"ORDERS"});
    OnDialog([&](DialogDriver& dialog) {
        OnDialog([&](DialogDriver& editor) {
            EXPECT_EQ(editor.Items(IDC_SED_CATEGORIES).back(), "Business Rules");
            EXPECT_EQ(editor.Text(IDC_SED_TEXT).substr(0, 10), "select NUM");
            editor.SetText(IDC_SED_TEXT, "select ORDERS.NUM, CUSTOMER.NAME from ORDERS, CUSTOMER");
            editor.Click(IDOK);
        });
        dialog.Click(IDC_VIEW_SQL);
        dialog.Click(IDOK);
    });
    EXPECT_TRUE(PdmVwOpenDefinitionDialog(nullptr, document, view));
    // The view started with ORDERS alone. The new query also names CUSTOMER, so the view takes in
    // that table and the reference between the two.
    EXPECT_EQ(PdmCodesOf(view.objects), "ORDERS CUSTOMER FK_ORDERS_CUSTOMER");
}

TEST_F(ScriptEditorTest, TheListsAndTheScriptShareTheRoomOfTheWindow) {
    // Window rectangles are in screen coordinates, so controls can be compared directly, wherever
    // the dialog stands.
    const auto place = [](DialogDriver& editor, int id) {
        RECT rect{};
        GetWindowRect(editor.Item(id).Window(), &rect);
        return rect;
    };
    // From left to right come the values, the description and the buttons, with no overlap, and
    // the script below reaches at least as far right as OK. The name marks both the failures and
    // the screenshot.
    const auto check = [&](DialogDriver& editor, std::string_view name) {
        const RECT values = place(editor, IDC_SED_VALUES);
        const RECT description = place(editor, IDC_SED_DESCRIPTION);
        const RECT ok = place(editor, IDOK);
        const RECT text = place(editor, IDC_SED_TEXT);
        EXPECT_LT(values.right, description.left) << name;
        EXPECT_LT(description.right, ok.left) << name;
        EXPECT_GE(text.right, ok.right) << name;
        editor.Screenshot(name);
    };
    // Fills the %PROC% of the caption passed to the editor further down.
    VarSet("PROC", "PURGE");
    OnDialog([&](DialogDriver& editor) {
        EXPECT_TRUE(IsZoomed(editor.Window()));
        Choose(editor, IDC_SED_CATEGORIES, "Macros");
        Choose(editor, IDC_SED_VALUES, ".FOREACH_COLUMN");
        check(editor, "trigger_editor");
        // The editor opens maximized, so it is restored before being given a small size. The
        // layout is then checked again where room is shortest.
        ShowWindow(editor.Window(), SW_RESTORE);
        SetWindowPos(editor.Window(), nullptr, 0, 0, 300, 200, SWP_NOMOVE | SWP_NOZORDER);
        editor.Settle();
        check(editor, "trigger_editor_smallest");
        editor.Click(IDCANCEL);
    });
    // Tests whether there is a result at all, not what it says: Cancel gives none, whereas even an
    // empty text would count as true.
    EXPECT_FALSE(Trigger({.caption = {3356, "Procedure \"%PROC%\" definition"},
                          .text = "delete from ORDERS",
                          .table = &Table("ORDERS"),
                          .help = kTemplateHelp | ScriptHelp::Tables}));
    OnDialog([&](DialogDriver& editor) {
        Choose(editor, IDC_SED_CATEGORIES, "Joins");
        Choose(editor, IDC_SED_VALUES, "FK_ORDERS_CUSTOMER");
        check(editor, "query_editor");
        ShowWindow(editor.Window(), SW_RESTORE);
        editor.Settle();
        check(editor, "query_editor_restored");
        editor.Click(IDCANCEL);
    });
    EXPECT_FALSE(Query("select *\r\nfrom ORDERS", kSedQueryHelpWithRules));
}

}  // namespace
}  // namespace qv
