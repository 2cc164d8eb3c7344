// A Kestrelforge application generated from a physical model through QVMODKF.EXE: the generator's main dialog runs
// the pass against the tests' stand-ins for the tool's generation server and library-access DLLs, and the menus,
// windows, ViewPanels and application are read back from the stand-in's library files.
#include <filesystem>

#include "engine/appgen/attribute_names.h"
#include "engine/appgen/texts.h"
#include "engine/core/strings.h"
#include "engine/exattr/attribute_file.h"
#include "engine/pdm/attributes.h"
#include "engine/pdm/objects.h"
#include "support/definitions.h"
#include "support/kfl_library.h"
#include "support/pdm_document.h"
#include "support/test_host.h"
#include "windows/appgen/generator_ids.h"
#include "windows/diagram/editor_ids.h"
#include "windows/pdm/editor_ids.h"
#include "windows/shell/frame_ids.h"
#include "windows/support/journey.h"
#include "windows/support/program_under_test.h"

namespace qv {
namespace {

// Section of QVMOD.INI that both the constructor and AnswerLate write to, so that the later of the
// two decides the server's command.
constexpr std::string_view kGeneratorSection = "KF-Gen";

// The constructor puts libraries and settings on disk, WriteModel adds the model, and only then
// does a test start the program. The helpers below either drive its windows or read back its
// files, so a test can compare what the pass showed with what it stored.
class KfGenerationJourney : public Journey {
protected:
    // The profile file has a fixed name in the temp directory, so one left by a run that broke off
    // is removed first; the private profile calls would otherwise merge the new keys into it.
    KfGenerationJourney() {
        std::filesystem::remove(profiles_);
        std::filesystem::create_directories(Path("KF"));
        CopyFileA(CopyIn("tests/windows/standins/ulka/templates.kfl").c_str(), Path("KF\\TEMPLATES.KFL").c_str(),
                  FALSE);
        // The four target libraries start with a comment and no entries. Whatever Entry finds in
        // them later was therefore written by the pass, and "<missing>" means that it wrote
        // nothing under that name.
        for (const char* library : {"APP", "MENU", "WIN", "VP"}) {
            WriteFileText(StrCat("KF\\", library, ".KFL"), KflWrite({StrCat("The ", library, " library"), {}}));
        }
        // The server's path stands in quotation marks because the folder may contain blanks, and
        // the profile name SALES comes back in the generated application as sqlca.profile.
        const std::pair<const Text*, std::string> settings[] = {
            {&text::kAgnTemplateLibraryKey, Path("KF\\TEMPLATES.KFL")},
            {&text::kAgnApplicationLibraryKey, Path("KF\\APP.KFL")},
            {&text::kAgnMenuLibraryKey, Path("KF\\MENU.KFL")},
            {&text::kAgnWindowLibraryKey, Path("KF\\WIN.KFL")},
            {&text::kAgnViewPanelLibraryKey, Path("KF\\VP.KFL")},
            {&text::kAgnProfileNameKey, "SALES"},
            {&text::kAgnProfileFileKey, profiles_.string()},
            {&text::kAgnServerCommandKey, StrCat("\"", JourneyProgramFolder(), "kfsrv040.exe\"")},
        };
        // The Windows calls need terminated strings, hence the copies of the string views. The
        // file needs its whole path, since a bare name would be looked for in the Windows
        // directory.
        for (const auto& [key, value] : settings) {
            WritePrivateProfileStringA(std::string(kGeneratorSection).c_str(), std::string(key->wording).c_str(),
                                       value.c_str(), Path("QVMOD.INI").c_str());
        }
        WritePrivateProfileStringA("DBMS_PROFILES", "PROFILES", "'SALES', 'STOCK'", profiles_.string().c_str());
    }
    ~KfGenerationJourney() override { std::filesystem::remove(profiles_); }

    // With the stand-in server answering each command that late.
    void AnswerLate(int milliseconds) const {
        // Replaces the command that the constructor stored, so the test calls it before it starts
        // the program. The closing quotation mark stands before the switch: 700 gives
        // "...kfsrv040.exe" /slow=700, and the switch stays an argument instead of becoming part
        // of the path.
        WritePrivateProfileStringA(
            std::string(kGeneratorSection).c_str(), std::string(text::kAgnServerCommandKey.wording).c_str(),
            StrCat("\"", JourneyProgramFolder(), "kfsrv040.exe\" /slow=", StrFromLong(milliseconds)).c_str(),
            Path("QVMOD.INI").c_str());
    }

