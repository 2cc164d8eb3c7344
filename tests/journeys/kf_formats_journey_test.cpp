// The edition's table and reference attributes, and its libraries of display formats and validation rules, whose
// renames and deletions reach the columns that use them, all through the saved file.
#include "windows/devtool/attribute_dialog_ids.h"
#include "windows/exattr/exattr_ids.h"
#include "windows/pdm/editor_ids.h"
#include "windows/shell/dialog_ids.h"
#include "windows/support/journey.h"

namespace qv {
namespace {

// Takes the edition through one long session in which display formats and validation rules are
// created, given to two columns, renamed and deleted, and finally looked for in the saved file.
// The Add helpers fill the grid of an open library dialog, while NameStyles and ShownStyles set
// and read a column's choices through the column dialog. Order matters: the attribute file is
// imported before the dialogs open, an entry must be confirmed before a column can choose it, and
// the columns are read again only after the library dialogs were confirmed. Later steps use the
// names that earlier ones left behind.
class KfFormatsJourney : public Journey {
protected:
    // The tool's libraries are not on the path: the lists of entries and templates stay empty.
    void AnswerNoLibraries() const { AnswerBox("Can not load dynamic library"); }

    static void AddFormat(const JourneyWindow& dialog, std::string_view name, std::string_view type,
                          std::string_view format) {
        dialog.Press(IDC_NEW);
        // Counted after New, which appends the row: with one format there, the count becomes 2 and
        // the new row is 1. Grid calls take the column first, here name, type and format.
        const int row = dialog.Grid().RowCount() - 1;
        dialog.Grid().SetCell(0, row, name);
        dialog.Grid().SetCell(1, row, type);
        dialog.Grid().SetCell(2, row, format);
    }

    static void AddRule(const JourneyWindow& dialog, std::string_view name, std::string_view type,
                        std::string_view rule, std::string_view message) {
        dialog.Press(IDC_NEW);
        // The text and the message have their own controls outside the grid and belong to the
        // current row, so they are set right after New, while that is the new one.
        dialog.Item(IDC_KF_RULE_TEXT).SetText(rule);
        dialog.Item(IDC_KF_RULE_MESSAGE).SetText(message);
        const int row = dialog.Grid().RowCount() - 1;
        dialog.Grid().SetCell(0, row, name);
        dialog.Grid().SetCell(1, row, type);
    }

    // Looks a row up by name because positions change with deletions and with each opening. A name
    // that is not there fails the test and gives the number of rows, one past the last.
    static int RowNamed(const JourneyWindow& dialog, std::string_view name) {
        const std::vector<std::string> names = dialog.Grid().Column(0);
        const auto found = std::ranges::find(names, name);
        EXPECT_NE(found, names.end()) << name;
        return static_cast<int>(found - names.begin());
    }

    // The first table's column at the index, in the column dialog.
    JourneyWindow ColumnDialog(int index) const {
        Menu(IDM_KF_COLUMN_ATTRIBUTES);
        const JourneyWindow column = FindDialog("Kestrelforge Column Attributes");
        // The index counts from 0 in the order of the list, and at() throws if the table has fewer
        // columns. The dialog stays open for the caller to close.
        column.Item(IDC_KF_ATTR_COLUMN).Choose(column.Item(IDC_KF_ATTR_COLUMN).Choices().at(index));
        return column;
    }

    // The format has to suit the column's type, since the list offers only matching ones.
    void NameStyles(int index, std::string_view format, std::string_view rule) const {
        const JourneyWindow column = ColumnDialog(index);
        column.Item(IDC_KF_ATTR_FORMAT).Choose(format);
        column.Item(IDC_KF_ATTR_VALID_RULE).Choose(rule);
        column.Ok();
    }

    std::pair<std::string, std::string> ShownStyles(int index) const {
        const JourneyWindow column = ColumnDialog(index);
        // Both texts are taken while the dialog is still open, as its controls are gone after
        // Cancel.
        std::pair<std::string, std::string> shown{column.Item(IDC_KF_ATTR_FORMAT).Text(),
                                                  column.Item(IDC_KF_ATTR_VALID_RULE).Text()};
        column.Cancel();
        return shown;
    }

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

    // Two formats and two rules, a number's and a text's of each; the first column names those for numbers, the second
    // column the others.
    Menu(IDM_KF_FORMATS);
    const JourneyWindow formats = FindDialog("Kestrelforge Display Formats");
    AddFormat(formats, "fmt_number", "Number", "#,##0");
    // The library starts empty, so the first format lands in row 0.
    EXPECT_EQ(formats.Grid().Cell(1, 0), "Number");
    EXPECT_EQ(formats.Grid().Cell(0, 0), "fmt_number");
    AddFormat(formats, "fmt_caps", "String", "UUUU-UU");
    formats.Ok();
    Menu(IDM_KF_VALID_RULES);
    const JourneyWindow rules = FindDialog("Kestrelforge Validation Rules");
    AddRule(rules, "rule_positive", "Number", "@column > 0", "Must be positive.");
    AddRule(rules, "rule_filled", "String", "@column <> ''", "Must be filled in.");
    rules.Ok();
    const JourneyWindow column = ColumnDialog(0);
    EXPECT_EQ(column.Item(IDC_KF_ATTR_COLUMN).Text(), "PUBLISHER_NO");
    // The column is numeric, so fmt_caps, a String format, is left out although it is already in
    // the library.
    EXPECT_EQ(column.Item(IDC_KF_ATTR_FORMAT).Choices(),
              (std::vector<std::string>{"(None)", "(Default)", "fmt_number"}));
    column.Cancel();
    NameStyles(0, "fmt_number", "rule_positive");
    NameStyles(1, "fmt_caps", "rule_filled");
    // Nothing changed: Cancel closes without a question.
    Menu(IDM_KF_FORMATS);
    FindDialog("Kestrelforge Display Formats").Cancel();

