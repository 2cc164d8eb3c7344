#include "windows/host/win_host.h"

#include <algorithm>
#include <ctime>
#include <filesystem>

#include "engine/core/files.h"
#include "engine/core/host.h"
#include "engine/core/scope.h"
#include "engine/core/settings.h"
#include "engine/core/system_texts.h"
#include "support/stock_model.h"
#include "support/test_host.h"
#include "windows/host/system_text.h"
#include "windows/support/host_shell.h"

namespace qv {
namespace {

// The real host but for the boxes, in an empty current directory.
class WinHost : public HostTest {
protected:
    WinHost() {
        SysInstallHost(
            {&host.messages, nullptr, &WinSettingsHost(), &WinFileHost(), &WinLocaleHost(), &WinSystemHost()});
        folder_ = FilJoinPath(WinFileHost().TempDirectory(), "Host test");
        std::filesystem::remove_all(folder_);
        EXPECT_TRUE(FilEnsureDirectory(folder_, false));
    }
    ~WinHost() override { FilChangeDirectory("C:\\"); }

    [[nodiscard]] static auto WithVariable(const char* name, const char* value) {
        const std::string previous = WinEnvironmentVariable(name);
        SetEnvironmentVariableA(name, value);
        return ScopeExit([=] { SetEnvironmentVariableA(name, previous.c_str()); });
    }

