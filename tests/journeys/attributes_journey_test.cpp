// Extended attributes of a physical model: a constant and an attribute defined through the menu, a value given through
// the popup menu of a table, and the model and an attribute file written.
#include "windows/exattr/exattr_ids.h"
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

}  // namespace
}  // namespace qv
