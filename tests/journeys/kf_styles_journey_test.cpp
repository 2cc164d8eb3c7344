// The edition's edit styles as the user keeps them: a style of each kind added in the edit-styles dialog, columns
// naming them, renames, deletions and exchanges that the columns follow, and the styles
// saved in the model file and read back. A ViewPanel style takes its ViewPanel from the tool's library, and the
// dialog generates its styles into the catalog of a live database and reads them back from it.
#include "engine/core/strings.h"
#include "support/kf_catalog.h"
#include "support/kfl_library.h"
#include "support/test_database.h"
#include "windows/devtool/attribute_dialog_ids.h"
#include "windows/devtool/devtool_ids.h"
#include "windows/devtool/edit_styles_dialog_ids.h"
#include "windows/exattr/exattr_ids.h"
#include "windows/pdm/editor_ids.h"
#include "windows/support/journey.h"
#include "windows/support/journey_login.h"
#include "windows/support/program_under_test.h"

namespace qv {
namespace {

using Texts = std::vector<std::string>;

// Each page's tab key, add button and grid, the number of columns its grid shows, the controls that show the rest of
// a style, and its code table (0 for none).
struct StylePage {
    int key, add, grid, shownColumns;
    std::initializer_list<int> fields;
    int codes = 0;
};
const StylePage kList{'1',
                      IDC_KF_LIST_ADD,
                      IDC_KF_LIST_GRID,
                      2,
                      {IDC_KF_LIST_LIMIT, IDC_KF_LIST_ACCELERATOR, IDC_KF_LIST_CASE, IDC_KF_LIST_SORTED,
                       IDC_KF_LIST_REQUIRED, IDC_KF_LIST_ALLOW_EDIT, IDC_KF_LIST_SHOW_LIST, IDC_KF_LIST_SHOW_ARROW,
                       IDC_KF_LIST_EMPTY_NULL, IDC_KF_LIST_AUTO_HSCROLL, IDC_KF_LIST_VSCROLL},
                      IDC_KF_LIST_CODES};
const StylePage kViewPanel{
    '2',
    IDC_KF_VIEWPANEL_ADD,
    IDC_KF_VIEWPANEL_GRID,
    5,
    {IDC_KF_VIEWPANEL_ACCELERATOR, IDC_KF_VIEWPANEL_SHOW_LIST, IDC_KF_VIEWPANEL_SHOW_ARROW, IDC_KF_VIEWPANEL_LIMIT,
     IDC_KF_VIEWPANEL_CASE, IDC_KF_VIEWPANEL_REQUIRED, IDC_KF_VIEWPANEL_ALLOW_EDIT, IDC_KF_VIEWPANEL_AUTO_HSCROLL,
     IDC_KF_VIEWPANEL_EMPTY_NULL, IDC_KF_VIEWPANEL_VSCROLL, IDC_KF_VIEWPANEL_HSCROLL, IDC_KF_VIEWPANEL_SPLIT_HSCROLL,
     IDC_KF_VIEWPANEL_WIDTH}};
const StylePage kCheckBox{
    '3',
    IDC_KF_CHECKBOX_ADD,
    IDC_KF_CHECKBOX_GRID,
    3,
    {IDC_KF_CHECKBOX_TEXT_LEFT, IDC_KF_CHECKBOX_SCALED, IDC_KF_CHECKBOX_THREE_STATES, IDC_KF_CHECKBOX_LOOK_3D,
     IDC_KF_CHECKBOX_FIRST, IDC_KF_CHECKBOX_SECOND, IDC_KF_CHECKBOX_THIRD}};
const StylePage kRadio{'4',
                       IDC_KF_RADIO_ADD,
                       IDC_KF_RADIO_GRID,
                       2,
                       {IDC_KF_RADIO_COLUMNS, IDC_KF_RADIO_TEXT_LEFT, IDC_KF_RADIO_SCALED, IDC_KF_RADIO_LOOK_3D},
                       IDC_KF_RADIO_CODES};
const StylePage kMask{
    '5',
    IDC_KF_MASK_ADD,
    IDC_KF_MASK_GRID,
    4,
    {IDC_KF_MASK_ACCELERATOR, IDC_KF_MASK_REQUIRED, IDC_KF_MASK_FOCUS, IDC_KF_MASK_AUTOSKIP, IDC_KF_MASK_SPIN}};
const StylePage kEdit{
    '6',
    IDC_KF_EDIT_ADD,
    IDC_KF_EDIT_GRID,
    2,
    {IDC_KF_EDIT_LIMIT, IDC_KF_EDIT_CASE, IDC_KF_EDIT_ACCELERATOR, IDC_KF_EDIT_FORMAT, IDC_KF_EDIT_USE_CODES,
     IDC_KF_EDIT_DISPLAY_ONLY, IDC_KF_EDIT_AUTO_SELECT, IDC_KF_EDIT_VALIDATE_CODES, IDC_KF_EDIT_EMPTY_NULL,
     IDC_KF_EDIT_FOCUS, IDC_KF_EDIT_PASSWORD, IDC_KF_EDIT_REQUIRED, IDC_KF_EDIT_AUTO_HSCROLL, IDC_KF_EDIT_AUTO_VSCROLL,
     IDC_KF_EDIT_HSCROLL, IDC_KF_EDIT_VSCROLL},
    IDC_KF_EDIT_CODES};
const StylePage* const kPages[] = {&kList, &kViewPanel, &kCheckBox, &kRadio, &kMask, &kEdit};

class KfStylesJourney : public Journey {
protected:
    JourneyWindow OpenStyles() const {
        Menu(IDM_KF_EDIT_STYLES);
        return FindDialog("Kestrelforge Edit Styles");
    }

