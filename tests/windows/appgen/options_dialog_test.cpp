/*
 * Checks that the options dialog shows a model's generator settings and that OK carries them to
 * their different homes: the model's attributes, the default of a class's attribute, the program's
 * settings and the run's context. The tests move through the pages, change controls, leave with OK
 * and then read those places. The two later tests open the choosers, one for a template from the
 * library and one for a model file to compare with, and check what the choice leaves in the
 * dialog.
 */
#include "windows/appgen/options_dialog.h"

#include <commdlg.h>
#include <dlgs.h>

#include "engine/appgen/attribute_names.h"
#include "engine/appgen/context.h"
#include "engine/core/files.h"
#include "engine/core/settings.h"
#include "engine/core/strings.h"
#include "engine/devtool/attribute_defaults.h"
#include "windows/appgen/generator_desk.h"
#include "windows/appgen/generator_ids.h"
#include "windows/devtool/devtool_ids.h"
#include "windows/support/dialog_driver.h"

namespace qv {
namespace {

class AgnOptions : public AgnGeneratorDesk {
protected:
    // The driver's own window takes the tab control's message, so no child control is looked up.
    // Pages count from 0, and page 0 is the one shown at the start.
    static void ShowPage(const DialogDriver& dialog, int page) {
        SendMessageA(dialog.Window(), TCM_SETCURSEL, page, 0);
        dialog.Settle();
    }
};

TEST_F(AgnOptions, EveryPageShowsAndStoresTheModelsSettings) {
    AgnContext& context = Prepare();
    // Copied before the dialog runs, to be compared with the setting afterwards.
    const std::string secondMenuTemplate = context.templates.at(2).name;
    OnDialog([&](DialogDriver& dialog) {
        EXPECT_EQ(dialog.FocusedId(), IDC_AGN_OPTIONS_APPLICATION);
        EXPECT_TRUE(dialog.IsShown(IDC_AGN_OPTIONS_APPLICATION));
        EXPECT_FALSE(dialog.IsShown(IDC_AGN_OPTIONS_MENU_LIBRARY));
        EXPECT_EQ(dialog.Text(IDC_AGN_OPTIONS_APPLICATION), "SHOP") << "the model's code, expanded";
        EXPECT_EQ(dialog.Items(IDC_AGN_OPTIONS_APPLICATION), (std::vector<std::string>{"shop", "stock"}));
        // Only entries of the application type are offered, with "(None)" after them.
        EXPECT_EQ(dialog.Items(IDC_AGN_OPTIONS_APPLICATION_TEMPLATE),
                  (std::vector<std::string>{"_%Application%_", "_%Other%_", "(None)"}));
        EXPECT_EQ(dialog.Items(IDC_AGN_OPTIONS_PROFILE), (std::vector<std::string>{"SALES", "STOCK", "(None)"}));
        dialog.Choose(IDC_AGN_OPTIONS_APPLICATION, "stock");
        dialog.SetText(IDC_AGN_OPTIONS_APPLICATION_TITLE, "Stock keeping");
        dialog.Choose(IDC_AGN_OPTIONS_APPLICATION_TEMPLATE, "_%Other%_");
        dialog.Choose(IDC_AGN_OPTIONS_PROFILE, "STOCK");
        dialog.Screenshot("agn_options_application");

        ShowPage(dialog, 2);
        EXPECT_FALSE(dialog.IsShown(IDC_AGN_OPTIONS_APPLICATION));
        EXPECT_EQ(dialog.Items(IDC_AGN_OPTIONS_FIRST_MENU), (std::vector<std::string>{"m_main"}));
        // Inserting the second menu is what the stored menu mode of 2 below reflects.
        dialog.Click(IDC_AGN_OPTIONS_MENU_INSERT);
        dialog.Choose(IDC_AGN_OPTIONS_SECOND_MENU_TEMPLATE, "(None)");
        dialog.Screenshot("agn_options_menus");

        ShowPage(dialog, 3);
        EXPECT_TRUE(dialog.IsChecked(IDC_AGN_OPTIONS_SELECT_ALL));
        EXPECT_TRUE(dialog.IsEnabled(IDC_AGN_OPTIONS_PICK_OBJECTS));
        // Picking a sub-model also moves the choice from all objects to the sub-model, which is
        // stored as selection mode 1.
        dialog.Choose(IDC_AGN_OPTIONS_SUB_MODEL, "Sales");
        EXPECT_TRUE(dialog.IsChecked(IDC_AGN_OPTIONS_SELECT_SUB_MODEL));
        // Views were included, so this click leaves them out; they are the middle of the three
        // flags checked below.
        dialog.Click(IDC_AGN_OPTIONS_INCLUDE_VIEWS);
        dialog.Screenshot("agn_options_objects");

        ShowPage(dialog, 4);
        // The path of the template library can be read here but not typed over.
        EXPECT_TRUE(GetWindowLongA(dialog.Item(IDC_AGN_OPTIONS_TEMPLATE_LIBRARY).Window(), GWL_STYLE) & ES_READONLY);
        dialog.Choose(IDC_AGN_OPTIONS_TABLE_TEMPLATE, "_%Grid%_");
        dialog.SetText(IDC_AGN_OPTIONS_WINDOW_LIBRARY, R"(C:\KF\OTHER.KFL)");
        dialog.Screenshot("agn_options_libraries");
        // OK stores the pages that are hidden as well, not just the one in view.
        dialog.Click(IDOK);
    });
    ASSERT_TRUE(AgnRunOptionsDialog(nullptr, context));
    EXPECT_EQ(Attribute(db.Model(), text::kAgnAttrApplicationName), "stock");
    EXPECT_EQ(Attribute(db.Model(), text::kAgnAttrApplicationTitle), "Stock keeping");
    EXPECT_EQ(Attribute(db.Model(), text::kAgnAttrApplicationTemplate), "_%Other%_");
    EXPECT_EQ(Attribute(db.Model(), text::kAgnAttrDatabaseProfile), "STOCK");
    EXPECT_EQ(Attribute(db.Model(), text::kAgnAttrMenuMode), "2");
    EXPECT_EQ(Attribute(db.Model(), text::kAgnAttrSecondMenuTemplate), "") << "(None) clears the template";
    EXPECT_EQ(Attribute(db.Model(), text::kAgnAttrWindowLibrary), R"(C:\KF\OTHER.KFL)");
    // The template for table windows is kept as the default of the table class's attribute, not as
    // an attribute of the model.
    EXPECT_EQ(KfGetAttrDefault(set, PdmTable::kClass.id, text::kAgnAttrWindowTemplate.wording), "_%Grid%_");
    EXPECT_EQ(Attribute(db.Model(), text::kAgnAttrSelectionMode), "1");
    EXPECT_EQ(AgnReadSetting(text::kAgnSubModelKey.wording), "Sales");
    EXPECT_EQ(context.generation.selection.include, (std::array<bool, 3>{true, false, true}));
    // The settings hold what OK stored at once; "(None)" leaves the template the run took.
    const std::pair<const Text*, std::string> settings[] = {
        {&text::kAgnApplicationTemplateKey, "_%Other%_"},    {&text::kAgnSecondMenuTemplateKey, secondMenuTemplate},
        {&text::kAgnTableTemplateKey, "_%Grid%_"},           {&text::kAgnProfileNameKey, "STOCK"},
        {&text::kAgnWindowLibraryKey, R"(C:\KF\OTHER.KFL)"},
    };
    // After "(None)" the model's attribute is empty while the setting still names the earlier
    // template, so the two are compared with different values.
    for (const auto& [key, value] : settings) EXPECT_EQ(AgnReadSetting(key->wording), value) << key->wording;
}

// A template library that only the settings name, its path being too long for the model's attribute, is the one
// the choosers open, and it stays whole in the settings.
TEST_F(AgnOptions, TheChoosersOpenTheTemplateLibraryThatOnlyTheSettingsName) {
    // The path comes to 90 characters: 6 for the folder, 80 for the name and 4 for the extension.
    const std::string library = StrCat(R"(C:\KF\)", std::string(80, 'T'), ".KFL");
    files[library] = files[R"(C:\KF\TEMPLATE.KFL)"];
    // With the usual library gone, a chooser that still went to the old path would find no
    // templates.
    files.erase(R"(C:\KF\TEMPLATE.KFL)");
    AgnWriteSetting(text::kAgnTemplateLibraryKey.wording, library);
    AgnContext& context = Prepare();
    OnDialog([&](DialogDriver& dialog) {
        ShowPage(dialog, 4);
        EXPECT_EQ(dialog.Text(IDC_AGN_OPTIONS_TEMPLATE_LIBRARY), "") << "the model keeps no path";
        OnDialog([&](DialogDriver& list) {
            EXPECT_EQ(list.Text(IDC_KF_TEMPLATE_LIBRARY), library);
            // Five of the library's nine entries are windows, and only those suit a table.
            EXPECT_EQ(list.Items(IDC_KF_TEMPLATE_LIST).size(), 5u);
            list.Screenshot("agn_options_settings_library_templates");
            // Index 2 is the third window template, after "_%Frame%_" and "_%TableWindow%_".
            list.ClickItem(IDC_KF_TEMPLATE_LIST, 2);
            list.Click(IDOK);
        });
        dialog.Click(IDC_AGN_OPTIONS_PICK_TABLE_TEMPLATE);
        EXPECT_EQ(dialog.Text(IDC_AGN_OPTIONS_TABLE_TEMPLATE), "_%Grid%_");
        dialog.Click(IDOK);
    });
    ASSERT_TRUE(AgnRunOptionsDialog(nullptr, context));
    EXPECT_EQ(KfGetAttrDefault(set, PdmTable::kClass.id, text::kAgnAttrWindowTemplate.wording), "_%Grid%_");
    // The page's library field was empty at OK, and that did not overwrite the path in the
    // settings.
    EXPECT_EQ(AgnReadSetting(text::kAgnTemplateLibraryKey.wording), library);
}

// The stored value stays when the list cannot offer it; the comparison file is an archive or a model of this program.
TEST_F(AgnOptions, KeepsAStoredTemplateTheLibraryLacksAndChoosesAModelFileToCompareWith) {
    Set(db.Model(), text::kAgnAttrMainWindowTemplate, "_%Gone%_");
    AgnContext& context = Prepare();
    // Kept outside the steps, because the dialog is gone when the stored values are compared.
    std::string chosen;
    OnDialog([&](DialogDriver& dialog) {
        EXPECT_EQ(dialog.Text(IDC_AGN_OPTIONS_MAIN_WINDOW_TEMPLATE), "_%Gone%_");
        EXPECT_FALSE(dialog.IsEnabled(IDC_AGN_OPTIONS_PICK_OBJECTS));
        ShowPage(dialog, 3);
        OnDialog([&](DialogDriver& chooser) {
            // The names edt1 and cmb1 are the common file dialog's file name field and list of
            // file types. The name proposed is the model's code with the archive's extension.
            EXPECT_EQ(chooser.Text(edt1), "SHOP.apm");
            EXPECT_EQ(chooser.Items(cmb1),
                      (std::vector<std::string>{"Archived PDM (*.apm)", "PDM Model (*.pdm)", "All (*.*)"}));
            // Typed without an extension, the name comes back as old.pdm, although the archive
            // type stands first in the list.
            chooser.SetText(edt1, "old");
            chooser.Click(IDOK);
        });
        dialog.Click(IDC_AGN_OPTIONS_BROWSE_COMPARISON);
        chosen = dialog.Text(IDC_AGN_OPTIONS_COMPARISON_FILE);
        // Choosing a file also switches the selection to changed objects, stored below as mode 2.
        EXPECT_TRUE(dialog.IsChecked(IDC_AGN_OPTIONS_SELECT_CHANGED));
        dialog.Click(IDOK);
    });
    ASSERT_TRUE(AgnRunOptionsDialog(nullptr, context));
    EXPECT_TRUE(StrToLower(chosen).ends_with("\\old.pdm")) << chosen;
    // Characters 1 and 2 follow the drive letter, so a path such as C:\old.pdm passes and a bare
    // file name does not.
    EXPECT_EQ(chosen.substr(1, 2), ":\\") << "the whole path is kept: " << chosen;
    EXPECT_EQ(Attribute(db.Model(), text::kAgnAttrMainWindowTemplate), "_%Gone%_");
    EXPECT_EQ(Attribute(db.Model(), text::kAgnAttrSelectionMode), "2");
    EXPECT_EQ(AgnReadSetting(text::kAgnComparisonFileKey.wording), chosen);
}

}  // namespace
}  // namespace qv
