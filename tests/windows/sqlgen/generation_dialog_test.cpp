#include "windows/sqlgen/generation_dialog.h"

#include "engine/pdm/target.h"
#include "support/definitions.h"
#include "windows/sqlgen/generation_ids.h"
#include "windows/support/dialog_driver.h"

namespace qv {
namespace {

using GenerationDialog = DialogTest;

TEST_F(GenerationDialog, OffersWhatTheTargetCanDoAndStoresTheChoicesOnlyWhenItMayRun) {
    const std::unique_ptr<PdmModel> model = PdmCreateModel();
    PdmSetDbmsDefinition(*model, ShippedDefinition("SQLITE.DEF"));
    ObjSetCode(*model, "SHOP");
    OnDialog([&](DialogDriver& dialog) {
        EXPECT_EQ(dialog.Caption(), "Parameters for SQLite");
        EXPECT_FALSE(dialog.IsEnabled(IDC_GEN_CREATE_TABLESPACE));
        dialog.SetText(IDC_GEN_DIRECTORY, "C:\\SCRIPTS");
        dialog.Screenshot("generate_database");
        dialog.Click(IDC_GEN_CREATE_TABLE);
        EXPECT_TRUE(dialog.IsEnabled(IDC_GEN_PRIMARY_KEY) && !dialog.IsEnabled(IDC_GEN_CHECK));
        dialog.Click(IDC_GEN_CREATE_TABLE);
        dialog.Click(IDC_GEN_UPPERCASE);
        dialog.Click(IDC_GEN_LOWERCASE);
        dialog.Click(IDC_GEN_LISTED_TABLES);

        Answer(MsgAnswer::Yes);  // Creates the directory.
        dialog.Click(IDC_GEN_EXECUTE);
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

}  // namespace
}  // namespace qv