    static void ShowPage(const StylePage& page) { PressKey({VK_MENU, page.key}); }

    // A new row, named; the grid keeps its rows in name order.
    static void AddStyle(const JourneyWindow& dialog, const StylePage& page, std::string_view name) {
        ShowPage(page);
        const JourneyWindow grid = dialog.Item(page.grid);
        dialog.Press(page.add);
        grid.SetCell(0, grid.RowCount() - 1, name);
    }

    static void AddCode(const JourneyWindow& dialog, int add, int codes, std::string_view display,
                        std::string_view value) {
        dialog.Press(add);
        const JourneyWindow grid = dialog.Item(codes);
        grid.SetCell(0, grid.RowCount() - 1, display);
        grid.SetCell(1, grid.RowCount() - 1, value);
    }

    // Every page's style names, as the dialog shows them.
    static std::vector<Texts> Names(const JourneyWindow& dialog) {
        std::vector<Texts> names;
        for (const StylePage* page : kPages) {
            ShowPage(*page);
            names.push_back(dialog.Item(page->grid).Column(0));
        }
        return names;
    }

    // Everything the dialog shows of every style, a style at a time by page and name: its cells, its fields, its
    // code table, and what the spin options hold.
    std::vector<Texts> Records(const JourneyWindow& dialog) const {
        std::vector<Texts> records;
        for (const StylePage* page : kPages) {
            ShowPage(*page);
            const JourneyWindow grid = dialog.Item(page->grid);
            for (int row = 0; row < grid.RowCount(); ++row) {
                grid.GoToCell(0, row);
                Texts& record = records.emplace_back(Texts{std::string(1, static_cast<char>(page->key))});
                for (int column = 0; column < page->shownColumns; ++column) record.push_back(grid.Cell(column, row));
                for (const int field : page->fields) {
                    const JourneyWindow control = dialog.Item(field);
                    record.push_back(StrCat(control.Text(), control.IsChecked() ? " [x]" : ""));
                }
                if (page->codes) AddCodes(dialog.Item(page->codes), record);
                if (page == &kMask && dialog.Item(IDC_KF_MASK_SPIN).IsChecked()) AddSpinOptions(dialog, record);
            }
        }
        std::ranges::sort(records);  // New rows stay where they were added until the styles are read again.
        return records;
    }

    static void AddCodes(const JourneyWindow& codes, Texts& record) {
        for (int row = 0; row < codes.RowCount(); ++row) {
            record.push_back(StrCat(codes.Cell(0, row), " = ", codes.Cell(1, row)));
        }
    }

    void AddSpinOptions(const JourneyWindow& dialog, Texts& record) const {
        dialog.Press(IDC_KF_MASK_SPIN_OPTIONS);
        const JourneyWindow spin = FindDialog("Spin Options");
        for (const int field : {IDC_KF_SPIN_INCREMENT, IDC_KF_SPIN_MINIMUM, IDC_KF_SPIN_MAXIMUM, IDC_KF_SPIN_USE_CODES,
                                IDC_KF_SPIN_READ_ONLY}) {
            const JourneyWindow control = spin.Item(field);
            record.push_back(StrCat(control.Text(), control.IsChecked() ? " [x]" : ""));
        }
        AddCodes(spin.Item(IDC_KF_SPIN_CODES), record);
        spin.Cancel();
    }

