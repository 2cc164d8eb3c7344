/*
 * Runs reverse engineering from an ODBC data source for one editor: it connects, lists the tables,
 * lets the user choose, then reads into a new model and merges that into the editor's document.
 * What the engine reports goes through a single prompter, which writes to the Messages window at
 * first and is pointed at the progress dialog once that exists. A failure or Cancel before that
 * point ends the run with the document unmerged.
 */
#include "windows/reverse/odbc_dialogs.h"

#include "engine/core/messages.h"
#include "engine/core/variables.h"
#include "engine/reverse/catalog/odbc_texts.h"
#include "engine/reverse/new_model.h"
#include "windows/dbaccess/commands.h"
#include "windows/dbaccess/query_dialogs.h"
#include "windows/modelkit/model_window.h"
#include "windows/reverse/commands.h"
#include "windows/reverse/progress.h"
#include "windows/reverse/reverse_ids.h"
#include "windows/shell/app_state.h"
#include "windows/shell/status_bar.h"

namespace qv {
namespace {

// The run's prompter: before the progress dialog opens, the Messages window and the error dialog; then the dialog.
class RunPrompter final : public RevPrompter {
public:
    explicit RunPrompter(HWND owner) : owner_(owner) {}

    void SetProgress(int32_t percent) override {
        if (dialog) dialog->SetProgress(percent);
    }
    void SetLineNumber(int32_t line) override {
        if (dialog) dialog->SetLineNumber(line);
    }
    void Log(std::string_view line) override {
        if (dialog) return dialog->Log(line);
        MwnAppendText(line);
    }
    // Without a dialog there is nothing to cancel with, so the listing of the tables gets false
    // here.
    bool IsCancelled() override { return dialog && dialog->IsCancelled(); }
    RevChoice AskAbortIgnore(const Text& question) override {
        if (dialog) return dialog->AskAbortIgnore(question);
        switch (ScxDialogs(owner_).AskAbortIgnore(question)) {
            case ScxChoice::Ignore: return RevChoice::Ignore;
            case ScxChoice::IgnoreAll: return RevChoice::IgnoreAll;
            case ScxChoice::Abort: break;
        }
        return RevChoice::Abort;
    }

    // Not owned. Null while the tables are listed and chosen; RevReverseOdbc sets it just before
    // the run proper.
    RevPrompter* dialog = nullptr;

private:
    HWND owner_;
};

bool LoadTableList(RevOdbcRun& run) {
    const WaitCursor wait;
    // The save has to come before the new text, since the restore after loading brings back what
    // was saved.
    SbrSaveText();
    SbrSetText(text::kRevOdbcSelectingTables.wording);
    const bool loaded = RevLoadTableList(run, AppIsCtrlDown());
    SbrRestoreText();
    return loaded;
}

}  // namespace

bool RevAddOdbcRun() {
    RevSetOdbcRun(RevReverseOdbc);
    return true;
}

bool RevReverseOdbc(PdmEditorState& target) {
    const HWND owner = target.Window();
    OdbConnection* connection = OdbConnectModel(owner, target, OdbAsk::Always);
    if (!connection) return false;
    PdmDocument& document = target.Document();
    const std::unique_ptr<PdmModel> model = RevNewModelFor(document.Root());
    RunPrompter prompter(owner);
    RevRun run(model->definition, *model, prompter);
    RevOdbcRun odbc(run, *connection);
    RevSetDefaultOptions(odbc);
    if (!LoadTableList(odbc) || !RevRunOptionsDialog(owner, odbc)) return false;

    // Cleared only after OK, so lines logged while listing the tables stay readable behind the
    // options dialog.
    MwnClear();
    RevProgressDialog progress(owner, IDD_REV_ODBC_PROGRESS, document.Root().definition.dbmsName,
                               connection->login.source.name);
    VarSet("DATASOURCE", connection->login.source.name);
    progress.AllowCancel(text::kRevOdbcAskCancel);
    prompter.dialog = &progress;
    // Window() is null when the progress dialog could not open; the merge then asks over the
    // editor's window.
    MergeDialogs merge(progress.Window() ? progress.Window() : owner);
    const bool done = RevReverseDataSource(odbc, document, merge);
    // Redraws after a failure too, not just after success.
    target.InvalidateAll();
    return done;
}

}  // namespace qv
