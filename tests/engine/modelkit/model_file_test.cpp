/*
 * Takes a model's file through loading, saving, Save As, renaming and closing on the test host's
 * own file system, and checks what is left in the files, in the model's path and in its modified
 * flag. The fixture's save callback hands the writer to MdlSaveFile, and Save As and closing reach
 * the file through that same callback. Answers are queued before the call that asks for them.
 * TakeBoxes gives the numbers of the boxes shown and empties the list.
 */
#include "engine/modelkit/model_file.h"

#include "engine/cdm/tables.h"
#include "engine/core/files.h"
#include "engine/core/settings.h"
#include "support/cdm_builder.h"
#include "support/model_prompters.h"
#include "support/test_host.h"

namespace qv {
namespace {

constexpr std::string_view kShop = "C:\\WORK\\SHOP.CDM";
constexpr std::string_view kOther = "C:\\WORK\\OTHER.CDM";

class ModelFile : public HostTest {
protected:
    ModelFile() {
        MdlSetRecentFileListener([this](const ModelFileKind&, std::string_view path) { recent.emplace_back(path); });
        builder.Entity("Client").Id("Client no");
        model.path = kShop;
    }
    // The listener captures this, so it is taken away before the fixture goes; otherwise a later
    // load or save would append to a destroyed vector.
    ~ModelFile() override { MdlSetRecentFileListener({}); }

    static bool Load(MdlModel& into, std::string_view path) {
        return MdlLoadFile(into, kCdmFileKind, path, [&](FilStream& stream, ModelProducer) {
            OidMaps maps;
            return CdmReadModelTables(stream, into, maps) ? ReadOutcome::Read : ReadOutcome::Damaged;
        });
    }

    bool SaveAs() { return MdlSaveFileAs(model, kCdmFileKind, prompter, save); }
    bool Close() { return MdlAskSaveBeforeClose(model, kCdmFileKind, prompter, save); }
    bool Rename(std::string_view path) { return MdlRenameModel(model, kCdmFileKind, "New", "NEW", path); }

