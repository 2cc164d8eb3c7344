// The Kestrelforge edition's application generator as the user works it, before any generation: the question about the
// diagram's selection, the windows of the application renamed and added, the options on their four pages, the items of
// the first menu, and the start of the tool; what they store is read back from the saved model and the settings.
#include <filesystem>
#include <fstream>

#include "engine/appgen/attribute_names.h"
#include "engine/appgen/texts.h"
#include "engine/core/model.h"
#include "engine/core/strings.h"
#include "engine/core/system_texts.h"
#include "engine/devtool/library.h"
#include "engine/exattr/attribute_set.h"
#include "engine/pdm/file.h"
#include "engine/pdm/objects.h"
#include "support/definitions.h"
#include "support/kfl_library.h"
#include "support/pdm_document.h"
#include "support/test_host.h"
#include "windows/appgen/generator_ids.h"
#include "windows/devtool/attribute_dialog_ids.h"
#include "windows/diagram/editor_ids.h"
#include "windows/diagram/select_objects_ids.h"
#include "windows/exattr/exattr_ids.h"
#include "windows/modelkit/model_ids.h"
#include "windows/pdm/editor_ids.h"
#include "windows/shell/dialog_ids.h"
#include "windows/shell/grid_contract.h"
#include "windows/support/journey.h"
#include "windows/support/program_under_test.h"

namespace qv {
namespace {

using Texts = std::vector<std::string>;

// Each line gets its line break, the last one included, and an empty string gives a blank line.
std::string ScriptLines(std::initializer_list<std::string_view> lines) {
    std::string text;
    for (const std::string_view line : lines) text += StrCat(line, "\r\n");
    return text;
}

// The menu of the templates: File with Open under it, then Windows.
const std::string kMenuScript = ScriptLines({
    "forward",
    "global type m_main from menu",
    "end type",
    "type m_file from menu within m_main",
    "end type",
    "type m_open from menu within m_file",
    "end type",
    "type m_file from menu within m_main",
    "m_open m_open",
    "end type",
    "type m_windows from menu within m_main",
    "end type",
    "end forward",
    "",
    "global type m_main from menu",
    "end type",
    "global m_main m_main",
    "",
    "on m_main.create",
    "m_main=this",
    "this.m_file=create m_file",
    "this.m_windows=create m_windows",
    "this.Item[]={this.m_file, &",
    "this.m_windows}",
    "end on",
    "",
    "type m_file from menu within m_main",
    "end type",
    "",
    "on m_file.create",
    "this.Text=\"&File\"",
    "end on",
    "",
    "type m_open from menu within m_file",
    "end type",
    "",
    "on m_open.create",
    "this.Text=\"&Open\"",
    "end on",
    "",
    "type m_windows from menu within m_main",
    "end type",
    "",
    "on m_windows.create",
    "this.Text=\"&Windows\"",
    "end on",
});

// The constructor prepares libraries, profiles and settings before the program starts. The helpers
// drive the dialogs by identifiers and keys, and follow the tool, which is a process of its own,
// through its window and its log.
class KfGeneratorJourney : public Journey {
protected:
    // The folder has to exist before WriteLibraries fills it. The log of the tool's starts lies in
    // the temp directory under a fixed name and is removed, because WaitForTool counts its lines
    // and earlier starts would spoil the count.
    KfGeneratorJourney() {
        std::filesystem::create_directories(Path(kLibraries));
        std::filesystem::remove(toolLog_);
        WriteLibraries();
        IniWrite("profiles.ini", "DBMS_PROFILES", "PROFILES", "'SALES', 'STOCK'");
        const std::pair<const Text*, std::string> settings[] = {
            {&text::kAgnTemplateLibraryKey, Library("TEMPLATE.KFL")},
            {&text::kAgnApplicationLibraryKey, Library("APP.KFL")},
            {&text::kAgnMenuLibraryKey, Library("MENU.KFL")},
            {&text::kAgnWindowLibraryKey, Library("WIN.KFL")},
            {&text::kAgnViewPanelLibraryKey, Library("VP.KFL")},
            {&text::kAgnProfileNameKey, "SALES"},
            {&text::kAgnProfileFileKey, Path("profiles.ini")},
        };
        for (const auto& [key, value] : settings) IniWrite(text::kSettingsFile.wording, Section(), key->wording, value);
    }
    // Also reached when an ASSERT ends the test early with the tool still open; its window would
    // otherwise be found by the next test that looks for it.
    ~KfGeneratorJourney() override { CloseTool(); }

    static std::string Section() { return std::string(text::kAgnSettingsSection.wording); }
    // Too long for the model's attributes wherever the checkout is: the run takes them from the settings.
    static constexpr std::string_view kLibraries = "Kf Libs\\Libraries of the Kestrelforge application";
    static std::string InLibraries(std::string_view name) { return StrCat(kLibraries, "\\", name); }
    std::string Library(std::string_view name) const { return Path(InLibraries(name)); }