    // Customers and their orders, and a note without a key, whose window cannot be made; the first menu is built
    // from its template.
    std::string WriteModel() {
        InstallDefinitions(host_);
        PdmDesk desk;
        desk.UseSqlite();
        ObjSetCode(desk.db.Model(), "SHOP");
        ObjSetName(desk.db.Model(), "Shop");
        desk.db.Table("CUSTOMER").Key("ID").Column("NAME", "varchar(30)");
        desk.db.Table("NOTE").Column("TEXT", "varchar(80)");
        desk.db.Table("ORDERS").Key("NUM").Column("CUST").Column("DAY", "date");
        // The reference gets no name here; the expected texts show it as FK_ORDERS_CUSTOMER, the
        // child table before the parent. Its column CUST is what the detail's statement later
        // compares with :arg1.
        desk.db.Reference("CUSTOMER", "ORDERS", {"CUST"});
        ExaAttributeSet& set = ExaCreatePdmSet(desk.document.Root());
        host_.files.Put("kestrelf.exa", ReadCheckoutFile("data/attributes/kestrelf.exa").value());
        EXPECT_TRUE(ExaImportFile(set, "kestrelf.exa", ExaClash::Keep));
        const auto put = [&](ObjHeader& object, const Text& attribute, std::string_view value) {
            EXPECT_TRUE(ExaSetValueText(set, object, attribute.wording, value, ExaExpand::Yes)) << attribute.wording;
        };
        // Three tables and one reference are marked, which makes four windows. With the first
        // menu, the main window and the application that is seven steps, the number behind the
        // percentages in the tests.
        for (ObjHeader& object : MdlListObjects(desk.db.Model())) {
            if (ObjCast<PdmTable>(&object) || ObjCast<PdmReference>(&object)) {
                put(object, text::kAgnAttrGenerateWindow, "TRUE");
            }
        }
        put(desk.db.Model(), text::kAgnAttrProfileFile, profiles_.string());
        put(desk.db.Model(), text::kAgnAttrMenuMode, "1");
        put(desk.db.Model(), text::kAgnAttrGenerateFirstMenu, "TRUE");
        // The save goes to the in-memory files of host_, under the path set here. The program runs
        // in another process and cannot see those, so the text is then written to disk as well.
        desk.document.Root().path = "SHOP.PDM";
        EXPECT_TRUE(PdmSaveFile(desk.document));
        WriteFileText("SHOP.PDM", host_.files.Get("SHOP.PDM").value_or(""));
        return Path("SHOP.PDM");
    }

    // Selecting all symbols first is what brings up the question about the selection; with nothing
    // selected the generator opens its main dialog at once, and FindDialog would wait for a
    // question that does not come.
    JourneyWindow OpenMainDialog() const {
        Menu(IDM_SELECT_ALL);
        Menu(IDM_GENERATE_KF_APPLICATION);
        FindDialog(" Application Generation ").Ok();  // The selection's question: all the model's windows.
        return FindDialog("Kestrelforge Application Generation");
    }

    // Known by its progress bar and not by a title. The visibility check keeps a window that
    // exists but is not shown yet from being taken.
    JourneyWindow Progress() const {
        return WaitForWindow("the progress window", [](JourneyWindow window) {
            return window.IsVisible() && window.Item(IDC_AGN_PROGRESS_BAR).Handle() != nullptr;
        });
    }

    // Once the run's end has let the server go. The generator keeps the names of its templates in the model.
    void ExitKeepingTheModel() {
        // The server's window is a message-only one, which FindWindow does not list; it has to be
        // searched for under HWND_MESSAGE.
        WaitUntil("the server's end",
                  [] { return FindWindowExA(HWND_MESSAGE, nullptr, "KfGenerationServer", nullptr) == nullptr; });
        Menu("File|Exit");
        // The generator's own changes make the program ask; No leaves SHOP.PDM as WriteModel wrote
        // it.
        AnswerBox("has been changed", IDNO);
        EXPECT_EQ(WaitForExit(), 0u);
    }

