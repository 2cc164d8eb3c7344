/*
 * Checks the way from setup's information file to copied files, against files put on the test
 * host. FOpenInf refuses text that setup cannot use, StpInf answers for sections and entries,
 * FAddSectionFilesToCopyList turns a section's lines into items with a cost per drive, and
 * GrcCopyFilesInCopyList carries those items out. A refusal shows both as a result and as a
 * message box, so the tests compare LastBoxText with the expected words and count what TakeBoxes
 * hands over. Two small path helpers, for drive numbers and closing backslashes, are checked at
 * the end.
 */
#include "setup/install/copy_list.h"

#include "engine/core/strings.h"

#include "setup/install/install_state.h"
#include "support/test_host.h"

namespace qv {
namespace {

// [Files] comes twice, the second time in lower case, and the entries of both must end up in one
// list. The two lines that begin with "?" name a file and a folder that the fixture does not put
// on the host, so they exercise the optional case.
constexpr std::string_view kInf =
    "; What setup installs\r\n[Files]\r\nQVMOD.EXE\r\ndef\\*\r\n?kestrelf.exa\r\n?nothing\\*\r\n\r\n"
    "[DLLs]\r\nctl3d = CTL3D32.DLL\r\n[files]\r\nreadme.txt\r\n";

class SetupCopyList : public HostTest {
protected:
    // The contents differ in length so that a cost tells which files were counted: 7 + 2 + 3 + 1 =
    // 13 bytes.
    SetupCopyList() {
        host.files.Put("C:\\SRC\\QVMOD.EXE", "program");
        host.files.Put("C:\\SRC\\def\\A.DEF", "aa");
        host.files.Put("C:\\SRC\\def\\B.DEF", "bbb");
        host.files.Put("C:\\SRC\\readme.txt", "r");
    }