    // The string views are copied to get terminated strings, and Path gives the file its whole
    // path, without which Windows would look for it in its own directory.
    void IniWrite(std::string_view file, std::string_view section, std::string_view key, std::string_view value) const {
        WritePrivateProfileStringA(std::string(section).c_str(), std::string(key).c_str(), std::string(value).c_str(),
                                   Path(file).c_str());
    }
    // A key that is not there reads as an empty string, and a value longer than the buffer would
    // be cut.
    std::string GeneratorSetting(const Text& key) const {
        std::array<char, 1024> value{};
        GetPrivateProfileStringA(Section().c_str(), std::string(key.wording).c_str(), "", value.data(),
                                 static_cast<DWORD>(value.size()), Path(text::kSettingsFile.wording).c_str());
        return value.data();
    }

    // The template library with every standard template, or without the main window's.
    void WriteTemplates(bool withFrame = true) const {
        // The kind stored with an entry matters: the options offer application templates for the
        // application and window templates for the main window, in the order of the library.
        const int32_t menu = UlkKindToType(kUlkMenu);
        const int32_t window = UlkKindToType(kUlkWindow);
        KflLibrary templates{"templates",
                             {{"_%Application%_", UlkKindToType(kUlkApplication), "", "application"},
                              {"_%MenuBar%_", menu, "", kMenuScript},
                              {"_%WindowMenu%_", menu, "", kMenuScript},
                              {"_%TableWindow%_", window, "", "window"},
                              {"_%Grid%_", window, "", "window grid"},
                              {"_%ViewWindow%_", window, "", "window"},
                              {"_%ReferenceWindow%_", window, "", "window"}}};
        // Position 3 is just behind the application and the two menu templates, so _%Frame%_
        // becomes the first window template, as the expected list of choices has it.
        if (withFrame) templates.entries.insert(templates.entries.begin() + 3, {"_%Frame%_", window, "", "window"});
        WriteFileText(InLibraries("TEMPLATE.KFL"), KflWrite(templates));
    }

    // The menu library holds two menus with the same script as the templates, m_main and m_second,
    // while the window and ViewPanel libraries are valid but empty.
    void WriteLibraries() const {
        const int32_t application = UlkKindToType(kUlkApplication);
        const int32_t menu = UlkKindToType(kUlkMenu);
        const int32_t window = UlkKindToType(kUlkWindow);
        WriteTemplates();
        WriteFileText(InLibraries("APP.KFL"),
                      KflWrite({"applications", {{"shop", application, "", ""}, {"w_main", window, "", ""}}}));
        WriteFileText(InLibraries("MENU.KFL"),
                      KflWrite({"menus", {{"m_main", menu, "", kMenuScript}, {"m_second", menu, "", kMenuScript}}}));
        for (const char* name : {"WIN.KFL", "VP.KFL"}) WriteFileText(InLibraries(name), KflWrite({"empty", {}}));
    }

    void ImportAttributes() const {
        Menu(IDM_EXA_IMPORT);
        ChooseFile(CopyIn("data/attributes/kestrelf.exa"));
        AnswerBox("successfully imported");
    }

    // The generator from the Interface menu, with every symbol of the diagram selected: the question comes first.
    JourneyWindow AskSelection() const {
        Menu(IDM_SELECT_ALL);
        Menu(IDM_GENERATE_KF_APPLICATION);
        return FindDialog(" Application Generation ");
    }
    JourneyWindow MainDialog() const { return FindDialog("Kestrelforge Application Generation"); }
    // Does not answer the box that asks to store the changes. After windows were added or renamed
    // that box comes before the options, and the test handles it itself.
    JourneyWindow OptionsFrom(const JourneyWindow& main) const {
        main.Press(IDC_AGN_MAIN_OPTIONS);
        return FindDialog("Application Generation Options");
    }

    // The help window that F1 opened hands the activation back a little later; a key pressed before that is typed.
    static void WaitForActive(const JourneyWindow& dialog) {
        // Key presses go to whichever window is active, so this has to come before a key that is
        // meant for the dialog.
        WaitUntil("the dialog to be active", [&] { return GetForegroundWindow() == dialog.Handle(); });
    }
    // By the page's access key; the page's first control shows then.
    static void ShowPage(const JourneyWindow& options, int page, int firstControl) {
        WaitForActive(options);
        // The virtual key codes of the digits equal their characters, so '0' + 2 is the key 2.
        // This holds for one-digit pages only.
        PressKey({VK_MENU, '0' + page});
        EXPECT_TRUE(options.Item(firstControl).IsVisible()) << "page " << page;
    }

    // A double click in a read-only cell of the main dialog's grid, the class of the row's object, which lies at about
    // three fifths of the grid's width as the grid shares it out.
    static void DoubleClickClass(JourneyWindow grid, int row) {
        // The grid is asked in two messages: the first sets the row that the second one reports
        // on, so they must stay in this order.
        const auto height = [&grid](int ofRow) {
            SendMessageA(grid.Handle(), static_cast<UINT>(GridMessage::Address), 0, ofRow);
            return static_cast<int>(SendMessageA(grid.Handle(), static_cast<UINT>(GridMessage::GetRowHeight), 0, 0));
        };
        const int header = height(kGridHeaderRow);
        const int rows = height(row);
        // Aims at the middle of the row, assuming that the rows have equal heights and the grid is
        // not scrolled. With a header of 20 and rows of 18, row 2 is hit at 20 + 36 + 9 = 65.
        grid.DoubleClick({grid.ClientSize().cx * 3 / 5, header + row * rows + rows / 2});
    }

