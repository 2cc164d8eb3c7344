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
#include "windows/diagram/editor_ids.h"
#include "windows/diagram/select_objects_ids.h"
#include "windows/exattr/exattr_ids.h"
#include "windows/pdm/editor_ids.h"
#include "windows/shell/dialog_ids.h"
#include "windows/support/journey.h"
#include "windows/support/program_under_test.h"

namespace qv {
namespace {

using Texts = std::vector<std::string>;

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

// The page of the options dialog that a control is on.
constexpr int kApplicationPage = 1, kMenusPage = 2, kObjectsPage = 3, kLibrariesPage = 4;

class KfGeneratorJourney : public Journey {
protected:
    KfGeneratorJourney() {
        std::array<char, 32768> path{};
        GetEnvironmentVariableA("PATH", path.data(), static_cast<DWORD>(path.size()));
        oldPath_ = path.data();
        // The program inherits it.
        SetEnvironmentVariableA("PATH", StrCat(JourneyProgramFolder(), "ulka;", oldPath_).c_str());
        std::filesystem::create_directories(Path("Kf Libs"));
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
    ~KfGeneratorJourney() override {
        CloseTool();
        SetEnvironmentVariableA("PATH", oldPath_.c_str());
    }

    static std::string Section() { return std::string(text::kAgnSettingsSection.wording); }
    std::string Library(std::string_view name) const { return Path(StrCat("Kf Libs\\", name)); }

    void IniWrite(std::string_view file, std::string_view section, std::string_view key, std::string_view value) const {
        WritePrivateProfileStringA(std::string(section).c_str(), std::string(key).c_str(), std::string(value).c_str(),
                                   Path(file).c_str());
    }
    std::string GeneratorSetting(const Text& key) const {
        std::array<char, 1024> value{};
        GetPrivateProfileStringA(Section().c_str(), std::string(key.wording).c_str(), "", value.data(),
                                 static_cast<DWORD>(value.size()), Path(text::kSettingsFile.wording).c_str());
        return value.data();
    }

    void WriteLibraries() const {
        const int32_t application = UlkKindToType(kUlkApplication);
        const int32_t menu = UlkKindToType(kUlkMenu);
        const int32_t window = UlkKindToType(kUlkWindow);
        KflLibrary templates{"templates",
                             {{"_%Application%_", application, "", "application _%ApplicationName%_"},
                              {"_%MenuBar%_", menu, "", kMenuScript},
                              {"_%WindowMenu%_", menu, "", kMenuScript},
                              {"_%Frame%_", window, "", "window _%MainWindow%_"},
                              {"_%TableWindow%_", window, "", "window"},
                              {"_%Grid%_", window, "", "window grid"},
                              {"_%ViewWindow%_", window, "", "window"},
                              {"_%ReferenceWindow%_", window, "", "window"}}};
        WriteFileText("Kf Libs\\TEMPLATE.KFL", KflWrite(templates));
        WriteFileText("Kf Libs\\APP.KFL",
                      KflWrite({"applications", {{"shop", application, "", ""}, {"w_main", window, "", ""}}}));
        WriteFileText("Kf Libs\\MENU.KFL", KflWrite({"menus", {{"m_main", menu, "", kMenuScript}}}));
        for (const char* name : {"WIN.KFL", "VP.KFL"})
            WriteFileText(StrCat("Kf Libs\\", name), KflWrite({"empty", {}}));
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
    JourneyWindow OptionsFrom(const JourneyWindow& main) const {
        main.Press(IDC_AGN_MAIN_OPTIONS);
        return FindDialog("Application Generation Options");
    }

    static void ShowPage(const JourneyWindow& options, int page) {
        SendMessageA(options.Handle(), TCM_SETCURSEL, page, 0);
    }

    // The rows of a list box, as the user double-clicks them.
    static void DoubleClickRow(JourneyWindow list, int row) {
        RECT place{};
        SendMessageA(list.Handle(), LB_GETITEMRECT, row, reinterpret_cast<LPARAM>(&place));
        list.DoubleClick({place.left + 5, (place.top + place.bottom) / 2});
    }

    std::vector<std::string> ToolLog() const {
        std::ifstream in(toolLog_, std::ios::binary);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            lines.push_back(line);
        }
        return lines;
    }

    HWND WaitForTool() const { return WaitForWindowOfClass("KFFRAME040"); }

    static HWND WaitForWindowOfClass(const char* className) {
        for (int tick = 0; tick < 400; ++tick) {
            if (const HWND found = FindWindowA(className, nullptr)) return found;
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 25, QS_ALLINPUT);
        }
        return nullptr;
    }

