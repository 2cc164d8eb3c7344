/*
 * Drives the generator's main dialog on the model of AgnGeneratorDesk and checks three places
 * where its changes can land: the model's attributes, the run's context and the first menu's
 * items. Each test registers what to do with OnDialog and then runs the dialog, which returns true
 * when it was left for the options and false when it was cancelled. Generate switches and added
 * objects act at once, while names and titles wait until they are stored. The last test runs a
 * whole pass with a fake server in place of the real process.
 */
#include "windows/appgen/main_dialog.h"

#include "engine/appgen/attribute_names.h"
#include "engine/appgen/context.h"
#include "engine/appgen/server.h"
#include "engine/core/files.h"
#include "engine/core/scope.h"
#include "engine/devtool/attributes.h"
#include "engine/devtool/texts.h"
#include "engine/pdm/objects.h"
#include "windows/appgen/generator_desk.h"
#include "windows/appgen/generator_ids.h"
#include "windows/appgen/generator_texts.h"
#include "windows/devtool/attribute_dialog_ids.h"
#include "windows/diagram/select_objects_ids.h"
#include "windows/shell/frame_ids.h"
#include "windows/shell/messages_window.h"
#include "windows/support/dialog_driver.h"

namespace qv {
namespace {

using Texts = std::vector<std::string>;

// A generation server that answers every request with a ViewPanel of every column of the model, and notes whether
// the dialog was shown while it worked.
class FakeServer : public AgnServer {
public:
    // The window's handle is held by reference because the server can be made before the test
    // knows the handle; it is read anew at each request.
    FakeServer(const PdmModel& model, HWND& dialog) : model_(model), dialog_(dialog) {}

    // Succeeds without taking the profile, so HasProfile turns true only through ConnectProfile.
    bool Begin(std::optional<std::string_view>) override { return true; }
    bool ConnectProfile(std::string_view profile) override {
        profile_ = profile;
        return true;
    }
    void DisconnectProfile() override { profile_.clear(); }
    bool HasProfile() const override { return !profile_.empty(); }
    const std::string& ProfileName() const override { return profile_; }
    bool SendRequest(std::string_view requestFile) override {
        // Noted before any other work, so the list has one entry for each request, even for one
        // that fails.
        dialogShown.push_back(IsWindowVisible(dialog_) != FALSE);
        const std::string request = FilLoadFile(requestFile).value_or("");
        std::string columns;
        for (const PdmTable& table : MdlListOfClass<PdmTable>(model_)) {
            for (const PdmColumn& column : table.Columns()) {
                // For the column ID of CUSTOMER this adds column=(name="customer_id"
                // dbname="CUSTOMER.ID"), the form the real server's answer has too.
                columns += StrCat(" column=(name=\"", StrToLower(StrCat(table.Code(), "_", column.Code())),
                                  "\" dbname=\"", table.Code(), ".", column.Code(), "\")");
            }
        }
        // The answer overwrites the request file. The statement is what follows the first line: in
        // "grid\r\nselect ..." the break is found at 4, so the copy starts at 6. The request must
        // therefore have a first line that ends in CR LF.
        return FilSaveFile(requestFile,
                           StrCat("release 4;\r\nviewpanel(select=\"", request.substr(request.find("\r\n") + 2),
                                  "\" presentation=grid", columns, ")\r\n"));
    }
    void Close() override {}
    void SetCancelCheck(std::function<bool()>) override {}

    std::vector<bool> dialogShown;

private:
    // Both references belong to the test, which has to keep the model and the handle alive as long
    // as the server.
    const PdmModel& model_;
    HWND& dialog_;
    std::string profile_;
};

class AgnMainDialog : public AgnGeneratorDesk {
protected:
    // The values are the grid's column numbers. Within this fixture kWindow is thus column 0 and
    // hides the base's kWindow, a library entry type.
    enum { kWindow, kTitle, kClass, kObject, kGenerate };  // As the grid shows them.

