// Every menu item that promises a dialog opens one, F1 there shows the dialog's topic in the help, and Cancel closes
// it. An item is grey exactly where the journey's model gives it nothing to work on.
#include <dlgs.h>

#include <array>
#include <fstream>
#include <regex>
#include <set>

#include "engine/core/owned.h"
#include "engine/core/strings.h"
#include "support/test_database.h"
#include "windows/dbaccess/database_ids.h"
#include "windows/diagram/editor_ids.h"
#include "windows/diagram/text_dialog_ids.h"
#include "windows/modelkit/model_ids.h"
#include "windows/pdm/editor_ids.h"
#include "windows/report/report_ids.h"
#include "windows/reverse/reverse_ids.h"
#include "windows/shell/dialog_ids.h"
#include "windows/shell/frame_ids.h"
#include "windows/sqlgen/generation_ids.h"
#include "windows/support/journey.h"
#include "windows/support/journey_login.h"
#include "windows/support/test_printer.h"

namespace qv {
namespace {

using Paths = std::set<std::string, std::less<>>;

constexpr char kHelpClass[] = "VxtHelp";
constexpr std::string_view kHelpName = " - Q-Vantelor Studio Help";
constexpr int kBoxTextId = 0xFFFF;

// Their dialogs have no Help button, and F1 there does nothing. Every other dialog answers F1 with its topic.
const Paths kWithoutHelp = {
    // Choosers of files.
    "File|Utilities|Delete",
    "Edit|Import Image",
    "Edit|Export Image",
    // Choosers of sub-models.
    "Dictionary|Sub-Model|Open",
    "Dictionary|Sub-Model|Copy Symbols",
    "Dictionary|Sub-Model|Move Symbols",
    "Dictionary|Sub-Model|Show Symbols",
    "Dictionary|Sub-Model|Hide Symbols",
    "Dictionary|Sub-Model|Select Symbols",
    // The system's choosers of colours.
    "Format|Foreground Color",
    "Format|Background Color",
    "Format|Text Color",
    "Window|Window Color",
    // The diagram's own small dialogs.
    "File|Utilities|Rename",
    "Format|Fonts",
    "Options|Printing Scale",
    "Options|Text Editor",
};

const Paths kNotTried = {
    // They ask nothing when there is a selection, as in this journey; the first one's dialog is tried on its own.
    "Dictionary|Sub-Model|New",
    "Dictionary|Views|New",
};

// Its text is the label kBoxTextId, which the file chooser also has, beside its list of drives.
bool IsBox(JourneyWindow window) {
    return GetDlgItem(window.Handle(), kBoxTextId) && !GetDlgItem(window.Handle(), cmb2);
}

bool IsHelp(JourneyWindow window) {
    std::array<char, 32> name{};
    GetClassNameA(window.Handle(), name.data(), static_cast<int>(name.size()));
    return std::string_view(name.data()) == kHelpClass;
}

// So that it covers nothing that the journey clicks next.
void CloseHelp(JourneyWindow help) {
    PostMessageA(help.Handle(), WM_CLOSE, 0, 0);
    WaitUntil("the help to close", [&] { return !IsWindow(help.Handle()); });
}

// Ours, or the file chooser's.
bool HasHelpButton(JourneyWindow dialog) {
    return std::ranges::any_of(std::initializer_list<int>{IDC_HELP_BUTTON, pshHelp},
                               [&](int id) { return IsWindowVisible(GetDlgItem(dialog.Handle(), id)); });
}

// So that the command goes on to its dialog: with No where Cancel would stop it (as "save first?" does), with Yes where
// No is the only other answer ("continue?"), or else with its only button.
void Answer(JourneyWindow box) {
    const bool hasCancel = GetDlgItem(box.Handle(), IDCANCEL) != nullptr;
    if (GetDlgItem(box.Handle(), IDNO)) return box.CloseWith(hasCancel ? IDNO : IDYES);
    box.CloseWith(hasCancel ? IDCANCEL : IDOK);
}

// With Cancel, or else with No, or else with OK.
void Dismiss(JourneyWindow window) {
    const HWND handle = window.Handle();
    window.CloseWith(GetDlgItem(handle, IDCANCEL) ? IDCANCEL : GetDlgItem(handle, IDNO) ? IDNO : IDOK);
}

// The headings of the topics, such as "Choosing a printer" for <h2 id="topic-20007">Choosing a printer</h2>.
const std::set<std::string>& TopicHeadings() {
    static const std::set<std::string> headings = [] {
        std::set<std::string> found;
        const std::regex topic(R"re(id="topic-[0-9]+"[^>]*>([^<]*)<)re");
        WIN32_FIND_DATAA entry{};
        const std::string folder = JourneyCheckoutPath("data/help/");
        const Owned<HANDLE, FindClose> search(FindFirstFileA((folder + "*.html").c_str(), &entry));
        for (bool more = search.Get() != INVALID_HANDLE_VALUE; more; more = FindNextFileA(search.Get(), &entry)) {
            std::ifstream file(folder + entry.cFileName, std::ios::binary);
            const std::string text{std::istreambuf_iterator<char>(file), {}};
            for (std::sregex_iterator match(text.begin(), text.end(), topic); match != std::sregex_iterator();
                 ++match) {
                found.insert(StrSqueezeBlanks((*match)[1].str()));
            }
        }
        return found;
    }();
    return headings;
}

// What is wrong with the help window's caption, such as "Choosing a printer - Q-Vantelor Studio Help".
std::optional<std::string> TopicFault(const std::string& caption) {
    if (!caption.ends_with(kHelpName)) return StrCat("the help shows \"", caption, "\"");
    const std::string heading = caption.substr(0, caption.size() - kHelpName.size());
    if (!TopicHeadings().contains(heading)) return StrCat("F1 shows \"", heading, "\", which is no topic");
    return std::nullopt;
}

// A fault fails the test and the walk goes on.
void Fault(const std::string& what) {
    ADD_FAILURE() << what;
}

class MenuHelpJourney : public Journey {
protected:
    // Tries every item of the menu bar in the active window, which it keeps active.
    void WalkMenus(const Paths& mayBeGrey) const {
        const std::optional<JourneyWindow> model = ModelWindows().empty() ? std::nullopt : std::optional(ActiveModel());
        for (const JourneyMenuItem& item : MenuItems()) {
            if (!item.enabled && !mayBeGrey.contains(item.path)) Fault(item.path + ": grey");
            if (item.enabled && mayBeGrey.contains(item.path)) Fault(item.path + ": enabled, but listed as grey");
            if (!item.enabled || !item.asks || kNotTried.contains(item.path)) continue;
            TryDialog(item);
            if (model && ActiveModel() != *model) Activate(*model);
        }
    }

