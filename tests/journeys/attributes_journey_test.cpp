// Extended attributes of a physical model: a constant and an attribute defined through the menu, a value given through
// the popup menu of a table, and the model and an attribute file written.
#include <map>

#include "engine/core/strings.h"
#include "windows/diagram/editor_ids.h"
#include "windows/exattr/exattr_ids.h"
#include "windows/modelkit/kit_ids.h"
#include "windows/pdm/dialog_ids.h"
#include "windows/pdm/editor_ids.h"
#include "windows/shell/frame_ids.h"
#include "windows/shell/list_ids.h"
#include "windows/support/journey.h"

namespace qv {
namespace {

using AttributesJourney = Journey;
using Row = std::map<std::string, std::string>;

// The rows of a section of a model or attribute file, each by its column names. Its lines end in CR CR LF.
std::vector<Row> SectionRows(const std::string& file, std::string_view section) {
    std::vector<std::string> lines;
    // Without a further line feed, end is the file's size and at becomes size + 1, which ends the
    // loop. A file that ends in a line feed gives no empty last line: "a\nb\n" gives "a" and "b".
    for (std::size_t at = 0; at < file.size();) {
        const std::size_t end = std::min(file.find('\n', at), file.size());
        std::string_view line(file.data() + at, end - at);
        while (line.ends_with('\r')) line.remove_suffix(1);
        lines.emplace_back(line);
        at = end + 1;
    }
    // Each search starts where the one before it stopped, so a mark of another section further up
    // can't match. A section that is missing leaves all three iterators at the end of the lines,
    // and the result is empty.
    const auto begin = std::ranges::find(lines, StrCat("/BEGIN_TABLE ", section));
    const auto data = std::find(begin, lines.end(), StrCat("/BEGIN_DATA ", section));
    const auto end = std::find(data, lines.end(), StrCat("/END_TABLE ", section));
    std::vector<std::string> columns;
    // The lines between the two marks each describe a column, whose name runs to the first blank.
    // The increment within the condition skips the /BEGIN_TABLE line itself, and the test before
    // it keeps an iterator already at the end from moving.
    for (auto line = begin; line != data && ++line != data;) columns.push_back(line->substr(0, line->find(' ')));
    std::vector<Row> rows;
    // A record takes one line for each column. With 3 columns and 7 data lines, two rows come out
    // and the seventh line is left, since a row starts only when all its lines are there. Without
    // columns the body would use up no lines and the loop would not end, hence the test of their
    // number. The line after data is taken only when data lies before end.
    for (auto line = data == end ? end : data + 1; columns.size() && end - line >= std::ssize(columns);) {
        Row& row = rows.emplace_back();
        for (const std::string& column : columns) row[column] = *line++;
    }
    return rows;
}

// A column that the section lacks makes at() throw, so a misspelt name can't pass for empty
// values.
std::vector<std::string> Values(const std::vector<Row>& rows, const std::string& column) {
    std::vector<std::string> values;
    for (const Row& row : rows) values.push_back(row.at(column));
    return values;
}

TEST_F(AttributesJourney, DefinesConstantsAttributesAndValuesAndWritesThem) {
    Start();
    {
        // The block ends the life of the held Shift right after the New command, before the dialog
        // is answered.
        const HeldKey shift(VK_SHIFT);
        Menu(IDM_NEW);
    }
    FindDialog("Choose the Target Database").Ok();

    Menu(IDM_EXA_CONSTANTS);
    const JourneyWindow constants = FindDialog("Constants Definition");
    constants.Press(IDC_NEW);
    // Typed in lower case, while the saved model must hold "(Color)" and nowhere "(color)". Typing
    // the standard spelling here would leave those two checks with nothing to prove.
    constants.Item(IDC_EXA_CONSTANTS_TYPE).SetText("(color)");
    // Grid cells are given as column, then row. In this dialog column 0 is the constant's name and
    // column 2 its value.
    constants.Grid().SetCell(0, 0, "RED");
    constants.Grid().SetCell(2, 0, "255 0 0");
    Screenshot("exattr_journey_constants");
    constants.Ok();

    Menu(IDM_EXA_ATTRIBUTES);
    const JourneyWindow definitions = FindDialog("Extended Attributes Definition");
    definitions.Item(IDC_EXA_DEFS_OBJECT_TYPE).Choose("Column");
    definitions.Press(IDC_NEW);
    definitions.Item(IDC_EXA_DEFS_TYPE).SetText("(color)");
    definitions.Grid().SetCell(0, 0, "Colour");
    definitions.Grid().SetCell(2, 0, "Ink");
    Screenshot("exattr_journey_definitions");
    definitions.Ok();

    Menu(IDM_EXA_VALUES);
    const JourneyWindow values = FindDialog("Extended Attributes Values");
    EXPECT_EQ(values.Item(IDC_EXA_VALUES_OBJECT_TYPE).Choices().size(), 8U);
    values.Cancel();

    Menu("File|Save As");
    ChooseFile(Path("SHOP.PDM"));
    const std::string model = ReadFileText("SHOP.PDM");
    EXPECT_NE(model.find("/BEGIN_TABLE VXTCNST"), std::string::npos);
    EXPECT_NE(model.find("RED"), std::string::npos);
    EXPECT_NE(model.find("(Color)"), std::string::npos);
    EXPECT_EQ(model.find("(color)"), std::string::npos);
    // Counts the text anywhere in the file, not just in the name column, so another cell holding
    // "Colour" would raise the count. That is why the second cell filled for this attribute must
    // hold a different word.
    std::size_t twins = 0;
    for (std::size_t at = model.find("Colour"); at != std::string::npos; at = model.find("Colour", at + 1)) ++twins;
    EXPECT_EQ(twins, 2U) << "the column's attribute and its domain twin";

    Menu(IDM_EXA_EXPORT);
    ChooseFile(Path("SHOP.EXA"));
    const std::string exported = ReadFileText("SHOP.EXA");
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // that the file begins with the constants section.
    EXPECT_EQ(exported.rfind("/BEGIN_TABLE VXTCNST", 0), 0U) << "no header table";
    EXPECT_NE(exported.find("/BEGIN_TABLE VXTEXAT"), std::string::npos);
    EXPECT_EQ(exported.find("VXTEXAV"), std::string::npos);
    // Character 1A hex is the end-of-file mark of DOS text files, and it must be the last byte.
    EXPECT_EQ(exported.back(), '\x1A');
    Exit();
}

// The checks of the definitions dialog, a column attribute's domain twin renamed and deleted with it, and a row that
// Cancel takes back.
TEST_F(AttributesJourney, ChecksDefinitionsAndKeepsTwinsInStep) {
    Start();
    NewPhysicalModel("SQLite");
    Menu(IDM_EXA_ATTRIBUTES);
    JourneyWindow definitions = FindDialog("Extended Attributes Definition");
    definitions.Item(IDC_EXA_DEFS_OBJECT_TYPE).Choose("Column");
    definitions.Press(IDC_NEW);
    definitions.Item(IDC_EXA_DEFS_TYPE).SetText("(color)");
    definitions.Grid().SetCell(0, 0, "Colour");
    definitions.Press(IDC_NEW);
    // Column 1 of row 0: once New has moved on to the next row, the type typed as "(color)" shows
    // in its standard spelling.
    EXPECT_EQ(definitions.Grid().Cell(1, 0), "(Color)");
    // Leaving a name with Enter checks the row.
    definitions.Item(IDC_EXA_DEFS_TYPE).SetText("(String)");
    // Differs from row 0 only in case, so the refusal proves that names are compared without
    // regard to case.
    definitions.Grid().SetCell(0, 1, "colour");
    AnswerBox("An attribute of same name ('colour') already exists");
    // The closing parenthesis is left out, which makes the type malformed. "(KF_Format)" below is
    // well formed but unknown, and has a message of its own.
    definitions.Item(IDC_EXA_DEFS_TYPE).SetText("(Color");
    definitions.Grid().SetCell(0, 1, "Size");
    AnswerBox("The data type is invalid.");
    definitions.Item(IDC_EXA_DEFS_TYPE).SetText("(KF_Format)");
    // The name stays "Size" from the step before; this time it is New that has the row checked,
    // and the refusal keeps the same row current for the next type.
    definitions.Press(IDC_NEW);
    AnswerBox("The standard data type is not known.");
    Screenshot("exattr_journey_definition_refused");
    // Ctrl, which lets the type pass, does not reach the program from a journey; the dialog's own test holds it.
    definitions.Item(IDC_EXA_DEFS_TYPE).SetText("(Integer)");
    definitions.Press(IDC_NEW);
    // A type without parentheses that is not known is not refused but offered for creation, and
    // Yes lets the row pass with it.
    definitions.Item(IDC_EXA_DEFS_TYPE).SetText("CHAR");
    definitions.Grid().SetCell(0, 2, "Width");
    AnswerBox("Data type 'CHAR' does not exist. Do you want to create it ?", IDYES);
    definitions.Ok();

    Menu("File|Save As");
    ChooseFile(Path("TWINS.PDM"));
    std::vector<Row> rows = SectionRows(ReadFileText("TWINS.PDM"), "VXTEXAT");
    std::map<std::string, std::vector<std::string>> kinds;
    // Groups the object types by attribute name in the order of the file. The comparison of the
    // vectors below therefore checks the order of the twins as well as their presence.
    for (const Row& row : rows) kinds[row.at("NAME")].push_back(row.at("TOBJ"));
    EXPECT_EQ(kinds["Colour"], (std::vector<std::string>{"35", "41"})) << "a column's attribute and its domain twin";
    EXPECT_EQ(kinds["Size"].size(), 2U);
    EXPECT_EQ(kinds["Width"].size(), 2U);
    // Each name occurs twice, so these checks run for the attribute and for its twin, and both
    // must have the same type. A name missing from the file would pass here unseen; the checks of
    // kinds above rule that out.
    for (const Row& row : rows) {
        if (row.at("NAME") == "Colour") {
            EXPECT_EQ(row.at("TYPE"), "(Color)");
        }
        if (row.at("NAME") == "Size") {
            EXPECT_EQ(row.at("TYPE"), "(Integer)");
        }
        if (row.at("NAME") == "Width") {
            EXPECT_EQ(row.at("TYPE"), "CHAR");
        }
    }

    // The column attribute renamed, then deleted; a row added, deleted and cancelled.
    Menu(IDM_EXA_ATTRIBUTES);
    definitions = FindDialog("Extended Attributes Definition");
    definitions.Item(IDC_EXA_DEFS_OBJECT_TYPE).Choose("Column");
    // An assertion, because the next step renames whatever stands in row 0, and the checks after
    // it mean nothing if that is another attribute.
    ASSERT_EQ(definitions.Grid().Cell(0, 0), "Colour");
    definitions.Grid().SetCell(0, 0, "Shade");
    definitions.Ok();
    Menu(IDM_SAVE);
    rows = SectionRows(ReadFileText("TWINS.PDM"), "VXTEXAT");
    // A count of 2 shows that the rename reached the twin, and the 0 below that no copy under the
    // former name was left behind.
    EXPECT_EQ(std::ranges::count(Values(rows, "NAME"), "Shade"), 2);
    EXPECT_EQ(std::ranges::count(Values(rows, "NAME"), "Colour"), 0);

    Menu(IDM_EXA_ATTRIBUTES);
    definitions = FindDialog("Extended Attributes Definition");
    definitions.Item(IDC_EXA_DEFS_OBJECT_TYPE).Choose("Column");
    ASSERT_EQ(definitions.Grid().Cell(0, 0), "Shade");
    // Delete works on the current row, so the cell is chosen first.
    definitions.Grid().GoToCell(0, 0);
    definitions.Press(IDC_DELETE);
    // The deletion is accepted here and the dialog opened anew, so that the Cancel further down
    // takes back the row "Passing" and not the deletion of "Shade".
    definitions.Ok();
    Menu(IDM_EXA_ATTRIBUTES);
    definitions = FindDialog("Extended Attributes Definition");
    definitions.Item(IDC_EXA_DEFS_OBJECT_TYPE).Choose("Table");
    definitions.Press(IDC_NEW);
    definitions.Item(IDC_EXA_DEFS_TYPE).SetText("(String)");
    definitions.Grid().SetCell(0, 0, "Passing");  // Enter accepts the row, which makes its attribute.
    definitions.Grid().GoToCell(0, 0);
    definitions.Press(IDC_DELETE);
    definitions.Press(IDCANCEL);
    AnswerBox("cancel all the changes", IDYES);
    // The dialog closes only after the answer has been handled, and the Save command must not be
    // sent while it is still up.
    WaitUntil("the definitions to close", [&] { return !IsWindow(definitions.Handle()); });
    Menu(IDM_SAVE);
    rows = SectionRows(ReadFileText("TWINS.PDM"), "VXTEXAT");
    // The whole list is compared: "Shade" is gone together with its twin, "Passing" was not kept,
    // and the two attributes left have one row for each of their two object types.
    EXPECT_EQ(Values(rows, "NAME"), (std::vector<std::string>{"Size", "Width", "Size", "Width"}));
    Exit();
}

// The pickers of each kind of value, reached from a table's popup menu and from its dialog; then Close asks, and
// attributes come in from another model and not from a text file.
class PickingJourney : public Journey {
protected:
    // One point serves to place the table, to open its popup menu and to open its definition, so
    // the table has to stay where it was put.
    static constexpr POINT kTable{300, 200};

