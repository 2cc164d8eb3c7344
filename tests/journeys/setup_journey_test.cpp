/*
 * Drives the real SETUP.EXE through its dialogs and then checks what it left on disk, in the
 * registry and in the Start menu. Each test prepares a source folder or takes the built one,
 * starts setup, answers the dialogs in the order they appear and compares the exit code. A
 * successful run is judged by settings, shortcuts and installed programs that start, a refused or
 * stopped one by files that must be absent. The Start menu folder and the file classes belong to
 * the user's account and not to the journey's folder, so the fixture clears them before and after
 * each test.
 */
#include <objbase.h>
#include <shlobj.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>

#include "engine/core/strings.h"
#include "product_version.h"
#include "setup/toolkit/setup_ids.h"
#include "windows/pdm/editor_ids.h"
#include "windows/shell/frame_ids.h"
#include "windows/support/journey.h"

namespace qv {
namespace {

// The process exit codes that tests compare with. A copy stopped halfway gives kQuit, the same as
// leaving from the first dialog, while kFailed follows a box that names a cause.
constexpr DWORD kFinished = 0;
constexpr DWORD kFailed = 1024;
constexpr DWORD kQuit = 1025;

// The call fills a buffer of MAX_PATH characters and ends the text with a NUL, so the string is
// cut there before the product's folder is appended. Without the cut the suffix would stand behind
// the NULs, and c_str() would name the whole Programs folder instead.
std::string StartMenuFolder() {
    std::string programs(MAX_PATH, '\0');
    SHGetFolderPathA(nullptr, CSIDL_PROGRAMS, nullptr, 0, programs.data());
    programs.resize(programs.find('\0'));
    return programs + "\\Q-Vantelor Studio";
}

// What a run of setup leaves outside the journey's own folder.
void RemoveTheUsersTraces() {
    // Results are ignored because after most tests some or all of these items do not exist. The
    // links go first, since RemoveDirectoryA removes only an empty folder; a file not listed here
    // would keep the folder and make the tests that expect no folder fail.
    const std::string folder = StartMenuFolder();
    for (const char* item : {"Q-Vantelor Studio.lnk", "Q-Vantelor Studio for Kestrelforge.lnk", "Read Me.lnk"}) {
        DeleteFileA((folder + "\\" + item).c_str());
    }
    RemoveDirectoryA(folder.c_str());
    for (const char* key : {".cdm", ".pdm", "QVantelor.CDM", "QVantelor.PDM"}) {
        // The tree call takes the subkeys too, such as shell\open\command, which a plain delete of
        // the key would refuse. A class that setup registers under another name has to be added to
        // this list.
        RegDeleteTreeA(HKEY_CURRENT_USER, StrCat("Software\\Classes\\", key).c_str());
    }
}

// Reads the unnamed value of a key below HKEY_CURRENT_USER. A missing key and a value that does
// not fit in the 1024 bytes both come back as an empty string, so callers compare with the full
// expected text.
std::string DefaultValue(const std::string& key) {
    std::string value(1024, '\0');
    LONG size = static_cast<LONG>(value.size());
    if (RegQueryValueA(HKEY_CURRENT_USER, key.c_str(), value.data(), &size) != ERROR_SUCCESS) return {};
    // Going through c_str() builds a new string that ends at the first NUL, so the unused rest of
    // the buffer does not spoil comparisons.
    return value.c_str();
}

// Loads the link file through the shell's COM object and returns the path it points to. Any step
// that fails leaves the buffer as NULs, so the result is then empty and the caller's comparison
// fails.
std::string ShortcutTarget(const std::string& link) {
    CoInitialize(nullptr);
    std::string target(MAX_PATH, '\0');
    IShellLinkA* shortcut = nullptr;
    IPersistFile* file = nullptr;
    if (SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                   reinterpret_cast<void**>(&shortcut))) &&
        SUCCEEDED(shortcut->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
        // IPersistFile takes wide text. Each byte becomes one wide character, so the link's path
        // has to be plain ASCII.
        const std::wstring wide(link.begin(), link.end());
        if (SUCCEEDED(file->Load(wide.c_str(), STGM_READ))) {
            shortcut->GetPath(target.data(), static_cast<int>(target.size()), nullptr, 0);
        }
    }
    // Both pointers start as null and are set only on success, so each is released only if it was
    // obtained. The releases have to come before CoUninitialize, after which the objects may no
    // longer be used.
    if (file) file->Release();
    if (shortcut) shortcut->Release();
    CoUninitialize();
    return target.c_str();
}

bool IsDirectory(const std::string& path) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    // The failure value has all bits set, the directory bit among them, so without the first
    // comparison a missing path would count as a directory.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// The fixture that the tests share. It clears the account's traces in the constructor as well as
// the destructor, because a run that was broken off may have skipped the latter, and its leftovers
// would fail the checks that nothing was written.
class SetupJourney : public Journey {
protected:
    SetupJourney() { RemoveTheUsersTraces(); }
    ~SetupJourney() override { RemoveTheUsersTraces(); }

