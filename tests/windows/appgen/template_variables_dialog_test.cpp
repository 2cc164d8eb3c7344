/*
 * Checks the dialog that edits the values of a template's own variables for a table or for the
 * model. The fixture writes template sources into the library and stores two variables; the tests
 * script the dialog, call AgnEditTemplateVariables and read back the values, the attribute
 * definitions and the current context. Definitions that no template uses are purged after OK,
 * while Cancel or a missing template leaves them. A context made by Prepare is still current
 * afterwards; without one, none is left behind.
 */
#include "windows/appgen/template_variables_dialog.h"

#include "engine/appgen/template_variables.h"
#include "windows/appgen/generator_desk.h"
#include "windows/appgen/generator_ids.h"
#include "windows/shell/list_binding.h"
#include "windows/support/dialog_driver.h"

namespace qv {
namespace {

using Texts = std::vector<std::string>;

// The tables' window template uses two names of its own besides the generator's, one of them twice; the
// application template one.
class AgnTemplateVariablesDialog : public AgnGeneratorDesk {
protected:
    AgnTemplateVariablesDialog() {
        // TableCode and ModelCode are names the generator fills itself, so the dialog is expected
        // to leave them out and to list Caption, Colour and Author.
        Source("_%TableWindow%_", "window _%Caption%_ of _%TableCode%_ in _%Colour%_, _%Caption%_ again");
        Source("_%Application%_", "application _%ModelCode%_ by _%Author%_");
        EXPECT_TRUE(AgnStoreTemplateVariable(Object("CUSTOMER"), "Colour", "blue"));
        // A variable that no template uses any more.
        EXPECT_TRUE(AgnStoreTemplateVariable(Object("ORDERS"), "Stale", "old"));
        // Storing the variables changes the model, so the flag is cleared here; the tests read it
        // to tell OK from Cancel.
        MdlSetModified(db.Model(), false);
    }

    // Replaces the source of the entries with this name in the template library. A name that is
    // not there changes nothing and reports nothing, so a misspelt one shows up only in a later
    // check.
    void Source(std::string_view name, std::string_view source) {
        for (KflEntry& entry : files[R"(C:\KF\TEMPLATE.KFL)"].entries) {
            if (entry.name == name) entry.source = source;
        }
    }

