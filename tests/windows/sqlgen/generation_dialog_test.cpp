/*
 * Runs the dialog that sets the options of a database script, the question whether to generate a
 * whole model or a sub-model, and the list of the files a run wrote. Each test queues scripts with
 * OnDialog and answers with Answer, then calls the function that opens the dialog, so the queueing
 * has to come first. Results are read afterwards from the model's genOptions, the return value or
 * the recorded message boxes.
 */
#include "windows/sqlgen/generation_dialog.h"

#include "engine/core/files.h"
#include "engine/pdm/target.h"
#include "support/definitions.h"
#include "windows/sqlgen/generation_ids.h"
#include "windows/support/dialog_driver.h"

namespace qv {
namespace {

using GenerationDialog = DialogTest;

// Expected exactly once below, for the one file that was deleted before the list opens.
constexpr int kCannotOpen = 22151;

TEST_F(GenerationDialog, OffersWhatTheTargetCanDoAndStoresTheChoicesOnlyWhenItMayRun) {
    const std::unique_ptr<PdmModel> model = PdmCreateModel();
    PdmSetDbmsDefinition(*model, ShippedDefinition("SQLITE.DEF"));
    ObjSetCode(*model, "SHOP");
    OnDialog([&](DialogDriver& dialog) {
        EXPECT_EQ(dialog.Caption(), "Parameters for SQLite");
        EXPECT_FALSE(dialog.IsEnabled(IDC_GEN_CREATE_TABLESPACE));
        dialog.SetText(IDC_GEN_DIRECTORY, "C:\\SCRIPTS");
        dialog.Screenshot("generate_database");
        // The first click turns the creation of tables off, which disables the check option but
        // not the primary key. The second turns it on again, so the check option can be stored as
        // true.
        dialog.Click(IDC_GEN_CREATE_TABLE);
        EXPECT_TRUE(dialog.IsEnabled(IDC_GEN_PRIMARY_KEY) && !dialog.IsEnabled(IDC_GEN_CHECK));
        dialog.Click(IDC_GEN_CREATE_TABLE);
        // The two cases exclude each other: the later click on lowercase takes uppercase off, as
        // the stored options show.
        dialog.Click(IDC_GEN_UPPERCASE);
        dialog.Click(IDC_GEN_LOWERCASE);
        dialog.Click(IDC_GEN_LISTED_TABLES);

        Answer(MsgAnswer::Yes);  // Creates the directory.
        dialog.Click(IDC_GEN_EXECUTE);
        // The connect function returns false, so Execute neither closes the dialog nor stores
        // anything. The still empty script name proves it.
        EXPECT_TRUE(dialog.IsOpen() && model->genOptions.scriptName.empty());
        dialog.Click(IDOK);
    });
    ASSERT_TRUE(SqlRunGenerationDialog(nullptr, *model, [](HWND) { return false; }));
    TakeBoxes();
    const SqlGenOptions& options = model->genOptions;
    EXPECT_EQ(options.scriptName, "crebas.sql");
    EXPECT_TRUE(options.check && options.lowercase);
    EXPECT_FALSE(options.uppercase || options.executeDirectly || options.tables);
}

TEST_F(GenerationDialog, ASubModelAsksWhichModelToGenerate) {
    const std::unique_ptr<PdmModel> model = PdmCreateModel();
    MdlModel& part = MdlAttachSubModel(*model, PdmCreateModel());
    // No script is queued here: for the model at the top the answer comes without a dialog,
    // although it has a sub-model.
    EXPECT_EQ(SqlAskGenerationScope(nullptr, *model), model.get());
    OnDialog([&](DialogDriver& dialog) {
        EXPECT_TRUE(dialog.IsChecked(IDC_SCOPE_GLOBAL) && !dialog.IsChecked(IDC_SCOPE_SUB_MODEL));
        dialog.Screenshot("generation_scope");
        dialog.Click(IDC_SCOPE_SUB_MODEL);
        dialog.Click(IDOK);
    });
    EXPECT_EQ(SqlAskGenerationScope(nullptr, part), &part);
    OnDialog([&](DialogDriver& dialog) { dialog.Click(IDCANCEL); });
    EXPECT_EQ(SqlAskGenerationScope(nullptr, part), nullptr);
}

// An empty file is deleted rather than offered, and one that is gone is reported once.
TEST_F(GenerationDialog, ListsTheFilesOfARunThatHaveText) {
    const std::vector<std::string> files = {"C:\\Scripts\\crebas.sql", "C:\\Scripts\\customer.tab",
                                            "C:\\Scripts\\empty.tab", "C:\\Scripts\\gone.tab",
                                            "C:\\Scripts\\a_table_with_a_long_name.tab"};
    ASSERT_TRUE(FilEnsureDirectory("C:\\Scripts", false));
    // All five are written first, then one is emptied and one deleted, which leaves three to be
    // listed in the order they were passed.
    for (const std::string& file : files) host.files.Put(file, "create table");
    host.files.Put(files[2], "");
    ASSERT_TRUE(FilDeleteFile(files[3]));
    OnDialog([&](DialogDriver& dialog) {
        EXPECT_EQ(dialog.Items(IDC_SCRIPT_FILES_LIST),
                  (std::vector<std::string>{"crebas.sql", "customer.tab", "a_table_with_a_long_name.tab"}));
        EXPECT_EQ(dialog.Text(IDC_SCRIPT_FILES_DIRECTORY), "C:\\SCRIPTS");
        dialog.Screenshot("script_files");
        dialog.Click(IDCANCEL);
    });
    SqlShowGeneratedFiles(nullptr, files);
    EXPECT_EQ(TakeBoxes(), BoxIds{kCannotOpen});
    EXPECT_FALSE(host.files.Get(files[2]));
}

}  // namespace
}  // namespace qv
