/*
 * Checks how setup brings a shipped settings file into the user's own without losing what the user
 * set. StpCheckShippedIni judges a shipped file before the installation, StpMergeIniText adds its
 * keys under a mode that keeps or replaces existing values, and the StpWrite functions combine
 * such a merge with the paths of the installation. The fixture's state tells those functions the
 * folders and the edition. Most tests write a user's value first, run one step and then read the
 * keys back, where "<missing>" stands for a key that was never written.
 */
#include "engine/core/settings.h"
#include "engine/core/strings.h"
#include "setup/install/program_settings.h"
#include "setup/install/settings_merge.h"
#include "support/test_host.h"

namespace qv {
namespace {

// The name has no folder and means the user's settings file, which is separate from the shipped
// C:\APP\QVMOD.INI.
constexpr std::string_view kIni = "QVMOD.INI";
constexpr std::string_view kSection = "Q-Vantelor Studio";

class SetupSettings : public HostTest {
protected:
    // The shipped file lies in the installation's folder, where the StpWrite functions look for
    // it. Both folders in the state end in a backslash.
    SetupSettings() {
        state.installDir = "C:\\APP\\";
        state.settingsDir = "C:\\WIN\\";
        host.files.PutDirectory("C:\\WIN");
        host.files.Put("C:\\APP\\QVMOD.INI", "[Q-Vantelor Studio]\nDisplayMode=Color\nGridSize=10\nLineStyle=2\n");
    }

    // The default value tells an absent key from one with an empty value.
    static std::string Read(std::string_view key, std::string_view section = kSection) {
        return IniReadString(kIni, section, key, "<missing>");
    }