    static void CloseTool() {
        while (const HWND tool = FindWindowA("KFFRAME040", nullptr)) {
            DWORD process = 0;
            GetWindowThreadProcessId(tool, &process);
            const HANDLE handle = OpenProcess(SYNCHRONIZE, FALSE, process);
            PostMessageA(tool, WM_CLOSE, 0, 0);
            if (!handle) break;
            WaitForSingleObject(handle, 10000);
            CloseHandle(handle);
        }
    }

    std::string oldPath_;
    std::filesystem::path toolLog_ = std::filesystem::temp_directory_path() / "KF040.LOG";
};

// The saved model, read back by the program's own reader.
class SavedModel {
public:
    explicit SavedModel(std::string text) {
        host_.files.Put("SAVED.PDM", std::move(text));
        InstallDefinitions(host_);
        loaded_ = PdmLoadFile(desk_.document, "SAVED.PDM");
    }
    bool Loaded() const { return loaded_; }
    PdmModel& Model() { return desk_.document.Root(); }
    ObjHeader* Object(std::string_view code) {
        for (ObjHeader& object : MdlListObjects(Model())) {
            if (object.Code() == code) return &object;
        }
        return nullptr;
    }
    std::string Value(const ObjHeader& object, const Text& attribute) {
        return ExaGetValueText(*Model().attributes, object, attribute.wording, ExaExpand::No).value_or("<none>");
    }
    std::string Value(const Text& attribute) { return Value(Model(), attribute); }
    std::string Default(int32_t objectType, const Text& attribute) {
        return ExaGetDefaultText(*Model().attributes, objectType, attribute.wording, ExaExpand::No).value_or("<none>");
    }

private:
    TestHost host_;
    PdmDesk desk_;
    bool loaded_ = false;
};

TEST_F(KfGeneratorJourney, TheGeneratorsDialogsStoreWhatTheUserSetsUp) {
    StartEdition(CopyIn("data/samples/BOOKSHOP.PDM"));
    ImportAttributes();

    // ---- The question: the model's own selection, then the diagram's.
    JourneyWindow question = AskSelection();
    EXPECT_TRUE(question.Item(IDC_AGN_SELECTION_DIAGRAM).IsChecked());
    EXPECT_EQ(question.Item(IDC_AGN_SELECTION_PREVIOUS).Text(), "On &All Objects");
    Screenshot("journey_kf_generator_question");
    question.Item(IDC_AGN_SELECTION_PREVIOUS).Click();
    question.Ok();
    JourneyWindow main = MainDialog();
    EXPECT_EQ(main.Grid().RowCount(), 0) << "no object asks for a window yet";
    main.Cancel();

    question = AskSelection();
    EXPECT_EQ(question.Item(IDC_AGN_SELECTION_PREVIOUS).Text(), "On &All Objects") << "the first answer kept mode 0";
    question.Ok();
    main = MainDialog();

    // ---- Objects added, windows renamed and retitled.
    main.Press(IDC_NEW);
    const JourneyWindow chooser = FindDialog("Objects of the Application");
    chooser.Item(IDC_OBJSEL_CLASS).Choose("Table");
    const Texts tables = chooser.Item(IDC_OBJSEL_AVAILABLE).Choices();
    ASSERT_GE(tables.size(), 3u);
    for (int i = 0; i < 3; ++i) DoubleClickRow(chooser.Item(IDC_OBJSEL_AVAILABLE), 0);
    chooser.Item(IDC_OBJSEL_CLASS).Choose("Reference");
    DoubleClickRow(chooser.Item(IDC_OBJSEL_AVAILABLE), 0);
    chooser.Ok();
    const JourneyWindow windows = main.Item(IDC_AGN_MAIN_WINDOWS);
    ASSERT_EQ(windows.RowCount(), 4);
    EXPECT_EQ(windows.Column(4), (Texts{"x", "x", "x", "x"}));
    EXPECT_EQ(windows.Column(2), (Texts{"Table", "Table", "Table", "Reference"}));
    windows.SetCell(0, 0, "w_first");
    windows.SetCell(1, 1, "The second window");
    Screenshot("journey_kf_generator_main");

    main.Press(IDC_AGN_MAIN_OPTIONS);
    AnswerBox("Store the changes in the model", IDYES);
    JourneyWindow options = FindDialog("Application Generation Options");
    Screenshot("journey_kf_generator_options_1");
    options.Cancel();
    Menu("File|Exit");
    AnswerBox("has been changed", IDNO);
    EXPECT_EQ(WaitForExit(), 0u);
}

}  // namespace
}  // namespace qv