    // Needs an open physical model. RED has to hold 255 0 0, the colour that Pick clicks in the
    // Color dialog; with another value the pick would not come back as the constant's name.
    void DefineTableAttributes() {
        Menu(IDM_EXA_CONSTANTS);
        const JourneyWindow constants = FindDialog("Constants Definition");
        constants.Press(IDC_NEW);
        constants.Item(IDC_EXA_CONSTANTS_TYPE).SetText("(Color)");
        constants.Grid().SetCell(0, 0, "RED");
        constants.Grid().SetCell(2, 0, "255 0 0");
        constants.Ok();
        Menu(IDM_EXA_ATTRIBUTES);
        const JourneyWindow definitions = FindDialog("Extended Attributes Definition");
        definitions.Item(IDC_EXA_DEFS_OBJECT_TYPE).Choose("Table");
        int row = 0;
        // Each New adds a row below the last, so row counts along with the attributes and names
        // the row just added.
        for (const auto& [name, type] : kAttributes) {
            definitions.Press(IDC_NEW);
            definitions.Item(IDC_EXA_DEFS_TYPE).SetText(type);
            definitions.Grid().SetCell(0, row++, name);
        }
        Screenshot("exattr_definitions_of_tables");
        definitions.Ok();
    }

    // By the table's popup menu. The menu opens under the pointer, whose stay over its first item would open the
    // Edit submenu: the pointer leaves, and Left closes that submenu if it opened.
    void OpenTableValues() const {
        View().RightClick(kTable);
        View().MoveMouse({kTable.x + 300, kTable.y + 400});
        PressKey(VK_LEFT);
        ChooseFromPopup("Extended Attributes");
    }

