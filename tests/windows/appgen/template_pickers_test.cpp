// The "..." buttons beside the template lists of the generation options.
#include "engine/devtool/attribute_defaults.h"
#include "windows/appgen/generator_desk.h"
#include "windows/appgen/generator_ids.h"
#include "windows/appgen/options_dialog.h"
#include "windows/devtool/devtool_ids.h"
#include "windows/support/dialog_driver.h"

namespace qv {
namespace {

using Texts = std::vector<std::string>;

class AgnOptionsPickers : public AgnGeneratorDesk {};

// Walks through three choosers in one run of the options dialog: one left by a click in the list,
// one by OK and one by Cancel. The stored attributes are checked once the dialog has closed.
TEST_F(AgnOptionsPickers, EachChooserOffersTheTemplatesOfItsKindAndSelectsTheOneChosen) {
    AgnContext& context = Prepare();
    OnDialog([&](DialogDriver& dialog) {
        // Queued inside the outer handler, because the chooser opens while the button's click is
        // still being handled.
        OnDialog([](DialogDriver& list) {
            EXPECT_TRUE(list.IsChecked(IDC_KF_TEMPLATE_APPLICATION));
            EXPECT_EQ(list.Items(IDC_KF_TEMPLATE_LIST), (Texts{"_%Application%_\t", "_%Other%_\t"}));
            // Item 1 counts from 0 and is "_%Other%_". No OK follows here: this click in the list
            // also closes the chooser.
            list.ClickItem(IDC_KF_TEMPLATE_LIST, 1, {}, 2);
        });
        dialog.Click(IDC_AGN_OPTIONS_PICK_APPLICATION_TEMPLATE);
        EXPECT_EQ(dialog.Text(IDC_AGN_OPTIONS_APPLICATION_TEMPLATE), "_%Other%_");

        // Page indexes count from 0, so 4 is the fifth page; Settle lets the switch finish before
        // its controls are used.
        SendMessageA(dialog.Window(), TCM_SETCURSEL, 4, 0);
        dialog.Settle();
        OnDialog([](DialogDriver& list) {
            EXPECT_TRUE(list.IsChecked(IDC_KF_TEMPLATE_WINDOW));
            EXPECT_EQ(list.Items(IDC_KF_TEMPLATE_LIST).size(), 5u);
            list.ClickItem(IDC_KF_TEMPLATE_LIST, 2);
            list.Click(IDOK);
        });
        dialog.Click(IDC_AGN_OPTIONS_PICK_VIEW_TEMPLATE);
        EXPECT_EQ(dialog.Text(IDC_AGN_OPTIONS_VIEW_TEMPLATE), "_%Grid%_");
        // Cancel in the chooser changes nothing.
        OnDialog([](DialogDriver& list) { list.Click(IDCANCEL); });
        dialog.Click(IDC_AGN_OPTIONS_PICK_TABLE_TEMPLATE);
        EXPECT_EQ(dialog.Text(IDC_AGN_OPTIONS_TABLE_TEMPLATE), "_%TableWindow%_");
        dialog.Click(IDOK);
    });
    ASSERT_TRUE(AgnRunOptionsDialog(nullptr, context));
    // The application template is stored on the model itself. The view and table templates are
    // defaults of one and the same attribute, told apart by the class id.
    EXPECT_EQ(Attribute(db.Model(), text::kAgnAttrApplicationTemplate), "_%Other%_");
    EXPECT_EQ(KfGetAttrDefault(set, PdmView::kClass.id, text::kAgnAttrWindowTemplate.wording), "_%Grid%_");
    EXPECT_EQ(KfGetAttrDefault(set, PdmTable::kClass.id, text::kAgnAttrWindowTemplate.wording), "_%TableWindow%_");
}

}  // namespace
}  // namespace qv
