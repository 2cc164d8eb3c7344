/*
 * Walks through the pages of the model attributes dialog in one opening and checks where each
 * entry ends up. Some values belong to the model itself, while the window settings for tables and
 * views are stored as defaults of those object types. The fixture supplies the imported attribute
 * definitions and the generator's settings, from which the dialog fills its library and profile
 * fields. One entry is refused on the first OK, corrected, and accepted on the second.
 */
#include "engine/appgen/attribute_names.h"
#include "engine/core/settings.h"
#include "engine/core/system_texts.h"
#include "engine/devtool/attribute_defaults.h"
#include "engine/exattr/attribute_file.h"
#include "engine/pdm/attributes.h"
#include "support/pdm_builder.h"
#include "windows/devtool/attribute_dialog_ids.h"
#include "windows/devtool/attribute_dialogs.h"
#include "windows/support/dialog_driver.h"

namespace qv {
namespace {

class KfModelAttrDialog : public DialogTest {
protected:
    KfModelAttrDialog() {
        host.files.Put("kestrelf.exa", ReadCheckoutFile("data/attributes/kestrelf.exa").value());
        EXPECT_TRUE(ExaImportFile(set, "kestrelf.exa", ExaClash::Keep));
        // The generator's settings name the profile file, and that file lists the profiles. The
        // quoted, comma-separated names become the items "Sales" and "Stock test", followed by
        // "(None)".
        IniWriteString(text::kSettingsFile.wording, "KF-Gen", "DatabaseProfileINI", "profiles.ini");
        IniWriteString(text::kSettingsFile.wording, "KF-Gen", "AdditionalLibraries", "a.kfl;b.kfl;");
        IniWriteString("profiles.ini", "DBMS_PROFILES", "PROFILES", "'Sales', 'Stock test'");
    }

    // Reads a value stored on the model itself, unexpanded, so %HOME% stays as typed.
    std::string ModelValue(const Text& name) const {
        return ExaGetValueText(set, db.Model(), name.wording, ExaExpand::No).value_or("<undefined>");
    }
    // Reads the default that an object type gives to its objects, which is where the dialog keeps
    // the choices for tables and views.
    std::string Default(int32_t objectType, const Text& name) const {
        return KfGetAttrDefault(set, objectType, name.wording).value_or("<undefined>");
    }

    // Pages count from 1 and tabs from 0, so page 2 selects tab 1. The dialog has to settle before
    // the controls of the new page are looked at.
    static void ShowPage(const DialogDriver& dialog, int page) {
        dialog.Item(IDC_KF_MODEL_TABS).Send(TCM_SETCURSEL, page - 1);
        dialog.Settle();
    }