    CdmBuilder builder;
    DataModel& model = static_cast<DataModel&>(builder.Model());
    // Reads the model when called, not when made, so a save writes what the test has added since.
    ModelWriter write = [this](FilStream& stream) { return CdmWriteModelTables(stream, model); };
    ModelSave save = [this] { return MdlSaveFile(model, kCdmFileKind, write); };
    ScriptedFilePrompter prompter;
    std::vector<std::string> recent;
};

TEST_F(ModelFile, SavingKeepsABackupAndLoadingBindsTheModel) {
    host.files.Put(kShop, "before");
    ASSERT_TRUE(save());
    EXPECT_EQ(FileText("SHOP.OLD"), "before");
    EXPECT_FALSE(MdlIsModified(model));
    EXPECT_NE(IniReadAppString(kCdmPathKey), "");

    CdmBuilder loaded;
    ASSERT_TRUE(Load(loaded.Model(), "SHOP.CDM"));
    EXPECT_EQ(loaded.Model().path, kShop);
    EXPECT_FALSE(MdlIsModified(loaded.Model()));
    EXPECT_EQ(recent, std::vector<std::string>(2, std::string(kShop)));
}

// Two windows on one file, or another program: a save never replaces unasked what was written since this model last
// read or wrote the file. No keeps that file and the model's changes.
TEST_F(ModelFile, ASaveAsksBeforeReplacingAFileWrittenSinceItWasReadOrSaved) {
    ASSERT_TRUE(save());
    CdmBuilder other;
    ASSERT_TRUE(Load(other.Model(), kShop));
    other.Entity("Loan");
    ASSERT_TRUE(MdlSaveFile(other.Model(), kCdmFileKind,
                            [&](FilStream& stream) { return CdmWriteModelTables(stream, other.Model()); }));
    const std::string byOther = FileText(kShop);
    builder.Entity("Member");
    MdlSetModified(model);
    // A silent save asks as well. Each round uses up one answer and must leave the file and the
    // model unchanged for the next.
    for (const SaveMode mode : {SaveMode::Normal, SaveMode::Silent}) {
        Answer(MsgAnswer::No);
        EXPECT_FALSE(MdlSaveFile(model, kCdmFileKind, write, mode));
        ASSERT_EQ(TakeBoxes(), BoxIds{26050});
        EXPECT_PRED_FORMAT2(testing::IsSubstring, "'C:\\WORK\\SHOP.CDM' has been written by another window",
                            host.messages.boxes.back().text);
        EXPECT_EQ(FileText(kShop), byOther);
        EXPECT_TRUE(MdlIsModified(model));
    }
    Answer(MsgAnswer::Yes);
    ASSERT_TRUE(save());
    EXPECT_EQ(TakeBoxes(), BoxIds{26050});
    EXPECT_EQ(FileText(kShop).find("LOAN"), std::string::npos);
    // Its own save is no change from outside; a file that has gone since loses nothing.
    ASSERT_TRUE(save());
    ASSERT_TRUE(FilDeleteFile(kShop));
    ASSERT_TRUE(save());
    EXPECT_EQ(TakeBoxes(), BoxIds{});
    host.files.Put(kShop, "written by another program");
    Answer(MsgAnswer::No);
    EXPECT_FALSE(save());
    EXPECT_EQ(TakeBoxes(), BoxIds{26050});
    // Save As to another file asks its own question, and only that.
    host.files.Put(kOther, "someone's");
    // SHOP.CDM still holds the other program's text here, so a check of the old path would show
    // 26050 as well.
    prompter.paths = {std::string(kOther)};
    Answer(MsgAnswer::Yes);
    EXPECT_TRUE(SaveAs());
    EXPECT_EQ(TakeBoxes(), BoxIds{22101});
}

TEST_F(ModelFile, ACopyOrASilentSaveLeavesNoTrace) {
    host.files.Put(kShop, "before");
    ASSERT_TRUE(MdlSaveCopy(kCdmFileKind, kOther, write));
    EXPECT_TRUE(MdlIsModified(model));
    ASSERT_TRUE(MdlSaveFile(model, kCdmFileKind, write, SaveMode::Silent));
    EXPECT_FALSE(MdlIsModified(model));
    // "before" was replaced without a backup, unlike in a normal save.
    EXPECT_FALSE(FilExists("SHOP.OLD"));
    EXPECT_TRUE(recent.empty());
}

TEST_F(ModelFile, WhicheverStepOfASaveFailsTheOldFileIsWhole) {
    // Each round lets as many file operations pass as step says and fails the next, until a save
    // ends with the failure unused. A save of six operations would meet it at steps 0 to 5 and end
    // the loop at 6, so step > 5 proves that at least six were tried.
    for (int step = 0;; ++step) {
        host.files.Put(kShop, "before");
        host.files.Put("SHOP.OLD", "older");
        MdlSetModified(model);
        host.files.FailOnce(std::nullopt, step);
        const bool saved = save();
        if (host.files.FailurePending()) {
            EXPECT_TRUE(saved && step > 5);
            break;
        }
        if (saved) continue;  // The failure was one that a save gets round.
        EXPECT_EQ(TakeBoxes().size(), 1U) << step;
        EXPECT_EQ(FileText(kShop), "before") << step;
        // The backup may already have been made when the operation failed, so both contents are
        // right.
        EXPECT_TRUE(FileText("SHOP.OLD") == "older" || FileText("SHOP.OLD") == "before") << step;
        // Just the file and its backup: no temporary file stays behind.
        EXPECT_EQ(host.files.Paths().size(), 2U) << step;
        EXPECT_TRUE(MdlIsModified(model));
    }
}

TEST_F(ModelFile, ABadFileIsReportedOnceAndNeverBound) {
    ASSERT_TRUE(save());
    const std::string good = *host.files.Get(kShop);
    // The missing file comes first, as the later cases put one at that path and leave it there.
    // The last two texts break off inside a table, once at a code and once before an end line.
    const std::pair<std::optional<std::string>, int32_t> cases[] = {
        {std::nullopt, 22151},
        {"", 26011},
        {"Dear Sir,\r\n", 26011},
        {StrReplaceAll(good, kCdmFileKind.producer, kPdmFileKind.producer), 26011},
        {good.substr(0, good.find("CLIENT_NO")), 26011},
        {good.substr(0, good.find("/END_TABLE")), 26011},
    };
    for (const auto& [contents, box] : cases) {
        if (contents) host.files.Put(kOther, *contents);
        CdmBuilder loaded;
        EXPECT_FALSE(Load(loaded.Model(), kOther));
        EXPECT_EQ(TakeBoxes(), BoxIds{box});
        EXPECT_EQ(loaded.Model().path, "");
        EXPECT_EQ(host.files.Get(kOther), contents);
    }
    // A good file that another program holds is said to be in use.
    host.files.Put(kOther, good);
    for (const FileHold hold : {FileHold::Sharing, FileHold::Lock}) {
        host.files.Hold(kOther, hold);
        CdmBuilder loaded;
        EXPECT_FALSE(Load(loaded.Model(), kOther));
        EXPECT_EQ(TakeBoxes(), BoxIds{22160});
        EXPECT_EQ(loaded.Model().path, "");
    }
}

// A saved file ends with the end mark. One that lacks it is read, but seems cut short, so it is not the model's file.
TEST_F(ModelFile, AnUnknownProducerIsAcceptedAndAFileWithoutItsEndMarkIsNotBound) {
    ASSERT_TRUE(save());
    const std::string text = StrReplaceAll(*host.files.Get(kShop), kCdmFileKind.producer, "Somebody");
    ASSERT_EQ(text.back(), FilStream::kEndMark);
    // The second text stops between two tables, so those before it are whole and Client is still
    // found. std::string() rather than "" gives both tuples one type, which the braced list needs.
    for (const auto& [contents, boxes, path] :
         {std::tuple{text, BoxIds{}, FilGetFullPath(kOther)},
          std::tuple{text.substr(0, text.find("/BEGIN_TABLE VXTRLSH")), BoxIds{26013}, std::string()}}) {
        host.files.Put(kOther, contents);
        CdmBuilder loaded;
        EXPECT_TRUE(Load(loaded.Model(), kOther));
        EXPECT_EQ(TakeBoxes(), boxes);
        EXPECT_NE(loaded.Find<CdmEntity>("Client"), nullptr);
        EXPECT_EQ(loaded.Model().path, path);
        EXPECT_EQ(host.files.Get(kOther), contents);
    }
}

TEST_F(ModelFile, SaveAsAsksBeforeReplacingAndKeepsTheOldPathOnFailure) {
    model.path.clear();
    ObjSetCode(model, "CUSTOMERS");
    host.files.Put(kOther, "theirs");
    // The model has no path, so the first proposal is its code cut to eight characters,
    // CUSTOMER.CDM. No to replacing OTHER.CDM prompts again with that path proposed, and SHOP.CDM
    // is taken.
    prompter.paths = {std::string(kOther), std::string(kShop)};
    prompter.consolidate = true;
    prompter.consolidationSucceeds = false;
    Answer(MsgAnswer::No);
    // False comes from the consolidation, not from the save: the model is bound to SHOP.CDM all
    // the same.
    EXPECT_FALSE(SaveAs());
    EXPECT_EQ(prompter.proposals, (std::vector<std::string>{"CUSTOMER.CDM", std::string(kOther)}));
    EXPECT_EQ(FileText(kOther), "theirs");
    EXPECT_EQ(model.path, kShop);

    prompter.paths = {"C:\\NOWHERE\\X.CDM"};
    EXPECT_FALSE(SaveAs());
    EXPECT_EQ(model.path, kShop);
    EXPECT_EQ(prompter.consolidated.size(), 1U);

    // A path longer than the system allows is refused whole, and nothing is written.
    TakeBoxes();
    const std::size_t files = host.files.Paths().size();
    prompter.paths = {StrCat("C:\\WORK\\", std::string(260, 'x'), ".CDM")};
    EXPECT_FALSE(SaveAs());
    EXPECT_EQ(TakeBoxes(), BoxIds{22152});
    EXPECT_EQ(host.files.Paths().size(), files);
    EXPECT_EQ(model.path, kShop);
}

TEST_F(ModelFile, AProposedPathIsConfirmedOnTheFirstSaveOnly) {
    host.files.Put(kShop, "theirs");
    model.pathOrigin = PathOrigin::Proposed;
    // Two answers for three calls: No keeps the file, Yes confirms the path, and the third call
    // has nothing left to ask.
    Answer({MsgAnswer::No, MsgAnswer::Yes});
    EXPECT_FALSE(MdlSaveOrSaveAs(model, kCdmFileKind, prompter, save));
    EXPECT_EQ(FileText(kShop), "theirs");
    EXPECT_TRUE(MdlSaveOrSaveAs(model, kCdmFileKind, prompter, save));
    EXPECT_TRUE(MdlSaveOrSaveAs(model, kCdmFileKind, prompter, save));
}

TEST_F(ModelFile, AModelClosesOnlyWhenSavedOrGivenUp) {
    // Cancel stops the closing and No gives the changes up. Yes closes only if the save succeeds,
    // so the failed write keeps the model open. The fifth call finds the model saved and needs no
    // answer.
    Answer({MsgAnswer::Cancel, MsgAnswer::No, MsgAnswer::Yes, MsgAnswer::Yes});
    EXPECT_FALSE(Close());
    EXPECT_TRUE(Close());
    host.files.FailOnce(FileOperation::Write);
    EXPECT_FALSE(Close());
    EXPECT_TRUE(Close());
    EXPECT_TRUE(Close());
}

TEST_F(ModelFile, RenamingDestroysNoFileUnasked) {
    host.files.Put(kShop, "ours");
    host.files.Put(kOther, "theirs");
    // Only the case differs, so this is the model's own file and must not count as one to be
    // replaced.
    EXPECT_TRUE(Rename("shop"));
    EXPECT_EQ(FileText(kShop), "ours");

    // One answer for each rename to OTHER: refused, then agreed but failing at the replacement,
    // then agreed and done. Until the last, both files and the path stay as they were.
    Answer({MsgAnswer::No, MsgAnswer::Yes, MsgAnswer::Yes});
    EXPECT_FALSE(Rename("OTHER"));
    host.files.FailOnce(FileOperation::Replace);
    EXPECT_FALSE(Rename("OTHER"));
    EXPECT_EQ(TakeBoxes(), (BoxIds{22101, 22101, 22155}));
    EXPECT_TRUE(FilIsSamePath(model.path, kShop));
    EXPECT_EQ(FileText(kOther), "theirs");

    EXPECT_TRUE(Rename("OTHER"));
    EXPECT_EQ(model.path, kOther);
    EXPECT_EQ(FileText(kOther), "ours");
    EXPECT_FALSE(FilExists(kShop));
}

}  // namespace
}  // namespace qv
