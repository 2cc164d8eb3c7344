// The edition's table and reference attributes, and its libraries of display formats and validation rules, whose
// renames and deletions reach the columns that use them, all through the saved file.
#include "windows/devtool/attribute_dialog_ids.h"
#include "windows/exattr/exattr_ids.h"
#include "windows/pdm/editor_ids.h"
#include "windows/shell/dialog_ids.h"
#include "windows/support/journey.h"

namespace qv {
namespace {

class KfFormatsJourney : public Journey {
protected:
    // The tool's libraries are not on the path: the lists of entries and templates stay empty.
    void AnswerNoLibraries() const { AnswerBox("Can not load dynamic library"); }

    void SaveAs(std::string_view name) const {
        Menu(IDM_SAVE_AS);
        ChooseFile(Path(name));
    }
};

TEST_F(KfFormatsJourney, TablesReferencesAndUsedFormatsAndRulesAreEditedAndSaved) {
    StartEdition(CopyIn("data/samples/BOOKSHOP.PDM"));
    Menu(IDM_EXA_IMPORT);
    ChooseFile(CopyIn("data/attributes/kestrelf.exa"));
    AnswerBox("successfully imported");

    Menu(IDM_KF_TABLE_ATTRIBUTES);
    AnswerNoLibraries();
    const JourneyWindow table = FindDialog("Kestrelforge Table Attributes");
    EXPECT_EQ(table.Item(IDC_KF_TABLE).Choices().front(), "PUBLISHER");
    table.Item(IDC_KF_TABLE_COMMENT).SetText("Who publishes the books");
    table.Item(IDC_KF_TABLE_ITALIC).Check();
    Screenshot("journey_kf_table_attributes");
    PressKey({VK_MENU, 'O'});
    table.Item(IDC_KF_GEN_WINDOW_TITLE).SetText("Publishers of the shop");
    Screenshot("journey_kf_table_generation");
    table.Ok();

    Menu(IDM_KF_REFERENCE_ATTRIBUTES);
    AnswerNoLibraries();
    const JourneyWindow reference = FindDialog("Kestrelforge Reference Attributes");
    reference.Item(IDC_KF_GEN_MENU_ITEM).SetText("Books of the publisher");
    PressKey({VK_MENU, 'A'});
    reference.Item(IDC_KF_PARENT_OWN_SETTINGS).Check(false);
    reference.Item(IDC_KF_PARENT_VIEWPANEL).SetText("vp_master");
    Screenshot("journey_kf_reference_attributes");
    reference.Ok();

    Menu(IDM_KF_FORMATS);
    const JourneyWindow formats = FindDialog("Kestrelforge Display Formats");
    formats.Press(IDC_NEW);
    const int added = 0;  // The model has no formats yet.
    formats.Grid().SetCell(0, added, "fmt_number");
    formats.Grid().SetCell(1, added, "Number");
    formats.Grid().SetCell(2, added, "#,##0");
    EXPECT_EQ(formats.Grid().Cell(1, added), "Number");
    EXPECT_EQ(formats.Grid().Cell(0, added), "fmt_number");
    formats.Ok();
    Menu(IDM_KF_VALID_RULES);
    const JourneyWindow rules = FindDialog("Kestrelforge Validation Rules");
    rules.Press(IDC_NEW);
    rules.Item(IDC_KF_RULE_TEXT).SetText("@column > 0");
    rules.Item(IDC_KF_RULE_MESSAGE).SetText("Must be positive.");
    rules.Grid().SetCell(0, 0, "rule_positive");
    rules.Grid().SetCell(1, 0, "Number");
    rules.Ok();

    Menu(IDM_KF_COLUMN_ATTRIBUTES);
    const JourneyWindow column = FindDialog("Kestrelforge Column Attributes");
    EXPECT_EQ(column.Item(IDC_KF_ATTR_COLUMN).Choices().front(), "PUBLISHER_NO");
    EXPECT_EQ(column.Item(IDC_KF_ATTR_FORMAT).Choices(),
              (std::vector<std::string>{"(None)", "(Default)", "fmt_number"}));
    column.Item(IDC_KF_ATTR_FORMAT).Choose("fmt_number");
    column.Item(IDC_KF_ATTR_VALID_RULE).Choose("rule_positive");
    column.Ok();

    Menu(IDM_KF_FORMATS);
    const JourneyWindow renaming = FindDialog("Kestrelforge Display Formats");
    const std::vector<std::string> names = renaming.Grid().Column(0);
    const int row = static_cast<int>(std::ranges::find(names, "fmt_number") - names.begin());
    EXPECT_EQ(renaming.Grid().Cell(3, row), "x");
    renaming.Grid().SetCell(0, row, "fmt_count");
    Screenshot("journey_kf_formats");
    renaming.Ok();
    Menu(IDM_KF_VALID_RULES);
    const JourneyWindow deleting = FindDialog("Kestrelforge Validation Rules");
    deleting.Grid().GoToCell(0, 0);
    Screenshot("journey_kf_validation_rules");
    deleting.Press(IDC_DELETE);
    deleting.Ok();

    SaveAs("EDITED.PDM");
    const std::string saved = ReadFileText("EDITED.PDM");
    for (const std::string_view kept : {"Who publishes the books", "Publishers of the shop", "Books of the publisher",
                                        "vp_master", "fmt_count", "#,##0"}) {
        EXPECT_NE(saved.find(kept), std::string::npos) << kept;
    }
    for (const std::string_view gone : {"fmt_number", "rule_positive", "Must be positive."}) {
        EXPECT_EQ(saved.find(gone), std::string::npos) << gone;
    }
    Exit();
}

}  // namespace
}  // namespace qv
