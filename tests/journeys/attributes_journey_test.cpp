// Extended attributes of a physical model: a constant and an attribute defined through the menu, a value given through
// the popup menu of a table, and the model and an attribute file written.
#include <map>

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

TEST_F(AttributesJourney, DefinesConstantsAttributesAndValuesAndWritesThem) {
    Start();
    {
        const HeldKey shift(VK_SHIFT);
        Menu(IDM_NEW);
    }
    FindDialog("Choose the Target Database").Ok();

    Menu(IDM_EXA_CONSTANTS);
    const JourneyWindow constants = FindDialog("Constants Definition");
    constants.Press(IDC_NEW);
    constants.Item(IDC_EXA_CONSTANTS_TYPE).SetText("(color)");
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
    std::size_t twins = 0;
    for (std::size_t at = model.find("Colour"); at != std::string::npos; at = model.find("Colour", at + 1)) ++twins;
    EXPECT_EQ(twins, 2U) << "the column's attribute and its domain twin";

    Menu(IDM_EXA_EXPORT);
    ChooseFile(Path("SHOP.EXA"));
    const std::string exported = ReadFileText("SHOP.EXA");
    EXPECT_EQ(exported.rfind("/BEGIN_TABLE VXTCNST", 0), 0U) << "no header table";
    EXPECT_NE(exported.find("/BEGIN_TABLE VXTEXAT"), std::string::npos);
    EXPECT_EQ(exported.find("VXTEXAV"), std::string::npos);
    EXPECT_EQ(exported.back(), '\x1A');
    Exit();
}

// The pickers of each kind of value, reached from a table's popup menu and from its dialog; then Close asks, and
// attributes come in from another model and not from a text file.
class PickingJourney : public Journey {
protected:
    static constexpr POINT kTable{300, 200};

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
        const std::string name = values.Grid().Cell(0, row);
        const auto found =
            std::ranges::find(kAttributes, name, [](const auto& attribute) { return std::string(attribute.first); });
        const std::string type = found == std::end(kAttributes) ? "" : found->second;
        if (type == "(Color)") {
            const JourneyWindow colours = FindDialog("Color");
            Screenshot("exattr_pick_color");
            POINT red = kRedSwatch;
            ScreenToClient(colours.Handle(), &red);
            colours.Click(red);
            colours.Ok();
        } else if (type == "(File)") {
            ChooseFile(Path("NOTES.TXT"));
        } else if (type == "(Path)") {
            const JourneyWindow folders = FindDialog("Choose a Directory");
            Screenshot("exattr_pick_path");
            folders.Ok();
        } else {
            const JourneyWindow fonts = FindDialog("Fonts");
            if (type == "(Font)") Screenshot("exattr_pick_font");
            fonts.Ok();
        }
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
    EXPECT_FALSE(values.Item(IDC_EXA_VALUES_OBJECT_TYPE).IsEnabled());
    EXPECT_FALSE(values.Item(IDC_EXA_VALUES_OBJECT).IsEnabled());
    std::map<std::string, std::string> picked;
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
    defaultFile.Item(IDC_EXA_DEFAULT_PATH).SetText(Path("SHOP.EXA"));
    Screenshot("exattr_default_file");
    defaultFile.Cancel();

    Menu("File|Close");
    AnswerBox("save", IDCANCEL);
    Menu("File|Save As");
    ChooseFile(Path("SHELF.PDM"));
    const std::string model = ReadFileText("SHELF.PDM");
    for (const auto& [name, value] : picked) EXPECT_NE(model.find(value), std::string::npos) << name << " " << value;

    // Another model holds RED with another value.
    Menu(IDM_EXA_CONSTANTS);
    const JourneyWindow constants = FindDialog("Constants Definition");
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
    EXPECT_EQ(FindDialog("Constants Definition").Grid().Cell(2, 0), "255 0 0");
    FindDialog("Constants Definition").Cancel();
    Menu("File|Exit");
    AnswerBox("save", IDNO);
    EXPECT_EQ(WaitForExit(), 0U);
}

}  // namespace
}  // namespace qv