    StpInf inf{kInf};
    StpCopyList list;
};

TEST_F(SetupCopyList, SectionsListFilesFoldersAndOptionalFiles) {
    EXPECT_TRUE(inf.HasSection("dlls"));
    EXPECT_FALSE(inf.HasSection("ODBC"));
    // The key is found whatever its case, and the blanks around "=" belong to neither the key nor
    // the path.
    EXPECT_EQ(inf.Entry("DLLs", "CTL3D")->path, "CTL3D32.DLL");
    // The source ends in a backslash and the target does not; the paths must come out with exactly
    // one separator either way.
    ASSERT_TRUE(list.FAddSectionFilesToCopyList(inf, "Files", "C:\\SRC\\", "D:\\APP"));
    std::vector<std::string> targets;
    for (const StpCopyItem& item : list.Items()) targets.push_back(item.target);
    // Items keep the order of the lines. The line def\* becomes one item for each file in the
    // folder, and the absent optional entries leave no item and no failure.
    EXPECT_EQ(targets, (std::vector<std::string>{"D:\\APP\\QVMOD.EXE", "D:\\APP\\def\\A.DEF", "D:\\APP\\def\\B.DEF",
                                                 "D:\\APP\\readme.txt"}));
    // Cost is indexed by drive number, so 4 is D:, the target's drive. C:, the source's drive, is
    // charged nothing.
    EXPECT_EQ(list.Cost()[4], 13);
    EXPECT_EQ(list.Cost()[3], 0);
}

TEST_F(SetupCopyList, AMissingFileThatMustBeThereIsReported) {
    // QVMOD.EXE exists and RIRID.EXE does not. Without a leading "?" one missing file fails the
    // whole call.
    EXPECT_FALSE(
        list.FAddSectionFilesToCopyList(StpInf("[Files]\nQVMOD.EXE\nRIRID.EXE\n"), "Files", "C:\\SRC", "C:\\A"));
    EXPECT_EQ(TakeBoxes().size(), 1U);
}

TEST_F(SetupCopyList, AMissingFolderThatMustBeThereIsReported) {
    EXPECT_FALSE(list.FAddSectionFilesToCopyList(StpInf("[Files]\nhelp\\*\n"), "Files", "C:\\SRC", "C:\\A"));
    // The message names the folder itself, without the \* of its line.
    EXPECT_EQ(LastBoxText(), "The setup folder lacks the folder C:\\SRC\\help.");
    EXPECT_EQ(TakeBoxes().size(), 1U);
}

// What is not an information file that lists the program is refused, with what it lacks, before setup does anything;
// its lines may end in any way, and an editor's byte-order mark is passed over.
TEST_F(SetupCopyList, AnInformationFileThatCannotBeUsedIsRefusedWithItsCause) {
    const std::string shipped = "[Files]\nQVMOD.EXE\ndef\\*\n[Dictionary]\n";
    // The length is given because the text holds zero bytes, at which a plain C string would end:
    // 2 bytes of mark and 7 characters of 2 bytes make 16.
    const std::string utf16 = std::string("\xFF\xFE[\0F\0i\0l\0e\0s\0]\0", 16);
    const struct {
        std::string text;
        std::string_view cause;  // Empty for one that is taken.
    } cases[] = {
        {shipped, ""},
        {StrReplaceAll(shipped, "\n", "\r\n"), ""},
        {StrReplaceAll(shipped, "\n", "\r"), ""},
        {StrCat("\xEF\xBB\xBF", shipped), ""},
        {StrReplaceAll(shipped, "def", "def..x"), ""},
        {"", "has no [Files] section"},
        {shipped.substr(0, 11), "ends inside line 2, so it may have been cut short"},
        {shipped.substr(0, 21), "ends inside line 3, so it may have been cut short"},
        {StrReplaceAll(shipped, "\n", "\r").substr(0, 21), "ends inside line 3, so it may have been cut short"},
        {"[Files]\nQVMOD.EX\n", "lists no QVMOD.EXE in its [Files] section"},
        {utf16, "is not a text of 8-bit characters"},
        {"[Dictionary]\nQVMOD.EXE\n", "has no [Files] section"},
        {"[Files]\nreadme.txt\n?QVMOD.EXE\nQVMOD.EXE\\*\n", "lists no QVMOD.EXE in its [Files] section"},
        // A path that would be copied outside the installation's folder, whichever the separator.
        {StrReplaceAll(shipped, "[Dictionary]", "..\\..\\evil.txt\n[Dictionary]"),
         "names ..\\..\\evil.txt at line 4, a path that leads out of"},
        {StrReplaceAll(shipped, "[Dictionary]", "def\\..\\..\\evil.txt\n[Dictionary]"),
         "names def\\..\\..\\evil.txt at line 4"},
        {StrCat(shipped, "?../evil.txt\n"), "names ../evil.txt at line 5"},
        {"[Files]\r\nQVMOD.EXE\r\n\\WIN\\evil.txt\r\n", "names \\WIN\\evil.txt at line 3"},
        {"[Files]\rQVMOD.EXE\rD:\\evil.txt\r", "names D:\\evil.txt at line 3"},
        {"[Files]\nQVMOD.EXE\n[Dictionary]\n\nlink = c:evil.dll\n", "names c:evil.dll at line 5"},
        {"[Files]\nQVMOD.EXE\n/etc\\*\n", "names /etc at line 3"},
        // The system drops a step's trailing dots and blanks: "..." climbs as ".." does.
        {StrCat(shipped, "...\\escaped.txt\n"), "names ...\\escaped.txt at line 5"},
        {StrCat(shipped, "...\\...\\escaped.txt\n"), "names ...\\...\\escaped.txt at line 5"},
        {StrCat(shipped, "def\\...\\...\\escaped.txt\n"), "names def\\...\\...\\escaped.txt at line 5"},
        {StrCat(shipped, ".../escaped.txt\n"), "names .../escaped.txt at line 5"},
        {StrCat(shipped, "?...\\escaped.txt\n"), "names ...\\escaped.txt at line 5"},
        {StrCat(shipped, "def\\. .\\x.txt\n"), "names def\\. .\\x.txt at line 5"},
        // A device is no file, whatever its extension.
        {StrCat(shipped, "CON\n"), "names CON at line 5, a path that names a device"},
        {StrCat(shipped, "def\\lpt1.txt\n"), "names def\\lpt1.txt at line 5, a path that names a device"},
        {StrCat(shipped, "?nul \n"), "names nul at line 5, a path that names a device"},
        {StrCat(shipped, "Com9.dll\n"), "names Com9.dll at line 5, a path that names a device"},
        {StrCat(shipped, "aux\\*\n"), "names aux at line 5, a path that names a device"},
    };
    for (const auto& [text, cause] : cases) {
        // Each case overwrites the same file, so the path in the expected message stays the same.
        host.files.Put("C:\\SRC\\QVMOD.INF", text);
        const std::optional<StpInf> opened = FOpenInf("C:\\SRC\\QVMOD.INF");
        EXPECT_EQ(opened.has_value(), cause.empty()) << text;
        if (opened) {
            // The texts that are taken hold QVMOD.EXE and def\* (or def..x\*, where the dots are
            // part of a name and do not climb). A count of 2 shows that every kind of line end
            // splits the lines alike.
            EXPECT_EQ(opened->Entries("Files").size(), 2U) << text;
            EXPECT_TRUE(opened->HasSection("Dictionary")) << text;
        } else {
            // The causes in the table are beginnings of messages, so the comparison stops where
            // they do.
            EXPECT_TRUE(LastBoxText().starts_with(StrCat("The setup information file C:\\SRC\\QVMOD.INF ", cause)))
                << LastBoxText();
        }
        // Taking the boxes empties them, which lets the next case count its own.
        EXPECT_EQ(TakeBoxes().size(), cause.empty() ? 0U : 1U) << text;
    }
}

// Whatever the text's own check lets through, a path that the system resolves outside its folder is refused before
// anything is copied, for the source as for the target.
TEST_F(SetupCopyList, APathThatTheSystemResolvesOutsideItsFolderIsRefused) {
    // The file exists, so a refusal can come from where the path leads and not from a missing
    // source.
    host.files.Put("C:\\escaped.txt", "e");
    for (const std::string_view line : {"..\\escaped.txt", "def\\..\\..\\escaped.txt"}) {
        StpCopyList copies;
        // The StpInf is built straight from text, which passes by the check in FOpenInf and leaves
        // the refusal to the copy list. From C:\SRC, def\..\..\escaped.txt goes down one folder
        // and up two, and so ends at C:\escaped.txt.
        EXPECT_FALSE(copies.FAddSectionFilesToCopyList(StpInf(StrCat("[Files]\nQVMOD.EXE\n", line, "\n")), "Files",
                                                       "C:\\SRC", "D:\\APP"));
        EXPECT_EQ(LastBoxText(), StrCat("Line 3 of the setup information file names ", line,
                                        ", which the system reads as C:\\escaped.txt, outside C:\\SRC. Setup has "
                                        "installed nothing."));
        EXPECT_EQ(TakeBoxes().size(), 1U);
        // QVMOD.EXE stands before the refused line and may already be in the list; the refused
        // path must not be.
        EXPECT_TRUE(copies.Items().size() <= 1U);
    }
}

TEST_F(SetupCopyList, TheCopyMakesDirectoriesAndCanBeStopped) {
    ASSERT_TRUE(list.FAddSectionFilesToCopyList(inf, "Files", "C:\\SRC", "C:\\NEW\\APP\\"));
    int calls = 0;
    // The callback asks to stop at its third call. By then QVMOD.EXE and def\A.DEF have been
    // copied, and def\B.DEF, the third item, must not be.
    EXPECT_EQ(list.GrcCopyFilesInCopyList([&](std::size_t, std::size_t) { return ++calls < 3; }),
              StpCopyList::CopyResult::Stopped);
    EXPECT_EQ(host.files.Get("C:\\NEW\\APP\\def\\A.DEF"), "aa");
    EXPECT_EQ(host.files.Get("C:\\NEW\\APP\\def\\B.DEF"), std::nullopt);
    // A stop leaves the list usable: the same items can be copied again, over files that the first
    // run left in place.
    EXPECT_EQ(list.GrcCopyFilesInCopyList([](std::size_t, std::size_t) { return true; }),
              StpCopyList::CopyResult::Copied);
    EXPECT_EQ(host.files.Get("C:\\NEW\\APP\\readme.txt"), "r");

    // One failing write is enough for Failed, which differs from Stopped in that the user is shown
    // a box.
    host.files.FailOnce(FileOperation::Write);
    EXPECT_EQ(list.GrcCopyFilesInCopyList([](std::size_t, std::size_t) { return true; }),
              StpCopyList::CopyResult::Failed);
    EXPECT_EQ(TakeBoxes().size(), 1U);
}

TEST(SetupDrives, DriveNumbersComeFromTheLetter) {
    // Numbers count from A as 1, in either case of the letter. A network path has no letter and
    // gives 0.
    EXPECT_EQ(StpDriveNumber("c:\\x"), 3);
    EXPECT_EQ(StpDriveNumber("Z:"), 26);
    EXPECT_EQ(StpDriveNumber("\\\\server\\share"), 0);
    EXPECT_EQ(StpWithBackslash("C:\\APP"), "C:\\APP\\");
    // A path that already ends in a backslash gets no second one.
    EXPECT_EQ(StpWithBackslash("C:\\APP\\"), "C:\\APP\\");
}

}  // namespace
}  // namespace qv