    // The folder that SETUP.EXE is started from is also the one it installs from, so a test
    // changes what setup sees by passing a prepared folder.
    void StartSetup(const std::string& folder = JourneyCheckoutPath("build/dist")) {
        StartFrom(folder + "\\SETUP.EXE");
    }

    JourneyWindow Show(std::string_view caption, const std::string& shot) {
        const JourneyWindow dialog = FindDialog(caption);
        Screenshot("setup_" + shot);
        return dialog;
    }

    // Covers only the first two dialogs and leaves the second directory field as setup offers it.
    // What follows depends on the source folder: the Custom Installation dialog, or a box naming
    // what the folder lacks.
    void ThroughWelcomeAndPath(const std::string& directory) {
        Show("Welcome", "100_welcome").CloseWith(IDC_STP_CONTINUE);
        const JourneyWindow path = Show("Installation Directory", "300_path");
        path.Item(IDC_STP_PATH_EDIT).SetText(directory);
        path.CloseWith(IDC_STP_CONTINUE);
    }

    // The development tool's edition, started as the user starts it, shows its own commands.
    void StartTheEdition(const std::string& program) {
        // The quotes keep the model's path one argument when the journey's folder has blanks in
        // its name.
        StartFrom(program, StrCat("\"", CopyIn("data/samples/BOOKSHOP.PDM"), "\""));
        EXPECT_EQ(MenuItem(IDM_GENERATE_KF_APPLICATION).path, "Interface|4GL Generation|Kestrelforge Application");
        Exit();
    }

    // Ends setup with the button, which the program does not outlive, and gives its exit code.
    DWORD EndWith(const JourneyWindow& dialog, int button) {
        // The click is posted and not sent, so this call returns at once and does not depend on a
        // reply from a process that is about to end.
        PostMessageA(dialog.Item(button).Handle(), BM_CLICK, 0, 0);
        std::optional<DWORD> code;
        // Asks for the exit code every 10 ms for at most 30 seconds; an empty result means that
        // setup still runs. Kill follows in both cases. After a timeout the result is
        // STILL_ACTIVE, 259, which equals neither kQuit nor kFailed, so a hanging setup fails the
        // comparison.
        const ULONGLONG deadline = GetTickCount64() + 30'000;
        while (!(code = ProgramUnderTest::Current()->ExitCode()) && GetTickCount64() < deadline) Sleep(10);
        Kill();
        return code.value_or(STILL_ACTIVE);
    }

    // Nothing creates this folder in advance, so its existence shows that setup wrote something.
    // It has no closing backslash, while setup records its directories with one; expectations add
    // it where needed.
    std::string Installed() const { return Path("Installed"); }

    // A setup folder of the product's own files, with the information file given, or the shipped one for none.
    std::string CopyOfTheProduct(const std::string& name, std::optional<std::string_view> inf = std::nullopt) const {
        // Copies overwrite, so a loop may use the same name for each of its cases. An empty text
        // is not the same as none: "" writes an empty information file, while nullopt keeps the
        // shipped one.
        const std::string source = Path(name);
        const std::string dist = JourneyCheckoutPath("build/dist");
        CreateDirectoryA(source.c_str(), nullptr);
        for (const char* file : {"SETUP.EXE", "QVMOD.INF", "QVMOD.EXE", "QVMODKF.EXE", "QVDTBL32.DLL", "QVMOD.INI",
                                 "DUDID.INI", "readme.txt"}) {
            CopyFileA(StrCat(dist, "\\", file).c_str(), StrCat(source, "\\", file).c_str(), FALSE);
        }
        // The folders are made but left empty. An information file that lists a folder's files is
        // refused when the folder itself is missing, as the test of the failures shows with
        // help\*.
        for (const char* folder : {"def", "help", "samples"}) {
            CreateDirectoryA(StrCat(source, "\\", folder).c_str(), nullptr);
        }
        // This has to follow the copying, which would otherwise put the shipped information file
        // back over the given one.
        if (inf) WriteFileText(StrCat(name, "\\QVMOD.INF"), *inf);
        return source;
    }

