#include "engine/appgen/attribute_names.h"
#include "engine/core/settings.h"
#include "engine/core/system_texts.h"
#include "engine/exattr/attribute_file.h"
#include "engine/pdm/attributes.h"
#include "support/pdm_builder.h"
#include "windows/devtool/attribute_dialog_ids.h"
#include "windows/devtool/attribute_dialogs.h"
#include "windows/support/dialog_driver.h"

namespace qv {
namespace {

class KfViewAttrDialog : public DialogTest {
protected:
    KfViewAttrDialog() {
        host.files.Put("kestrelf.exa", ReadCheckoutFile("data/attributes/kestrelf.exa").value());
        EXPECT_TRUE(ExaImportFile(set, "kestrelf.exa", ExaClash::Keep));
        IniWriteString(text::kSettingsFile.wording, "KF-Gen", "PresentationStyles", "Form Grid");
    }

    std::string Value(const ObjHeader& object, const Text& name) const {
        return ExaGetValueText(set, object, name.wording, ExaExpand::No).value_or("<undefined>");
    }

    PdmBuilder db;
    ExaAttributeSet& set = ExaCreatePdmSet(db.Model());
    PdmView& titles = [this]() -> PdmView& {
        db.Table("BOOK").Key("ID").Column("TITLE", "varchar(80)");
        return db.View("TITLES", "select TITLE from BOOK", {"BOOK"});
    }();
    PdmView& books = db.View("BOOKS", "select ID, TITLE from BOOK", {"BOOK"});
};

TEST_F(KfViewAttrDialog, EachViewKeepsItsSettingsAndALongLibraryIsRefused) {
    ASSERT_TRUE(ExaSetValueText(set, books, text::kAgnAttrWindowTemplate.wording, "_%Mine%_", ExaExpand::No));
    OnDialog([&](DialogDriver& dialog) {
        EXPECT_EQ(TakeBoxes(), BoxIds{14050});  // The tool's libraries cannot be read; the lists are empty.
        EXPECT_EQ(dialog.Items(IDC_KF_VIEW), (std::vector<std::string>{"TITLES", "BOOKS"}));
        EXPECT_EQ(dialog.Text(IDC_KF_GEN_WINDOW_NAME), "w_%ViewCode%");
        EXPECT_FALSE(dialog.IsChecked(IDC_KF_GEN_WINDOW));
        EXPECT_EQ(dialog.Items(IDC_KF_GEN_STYLE), (std::vector<std::string>{"Form", "Grid", "grid"}));
        dialog.Click(IDC_KF_GEN_WINDOW);
        dialog.SetText(IDC_KF_GEN_WINDOW_TITLE, "All titles");
        dialog.Choose(IDC_KF_GEN_STYLE, "Form");
        dialog.Screenshot("kf_view_attributes");

        dialog.Choose(IDC_KF_VIEW, "BOOKS");
        EXPECT_EQ(dialog.Text(IDC_KF_GEN_WINDOW_TEMPLATE), "_%Mine%_");
        EXPECT_FALSE(dialog.IsChecked(IDC_KF_GEN_WINDOW));
        dialog.SetText(IDC_KF_GEN_VIEWPANEL_LIBRARY, std::string(81, 'v'));
        dialog.Click(IDOK);
        EXPECT_EQ(TakeBoxes(), BoxIds{10190});
        EXPECT_EQ(dialog.FocusedId(), IDC_KF_GEN_VIEWPANEL_LIBRARY);
        dialog.SetText(IDC_KF_GEN_VIEWPANEL_LIBRARY, "%ViewPanelLibrary%");
        dialog.Click(IDOK);
    });
    EXPECT_TRUE(KfOpenViewAttrDialog(nullptr, db.Model(), nullptr));

    EXPECT_EQ(Value(titles, text::kAgnAttrGenerateWindow), "TRUE");
    EXPECT_EQ(Value(titles, text::kAgnAttrWindowTitle), "All titles");
    EXPECT_EQ(Value(titles, text::kAgnAttrViewPanelStyle), "Form");
    EXPECT_EQ(Value(books, text::kAgnAttrGenerateWindow), "FALSE");
    EXPECT_EQ(Value(books, text::kAgnAttrWindowTemplate), "_%Mine%_");
    EXPECT_EQ(Value(books, text::kAgnAttrObjectViewPanelLibrary), "%ViewPanelLibrary%");
}

}  // namespace
}  // namespace qv
