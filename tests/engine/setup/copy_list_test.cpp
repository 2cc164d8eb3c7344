#include "setup/install/copy_list.h"

#include "setup/install/install_state.h"
#include "support/test_host.h"

namespace qv {
namespace {

constexpr std::string_view kInf =
    "; What setup installs\r\n[Files]\r\nQVMOD.EXE\r\ndef\\*\r\n?kestrelf.exa\r\n?nothing\\*\r\n\r\n"
    "[DLLs]\r\nctl3d = CTL3D32.DLL\r\n[files]\r\nreadme.txt\r\n";

class SetupCopyList : public HostTest {
protected:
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
    EXPECT_EQ(inf.Entry("DLLs", "CTL3D")->path, "CTL3D32.DLL");
    ASSERT_TRUE(list.FAddSectionFilesToCopyList(inf, "Files", "C:\\SRC\\", "D:\\APP"));
    std::vector<std::string> targets;
    for (const StpCopyItem& item : list.Items()) targets.push_back(item.target);
    EXPECT_EQ(targets, (std::vector<std::string>{"D:\\APP\\QVMOD.EXE", "D:\\APP\\def\\A.DEF", "D:\\APP\\def\\B.DEF",
                                                 "D:\\APP\\readme.txt"}));
    EXPECT_EQ(list.Cost()[4], 13);
    EXPECT_EQ(list.Cost()[3], 0);
}

TEST_F(SetupCopyList, AMissingFileThatMustBeThereIsReported) {
    EXPECT_FALSE(
        list.FAddSectionFilesToCopyList(StpInf("[Files]\nQVMOD.EXE\nRIRID.EXE\n"), "Files", "C:\\SRC", "C:\\A"));
    EXPECT_EQ(TakeBoxes().size(), 1U);
}

TEST_F(SetupCopyList, TheCopyMakesDirectoriesAndCanBeStopped) {
    ASSERT_TRUE(list.FAddSectionFilesToCopyList(inf, "Files", "C:\\SRC", "C:\\NEW\\APP\\"));
    int calls = 0;
    EXPECT_EQ(list.GrcCopyFilesInCopyList([&](std::size_t, std::size_t) { return ++calls < 3; }),
              StpCopyList::CopyResult::Stopped);
    EXPECT_EQ(host.files.Get("C:\\NEW\\APP\\def\\A.DEF"), "aa");
    EXPECT_EQ(host.files.Get("C:\\NEW\\APP\\def\\B.DEF"), std::nullopt);
    EXPECT_EQ(list.GrcCopyFilesInCopyList([](std::size_t, std::size_t) { return true; }),
              StpCopyList::CopyResult::Copied);
    EXPECT_EQ(host.files.Get("C:\\NEW\\APP\\readme.txt"), "r");

    host.files.FailOnce(FileOperation::Write);
    EXPECT_EQ(list.GrcCopyFilesInCopyList([](std::size_t, std::size_t) { return true; }),
              StpCopyList::CopyResult::Failed);
    EXPECT_EQ(TakeBoxes().size(), 1U);
}

TEST(SetupDrives, DriveNumbersComeFromTheLetter) {
    EXPECT_EQ(StpDriveNumber("c:\\x"), 3);
    EXPECT_EQ(StpDriveNumber("Z:"), 26);
    EXPECT_EQ(StpDriveNumber("\\\\server\\share"), 0);
    EXPECT_EQ(StpWithBackslash("C:\\APP"), "C:\\APP\\");
    EXPECT_EQ(StpWithBackslash("C:\\APP\\"), "C:\\APP\\");
}

}  // namespace
}  // namespace qv