    std::string folder_;
};

TEST_F(WinHost, AModelIsSavedOverItsOldFileAndReadBack) {
    const auto model = MdlCreate<StockModel>();
    const std::string text = "caf\xE9\t\xF1\xC7\xB5\xFF\r\n\\";
    ObjCreate<StockShelf>(*model).description = text;
    const std::string name = "A long name, caf\xE9.v2.cdm";
    ASSERT_TRUE(FilSaveFile(name, "old") && StockSave(*model, name));

    EXPECT_EQ(FilListFiles("."), std::vector{name});
    EXPECT_NE(FilLoadFile(name)->find("caf\x82\t\xA4\x80\xE6\x98\\\r\r\n"), std::string::npos);
    EXPECT_EQ(MdlFindObjectById(*StockLoad(name), 1)->description.view(), text);
}

TEST_F(WinHost, AFileInUseIsLeftAlone) {
    ASSERT_TRUE(FilSaveFile("M.CDM", "old"));
    std::unique_ptr<FilHandle> other;
    const auto write = [&](FilStream& stream) {
        other = FilOpenHandle("M.CDM", FilOpenMode::ReadWrite);
        return stream.Write("new");
    };
    EXPECT_FALSE(FilSaveSafely("M.CDM", write));
    EXPECT_FALSE(FilSaveFile("M.CDM", "new"));
    EXPECT_EQ(TakeBoxes(), (BoxIds{22160, 22160}));
    EXPECT_EQ(FilLoadFile("M.CDM"), "old");
    EXPECT_EQ(FilListFiles(".").size(), 1U);
}

// Another program that opened the file without sharing: opening, saving and writing a script there say that the file
// is in use, and leave it whole. (The system keeps the locks of a program's bytes from other programs only.)
TEST_F(WinHost, AFileThatAnotherProgramHoldsIsSaidToBeInUse) {
    ASSERT_TRUE(FilSaveFile("M.CDM", "old"));
    const HANDLE other = CreateFileA(FilGetFullPath("M.CDM").c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                     OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(other, INVALID_HANDLE_VALUE);
    EXPECT_FALSE(FilCheckReadable("M.CDM"));
    EXPECT_FALSE(FilLoadFile("M.CDM"));
    EXPECT_FALSE(FilSaveFile("M.CDM", "new"));
    EXPECT_FALSE(FilOpenStream("M.CDM", FilOpenMode::Create));
    EXPECT_EQ(TakeBoxes(), BoxIds(4, 22160));
    CloseHandle(other);
    EXPECT_EQ(FilLoadFile("M.CDM"), "old");
}

// A save that was killed on its way left its temporary file, which the next save of the model removes. The file of a
// save that is still running is open, and the system keeps it.
TEST_F(WinHost, ASaveRemovesWhatAKilledSaveLeftButNotWhatARunningSaveHolds) {
    ASSERT_TRUE(FilSaveFile("~M.CDM.2.TMP", "killed"));
    const std::unique_ptr<FilHandle> running = FilOpenHandle("~M.CDM.1.TMP", FilOpenMode::CreateNew);
    ASSERT_TRUE(running);
    ASSERT_TRUE(FilSaveFile("M.CDM", "new"));
    std::vector<std::string> files = FilListFiles(".");
    std::ranges::sort(files);
    EXPECT_EQ(files, (std::vector<std::string>{"M.CDM", "~M.CDM.1.TMP"}));
    EXPECT_EQ(FilLoadFile("M.CDM"), "new");
    EXPECT_EQ(TakeBoxes(), BoxIds{});
}

// The file system takes a name without case, and by its short name too: each spelling is the one file, which a save
// under it replaces, and a file that is not there yet is the same under the short name of its folder.
TEST_F(WinHost, OneFileUnderAnySpellingIsTheSameFile) {
    const std::string name = "Bookshop model.pdm";
    ASSERT_TRUE(FilSaveFile(name, "old"));
    const std::string full = FilGetFullPath(name);
    const auto shortOf = [](const std::string& path) {
        return WinFetchText([&](char* buffer, DWORD size) { return GetShortPathNameA(path.c_str(), buffer, size); });
    };
    const std::string shortName = shortOf(full);
    ASSERT_FALSE(shortName.empty());
    ASSERT_NE(FilGetFileName(shortName), name);
    const std::string shortFolder = shortOf(folder_);
    ASSERT_NE(shortFolder, folder_);

    for (const std::string& spelling :
         {shortName, StrToUpper(full), std::string("bookshop model.pdm"), std::string("./BOOKSHOP MODEL.PDM"),
          FilJoinPath(shortFolder, "BOOKSHOP MODEL.PDM"), StrCat("..\\", FilGetFileName(folder_), "\\", name)}) {
        SCOPED_TRACE(spelling);
        EXPECT_TRUE(FilIsSamePath(spelling, full));
        EXPECT_TRUE(FilIsSamePath(full, spelling));
        EXPECT_TRUE(FilSaveFile(spelling, spelling));
        EXPECT_EQ(FilListFiles("."), std::vector{name});
        EXPECT_EQ(FilLoadFile(full), spelling);
    }
    EXPECT_TRUE(FilIsSamePath(FilJoinPath(shortFolder, "NEW.PDM"), FilJoinPath(folder_, "new.pdm")));
    EXPECT_FALSE(FilIsSamePath(shortName, FilJoinPath(folder_, "Bookshop model.pdm.old")));
    EXPECT_FALSE(FilIsSamePath(FilJoinPath(shortFolder, "a.pdm"), FilJoinPath(folder_, "b.pdm")));
    EXPECT_EQ(TakeBoxes(), BoxIds{});
}

// On a file system that keeps case, two files may have names that differ only in case: each is its own file, which a
// save under its name replaces alone. One file reached through another drive is the same file.
TEST_F(WinHost, FilesAreTheSameOnlyWhereTheFileSystemSaysSo) {
    HostShell(folder_, "echo upper > TWICE.PDM && echo mixed > Twice.pdm && echo one > ONE.PDM && pwd -P > HERE");
    const std::string upper = FilJoinPath(folder_, "TWICE.PDM");
    const std::string mixed = FilJoinPath(folder_, "Twice.pdm");
    const std::string here = FilLoadFile(FilJoinPath(folder_, "HERE")).value_or("");
    const std::string throughHost = StrCat("Z:", StrReplaceAll(StrTrimRight(here), "/", "\\"), "\\one.pdm");
    struct Case {
        std::string a, b;
        bool same;
    };
    for (const auto& [a, b, same] :
         {Case{upper, mixed, false}, Case{upper, upper, true}, Case{FilJoinPath(folder_, "ONE.PDM"), throughHost, true},
          Case{mixed, throughHost, false}}) {
        SCOPED_TRACE(a + " and " + b);
        EXPECT_EQ(FilIsSamePath(a, b), same);
        EXPECT_EQ(FilIsSamePath(b, a), same);
    }
    ASSERT_TRUE(FilSaveFile(mixed, "saved\r\n"));
    EXPECT_EQ(FilLoadFile(mixed), "saved\r\n");
    EXPECT_EQ(FilLoadFile(upper), "upper\n");
    EXPECT_EQ(TakeBoxes(), BoxIds{});
}

TEST_F(WinHost, PathsWorkUpToTheLimit) {
    const std::string longest = FilJoinPath(folder_, std::string(kMaxPathLength - folder_.size() - 1, 'a'));
    EXPECT_TRUE(FilSaveFile(longest, "x"));
    EXPECT_FALSE(FilSaveFile(longest + "a", "y"));
    EXPECT_EQ(TakeBoxes(), BoxIds{22152});
    EXPECT_EQ(FilLoadFile(longest), "x");
    EXPECT_EQ(FilCheckFileName("\\\\server\\share\\m.", "cdm"), "\\\\server\\share\\m.cdm");
    EXPECT_TRUE(FilExists(FilJoinPath(FilGetProgramDir(), "windows_host_test.exe")));
    EXPECT_NE(FilMakeTempFileName("MF"), FilMakeTempFileName("MF"));
}

TEST_F(WinHost, SettingsGoToTheFolderThatIsNamed) {
    const auto folder = WithVariable("QVMOD_SETTINGS_DIR", folder_.c_str());
    const std::string value(2000, 'v');
    IniWriteAppString("Long", value);
    IniWriteAppString("Empty", "");
    EXPECT_EQ(IniReadAppString("LONG"), value);
    EXPECT_EQ(IniReadAppString("Empty", "fallback"), "");
    EXPECT_EQ(IniReadAppString("Missing", "fallback"), "fallback");
    EXPECT_TRUE(FilLoadFile("QVMOD.INI")->starts_with("[Q-Vantelor Studio]\r\nLong=v"));

    // More names than the first buffer holds.
    constexpr int kKeys = 300;
    for (int key = 0; key < kKeys; ++key)
        IniWriteInt("QVKEYS.INI", "S", StrCat("AKeyOfTwentyChars", std::to_string(key)), key);
    EXPECT_EQ(IniCountKeys("QVKEYS.INI", "S"), std::size_t{kKeys});
    EXPECT_EQ(IniCountKeys("QVKEYS.INI", "None"), 0U);
}

TEST_F(WinHost, SettingsThatCannotBeWrittenGoToTheUsersFolder) {
    const auto noFolder = WithVariable("QVMOD_SETTINGS_DIR", nullptr);
    const auto userFolder = WithVariable("APPDATA", folder_.c_str());
    const std::string shared = FilJoinPath(WinEnvironmentVariable("WINDIR"), "QVTEST.INI");
    ASSERT_TRUE(FilSaveFile(shared, "[S]\r\nA=1\r\nB=2\r\nC=3\r\n"));
    const ScopeExit removeShared([&] { FilDeleteFile(shared); });
    {
        const auto lock = FilOpenHandle(shared, FilOpenMode::ReadWrite);
        EXPECT_TRUE(IniWriteInt("QVTEST.INI", "S", "A", 10));
        EXPECT_TRUE(IniDeleteKey("QVTEST.INI", "S", "B"));
    }
    EXPECT_TRUE(FilExists("Q-Vantelor Studio\\QVTEST.INI"));
    EXPECT_EQ(IniReadInt("QVTEST.INI", "S", "A", 0), 10);
    EXPECT_EQ(IniReadInt("QVTEST.INI", "S", "B", 0), 0);
    EXPECT_EQ(IniReadInt("QVTEST.INI", "S", "C", 0), 3);
    EXPECT_EQ(IniCountKeys("QVTEST.INI", "S"), 2U);  // A once, and C; B is deleted.
}

// Many keys merge into a settings file in one reading and one writing of it: the user's keys, comments and the
// editor's byte-order mark stay, keys match as the system matches them, and a file that cannot be written is said
// to fail.
TEST_F(WinHost, ManyKeysMergeAtOnce) {
    const auto folder = WithVariable("QVMOD_SETTINGS_DIR", folder_.c_str());
    ASSERT_TRUE(FilSaveFile("QVMERGE.INI", "\xEF\xBB\xBF; mine\r\n[Main]\r\n  DisplayMode = BW\r\nOld=1\r\n"));
    std::vector<IniSetting> settings = {{"main", "displaymode", "Color"}, {"Main", "Grid", "10"}};
    for (int key = 0; key < 50'000; ++key) settings.push_back({"Many", StrCat("Key", std::to_string(key)), "v"});
    settings.push_back({"Main", "Grid", "20"});
    const ULONGLONG started = GetTickCount64();
    ASSERT_TRUE(IniMergeKeys("QVMERGE.INI", settings, true));
    EXPECT_LT(GetTickCount64() - started, 5'000U);
    EXPECT_EQ(IniReadString("QVMERGE.INI", "Main", "DisplayMode"), "BW");
    EXPECT_EQ(IniReadString("QVMERGE.INI", "Main", "Grid"), "10") << "the first of a key that comes twice";
    EXPECT_EQ(IniReadString("QVMERGE.INI", "Many", "Key49999"), "v");
    EXPECT_TRUE(
        FilLoadFile("QVMERGE.INI")->starts_with("\xEF\xBB\xBF; mine\r\n[Main]\r\n  DisplayMode = BW\r\nOld=1\r\n"));

    ASSERT_TRUE(IniMergeKeys("QVMERGE.INI", std::vector<IniSetting>{{"Main", "DisplayMode", "Color"}}, false));
    EXPECT_EQ(IniReadString("QVMERGE.INI", "Main", "DisplayMode"), "Color");
    EXPECT_FALSE(IniMergeKeys("QVMERGE.INI", std::vector<IniSetting>{{"Main", std::string(300, 'k'), "1"}}, false));

    ASSERT_TRUE(FilMakeDirectory(FilJoinPath(folder_, "QVFOLDER.INI")));
    EXPECT_FALSE(IniMergeKeys("QVFOLDER.INI", std::vector<IniSetting>{{"Main", "A", "1"}}, true));
}

// With a text that only the system keys, and with plain names only, which sort by shorter keys of their own.
TEST_F(WinHost, SortKeysAgreeWithTheSystemsOrder) {
    std::string orderKeys;
    EXPECT_TRUE(WinLocaleHost().AppendOrderKey("Customer_12 a", orderKeys));
    for (std::vector<std::string> texts :
         {std::vector<std::string>{"b", "A", "\xE9t\xE9", "f", "a_b", "a b", "ab", "a1", "", std::string(900, 'c')},
          std::vector<std::string>{"b", "A", "f", "a_b", "a b", "ab", "a1", "", "Customer 12", "customer 2",
                                   "ORDER_LINE", "order", "Z", "_", " a", "a ", std::string(900, 'c')}}) {
        StrSortByText(texts);
        for (std::size_t index = 1; index < texts.size(); ++index) {
            EXPECT_LT(lstrcmpiA(texts[index - 1].c_str(), texts[index].c_str()), 0) << texts[index];
            EXPECT_LT(StrCollateNoCase(texts[index - 1], texts[index]), 0) << texts[index];
        }
    }
}

// Most names are keyed without asking the system, and must get the system's own key to the byte.
TEST_F(WinHost, SortKeysAreTheSystemsOwn) {
    const auto systemKey = [](const std::string& text) {
        std::string key(LCMapStringA(LOCALE_USER_DEFAULT, LOCALE_USE_CP_ACP | LCMAP_SORTKEY | NORM_IGNORECASE,
                                     text.data(), static_cast<int>(text.size()), nullptr, 0),
                        '\0');
        LCMapStringA(LOCALE_USER_DEFAULT, LOCALE_USE_CP_ACP | LCMAP_SORTKEY | NORM_IGNORECASE, text.data(),
                     static_cast<int>(text.size()), key.data(), static_cast<int>(key.size()));
        return key;
    };
    for (const std::string& text :
         std::vector<std::string>{"ORDER_LINE", "Customer 12", "x", "_", " a ", "Zz9", "aA", "co-op", "it's",
                                  "\xE9t\xE9", "a\xE9", "[a]", std::string(600, 'q')}) {
        EXPECT_EQ(StrSortKey(text), systemKey(text)) << text;
    }
}

TEST_F(WinHost, TheClockCountsFrom1970) {
    EXPECT_LE(std::abs(DatNow() - std::time(nullptr)), 2);
}

TEST_F(WinHost, AQuestionGivesTheButtonThatWasPressed) {
    WinInstallHost();
    const UINT_PTR timer = SetTimer(nullptr, 0, 20, [](HWND, UINT, UINT_PTR, DWORD) {
        if (const HWND box = FindWindowA(nullptr, " Q-Vantelor Studio - Confirmation "))
            PostMessageA(box, WM_COMMAND, IDNO, 0);
    });
    EXPECT_EQ(MsgAsk(text::kFilAskReplace, MsgButtons::YesNoCancel), MsgAnswer::No);
    KillTimer(nullptr, timer);
}

}  // namespace
}  // namespace qv