    // Lets the program settle, then looks for the text anywhere in the title of any of its
    // windows. A shorter caption therefore also matches a longer one that contains it.
    static bool Showing(std::string_view caption) {
        ProgramUnderTest::Current()->Settle();
        return std::ranges::any_of(ProgramUnderTest::Current()->Windows(), [&](HWND window) {
            return JourneyWindowText(window).find(caption) != std::string::npos;
        });
    }
};

TEST_F(SetupJourney, InstallsAndTheProgramStartsFromWhatItInstalled) {
    // These two files stand for a user who already has settings. DisplayMode must keep BW against
    // the shipped settings, and cdmrpt.ini must come through unchanged.
    WriteFileText("QVMOD.INI", "[Q-Vantelor Studio]\r\nDisplayMode=BW\r\n");
    WriteFileText("cdmrpt.ini", "[mine]\r\n");
    StartSetup();
    EXPECT_TRUE(Showing(StrCat("Q-Vantelor Studio ", QV_VERSION_TEXT, " for Kestrelforge")));
    Show("Welcome", "100_welcome").CloseWith(IDC_STP_CONTINUE);
    const JourneyWindow firstPath = Show("Installation Directory", "300_path");
    EXPECT_EQ(firstPath.Item(IDC_STP_PATH_EDIT2).Text(), "C:\\KF4") << "the edition asks where the tool lives";
    firstPath.Item(IDC_STP_PATH_EDIT).SetText(Installed());
    firstPath.Item(IDC_STP_PATH_EDIT2).SetText("D:\\TOOL");
    firstPath.CloseWith(IDC_STP_CONTINUE);
    const JourneyWindow custom = Show("Custom Installation", "1100_custom");
    // The field six ids after IDC_STP_DRIVE1 shows the chosen directory, now with the closing
    // backslash that the typed text did not have.
    EXPECT_EQ(custom.Item(IDC_STP_DRIVE1 + 6).Text(), Installed() + "\\");
    EXPECT_EQ(custom.Item(IDC_STP_STATUS1).Text(), "(Local/Server)");
    custom.Press(IDC_STP_HELP);
    Show("Custom Installation Help", "1300_custom_help").Ok();
    // The first run clears this box and the second one below leaves it as it comes, so only the
    // second is checked for the dictionary's text and its Home entry.
    custom.Item(IDC_STP_CHK2).Check(false);
    custom.Press(IDC_STP_CONTINUE);
    const JourneyWindow finished = Show("Setup Finished", "700_finished");
    EXPECT_NE(finished.Text(), "");
    finished.CloseWith(IDC_STP_CONTINUE);
    EXPECT_EQ(WaitForExit(), kFinished);

    const std::string home = Installed() + "\\";
    EXPECT_EQ(Setting("Home"), home);
    EXPECT_EQ(Setting("HelpFile"), home + "help\\index.html");
    EXPECT_EQ(Setting("DefPath"), home + "def\\");
    EXPECT_EQ(Setting("DefaultBase"), home + "def\\SYSTEM10.DEF");
    EXPECT_EQ(Setting("ScriptDir"), home + "script");
    EXPECT_EQ(Setting("DisplayMode"), "BW");
    EXPECT_EQ(Setting("AutoAdjust"), "1") << "the shipped settings join the user's";
    EXPECT_EQ(ReadFileText("cdmrpt.ini"), "[mine]\r\n");
    EXPECT_TRUE(IsDirectory(home + "script"));
    EXPECT_TRUE(IsDirectory(home + "def"));
    // Typed as D:\TOOL and recorded with a closing backslash; the second run expects the field to
    // offer it without one again.
    EXPECT_EQ(Setting("KFHome", "KF-Gen"), "D:\\TOOL\\");
    EXPECT_TRUE(ReadFileText("Installed\\readme.txt").starts_with(StrCat("Q-Vantelor Studio ", QV_VERSION_TEXT, "\n")));

    const std::string program = ShortcutTarget(StartMenuFolder() + "\\Q-Vantelor Studio.lnk");
    // An assertion that ends the test, because the next steps start whatever path the link gave.
    ASSERT_EQ(program, home + "QVMOD.EXE");
    EXPECT_EQ(ShortcutTarget(StartMenuFolder() + "\\Read Me.lnk"), home + "readme.txt");
    StartFrom(program);
    PressKey(VK_F1);
    // The help is recognised by its window class, so its title may change without breaking this
    // step. It is closed before the menu keys are pressed, which are meant for the main window.
    const JourneyWindow help =
        WaitForWindow("the help", [](JourneyWindow window) { return JourneyClassName(window.Handle()) == "VxtHelp"; });
    Screenshot("setup_installed_help");
    PostMessageA(help.Handle(), WM_CLOSE, 0, 0);
    PressKey({VK_MENU, 'H'});
    ChooseFromPopup("About Q-Vantelor");
    const JourneyWindow about = FindDialog("About");
    EXPECT_EQ(about.Item(IDC_ABOUT_VERSION).Text(), StrCat("Version ", QV_VERSION_TEXT)) << "as setup says";
    about.Ok();
    Exit();
    StartTheEdition(ShortcutTarget(StartMenuFolder() + "\\Q-Vantelor Studio for Kestrelforge.lnk"));

    // The file class opens a physical model with the installed program, which finds its definition there.
    const std::string pdmClass = DefaultValue("Software\\Classes\\.pdm");
    const std::string command = DefaultValue(StrCat("Software\\Classes\\", pdmClass, "\\shell\\open\\command"));
    ASSERT_EQ(command, StrCat("\"", home, "QVMOD.EXE\" \"%1\""));
    // Starts what the command just checked would start, with %1 replaced by the installed sample,
    // so the model and the program both come from the installation.
    StartFrom(home + "QVMOD.EXE", StrCat("\"", home, "samples\\BOOKSHOP.PDM\""));
    ASSERT_EQ(ModelWindows().size(), 1U);
    EXPECT_NE(StrToUpper(ActiveModel().Text()).find("BOOKSHOP"), std::string::npos) << ActiveModel().Text();
    EXPECT_FALSE(HasDialog()) << "no question about the model's database";
    Screenshot("setup_installed_pdm");
    Exit();

    // Again, as it comes: the recorded directory is offered, and with the dictionary part the last dialog says so.
    StartSetup();
    FindDialog("Welcome").CloseWith(IDC_STP_CONTINUE);
    const JourneyWindow path = FindDialog("Installation Directory");
    EXPECT_EQ(path.Item(IDC_STP_PATH_EDIT).Text(), Installed());
    EXPECT_EQ(path.Item(IDC_STP_PATH_EDIT2).Text(), "D:\\TOOL");
    path.CloseWith(IDC_STP_CONTINUE);
    FindDialog("Custom Installation").Press(IDC_STP_CONTINUE);
    const JourneyWindow withDictionary = Show("Setup Finished", "1400_finished_dictionary");
    EXPECT_NE(withDictionary.Item(IDC_STP_FINISHED_TEXT).Text().find("dictionary"), std::string::npos);
    withDictionary.CloseWith(IDC_STP_CONTINUE);
    EXPECT_EQ(WaitForExit(), kFinished);
    std::string dictionary(MAX_PATH, '\0');
    // The call returns the number of characters without the closing NUL, so resizing to it leaves
    // exactly the value, or an empty string if the key is missing.
    dictionary.resize(GetPrivateProfileStringA("Q-Vantelor Dictionary", "Home", "", dictionary.data(), MAX_PATH,
                                               Path("QVMOD.INI").c_str()));
    EXPECT_EQ(dictionary, home);
}

TEST_F(SetupJourney, TheEditionStartsFromTheProductFolder) {
    StartTheEdition(JourneyCheckoutPath("build/dist/QVMODKF.EXE"));
}

TEST_F(SetupJourney, WithoutTheEditionsSectionSetupAsksOneDirectoryAndInstallsNoEdition) {
    const std::string source = Path("Plain");
    const std::string dist = JourneyCheckoutPath("build/dist");
    CreateDirectoryA(source.c_str(), nullptr);
    // QVMODKF.EXE is in the source folder although the information file below does not list it.
    // Its absence after the installation then shows that the list decides, not what happens to lie
    // in the folder.
    for (const char* name :
         {"SETUP.EXE", "QVMOD.EXE", "QVMODKF.EXE", "QVDTBL32.DLL", "QVMOD.INI", "DUDID.INI", "readme.txt"}) {
        CopyFileA(StrCat(dist, "\\", name).c_str(), StrCat(source, "\\", name).c_str(), FALSE);
    }
    WriteFileText("Plain\\QVMOD.INF", "[Files]\r\nQVMOD.EXE\r\nQVDTBL32.DLL\r\nreadme.txt\r\n[Dictionary]\r\n");
    StartSetup(source);
    EXPECT_TRUE(Showing(StrCat("Q-Vantelor Studio ", QV_VERSION_TEXT)));
    // The plain caption is also the beginning of the edition's caption, so the check above would
    // pass for both. Only this one tells them apart.
    EXPECT_FALSE(Showing("for Kestrelforge"));
    Show("Welcome", "100_welcome").CloseWith(IDC_STP_CONTINUE);
    const JourneyWindow path = FindDialog("Installation Directory");
    EXPECT_FALSE(path.Item(IDC_STP_PATH_EDIT2).IsVisible());
    path.Item(IDC_STP_PATH_EDIT).SetText(Installed());
    path.CloseWith(IDC_STP_CONTINUE);
    FindDialog("Custom Installation").Press(IDC_STP_CONTINUE);
    FindDialog("Setup Finished").CloseWith(IDC_STP_CONTINUE);
    EXPECT_EQ(WaitForExit(), kFinished);
    EXPECT_NE(GetFileAttributesA((Installed() + "\\QVMOD.EXE").c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetFileAttributesA((Installed() + "\\QVMODKF.EXE").c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetFileAttributesA((StartMenuFolder() + "\\Q-Vantelor Studio for Kestrelforge.lnk").c_str()),
              INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(Setting("KFHome", "KF-Gen"), "");
}

TEST_F(SetupJourney, QuittingAsksThenLeavesNothing) {
    StartSetup();
    // Leaving takes two presses, one to ask and one to confirm, and then a closing box whose
    // button ends the process with kQuit.
    Show("Welcome", "100_welcome").Press(IDC_STP_EXIT);
    Show("Exit Setup", "200_quit").Press(IDC_STP_EXIT);
    EXPECT_EQ(EndWith(Show("Setup Ended", "600_quitted"), IDC_STP_CONTINUE), kQuit);
    EXPECT_EQ(GetFileAttributesA(Path("QVMOD.INI").c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetFileAttributesA(StartMenuFolder().c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST_F(SetupJourney, ADriveThatDoesNotExistIsRefused) {
    StartSetup();
    const JourneyWindow welcome = Show("Welcome", "100_welcome");
    welcome.Press(IDC_STP_HELP);
    Show("Setup Help", "900_help").Ok();
    welcome.CloseWith(IDC_STP_CONTINUE);
    const JourneyWindow path = FindDialog("Installation Directory");
    // The test relies on the machine having no drive Q. The same text is refused twice, first on
    // return to the program and then on Continue; after that an empty text is refused as well.
    path.Item(IDC_STP_PATH_EDIT).SetText("Q:\\APP");
    // Coming back from another program looks at the text as Continue does.
    PostMessageA(path.Handle(), WM_ACTIVATEAPP, FALSE, 0);
    PostMessageA(path.Handle(), WM_ACTIVATEAPP, TRUE, 0);
    Show("Directory Not Acceptable", "6400_bad_path").CloseWith(IDC_STP_CONTINUE);
    path.Press(IDC_STP_CONTINUE);
    FindDialog("Directory Not Acceptable").CloseWith(IDC_STP_CONTINUE);
    path.Item(IDC_STP_PATH_EDIT).SetText("");
    path.Press(IDC_STP_CONTINUE);
    FindDialog("Directory Not Acceptable").CloseWith(IDC_STP_CONTINUE);
    // Back drops the refused text and still goes on to the Custom Installation dialog, now with
    // the default directory.
    path.CloseWith(IDC_STP_BACK);
    const JourneyWindow custom = FindDialog("Custom Installation");
    EXPECT_EQ(custom.Item(IDC_STP_DRIVE1 + 6).Text(), "C:\\WIN32APP\\QVMOD\\") << "Back keeps the default";
    custom.Press(IDC_STP_SET_TYPE);
    const JourneyWindow type = Show("Installation Type", "800_type");
    type.Press(IDC_STP_CLIENT);
    type.CloseWith(IDC_STP_CONTINUE);
    EXPECT_EQ(custom.Item(IDC_STP_STATUS1).Text(), "(Client)");
    // A client needs a directory that a server installation made.
    custom.Press(IDC_STP_CONTINUE);
    FindDialog("Directory Not Acceptable").CloseWith(IDC_STP_CONTINUE);
    custom.Press(IDC_STP_EXIT);
    FindDialog("Exit Setup").Press(IDC_STP_EXIT);
    EXPECT_EQ(EndWith(FindDialog("Setup Ended"), IDC_STP_CONTINUE), kQuit);
}

TEST_F(SetupJourney, AStoppedCopyEndsAsAQuit) {
    // A folder of its own with many samples, so that the copy lasts until Stop is pressed. Between two files the
    // program answers the journey's questions and sees the button.
    const std::string source = Path("Source");
    const std::string dist = JourneyCheckoutPath("build/dist");
    CreateDirectoryA(source.c_str(), nullptr);
    for (const char* name : {"SETUP.EXE", "QVMOD.INF", "QVMOD.EXE", "QVMODKF.EXE", "QVDTBL32.DLL", "QVMOD.INI",
                             "DUDID.INI", "readme.txt"}) {
        CopyFileA(StrCat(dist, "\\", name).c_str(), StrCat(source, "\\", name).c_str(), FALSE);
    }
    for (const char* folder : {"def", "help", "samples"})
        CreateDirectoryA(StrCat(source, "\\", folder).c_str(), nullptr);
    // One mebibyte per file and 400 files make about 400 MiB to copy. With far fewer, setup might
    // finish before the click arrives and the Stop button would be gone.
    const std::string sample(1 << 20, 'x');
    for (int file = 0; file < 400; ++file) {
        std::ofstream(StrCat(source, "\\samples\\S", StrFromLong(file), ".PDM"), std::ios::binary) << sample;
    }
    StartSetup(source);
    ThroughWelcomeAndPath(Installed());
    FindDialog("Custom Installation").Press(IDC_STP_CONTINUE);
    const JourneyWindow copying = FindDialog("Copying Files");
    // Posted, so the journey does not wait for setup to handle the click while it is busy copying.
    PostMessageA(copying.Item(IDCANCEL).Handle(), BM_CLICK, 0, 0);
    SaveScreenshot("setup_copying");
    EXPECT_EQ(EndWith(Show("Setup Ended", "600_stopped"), IDC_STP_CONTINUE), kQuit);
    // The missing settings file shows that a stopped copy leaves the user's settings alone, and
    // the missing sample that the copy did not run to its end.
    EXPECT_EQ(GetFileAttributesA(Path("QVMOD.INI").c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetFileAttributesA((Installed() + "\\samples\\S399.PDM").c_str()), INVALID_FILE_ATTRIBUTES);
}

// Each failure says its cause before the closing box, which ends setup with the failure's code.
TEST_F(SetupJourney, AFailureSaysItsCauseAndEndsWithItsOwnCode) {
    const std::string source = Path("Broken");
    CreateDirectoryA(source.c_str(), nullptr);
    CopyFileA(JourneyCheckoutPath("build/dist/SETUP.EXE").c_str(), (source + "\\SETUP.EXE").c_str(), FALSE);
    // The list names QVMOD.EXE but the folder holds only SETUP.EXE, so the box comes straight
    // after the directory is chosen, before the Custom Installation dialog.
    WriteFileText("Broken\\QVMOD.INF", "[Files]\r\nQVMOD.EXE\r\n");
    StartSetup(source);
    ThroughWelcomeAndPath(Installed());
    AnswerBox("lacks");
    EXPECT_EQ(EndWith(Show("Setup Failed", "400_failed"), IDC_STP_CONTINUE), kFailed);

    // With the program now present, the check gets past the first entry and stops at the folder
    // that help\* needs.
    CopyFileA(JourneyCheckoutPath("build/dist/QVMOD.EXE").c_str(), (source + "\\QVMOD.EXE").c_str(), FALSE);
    WriteFileText("Broken\\QVMOD.INF", "[Files]\r\nQVMOD.EXE\r\nhelp\\*\r\n");
    StartSetup(source);
    ThroughWelcomeAndPath(Installed());
    AnswerBox("lacks the folder");
    EXPECT_EQ(EndWith(FindDialog("Setup Failed"), IDC_STP_CONTINUE), kFailed);

    // The user's settings file cannot be written when a folder has its name.
    CreateDirectoryA(Path("QVMOD.INI").c_str(), nullptr);
    // A complete source is used here so that the settings file is the only thing that can fail.
    // Unlike the two cases above, this failure comes after the Custom Installation dialog, when
    // setup writes.
    StartSetup(CopyOfTheProduct("Whole"));
    ThroughWelcomeAndPath(Installed());
    FindDialog("Custom Installation").Press(IDC_STP_CONTINUE);
    EXPECT_NE(AnswerBox("settings file").find("QVMOD.INI"), std::string::npos);
    EXPECT_EQ(EndWith(FindDialog("Setup Failed"), IDC_STP_CONTINUE), kFailed);
    RemoveDirectoryA(Path("QVMOD.INI").c_str());
}

// An information file that cannot say what to install is refused with what it lacks, before setup asks or writes
// anything.
TEST_F(SetupJourney, ADamagedInformationFileIsRefusedBeforeAnythingIsWritten) {
    // Binary mode keeps each CR LF as two bytes, which the cut by length below and the offsets in
    // it depend on.
    std::ifstream shipped(JourneyCheckoutPath("data/setup/QVMOD.INF"), std::ios::binary);
    const std::string inf{std::istreambuf_iterator<char>(shipped), std::istreambuf_iterator<char>()};
    std::string utf16 = "\xFF\xFE";
    // A zero byte after each character turns ASCII text into little-endian UTF-16, behind the mark
    // FF FE.
    for (const char c : inf) utf16 += std::string{c, '\0'};
    const std::pair<std::string, std::string_view> cases[] = {
        {"", "has no [Files] section"},
        {inf.substr(inf.find("[Files]"), 11), "ends inside line 2, so it may have been cut short"},
        {"[Files]\r\nreadme.txt\r\n", "lists no QVMOD.EXE"},
        {utf16, "is not a text of 8-bit characters"},
        {"[Dictionary]\r\n", "has no [Files] section"},
    };
    for (const auto& [text, cause] : cases) {
        const std::string source = CopyOfTheProduct("Damaged", text);
        StartSetup(source);
        // The box is the first thing answered, with no Welcome before it, and it must name the
        // information file by its full path in the source folder.
        EXPECT_NE(AnswerBox(cause).find(source + "\\QVMOD.INF"), std::string::npos) << cause;
        EXPECT_EQ(EndWith(FindDialog("Setup Failed"), IDC_STP_CONTINUE), kFailed) << cause;
        EXPECT_EQ(GetFileAttributesA(Path("QVMOD.INI").c_str()), INVALID_FILE_ATTRIBUTES) << cause;
        EXPECT_EQ(GetFileAttributesA(StartMenuFolder().c_str()), INVALID_FILE_ATTRIBUTES) << cause;
    }
}

// An information file whose path would be copied outside the installation, and a shipped settings file that cannot
// be read whole, are refused with their causes before setup asks or writes anything. A shipped settings file whose
// lines end in CR alone is merged.
TEST_F(SetupJourney, PathsOutsideAndUnreadableShippedSettingsAreRefusedBeforeAnythingIsWritten) {
    std::ifstream shipped(JourneyCheckoutPath("data/setup/QVMOD.INF"), std::ios::binary);
    const std::string inf{std::istreambuf_iterator<char>(shipped), std::istreambuf_iterator<char>()};
    // The offset just behind the line with [Files], where a new entry becomes the first of its
    // section.
    const std::size_t files = inf.find('\n', inf.find("[Files]")) + 1;
    const std::string line = std::to_string(std::count(inf.begin(), inf.begin() + files, '\n') + 1);
    // One case each for steps up, a path with a drive and a path from the root. The expected texts
    // stop before the number, which is added when the box is answered.
    const std::pair<std::string, std::string> infs[] = {
        {StrCat(inf.substr(0, files), "..\\..\\evil.txt\r\n", inf.substr(files)), "names ..\\..\\evil.txt at line "},
        {StrCat(inf.substr(0, files), "D:\\evil.txt\r\n", inf.substr(files)), "names D:\\evil.txt at line "},
        {StrCat(inf.substr(0, files), "\\evil.txt\r\n", inf.substr(files)), "names \\evil.txt at line "},
    };
    for (const auto& [text, cause] : infs) {
        const std::string source = CopyOfTheProduct("Outside", text);
        StartSetup(source);
        EXPECT_NE(AnswerBox(cause + line).find(source + "\\QVMOD.INF"), std::string::npos) << cause;
        EXPECT_EQ(EndWith(FindDialog("Setup Failed"), IDC_STP_CONTINUE), kFailed) << cause;
        EXPECT_EQ(GetFileAttributesA(Path("QVMOD.INI").c_str()), INVALID_FILE_ATTRIBUTES) << cause;
        EXPECT_EQ(GetFileAttributesA(StartMenuFolder().c_str()), INVALID_FILE_ATTRIBUTES) << cause;
    }

    std::string utf16 = "\xFF\xFE";
    for (const char c : std::string_view("[Q-Vantelor Studio]\r\nGridSize=10\r\n")) utf16 += std::string{c, '\0'};
    const std::pair<std::string, std::string_view> settings[] = {
        {"[Q-Vantelor Studio]\r\nGridSize=10\r\nDispl", "ends inside line 3, so it may have been cut short"},
        {utf16, "is not a text of 8-bit characters"},
        {"[Q-Vantelor Studio]\r\nGridSize=\x01\x02\r\n", "is not text: line 2"},
    };
    for (const auto& [text, cause] : settings) {
        const std::string source = CopyOfTheProduct("Unreadable");
        WriteFileText("Unreadable\\QVMOD.INI", text);
        StartSetup(source);
        EXPECT_NE(AnswerBox(cause).find(source + "\\QVMOD.INI"), std::string::npos) << cause;
        EXPECT_EQ(EndWith(FindDialog("Setup Failed"), IDC_STP_CONTINUE), kFailed) << cause;
        EXPECT_EQ(GetFileAttributesA(Path("QVMOD.INI").c_str()), INVALID_FILE_ATTRIBUTES) << cause;
        EXPECT_EQ(GetFileAttributesA(Installed().c_str()), INVALID_FILE_ATTRIBUTES) << cause;
    }

    const std::string source = CopyOfTheProduct("ByCR");
    // None of the cases above left a user's settings file, so both values expected below can only
    // come from this one. If CR did not end a line, the whole text would be a single line without
    // keys.
    WriteFileText("ByCR\\QVMOD.INI", "[Q-Vantelor Studio]\rDisplayMode=Color\rGridSize=12\r");
    StartSetup(source);
    ThroughWelcomeAndPath(Installed());
    FindDialog("Custom Installation").Press(IDC_STP_CONTINUE);
    FindDialog("Setup Finished").CloseWith(IDC_STP_CONTINUE);
    EXPECT_EQ(WaitForExit(), kFinished);
    EXPECT_EQ(Setting("GridSize"), "12");
    EXPECT_EQ(Setting("DisplayMode"), "Color");
}

// A step of dots and blanks, which the system reads as "..", a device, and a file cut short are refused at open, with
// the path and its line, before setup asks or writes anything: nothing lands beside the installation.
TEST_F(SetupJourney, DotStepsDevicesAndACutInformationFileAreRefusedBeforeAnythingIsWritten) {
    std::ifstream shipped(JourneyCheckoutPath("data/setup/QVMOD.INF"), std::ios::binary);
    const std::string inf{std::istreambuf_iterator<char>(shipped), std::istreambuf_iterator<char>()};
    const std::size_t files = inf.find('\n', inf.find("[Files]")) + 1;
    const std::string line = std::to_string(std::count(inf.begin(), inf.begin() + files, '\n') + 1);
    // Puts the entry first in the section, so that all cases built with it share the same line
    // number.
    const auto with = [&](std::string_view entry) {
        return StrCat(inf.substr(0, files), entry, "\r\n", inf.substr(files));
    };
    // This file lies where some of the entries lead if three dots are read as a step up: from the
    // source folder by one step, from its def folder by two. It exists, so a refusal cannot come
    // from a missing file.
    WriteFileText("escaped.txt", "beside the setup folder");
    const std::pair<std::string, std::string> cases[] = {
        {with("...\\escaped.txt"), StrCat("names ...\\escaped.txt at line ", line)},
        {with("...\\...\\escaped.txt"), StrCat("names ...\\...\\escaped.txt at line ", line)},
        {with("def\\...\\...\\escaped.txt"), StrCat("names def\\...\\...\\escaped.txt at line ", line)},
        {with(".../escaped.txt"), StrCat("names .../escaped.txt at line ", line)},
        {with("?...\\escaped.txt"), StrCat("names ...\\escaped.txt at line ", line)},
        {with("CON"), StrCat("names CON at line ", line, ", a path that names a device")},
        {with("def\\lpt1.txt"), StrCat("names def\\lpt1.txt at line ", line, ", a path that names a device")},
        {inf.substr(0, 281), "so it may have been cut short"},
    };
    for (const auto& [text, cause] : cases) {
        const std::string source = CopyOfTheProduct("Dots", text);
        StartSetup(source);
        EXPECT_NE(AnswerBox(cause).find(source + "\\QVMOD.INF"), std::string::npos) << cause;
        EXPECT_EQ(EndWith(FindDialog("Setup Failed"), IDC_STP_CONTINUE), kFailed) << cause;
        EXPECT_FALSE(IsDirectory(Installed())) << cause;
        EXPECT_EQ(GetFileAttributesA(Path("QVMOD.INI").c_str()), INVALID_FILE_ATTRIBUTES) << cause;
        EXPECT_EQ(GetFileAttributesA(StartMenuFolder().c_str()), INVALID_FILE_ATTRIBUTES) << cause;
    }
}

// An editor's byte-order mark before the shipped settings' first section costs the user's file none of its keys.
TEST_F(SetupJourney, AByteOrderMarkInTheShippedSettingsLosesNoKey) {
    std::ifstream shipped(JourneyCheckoutPath("build/dist/QVMOD.INI"), std::ios::binary);
    const std::string ini{std::istreambuf_iterator<char>(shipped), std::istreambuf_iterator<char>()};
    // The shipped file must begin with its section, so that the mark added below stands directly
    // before the bracket. It also means that each key has a line end before it, which the search
    // below needs.
    ASSERT_TRUE(ini.starts_with("[Q-Vantelor Studio]")) << ini.substr(0, 40);
    const std::string source = CopyOfTheProduct("Marked");
    WriteFileText("Marked\\QVMOD.INI", StrCat("\xEF\xBB\xBF", ini));
    StartSetup(source);
    ThroughWelcomeAndPath(Installed());
    FindDialog("Custom Installation").Press(IDC_STP_CONTINUE);
    FindDialog("Setup Finished").CloseWith(IDC_STP_CONTINUE);
    EXPECT_EQ(WaitForExit(), kFinished);
    for (const char* key : {"DisplayMode", "AutoAdjust", "ShowGrid", "ConfirmDelete", "PdmAutoMigrFkey"}) {
        // Searching with the line end and the equals sign finds the whole key and not a longer one
        // that contains it.
        const std::size_t at = ini.find(StrCat("\n", key, "="));
        ASSERT_NE(at, std::string::npos) << key;
        // Skips the line end, the key and the equals sign. For ShowGrid found at 20, the key takes
        // 21 to 28, the sign is at 29 and the value starts at 30.
        const std::size_t value = at + std::string_view(key).size() + 2;
        EXPECT_EQ(Setting(key), StrTrim(ini.substr(value, ini.find('\n', value) - value))) << key;
    }
}

// A shipped settings file with a key longer than a settings file takes is refused and leaves the user's file as it
// was; one of 50,000 keys merges at once.
TEST_F(SetupJourney, ShippedSettingsAreRefusedWhenTooLongAndMergedAtOnceWhenMany) {
    const std::string users = "[Q-Vantelor Studio]\r\nDisplayMode=BW\r\n";
    WriteFileText("QVMOD.INI", users);
    const std::string source = CopyOfTheProduct("Settings");
    WriteFileText("Settings\\QVMOD.INI", StrCat("[Q-Vantelor Studio]\r\n", std::string(100'000, 'k'), "=1\r\n"));
    StartSetup(source);
    ThroughWelcomeAndPath(Installed());
    FindDialog("Custom Installation").Press(IDC_STP_CONTINUE);
    EXPECT_NE(AnswerBox("longer than a settings file takes").find("Line 2 of "), std::string::npos);
    EXPECT_EQ(EndWith(FindDialog("Setup Failed"), IDC_STP_CONTINUE), kFailed);
    // Compared as a whole, so that even a partly merged file would fail. The second half relies on
    // it too, since DisplayMode must still be BW there.
    EXPECT_EQ(ReadFileText("QVMOD.INI"), users);

    std::string many = "[Q-Vantelor Studio]\r\nDisplayMode=Color\r\n";
    // The keys run from Key0 to Key49999, each with its own number as value, so the check of the
    // last one shows that the merge reached the end.
    for (int key = 0; key < 50'000; ++key) many += StrCat("Key", StrFromLong(key), "=", StrFromLong(key), "\r\n");
    WriteFileText("Settings\\QVMOD.INI", many);
    StartSetup(source);
    ThroughWelcomeAndPath(Installed());
    FindDialog("Custom Installation").Press(IDC_STP_CONTINUE);
    const ULONGLONG started = GetTickCount64();
    FindDialog("Setup Finished").CloseWith(IDC_STP_CONTINUE);
    // The time runs from after the press of Continue until the last dialog has been closed, so it
    // covers what is left of the copying and merging as well as the dialog. The limit is 20
    // seconds.
    EXPECT_LT(GetTickCount64() - started, 20'000U);
    EXPECT_EQ(WaitForExit(), kFinished);
    EXPECT_EQ(Setting("Key49999"), "49999");
    EXPECT_EQ(Setting("DisplayMode"), "BW");
    EXPECT_EQ(Setting("Home"), Installed() + "\\");
}

}  // namespace
}  // namespace qv
