/*
 * Carries the script commands from their options dialog through writing to the offer to view the
 * result. The trigger and alter commands stop if their dialog returns false; otherwise the writer
 * runs under a wait cursor, and the files it returns, if any, go to a shared question.
 */
#include "windows/sqlgen/script_commands.h"

#include "engine/core/messages.h"
#include "engine/sqlgen/texts.h"
#include "engine/sqlgen/triggers/trigger_script.h"
#include "windows/dbaccess/query_dialogs.h"
#include "windows/shell/app_state.h"
#include "windows/sqlgen/alter_dialog.h"
#include "windows/sqlgen/generation_dialog.h"
#include "windows/sqlgen/trigger_generation.h"

namespace qv {
namespace {

void OfferFiles(HWND owner, const PdmModel& model, const std::optional<SqlScriptFiles>& files, const Text& question) {
    // Nothing is asked when the writer returned no files or when the script was to be executed
    // directly.
    if (files && !model.genOptions.executeDirectly && MsgConfirm(question)) SqlShowGeneratedFiles(owner, *files);
}

}  // namespace

void SqlRunScriptCommand(HWND owner, const PdmModel& model, const SqlScriptWriter& write) {
    std::optional<SqlScriptFiles> files;
    {
        // The block ends the wait cursor and the prompter before the question below appears.
        const WaitCursor wait;
        ScxDialogs dialogs(owner);
        files = write(dialogs);
    }
    OfferFiles(owner, model, files, text::kSqlAskViewScript);
}

void TrgRunCommand(HWND owner, PdmModel& model, const SqlConnect& connect) {
    if (!TrgOpenGenerationDialog(owner, model, connect)) return;
    SqlRunScriptCommand(owner, model, [&model](ScxPrompter& prompter) { return TrgGenerateTriggers(model, prompter); });
}

void AltRunCommand(HWND owner, PdmModel& model, const SqlConnect& connect) {
    if (!AltOpenOptionsDialog(owner, model, connect)) return;
    // The result carries a warning flag besides the files, which SqlRunScriptCommand has no place
    // for; the flag selects the question asked.
    AltGenerated generated;
    {
        const WaitCursor wait;
        ScxDialogs dialogs(owner);
        generated = AltGenerateAlterScriptWarning(model, dialogs);
    }
    OfferFiles(owner, model, generated.files,
               generated.warned ? text::kAltAskViewWarnedScript : text::kSqlAskViewScript);
}

}  // namespace qv