    // What the columns name: the first three columns of the first table. Going from one column to the next stores
    // the first, so the model is modified then.
    void ExpectReferences(std::initializer_list<std::string_view> expected) const {
        int index = 0;
        for (const std::string_view style : expected) {
            Menu(IDM_KF_COLUMN_ATTRIBUTES);
            const JourneyWindow column = FindDialog("Kestrelforge Column Attributes");
            column.Item(IDC_KF_ATTR_COLUMN).Choose(column.Item(IDC_KF_ATTR_COLUMN).Choices().at(index));
            const std::string shown = column.Item(IDC_KF_ATTR_EDIT_STYLE).Text();
            EXPECT_EQ(shown == "(None)" ? "" : shown, style) << index;
            column.Cancel();
            ++index;
        }
    }

    // The column dialog's first column of the first table, or the next ones, given the style.
    void NameStyle(int columnIndex, std::string_view style) const {
        Menu(IDM_KF_COLUMN_ATTRIBUTES);
        const JourneyWindow column = FindDialog("Kestrelforge Column Attributes");
        column.Item(IDC_KF_ATTR_COLUMN).Choose(column.Item(IDC_KF_ATTR_COLUMN).Choices().at(columnIndex));
        column.Item(IDC_KF_ATTR_EDIT_STYLE).Choose(style);
        column.Ok();
    }
};

TEST_F(KfStylesJourney, StylesOfEveryKindAreAddedRenamedExchangedAndSavedWithTheirReferences) {
    StartEdition(CopyIn("data/samples/BOOKSHOP.PDM"));
    Menu(IDM_EXA_IMPORT);
    ChooseFile(CopyIn("data/attributes/kestrelf.exa"));
    AnswerBox("successfully imported");
    EXPECT_EQ(MenuItem(IDM_KF_EDIT_STYLES).path, "Dictionary|Kestrelforge Attributes|Edit Styles");

    JourneyWindow styles = OpenStyles();
    EXPECT_TRUE(styles.Item(IDC_KF_LIST_GRID).IsVisible());
    EXPECT_FALSE(styles.Item(IDC_KF_MASK_GRID).IsVisible());
    AddStyle(styles, kList, "Sizes");
    styles.Item(IDC_KF_LIST_LIMIT).SetText("5");
    styles.Item(IDC_KF_LIST_SORTED).Check();
    styles.Item(IDC_KF_LIST_CASE).Choose("UPPER");
    AddCode(styles, IDC_KF_LIST_ADD_CODE, IDC_KF_LIST_CODES, "Small", "S");
    AddCode(styles, IDC_KF_LIST_ADD_CODE, IDC_KF_LIST_CODES, "Large", "L");
    AddStyle(styles, kList, "Colours");
    // A row is checked as each cell is ended, and refused until it holds what its kind needs.
    AddStyle(styles, kViewPanel, "Towns");
    AnswerBox("Value must be entered.");
    const JourneyWindow panels = styles.Item(IDC_KF_VIEWPANEL_GRID);
    panels.SetCell(1, 0, "vp_towns");
    AnswerBox("Value must be entered.");
    panels.SetCell(2, 0, "town_name");
    AnswerBox("Value must be entered.");
    panels.SetCell(3, 0, "town_id");
    // Without the tool's libraries there is nothing to choose from, and the row keeps its texts.
    panels.GoToCell(1, 0);
    PressKey({VK_F4});
    AnswerBox("Can not load dynamic library");
    EXPECT_EQ(panels.Cell(1, 0), "vp_towns");
    EXPECT_EQ(panels.Cell(3, 0), "town_id");
    styles.Item(IDC_KF_VIEWPANEL_REQUIRED).Check();
    styles.Item(IDC_KF_VIEWPANEL_WIDTH).SetText("80");
    AddStyle(styles, kCheckBox, "Active");
    AnswerBox("Value must be entered.");
    styles.Item(IDC_KF_CHECKBOX_FIRST).SetText("Y");
    styles.Item(IDC_KF_CHECKBOX_SECOND).SetText("N");
    styles.Item(IDC_KF_CHECKBOX_THREE_STATES).Check();
    styles.Item(IDC_KF_CHECKBOX_THIRD).SetText("?");
    AddStyle(styles, kRadio, "Grades");
    AddCode(styles, IDC_KF_RADIO_ADD_CODE, IDC_KF_RADIO_CODES, "Good", "G");
    styles.Item(IDC_KF_RADIO_COLUMNS).SetText("2");
    AddStyle(styles, kMask, "Amount");
    styles.Item(IDC_KF_MASK_GRID).SetCell(1, 0, "Number");
    styles.Item(IDC_KF_MASK_SPIN).Check();
    styles.Press(IDC_KF_MASK_SPIN_OPTIONS);
    const JourneyWindow spin = FindDialog("Spin Options");
    spin.Item(IDC_KF_SPIN_INCREMENT).SetText("5");
    spin.Item(IDC_KF_SPIN_MAXIMUM).SetText("100");
    Screenshot("journey_kf_spin_options");
    spin.Ok();
    AddStyle(styles, kEdit, "Notes");
    styles.Item(IDC_KF_EDIT_FORMAT).SetText("!!!");
    styles.Item(IDC_KF_EDIT_PASSWORD).Check();
    Screenshot("journey_kf_edit_styles");
    const std::vector<Texts> typed = Records(styles);
    styles.Ok();
    // Stored and shown again as typed.
    styles = OpenStyles();
    EXPECT_EQ(Records(styles), typed);
    styles.Cancel();

    // Columns name two of them; one is renamed, the other deleted, and two others exchange names.
    NameStyle(0, "Sizes");
    NameStyle(1, "Colours");
    NameStyle(2, "Towns");
    styles = OpenStyles();
    ShowPage(kList);
    const JourneyWindow lists = styles.Item(IDC_KF_LIST_GRID);
    EXPECT_EQ(lists.Column(0), (Texts{"Colours", "Sizes"}));
    EXPECT_EQ(lists.Column(1), (Texts{"x", "x"}));  // Both are used.
    lists.SetCell(0, 1, "Measures");
    lists.GoToCell(0, 0);
    styles.Press(IDC_KF_LIST_DELETE);
    ShowPage(kRadio);
    styles.Item(IDC_KF_RADIO_GRID).SetCell(0, 0, "Swap");
    ShowPage(kViewPanel);
    styles.Item(IDC_KF_VIEWPANEL_GRID).SetCell(0, 0, "Grades");
    ShowPage(kRadio);
    styles.Item(IDC_KF_RADIO_GRID).SetCell(0, 0, "Towns");
    const std::vector<Texts> names = Names(styles);
    const std::vector<Texts> records = Records(styles);
    styles.Ok();
    ExpectReferences({"Measures", "", "Grades"});
    Menu(IDM_SAVE_AS);
    ChooseFile(Path("STYLED.PDM"));

    // Cancel leaves the styles, the columns' references and the model as they were: a used style renamed, another
    // deleted and a new one added are all dropped, both stay used, and the saved model needs no saving.
    styles = OpenStyles();
    ShowPage(kList);
    styles.Item(IDC_KF_LIST_GRID).SetCell(0, 0, "Dropped");
    ShowPage(kViewPanel);
    styles.Item(IDC_KF_VIEWPANEL_GRID).GoToCell(0, 0);
    styles.Press(IDC_KF_VIEWPANEL_DELETE);
    AddStyle(styles, kEdit, "Added");
    styles.Cancel();
    styles = OpenStyles();
    EXPECT_EQ(Records(styles), records);
    styles.Cancel();
    Exit();
    EXPECT_EQ(ReadFileText("STYLED.PDM").find("Dropped"), std::string::npos);

    // Saved and opened again, every style is as it was.
    StartEdition(Path("STYLED.PDM"));
    styles = OpenStyles();
    EXPECT_EQ(Records(styles), records);
    for (const StylePage* page : kPages) {
        ShowPage(*page);
        Screenshot(StrCat("journey_kf_edit_styles_page_", std::string(1, static_cast<char>(page->key))));
    }
    EXPECT_EQ(names[0], (Texts{"Measures"}));
    ShowPage(kViewPanel);
    EXPECT_EQ(styles.Item(IDC_KF_VIEWPANEL_GRID).Cell(0, 0), "Grades");
    EXPECT_EQ(styles.Item(IDC_KF_VIEWPANEL_GRID).Cell(3, 0), "town_id");
    ShowPage(kMask);
    EXPECT_EQ(styles.Item(IDC_KF_MASK_GRID).Cell(1, 0), "Number");
    styles.Cancel();

    // The columns follow: the renamed style, none for the deleted one, and the exchanged names.
    ExpectReferences({"Measures", "", "Grades"});
    Menu(IDM_SAVE);
    Exit();
}

constexpr int32_t kViewPanelType = 1;  // In the library's directory.

// The library-access stand-ins on the PATH, a library with a ViewPanel, and the catalog tables in a database.
class KfStylesCatalogJourney : public KfStylesJourney {
protected:
    KfStylesCatalogJourney() {
        const KflLibrary library{"towns",
                                 {{"d_towns", kViewPanelType, "Towns",
                                   "release 4;\r\ntable(column=(type=long name=town_id dbname=\"town_id\" )\r\n"
                                   " column=(type=char(30) name=town_name dbname=\"town_name\" )\r\n)"}}};
        WriteFileText("towns.kfl", KflWrite(library));
        WritePrivateProfileStringA("Kestrelforge", "KFLib", Path("towns.kfl").c_str(), Path("DUDID.INI").c_str());
        const std::string ddl = KfCatalogDdl();
        for (const std::string_view statement : StrSplit(ddl, ";\n")) {
            const bool made = database.Execute(statement);
            EXPECT_TRUE(made) << statement << ": " << database.connection.error.text;
        }
    }
    JourneyStandInLibraries libraries_;
    TestDatabase database{Dbms::SQLite};
};

TEST_F(KfStylesCatalogJourney, AViewPanelIsChosenItsUsersListedAndTheStylesGeneratedAndReadBack) {
    StartEdition(CopyIn("data/samples/BOOKSHOP.PDM"));
    Menu(IDM_EXA_IMPORT);
    ChooseFile(CopyIn("data/attributes/kestrelf.exa"));
    AnswerBox("successfully imported");

    JourneyWindow styles = OpenStyles();
    AddStyle(styles, kViewPanel, "Towns");
    AnswerBox("Value must be entered.");
    const JourneyWindow panels = styles.Item(IDC_KF_VIEWPANEL_GRID);
    panels.GoToCell(1, 0);
    PressKey({VK_F4});
    const JourneyWindow choice = FindDialog("Drop Down View Panel Columns");
    EXPECT_EQ(choice.Item(IDC_KF_VIEWPANEL).Choices(), Texts{"d_towns"});
    choice.Item(IDC_KF_DISPLAY_COLUMN).Choose("town_name");
    choice.Item(IDC_KF_DATA_COLUMN).Choose("town_id");
    Screenshot("journey_kf_vp_columns");
    choice.Ok();
    EXPECT_EQ(panels.Cell(1, 0), "d_towns");
    EXPECT_EQ(panels.Cell(2, 0), "town_name");
    EXPECT_EQ(panels.Cell(3, 0), "town_id");
    // Nobody uses it yet.
    EXPECT_FALSE(styles.Item(IDC_KF_ES_WHERE_USED).IsEnabled());
    styles.Ok();

    NameStyle(0, "Towns");
    NameStyle(2, "Towns");
    styles = OpenStyles();
    ShowPage(kViewPanel);
    ASSERT_TRUE(styles.Item(IDC_KF_ES_WHERE_USED).IsEnabled());
    styles.Press(IDC_KF_ES_WHERE_USED);
    const JourneyWindow usage = FindDialog("Where the Style Is Used");
    EXPECT_EQ(usage.Item(IDC_KF_USAGE_STYLE).Text(), "Towns");
    EXPECT_EQ(usage.Item(IDC_KF_USAGE_LIST).Choices().size(), 2u);
    Screenshot("journey_kf_edit_styles_usage");
    usage.Ok();

    // The catalog runs leave the dialog modal over the frame, and it closes.
    styles.Press(IDC_KF_ES_GENERATE);
    JourneyLogIn(FindDialog("Connect to an ODBC Data Source"), TestLogin(Dbms::SQLite));
    FindDialog("Kestrelforge 4.0 Generation").Press(IDC_KF_GENERATE);
    AnswerBox("successfully generated");
    EXPECT_EQ(database.Query("select kfe_edit from kfcatedt where kfe_name = 'Towns' and kfe_seqn = 1"), "d_towns");
    EXPECT_TRUE(styles.IsEnabled());
    EXPECT_FALSE(Frame().IsEnabled());
    ASSERT_TRUE(
        database.Execute("update kfcatedt set kfe_edit = 'd_cities' where kfe_name = 'Towns' and kfe_seqn = 1"));
    styles.Press(IDC_KF_ES_REVERSE);
    FindDialog("Kestrelforge Reverse Engineering").Press(IDOK);
    AnswerBox("successfully imported");
    EXPECT_TRUE(styles.IsEnabled());
    EXPECT_FALSE(Frame().IsEnabled());
    ShowPage(kViewPanel);
    EXPECT_EQ(styles.Item(IDC_KF_VIEWPANEL_GRID).Cell(1, 0), "d_cities");
    styles.Ok();
    EXPECT_TRUE(Frame().IsEnabled());
    Menu(IDM_SAVE_AS);
    ChooseFile(Path("CATALOG.PDM"));
    EXPECT_NE(ReadFileText("CATALOG.PDM").find("d_cities"), std::string::npos);
    Exit();
}

}  // namespace
}  // namespace qv