    // Presses "..." on the row, which the grid sorts by name, and answers the picker; gives the value that it wrote.
    std::string Pick(const JourneyWindow& values, int row) {
        values.Grid().GoToCell(0, row);
        values.Press(IDC_EXA_VALUES_PICK);
        // The name is read from the grid because the row number says nothing about the place in
        // kAttributes, which is not sorted by name.
        const std::string name = values.Grid().Cell(0, row);
        // The projection turns each name into a std::string, so that text is compared.
        const auto found =
            std::ranges::find(kAttributes, name, [](const auto& attribute) { return std::string(attribute.first); });
        // A name not in the table gives an empty type. That falls through to the last branch,
        // where the wait for the Fonts dialog then fails the test if another picker, or none, has
        // opened.
        const std::string type = found == std::end(kAttributes) ? "" : found->second;
        if (type == "(Color)") {
            const JourneyWindow colours = FindDialog("Color");
            Screenshot("exattr_pick_color");
            POINT red = kRedSwatch;
            // The swatch is given in screen coordinates and Click takes those of the window, so
            // the point is converted in place. It hits red only while the Color dialog opens at
            // the same place on the screen.
            ScreenToClient(colours.Handle(), &red);
            colours.Click(red);
            colours.Ok();
        } else if (type == "(File)") {
            // The test must have written NOTES.TXT before it picks a value for "Notes".
            ChooseFile(Path("NOTES.TXT"));
        } else if (type == "(Path)") {
            const JourneyWindow folders = FindDialog("Choose a Directory");
            Screenshot("exattr_pick_path");
            folders.Ok();
        } else {
            // "(Font)", "(FontSize)" and "(FontStyle)" share this dialog; they differ in the part
            // of the choice that is written as the value.
            const JourneyWindow fonts = FindDialog("Fonts");
            if (type == "(Font)") Screenshot("exattr_pick_font");
            fonts.Ok();
        }
        // Read after the picker has been answered, from the field of the current row, which is
        // still the row chosen at the start.
        return values.Item(IDC_EXA_VALUES_VALUE).Text();
    }

