// The frame with every kind of window of the program in it: what reaches it while a modal dialog is open or a run
// fills a model behind the progress window, and closing the windows in any order.
#include <algorithm>
#include <cstdlib>

#include "engine/diagram/document/sub_models.h"
#include "engine/modelkit/texts.h"
#include "support/definitions.h"
#include "support/pdm_builder.h"
#include "windows/app/areas.h"
#include "windows/cdm/editor.h"
#include "windows/diagram/editor_ids.h"
#include "windows/pdm/editor.h"
#include "windows/pdm/editor_ids.h"
#include "windows/pdm/extensions.h"
#include "windows/reverse/progress.h"
#include "windows/reverse/reverse_ids.h"
#include "windows/shell/app_state.h"
#include "windows/shell/frame.h"
#include "windows/shell/frame_ids.h"
#include "windows/shell/messages_window.h"
#include "windows/shell/progress_dialog.h"
#include "windows/shell/window.h"
#include "windows/support/dialog_driver.h"

namespace qv {
namespace {

void Pump() {
    for (MSG message; PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE);) AppDispatchMessage(message);
}

// Every command of a menu bar, its popups' included.
void CollectCommands(HMENU menu, std::vector<int>& ids) {
    for (int item = 0; item < GetMenuItemCount(menu); ++item) {
        if (const HMENU popup = GetSubMenu(menu, item)) {
            CollectCommands(popup, ids);
        } else if (const UINT id = GetMenuItemID(menu, item); id != 0 && id != UINT(-1)) {
            ids.push_back(static_cast<int>(id));
        }
    }
}

class FrameWindows : public DialogTest {
protected:
    FrameWindows() {
        InstallDefinitions(host);
        // Once in the process; the grid library, which the program looks for beside itself, is loaded already.
        static const bool started = [this] {
            OnDialog([](DialogDriver& noGrid) { noGrid.Click(IDOK); });
            return AppStartAreas();
        }();
        EXPECT_TRUE(started);
        OpenWindows();
    }
    void OpenWindows() {
        frame = FrmCreate();
        cdm = KitCreateModelWindow(CdmEditorState::kDocOps);
        cdmSub = SubModelWindowOf(*cdm);
        pdm = KitCreateModelWindow(PdmEditorState::kDocOps);
        pdmSub = SubModelWindowOf(*pdm);
        Pump();
    }
    ~FrameWindows() override {
        Pump();
        EXPECT_TRUE(FrmCloseAllChildren());
        if (IsWindow(frame)) DestroyWindow(frame);
        Pump();
    }

    static ModelWindow* SubModelWindowOf(ModelWindow& main) {
        MdlModel& subModel = SubCreate(main.Document().model, main.Document().NewModel());
        ModelWindow* window = GedOpenSubModelWindow(main, subModel);
        MdlSetModifiedTree(main.Document().model, false);
        return window;
    }
    std::vector<HWND> ModelWindows() const {
        return {cdm->Window(), cdmSub->Window(), pdm->Window(), pdmSub->Window()};
    }

