/*
 * Drives the attribute dialogs of tables and references, then reads back what they stored in the
 * model. A test hands its script to OnDialog before it calls the function that opens the dialog,
 * because that call returns only once the dialog has closed and the script has to run meanwhile.
 * The fixture builds the tables and one attribute set, which the dialogs write and the
 * expectations read. The checks after the call tell edits kept by turning to another object from
 * edits that Cancel drops.
 */
#include <string>

#include "engine/appgen/attribute_names.h"
#include "engine/core/strings.h"
#include "engine/core/variables.h"
#include "engine/devtool/attributes.h"
#include "engine/devtool/texts.h"
#include "engine/exattr/attribute_file.h"
#include "engine/pdm/attributes.h"
#include "support/pdm_builder.h"
#include "windows/devtool/attribute_dialog_ids.h"
#include "windows/devtool/attribute_dialogs.h"
#include "windows/gdi/system_fonts.h"
#include "windows/shell/list_controls.h"
#include "windows/support/dialog_driver.h"

namespace qv {
namespace {

// Publishers and their books under the shipped definitions of the tool's attributes, with the screen's faces. Of the
// views, one shows the parent's key of the reference, one the child's, and one neither.
class KfObjectAttrDialogs : public DialogTest {
protected:
    KfObjectAttrDialogs() {
        // The import finds the definitions among the host's files, so they are put there under the
        // same name first.
        host.files.Put("kestrelf.exa", ReadCheckoutFile("data/attributes/kestrelf.exa").value());
        EXPECT_TRUE(ExaImportFile(set, "kestrelf.exa", ExaClash::Keep));
        // A device context from GetDC has to go back through ReleaseDC. The face list set from it
        // outlives the fixture, which is why the destructor empties it again.
        const HDC screen = GetDC(nullptr);
        FntSetScreenFaceList(FntEnumFaces(screen));
        ReleaseDC(nullptr, screen);
        db.Table("PUBLISHER").Key("ID").Column("NAME", "varchar(40)");
        // BOOK.ID has the name of PUBLISHER's key. AUTHOR's key AID has no namesake in BOOK, so a
        // reference from AUTHOR has to name its child column itself.
        db.Table("BOOK").Key("ISBN").Column("ID").Column("TITLE", "varchar(80)");
        db.Table("AUTHOR").Key("AID");
    }
    ~KfObjectAttrDialogs() override { FntSetScreenFaceList({}); }

    // Reads the value unexpanded, so a default such as "%TableName%" compares as written. The
    // fallback keeps an attribute without a value apart from one that holds an empty text.
    std::string Value(const ObjHeader& object, std::string_view name) const {
        return ExaGetValueText(set, object, name, ExaExpand::No).value_or("<undefined>");
    }
    std::string Value(const ObjHeader& object, const Text& name) const { return Value(object, name.wording); }

    // An empty text stands for a list without a selection, so an expected face or size also proves
    // that something is selected.
    static std::string Selected(const DialogDriver& dialog, int listBox) {
        return LbxGetCurSelText(dialog.Window(), listBox).value_or("");
    }

    // Page constants count from 1 and tab indexes from 0, hence the subtraction.
    static void ShowPage(const DialogDriver& dialog, int tabs, int page) {
        dialog.Item(tabs).Send(TCM_SETCURSEL, page - 1);
    }