    // On the screen: the basic colour red of the Color dialog, as it opens over the values.
    static constexpr POINT kRedSwatch{455, 302};
    static constexpr std::pair<const char*, const char*> kAttributes[] = {
        {"Ink", "(Color)"},       {"Face", "(Font)"},  {"Size", "(FontSize)"},
        {"Style", "(FontStyle)"}, {"Notes", "(File)"}, {"Folder", "(Path)"},
    };
};

TEST_F(PickingJourney, PicksEveryKindOfValueForATable) {
    Start();
    NewPhysicalModel("SQLite");
    // Serves twice: as the file picked for "Notes", and at the end as a file that the import of
    // attributes must refuse.
    WriteFileText("NOTES.TXT", "not attributes\r\n");
    DefineTableAttributes();
    ChooseTool(IDB_TOOL_TABLE);
    View().Click(kTable);
    JourneyWindow table = Define(kTable, "Table Definition");
    table.Item(IDC_TABLE_NAME).SetText("Shelf");
    table.Press(IDC_CODE_FROM_NAME);
    table.Ok();
    ChooseTool(IDB_TOOL_POINTER);

    OpenTableValues();
    JourneyWindow values = FindDialog("Extended Attributes Values");
    // Opened from a table, the dialog is bound to that table, so neither the object type nor the
    // object can be changed.
    EXPECT_FALSE(values.Item(IDC_EXA_VALUES_OBJECT_TYPE).IsEnabled());
    EXPECT_FALSE(values.Item(IDC_EXA_VALUES_OBJECT).IsEnabled());
    std::map<std::string, std::string> picked;
    // The right side of an assignment is evaluated first, so the key is read when the picker has
    // already closed. The picks change values and no names, so the sorted rows stay in place and
    // the key is still the right one.
    for (int row = 0; row < std::ssize(kAttributes); ++row) picked[values.Grid().Cell(0, row)] = Pick(values, row);
    Screenshot("exattr_values_picked");
    EXPECT_EQ(picked["Ink"], "RED") << "the constant that holds the colour picked";
    for (const auto& [name, value] : picked) EXPECT_FALSE(value.empty()) << name;
    EXPECT_TRUE(picked["Notes"].ends_with("NOTES.TXT")) << picked["Notes"];
    values.Ok();

    table = Define(kTable, "Table Definition");
    table.Press(IDC_EXTENDED);
    values = FindDialog("Extended Attributes Values");
    EXPECT_FALSE(values.Item(IDC_EXA_VALUES_OBJECT).IsEnabled());
    // Sorted by name the rows are Face, Folder, Ink, Notes, Size, Style, so row 2 is "Ink",
    // although it stands first in kAttributes.
    values.Grid().GoToCell(0, 2);
    EXPECT_EQ(values.Item(IDC_EXA_VALUES_VALUE).Text(), "RED") << "Ink, the third by name";
    Screenshot("exattr_values_from_table_dialog");
    values.Cancel();  // Nothing was changed, so nothing is asked.
    table.Cancel();

    // The tables that hold an attribute (215), and the default file (214).
    Menu(IDM_EXA_ATTRIBUTES);
    const JourneyWindow definitions = FindDialog("Extended Attributes Definition");
    definitions.Item(IDC_EXA_DEFS_OBJECT_TYPE).Choose("Table");
    definitions.Grid().GoToCell(0, 2);
    definitions.Press(IDC_EXA_DEFS_REFERENCES);
    const JourneyWindow holders = FindDialog("Objects List");
    Screenshot("exattr_objects_list");
    holders.Ok();
    definitions.Cancel();
    Menu(IDM_EXA_DEFAULTS);
    const JourneyWindow defaultFile = FindDialog("Default Extended Attributes");
    // Nothing in this test writes SHOP.EXA; the path is typed for the picture and dropped again by
    // Cancel.
    defaultFile.Item(IDC_EXA_DEFAULT_PATH).SetText(Path("SHOP.EXA"));
    Screenshot("exattr_default_file");
    defaultFile.Cancel();

    Menu("File|Close");
    // Cancel keeps the model open, which the Save As that follows depends on.
    AnswerBox("save", IDCANCEL);
    Menu("File|Save As");
    ChooseFile(Path("SHELF.PDM"));
    const std::string model = ReadFileText("SHELF.PDM");
    for (const auto& [name, value] : picked) EXPECT_NE(model.find(value), std::string::npos) << name << " " << value;

    // Another model holds RED with another value.
    Menu(IDM_EXA_CONSTANTS);
    const JourneyWindow constants = FindDialog("Constants Definition");
    // Changed after the save, so the open model now has 200 0 0 while SHELF.PDM still has 255 0 0.
    // Importing that file then meets a constant of the same name with a different value, and the
    // program has to ask.
    constants.Grid().SetCell(2, 0, "200 0 0");
    constants.Ok();
    Menu(IDM_EXA_IMPORT);
    ChooseFile(Path("SHELF.PDM"));
    AnswerBox("replace its old value '200 0 0' by the new value '255 0 0'", IDYES);
    AnswerBox("have been successfully imported");
    Menu(IDM_EXA_IMPORT);
    ChooseFile(Path("NOTES.TXT"));
    AnswerBox("Can not import attributes.");
    Menu(IDM_EXA_CONSTANTS);
    // The value taken from the file has replaced the one typed, and the refused import of the text
    // file has not disturbed it.
    EXPECT_EQ(FindDialog("Constants Definition").Grid().Cell(2, 0), "255 0 0");
    FindDialog("Constants Definition").Cancel();
    Menu("File|Exit");
    // The import changed the model after its last save, so leaving asks. No drops the changes, and
    // the program must still end with code 0.
    AnswerBox("save", IDNO);
    EXPECT_EQ(WaitForExit(), 0U);
}

// A value typed as a constant's value becomes the constant's name; the constant's renames, an exchange of names and its
// deletion carry the value along; a reserved constant keeps its name unless Ctrl is held.
TEST_F(PickingJourney, ConstantsCarryTheValuesThatNameThem) {
    Start();
    NewPhysicalModel("SQLite");
    Menu(IDM_EXA_CONSTANTS);
    JourneyWindow constants = FindDialog("Constants Definition");
    // The first entry fixes the tuple's type, and the plain list after it is converted to that
    // type. Rows are given explicitly because SetCell needs the row that New has just added.
    for (const auto& [row, name, value] : {std::tuple{0, "RED", "255 0 0"}, {1, "GREEN", "0 255 0"}}) {
        constants.Press(IDC_NEW);
        constants.Item(IDC_EXA_CONSTANTS_TYPE).SetText("(Color)");
        constants.Grid().SetCell(0, row, name);
        constants.Grid().SetCell(2, row, value);
    }
    constants.Ok();
    Menu(IDM_EXA_ATTRIBUTES);
    const JourneyWindow definitions = FindDialog("Extended Attributes Definition");
    definitions.Item(IDC_EXA_DEFS_OBJECT_TYPE).Choose("Table");
    definitions.Press(IDC_NEW);
    definitions.Item(IDC_EXA_DEFS_TYPE).SetText("(Color)");
    definitions.Grid().SetCell(0, 0, "Ink");
    definitions.Ok();
    ChooseTool(IDB_TOOL_TABLE);
    View().Click(kTable);
    ChooseTool(IDB_TOOL_POINTER);

    OpenTableValues();
    JourneyWindow values = FindDialog("Extended Attributes Values");
    values.Grid().GoToCell(0, 0);
    values.Item(IDC_EXA_VALUES_VALUE_LIST).SetText("255 0 0");
    // Questions come up before the window closes, so the button is pressed on its own and the
    // closing awaited once they are answered.
    values.Press(IDOK);
    AnswerBox("Do you want to replace the value '255 0 0' by an existing constant ?", IDYES);
    const JourneyWindow chooser = FindDialog("Choose a Constant");
    Screenshot("exattr_journey_choose_constant");
    EXPECT_EQ(chooser.Item(IDC_EXA_CHOOSE_LIST).Choices().size(), 1U) << "RED alone holds the value";
    chooser.Ok();
    WaitUntil("the values to close", [&] { return !IsWindow(values.Handle()); });
    Menu("File|Save As");
    ChooseFile(Path("INK.PDM"));
    // Saves the model and reads back its one stored value. With any other number of rows the
    // result is a text such as "0 values", so a failed comparison shows what was found. The save
    // is also what brings the file up to date for constantsStored.
    const auto storedValue = [&] {
        Menu(IDM_SAVE);
        const std::vector<Row> rows = SectionRows(ReadFileText("INK.PDM"), "VXTEXAV");
        return rows.size() == 1 ? rows[0].at("VALE") : std::to_string(rows.size()) + " values";
    };
    EXPECT_EQ(storedValue(), "RED");

    // RED and GREEN exchange names through a third one; the value names the constant that holds 255 0 0.
    Menu(IDM_EXA_CONSTANTS);
    constants = FindDialog("Constants Definition");
    // Entered as RED, GREEN, but sorted by name when the dialog opens again. The renames below go
    // by row, so they need this order.
    ASSERT_EQ(constants.Grid().Column(0), (std::vector<std::string>{"GREEN", "RED"}));
    // Row 1 goes from RED to TEMP, row 0 from GREEN to RED, then row 1 from TEMP to GREEN; at no
    // step do two constants have the same name.
    constants.Grid().SetCell(0, 1, "TEMP");
    constants.Grid().SetCell(0, 0, "RED");
    constants.Grid().SetCell(0, 1, "GREEN");
    // The rows keep their places while the dialog is open, so RED now stands above GREEN. The
    // values have not moved: row 1 still holds 255 0 0 and is now GREEN.
    EXPECT_EQ(constants.Grid().Column(0), (std::vector<std::string>{"RED", "GREEN"}));
    EXPECT_EQ(constants.Grid().Column(2), (std::vector<std::string>{"0 255 0", "255 0 0"}));
    constants.Ok();
    // The attribute follows the constant and not the name: it was RED for 255 0 0, and the
    // constant with that value is now GREEN.
    EXPECT_EQ(storedValue(), "GREEN");
    using Constants = std::vector<std::pair<std::string, std::string>>;
    // Reads the file as last saved and does not save itself, so storedValue or the Save command
    // must come before it. A reserved constant gets a suffix, as in "BLUE reserved", and sorting
    // makes the comparison independent of the order in the file.
    const auto constantsStored = [&] {
        Constants stored;
        for (const Row& row : SectionRows(ReadFileText("INK.PDM"), "VXTCNST")) {
            stored.emplace_back(StrCat(row.at("NAME"), row.at("RSRV") == "1" ? " reserved" : ""), row.at("VALE"));
        }
        std::ranges::sort(stored);
        return stored;
    };
    EXPECT_EQ(constantsStored(), (Constants{{"GREEN", "255 0 0"}, {"RED", "0 255 0"}}));

    Menu(IDM_EXA_CONSTANTS);
    constants = FindDialog("Constants Definition");
    // Sorted anew on opening, GREEN is back in row 0, now with 255 0 0. It is the constant that
    // the stored value names, so its rename must show in the value.
    ASSERT_EQ(constants.Grid().Cell(2, 0), "255 0 0");
    constants.Grid().SetCell(0, 0, "ROUGE");
    constants.Ok();
    EXPECT_EQ(storedValue(), "ROUGE");
    Menu(IDM_EXA_CONSTANTS);
    constants = FindDialog("Constants Definition");
    // RED sorts before ROUGE, which puts the constant to delete in row 1.
    ASSERT_EQ(constants.Grid().Cell(0, 1), "ROUGE");
    constants.Grid().GoToCell(0, 1);
    constants.Press(IDC_DELETE);
    constants.Ok();
    // With its constant deleted, the attribute gets the plain value that the constant stood for,
    // so the colour is not lost.
    EXPECT_EQ(storedValue(), "255 0 0");

    // A constant reserved by an attribute file keeps its name. Ctrl, which lifts that, does not reach the program from
    // a journey; the dialog's own test holds it.
    Menu(IDM_EXA_CONSTANTS);
    constants = FindDialog("Constants Definition");
    constants.Press(IDC_NEW);
    constants.Item(IDC_EXA_CONSTANTS_TYPE).SetText("(Color)");
    // RED is the one constant left and takes row 0, so the new one is row 1.
    constants.Grid().SetCell(0, 1, "BLUE");
    constants.Grid().SetCell(2, 1, "0 0 255");
    constants.Ok();
    Menu(IDM_EXA_EXPORT);
    ChooseFile(Path("BLUE.EXA"));
    std::string exported = ReadFileText("BLUE.EXA");
    // The line feed before and the carriage return after make this match a whole line, not a
    // longer name that contains BLUE.
    std::size_t reserved = exported.find("\nBLUE\r");
    ASSERT_NE(reserved, std::string::npos);
    // Starts at the line feed before BLUE. The first step reaches the end of the name's line, the
    // second and third the ends of the next two, so the character after it begins the third line
    // below the name. A change to the columns of this section would shift that line.
    for (int line = 0; line < 3; ++line) reserved = exported.find('\n', reserved + 1);
    ASSERT_EQ(exported[reserved + 1], '0') << "RSRV";
    // One digit replaces another, so the length of the file and all other positions stay the same.
    exported[reserved + 1] = '1';
    WriteFileText("BLUE.EXA", exported);
    // BLUE is already in the model with the same value, so no question about replacing it comes
    // up; the import changes its reserved mark.
    Menu(IDM_EXA_IMPORT);
    ChooseFile(Path("BLUE.EXA"));
    AnswerBox("have been successfully imported");
    Menu(IDM_EXA_CONSTANTS);
    constants = FindDialog("Constants Definition");
    ASSERT_EQ(constants.Grid().Cell(0, 0), "BLUE");
    constants.Grid().SetCell(0, 0, "AZURE");  // Enter checks the row.
    AnswerBox("The reserved constant name should not be modified.");
    constants.Press(IDCANCEL);
    AnswerBox("cancel all the changes", IDYES);
    WaitUntil("the constants to close", [&] { return !IsWindow(constants.Handle()); });
    Menu(IDM_SAVE);
    // The refused name AZURE is absent, the mark from the file has stayed, and the deleted ROUGE
    // has not come back.
    EXPECT_EQ(constantsStored(), (Constants{{"BLUE reserved", "0 0 255"}, {"RED", "0 255 0"}}));
    Exit();
}

// On the sample: a domain's value reaches its columns, which the objects list shows with their tables; Default removes
// a stored value, Cancel stores no placeholder, and a default changed in between reaches the rows left alone. Then the
// attributes travel to other models, by import and as the default file of new ones.
class SampleAttributesJourney : public Journey {
protected:
    // Opens the values of the domain through the Extended button of the list of domains.
    JourneyWindow OpenDomainValues(JourneyWindow& domains, std::string_view domain) const {
        // The list of domains stays open beneath the values. It is handed back through the
        // reference so that the caller can close it after them.
        Menu(IDM_PDM_DOMAIN_LIST);
        domains = FindDialog("List of Domains");
        const std::vector<std::string> names = domains.Grid().Column(0);
        const auto found = std::ranges::find(names, domain);
        // A fatal assertion returns without a value, which a function with a result can't do, so
        // the failure is recorded and the code runs on.
        if (found == names.end()) ADD_FAILURE() << "no domain " << domain;
        domains.Grid().GoToCell(0, static_cast<int>(found - names.begin()));
        domains.Press(IDC_EXTENDED);
        return FindDialog("Extended Attributes Values");
    }

