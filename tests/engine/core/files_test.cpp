#include "engine/core/files.h"

#include "engine/core/settings.h"
#include "support/test_host.h"

namespace qv {
namespace {

using Paths = HostTest;
using Files = HostTest;
using Names = std::vector<std::string>;

TEST_F(Paths, AreCompletedAndNeverShortened) {
    for (const auto& [given, full] : {std::pair{"report", "C:\\WORK\\report.txt"},
                                      {"report.", "C:\\WORK\\report.txt"},
                                      {"c:..\\Dir.x\\CUSTOMERS1", "C:\\Dir.x\\CUSTOMERS1.txt"},
                                      {"A.B.long", "C:\\WORK\\A.B.long"},
                                      {"\\\\server\\share\\m.cdm", "\\\\server\\share\\m.cdm"}}) {
        EXPECT_EQ(FilCheckFileName(given, "txt"), full);
    }
    for (const std::string& bad : Names{"", "a?", "*.cdm", ".cdm", "dir\\", std::string(250, 'a')}) {
        EXPECT_EQ(FilCheckFileName(bad, "txt"), std::nullopt) << bad;
        EXPECT_EQ(TakeBoxes(), BoxIds{22152});
    }
}

TEST_F(Paths, AreTakenApartAndPutTogether) {
    EXPECT_EQ(FilGetExtension("A.B.cdm"), "cdm");
    EXPECT_EQ(FilReplaceExtension("MODEL.CDM", "PDM"), "MODEL.PDM");
    EXPECT_EQ(FilReplaceExtension("DIR.X\\A", "TXT"), "DIR.X\\A.TXT");
    EXPECT_EQ(FilGetDriveDir("\\\\server\\share\\m.cdm"), "\\\\server\\share\\");
    EXPECT_EQ(FilBuildPath('D', "\\a", "b"), "D:\\a\\b");
    EXPECT_EQ(FilBuildPath(0, "a", "b"), "C:\\WORK\\a\\b");
    EXPECT_TRUE(FilIsSamePath("m.cdm", "c:\\temp\\..\\work\\M.CDM"));
}

TEST_F(Paths, DirectoriesAreRemembered) {
    FilRememberDirectory("C:\\M.CDM", kCdmPathKey);
    FilRememberDirectory("A:\\M.CDM", kCdmPathKey);
    EXPECT_EQ(IniReadAppString("CdmPath"), "C:\\");
    FilRestoreDirectory(kCdmPathKey);
    EXPECT_EQ(FilGetCurrentDir(), "C:\\");
}

TEST_F(Files, EveryFailureOfASaveLeavesTheOldFileAndIsReportedOnce) {
    const std::string piece(400'000, 'n');
    const auto write = [&](FilStream& stream) {
        for (int count = 0; count < 5; ++count) stream.Write(piece);
        return true;  // A careless writer.
    };
    std::set<FileOperation> failed;
    FileOperation last{};
    host.files.failWhen = [&](FileOperation operation, const std::string&) {
        if (host.files.FailurePending()) last = operation;
        return false;
    };
    host.files.Put("M.CDM", "old");
    for (int step = 0; host.files.FailOnce(std::nullopt, step), !FilSaveSafely("M.CDM", write); ++step) {
        failed.insert(last);
        ASSERT_EQ(host.files.Get("M.CDM"), "old") << step;
        const bool opening = last == FileOperation::Open || last == FileOperation::Read;  // The old file is looked at.
        ASSERT_EQ(TakeBoxes(), BoxIds{opening ? 22151 : 22155}) << step;
        ASSERT_EQ(host.files.Paths().size(), 1U) << step;
    }
    using enum FileOperation;
    EXPECT_TRUE(host.files.FailurePending());
    EXPECT_EQ(failed, (std::set{Open, Read, Write, Seek, Flush, Close, Replace}));
    EXPECT_EQ(host.files.Get("M.CDM")->size(), 5 * piece.size());
    EXPECT_EQ(TakeBoxes(), BoxIds{});
}

TEST_F(Files, TheBackupIsMadeOnlyForAWholeNewFileAndCanStopTheSave) {
    host.files.Put("M.CDM", "old");
    host.files.Put("M.OLD", "older");
    host.files.Put("~1.TMP", "someone else's");
    const auto write = [](FilStream& stream) { return stream.Write("new"); };
    const auto backUp = [] { return FilCopyFile("M.OLD", "M.CDM"); };
    for (const int skip : {0, 1}) {
        host.files.FailOnce(FileOperation::Write, skip);
        EXPECT_FALSE(FilSaveSafely("M.CDM", write, backUp));
        EXPECT_EQ(FileText("M.CDM") + FileText("M.OLD"), "oldolder");
    }
    EXPECT_TRUE(FilSaveSafely("M.CDM", write, backUp));
    EXPECT_EQ(FileText("M.CDM") + FileText("M.OLD") + FileText("~1.TMP"), "newoldsomeone else's");

    // So deep that the model's temporary file and its backup's have one cut name: the backup's save leaves the model's.
    const std::string deep = FilJoinPath("C:\\WORK", std::string(233, 'd'));
    host.files.PutDirectory(deep);
    const std::string model = FilJoinPath(deep, "SHOP.CDM");
    const std::string backup = FilReplaceExtension(model, "OLD");
    host.files.Put(model, "old");
    TakeBoxes();
    for (const char* const saved : {"newold", "newnew"}) {
        EXPECT_TRUE(FilSaveSafely(model, write, [&] { return FilCopyFile(backup, model); }));
        EXPECT_EQ(FileText(model) + FileText(backup), saved);
    }
    EXPECT_EQ(TakeBoxes(), BoxIds{});
}

// A save that was killed on its way leaves its temporary file; the next save of that file removes it, unless a save
// that is running holds it.
TEST_F(Files, ASaveRemovesTheTemporaryFilesThatEarlierSavesOfItsFileLeft) {
    const std::vector<std::string> kept = {"~1.TMP", "~OTHER.CDM.1.TMP", "~M.CDM.X.TMP", "~M.CDM.2.OLD",
                                           "~M.CDM.3.TMP"};
    for (const std::string_view name : {"~M.CDM.1.TMP", "~m.cdm.22.tmp"}) host.files.Put(name, "left");
    for (const std::string& name : kept) host.files.Put(name, "kept");
    host.files.failWhen = [](FileOperation operation, const std::string& path) {
        return operation == FileOperation::Delete && path.ends_with("~M.CDM.3.TMP");
    };
    ASSERT_TRUE(FilSaveFile("M.CDM", "new"));
    std::vector<std::string> names;
    for (const std::string& path : host.files.Paths()) names.push_back(FilGetFileName(path));
    std::ranges::sort(names);
    std::vector<std::string> expected = kept;
    expected.emplace_back("M.CDM");
    std::ranges::sort(expected);
    EXPECT_EQ(names, expected);

    // Near the system's limit the name is cut, and still told.
    const std::string deep = FilJoinPath("C:\\WORK", std::string(230, 'd'));
    host.files.PutDirectory(deep);
    const std::string path = FilJoinPath(deep, "SHOPPING.CDM");
    ASSERT_TRUE(FilSaveFile(path, "new"));
    host.files.Put(FilJoinPath(deep, "~SHOPPING.7.TMP"), "left");
    FilRemoveLeftOverTemporaries(path);
    EXPECT_EQ(host.files.Get(FilJoinPath(deep, "~SHOPPING.7.TMP")), std::nullopt);
    EXPECT_EQ(host.files.Get(path), "new");
}

TEST_F(Files, AMissingSourceCostsNoTarget) {
    host.files.Put("B", "kept");
    EXPECT_FALSE(FilCopyFile("B", "A"));
    EXPECT_FALSE(FilMoveReplace("A", "B"));
    EXPECT_EQ(FileText("B"), "kept");
    EXPECT_EQ(LastBoxText(), "Can't open the file 'C:\\WORK\\A'. Please check the file name.");
}

TEST_F(Files, StreamsKeepToTheirMode) {
    host.files.Put("F", "abcdef");
    auto stream = FilOpenStream("F", FilOpenMode::Write);
    stream->Write("X");
    stream->Seek(5);
    stream->Write("YZ");
    EXPECT_TRUE(stream->Close());
    EXPECT_EQ(FileText("F"), "XbcdeYZ");

    EXPECT_FALSE(FilOpenStream("F", FilOpenMode::Read)->Write("no"));
    EXPECT_FALSE(FilOpenStream("G", FilOpenMode::ReadWrite));
    host.files.FailOnce(FileOperation::Read);
    EXPECT_FALSE(FilOpenStream("F", FilOpenMode::Read));
    EXPECT_EQ(TakeBoxes(), (BoxIds{22155, 22151, 22151}));

    EXPECT_TRUE(FilOpenStream("F", FilOpenMode::Create)->Close());
    EXPECT_EQ(FileText("F"), "");
}

// A file is read a piece of a megabyte at a time: lines that cross from one piece to the next, a line longer than a
// piece, and seeks back into pieces that are gone all read as from the whole text.
TEST_F(Files, LargeFilesReadAsAWhole) {
    std::vector<std::string> lines;
    std::string text;
    for (int line = 0; text.size() < 3'500'000; ++line) {
        lines.push_back(line == 300 ? std::string(1'500'000, 'L') : std::string(line % 997, char('a' + line % 26)));
        text += lines.back() + (line % 3 ? "\r\n" : "\n");
    }
    host.files.Put("BIG", text);
    auto stream = FilOpenStream("BIG", FilOpenMode::Read);
    ASSERT_TRUE(stream);
    std::size_t early = 0;
    for (std::size_t line = 0; line < lines.size(); ++line) {
        if (line == 5) early = stream->Tell();
        if (line == 2) stream->MarkPosition();
        ASSERT_FALSE(stream->AtEnd()) << line;
        ASSERT_EQ(stream->Peek(), lines[line].empty() ? text[stream->Tell()] : lines[line].front()) << line;
        ASSERT_EQ(stream->NextLine(), lines[line]) << line;
    }
    EXPECT_TRUE(stream->AtEnd());
    EXPECT_EQ(stream->Peek(), '\0');
    stream->ReturnToMark();
    EXPECT_EQ(stream->NextLine(), lines[2]);
    stream->Seek(early);
    EXPECT_EQ(stream->NextLine(), lines[5]);
    EXPECT_EQ(stream->NextLine(), lines[6]);
    EXPECT_FALSE(stream->Failed());

    // A piece that cannot be read fails the stream, and the user is told.
    host.files.FailOnce(FileOperation::Read, 1);
    stream = FilOpenStream("BIG", FilOpenMode::Read);
    ASSERT_TRUE(stream);
    while (!stream->AtEnd()) stream->NextLine();
    EXPECT_TRUE(stream->Failed());
    EXPECT_EQ(TakeBoxes(), BoxIds{22151});
}

// A line ends at its LF or at the end mark wherever that falls, among many bytes looked at together or the few left at
// the end of the text, and the last line may have no end at all.
TEST_F(Files, LinesEndWhereverTheirEndFalls) {
    for (const std::string_view end : {"\n", "\r\n", "\r\r\n", "\x1A\nnot read", ""}) {
        // An empty last line without its LF is no line.
        const std::size_t shortest = end.empty() || end.starts_with('\x1A') ? 1 : 0;
        for (std::size_t before = 0; before < 18; ++before) {
            for (std::size_t length = shortest; length < 40; ++length) {
                const std::string first(before, 'f');
                const std::string line(length, 'x');
                FilStream stream(first + "\r\n" + line + std::string(end));
                ASSERT_EQ(stream.NextLine(), first);
                ASSERT_FALSE(stream.AtEnd()) << before << " " << length;
                ASSERT_EQ(stream.NextLine(), line) << before << " " << length;
                ASSERT_TRUE(stream.AtEnd()) << before << " " << length;
                ASSERT_EQ(stream.NextLine(), "");
            }
        }
    }
}

TEST_F(Files, PlainTextKeepsItsLines) {
    const std::string script = std::string(3000, 'x') + "\r\n\r\n'caf\xE9 \\  \r\nend";
    ASSERT_TRUE(FilSaveTextFile("S.SQL", script));
    Answer(MsgAnswer::No);
    EXPECT_FALSE(FilSaveTextFile("S.SQL", "other"));
    EXPECT_EQ(FilLoadTextFile("S.SQL"), script);

    host.files.Put("U.SQL", "a\nb\r\nc\x1Ajunk");
    EXPECT_EQ(FilLoadTextFile("U.SQL"), "a\r\nb\r\nc");
}

TEST_F(Files, TreesAreCopiedAndListed) {
    for (const char* path : {"S\\b.def", "S\\A.DEF", "S\\c.txt", "S\\SUB\\d.def"}) host.files.Put(path, path);
    EXPECT_EQ(FilCopyDirectoryTree("T", "S"), 4);
    EXPECT_EQ(FilCopyDirectoryTree("S\\IN", "S"), 0);
    EXPECT_EQ(FilListFiles("T", "def"), (Names{"A.DEF", "b.def"}));
    EXPECT_TRUE(FilAppendFile("T\\SUB\\d.def", "S\\c.txt"));
    EXPECT_EQ(FileText("T\\SUB\\d.def"), "S\\SUB\\d.defS\\c.txt");
}

TEST_F(Files, ADirectoryIsMadeWhenTheUserAgrees) {
    host.files.Put("FILE", "");
    Answer({MsgAnswer::No, MsgAnswer::Yes});
    EXPECT_FALSE(FilEnsureDirectory("FILE", true));
    EXPECT_FALSE(FilEnsureDirectory("FILE\\B", false));
    EXPECT_FALSE(FilEnsureDirectory("A", true));
    EXPECT_TRUE(FilEnsureDirectory("A", true));
    EXPECT_EQ(TakeBoxes(), (BoxIds{22153, 22154, 22104, 22104}));
    EXPECT_EQ(FilGetCurrentDir(), "C:\\WORK\\A");
}

// Yes to the question makes the whole path, however many of its folders are missing.
TEST_F(Files, ADirectoryIsMadeWithTheFoldersAboveIt) {
    host.files.PutDirectory("\\\\server\\share");
    for (const char* path : {"C:\\OUT\\DEEP\\ER", "NEW\\ONE\\TWO\\", "..\\UP\\ONE", "\\\\server\\share\\S\\T"}) {
        const std::string full = FilStripTrailingBackslash(FilGetFullPath(path));
        Answer(MsgAnswer::Yes);
        EXPECT_TRUE(FilEnsureDirectory(path, true)) << path;
        EXPECT_EQ(TakeBoxes(), BoxIds{22104}) << path;
        EXPECT_EQ(host.files.KindOf(full), FilKind::Directory) << path;
    }
    // A folder that cannot be made stops the rest, and says so once.
    host.files.failWhen = [](FileOperation operation, const std::string& path) {
        return operation == FileOperation::MakeDirectory && path.ends_with("\\B");
    };
    EXPECT_FALSE(FilEnsureDirectory("A\\B\\C", false));
    EXPECT_EQ(TakeBoxes(), BoxIds{22154});
    EXPECT_EQ(host.files.KindOf("C:\\WORK\\A\\B\\C"), FilKind::Missing);
}

// Whether another program opened the file without sharing or locked its bytes, each way of reaching it says that the
// file is in use, leaves it whole, and works once the other program lets go.
TEST_F(Files, AFileThatAnotherProgramHoldsIsSaidToBeInUse) {
    const std::pair<const char*, std::function<bool()>> uses[] = {
        {"save", [] { return FilSaveSafely("M.CDM", [](FilStream& stream) { return stream.Write("new"); }); }},
        {"read", [] { return FilOpenStream("M.CDM", FilOpenMode::Read) && FilLoadFile("M.CDM"); }},
        {"create", [] { return FilOpenStream("M.CDM", FilOpenMode::Create).has_value(); }},
        {"write", [] { return FilSaveFile("M.CDM", "new"); }},
        {"check", [] { return FilCheckReadable("M.CDM"); }},
    };
    for (const FileHold hold : {FileHold::Sharing, FileHold::Lock}) {
        for (const auto& [name, use] : uses) {
            SCOPED_TRACE(name);
            host.files.Put("M.CDM", "old");
            host.files.Hold("M.CDM", hold);
            EXPECT_FALSE(use());
            ASSERT_EQ(TakeBoxes(), BoxIds{22160}) << static_cast<int>(hold);
            EXPECT_PRED_FORMAT2(testing::IsSubstring, "'C:\\WORK\\M.CDM' is being used by another program",
                                host.messages.boxes.back().text);
            EXPECT_EQ(host.files.Get("M.CDM"), "old");
            host.files.Release("M.CDM");
            EXPECT_TRUE(use());
            EXPECT_EQ(TakeBoxes(), BoxIds{});
        }
    }
    // Another cause keeps its own message.
    host.files.FailOnce(FileOperation::Open);
    EXPECT_FALSE(FilCheckReadable("M.CDM"));
    EXPECT_EQ(TakeBoxes(), BoxIds{22151});
}

}  // namespace
}  // namespace qv
