/*
 * Drives the script editor under two captions, on a procedure's text and on a business rule's
 * server expression. In both tests a zoom button opens it over a dialog that stays open. Text goes
 * in by choosing a category, then one of the values listed for it, then pressing Add. OK hands the
 * result back to the field of the dialog below, where the test reads it again.
 */
#include "windows/modelkit/kit_ids.h"
#include "windows/pdm/dialog_ids.h"
#include "windows/pdm/editor_ids.h"
#include "windows/shell/dialog_ids.h"
#include "windows/shell/frame_ids.h"
#include "windows/sqlgen/script_editor_ids.h"
#include "windows/support/journey.h"

namespace qv {
namespace {

using ScriptEditorJourney = Journey;

TEST_F(ScriptEditorJourney, AProcedureIsWrittenInTheTriggerEditor) {
    Start();
    NewPhysicalModel("PostgreSQL");
    Menu(IDM_PROCEDURE_LIST);
    const JourneyWindow procedures = FindDialog("User-Defined Procedures");
    procedures.Press(IDC_NEW);
    TypeText("Purge");
    procedures.Press(IDC_PROCEDURES_ZOOM);
    // It opens maximised.
    const JourneyWindow editor = WaitForWindow("the maximised editor", [](JourneyWindow window) {
        // Caption and maximised state are tested together, so the wait goes on if the window is
        // found before it is maximised.
        return window.Text().find("Procedure \"PURGE\" definition") != std::string::npos && IsZoomed(window.Handle());
    });
    EXPECT_EQ(editor.Item(IDC_SED_CATEGORIES).Choices().front(), "Variables");
    editor.Item(IDC_SED_CATEGORIES).Choose("Macros");
    editor.Item(IDC_SED_VALUES).Choose(".ERROR()");
    editor.Press(IDC_SED_ADD);
    Screenshot("trigger_editor_journey");
    const std::string added = editor.Item(IDC_SED_TEXT).Text();
    // The macro lands in front of the existing text, and its empty parentheses arrive filled in as
    // (0, "").
    EXPECT_TRUE(added.starts_with(".ERROR(0, \"\")create or replace procedure"));

    // The new procedure started from the template, so Default offers both.
    editor.Press(IDC_SED_DEFAULT);
    EXPECT_EQ(PopupItems().size(), 2u);
    ChooseFromPopup("Set Default Value");
    // Dropping the 13 characters of the inserted macro from the earlier text leaves what the
    // template gave.
    EXPECT_EQ(editor.Item(IDC_SED_TEXT).Text(), added.substr(std::string_view(".ERROR(0, \"\")").size()));
    editor.Press(IDC_SED_DEFAULT);
    ChooseFromPopup("Restore Original Value");
    editor.Item(IDC_SED_VALUES).Choose(".ERROR()");
    editor.Press(IDC_SED_ADD);
    editor.Ok();
    // One macro directly before "create" also shows that Restore took out the first one; otherwise
    // two would stand there.
    EXPECT_TRUE(procedures.Item(IDC_PROCEDURES_TEXT).Text().starts_with(".ERROR(0, \"\")create"));
    procedures.Ok();
}

TEST_F(ScriptEditorJourney, ARulesExpressionTakesJoinsFromThePopup) {
    Start(CopyIn("data/samples/BOOKSHOP.PDM"));
    Menu(IDM_PDM_RULE_LIST);
    const JourneyWindow rules = FindDialog("List of Business Rules");
    rules.Press(IDC_RULES_DEFINE);
    const JourneyWindow rule = FindDialog("Business Rule Definition");
    rule.Item(IDC_RULE_SHOW_SERVER).Click();
    rule.Press(IDC_RULE_ZOOM);
    const JourneyWindow editor = FindDialog("SQL Query Editor");
    const std::string expression = "EMAIL like '_%@_%'";
    EXPECT_EQ(editor.Item(IDC_SED_TEXT).Text(), expression);

    editor.Item(IDC_SED_CATEGORIES).Choose("Joins");
    const std::vector<std::string> references = editor.Item(IDC_SED_VALUES).Choices();
    // Stops the test here, since front() on an empty list is undefined.
    ASSERT_FALSE(references.empty());
    editor.Item(IDC_SED_VALUES).Choose(references.front());
    editor.Press(IDC_SED_ADD);
    EXPECT_EQ(PopupItems().size(), 4u);
    ChooseFromPopup("Add Join (PK = FK)");
    const std::string joined = editor.Item(IDC_SED_TEXT).Text();
    EXPECT_NE(joined.find(" = "), std::string::npos);
    EXPECT_TRUE(joined.ends_with(expression));

    // A rule's expression is written over the model, not over other rules.
    EXPECT_EQ(editor.Item(IDC_SED_CATEGORIES).Choices().back(), "Operators");
    Screenshot("query_editor_journey");
    editor.Ok();
    EXPECT_EQ(rule.Item(IDC_RULE_SERVER).Text(), joined);
    rule.Cancel();
    rules.Cancel();
}

}  // namespace
}  // namespace qv