    // A used format renamed and another deleted, and a format given only its text, in one opening.
    Menu(IDM_KF_FORMATS);
    const JourneyWindow renaming = FindDialog("Kestrelforge Display Formats");
    const int numbers = RowNamed(renaming, "fmt_number");
    // The fourth column marks an entry in use, here by the first column of the table.
    EXPECT_EQ(renaming.Grid().Cell(3, numbers), "x");
    // The Reference and Delete buttons act on the current row, so it is set before each is
    // pressed.
    renaming.Grid().GoToCell(0, numbers);
    renaming.Press(IDC_REFERENCE);
    const JourneyWindow usage = FindDialog("Where the Style Is Used");
    EXPECT_EQ(usage.Item(IDC_KF_USAGE_STYLE).Text(), "fmt_number");
    // One entry, because only column 0 was given fmt_number.
    EXPECT_EQ(usage.Item(IDC_KF_USAGE_LIST).Choices().size(), 1u);
    EXPECT_TRUE(usage.Item(IDC_KF_USAGE_CODES).IsChecked());
    Screenshot("journey_kf_format_usage");
    EXPECT_EQ(HelpForF1(), "Where a style is used - Q-Vantelor Studio Help");
    // The help window took the foreground, so the dialog must have it back before OK is pressed.
    WaitUntil("the usage to be active", [&] { return GetForegroundWindow() == usage.Handle(); });
    usage.Ok();
    // The row number is still good because nothing has been deleted yet; fmt_caps is looked up
    // afresh below.
    renaming.Grid().SetCell(0, numbers, "fmt_count");
    renaming.Grid().GoToCell(0, RowNamed(renaming, "fmt_caps"));
    renaming.Press(IDC_DELETE);
    renaming.Press(IDC_NEW);
    const std::string longFormat = "dd mmmm yyyy, hh:nn:ss, in the shop's own words";
    // Only the format's text is filled in; the name is left for the program to supply.
    renaming.Grid().SetCell(2, renaming.Grid().RowCount() - 1, longFormat);
    Screenshot("journey_kf_formats");
    renaming.Ok();
    Menu(IDM_KF_FORMATS);
    const JourneyWindow renamed = FindDialog("Kestrelforge Display Formats");
    // The unnamed format took the first 30 characters of its text, "dd mmmm yyyy, hh:nn:ss, in
    // the". It was added last but is listed first, so rows do not keep the order in which they
    // were made.
    EXPECT_EQ(renamed.Grid().Column(0), (std::vector<std::string>{longFormat.substr(0, 30), "fmt_count"}));
    renamed.Cancel();

    // A used rule deleted and another renamed.
    Menu(IDM_KF_VALID_RULES);
    const JourneyWindow deleting = FindDialog("Kestrelforge Validation Rules");
    deleting.Grid().GoToCell(0, RowNamed(deleting, "rule_positive"));
    Screenshot("journey_kf_validation_rules");
    deleting.Press(IDC_DELETE);
    // Looked up after the deletion, which may have moved the row.
    deleting.Grid().SetCell(0, RowNamed(deleting, "rule_filled"), "rule_required");
    deleting.Ok();

    // The columns follow: the new name, or none.
    EXPECT_EQ(ShownStyles(0), (std::pair<std::string, std::string>{"fmt_count", "(None)"}));
    EXPECT_EQ(ShownStyles(1), (std::pair<std::string, std::string>{"(None)", "rule_required"}));

    SaveAs("EDITED.PDM");
    const std::string saved = ReadFileText("EDITED.PDM");
    for (const std::string_view kept : {"Who publishes the books", "Publishers of the shop", "Books of the publisher",
                                        "vp_master", "fmt_count", "#,##0", "rule_required", "Must be filled in."}) {
        EXPECT_NE(saved.find(kept), std::string::npos) << kept;
    }
    // Neither a deleted entry's text or message nor an old name may remain, whether in the
    // libraries or in a column that used it.
    for (const std::string_view gone :
         {"fmt_number", "fmt_caps", "UUUU-UU", "rule_positive", "Must be positive.", "rule_filled"}) {
        EXPECT_EQ(saved.find(gone), std::string::npos) << gone;
    }
    Exit();
}

}  // namespace
}  // namespace qv