    void TryDialog(const JourneyMenuItem& item) const {
        Menu(item.id);
        WaitUntil(item.path + " to open a dialog", [&] { return HasDialog(); });
        JourneyWindow dialog = FindDialog("");
        if (IsBox(dialog)) {
            Answer(dialog);
            if (!HasDialog()) return;
            dialog = FindDialog("");
        }
        if (kWithoutHelp.contains(item.path)) {
            if (HasHelpButton(dialog)) Fault(StrCat(item.path, " (\"", dialog.Text(), "\"): has help, but is listed"));
        } else if (const std::optional<std::string> fault = HelpFault(); fault) {
            Fault(StrCat(item.path, " (\"", dialog.Text(), "\"): ", *fault));
        }
        if (IsWindow(dialog.Handle())) Dismiss(dialog);
        // A box may say what Cancel did.
        while (HasDialog()) {
            const JourneyWindow left = FindDialog("");
            if (!IsBox(left)) Fault(StrCat(item.path, ": Cancel leaves \"", left.Text(), "\""));
            Dismiss(left);
        }
    }

    // F1 in the dialog that has the focus.
    std::optional<std::string> HelpFault() const {
        PressKey(VK_F1);
        const JourneyWindow shown = WaitForWindow("the help or a box", [](JourneyWindow window) {
            return (IsHelp(window) && window.IsVisible()) || IsBox(window);
        });
        if (IsBox(shown)) {
            const std::string text = JourneyWindowText(GetDlgItem(shown.Handle(), kBoxTextId));
            Dismiss(shown);
            return StrCat("F1 says \"", text, "\"");
        }
        const std::string caption = shown.Text();
        CloseHelp(shown);
        return TopicFault(caption);
    }