    // Members are initialised in the order of their declaration: the attribute set is created on
    // the model, so the builder has to stay above it.
    PdmBuilder db;
    ExaAttributeSet& set = ExaCreatePdmSet(db.Model());
};

TEST_F(KfObjectAttrDialogs, ATableKeepsItsCommentFontsAndGenerationSettingsWhenAnotherIsChosen) {
    PdmTable& publisher = *MdlFindObjectByCode<PdmTable>(db.Model(), "PUBLISHER");
    PdmTable& book = *MdlFindObjectByCode<PdmTable>(db.Model(), "BOOK");
    // A font is stored as face, size and style letters. "Tahoma,10,BI" must therefore select
    // Tahoma and 10 and tick bold and italic, but not underline.
    ASSERT_TRUE(ExaSetValueText(set, publisher, "KF_LabelFont", "Tahoma,10,BI", ExaExpand::No));
    OnDialog([&](DialogDriver& dialog) {
        // TakeBoxes also empties the record of boxes: the later check at OK finds 10190 alone,
        // without this 14050.
        EXPECT_EQ(TakeBoxes(), BoxIds{14050});
        EXPECT_EQ(dialog.Items(IDC_KF_TABLE), (std::vector<std::string>{"PUBLISHER", "BOOK", "AUTHOR"}));
        EXPECT_EQ(dialog.FocusedId(), IDC_KF_TABLE_LABEL_FONT);
        EXPECT_TRUE(dialog.IsChecked(IDC_KF_TABLE_LABEL_FONT));
        EXPECT_EQ(Selected(dialog, IDC_KF_TABLE_FACES), "Tahoma");
        EXPECT_EQ(Selected(dialog, IDC_KF_TABLE_SIZES), "10");
        EXPECT_TRUE(dialog.IsChecked(IDC_KF_TABLE_BOLD) && dialog.IsChecked(IDC_KF_TABLE_ITALIC));
        EXPECT_FALSE(dialog.IsChecked(IDC_KF_TABLE_UNDERLINE));
        dialog.SetText(IDC_KF_TABLE_COMMENT, "Who publishes");
        dialog.Click(IDC_KF_TABLE_ITALIC);
        dialog.Screenshot("kf_table_attributes");
        dialog.Click(IDC_KF_TABLE_BOLD);  // No style left: no letters, and no comma.
        // The face, size and style controls are shared by the fonts, and this button turns them to
        // the data font. The label font's edits have to survive the switch, and the underline set
        // next belongs to the data font alone.
        dialog.Click(IDC_KF_TABLE_DATA_FONT);
        dialog.Click(IDC_KF_TABLE_UNDERLINE);
        // The data font starts from its default, so face and size are read from the lists and put
        // into the expected value below.
        const std::string dataFace = Selected(dialog, IDC_KF_TABLE_FACES);
        const std::string dataSize = Selected(dialog, IDC_KF_TABLE_SIZES);

        ShowPage(dialog, IDC_KF_TABLE_TABS, PAGE_KF_TABLE_GENERATION);
        EXPECT_FALSE(dialog.IsChecked(IDC_KF_GEN_WINDOW));  // The generator's default.
        EXPECT_EQ(dialog.Text(IDC_KF_GEN_WINDOW_NAME), "w_%TableCode%");
        dialog.Click(IDC_KF_GEN_WINDOW);
        dialog.SetText(IDC_KF_GEN_WINDOW_TITLE, "Publishers");
        dialog.Screenshot("kf_table_generation");
        // Leaving PUBLISHER stores its edits from both pages, and the controls are filled again
        // from BOOK, which still has the defaults.
        dialog.Choose(IDC_KF_TABLE, "BOOK");
        EXPECT_FALSE(dialog.IsChecked(IDC_KF_GEN_WINDOW));
        EXPECT_EQ(dialog.Text(IDC_KF_GEN_WINDOW_TITLE), "%TableName%");
        // A text of 81 characters is over the limit: OK shows a box and leaves the dialog open, so
        // the script can go on.
        dialog.SetText(IDC_KF_GEN_VIEWPANEL_LIBRARY, std::string(81, 'v'));
        dialog.Click(IDOK);
        EXPECT_EQ(TakeBoxes(), BoxIds{10190});
        // This text is short enough to store, so it is Cancel and not the length check that keeps
        // it out of BOOK.
        dialog.SetText(IDC_KF_GEN_VIEWPANEL_LIBRARY, "%ViewPanelLibrary%");
        dialog.Click(IDCANCEL);

        // Checked inside the script because the face and size read from the lists are local to it.
        // Cancel has already been clicked, so this also shows that it does not take back what
        // choosing BOOK stored.
        EXPECT_EQ(Value(publisher, "KF_DataFont"), StrCat(dataFace, ",", dataSize, ",U"));
    });
    // False tells how the dialog was closed, not that nothing changed: PUBLISHER's values below
    // were stored before the Cancel.
    EXPECT_FALSE(KfOpenTableAttrDialog(nullptr, db.Model(), &publisher));

    EXPECT_EQ(Value(publisher, "KF_Comment"), "Who publishes");
    EXPECT_EQ(Value(publisher, "KF_LabelFont"), "Tahoma,10");
    EXPECT_EQ(Value(publisher, "KF_HeaderFont"), "Arial,10,N");  // Never shown: the default stays.
    EXPECT_EQ(Value(publisher, text::kAgnAttrGenerateWindow), "TRUE");
    EXPECT_EQ(Value(publisher, text::kAgnAttrWindowTitle), "Publishers");
    EXPECT_EQ(Value(book, text::kAgnAttrObjectViewPanelLibrary), "");  // Cancelled.
}

// The generator opens the dialog on its page, for one object only.
TEST_F(KfObjectAttrDialogs, InGeneratorModeTheTableCannotBeChanged) {
    // The variable has to be set before the dialog opens. It is put back at the end of the test,
    // since it does not belong to the fixture.
    VarSet(text::kKfGeneratorModeVariable.wording, "1");
    OnDialog([&](DialogDriver& dialog) {
        TakeBoxes();
        EXPECT_FALSE(dialog.IsEnabled(IDC_KF_TABLE));
        // IsWindowVisible also looks at the parent windows, so a control counts as hidden when the
        // page that holds it is hidden.
        EXPECT_TRUE(IsWindowVisible(dialog.Item(IDC_KF_GEN_WINDOW_NAME).Window()));
        EXPECT_FALSE(IsWindowVisible(dialog.Item(IDC_KF_TABLE_COMMENT).Window()));
        dialog.Click(IDCANCEL);
    });
    KfOpenTableAttrDialog(nullptr, db.Model(), nullptr);
    VarSet(text::kKfGeneratorModeVariable.wording, "0");
}

TEST_F(KfObjectAttrDialogs, AReferenceStoresEveryPageAndWarnsOfAViewThatLostItsKey) {
    PdmReference& published = db.Reference("PUBLISHER", "BOOK");
    // This reference joins on ISBN, which none of the views selects; the list of child views below
    // depends on that.
    PdmReference& written = db.Reference("AUTHOR", "BOOK", {"ISBN"});
    db.View("NAMES", "select NAME from PUBLISHER", {"PUBLISHER"});
    const PdmView& publishers = db.View("PUBLISHERS", "select ID, NAME from PUBLISHER", {"PUBLISHER"});
    const PdmView& books = db.View("BOOKS", "select ID, TITLE from BOOK", {"BOOK"});
    const PdmView& names = *MdlFindObjectByCode<PdmView>(db.Model(), "NAMES");
    // The attribute holds the view's key as a number. NAMES selects NAME but not ID, the parent
    // column of the join, so opening the dialog has to warn about it.
    ASSERT_TRUE(KfSetAttrInt(set, published, text::kAgnAttrMasterObject.wording, names.key));
    OnDialog([&](DialogDriver& dialog) {
        // The order matters: LastBoxText gives the text of the latest box, here 10301.
        EXPECT_EQ(TakeBoxes(), (BoxIds{14050, 10301}));
        EXPECT_EQ(LastBoxText(), "The view NAMES does not show every parent column of the joins of the reference " +
                                     std::string(published.Code().view()) + ".");
        EXPECT_EQ(dialog.Text(IDC_KF_REFERENCE_PARENT), "PUBLISHER");
        EXPECT_EQ(dialog.Text(IDC_KF_REFERENCE_CHILD), "BOOK");
        ShowPage(dialog, IDC_KF_REFERENCE_TABS, PAGE_KF_REFERENCE_PARENT);
        EXPECT_TRUE(dialog.IsChecked(IDC_KF_PARENT_FROM_VIEW));
        // NAMES stays in the list although it does not show ID, because the reference already
        // stores it.
        EXPECT_EQ(dialog.Items(IDC_KF_PARENT_VIEW), (std::vector<std::string>{"NAMES", "PUBLISHERS", "(none)"}));
        EXPECT_EQ(dialog.Text(IDC_KF_PARENT_VIEW), "NAMES");
        // Own settings are ticked by default, which locks the ViewPanel field; the click below
        // unticks them and opens it.
        EXPECT_TRUE(dialog.IsChecked(IDC_KF_PARENT_OWN_SETTINGS));
        EXPECT_FALSE(dialog.IsEnabled(IDC_KF_PARENT_VIEWPANEL));
        dialog.Choose(IDC_KF_PARENT_VIEW, "PUBLISHERS");
        dialog.Click(IDC_KF_PARENT_OWN_SETTINGS);
        EXPECT_TRUE(dialog.IsEnabled(IDC_KF_PARENT_VIEWPANEL));
        dialog.SetText(IDC_KF_PARENT_VIEWPANEL, "vp_publishers");
        dialog.Screenshot("kf_reference_parent");

        ShowPage(dialog, IDC_KF_REFERENCE_TABS, PAGE_KF_REFERENCE_CHILD);
        EXPECT_TRUE(dialog.IsChecked(IDC_KF_CHILD_FROM_TABLE));
        EXPECT_EQ(dialog.Items(IDC_KF_CHILD_VIEW), (std::vector<std::string>{"BOOKS", "(none)"}));
        // Choosing a view moves the radio button from the table to the view without a click on it.
        dialog.Choose(IDC_KF_CHILD_VIEW, "BOOKS");
        EXPECT_TRUE(dialog.IsChecked(IDC_KF_CHILD_FROM_VIEW));
        dialog.Click(IDC_KF_CHILD_KEEP);
        dialog.Screenshot("kf_reference_child");

        ShowPage(dialog, IDC_KF_REFERENCE_TABS, PAGE_KF_REFERENCE_GENERATION);
        dialog.SetText(IDC_KF_GEN_MENU_ITEM, "Books of a publisher");
        dialog.Choose(IDC_KF_REFERENCE, written.Code().view());
        EXPECT_EQ(dialog.Text(IDC_KF_REFERENCE_PARENT), "AUTHOR");
        // The page is chosen again after the switch, and its view list now follows the ISBN join
        // of the second reference, so BOOKS is gone.
        ShowPage(dialog, IDC_KF_REFERENCE_TABS, PAGE_KF_REFERENCE_CHILD);
        EXPECT_EQ(dialog.Items(IDC_KF_CHILD_VIEW), (std::vector<std::string>{"(none)"}));  // No view shows ISBN.
        dialog.Click(IDC_KF_CHILD_FROM_VIEW);
        dialog.Click(IDCANCEL);
    });
    // No reference is passed, and the dialog starts at the first one, PUBLISHER to BOOK.
    EXPECT_FALSE(KfOpenReferenceAttrDialog(nullptr, db.Model(), nullptr));

    // Turning to another reference stored every page of the first.
    EXPECT_EQ(Value(published, text::kAgnAttrMasterObject), std::to_string(publishers.key));
    EXPECT_EQ(Value(published, text::kAgnAttrMasterOwnSettings), "FALSE");
    EXPECT_EQ(Value(published, text::kAgnAttrMasterViewPanel), "vp_publishers");
    EXPECT_EQ(Value(published, text::kAgnAttrDetailObject), std::to_string(books.key));
    EXPECT_EQ(Value(published, text::kAgnAttrDetailKeep), "TRUE");
    EXPECT_EQ(Value(published, text::kAgnAttrMenuItemText), "Books of a publisher");
}

// Choosing the table again forgets the view; OK stores "0".
TEST_F(KfObjectAttrDialogs, TheTableRadioStoresNoView) {
    PdmReference& published = db.Reference("PUBLISHER", "BOOK");
    const PdmView& publishers = db.View("PUBLISHERS", "select ID from PUBLISHER", {"PUBLISHER"});
    ASSERT_TRUE(KfSetAttrInt(set, published, text::kAgnAttrMasterObject.wording, publishers.key));
    OnDialog([&](DialogDriver& dialog) {
        TakeBoxes();
        ShowPage(dialog, IDC_KF_REFERENCE_TABS, PAGE_KF_REFERENCE_PARENT);
        dialog.Click(IDC_KF_PARENT_FROM_TABLE);
        // The list goes on showing the view after the click, so the stored "0" comes from the
        // radio button and not from the list's text.
        EXPECT_EQ(dialog.Text(IDC_KF_PARENT_VIEW), "PUBLISHERS");
        dialog.Click(IDOK);
    });
    EXPECT_TRUE(KfOpenReferenceAttrDialog(nullptr, db.Model(), &published));
    EXPECT_EQ(Value(published, text::kAgnAttrMasterObject), "0");
}

}  // namespace
}  // namespace qv
