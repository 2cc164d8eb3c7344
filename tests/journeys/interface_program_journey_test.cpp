// The development-tool links that go through the interface program: the program started on a copy of the model and
// waited for, and the values that it writes back for a reverse engineering reaching the model.
#include <sstream>

#include "engine/core/strings.h"
#include "engine/exattr/attribute_set.h"
#include "engine/pdm/file.h"
#include "support/definitions.h"
#include "support/memory_host.h"
#include "support/pdm_document.h"
#include "windows/exattr/exattr_ids.h"
#include "windows/pdm/editor_ids.h"
#include "windows/support/journey.h"

namespace qv {
namespace {

constexpr std::string_view kToolsFolder = "Interface Tools";
constexpr std::string_view kModelsFolder = "My Models";

bool Exists(const std::string& path) {
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

class InterfaceProgramJourney : public Journey {
protected:
    // A journey that stopped half-way leaves no interface program for the next to find.
    ~InterfaceProgramJourney() override {
        while (const HWND left = FindWindowA("VxtXlkEdt", nullptr)) {
            DWORD process = 0;
            GetWindowThreadProcessId(left, &process);
            SendMessageTimeoutA(left, WM_CLOSE, 0, 0, SMTO_NORMAL, 5000, nullptr);
            const HANDLE running = OpenProcess(SYNCHRONIZE, FALSE, process);
            if (running) WaitForSingleObject(running, 5000);
            if (running) CloseHandle(running);
        }
    }

    // The stand-in where DUDID.INI says the interface program is, in a folder whose name has a blank.
    void InstallInterfaceProgram() const {
        CreateDirectoryA(Path(kToolsFolder).c_str(), nullptr);
        const std::string program = StrCat(Path(kToolsFolder), "\\DUDID.EXE");
        if (!CopyFileA((JourneyProgramFolder() + "dudid.exe").c_str(), program.c_str(), FALSE))
            AbandonJourney("Cannot copy the stand-in");
        WriteInterfaceSetting("Q-Vantelor/XLK", "Home", Path(kToolsFolder));
    }

    void WriteInterfaceSetting(const char* section, const char* key, const std::string& value) const {
        WritePrivateProfileStringA(section, key, value.c_str(), Path("DUDID.INI").c_str());
    }

    // A copy of the sample in a folder whose name has a blank.
    std::string SampleInFolder() const {
        CreateDirectoryA(Path(kModelsFolder).c_str(), nullptr);
        const std::string model = StrCat(Path(kModelsFolder), "\\BOOKSHOP.PDM");
        if (!CopyFileA(JourneyCheckoutPath("data/samples/BOOKSHOP.PDM").c_str(), model.c_str(), FALSE))
            AbandonJourney("Cannot copy the sample");
        return model;
    }

    // Its window, once the program has found it and waits for it.
    HWND WaitForInterfaceProgram() const {
        HWND window = nullptr;
        WaitUntil("the interface program's window", [&] { return (window = FindWindowA("VxtXlkEdt", nullptr)); });
        WaitUntil("the frame to wait for it", [&] { return !Frame().IsEnabled(); });
        return window;
    }

    // Tells the interface program to close, as its user would; the program goes on once its window has gone, and
    // deletes the temporary file.
    void CloseInterfaceProgram(HWND window, const std::string& temporary) const {
        PostMessageA(window, WM_CLOSE, 0, 0);
        WaitUntil("the frame to take input again", [&] { return Frame().IsEnabled(); });
        WaitUntil("the temporary file to be deleted", [&] { return !Exists(temporary); });
    }

    // What the stand-in logged of the command line that started it last, one word a line.
    std::vector<std::string> LoggedWords() const {
        std::vector<std::string> words;
        std::istringstream log(ReadFileText(StrCat(kToolsFolder, "\\DUDID.LOG")));
        for (std::string line; std::getline(log, line);) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (line.starts_with("command line: ")) words.clear();
            if (line.starts_with("word: ")) words.push_back(line.substr(6));
        }
        return words;
    }

    std::string FrameNumber() const {
        return StrFromLong(static_cast<int32_t>(reinterpret_cast<uintptr_t>(Frame().Handle())));
    }
};

TEST_F(InterfaceProgramJourney, ALinkRunsTheInterfaceProgramOnACopyAndWaitsForIt) {
    const std::string model = SampleInFolder();
    Start(StrCat("\"", model, "\""));
    Menu(IDM_GENERATE_PROGRESS);
    const std::string refused = AnswerBox("has not been defined");
    EXPECT_NE(refused.find("[Q-Vantelor/XLK] section of the file DUDID.INI"), std::string::npos) << refused;

    InstallInterfaceProgram();
    const std::string recent = Setting("PDMFile1");
    EXPECT_EQ(recent, model);
    Menu(IDM_GENERATE_PROGRESS);
    const HWND program = WaitForInterfaceProgram();
    EXPECT_FALSE(Frame().IsEnabled());
    Screenshot("journey_interface_program");
    const std::vector<std::string> words = LoggedWords();
    ASSERT_EQ(words.size(), 8u);
    const std::string copy = words[3];
    EXPECT_EQ(words, (std::vector<std::string>{"-m", "PRG", "-f", copy, "-n", model, "-w", FrameNumber()}));
    EXPECT_TRUE(Exists(copy));
    EXPECT_NE(copy, model);
    const std::string copied = ReadFileText(StrCat(kToolsFolder, "\\DUDID.PDM"));
    EXPECT_NE(copied.find("PUBLISHER_NO"), std::string::npos);
    EXPECT_NE(copied.find("/BEGIN_TABLE VXTSYMB"), std::string::npos) << "the whole model, diagram included";
    // Every path is quoted, the program's own too.
    const std::string log = ReadFileText(StrCat(kToolsFolder, "\\DUDID.LOG"));
    EXPECT_NE(log.find(StrCat("\"", Path(kToolsFolder), "\\DUDID.EXE\" -m PRG -f \"", copy, "\" -n \"", model, "\"")),
              std::string::npos)
        << log;

    // The frame takes no input until the interface program's window has closed.
    EXPECT_FALSE(Frame().IsEnabled());
    CloseInterfaceProgram(program, copy);
    EXPECT_EQ(Setting("PDMFile1"), recent);
    EXPECT_EQ(Setting("PDMFile2"), "");

    // The model is still that of its file: the next run names it so.
    Menu(IDM_GENERATE_PROGRESS);
    const HWND again = WaitForInterfaceProgram();
    EXPECT_EQ(LoggedWords().at(5), model);
    CloseInterfaceProgram(again, LoggedWords().at(3));
    Exit();  // Nothing to save: the model is as it was read.
}

// A model never saved is named by its code, as the file it would be.
TEST_F(InterfaceProgramJourney, AModelNeverSavedIsNamedByItsCode) {
    InstallInterfaceProgram();
    Start();
    NewPhysicalModel("ORACLE Version 7");
    Menu(IDM_GENERATE_PROGRESS);
    const HWND program = WaitForInterfaceProgram();
    const std::string name = LoggedWords().at(5);
    EXPECT_TRUE(name.ends_with(".MPD") && name.find('\\') == std::string::npos) << name;
    CloseInterfaceProgram(program, LoggedWords().at(3));
    Exit();
}

// The values that the interface program writes reach the columns they name, and the domains whose columns agree:
// all but the identifiers, one of which has another value.
TEST_F(InterfaceProgramJourney, AReverseEngineeringImportsTheValuesThatTheProgramWrites) {
    constexpr std::string_view kValue = "Noted by the interface program";
    SetSetting("KFUseODBC", "no");
    InstallInterfaceProgram();
    WriteInterfaceSetting("Stand-in", "Attribute", "KF_Comment");
    WriteInterfaceSetting("Stand-in", "Value", std::string(kValue));
    WriteInterfaceSetting("Stand-in", "OddColumn", "PUBLISHER_NO");
    const std::string model = SampleInFolder();
    Start(StrCat("\"", model, "\""));
    Menu(IDM_EXA_IMPORT);
    ChooseFile(CopyIn("data/attributes/kestrelf.exa"));
    AnswerBox("successfully imported");
    Menu("File|Save");

    Menu(IDM_REVERSE_KESTRELFORGE);
    const HWND program = WaitForInterfaceProgram();
    const std::vector<std::string> words = LoggedWords();
    ASSERT_EQ(words.size(), 10u);
    EXPECT_EQ(words[1], "KFR");
    EXPECT_EQ(words[8], "-c");
    CloseInterfaceProgram(program, words[9]);
    EXPECT_FALSE(Exists(words[3]));
    EXPECT_FALSE(HasDialog());
    EXPECT_NE(ReadFileText(StrCat(kToolsFolder, "\\DUDID.LOG")).find("attribute file: 65 values of KF_Comment"),
              std::string::npos);

    Menu("File|Exit");
    AnswerBox("save", IDYES);
    EXPECT_EQ(WaitForExit(), 0u);
    TestHost host;
    InstallDefinitions(host);
    host.files.Put("SAVED.PDM", ReadFileText(StrCat(kModelsFolder, "\\BOOKSHOP.PDM")));
    PdmDesk saved;
    ASSERT_TRUE(PdmLoadFile(saved.document, "SAVED.PDM"));
    const ExaAttributeSet& set = *saved.document.Root().attributes;
    std::size_t columns = 0;
    for (const PdmColumn& column : MdlListOfClass<PdmColumn>(saved.document.Root())) {
        const std::string expected = column.Code() == "PUBLISHER_NO" ? StrCat(kValue, " once") : std::string(kValue);
        EXPECT_EQ(ExaGetValueText(set, column, "KF_Comment", ExaExpand::No), expected) << column.Code().view();
        ++columns;
    }
    EXPECT_EQ(columns, 65u);
    std::vector<std::string> domains;
    for (const PdmDomain& domain : MdlListOfClass<PdmDomain>(saved.document.Root())) {
        if (ExaGetValueText(set, domain, "KF_Comment", ExaExpand::No) == kValue)
            domains.emplace_back(domain.Code().view());
    }
    EXPECT_EQ(domains, (std::vector<std::string>{"SHORT_NAME", "AMOUNT", "QUANTITY", "ORDER_STATE"}));
}

// When the interface program does not run, there is nothing to import: no second message about an empty file, and
// the model stays as it was.
TEST_F(InterfaceProgramJourney, AReverseEngineeringImportsNothingWhenTheProgramDidNotRun) {
    SetSetting("KFUseODBC", "no");
    const std::string model = SampleInFolder();
    Start(StrCat("\"", model, "\""));
    Menu(IDM_REVERSE_KESTRELFORGE);
    AnswerBox("has not been defined");
    EXPECT_FALSE(HasDialog());

    WriteInterfaceSetting("Q-Vantelor/XLK", "Home", Path("Nowhere"));
    Menu(IDM_REVERSE_KESTRELFORGE);
    AnswerBox("Can't execute the program");
    EXPECT_FALSE(HasDialog());
    Exit();
}

}  // namespace
}  // namespace qv