    // In the frame or a model window, F1 opens the index.
    void ExpectF1ShowsTheIndex() const {
        PressKey(VK_F1);
        const JourneyWindow help = WaitForWindow("the help", [](JourneyWindow window) { return IsHelp(window); });
        EXPECT_EQ(help.Text(), kHelpName.substr(3));
        CloseHelp(help);
    }

    void Activate(JourneyWindow model) const {
        SendMessageA(Frame().Child("MDIClient").Handle(), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(model.Handle()), 0);
        WaitUntil("the model to be active", [&] { return ActiveModel() == model; });
    }

    // Opens a copy of the sample, with everything selected and on the clipboard, and a sub-model of it all whose own
    // menu item is tried at once.
    void OpenSample(std::string_view file) {
        sample_ = file;
        Start(CopyIn(StrCat("data/samples/", file)));
        sampleBytes_ = ReadFileText(sample_);
        const JourneyWindow main = ActiveModel();
        Menu("Edit|Select All");
        Menu("Dictionary|Sub-Model|New");  // Of what is selected.
        TryDialog(MenuItem("Dictionary|Sub-Model|Add/Remove Objects"));
        Activate(main);
        Menu("Edit|Select All");
        Menu("Edit|Copy");
    }

    // Nothing that the walk opened and cancelled may have written the user's file.
    void ExpectTheSampleUnchanged() const {
        EXPECT_TRUE(ReadFileText(sample_) == sampleBytes_) << sample_ << " was written";
    }