    // The rows of a list box, as the user double-clicks them.
    static void DoubleClickRow(JourneyWindow list, int row) {
        // The list box belongs to another process, but Windows itself carries the rectangle across
        // for this standard message, so a local variable will do. The result is in the list's
        // client coordinates, which the double click takes.
        RECT place{};
        SendMessageA(list.Handle(), LB_GETITEMRECT, row, reinterpret_cast<LPARAM>(&place));
        list.DoubleClick({place.left + 5, (place.top + place.bottom) / 2});
    }

    std::vector<std::string> ToolLog() const {
        // Opened in binary mode, so the carriage returns stay in the lines and are taken off by
        // hand. Without a log the stream reads nothing and the result is empty.
        std::ifstream in(toolLog_, std::ios::binary);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            lines.push_back(line);
        }
        return lines;
    }

    // The tool's window, once the starts are logged.
    HWND WaitForTool(std::ptrdiff_t starts) const {
        // A start shows as one line beginning with "command line"; its arguments follow on lines
        // of their own and are not counted.
        const auto isStart = [](const std::string& line) { return line.starts_with("command line"); };
        // Up to 400 rounds of 25 ms, about ten seconds; messages that arrive can cut a round
        // short. The count has to match exactly, so one start too many ends in null just like one
        // too few.
        for (int tick = 0; tick < 400; ++tick) {
            const HWND tool = FindWindowA("KFFRAME040", nullptr);
            if (tool && std::ranges::count_if(ToolLog(), isStart) == starts) return tool;
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 25, QS_ALLINPUT);
        }
        return nullptr;
    }

    static void CloseTool() {
        // Goes on until no window of the tool is left, so several running copies are closed one
        // after the other.
        while (const HWND tool = FindWindowA("KFFRAME040", nullptr)) {
            DWORD process = 0;
            GetWindowThreadProcessId(tool, &process);
            // The process is opened before the window is told to close; afterwards it might
            // already be gone and its number no longer valid.
            const HANDLE handle = OpenProcess(SYNCHRONIZE, FALSE, process);
            PostMessageA(tool, WM_CLOSE, 0, 0);
            // Without a handle there is nothing to wait on, and the loop could keep finding the
            // same closing window, so it stops here.
            if (!handle) break;
            // Waiting for the process and not just for the window means that the next search does
            // not find the window that is being closed.
            WaitForSingleObject(handle, 10000);
            CloseHandle(handle);
        }
    }

    const JourneyStandInLibraries libraries_;
    std::filesystem::path toolLog_ = std::filesystem::temp_directory_path() / "KF040.LOG";
};

// The saved model, read back by the program's own reader.
class SavedModel {
public:
    // The text goes into the in-memory files under a name of its own, and the definitions are
    // installed before the reader runs. The result is only kept here; the test asserts Loaded
    // before it asks for values.
    explicit SavedModel(std::string text) {
        host_.files.Put("SAVED.PDM", std::move(text));
        InstallDefinitions(host_);
        loaded_ = PdmLoadFile(desk_.document, "SAVED.PDM");
    }
    bool Loaded() const { return loaded_; }
    PdmModel& Model() { return desk_.document.Root(); }
    // Searches by name, not by code. When nothing matches, the failure is recorded and the model
    // itself is returned, so the caller still has a valid reference and the test can go on to its
    // other checks.
    ObjHeader& Named(std::string_view name) {
        for (ObjHeader& object : MdlListObjects(Model())) {
            if (object.Name() == name) return object;
        }
        ADD_FAILURE() << name;
        return Model();
    }
    std::string Value(const ObjHeader& object, const Text& attribute) {
        return ExaGetValueText(*Model().attributes, object, attribute.wording, ExaExpand::No).value_or("<none>");
    }
    std::string Value(const Text& attribute) { return Value(Model(), attribute); }
    // The default belongs to a class of objects and not to one object; the table template chosen
    // in the options is checked through it.
    std::string Default(int32_t objectType, const Text& attribute) {
        return ExaGetDefaultText(*Model().attributes, objectType, attribute.wording, ExaExpand::No).value_or("<none>");
    }

private:
    // Declared before the desk, so it is constructed first and destroyed last.
    TestHost host_;
    PdmDesk desk_;
    bool loaded_ = false;
};