    // Looks for the definition, not for a value on an object; the purge is seen by a definition
    // that has gone.
    bool IsDefined(int32_t objectType, std::string_view name) const {
        return ExaFindDef(set, objectType, name) != nullptr;
    }
};

TEST_F(AgnTemplateVariablesDialog, ListsTheTemplatesOwnNamesAndStoresTheValuesTypedLeavingNoContext) {
    OnDialog([&](DialogDriver& dialog) {
        EXPECT_EQ(dialog.Text(IDC_AGN_VARIABLES_ENTRY_LABEL), "Window:");
        EXPECT_EQ(dialog.Text(IDC_AGN_VARIABLES_ENTRY), "w_CUSTOMER");
        EXPECT_EQ(dialog.Text(IDC_AGN_VARIABLES_TEMPLATE), "_%TableWindow%_");
        // Caption stands twice in the source but gets one row.
        EXPECT_EQ(dialog.Column(IDC_AGN_VARIABLES_GRID, 0), (Texts{"Caption", "Colour"}));
        EXPECT_EQ(dialog.Column(IDC_AGN_VARIABLES_GRID, 1), (Texts{"", "blue"}));
        EXPECT_EQ(dialog.FocusedId(), IDC_AGN_VARIABLES_GRID);
        // The column comes before the row: column 1 holds the values and row 0 is Caption.
        dialog.TypeInCell(IDC_AGN_VARIABLES_GRID, 1, 0, "Our customers");
        dialog.Screenshot("agn_template_variables");
        dialog.Click(IDOK);
    });
    EXPECT_TRUE(AgnEditTemplateVariables(nullptr, Object("CUSTOMER")));
    EXPECT_EQ(AgnTemplateVariableValue(Object("CUSTOMER"), "Caption"), "Our customers");
    EXPECT_EQ(AgnTemplateVariableValue(Object("CUSTOMER"), "Colour"), "blue");
    // Caption had no definition before. Storing its value created one for the table class, with
    // the type used for variables.
    const ExaAttribute* caption = ExaFindDef(set, PdmTable::kClass.id, "Caption");
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->type, text::kAgnVariableType.wording);
    EXPECT_FALSE(IsDefined(PdmTable::kClass.id, "Stale")) << "no template uses it";
    EXPECT_TRUE(MdlIsModified(db.Model()));
    EXPECT_EQ(AgnCurrentContext(), nullptr);
    EXPECT_EQ(TakeBoxes(), BoxIds{});
}

// Cancel asks before it drops what was typed; the purge runs only after OK.
TEST_F(AgnTemplateVariablesDialog, CancelAsksAndKeepsEverythingAsItWas) {
    OnDialog([&](DialogDriver& dialog) {
        dialog.TypeInCell(IDC_AGN_VARIABLES_GRID, 1, 1, "red");
        Answer(MsgAnswer::No);
        dialog.Click(IDCANCEL);
        // TakeBoxes also empties the record, so the second check below sees just the question of
        // the second Cancel.
        EXPECT_EQ(TakeBoxes(), BoxIds{text::kAskCancelChanges.id});
        EXPECT_TRUE(dialog.IsOpen());
        Answer(MsgAnswer::Yes);
        dialog.Click(IDCANCEL);
        EXPECT_EQ(TakeBoxes(), BoxIds{text::kAskCancelChanges.id});
    });
    EXPECT_FALSE(AgnEditTemplateVariables(nullptr, Object("CUSTOMER")));
    EXPECT_EQ(AgnTemplateVariableValue(Object("CUSTOMER"), "Colour"), "blue");
    EXPECT_TRUE(IsDefined(PdmTable::kClass.id, "Stale"));
    EXPECT_FALSE(MdlIsModified(db.Model()));
}

// While the generator runs, its context serves, and stays.
TEST_F(AgnTemplateVariablesDialog, TheModelsVariablesAreThoseOfItsApplicationTemplate) {
    AgnContext& context = Prepare();
    OnDialog([&](DialogDriver& dialog) {
        EXPECT_EQ(dialog.Text(IDC_AGN_VARIABLES_ENTRY_LABEL), "Application:");
        EXPECT_EQ(dialog.Text(IDC_AGN_VARIABLES_TEMPLATE), "_%Application%_");
        EXPECT_EQ(dialog.Column(IDC_AGN_VARIABLES_GRID, 0), Texts{"Author"});
        // The ampersand must come back as typed, not as a mark for an access key.
        dialog.TypeInCell(IDC_AGN_VARIABLES_GRID, 1, 0, "Shop & Co");
        dialog.Click(IDOK);
    });
    EXPECT_TRUE(AgnEditTemplateVariables(nullptr, db.Model()));
    EXPECT_EQ(AgnTemplateVariableValue(db.Model(), "Author"), "Shop & Co");
    EXPECT_EQ(AgnCurrentContext(), &context);
}

// The run's window record is filled again from the attributes, which the table dialog has just stored.
TEST_F(AgnTemplateVariablesDialog, WhileTheGeneratorRunsAWindowTakesTheTemplateItsObjectNamesNow) {
    Source("_%Grid%_", "grid _%Rows%_");
    AgnContext& context = Prepare();
    // Set after Prepare, so the context was built while CUSTOMER still had the other template. The
    // dialog must show _%Grid%_ all the same, and Rows as the one name in it.
    Set(Object("CUSTOMER"), text::kAgnAttrWindowTemplate, "_%Grid%_");
    OnDialog([&](DialogDriver& dialog) {
        EXPECT_EQ(dialog.Text(IDC_AGN_VARIABLES_TEMPLATE), "_%Grid%_");
        EXPECT_EQ(dialog.Column(IDC_AGN_VARIABLES_GRID, 0), Texts{"Rows"});
        dialog.TypeInCell(IDC_AGN_VARIABLES_GRID, 1, 0, "20");
        dialog.Click(IDOK);
    });
    EXPECT_TRUE(AgnEditTemplateVariables(nullptr, Object("CUSTOMER")));
    EXPECT_EQ(AgnTemplateVariableValue(Object("CUSTOMER"), "Rows"), "20");
    EXPECT_EQ(AgnCurrentContext(), &context);
}

// No handler is queued, as the call is expected to end with box 14059 before a dialog opens. Stale
// stays defined because the purge is not reached, and the context made for the call is gone even
// on this failure.
TEST_F(AgnTemplateVariablesDialog, ATemplateTheLibraryLacksIsReportedAndNoDialogOpens) {
    Set(Object("CUSTOMER"), text::kAgnAttrWindowTemplate, "_%Missing%_");
    EXPECT_FALSE(AgnEditTemplateVariables(nullptr, Object("CUSTOMER")));
    EXPECT_EQ(TakeBoxes(), BoxIds{14059});
    EXPECT_TRUE(IsDefined(PdmTable::kClass.id, "Stale"));
    EXPECT_EQ(AgnCurrentContext(), nullptr);
}

}  // namespace
}  // namespace qv