    const TestPrinter printer_;
    std::string sample_;
    std::string sampleBytes_;
};

// What every model window has, and its editor leaves grey.
const Paths kModelWindowGrey = {
    "Dictionary|Sub-Model|Add/Remove Objects",  // Only in a sub-model.
    "Edit|Undo",                                // Nothing has been done that it could undo.
};

// The help shows beside the dialog, which keeps the keyboard: Escape then closes the dialog and leaves the help.
TEST_F(MenuHelpJourney, AfterF1TheDialogKeepsTheKeyboard) {
    Start(CopyIn("data/samples/BOOKSHOP.PDM"));
    Menu("Options|Preferences");
    const JourneyWindow dialog = FindDialog("Preferences");
    PressKey(VK_F1);
    const JourneyWindow help = WaitForWindow("the help", [](JourneyWindow window) { return IsHelp(window); });
    EXPECT_EQ(help.Text(), StrCat("Preferences", kHelpName));
    EXPECT_EQ(GetForegroundWindow(), dialog.Handle());
    RECT dialogRect{};
    RECT helpRect{};
    GetWindowRect(dialog.Handle(), &dialogRect);
    GetWindowRect(help.Handle(), &helpRect);
    EXPECT_TRUE(helpRect.left >= dialogRect.right || helpRect.right <= dialogRect.left) << "beside the dialog";
    Screenshot("help_beside_dialog");
    PressKey(VK_ESCAPE);
    WaitUntil("the dialog to close", [&] { return !IsWindow(dialog.Handle()); });
    EXPECT_TRUE(help.IsVisible());
    CloseHelp(help);

    // A new view asks for its tables, in the general chooser with a topic of its own.
    Menu("Dictionary|Views|New");
    const JourneyWindow tables = FindDialog("Choose the Tables and References");
    EXPECT_TRUE(HasHelpButton(tables));
    EXPECT_EQ(HelpFault(), std::nullopt);
    tables.Cancel();
    Exit();
}

TEST_F(MenuHelpJourney, TheFrameAlone) {
    Start();
    Menu("File|Close");
    ExpectF1ShowsTheIndex();
    WalkMenus({});
    Exit();
}

TEST_F(MenuHelpJourney, TheConceptualEditor) {
    OpenSample("BOOKSHOP.CDM");
    ExpectF1ShowsTheIndex();
    WalkMenus(kModelWindowGrey);
    ExpectTheSampleUnchanged();
}

TEST_F(MenuHelpJourney, ThePhysicalEditor) {
    OpenSample("BOOKSHOP.PDM");
    Paths grey = kModelWindowGrey;
    grey.insert({
        // Nothing to work on: the sample's target has no procedures, tablespaces or storages, there is no
        // connection, and the primary keys can be hidden only with the other columns.
        "Interface|Tablespaces",
        "Interface|Storages",
        "Dictionary|Triggers and Procedures|List of Procedures",
        "Interface|Disconnect",
        "Interface|Database Information",
        "Options|Display|Primary Keys",
    });
    ExpectF1ShowsTheIndex();
    WalkMenus(grey);
    ExpectTheSampleUnchanged();
}

// The windows that open from other windows, or only on a connection, are out of the walk's reach: F1 shows the topic of
// each, and the options of a run through ODBC have a Help button.
TEST_F(MenuHelpJourney, TheWindowsBeyondTheMenusAnswerF1) {
    TestDatabase database{Dbms::SQLite};
    ASSERT_TRUE(database.Execute("create table dept (id int primary key, name varchar(40))"));
    const OdbLogin login = TestLogin(Dbms::SQLite);
    Start(CopyIn("data/samples/BOOKSHOP.PDM"));
    Menu("Interface|Connect");
    JourneyLogIn(FindDialog("Connect to an ODBC Data Source"), login);

    Menu(IDM_EXECUTE_SQL);
    const JourneyWindow queries = FindDialog("Queries for");
    EXPECT_EQ(HelpFault(), std::nullopt) << "Execute Query";
    queries.Item(IDC_TEXT_EDIT).SetText("select id from dept;");
    queries.Press(IDC_TEXT_OK);
    const JourneyWindow results = FindDialog("Query Results");
    EXPECT_EQ(HelpFault(), std::nullopt) << "Query Results";
    results.Ok();
    queries.Cancel();

    Menu(IDM_REVERSE_ENGINEERING);
    const JourneyWindow mode = FindDialog("Reverse Engineering a Database");
    mode.Item(IDC_REV_MODE_ODBC).Click();
    mode.Ok();
    JourneyLogIn(FindDialog("Connect to an ODBC Data Source"), login);
    const JourneyWindow options = FindDialog("ODBC Reverse Engineering Options");
    EXPECT_TRUE(HasHelpButton(options));
    EXPECT_EQ(HelpFault(), std::nullopt) << "ODBC Reverse Engineering Options";
    Screenshot("help_odbc_options");
    options.Cancel();

    for (const std::string_view format : {"Text (ASCII)", "WORD for WINDOWS (RTF)"}) {
        Menu(IDM_EDIT_REPORT);
        FindDialog("Edit a Physical Data Model Report").Press(IDC_RPT_PDM_EDIT);
        const JourneyWindow edit = FindDialog("Editing a Report");
        edit.Item(IDC_RPT_EDIT_FORMAT).Choose(format);
        edit.Ok();
        const JourneyWindow chooser = FindDialog("Format File Name");
        EXPECT_TRUE(HasHelpButton(chooser)) << format;
        EXPECT_EQ(HelpFault(), std::nullopt) << format;
        chooser.Cancel();
        WaitUntil("the chooser to close", [&] { return !IsWindow(chooser.Handle()); });
    }
    Exit();
}

// The questions on the way of a command, which no menu item opens itself, show their topics too: whether a deletion
// takes the objects with their symbols, and how a report is printed.
TEST_F(MenuHelpJourney, TheQuestionsOnTheWayOfACommandAnswerF1) {
    Start(CopyIn("data/samples/BOOKSHOP.PDM"));
    Menu("Edit|Select All");
    Menu(IDM_DELETE);
    const JourneyWindow deletion = FindDialog("Confirm Deletion");
    EXPECT_EQ(HelpForF1(), StrCat("Deleting and undoing", kHelpName));
    deletion.Cancel();

    Menu(IDM_EDIT_REPORT);
    const JourneyWindow report = FindDialog("Edit a Physical Data Model Report");
    report.Press(IDC_RPT_PDM_PRINT);
    const JourneyWindow print = FindDialog("Printing a Report");
    Screenshot("printing_a_report");
    EXPECT_EQ(HelpForF1(), StrCat("Printing a Report", kHelpName));
    print.Cancel();
    WaitUntil("the printing dialog to close", [&] { return !IsWindow(print.Handle()); });
    report.Cancel();

    Menu("Help|About Q-Vantelor");
    const JourneyWindow about = FindDialog("About Q-Vantelor");
    EXPECT_EQ(HelpForF1(), StrCat("About Q-Vantelor", kHelpName));
    about.Ok();
    Menu("File|Open");
    const JourneyWindow open = FindDialog("Choose the Name of Model to be Loaded");
    EXPECT_EQ(HelpForF1(), StrCat("Creating and opening models", kHelpName));
    open.Cancel();
    Menu("File|Save As");
    const JourneyWindow save = FindDialog("Choose the Name of Model to be Saved");
    Screenshot("save_as_with_help");
    EXPECT_EQ(HelpForF1(), StrCat("Files", kHelpName));
    save.Cancel();
    Exit();
}

// The questions of the main road are message boxes, and F1 in each shows its own topic beside it: a script's directory
// that does not exist, and the changes of a model at Exit.
TEST_F(MenuHelpJourney, TheQuestionsOfTheMainRoadAnswerF1) {
    Start(CopyIn("data/samples/BOOKSHOP.PDM"));
    Menu(IDM_GENERATE_DATABASE);
    const JourneyWindow generation = FindDialog("Parameters for");
    generation.Item(IDC_GEN_DIRECTORY).SetText(Path("not yet\\scripts"));
    generation.Press(IDOK);
    FindDialog("Confirmation");
    Screenshot("question_of_a_missing_directory");
    EXPECT_EQ(HelpForF1(), StrCat("A script directory that does not exist", kHelpName));
    AnswerBox("doesn't exist", IDNO);
    generation.Cancel();
    WaitUntil("the dialog to close", [&] { return !IsWindow(generation.Handle()); });

    Menu("Edit|Select All");
    Menu(IDM_COPY);
    Menu(IDM_PASTE);
    Menu("File|Exit");
    FindDialog("Confirmation");
    EXPECT_EQ(HelpForF1(), StrCat("Leaving", kHelpName));
    AnswerBox("has been changed", IDNO);
    EXPECT_EQ(WaitForExit(), 0U);
}

// What a new user tries first: the diagram on paper, and a sub-model given up.
TEST_F(MenuHelpJourney, PrintsTheDiagramAndCancelsANewSubModel) {
    Start(CopyIn("data/samples/BOOKSHOP.CDM"));
    const std::string before = ReadFileText("BOOKSHOP.CDM");
    Menu("File|Print Graphics");
    FindDialog("Print Graphics").Ok();
    WaitUntil("the document to be printed", [&] { return !HasDialog(); });
    const std::vector<PrintedPage> pages = printer_.Render();
    ASSERT_FALSE(pages.empty());
    EXPECT_GT(pages.front().InkIn({0, 0, pages.front().size.width, pages.front().size.height}), 1000);

    Menu("Dictionary|Sub-Model|New");
    FindDialog("Select Objects").Cancel();
    WaitUntil("the sub-model's window to go", [&] { return ModelWindows().size() == 1; });
    EXPECT_FALSE(MenuItem("Dictionary|Sub-Model|Open").enabled) << "a sub-model is left";
    EXPECT_TRUE(ReadFileText("BOOKSHOP.CDM") == before);
    Exit();
}

}  // namespace
}  // namespace qv