    StpInstallState state;
};

TEST_F(SetupSettings, TheMergeAddsMissingKeysAndKeepsTheUsers) {
    ASSERT_TRUE(IniWriteString(kIni, kSection, "DisplayMode", "BW"));
    // Early stands before any section and is dropped. "[Other" lacks its bracket, so it opens no
    // section and Still falls to the section before it. "[]" does open one, without a name, and
    // Orphan is dropped with it. The closing \x1a is the old end-of-file character and must not
    // become part of Arial.
    const std::string shipped =
        "Early=1\r\n[Q-Vantelor Studio]\r\nDisplayMode=Color\r\nGridSize=10\r\n; a note=1\r\nno equals\r\n[Other\r\n"
        "Still=here\r\n[]\r\nOrphan=1\r\n[Fonts]\r\nName=Arial\x1a";
    ASSERT_TRUE(StpMergeIniText(shipped, kIni, StpIniMode::KeepExisting));
    EXPECT_EQ(Read("DisplayMode"), "BW");
    EXPECT_EQ(Read("GridSize"), "10");
    EXPECT_EQ(Read("Still"), "here") << "a line that only begins a section name is passed over";
    EXPECT_EQ(Read("Early"), "<missing>");
    EXPECT_EQ(Read("Orphan", ""), "<missing>");
    EXPECT_EQ(Read(" a note"), "<missing>");
    EXPECT_EQ(Read("Name", "Fonts"), "Arial");

    // Under Replace the shipped value wins over the same user's value that KeepExisting left
    // alone.
    ASSERT_TRUE(StpMergeIniText("[Q-Vantelor Studio]\nDisplayMode=Mono\n", kIni, StpIniMode::Replace));
    EXPECT_EQ(Read("DisplayMode"), "Mono");
}

// An editor's byte-order mark before the first section costs that section none of its keys.
TEST_F(SetupSettings, AByteOrderMarkIsNoPartOfTheFirstSection) {
    const std::string shipped =
        "\xEF\xBB\xBF[Q-Vantelor Studio]\r\nGridSize=12\r\nLineStyle=3\r\n[Fonts]\r\nName=Arial\r\n";
    ASSERT_TRUE(StpMergeIniText(shipped, kIni, StpIniMode::Replace));
    EXPECT_EQ(Read("GridSize"), "12");
    EXPECT_EQ(Read("LineStyle"), "3");
    EXPECT_EQ(Read("Name", "Fonts"), "Arial");
    // StpReadIniTextKey looks a key up in the text itself, so it has to pass over the mark as the
    // merge does.
    EXPECT_EQ(StpReadIniTextKey(shipped, kSection, "GridSize"), "12");
}

// A shipped file's lines may end in LF, CR LF or CR alike.
TEST_F(SetupSettings, EveryKindOfLineEndIsALineEnd) {
    for (const std::string_view end : {"\n", "\r\n", "\r"}) {
        // GridSize goes back to 2 in each round; otherwise the 10 of an earlier round would hide a
        // line end that is not understood.
        ASSERT_TRUE(IniWriteString(kIni, kSection, "GridSize", "2"));
        const std::string shipped = StrCat("[Q-Vantelor Studio]", end, "GridSize=10", end, "LineStyle=3", end);
        ASSERT_TRUE(StpMergeIniText(shipped, kIni, StpIniMode::Replace));
        EXPECT_EQ(Read("GridSize"), "10") << end.size();
        EXPECT_EQ(Read("LineStyle"), "3") << end.size();
        EXPECT_EQ(StpReadIniTextKey(shipped, kSection, "LineStyle"), "3");
    }
}

// A shipped file that cannot be read whole is said, with what is wrong with it, before setup installs anything.
TEST_F(SetupSettings, AShippedFileThatCannotBeReadWholeIsRefused) {
    const std::string shipped = "[Q-Vantelor Studio]\r\nDisplayMode=Color\r\nGridSize=10\r\n";
    const struct {
        std::string text;
        std::string_view cause;  // Empty for one that is taken.
    } cases[] = {
        {shipped, ""},
        {StrReplaceAll(shipped, "\r\n", "\r"), ""},
        {StrCat(shipped, "\x1a"), ""},
        {"", ""},
        {shipped.substr(0, shipped.size() - 5), "ends inside line 3, so it may have been cut short"},
        {std::string("\xFF\xFE[\0Q\0]\0\r\0\n\0", 12),
         "is not a text of 8-bit characters (it may be saved as Unicode)"},
        {StrCat(shipped, "Bits=\x01\x02\r\n"), "is not text: line 4 holds a control character"},
        {StrCat("\xEF\xBB\xBF", shipped), ""},
        {StrCat("\xEF\xBB\xBF", shipped, "Name=Caf\xC3\xA9\r\n"),
         "is saved as UTF-8 and holds letters beyond ASCII, which a settings file cannot keep as they are"},
    };
    for (const auto& [text, cause] : cases) {
        host.files.Put("C:\\SRC\\QVMOD.INI", text);
        EXPECT_EQ(StpCheckShippedIni("C:\\SRC", "QVMOD.INI"), cause.empty()) << text;
        if (!cause.empty()) {
            // The whole message is compared, including the promise that nothing has been
            // installed, which holds only if this check runs before the copy.
            EXPECT_EQ(LastBoxText(), StrCat("The shipped settings file C:\\SRC\\QVMOD.INI ", cause,
                                            ". Setup has installed nothing, as your settings would lack the shipped "
                                            "ones."));
        }
        EXPECT_EQ(TakeBoxes().size(), cause.empty() ? 0U : 1U) << text;
    }
    // A file that is not shipped at all is no error, unlike one that is damaged.
    EXPECT_TRUE(StpCheckShippedIni("C:\\SRC", "NONE.INI"));
}

// Lines of any length are lines: a long value with "=" in it stays one value, and long names are names.
TEST_F(SetupSettings, LongLinesSectionsAndKeysAreTakenWhole) {
    const std::string section(200, 'S');
    const std::string key(150, 'k');
    // The second "=" comes after 130 characters of value. The line must be split at its first "="
    // alone.
    const std::string value = StrCat(std::string(130, 'v'), "=tail");
    ASSERT_TRUE(StpMergeIniText(StrCat("[", section, "]\n", key, "=", value, "\n"), kIni, StpIniMode::KeepExisting));
    EXPECT_EQ(Read(key, section), value);
    // A reader that took the line in pieces could mistake a remainder such as "vvvv=tail" for a
    // key of its own.
    EXPECT_EQ(Read(std::string(4, 'v'), section), "<missing>");
}

TEST_F(SetupSettings, TheProgramsFileTellsWhereTheInstallationIs) {
    // The user's three values meet three rules: DisplayMode is kept, Home is replaced by the new
    // folder, and LineStyle is replaced by the shipped 2.
    ASSERT_TRUE(IniWriteString(kIni, kSection, "DisplayMode", "BW"));
    ASSERT_TRUE(IniWriteString(kIni, kSection, "Home", "C:\\OLD\\"));
    ASSERT_TRUE(IniWriteString(kIni, kSection, "LineStyle", "1"));
    host.files.Put("C:\\APP\\cdmrpt.ini", "[shipped]\n");
    host.files.Put("C:\\APP\\pdmrpt.ini", "[shipped]\n");
    // cdmrpt.ini exists in both folders and must stay the user's; pdmrpt.ini is missing from
    // C:\WIN and must be copied there.
    host.files.Put("C:\\WIN\\cdmrpt.ini", "[mine]\n");
    ASSERT_TRUE(StpWriteProgramIni(state));
    EXPECT_EQ(Read("Home"), "C:\\APP\\");
    EXPECT_EQ(Read("HelpFile"), "C:\\APP\\help\\index.html");
    EXPECT_EQ(Read("DefPath"), "C:\\APP\\def\\");
    EXPECT_EQ(Read("DefaultBase"), "C:\\APP\\def\\SYSTEM10.DEF");
    EXPECT_EQ(Read("ScriptDir"), "C:\\APP\\script");
    EXPECT_EQ(Read("DisplayMode"), "BW");
    EXPECT_EQ(Read("GridSize"), "10");
    EXPECT_EQ(Read("LineStyle"), "2") << "the shipped line style replaces the user's";
    // The KF-Gen section is written for the tools edition, which this state does not ask for.
    EXPECT_EQ(Read("KFHome", "KF-Gen"), "<missing>");
    EXPECT_EQ(host.files.Get("C:\\WIN\\cdmrpt.ini"), "[mine]\n");
    EXPECT_EQ(host.files.Get("C:\\WIN\\pdmrpt.ini"), "[shipped]\n");
}

TEST_F(SetupSettings, TheToolsEditionAlsoRecordsWhereTheToolIs) {
    state.kfEdition = true;
    state.kfHome = "C:\\KF4\\";
    ASSERT_TRUE(StpWriteProgramIni(state));
    EXPECT_EQ(Read("KFHome", "KF-Gen"), "C:\\KF4\\");
    // The profile is looked for in the tool's own folder, kfHome, while the link server comes from
    // the installation's folder.
    EXPECT_EQ(Read("DatabaseProfileINI", "KF-Gen"), "C:\\KF4\\kf.ini");
    EXPECT_EQ(Read("KFLinkServer", "KF-Gen"), "C:\\APP\\kfsrv040.exe");
}

TEST_F(SetupSettings, TheDictionaryAloneStillMergesTheProgramsFile) {
    state.installProgram = false;
    ASSERT_TRUE(StpWriteDictionaryIni(state));
    // The value comes from the shipped file, so the merge ran although the program itself is not
    // installed. Its section gets no Home for the same reason; the dictionary's section gets one.
    EXPECT_EQ(Read("GridSize"), "10");
    EXPECT_EQ(Read("Home"), "<missing>");
    EXPECT_EQ(Read("Home", "Q-Vantelor Dictionary"), "C:\\APP\\");
    EXPECT_EQ(Read("HelpFile", "Q-Vantelor Dictionary"), "C:\\APP\\RIRID.HLP");
}

TEST_F(SetupSettings, TheInterfaceProgramsFileNamesTheInstalledTools) {
    host.files.Put("C:\\APP\\DUDID.INI", "[Kestrelforge]\nDefaultLib=old\nUseODBC=1\n");
    ASSERT_TRUE(StpWriteInterfaceIni(state));
    // The shipped DefaultLib=old gives way to the installed path, while UseODBC, which setup does
    // not compute, comes through the merge unchanged.
    EXPECT_EQ(IniReadString("DUDID.INI", "Kestrelforge", "DefaultLib"), "C:\\APP\\qvdef.kfl");
    EXPECT_EQ(IniReadString("DUDID.INI", "Kestrelforge", "UseODBC"), "1");
    EXPECT_EQ(IniReadString("DUDID.INI", "Q-Vantelor/XLK", "Home"), "C:\\APP\\");
    EXPECT_EQ(IniReadString("DUDID.INI", "TW", "Execute"), "C:\\APP\\krv2sw.exe");
}

TEST_F(SetupSettings, AFailedCopyOfAMissingFileIsReported) {
    host.files.Put("C:\\APP\\pdmrpt.ini", "[shipped]\n");
    // The failed write must leave no file in C:\WIN: a remnant would count as present, and the
    // second call would then not copy the shipped text over it.
    host.files.FailOnce(FileOperation::Write);
    EXPECT_FALSE(StpCopyFileIfMissing("C:\\APP", "pdmrpt.ini", "C:\\WIN", "pdmrpt.ini"));
    EXPECT_EQ(TakeBoxes().size(), 1U);
    EXPECT_TRUE(StpCopyFileIfMissing("C:\\APP", "pdmrpt.ini", "C:\\WIN\\", "pdmrpt.ini"));
    EXPECT_EQ(host.files.Get("C:\\WIN\\pdmrpt.ini"), "[shipped]\n");
    // A source that does not exist leaves nothing to copy and counts as success.
    EXPECT_TRUE(StpCopyFileIfMissing("C:\\APP\\", "gone.ini", "C:\\WIN\\", "gone.ini"));
}

// A shipped file with a key longer than a settings file takes is refused before anything of it is written, and the
// user is told which line it is.
TEST_F(SetupSettings, AKeyOrValueTooLongIsRefusedBeforeAnythingIsWritten) {
    const std::pair<std::string, std::string_view> cases[] = {
        {StrCat(std::string(100'000, 'k'), "=1"), "Line 3 "},
        {StrCat("Key=", std::string(40'000, 'v')), "Line 3 "},
        {StrCat("[", std::string(300, 's'), "]\nKey=1"), "Line 4 "},
    };
    for (const auto& [line, where] : cases) {
        host.files.Put("C:\\APP\\QVMOD.INI", StrCat("[Q-Vantelor Studio]\nFirst=1\n", line, "\n"));
        EXPECT_FALSE(StpWriteProgramIni(state)) << line.substr(0, 20);
        EXPECT_TRUE(LastBoxText().starts_with(StrCat(where, "of C:\\APP\\QVMOD.INI"))) << LastBoxText().substr(0, 200);
        EXPECT_EQ(TakeBoxes().size(), 1U);
        // First is valid and stands before the refused line, and Home is a key that
        // StpWriteProgramIni adds itself. With both missing, the whole text was checked before the
        // first write.
        EXPECT_EQ(Read("First"), "<missing>");
        EXPECT_EQ(Read("Home"), "<missing>");
    }
    // A name and a value of exactly the greatest lengths still pass, which fixes the limits as
    // inclusive.
    const std::string longest = StrCat(std::string(kIniMaxName, 'k'), "=", std::string(kIniMaxValue, 'v'));
    ASSERT_TRUE(StpMergeIniText(StrCat("[Q-Vantelor Studio]\n", longest, "\n"), kIni, StpIniMode::KeepExisting));
    EXPECT_EQ(Read(std::string(kIniMaxName, 'k')).size(), kIniMaxValue);
}

// A key that cannot be written says which, and in which file.
TEST_F(SetupSettings, AFailedWriteIsReported) {
    // One character over the limit makes the write fail without any fault injected into the host.
    const std::string key(kIniMaxName + 1, 'k');
    EXPECT_FALSE(FCreateIniKeyValue(kIni, kSection, key, "1", StpIniMode::Replace));
    EXPECT_EQ(LastBoxText(), StrCat("Setup cannot write ", key,
                                    " of section [Q-Vantelor Studio] in the settings file "
                                    "QVMOD.INI."));
    EXPECT_EQ(TakeBoxes().size(), 1U);
}

}  // namespace
}  // namespace qv