// One long session, as each part builds on what the part before it stored: the question, the
// windows, the options, the menu items, the tool, the options again and the insertion into
// existing menus. The saved file is read only after the program has ended.
TEST_F(KfGeneratorJourney, TheDialogsStoreWhatTheUserSetsUp) {
    const std::string bookshop = CopyIn("data/samples/BOOKSHOP.PDM");
    // A second copy of the unchanged model, which serves later as the file to compare with.
    WriteFileText("BASE.PDM", ReadFileText("BOOKSHOP.PDM"));
    StartEdition(bookshop);
    // The dialogs store their answers in extended attributes of the model, so the definitions of
    // these attributes have to be there before the generator is opened.
    ImportAttributes();

    // ---- The question: the model's own selection, then the diagram's.
    JourneyWindow question = AskSelection();
    EXPECT_TRUE(question.Item(IDC_AGN_SELECTION_DIAGRAM).IsChecked());
    EXPECT_EQ(question.Item(IDC_AGN_SELECTION_PREVIOUS).Text(), "On &All Objects");
    Screenshot("journey_kf_generator_question");
    EXPECT_EQ(HelpForF1(), "Generating from a selection - Q-Vantelor Studio Help");
    WaitForActive(question);
    // Taking the model's own selection leaves the list empty, since no object has been marked for
    // generation so far.
    question.Item(IDC_AGN_SELECTION_PREVIOUS).Click();
    question.Ok();
    JourneyWindow main = MainDialog();
    EXPECT_EQ(main.Item(IDC_AGN_MAIN_WINDOWS).RowCount(), 0) << "no object asks for a window yet";
    main.Cancel();

    question = AskSelection();
    EXPECT_EQ(question.Item(IDC_AGN_SELECTION_PREVIOUS).Text(), "On &All Objects") << "the first answer kept mode 0";
    question.Ok();
    main = MainDialog();

    // ---- Objects added, windows renamed and retitled.
    main.Press(IDC_NEW);
    const JourneyWindow chooser = FindDialog("Objects of the Application");
    chooser.Item(IDC_OBJSEL_CLASS).Choose("Table");
    const Texts tables = chooser.Item(IDC_OBJSEL_AVAILABLE).Choices();  // By code.
    // More than three are needed, so that something is left for the second look at the chooser
    // after three have been taken.
    ASSERT_GT(tables.size(), 3u);
    // A double click takes the row out of the available list and the next one moves up, so row 0
    // is a different table each time: the first, second and third of the list.
    for (int i = 0; i < 3; ++i) DoubleClickRow(chooser.Item(IDC_OBJSEL_AVAILABLE), 0);
    chooser.Item(IDC_OBJSEL_CLASS).Choose("Reference");
    DoubleClickRow(chooser.Item(IDC_OBJSEL_AVAILABLE), 0);
    chooser.Ok();
    JourneyWindow windows = main.Item(IDC_AGN_MAIN_WINDOWS);
    ASSERT_EQ(windows.RowCount(), 4);
    // Kept in the order in which the objects were added. The dialog later lists them in the
    // model's order, so the rows are found again by these names.
    const Texts objects = windows.Column(3);
    EXPECT_EQ(windows.Column(2), (Texts{"Table", "Table", "Table", "Reference"}));
    EXPECT_EQ(windows.Column(4), (Texts{"x", "x", "x", "x"}));
    // What is listed is not offered again.
    main.Press(IDC_NEW);
    const JourneyWindow again = FindDialog("Objects of the Application");
    again.Item(IDC_OBJSEL_CLASS).Choose("Table");
    EXPECT_EQ(again.Item(IDC_OBJSEL_AVAILABLE).Choices(), Texts(tables.begin() + 3, tables.end()));
    again.Cancel();
    // Cells are addressed by column and then row: column 0 is the window's name and column 1 its
    // title. The first object is renamed and the second retitled, so the two changes can be told
    // apart in the saved model.
    windows.SetCell(0, 0, "w_first");
    windows.SetCell(1, 1, "The second window");
    main.Press(IDC_AGN_MAIN_OPTIONS);
    AnswerBox("Store the changes in the model", IDYES);

    // ---- The options, page by page. A library path longer than its attribute is refused at its field.
    JourneyWindow options = FindDialog("Application Generation Options");
    // The check comes with OK and not when the page is left: page 2 opens with the long path still
    // in its field on page 1, and the refusal then turns back to that page.
    options.Item(IDC_AGN_OPTIONS_APPLICATION_LIBRARY).SetText(Library("APPLICATIONS OF THE SHOP.KFL"));
    ShowPage(options, 2, IDC_AGN_OPTIONS_MENU_LIBRARY);
    options.Press(IDOK);
    AnswerBox("at most 80 characters");
    EXPECT_TRUE(options.Item(IDC_AGN_OPTIONS_APPLICATION_LIBRARY).IsVisible()) << "back at the field";
    // With the field emptied, the library of the settings applies again; the tool's command line
    // further down still names APP.KFL.
    options.Item(IDC_AGN_OPTIONS_APPLICATION_LIBRARY).SetText("");
    PressKey(VK_DELETE);
    // The quotation marks are there for the start of the tool, where the name has to pass through
    // a command line.
    options.Item(IDC_AGN_OPTIONS_APPLICATION).SetText(R"(Shop "Pro" app)");
    options.Item(IDC_AGN_OPTIONS_APPLICATION_TITLE).SetText("Shop Pro");
    EXPECT_EQ(options.Item(IDC_AGN_OPTIONS_APPLICATION_TEMPLATE).Choices(), (Texts{"_%Application%_", "(None)"}));
    options.Item(IDC_AGN_OPTIONS_MAIN_WINDOW).SetText("w_frame");
    EXPECT_EQ(options.Item(IDC_AGN_OPTIONS_MAIN_WINDOW_TEMPLATE).Choices(),
              (Texts{"_%Frame%_", "_%TableWindow%_", "_%Grid%_", "_%ViewWindow%_", "_%ReferenceWindow%_", "(None)"}));
    options.Item(IDC_AGN_OPTIONS_MAIN_WINDOW_TEMPLATE).Choose("_%Frame%_");
    // The profiles come from the list that the constructor wrote to profiles.ini, in the same
    // order, with (None) added.
    EXPECT_EQ(options.Item(IDC_AGN_OPTIONS_PROFILE).Choices(), (Texts{"SALES", "STOCK", "(None)"}));
    options.Item(IDC_AGN_OPTIONS_PROFILE).Choose("STOCK");
    Screenshot("journey_kf_generator_options_application");
    EXPECT_EQ(HelpForF1(), "Application options - Q-Vantelor Studio Help");

    ShowPage(options, 2, IDC_AGN_OPTIONS_MENU_LIBRARY);
    options.Item(IDC_AGN_OPTIONS_SECOND_MENU).SetText("m_second");
    EXPECT_EQ(options.Item(IDC_AGN_OPTIONS_FIRST_MENU_TEMPLATE).Text(), "_%MenuBar%_");
    options.Item(IDC_AGN_OPTIONS_SECOND_MENU_TEMPLATE).Choose("_%MenuBar%_");
    options.Item(IDC_AGN_OPTIONS_MENU_GENERATE).Click();
    options.Item(IDC_AGN_OPTIONS_WINDOW_ITEMS_POSITION).SetText("2");
    Screenshot("journey_kf_generator_options_menus");
    EXPECT_EQ(HelpForF1(), "Menu options - Q-Vantelor Studio Help");

    // The comparison file is an archive or a model; a name typed without extension is a model.
    ShowPage(options, 3, IDC_AGN_OPTIONS_SELECT_ALL);
    EXPECT_TRUE(options.Item(IDC_AGN_OPTIONS_SELECT_MARKED).IsChecked()) << "the diagram's selection";
    EXPECT_TRUE(options.Item(IDC_AGN_OPTIONS_PICK_OBJECTS).IsEnabled());
    options.Press(IDC_AGN_OPTIONS_BROWSE_COMPARISON);
    const JourneyWindow archive = FindDialog("Choose the Name of Archived PDM File");
    EXPECT_EQ(archive.Item(cmb1).Choices(), (Texts{"Archived PDM (*.apm)", "PDM Model (*.pdm)", "All (*.*)"}));
    EXPECT_TRUE(archive.Item(edt1).Text().ends_with("BOOKSHOP.apm")) << archive.Item(edt1).Text();
    // BASE gets the extension of a model although the suggested name was an archive's. Choosing a
    // file also turns the selection to the changed objects, so the marked objects are chosen again
    // below.
    ChooseFile(Path("BASE"));
    EXPECT_EQ(options.Item(IDC_AGN_OPTIONS_COMPARISON_FILE).Text(), Path("BASE.pdm")) << "the whole path";
    EXPECT_TRUE(options.Item(IDC_AGN_OPTIONS_SELECT_CHANGED).IsChecked());
    options.Item(IDC_AGN_OPTIONS_SELECT_MARKED).Click();
    options.Item(IDC_AGN_OPTIONS_INCLUDE_VIEWS).Check(false);
    Screenshot("journey_kf_generator_options_objects");
    EXPECT_EQ(HelpForF1(), "Selection options - Q-Vantelor Studio Help");

    ShowPage(options, 4, IDC_AGN_OPTIONS_TEMPLATE_LIBRARY);
    EXPECT_TRUE(GetWindowLongA(options.Item(IDC_AGN_OPTIONS_TEMPLATE_LIBRARY).Handle(), GWL_STYLE) & ES_READONLY);
    // Stored twice: as the default of the table class in the model and as a setting of the
    // generator; both are checked at the end.
    options.Item(IDC_AGN_OPTIONS_TABLE_TEMPLATE).Choose("_%Grid%_");
    Screenshot("journey_kf_generator_options_libraries");
    EXPECT_EQ(HelpForF1(), "Library options - Q-Vantelor Studio Help");
    options.Ok();

    // ---- The main dialog again, from the settings just stored; then the first menu's items.
    main = MainDialog();
    windows = main.Item(IDC_AGN_MAIN_WINDOWS);
    ASSERT_EQ(windows.RowCount(), 4);
    // In the model's order now.
    const Texts shown = windows.Column(3);
    EXPECT_TRUE(std::ranges::is_permutation(shown, objects));
    // Turns an object's name into its present row. A name that is not listed would give the row
    // after the last one.
    const auto rowOf = [&shown](const std::string& object) {
        return static_cast<int>(std::ranges::find(shown, object) - shown.begin());
    };
    EXPECT_EQ(windows.Cell(0, rowOf(objects[0])), "w_first");
    EXPECT_EQ(windows.Cell(1, rowOf(objects[1])), "The second window");
    EXPECT_EQ(main.Item(IDC_AGN_MAIN_APPLICATION_NAME).Text(), R"(Shop "Pro" app)");
    EXPECT_EQ(main.Item(IDC_AGN_MAIN_SECOND_MENU_NAME).Text(), "m_second");
    EXPECT_FALSE(main.Item(IDC_AGN_MAIN_MENU_ITEMS).IsEnabled());
    // The items can be edited only while the first menu is to be generated, so the button is
    // checked on both sides of this click.
    main.Item(IDC_AGN_MAIN_FIRST_MENU).Check();
    EXPECT_TRUE(main.Item(IDC_AGN_MAIN_MENU_ITEMS).IsEnabled());
    main.Item(IDC_AGN_MAIN_GENERATE_APPLICATION).Check(false);
    Screenshot("journey_kf_generator_main_renamed");
    EXPECT_EQ(HelpForF1(), "Generating an application - Q-Vantelor Studio Help");
    // A row's object opens its attributes, and the row shows what they store.
    DoubleClickClass(windows, rowOf(objects[2]));
    const JourneyWindow attributes = FindDialog("Kestrelforge Table Attributes");
    PressKey({VK_MENU, 'O'});
    attributes.Item(IDC_KF_GEN_WINDOW_TITLE).SetText("Titled in its attributes");
    attributes.Ok();
    // The row is brought up to date at once, without the main dialog being opened again.
    EXPECT_EQ(windows.Cell(1, rowOf(objects[2])), "Titled in its attributes");
    main.Press(IDC_AGN_MAIN_MENU_ITEMS);

    JourneyWindow menu = FindDialog("Items of the First Menu");
    JourneyWindow level = menu.Item(IDC_AGN_MENU_LEVEL);
    const JourneyWindow menuWindows = menu.Item(IDC_AGN_MENU_WINDOWS);
    EXPECT_EQ(level.Column(0), (Texts{"&File", "&Windows"}));
    // Both dialogs list the same windows in the same order. The second column marks those that
    // have an item in the menu, which at first is all four.
    EXPECT_EQ(menuWindows.Column(0), windows.Column(0));
    EXPECT_EQ(menuWindows.Column(1), (Texts{"x", "x", "x", "x"}));
    level.SetCell(0, 0, "&Changed");
    EXPECT_EQ(level.Cell(0, 0), "&File") << "the script's items keep their texts";
    // An item is inserted below the current row: with &File in row 0 and &Windows in row 1, the
    // new one becomes row 2.
    level.GoToCell(0, 1);
    menu.Press(IDC_AGN_MENU_INSERT_EMPTY);
    // OK is refused while the new item has no text, and the dialog stays open so that the text can
    // be given.
    menu.Press(IDOK);
    AnswerBox("Every menu item needs a text.");
    level.SetCell(0, 2, "&Reports");
    level.GoToCell(1, 1);
    level.Focus();
    // F4 goes down into the menu of the current row; the path then shows its text without the
    // ampersand.
    PressKey(VK_F4);
    EXPECT_EQ(menu.Item(IDC_AGN_MENU_PATH).Text(), "Windows->");
    const Texts windowItems = level.Column(0);
    ASSERT_EQ(windowItems.size(), 4u);
    EXPECT_EQ(level.Column(1), windows.Column(0));
    // The item in row 0 belongs to the window of this object, and its new text must turn up in
    // this object's attribute in the saved model.
    const std::string renamedObject = shown[0];
    level.SetCell(0, 0, "&The first window");  // The first window's item.
    level.GoToCell(0, 1);
    // Takes out the item of the second window, whose mark in the list of windows goes with it
    // while the others keep theirs.
    menu.Press(IDC_AGN_MENU_DELETE);
    EXPECT_EQ(menuWindows.Column(1), (Texts{"x", "", "x", "x"}));
    // Three items are left, so row 2 is the last. The window put in below it comes to the end,
    // which gives the order first, third, fourth, second.
    level.GoToCell(0, 2);
    menuWindows.GoToCell(0, 1);
    menu.Press(IDC_AGN_MENU_INSERT_WINDOWS);
    const Texts edited{"&The first window", windowItems[2], windowItems[3], windowItems[1]};
    EXPECT_EQ(level.Column(0), edited);
    EXPECT_EQ(menuWindows.Column(1), (Texts{"x", "x", "x", "x"}));
    Screenshot("journey_kf_generator_menu_items");
    EXPECT_EQ(HelpForF1(), "Items of the first menu - Q-Vantelor Studio Help");
    WaitForActive(menu);
    // Leads back to the level above, where &Reports still stands behind the two items of the
    // script.
    menu.Press(IDC_MOVE_UP);
    EXPECT_EQ(level.Column(0), (Texts{"&File", "&Windows", "&Reports"}));
    menu.Ok();

    main.Press(IDC_AGN_MAIN_MENU_ITEMS);
    menu = FindDialog("Items of the First Menu");
    level = menu.Item(IDC_AGN_MENU_LEVEL);
    EXPECT_EQ(level.Column(0), (Texts{"&File", "&Windows", "&Reports"}));
    level.GoToCell(1, 1);
    level.Focus();
    PressKey(VK_F4);
    EXPECT_EQ(level.Column(0), edited);
    level.GoToCell(0, 3);
    // Inserted below row 3, the last of four, so the item is row 4. Cancel has to discard it while
    // the order confirmed earlier stays.
    menu.Press(IDC_AGN_MENU_INSERT_EMPTY);
    level.SetCell(0, 4, "&Dropped");
    menu.Cancel();
    main.Press(IDC_AGN_MAIN_MENU_ITEMS);
    menu = FindDialog("Items of the First Menu");
    menu.Item(IDC_AGN_MENU_LEVEL).GoToCell(1, 1);
    menu.Item(IDC_AGN_MENU_LEVEL).Focus();
    PressKey(VK_F4);
    EXPECT_EQ(menu.Item(IDC_AGN_MENU_LEVEL).Column(0), edited) << "Cancel keeps the menu as it was";
    menu.Cancel();

    // ---- The tool, on the application's library and name.
    main.Press(IDC_AGN_MAIN_START_TOOL);
    ASSERT_TRUE(WaitForTool(1));
    // The log holds the raw command line first and then the arguments as the tool received them.
    // The quotation marks inside the name are escaped with backslashes on the way, so the name
    // arrives as one argument with its marks intact.
    EXPECT_EQ(ToolLog(),
              (Texts{StrCat("command line: KF040.EXE /P a /L \"", Library("APP.KFL"), R"(" /O "Shop \"Pro\" app")"),
                     "argument: /P", "argument: a", "argument: /L", "argument: " + Library("APP.KFL"), "argument: /O",
                     R"(argument: Shop "Pro" app)"}));
    // The second press finds the tool running, so the log must still hold a single start.
    main.Press(IDC_AGN_MAIN_START_TOOL);
    EXPECT_TRUE(WaitForTool(1)) << "the open tool is brought to the front";
    CloseTool();

    // ---- The options show what they stored, also a template that the library no longer holds; a comparison file is
    // kept with its whole path.
    WriteTemplates(false);
    options = OptionsFrom(main);
    EXPECT_EQ(options.Item(IDC_AGN_OPTIONS_APPLICATION).Text(), R"(Shop "Pro" app)");
    EXPECT_EQ(options.Item(IDC_AGN_OPTIONS_APPLICATION_TITLE).Text(), "Shop Pro");
    EXPECT_EQ(options.Item(IDC_AGN_OPTIONS_MAIN_WINDOW).Text(), "w_frame");
    EXPECT_EQ(options.Item(IDC_AGN_OPTIONS_MAIN_WINDOW_TEMPLATE).Text(), "_%Frame%_");
    EXPECT_EQ(options.Item(IDC_AGN_OPTIONS_PROFILE).Text(), "STOCK");
    ShowPage(options, 2, IDC_AGN_OPTIONS_MENU_LIBRARY);
    EXPECT_EQ(options.Item(IDC_AGN_OPTIONS_SECOND_MENU).Text(), "m_second");
    EXPECT_EQ(options.Item(IDC_AGN_OPTIONS_SECOND_MENU_TEMPLATE).Text(), "_%MenuBar%_");
    EXPECT_TRUE(options.Item(IDC_AGN_OPTIONS_MENU_GENERATE).IsChecked());
    EXPECT_EQ(options.Item(IDC_AGN_OPTIONS_WINDOW_ITEMS_POSITION).Text(), "2");
    ShowPage(options, 3, IDC_AGN_OPTIONS_SELECT_ALL);
    EXPECT_TRUE(options.Item(IDC_AGN_OPTIONS_SELECT_MARKED).IsChecked());
    EXPECT_FALSE(options.Item(IDC_AGN_OPTIONS_INCLUDE_VIEWS).IsChecked());
    EXPECT_TRUE(options.Item(IDC_AGN_OPTIONS_INCLUDE_TABLES).IsChecked());
    options.Press(IDC_AGN_OPTIONS_BROWSE_COMPARISON);
    // This time the selection is left on the changed objects, as the browse button set it, so this
    // is the choice that OK stores.
    ChooseFile(Path("BASE"));
    ShowPage(options, 4, IDC_AGN_OPTIONS_TEMPLATE_LIBRARY);
    EXPECT_EQ(options.Item(IDC_AGN_OPTIONS_TABLE_TEMPLATE).Text(), "_%Grid%_");
    options.Ok();
    options = OptionsFrom(MainDialog());
    ShowPage(options, 3, IDC_AGN_OPTIONS_SELECT_ALL);
    EXPECT_TRUE(options.Item(IDC_AGN_OPTIONS_SELECT_CHANGED).IsChecked());
    EXPECT_EQ(options.Item(IDC_AGN_OPTIONS_COMPARISON_FILE).Text(), Path("BASE.pdm"));
    ShowPage(options, 2, IDC_AGN_OPTIONS_MENU_LIBRARY);
    // Switches from building the menus out of templates to adding items to menus that exist; the
    // two check boxes of the main dialog change their texts accordingly.
    options.Item(IDC_AGN_OPTIONS_MENU_INSERT).Click();
    options.Ok();

    // Window items into the menus of the menu library.
    main = MainDialog();
    EXPECT_EQ(main.Item(IDC_AGN_MAIN_FIRST_MENU).Text(), "&Insert window items into menu:");
    EXPECT_EQ(main.Item(IDC_AGN_MAIN_SECOND_MENU).Text(), "Insert window items into m&enu:");
    EXPECT_TRUE(main.Item(IDC_AGN_MAIN_FIRST_MENU).IsChecked());
    Screenshot("journey_kf_generator_main_insert");
    windows = main.Item(IDC_AGN_MAIN_WINDOWS);
    // Column 4 is the mark for generating the window. The change is given up with Cancel, so the
    // model must still ask for all four windows afterwards.
    windows.ToggleCell(4, 0);
    EXPECT_EQ(windows.Cell(4, 0), "");
    EXPECT_FALSE(main.Item(IDC_AGN_MAIN_GENERATE_WINDOW).IsChecked());
    main.Cancel();  // A window switched off is no change to ask about.
    // The question now speaks of a filter instead of all objects, because the options have stored
    // another way of selecting in the meantime.
    EXPECT_EQ(AskSelection().Item(IDC_AGN_SELECTION_PREVIOUS).Text(), "On Previous &Filter");
    FindDialog(" Application Generation ").Cancel();
    // Nothing selected in the diagram: no question, and the model's own selection.
    const SIZE view = View().ClientSize();
    // A click close to the lower right corner of the view, on an empty spot, clears the diagram's
    // selection.
    View().Click({view.cx - 40, view.cy - 40});
    Menu(IDM_GENERATE_KF_APPLICATION);
    main = MainDialog();
    EXPECT_EQ(main.Item(IDC_AGN_MAIN_WINDOWS).RowCount(), 4);
    main.Cancel();

    Menu(IDM_SAVE_AS);
    ChooseFile(Path("EDITED.PDM"));
    // The program is closed before the file is read, so the model has been written completely.
    Exit();

    SavedModel saved(ReadFileText("EDITED.PDM"));
    ASSERT_TRUE(saved.Loaded());
    EXPECT_EQ(saved.Value(saved.Named(objects[0]), text::kAgnAttrWindowName), "w_first");
    EXPECT_EQ(saved.Value(saved.Named(objects[1]), text::kAgnAttrWindowTitle), "The second window");
    EXPECT_EQ(saved.Value(saved.Named(objects[2]), text::kAgnAttrWindowTitle), "Titled in its attributes");
    // All four must still be marked, including the one switched off just before the dialog was
    // cancelled.
    for (const std::string& object : objects) {
        EXPECT_EQ(saved.Value(saved.Named(object), text::kAgnAttrGenerateWindow), "TRUE") << object;
    }
    EXPECT_EQ(saved.Value(saved.Named(renamedObject), text::kAgnAttrMenuItemText), "&The first window");
    // The last stored answer counts: the menu mode is that of the insertion chosen on the second
    // visit to the options, while the names and templates come from the first.
    const std::pair<const Text*, std::string_view> model[] = {
        {&text::kAgnAttrApplicationName, R"(Shop "Pro" app)"},
        {&text::kAgnAttrApplicationTitle, "Shop Pro"},
        {&text::kAgnAttrMainWindowName, "w_frame"},
        {&text::kAgnAttrMainWindowTemplate, "_%Frame%_"},
        {&text::kAgnAttrDatabaseProfile, "STOCK"},
        {&text::kAgnAttrSecondMenuName, "m_second"},
        {&text::kAgnAttrSecondMenuTemplate, "_%MenuBar%_"},
        {&text::kAgnAttrMenuMode, "2"},
        {&text::kAgnAttrWindowItemsPosition, "2"},
        {&text::kAgnAttrGenerateApplication, "FALSE"},
        {&text::kAgnAttrGenerateFirstMenu, "TRUE"},
        {&text::kAgnAttrSelectionMode, "2"},
    };
    for (const auto& [attribute, value] : model) EXPECT_EQ(saved.Value(*attribute), value) << attribute->wording;
    // Read from the table class and not from a single table, as the choice in the options is meant
    // for the tables in general.
    EXPECT_EQ(saved.Default(PdmTable::kClass.id, text::kAgnAttrWindowTemplate), "_%Grid%_");
    // These values are kept in the settings file; the profile there has changed from the
    // constructor's SALES to the STOCK chosen in the options.
    EXPECT_EQ(GeneratorSetting(text::kAgnComparisonFileKey), Path("BASE.pdm"));
    EXPECT_EQ(GeneratorSetting(text::kAgnTableTemplateKey), "_%Grid%_");
    EXPECT_EQ(GeneratorSetting(text::kAgnProfileNameKey), "STOCK");
}

}  // namespace
}  // namespace qv
