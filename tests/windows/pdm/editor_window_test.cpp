// Cut, Copy, Paste and Merge in the window of a physical model.
#include <dlgs.h>

#include "engine/diagram/symbols/object_symbols.h"
#include "support/definitions.h"
#include "support/pdm_document.h"
#include "windows/diagram/editor_ids.h"
#include "windows/gdi/system_fonts.h"
#include "windows/modelkit/model_ids.h"
#include "windows/pdm/dialog_ids.h"
#include "windows/pdm/editor.h"
#include "windows/shell/list_ids.h"
#include "windows/support/dialog_driver.h"

namespace qv {
namespace {

constexpr std::string_view kOtherFile = R"(C:\other.pdm)";

// CUSTOMER is the parent of ORDERS.
class PhysicalWindow : public DialogTest {
protected:
    PhysicalWindow() {
        PdmBuilder db(shop.Root());
        db.Table("CUSTOMER").Key("ID");
        db.Table("ORDERS").Key("NUM");
        db.Reference("CUSTOMER", "ORDERS");
        shop.PlaceMissingSymbols(true);
    }
    ~PhysicalWindow() override {
        for (PdmEditorState* window : windows) window->Close();
    }

    PdmEditorState& NewWindow() {
        OnDialog([](DialogDriver& dialog) {
            dialog.Choose(IDC_TARGET_DBMS, "SQLite");
            dialog.Click(IDOK);
        });
        auto& window = static_cast<PdmEditorState&>(*KitNewModelWindow(PdmEditorState::kDocOps));
        windows.push_back(&window);
        return window;
    }
    static void Run(const PdmEditorState& window, int command) {
        SendMessageA(window.Window(), WM_COMMAND, command, 0);
    }
    static PdmBuilder Db(const PdmEditorState& window) { return PdmBuilder(window.Root()); }
    // "CUSTOMER>ORDERS ID=ID", or nothing.
    static std::string ReferenceOf(const PdmEditorState& window, std::string_view child) {
        const PdmReference* reference = Db(window).Table(child)->ReferencesAsChild().First();
        return reference ? PdmDescribe(*reference) : "";
    }
    static std::string Tables(const PdmEditorState& window) {
        return PdmCodesOf(ObjListOfClass<PdmTable>(MdlList(window.Root())));
    }
    static void Select(const PdmEditorState& window, std::string_view table) {
        GedDeselectAll(window.Document());
        GrpSelect({ObjFindSymbol(Db(window).Table(table), window.Root())});
    }

    // Before the first window.
    bool Start() {
        InstallDefinitions(host);
        return DspInit() && FntStartup() && PdmRegisterEditorClass();
    }

    bool started = Start();
    std::vector<PdmEditorState*> windows;
    PdmEditorState& shop = NewWindow();
};

TEST_F(PhysicalWindow, PastedTablesKeepTheirReferenceAndTakeFreeCodes) {
    Run(shop, IDM_SELECT_ALL);
    Run(shop, IDM_COPY);
    PdmEditorState& other = NewWindow();
    Run(other, IDM_PASTE);
    EXPECT_EQ(Tables(other), "CUSTOMER ORDERS");
    EXPECT_EQ(ReferenceOf(other, "ORDERS"), "CUSTOMER>ORDERS ID=ID");
    EXPECT_EQ(other.Document().graph.ChildCount(), 3U);

    Run(shop, IDM_PASTE);
    EXPECT_EQ(Tables(shop), "CUSTOMER ORDERS CUSTOMER2 ORDERS2");
    EXPECT_EQ(ReferenceOf(shop, "ORDERS2"), "CUSTOMER2>ORDERS2 ID=ID");
}

TEST_F(PhysicalWindow, ACutParentGoesWithItsReferenceAndLeavesNoForeignKey) {
    Select(shop, "CUSTOMER");
    OnDialog([](DialogDriver& confirm) { confirm.Click(IDOK); });
    Run(shop, IDM_CUT);
    EXPECT_EQ(Tables(shop), "ORDERS");
    PdmEditorState& other = NewWindow();
    Run(other, IDM_PASTE);
    EXPECT_EQ(Tables(other), "CUSTOMER");
    EXPECT_EQ(Db(other).Describe("CUSTOMER"), "ID<pk>");

    Run(shop, IDM_PASTE);  // Which ends what Undo could have taken back.
    EXPECT_EQ(Tables(shop), "ORDERS CUSTOMER");
    EXPECT_EQ(Db(shop).Describe("ORDERS"), "NUM<pk> ID");
    EXPECT_EQ(ReferenceOf(shop, "ORDERS"), "");
}

// The file has CUSTOMER too, with a label, and a table of its own.
TEST_F(PhysicalWindow, MergeAddsTheTablesOfAFileAndReplacesWhatTheUserAllows) {
    PdmDesk file;
    file.UseSqlite();
    file.db.Table("CUSTOMER").Key("ID")->label = "from the file";
    file.db.Table("LOG").Key("N").Column("NOTE", "varchar(30)");
    file.document.model.path = kOtherFile;
    ASSERT_TRUE(PdmSaveFile(file.document));

    for (const int answer : {IDC_CONFIRM_NO_TO_ALL, IDC_CONFIRM_YES_TO_ALL}) {
        OnDialog([](DialogDriver& chooser) {
            chooser.SetText(edt1, kOtherFile);
            chooser.Click(IDOK);
        });
        OnDialog([answer](DialogDriver& question) { question.Click(answer); });
        Run(shop, IDM_MERGE);
        EXPECT_EQ(Db(shop).Table("CUSTOMER")->label.view(), answer == IDC_CONFIRM_YES_TO_ALL ? "from the file" : "");
    }
    EXPECT_EQ(Tables(shop), "CUSTOMER ORDERS LOG");
    EXPECT_EQ(Db(shop).Describe("LOG"), "N<pk> NOTE");
    EXPECT_EQ(ReferenceOf(shop, "ORDERS"), "CUSTOMER>ORDERS ID=ID");
    EXPECT_TRUE(ObjFindSymbol(Db(shop).Table("LOG"), shop.Root()));
    EXPECT_EQ(TakeBoxes(), BoxIds{});
}

}  // namespace
}  // namespace qv