    // Looks at the middle point only, so a window covered just at its edge still counts as on top.
    // WindowFromPoint may give a control inside the window, which is why children are accepted
    // too.
    static bool IsOnTop(JourneyWindow window) {
        const RECT bounds = window.Bounds();
        const HWND shown = WindowFromPoint({(bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2});
        return shown == window.Handle() || IsChild(window.Handle(), shown);
    }

    // A message box with that text, left open.
    void WaitForBox(std::string_view text) const {
        WaitForWindow(StrCat("a box saying \"", text, "\""), [&](JourneyWindow window) {
            // 0xFFFF is the identifier of the text label in a system message box. Other windows
            // usually have no such control, and GetDlgItem then gives null, which is checked
            // before the text is read.
            const HWND label = GetDlgItem(window.Handle(), 0xFFFF);
            return label && window.IsVisible() && JourneyWindowText(label).find(text) != std::string::npos;
        });
    }

    // Gives an empty string when the file, the section or the key does not exist, so a comparison
    // with the expected path fails plainly.
    std::string Profile(const std::string& key) const {
        std::array<char, 1024> value{};
        GetPrivateProfileStringA(std::string(text::kAgnLibraryPathSection.wording).c_str(), key.c_str(), "",
                                 value.data(), static_cast<DWORD>(value.size()), profiles_.string().c_str());
        return value.data();
    }

    // The two failures come back as texts in angle brackets, so that a failed comparison with a
    // source says whether the library could not be read or the entry was not there.
    std::string Entry(std::string_view library, std::string_view name) const {
        const std::optional<KflLibrary> read = KflRead(ReadFileText(StrCat("KF\\", library, ".KFL")));
        if (!read) return "<unreadable>";
        const auto found = std::ranges::find(read->entries, name, &KflEntry::name);
        return found == read->entries.end() ? "<missing>" : found->source;
    }

    JourneyStandInLibraries libraries_;
    // Members are initialised before the constructor's body runs and outlive the destructor's
    // body, so both bodies can use profiles_.
    TestHost host_;  // For the model's writer in this process.
    // Short enough for the model's attribute.
    std::filesystem::path profiles_ = std::filesystem::temp_directory_path() / "KFGENJOURNEY.INI";
};

// The tables' windows with their ViewPanels, the reference's master and detail window, the first menu with an item
// per window, the main window and the application; the note has no key, so its window fails, and the pass asks.
TEST_F(KfGenerationJourney, GeneratesTheApplicationItsMenuWindowsAndViewPanels) {
    StartEdition(WriteModel());
    JourneyWindow main = OpenMainDialog();
    EXPECT_TRUE(main.Item(IDOK).IsEnabled());
    main.Press(IDOK);

    const JourneyWindow progress = Progress();
    WaitForBox("The window w_NOTE could not be generated. Go on with the next one?");
    EXPECT_FALSE(main.IsVisible()) << "hidden while the pass runs";
    // The menu, the main window, the application and the customers' window are done of seven steps.
    EXPECT_EQ(progress.Item(IDC_AGN_PROGRESS_PERCENT).Text(), "57");
    // OK stays disabled while the pass runs. The tests rely on this: the button becoming enabled
    // is their sign that the pass has ended.
    EXPECT_FALSE(progress.Item(IDC_MESSAGES_OK).IsEnabled());
    Screenshot("journey_kf_generation_asks");
    AnswerBox("could not be generated", IDYES);
    // WaitForWindow serves as a plain poll here: the predicate ignores the window it is given and
    // looks at the progress window's button.
    WaitForWindow("the end of the pass", [&](JourneyWindow) { return progress.Item(IDC_MESSAGES_OK).IsEnabled(); });
    // The failed window counts as a step taken, so the bar still reaches the end.
    EXPECT_EQ(progress.Item(IDC_AGN_PROGRESS_PERCENT).Text(), "100");
    const std::string lines = progress.Item(IDC_MESSAGES_TEXT).Text();
    EXPECT_NE(lines.find("Generating the window w_NOTE...\r\nThe table NOTE has no primary key: its ViewPanel has no "
                         "key.\r\n   [Error Code = 1243]\r\nThe window w_NOTE could not be generated.\r\n"),
              std::string::npos)
        << lines;
    EXPECT_TRUE(lines.ends_with("The generation has ended; some steps failed.")) << lines;
    Screenshot("journey_kf_generation_ended");
    EXPECT_TRUE(main.IsVisible()) << "back for more";
    EXPECT_TRUE(IsOnTop(progress)) << "the lines are not covered by the main dialog";

    // The key is the column's name in the ViewPanel, table and column in lower case with an
    // underscore between: CUSTOMER.ID becomes customer_id.
    EXPECT_EQ(Entry("WIN", "w_CUSTOMER"),
              "$KFExportHeader$w_CUSTOMER.srw\r\nglobal type w_CUSTOMER from window\r\nstring title = \"CUSTOMER\"\r\n"
              "end type\r\n\r\non w_CUSTOMER.open\r\nvp_1.viewpanelobject = \"vp_CUSTOMER\"\r\n"
              "vp_1.keys = \"customer_id\"\r\nvp_1.keytypes = \"1\"\r\nend on\r\n");
    EXPECT_EQ(Entry("WIN", "w_NOTE"), "<missing>");
    // The master side uses the customers' own ViewPanel again, while the detail side has one made
    // for the reference. A change of row in the master passes its customer_id to the detail's
    // retrieve, where it fills :arg1.
    EXPECT_EQ(
        Entry("WIN", "w_FK_ORDERS_CUSTOMER"),
        "$KFExportHeader$w_FK_ORDERS_CUSTOMER.srw\r\nglobal type w_FK_ORDERS_CUSTOMER from window\r\n"
        "string title = \"FK_ORDERS_CUSTOMER\"\r\nend type\r\n\r\non w_FK_ORDERS_CUSTOMER.open\r\n"
        "vp_master.viewpanelobject = \"vp_CUSTOMER\"\r\nvp_detail.viewpanelobject = \"vpd_FK_ORDERS_CUSTOMER\"\r\n"
        "end on\r\n\r\non vp_master.rowfocuschanged\r\n"
        "vp_detail.retrieve( vp_master.getitemnumber(this.getrow(), \"customer_id\") )\r\nend on\r\n");
    // The server's syntax, with the key columns' names found, the detail's statement and arguments put in, and the
    // presentation and the bounds left out.
    EXPECT_EQ(Entry("VP", "vp_CUSTOMER"),
              "release 4;\r\nviewpanel(select=\"select CUSTOMER.ID, CUSTOMER.NAME from CUSTOMER\" sort=(\"1\" (asc)) "
              "column=(name=customer_id dbname=\"CUSTOMER.ID\" )\r\ncolumn=(name=customer_name "
              "dbname=\"CUSTOMER.NAME\" )\r\n)\r\n");
    EXPECT_EQ(Entry("VP", "vpd_FK_ORDERS_CUSTOMER"),
              "release 4;\r\nviewpanel(select=\"select ORDERS.NUM, ORDERS.CUST, ORDERS.DAY from ORDERS where "
              "ORDERS.CUST=:arg1\" sort=(\"1\" (asc)) column=(name=orders_num dbname=\"ORDERS.NUM\" )\r\n"
              "column=(name=orders_cust dbname=\"ORDERS.CUST\" )\r\ncolumn=(name=orders_day dbname=\"ORDERS.DAY\" )\r\n"
              "arguments=((\"arg1\",number)) )\r\n");
    // The model's code SHOP names the object and its name Shop is the title shown, so swapping the
    // two would be noticed here.
    EXPECT_EQ(Entry("APP", "SHOP"),
              "$KFExportHeader$SHOP.sra\r\nforward\r\nglobal transaction sqlca\r\nend forward\r\n\r\n"
              "global type SHOP from application\r\nend type\r\nglobal SHOP SHOP\r\n\r\non SHOP.create\r\n"
              "appname = \"SHOP\"\r\ndisplayname = \"Shop\"\r\nsqlca = create transaction\r\n"
              "sqlca.profile = \"SALES\"\r\nopen( w_main )\r\nend on\r\n");
    // The main window is stored in the application library, not in the window library.
    EXPECT_EQ(Entry("APP", "w_main"),
              "$KFExportHeader$w_main.srw\r\nglobal type w_main from window\r\nstring title = \"Shop\"\r\n"
              "string menuname = \"m_main\"\r\nend type\r\n");
    // The note has its item although its window failed, because the menu is made before the
    // windows. Item names are in lower case without underscores: FK_ORDERS_CUSTOMER gives
    // m_fkorderscustomer.
    const std::string menu = Entry("MENU", "m_main");
    for (const std::string_view line :
         {"type m_windows from menu within m_main\r\nm_customer m_customer\r\nm_note m_note\r\nm_orders m_orders\r\n"
          "m_fkorderscustomer m_fkorderscustomer\r\nend type\r\n",
          "on clicked;\r\nParentWindow.TriggerEvent(\"openwindow\", 0, \"w_FK_ORDERS_CUSTOMER\")\r\nend on\r\n\r\n"
          "on m_fkorderscustomer.create\r\nthis.Text=\"&FK_ORDERS_CUSTOMER\"\r\nend on\r\n"}) {
        EXPECT_NE(menu.find(line), std::string::npos) << line << "\n" << menu;
    }
    // The key is a dollar sign, the application library's path and the application in parentheses.
    // The value lists the five libraries with semicolons between, the templates first.
    EXPECT_EQ(Profile(StrCat("$", Path("KF\\APP.KFL"), "(SHOP)")),
              StrCat(Path("KF\\TEMPLATES.KFL"), ";", Path("KF\\APP.KFL"), ";", Path("KF\\MENU.KFL"), ";",
                     Path("KF\\WIN.KFL"), ";", Path("KF\\VP.KFL")));

    progress.Press(IDC_MESSAGES_OK);
    WaitForWindow("the main dialog on top", [&](JourneyWindow) { return IsOnTop(main); });
    Screenshot("journey_kf_generation_main_after");
    main.Cancel();
    ExitKeepingTheModel();
}

// Cancel, confirmed while the pass waits for the server, ends the wait and the pass without a question; the main
// dialog then runs the whole pass again.
TEST_F(KfGenerationJourney, CancelStopsThePassWhileItWaitsForTheServer) {
    // Late answers keep the pass waiting at each command long enough for the test to press Cancel
    // in the middle of a step.
    AnswerLate(700);
    StartEdition(WriteModel());
    const JourneyWindow main = OpenMainDialog();
    main.Press(IDOK);
    const JourneyWindow progress = Progress();
    // When this is the last line, the menu, the main window and the application are done and the
    // fourth step has begun, which fixes the percentage checked below.
    WaitForWindow("the customers' window", [&](JourneyWindow) {
        return progress.Item(IDC_MESSAGES_TEXT).Text().ends_with("Generating the window w_CUSTOMER...");
    });
    Screenshot("journey_kf_generation_running");
    progress.Press(IDCANCEL);
    AnswerBox("Stop the generation?", IDYES);
    WaitForWindow("the end of the pass", [&](JourneyWindow) { return progress.Item(IDC_MESSAGES_OK).IsEnabled(); });
    const std::string lines = progress.Item(IDC_MESSAGES_TEXT).Text();
    // The line about the cancellation follows the error code directly. A line saying that the
    // window could not be generated would stand between them if the step had been treated as an
    // ordinary failure.
    EXPECT_TRUE(
        lines.ends_with("Generating the window w_CUSTOMER...\r\n   [Error Code = 1230]\r\n"
                        "The generation was cancelled."))
        << lines;
    // Three of seven is 42.86, and the fraction is cut off; rounding would show 43.
    EXPECT_EQ(progress.Item(IDC_AGN_PROGRESS_PERCENT).Text(), "42") << "where it stopped: three steps of seven";
    Screenshot("journey_kf_generation_cancelled");
    EXPECT_EQ(Entry("WIN", "w_CUSTOMER"), "<missing>");
    EXPECT_NE(Entry("APP", "SHOP"), "<missing>") << "the steps before were done";

    ASSERT_TRUE(main.IsVisible());
    // The second pass finds the entries of the first three steps already in the libraries and goes
    // over them again. The note fails as before, so its question has to be answered before the end
    // can be reached.
    main.Press(IDOK);
    AnswerBox("could not be generated", IDYES);
    const JourneyWindow again = Progress();
    WaitForWindow("the end of the pass", [&](JourneyWindow) { return again.Item(IDC_MESSAGES_OK).IsEnabled(); });
    EXPECT_EQ(again.Item(IDC_AGN_PROGRESS_PERCENT).Text(), "100");
    EXPECT_NE(Entry("WIN", "w_CUSTOMER"), "<missing>");
    EXPECT_NE(Entry("WIN", "w_FK_ORDERS_CUSTOMER"), "<missing>");
    // The progress window is still open here, unlike in the other test, where its OK closes it
    // before the main dialog is cancelled.
    main.Cancel();
    EXPECT_FALSE(again.IsVisible()) << "the progress window goes with its dialog";
    ExitKeepingTheModel();
}

}  // namespace
}  // namespace qv