    PdmBuilder db;
    ExaAttributeSet& set = ExaCreatePdmSet(db.Model());
};

TEST_F(KfModelAttrDialog, EveryPageStoresAndWhatTheListsCannotOfferIsKept) {
    // The template lists will be empty, so this name cannot be offered; it must still be shown and
    // stored again.
    ASSERT_TRUE(ExaSetValueText(set, db.Model(), text::kAgnAttrApplicationTemplate.wording, "_%Shop%_", ExaExpand::No));
    // Clears the flag set by the preparation, so that the check at the end proves that the dialog
    // changed the model.
    MdlSetModified(db.Model(), false);
    OnDialog([&](DialogDriver& dialog) {
        EXPECT_EQ(TakeBoxes(), BoxIds{14050});  // The tool's libraries cannot be read; the template lists are empty.
        EXPECT_EQ(dialog.Text(IDC_KF_MODEL_APPLICATION_NAME), "%ModelCode%");
        EXPECT_EQ(dialog.FocusedId(), IDC_KF_MODEL_APPLICATION_NAME);
        EXPECT_FALSE(dialog.IsChecked(IDC_KF_MODEL_TABLE_WINDOWS));
        EXPECT_TRUE(dialog.IsChecked(IDC_KF_MODEL_MASTER_OWN_SETTINGS));
        EXPECT_FALSE(dialog.IsShown(IDC_KF_MODEL_TEMPLATE_LIBRARY));
        dialog.SetText(IDC_KF_MODEL_APPLICATION_NAME, "shop");
        // Ticks the windows for tables only. The default for tables becomes TRUE and the one for
        // views stays FALSE.
        dialog.Click(IDC_KF_MODEL_TABLE_WINDOWS);
        dialog.Screenshot("kf_model_attributes_application");

        ShowPage(dialog, PAGE_KF_MODEL_LIBRARIES);
        EXPECT_TRUE(dialog.IsShown(IDC_KF_MODEL_TEMPLATE_LIBRARY));
        EXPECT_FALSE(dialog.IsShown(IDC_KF_MODEL_APPLICATION_NAME));
        // The setting "a.kfl;b.kfl;" is shown with one library to a line. It is not edited here,
        // and has to return to its single line when stored.
        EXPECT_EQ(dialog.Text(IDC_KF_MODEL_ADDITIONAL_LIBRARIES), "a.kfl;\r\nb.kfl;\r\n");
        // The path has 3 + 78 + 4 = 85 characters. It can be typed, but OK refuses it.
        dialog.SetText(IDC_KF_MODEL_WINDOW_LIBRARY, StrCat("C:\\", std::string(78, 'w'), ".kfl"));
        dialog.SetText(IDC_KF_MODEL_TEMPLATE_LIBRARY, "%HOME%\\tpl.kfl");
        dialog.Screenshot("kf_model_attributes_libraries");
        // Leaves the page with the refused path before OK, so the dialog has to turn back to that
        // page by itself to put the focus on the field.
        ShowPage(dialog, PAGE_KF_MODEL_DEFAULTS);
        dialog.Click(IDOK);
        EXPECT_EQ(TakeBoxes(), BoxIds{10190});
        EXPECT_EQ(dialog.FocusedId(), IDC_KF_MODEL_WINDOW_LIBRARY);
        EXPECT_TRUE(dialog.IsShown(IDC_KF_MODEL_WINDOW_LIBRARY));
        dialog.SetText(IDC_KF_MODEL_WINDOW_LIBRARY, "win.kfl");

        ShowPage(dialog, PAGE_KF_MODEL_TEMPLATES);
        EXPECT_EQ(dialog.Items(IDC_KF_MODEL_PROFILE), (std::vector<std::string>{"Sales", "Stock test", "(None)"}));
        EXPECT_EQ(dialog.Text(IDC_KF_MODEL_APPLICATION_TEMPLATE), "_%Shop%_");
        dialog.Choose(IDC_KF_MODEL_PROFILE, "Stock test");
        dialog.Screenshot("kf_model_attributes_templates");

        ShowPage(dialog, PAGE_KF_MODEL_DEFAULTS);
        // Changes the window name for tables; the one for views keeps its w_%ViewCode%.
        dialog.SetText(IDC_KF_MODEL_TABLE_WINDOW_NAME, "wt_%TableCode%");
        dialog.Screenshot("kf_model_attributes_defaults");
        dialog.Click(IDOK);
    });
    EXPECT_TRUE(KfOpenModelAttrDialog(nullptr, db.Model()));

    EXPECT_EQ(ModelValue(text::kAgnAttrApplicationName), "shop");
    EXPECT_EQ(ModelValue(text::kAgnAttrTemplateLibrary), "%HOME%\\tpl.kfl");
    EXPECT_EQ(ModelValue(text::kAgnAttrWindowLibrary), "win.kfl");
    EXPECT_EQ(ModelValue(text::kAgnAttrDatabaseProfile), "Stock test");
    EXPECT_EQ(ModelValue(text::kAgnAttrApplicationTemplate), "_%Shop%_");
    // The generator's settings file stands in for the model's until the model has one.
    EXPECT_EQ(ModelValue(text::kAgnAttrProfileFile), "profiles.ini");
    EXPECT_EQ(Default(PdmTable::kClass.id, text::kAgnAttrGenerateWindow), "TRUE");
    EXPECT_EQ(Default(PdmView::kClass.id, text::kAgnAttrGenerateWindow), "FALSE");
    EXPECT_EQ(Default(PdmTable::kClass.id, text::kAgnAttrWindowName), "wt_%TableCode%");
    EXPECT_EQ(Default(PdmView::kClass.id, text::kAgnAttrWindowName), "w_%ViewCode%");
    EXPECT_EQ(IniReadString(text::kSettingsFile.wording, "KF-Gen", "AdditionalLibraries"), "a.kfl;b.kfl;");
    EXPECT_TRUE(MdlIsModified(db.Model()));
}

}  // namespace
}  // namespace qv