    // Saves first, so the rows show the model as it is now. The model must already have been saved
    // as SHOP.PDM, the file that is read.
    std::vector<Row> StoredValues() {
        Menu(IDM_SAVE);
        return SectionRows(ReadFileText("SHOP.PDM"), "VXTEXAV");
    }
};

TEST_F(SampleAttributesJourney, DomainsPassValuesOnAndAttributesTravel) {
    Start(CopyIn("data/samples/BOOKSHOP.PDM"));
    Menu(IDM_EXA_CONSTANTS);
    const JourneyWindow constants = FindDialog("Constants Definition");
    constants.Press(IDC_NEW);
    constants.Item(IDC_EXA_CONSTANTS_TYPE).SetText("(Color)");
    constants.Grid().SetCell(0, 0, "RED");
    constants.Grid().SetCell(2, 0, "255 0 0");
    constants.Ok();
    Menu(IDM_EXA_ATTRIBUTES);
    JourneyWindow definitions = FindDialog("Extended Attributes Definition");
    definitions.Item(IDC_EXA_DEFS_OBJECT_TYPE).Choose("Column");
    for (const auto& [row, name, type] : {std::tuple{0, "Colour", "(Color)"}, {1, "Note", "(String)"}}) {
        definitions.Press(IDC_NEW);
        definitions.Item(IDC_EXA_DEFS_TYPE).SetText(type);
        definitions.Grid().SetCell(0, row, name);
    }
    // Goes to the current row, which after the loop is "Note", the last one added; "Colour" gets
    // no default here.
    definitions.Item(IDC_EXA_DEFS_VALUE).SetText("none");
    definitions.Ok();

    JourneyWindow domains;
    JourneyWindow values = OpenDomainValues(domains, "Identifier");
    EXPECT_FALSE(values.Item(IDC_EXA_VALUES_OBJECT).IsEnabled());
    ASSERT_EQ(values.Grid().Cell(0, 0), "Colour");
    values.Grid().GoToCell(0, 0);
    // No constant has this value, since RED is 255 0 0, so OK does not offer to replace it by one.
    values.Item(IDC_EXA_VALUES_VALUE_LIST).SetText("1 2 3");  // The list of the colour constants.
    values.Press(IDOK);
    // Yes hands the value on to the columns that use the domain, which is why at least two rows
    // are expected in the file.
    AnswerBox("Do you want to modify Columns of domain", IDYES);
    WaitUntil("the values to close", [&] { return !IsWindow(values.Handle()); });
    domains.Ok();
    Menu("File|Save As");
    ChooseFile(Path("SHOP.PDM"));
    const std::vector<Row> propagated = SectionRows(ReadFileText("SHOP.PDM"), "VXTEXAV");
    EXPECT_GE(propagated.size(), 2U) << "the domain's value and its columns'";
    for (const Row& row : propagated) EXPECT_EQ(row.at("VALE"), "1 2 3");

    Menu(IDM_EXA_ATTRIBUTES);
    definitions = FindDialog("Extended Attributes Definition");
    definitions.Item(IDC_EXA_DEFS_OBJECT_TYPE).Choose("Column");
    definitions.Grid().GoToCell(0, 0);
    definitions.Press(IDC_EXA_DEFS_REFERENCES);
    const JourneyWindow holders = FindDialog("Objects List");
    Screenshot("exattr_journey_objects_by_name");
    const std::vector<std::string> byName = holders.Item(IDC_EXA_OBJECTS_LIST).Choices();
    holders.Press(IDC_EXA_OBJECTS_SHOW_CODE);
    Screenshot("exattr_journey_objects_by_code");
    const std::vector<std::string> byCode = holders.Item(IDC_EXA_OBJECTS_LIST).Choices();
    // The stored values are those of the columns and one of the domain itself, and the list shows
    // the columns alone: with 5 values stored it has 4 entries.
    EXPECT_EQ(byCode.size(), propagated.size() - 1);  // Drawn by the program: the pictures show the labels.
    EXPECT_EQ(byName.size(), byCode.size());
    holders.Press(IDC_EXA_OBJECTS_SHOW_NAME);
    holders.Ok();
    definitions.Cancel();

    // A value of an earlier session, read from the file as not new: Default and OK leave it flagged deleted.
    Exit();
    std::string model = ReadFileText("SHOP.PDM");
    const std::size_t data = model.find("/BEGIN_DATA VXTEXAV");
    ASSERT_NE(data, std::string::npos);
    // Overwrites the first line of each record with 2. The new text may differ in length, so the
    // way to the next record is searched from the start of this one after the change. Six line
    // feeds make up a record, so the count has to follow the number of columns in this section.
    for (std::size_t row = model.find('\n', data) + 1; model.compare(row, 4, "/END") != 0;) {
        model.replace(row, model.find('\r', row) - row, "2");
        for (int line = 0; line < 6; ++line) row = model.find('\n', row) + 1;
    }
    WriteFileText("SHOP.PDM", model);
    Start(Path("SHOP.PDM"));
    values = OpenDomainValues(domains, "Identifier");
    values.Grid().GoToCell(0, 0);
    values.Press(IDC_EXA_VALUES_DEFAULT);
    values.Press(IDOK);
    // No leaves the columns' values alone, so just the domain's own row changes its flag.
    AnswerBox("Do you want to modify Columns of domain", IDNO);
    WaitUntil("the values to close", [&] { return !IsWindow(values.Handle()); });
    domains.Ok();
    std::vector<Row> stored = StoredValues();
    // The removed value keeps its row in the file and differs by its flag, so the number of rows
    // is the same as before.
    EXPECT_EQ(stored.size(), propagated.size()) << "a stored value stays";
    EXPECT_EQ(std::ranges::count(Values(stored, "@"), "6"), 1) << "flagged deleted";

    // Cancel stores no placeholder; a default changed through Attributes reaches the rows left alone.
    Menu(IDM_EXA_VALUES);
    values = FindDialog("Extended Attributes Values");
    values.Item(IDC_EXA_VALUES_OBJECT_TYPE).Choose("Column");
    // The attributes are sorted as "Colour", "Note", and the steps below address "Note" as row 1
    // in both dialogs.
    ASSERT_EQ(values.Grid().Cell(0, 1), "Note");
    values.Grid().GoToCell(0, 1);
    EXPECT_EQ(values.Item(IDC_EXA_VALUES_VALUE).Text(), "none");
    values.Press(IDC_EXA_VALUES_ATTRIBUTES);
    definitions = FindDialog("Extended Attributes Definition");
    definitions.Grid().GoToCell(0, 1);
    definitions.Item(IDC_EXA_DEFS_VALUE).SetText("some");
    // The definitions are accepted in their own dialog, over the open values. The Cancel of the
    // values below does not take this back, as the check of "some" in the saved file shows.
    definitions.Ok();
    values.Grid().GoToCell(0, 1);
    EXPECT_EQ(values.Item(IDC_EXA_VALUES_VALUE).Text(), "some");
    Screenshot("exattr_journey_values_after_attributes");
    values.Cancel();
    // Visiting "Note" showed its default without storing it: the number of rows is unchanged, and
    // each still holds 1 2 3. That includes the row flagged deleted, which keeps its value.
    stored = StoredValues();
    EXPECT_EQ(stored.size(), propagated.size());
    for (const Row& row : stored) EXPECT_EQ(row.at("VALE"), "1 2 3");
    // The definition and its twin for domains both have the name "Note", so the loop checks that
    // the new default reached both.
    for (const Row& row : SectionRows(ReadFileText("SHOP.PDM"), "VXTEXAT")) {
        if (row.at("NAME") == "Note") {
            EXPECT_EQ(row.at("VALE"), "some") << row.at("TOBJ");
        }
    }
    Menu(IDM_EXA_EXPORT);
    ChooseFile(Path("SHOP.EXA"));
    Exit();

    // A model file brings its constants and definitions, not its values.
    Start(CopyIn("data/samples/BOOKSHOP.PDM"));
    // The fresh copy of the sample has no RED, so the import goes through without a question about
    // an old value.
    Menu(IDM_EXA_IMPORT);
    ChooseFile(Path("SHOP.PDM"));
    AnswerBox("have been successfully imported");
    Menu("File|Save As");
    ChooseFile(Path("FRESH.PDM"));
    const std::string fresh = ReadFileText("FRESH.PDM");
    EXPECT_EQ(Values(SectionRows(fresh, "VXTCNST"), "NAME"), std::vector<std::string>{"RED"});
    // Two attributes for columns, each with its twin for domains, make four.
    EXPECT_EQ(SectionRows(fresh, "VXTEXAT").size(), 4U) << "Colour and Note, of columns and of domains";
    EXPECT_TRUE(SectionRows(fresh, "VXTEXAV").empty());

    // The default file, and the new models that start with it.
    Menu(IDM_EXA_DEFAULTS);
    JourneyWindow defaults = FindDialog("Default Extended Attributes");
    defaults.Item(IDC_EXA_DEFAULT_PATH).SetText(Path("SHOP.EXA"));
    defaults.Item(IDC_EXA_DEFAULT_USE).Check();
    // Accepting a default file while a model is open also offers to import it into that model, so
    // two boxes are answered before the settings are read.
    defaults.Press(IDOK);
    AnswerBox("Do you want to import the attributes defined in the file", IDYES);
    AnswerBox("have been successfully imported");
    EXPECT_EQ(Setting("PdmExaUseDefFile"), "yes");
    EXPECT_EQ(Setting("PdmExaDefFile"), Path("SHOP.EXA"));
    // The import has changed the model, so it is saved before the program ends.
    Menu(IDM_SAVE);
    Exit();
    Start();
    NewPhysicalModel("SQLite");
    Menu(IDM_EXA_ATTRIBUTES);
    definitions = FindDialog("Extended Attributes Definition");
    definitions.Item(IDC_EXA_DEFS_OBJECT_TYPE).Choose("Column");
    // Nothing was imported by hand into this new model; both attributes came from the default file
    // that the settings name.
    EXPECT_EQ(definitions.Grid().Column(0), (std::vector<std::string>{"Colour", "Note"}));
    definitions.Cancel();
    Menu(IDM_EXA_DEFAULTS);
    defaults = FindDialog("Default Extended Attributes");
    defaults.Item(IDC_EXA_DEFAULT_PATH).SetText("");
    defaults.Ok();
    // Only the path was emptied and the check box left as it was: without a path the use of a
    // default file is switched off.
    EXPECT_EQ(Setting("PdmExaUseDefFile"), "no");
    Kill();
}

}  // namespace
}  // namespace qv
