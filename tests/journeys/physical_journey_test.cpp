/*
 * Draws two tables and a reference with the mouse, saves and archives the model, then restarts the
 * program and checks what came back. The first half sets everything that the second half reads:
 * key columns, a typed column type, the cascade rule and the key indicators. Symbols are found
 * again by fixed points in the view, so the drawing steps and the later checks share the same
 * constants.
 */
#include "windows/pdm/dialog_ids.h"
#include "windows/pdm/editor_ids.h"
#include "windows/shell/dialog_ids.h"
#include "windows/shell/frame_ids.h"
#include "windows/support/journey.h"

namespace qv {
namespace {

using Texts = std::vector<std::string>;

// Places in the view.
constexpr POINT kCustomer{400, 150};
constexpr POINT kOrders{800, 150};
// Halfway between the two tables, x = (400 + 800) / 2 = 600 at the same height, so a click here
// meets the line of the reference.
constexpr POINT kConnector{600, 150};
constexpr POINT kBackground{600, 480};
constexpr int kTypeCell = 2;  // Of the grid of columns.

class PhysicalJourney : public Journey {
protected:
    // The first column is the key; the last one's type, when given, is typed into its cell of the grid.
    void DrawTable(POINT place, const char* name, std::initializer_list<const char*> columns,
                   std::string_view lastType = {}) {
        ChooseTool(IDB_TOOL_TABLE);
        View().Click(place);
        const JourneyWindow table = Define(place, "Table Definition");
        table.Item(IDC_TABLE_NAME).SetText(name);
        // The codes come from the names typed above and are what later checks look for, such as
        // CUSTOMER in the archive.
        table.Press(IDC_CODE_FROM_NAME);
        table.Press(IDC_TABLE_COLUMNS);
        const JourneyWindow list = FindDialog("Columns of Table");
        for (const char* column : columns) {
            list.Press(IDC_NEW);
            TypeText(column);
            // Compares pointers, not text, to recognise the first column. Names in one list must
            // therefore differ, since equal literals may share an address.
            if (column == *columns.begin()) list.Item(IDC_COLUMNS_PRIMARY).Check();
        }
        if (!lastType.empty()) {
            // Rows count from zero: with the columns Id and Name the size is 2, so the type goes
            // into row 1.
            list.Grid().SetCell(kTypeCell, static_cast<int>(columns.size()) - 1, lastType);
            Screenshot("pdm_column_type_typed");
        }
        list.Ok();
        table.Ok();
    }
};

TEST_F(PhysicalJourney, DrawsDefinesSavesAndReopensAModel) {
    Start();
    {
        // The block limits the held Shift to this one command; the target dialog is handled after
        // it.
        const HeldKey shift(VK_SHIFT);
        Menu(IDM_NEW);
    }
    const JourneyWindow target = FindDialog("Choose the Target Database");
    Screenshot("pdm_target");
    target.Ok();
    Menu(IDM_AUTO_MIGRATE);
    // Checked again after the restart, so this setting must outlast the program's exit.
    Menu(IDM_SHOW_KEY_INDICATORS);

    DrawTable(kCustomer, "Customer", {"Id", "Name"}, "varchar(40)");
    DrawTable(kOrders, "Orders", {"Num", "Day"});
    ChooseTool(IDB_TOOL_REFERENCE);
    // The drag runs from child to parent: the list of references later shows ORDERS as the child,
    // and ORDERS gets the foreign key index.
    View().Drag(kOrders, kCustomer);
    const JourneyWindow reference = Define(kConnector, "Reference Definition");
    reference.Press(IDC_REFERENCE_INTEGRITY);
    const JourneyWindow integrity = FindDialog("Referential Integrity");
    integrity.Item(IDC_DELETE_CASCADE).Click();
    integrity.Ok();
    reference.Ok();

    Menu(IDM_REBUILD_INDEXES);
    AnswerBox("rebuild Indexes", IDYES);
    AnswerBox("successfully");
    Menu(IDM_MODEL_DEFINITION);
    const JourneyWindow model = FindDialog("Model Definition");
    model.Item(IDC_PDM_MODEL_NAME).SetText("Shop");
    Screenshot("pdm_model");
    model.Ok();
    Menu(IDM_SAVE);
    ChooseFile(Path("SHOP.PDM"));
    Menu(IDM_ARCHIVE_MODEL);
    ChooseFile(Path("SHOP.APM"));
    Menu("File|Exit");
    AnswerBox("save", IDYES);
    EXPECT_EQ(WaitForExit(), 0u);
    EXPECT_NE(ReadFileText("SHOP.APM").find("CUSTOMER"), std::string::npos);

    Start(Path("SHOP.PDM"));
    EXPECT_TRUE(MenuItem(IDM_SHOW_KEY_INDICATORS).checked);
    Menu(IDM_INDEX_LIST);
    const JourneyWindow indexes = FindDialog("List of Indexes");
    Texts codes = indexes.Grid().Column(0);
    // Sorted so that the check depends on which indexes exist, not on the order of the grid.
    std::ranges::sort(codes);
    EXPECT_EQ(codes, (Texts{"CUSTOMER_PK", "ORDERS_FK1", "ORDERS_PK"}));
    indexes.Cancel();
    Menu(IDM_REFERENCE_LIST);
    const JourneyWindow references = FindDialog("List of References");
    EXPECT_EQ(references.Item(IDC_REFERENCES_CHILD).Text(), "ORDERS");
    references.Press(IDC_REFERENCES_INTEGRITY);
    EXPECT_TRUE(FindDialog("Referential Integrity").Item(IDC_DELETE_CASCADE).IsChecked());
    FindDialog("Referential Integrity").Cancel();
    references.Cancel();
    View().Click(kBackground);  // A key held before the pointer's first visit does not reach the program.
    {
        const HeldKey control(VK_CONTROL);
        View().RightClick(kBackground);
    }
    Screenshot("pdm_window");
    ChooseFromPopup("Check Model");
    EXPECT_NE(MessagesText().find("Model correct"), std::string::npos);

    const JourneyWindow table = Define(kCustomer, "Table Definition");
    table.Press(IDC_TABLE_COLUMNS);
    const JourneyWindow columns = FindDialog("Columns of Table");
    columns.Grid().GoToCell(0, 1);
    EXPECT_EQ(columns.Grid().Cell(kTypeCell, 1), "varchar(40)");
    // The length is never typed by itself; it is read out of the type varchar(40).
    EXPECT_EQ(columns.Item(IDC_COLUMNS_LENGTH).Text(), "40");
    columns.Cancel();
    table.Cancel();
}

}  // namespace
}  // namespace qv