    HWND frame = nullptr;
    ModelWindow* cdm = nullptr;
    ModelWindow* cdmSub = nullptr;
    ModelWindow* pdm = nullptr;
    ModelWindow* pdmSub = nullptr;
};

// Close All, Exit, New and the rest were queued before the dialog showed; none runs, then or after it.
TEST_F(FrameWindows, NoCommandOfTheMenusReachesTheFrameUnderAModalDialog) {
    const std::vector<HWND> windows = ModelWindows();
    // The colour and file dialogs are the system's, the About box is the program's own.
    for (const int opener : {IDM_BACKGROUND_COLOR, IDM_OPEN, IDM_HELP_ABOUT}) {
        for (const HWND window : windows) {
            FrmActivateChild(window);
            std::vector<int> commands;
            CollectCommands(FrmGetMenu(), commands);
            ASSERT_GT(commands.size(), 50U);
            OnDialog([&](DialogDriver& dialog) {
                for (const int id : commands) PostMessageA(frame, WM_COMMAND, id, 0);
                dialog.Settle();
                dialog.Click(GetDlgItem(dialog.Window(), IDCANCEL) ? IDCANCEL : IDOK);
            });
            SendMessageA(frame, WM_COMMAND, opener, 0);
            Pump();
            ASSERT_TRUE(IsWindow(frame));
            EXPECT_EQ(FrmGetChildren().size(), windows.size()) << opener;
            for (const HWND each : windows) EXPECT_TRUE(IsWindow(each)) << opener;
        }
    }
    EXPECT_EQ(TakeBoxes(), BoxIds{});
}

// A close that was posted to a model window under its dialog waits for the user: the dialog works on its model.
TEST_F(FrameWindows, NoModelWindowClosesUnderADialogOfItsModel) {
    for (ModelWindow* window : {cdmSub, pdm}) {
        FrmActivateChild(window->Window());
        OnDialog([&](DialogDriver& colours) {
            for (const HWND each : ModelWindows()) PostMessageA(each, WM_CLOSE, 0, 0);
            PostMessageA(frame, WM_CLOSE, 0, 0);
            colours.Settle();
            colours.Click(IDOK);
        });
        SendMessageA(frame, WM_COMMAND, IDM_BACKGROUND_COLOR, 0);
        EXPECT_EQ(FrmGetChildren().size(), 4U);
    }
}

// A run behind the progress window takes the messages that wait while it fills its model. Every command of the menus,
// the taskbar's Close and a close of any window was posted meanwhile: nothing runs while the run is busy, and the
// closes are done as usual once it has ended, asking to save the model that it changed.
TEST_F(FrameWindows, ARunBehindTheProgressWindowKeepsItsModelsAndClosesThemAfterItsEnd) {
    IgnoreDialogs();
    for (int active = 0; active < 4; ++active) {
        if (active > 0) OpenWindows();
        const std::vector<HWND> windows = ModelWindows();
        FrmActivateChild(windows[active]);
        std::vector<int> commands;
        CollectCommands(FrmGetMenu(), commands);
        ASSERT_GT(commands.size(), 50U);
        {
            RevProgressDialog progress(windows[active], IDD_REV_SCRIPT_PROGRESS, "SQLite", "SHOP.SQL");
            ASSERT_TRUE(progress.IsOpen());
            for (const HWND each : windows) {
                PostMessageA(each, WM_SYSCOMMAND, SC_CLOSE, 0);
                PostMessageA(each, WM_CLOSE, 0, 0);
            }
            PostMessageA(frame, WM_SYSCOMMAND, SC_CLOSE, 0);
            PostMessageA(frame, WM_CLOSE, 0, 0);
            for (const int id : commands) {
                PostMessageA(frame, WM_COMMAND, id, 0);
                for (const HWND each : windows) PostMessageA(each, WM_COMMAND, id, 0);
            }
            PgdPumpMessages();                                // As the run does, until nothing waits.
            MdlSetModifiedTree(pdm->Document().model, true);  // What the run read.
            FrmPostHeldCloses();
            Pump();
            ASSERT_TRUE(IsWindow(frame)) << active;
            EXPECT_EQ(FrmGetChildren().size(), windows.size()) << active;
            for (const HWND each : windows) EXPECT_TRUE(IsWindow(each)) << active;
            EXPECT_EQ(TakeBoxes(), BoxIds{}) << active;
        }
        Answer(MsgAnswer::No);
        FrmPostHeldCloses();
        Pump();
        EXPECT_EQ(TakeBoxes(), BoxIds{text::kAskSaveChanges.id}) << active;
        EXPECT_FALSE(IsWindow(frame)) << active;
    }
}

// A close of the frame posted alone during a run, as another program sends it, waits for the run's end and is then
// done as usual.
TEST_F(FrameWindows, ALoneCloseDuringARunIsDoneAfterIt) {
    IgnoreDialogs();
    {
        RevProgressDialog progress(pdm->Window(), IDD_REV_SCRIPT_PROGRESS, "SQLite", "SHOP.SQL");
        ASSERT_TRUE(progress.IsOpen());
        PostMessageA(frame, WM_CLOSE, 0, 0);
        PgdPumpMessages();
        MdlSetModifiedTree(pdm->Document().model, true);
        ASSERT_TRUE(IsWindow(frame));
        EXPECT_EQ(FrmGetChildren().size(), 4U);
        EXPECT_EQ(TakeBoxes(), BoxIds{});
    }
    Answer(MsgAnswer::No);
    FrmPostHeldCloses();
    Pump();
    EXPECT_EQ(TakeBoxes(), BoxIds{text::kAskSaveChanges.id});
    EXPECT_FALSE(IsWindow(frame));
}

using FrameWindowsDeathTest = FrameWindows;

// The session may end during a run though the program refused it, and the end may come many times among closes and
// commands. The first one ends the process, which takes down no window under the run and runs nothing of what was
// posted after it.
TEST_F(FrameWindowsDeathTest, TheSessionEndingDuringARunEndsTheProcessAtOnce) {
    IgnoreDialogs();
    const auto run = [this] {
        RevProgressDialog progress(pdm->Window(), IDD_REV_SCRIPT_PROGRESS, "SQLite", "SHOP.SQL");
        const HWND model = pdm->Window();
        const auto post = [](HWND window, UINT message, WPARAM wParam) { PostMessageA(window, message, wParam, 0); };
        post(frame, WM_ENDSESSION, TRUE);
        post(frame, WM_CLOSE, 0);
        post(frame, WM_ENDSESSION, TRUE);
        post(model, WM_COMMAND, IDM_REVERSE_ENGINEERING);
        post(model, WM_SYSCOMMAND, SC_CLOSE);
        post(frame, WM_ENDSESSION, TRUE);
        post(frame, WM_ENDSESSION, TRUE);
        post(frame, WM_COMMAND, IDM_EXIT);
        post(frame, WM_SYSCOMMAND, SC_CLOSE);
        post(frame, WM_ENDSESSION, TRUE);
        post(frame, WM_COMMAND, IDM_CLOSE);
        post(frame, WM_ENDSESSION, TRUE);
        post(frame, WM_SYSCOMMAND, SC_CLOSE);
        PgdPumpMessages();
        std::exit(IsWindow(frame) ? 2 : 3);
    };
    EXPECT_EXIT(run(), testing::ExitedWithCode(0), "");
}

// A session's end that another program refused comes as WM_ENDSESSION with FALSE: during a run it ends nothing, and
// the run, its model and every window go on.
TEST_F(FrameWindowsDeathTest, ACancelledSessionEndDuringARunEndsNothing) {
    IgnoreDialogs();
    const auto run = [this] {
        {
            RevProgressDialog progress(pdm->Window(), IDD_REV_SCRIPT_PROGRESS, "SQLite", "SHOP.SQL");
            for (const HWND each : ModelWindows()) PostMessageA(each, WM_ENDSESSION, FALSE, 0);
            PostMessageA(frame, WM_ENDSESSION, FALSE, 0);
            PgdPumpMessages();
            if (!progress.IsOpen()) std::exit(4);
        }
        std::exit(IsWindow(frame) && FrmGetChildren().size() == 4U ? 3 : 2);
    };
    EXPECT_EXIT(run(), testing::ExitedWithCode(3), "");
}

// The query editor of a view of the physical model, which it disables meanwhile.
HWND OpenQueryEditor(ModelWindow& pdm) {
    auto& document = static_cast<PdmDocument&>(pdm.Document());
    PdmBuilder db(document.Root());
    db.Table("T").Key("N");
    PdmView& view = db.View("V", "select N from T", {"T"});
    PdmExtensions().openQueryEditor(document, view);
    MdlSetModifiedTree(document.model, false);
    return FrmGetActiveChild();
}

// Each order in which the user may close them; the windows of a model's sub-models go with its own. The Messages
// window, which shows no model, goes first or last.
TEST_F(FrameWindows, EveryKindOfWindowClosesInEveryOrder) {
    IgnoreDialogs();
    std::vector<int> order{0, 1, 2, 3, 4};
    int runs = 0;
    do {
        if (runs++ > 0) {
            cdm = KitCreateModelWindow(CdmEditorState::kDocOps);
            cdmSub = SubModelWindowOf(*cdm);
            pdm = KitCreateModelWindow(PdmEditorState::kDocOps);
            pdmSub = SubModelWindowOf(*pdm);
        }
        const HWND query = OpenQueryEditor(*pdm);
        ASSERT_TRUE(MwnShow());
        const std::vector<HWND> windows{cdm->Window(), cdmSub->Window(), pdm->Window(), pdmSub->Window(), query};
        if (runs % 2 == 0) SendMessageA(MwnGetWindow(), WM_CLOSE, 0, 0);
        for (const int which : order) {
            if (IsWindow(windows[which])) SendMessageA(windows[which], WM_CLOSE, 0, 0);
            Pump();
            // A window that stays shows a model whose own window is still open.
            for (const HWND child : FrmGetChildren()) {
                const auto* window = dynamic_cast<const ModelWindow*>(WndGetClassOps(child));
                ASSERT_TRUE(window && window->HasDocument());
                const MdlModel& root = MdlGetRoot(window->Document().model);
                EXPECT_TRUE(std::ranges::any_of(FrmGetChildren(), [&](HWND other) {
                    const auto* main = dynamic_cast<const ModelWindow*>(WndGetClassOps(other));
                    return main && main->Document().IsMain() && &main->Document().model == &root;
                })) << WndGetText(child);
            }
        }
        EXPECT_TRUE(FrmGetChildren().empty());
        SendMessageA(MwnGetWindow(), WM_CLOSE, 0, 0);
        EXPECT_FALSE(IsWindowVisible(MwnGetWindow()));
    } while (std::ranges::next_permutation(order).found);
    EXPECT_EQ(runs, 120);
}

}  // namespace
}  // namespace qv