    // The first menu as its template would give it: one top-level item, under which the windows go.
    static void GiveMenu(AgnContext& context) {
        // Needs a prepared context. Item 0 is the root and has no parent; the "&Windows" item
        // keeps the default parent, which is that root.
        AgnMenuRecord& menu = context.FirstMenu();
        menu.generate = true;
        menu.items = {AgnMenuItem{.parent = -1}, AgnMenuItem{.origin = AgnMenuOrigin::Script, .text = "&Windows"}};
    }
    static Texts MenuWindows(AgnContext& context) {
        Texts windows;
        for (const AgnMenuItem& item : context.FirstMenu().items) {
            // The root and the script's items name no window and are left out. The window of
            // ORDERS gives "w_ORDERS &ORDERS".
            if (!std::string_view(item.window).empty()) windows.push_back(StrCat(item.window, " ", item.text));
        }
        return windows;
    }
};

TEST_F(AgnMainDialog, RenamesAndRetitlesWindowsAndStoresThemOnTheWayToTheOptions) {
    AgnContext& context = Prepare();
    // The steps are registered first, because AgnRunMainDialog does not return until the dialog
    // has closed.
    OnDialog([&](DialogDriver& dialog) {
        EXPECT_EQ(dialog.Column(IDC_AGN_MAIN_WINDOWS, kWindow),
                  (Texts{"w_CUSTOMER", "w_ORDERS", "w_V_ORDERS", "w_FK_ORDERS_CUSTOMER"}));
        EXPECT_EQ(dialog.Column(IDC_AGN_MAIN_WINDOWS, kClass), (Texts{"Table", "Table", "View", "Reference"}));
        EXPECT_EQ(dialog.Text(IDC_AGN_MAIN_APPLICATION_NAME), "SHOP");
        EXPECT_TRUE(dialog.IsChecked(IDC_AGN_MAIN_GENERATE_APPLICATION));
        EXPECT_FALSE(dialog.IsEnabled(IDC_AGN_MAIN_FIRST_MENU)) << "menu mode 0";
        EXPECT_FALSE(dialog.IsEnabled(IDC_AGN_MAIN_MENU_ITEMS));
        dialog.TypeInCell(IDC_AGN_MAIN_WINDOWS, kWindow, 0, "w_clients");
        dialog.TypeInCell(IDC_AGN_MAIN_WINDOWS, kTitle, 0, "Our clients");
        dialog.Screenshot("agn_main");
        // The answer has to be waiting before the click, as the box comes up and is answered
        // within it.
        Answer(MsgAnswer::Yes);
        dialog.Click(IDC_AGN_MAIN_OPTIONS);
        EXPECT_EQ(TakeBoxes(), BoxIds{6207});
    });
    EXPECT_TRUE(AgnRunMainDialog(nullptr, context));
    EXPECT_EQ(Attribute(Object("CUSTOMER"), text::kAgnAttrWindowName), "w_clients");
    EXPECT_EQ(Attribute(Object("CUSTOMER"), text::kAgnAttrWindowTitle), "Our clients");
    // Entries stand in the order of the grid's rows, so row 0 is entry 0.
    EXPECT_EQ(context.generation.entries[0]->entry.name, "w_clients");
}

TEST_F(AgnMainDialog, GenerateChecksAreNoChangeButNamesAreAndTwoWindowsOfOneNameAreAsked) {
    AgnContext& context = Prepare();
    OnDialog([&](DialogDriver& dialog) {
        // The click also makes row 1 the current one, so the check box below the grid shows the
        // state of ORDERS.
        dialog.ClickCell(IDC_AGN_MAIN_WINDOWS, kGenerate, 1);
        EXPECT_FALSE(dialog.IsChecked(IDC_AGN_MAIN_GENERATE_WINDOW));
        dialog.Click(IDCANCEL);
        EXPECT_EQ(TakeBoxes(), BoxIds{}) << "only a generate check changed";
    });
    EXPECT_FALSE(AgnRunMainDialog(nullptr, context));
    // The switch went straight into the context, so Cancel does not bring it back.
    EXPECT_FALSE(context.generation.entries[1]->generate);

    OnDialog([&](DialogDriver& dialog) {
        dialog.TypeInCell(IDC_AGN_MAIN_WINDOWS, kWindow, 1, "w_CUSTOMER");
        // The answers are used in the order of the boxes: Yes to 6207, to store, then No to 6216,
        // about the doubled name. The No keeps the dialog open with nothing stored.
        Answer({MsgAnswer::Yes, MsgAnswer::No});
        dialog.Click(IDC_AGN_MAIN_OPTIONS);
        EXPECT_EQ(TakeBoxes(), (BoxIds{6207, 6216}));
        EXPECT_TRUE(dialog.IsOpen()) << "the names were refused";
        // The same box comes twice: No returns to the dialog, and Yes closes it without the
        // changes.
        Answer(MsgAnswer::No);
        dialog.Click(IDCANCEL);
        EXPECT_EQ(TakeBoxes(), BoxIds{26025});
        Answer(MsgAnswer::Yes);
        dialog.Click(IDCANCEL);
        EXPECT_EQ(TakeBoxes(), BoxIds{26025});
    });
    EXPECT_FALSE(AgnRunMainDialog(nullptr, context));
    EXPECT_EQ(Attribute(Object("ORDERS"), text::kAgnAttrWindowName), "w_%TableCode%") << "the default still";
}

TEST_F(AgnMainDialog, TheWindowSwitchesKeepTheFirstMenusWindowItems) {
    // In mode 0 the first menu's controls are disabled, as the first test shows, so the mode is
    // set before the run is prepared.
    Set(db.Model(), text::kAgnAttrMenuMode, "1");
    AgnContext& context = Prepare();
    GiveMenu(context);
    OnDialog([&](DialogDriver& dialog) {
        EXPECT_TRUE(dialog.IsChecked(IDC_AGN_MAIN_FIRST_MENU));
        EXPECT_TRUE(dialog.IsEnabled(IDC_AGN_MAIN_MENU_ITEMS));
        // The four windows were switched on from the start, yet the menu had no items for them.
        // All On adds the items that are missing.
        dialog.Click(IDC_AGN_MAIN_ALL_ON);
        EXPECT_EQ(MenuWindows(context), (Texts{"w_CUSTOMER &CUSTOMER", "w_ORDERS &ORDERS", "w_V_ORDERS &V_ORDERS",
                                               "w_FK_ORDERS_CUSTOMER &FK_ORDERS_CUSTOMER"}));
        // A click on the object's column selects the row without touching its switch; the check
        // box then acts on that row, the view.
        dialog.ClickCell(IDC_AGN_MAIN_WINDOWS, kObject, 2);
        dialog.Click(IDC_AGN_MAIN_GENERATE_WINDOW);
        EXPECT_EQ(dialog.Cell(IDC_AGN_MAIN_WINDOWS, kGenerate, 2), "");
        EXPECT_EQ(MenuWindows(context).size(), 3u) << "the view's item went with its window";
        dialog.Click(IDC_AGN_MAIN_GENERATE_WINDOW);
        EXPECT_EQ(MenuWindows(context).size(), 4u);
        dialog.Click(IDC_AGN_MAIN_ALL_OFF);
        // Only the windows' items go, so the list of windows is empty while the script's own item
        // is not looked at here.
        EXPECT_EQ(MenuWindows(context), Texts{});
        EXPECT_EQ(dialog.Column(IDC_AGN_MAIN_WINDOWS, kGenerate), (Texts{"", "", "", ""}));
        dialog.Click(IDC_AGN_MAIN_FIRST_MENU);
        EXPECT_FALSE(dialog.IsEnabled(IDC_AGN_MAIN_MENU_ITEMS));
        dialog.Click(IDCANCEL);
        EXPECT_EQ(TakeBoxes(), BoxIds{26025});
    });
    // Given before the dialog runs, this answer waits for the box that the closing Cancel brings
    // up.
    Answer(MsgAnswer::Yes);
    EXPECT_FALSE(AgnRunMainDialog(nullptr, context));
}

TEST_F(AgnMainDialog, ADoubleClickEditsTheObjectsAttributesAndShowsItsWindowAnew) {
    AgnContext& context = Prepare();
    OnDialog([&](DialogDriver& dialog) {
        // Registered inside the outer steps, this set is for the next dialog to open, the one the
        // double click brings up.
        OnDialog([](DialogDriver& attributes) {
            // The variable reads 1 while the attributes are edited from the generator and is back
            // at 0 once the main dialog has ended.
            EXPECT_EQ(VarFormatValue(text::kKfGeneratorModeVariable.wording), "1");
            // The page constants count from 1 and the tab control from 0, hence the subtraction.
            attributes.Item(IDC_KF_TABLE_TABS).Send(TCM_SETCURSEL, PAGE_KF_TABLE_GENERATION - 1);
            attributes.Settle();
            attributes.SetText(IDC_KF_GEN_WINDOW_NAME, "w_people");
            attributes.Click(IDOK);
        });
        // The last argument is the number of clicks, here a double click on row 0.
        dialog.ClickCell(IDC_AGN_MAIN_WINDOWS, kClass, 0, {}, 2);
        EXPECT_EQ(dialog.Cell(IDC_AGN_MAIN_WINDOWS, kWindow, 0), "w_people");
        dialog.Click(IDCANCEL);
        EXPECT_EQ(TakeBoxes(), BoxIds{}) << "what the attributes dialog stored is no change here";
    });
    EXPECT_FALSE(AgnRunMainDialog(nullptr, context));
    EXPECT_EQ(VarFormatValue(text::kKfGeneratorModeVariable.wording), "0");
    EXPECT_EQ(context.generation.entries[0]->entry.name, "w_people");
}

TEST_F(AgnMainDialog, AddsObjectsThatHaveNoWindowYet) {
    // Takes ORDERS out of the run, which leaves three windows and one object to offer.
    Set(Object("ORDERS"), text::kAgnAttrGenerateWindow, "FALSE");
    Set(db.Model(), text::kAgnAttrMenuMode, "1");
    AgnContext& context = Prepare();
    GiveMenu(context);
    OnDialog([&](DialogDriver& dialog) {
        EXPECT_EQ(dialog.Column(IDC_AGN_MAIN_WINDOWS, kWindow).size(), 3u);
        OnDialog([](DialogDriver& select) {
            EXPECT_EQ(select.Items(IDC_OBJSEL_AVAILABLE).size(), 1u) << "the listed objects are not offered";
            select.Click(IDC_OBJSEL_ADD_ALL);
            select.Click(IDOK);
        });
        dialog.Click(IDC_NEW);
        // The new window goes to the end of the grid, not to its place in the model, and becomes
        // the current row.
        EXPECT_EQ(dialog.Column(IDC_AGN_MAIN_WINDOWS, kWindow),
                  (Texts{"w_CUSTOMER", "w_V_ORDERS", "w_FK_ORDERS_CUSTOMER", "w_ORDERS"}));
        EXPECT_EQ(dialog.CurrentRow(IDC_AGN_MAIN_WINDOWS), 3);
        // The added window gets its menu item at once. The other three have none, as their
        // switches were not touched.
        EXPECT_EQ(MenuWindows(context), Texts{"w_ORDERS &ORDERS"});
        dialog.Click(IDCANCEL);
    });
    EXPECT_FALSE(AgnRunMainDialog(nullptr, context));
    // Adding the object stored its attribute at once, so it outlasts the Cancel.
    EXPECT_TRUE(AgnIsObjectGenerated(Object("ORDERS")));
}

// The changes are stored first; the dialog is hidden behind the progress window while the pass runs, and comes back
// for more.
TEST_F(AgnMainDialog, GenerateStoresTheChangesAndRunsThePassBehindItsProgressWindow) {
    // The pass's lines go to the messages window for this test, where they are read back below.
    // The earlier log is kept to be put back.
    LogHost* const previous = SysInstallLog(&MwnLogHost());
    HWND shown = nullptr;
    FakeServer* server = nullptr;
    // The function is called when a server is needed. The raw pointer gives the test a view of the
    // object, which the unique_ptr passes on to the generator.
    AgnInstallServer([&] {
        auto made = std::make_unique<FakeServer>(db.Model(), shown);
        server = made.get();
        return made;
    });
    // Runs on an early return from a failed ASSERT too. Being declared after shown and server, it
    // removes the server's function while the variables that function captures still exist.
    const ScopeExit restore([&] {
        AgnInstallServer({});
        (void)MwnClose(false);
        SysInstallLog(previous);
    });
    // Naming an entry in the map creates it, so both target libraries now exist with a comment and
    // no entries.
    for (const char* library : {R"(C:\KF\WIN.KFL)", R"(C:\KF\VP.KFL)"}) files[library].comment = "library";
    AgnContext& context = Prepare();
    OnDialog([&](DialogDriver& dialog) {
        IgnoreDialogs();  // The progress window is modeless.
        // From here on the fake server can ask whether this window is visible.
        shown = dialog.Window();
        EXPECT_TRUE(dialog.IsEnabled(IDOK));
        dialog.Click(IDC_AGN_MAIN_GENERATE_APPLICATION);
        // All off and then one click on row 0 leaves a single window to generate, which is why a
        // single request is expected below.
        dialog.Click(IDC_AGN_MAIN_ALL_OFF);
        dialog.ClickCell(IDC_AGN_MAIN_WINDOWS, kGenerate, 0);
        dialog.TypeInCell(IDC_AGN_MAIN_WINDOWS, kWindow, 0, "w_clients");
        // No answer is prepared: OK stores the new name without asking, and a box would show up in
        // TakeBoxes.
        dialog.Click(IDOK);
        EXPECT_EQ(TakeBoxes(), BoxIds{}) << LogText();
        ASSERT_NE(server, nullptr);
        EXPECT_EQ(server->dialogShown, std::vector<bool>{false});
        EXPECT_TRUE(IsWindowVisible(dialog.Window())) << "back after the pass";
        const DialogDriver progress(MwnGetWindow());
        // The progress window is owned by the dialog, so Windows keeps it above the dialog after
        // both are shown.
        EXPECT_EQ(GetWindow(progress.Window(), GW_OWNER), dialog.Window());
        EXPECT_EQ(GetActiveWindow(), progress.Window()) << "over the dialog, with the pass's lines";
        EXPECT_EQ(progress.Text(IDC_AGN_PROGRESS_PERCENT), "100");
        EXPECT_EQ(progress.Text(IDC_AGN_PROGRESS_COUNT), "2") << "the second menu counts with the window";
        EXPECT_TRUE(progress.IsEnabled(IDC_MESSAGES_OK));
        EXPECT_NE(progress.Text(IDC_MESSAGES_TEXT).find("The generation has ended."), std::string::npos)
            << progress.Text(IDC_MESSAGES_TEXT);
        EXPECT_EQ(Attribute(Object("CUSTOMER"), text::kAgnAttrWindowName), "w_clients") << "stored before the pass";
        EXPECT_FALSE(files[R"(C:\KF\WIN.KFL)"].entries.empty());
        EXPECT_EQ(files[R"(C:\KF\WIN.KFL)"].entries.at(0).name, "w_clients");
        dialog.Click(IDCANCEL);
        EXPECT_EQ(TakeBoxes(), BoxIds{}) << "nothing is left to store";
    });
    // A finished pass does not close the dialog; the Cancel after it does, hence false.
    EXPECT_FALSE(AgnRunMainDialog(nullptr, context));
}

}  // namespace
}  // namespace qv
