/*
 * Asks the user how and into which model to reverse-engineer, then runs the choice. The physical
 * editor's command works on the open model or on a new window, those of the frame and the
 * conceptual editor on a new window. All three pass through the mode dialog and end in RunMode,
 * which calls the script run or the plugged-in ODBC entry. That entry and the mode used last are
 * kept in variables shared by the whole file.
 */
#include "windows/reverse/commands.h"

#include "engine/core/files.h"
#include "engine/core/messages.h"
#include "engine/core/paths.h"
#include "engine/core/settings.h"
#include "engine/dbms/catalog.h"
#include "engine/pdm/attributes.h"
#include "engine/reverse/script/script_run.h"
#include "windows/cdm/cdm_ids.h"
#include "windows/cdm/editor.h"
#include "windows/pdm/dialogs.h"
#include "windows/reverse/progress.h"
#include "windows/reverse/reverse_ids.h"
#include "windows/shell/choosers.h"
#include "windows/shell/dialog.h"
#include "windows/shell/frame.h"
#include "windows/shell/frame_ids.h"

namespace qv {

namespace text {
inline constexpr Text kRevChooseScript{3108, "Choose the Script File Name"};
}

namespace {

constexpr std::string_view kOdbcModeKey = "RevODBC";

RevOdbcEntry odbcRun = nullptr;
// Set by RunMode at each run, so a call without asking repeats that mode; before the first run it
// is Script.
RevMode lastMode = RevMode::Script;

class ModeDialog : public Dialog {
public:
    ModeDialog(std::string_view definitionPath, bool modelOpen)
        : Dialog(IDD_REV_MODE, IDH_REV_MODE),
          given_(modelOpen ? definitionPath : std::string_view()),
          dbms_(*this, IDC_REV_MODE_DBMS, IDC_REV_MODE_DIRECTORY, given_) {
        // A stored ODBC choice counts only while an entry is plugged in; otherwise the dialog
        // opens on Script.
        choice.mode = odbcRun && IniReadAppBool(kOdbcModeKey, false) ? RevMode::Odbc : RevMode::Script;
        BindRadio(choice.mode, {{IDC_REV_MODE_SCRIPT, RevMode::Script}, {IDC_REV_MODE_ODBC, RevMode::Odbc}});
        Bind(IDC_REV_MODE_NEW_WINDOW, choice.newWindow);
        EnableWhen({IDC_REV_MODE_ODBC}, [] { return odbcRun != nullptr; });
        EnableWhen({IDC_REV_MODE_NEW_WINDOW}, [modelOpen] { return modelOpen; });
        if (!modelOpen) return;
        const std::string givenName = dbms_.Name();
        // Another DBMS than the model's calls for a window of its own; going back to one window goes back to it.
        OnChange(IDC_REV_MODE_DBMS, [this, givenName] { choice.newWindow = dbms_.Name() != givenName; });
        // With a model on DBMS A, choosing B ticks the box, and clearing it selects A again. So
        // without a new window the chosen DBMS is the model's own.
        OnChange(IDC_REV_MODE_NEW_WINDOW, [this] {
            if (!choice.newWindow) dbms_.SelectPath(given_);
        });
    }

    RevModeChoice choice;

private:
    // Without an accepted path OK is refused, and the mode is stored only after that check.
    bool OnOk() override {
        const std::optional<std::string> path = dbms_.Accept();
        if (!path) return false;
        choice.definitionPath = *path;
        (void)IniWriteAppBool(kOdbcModeKey, choice.mode == RevMode::Odbc);
        return true;
    }

    // Declared before dbms_, whose constructor takes it.
    std::string given_;
    PdmDbmsField dbms_;
};

std::string DefinitionPathOf(const PdmModel& model) {
    // An empty name stays empty instead of being joined to the directory.
    return model.definitionFile.empty() ? std::string() : FilJoinPath(DbmGetDefinitionDir(), model.definitionFile);
}

// A window on a new model of that definition, with the extended attributes of a new model. Null on failure.
PdmEditorState* NewWindowFor(std::string_view definitionPath) {
    PdmEditorState* window = PdmCreateEditorWindow();
    if (!window) return nullptr;
    PdmModel& root = window->Root();
    // A window whose definition does not load is closed again, so no model without a DBMS is left
    // on screen.
    if (!PdmLoadDbmsDefinition(root, definitionPath)) {
        window->Close();
        return nullptr;
    }
    ExaCreatePdmSet(root);
    if (SysHasExtendedAttributes()) (void)ExaLoadDefaultAttributes(root);
    // Comes last, so that the setup above does not make the untouched model count as changed.
    MdlSetModifiedTree(root, false);
    return window;
}

bool RunMode(PdmEditorState& target, RevMode mode) {
    // Recorded before the run, so a run that fails also counts as the last one.
    lastMode = mode;
    if (mode == RevMode::Odbc) return odbcRun && odbcRun(target);
    return RevReverseScript(target);
}

void ReverseEngineer(PdmEditorState& editor) {
    (void)RevReverseEngineer(editor, true);
}

void NewModelFromDatabase(FrmTarget& frame) {
    (void)PdmNewModelFromDatabase(frame.frame);
}

void NewModelFromDatabaseOfCdm(CdmEditorState&) {
    (void)PdmNewModelFromDatabase(FrmGetFrameWindow());
}

constexpr Command<PdmEditorState> kPdmCommands[] = {
    {IDM_REVERSE_ENGINEERING, PdmAfterUndoCleared<ReverseEngineer>},
};
constexpr Command<FrmTarget> kFrameCommands[] = {
    {IDM_FRAME_REVERSE_ENGINEERING, NewModelFromDatabase},
};
constexpr Command<CdmEditorState> kCdmCommands[] = {
    {IDM_CDM_REVERSE_ENGINEERING, NewModelFromDatabaseOfCdm},
};

}  // namespace

std::optional<RevModeChoice> RevAskReverseMode(HWND owner, std::string_view definitionPath, bool modelOpen) {
    ModeDialog dialog(definitionPath, modelOpen);
    if (!dialog.Run(owner)) return std::nullopt;
    return dialog.choice;
}

bool RevReverseEngineer(PdmEditorState& editor, bool ask) {
    if (!ask) return RunMode(editor, lastMode);
    const std::optional<RevModeChoice> choice =
        RevAskReverseMode(editor.Window(), DefinitionPathOf(editor.Root()), true);
    if (!choice) return false;
    // The chosen path is loaded for a new window alone; the open editor keeps its definition. If
    // NewWindowFor fails, the null target makes the result false.
    PdmEditorState* target = choice->newWindow ? NewWindowFor(choice->definitionPath) : &editor;
    return target && RunMode(*target, choice->mode);
}

bool RevReverseScript(PdmEditorState& target) {
    const DbmDefinition& definition = target.Root().definition;
    FilRestoreDirectory(kRevPathKey);
    const std::optional<std::string> path =
        FilChooseFile(target.Window(), text::kRevChooseScript, RevScriptFilter(definition),
                      RevDefaultScriptName(definition), {.helpContext = IDH_REV_MODE});
    if (!path || path->empty()) return false;
    RevProgressDialog progress(target.Window(), IDD_REV_SCRIPT_PROGRESS, definition.dbmsName, *path);
    // The merge dialogs belong to the progress window if there is one, otherwise to the editor's.
    MergeDialogs merge(progress.Window() ? progress.Window() : target.Window());
    const bool done = RevReverseScriptFile(target.Document(), *path, progress, merge);
    // Done whatever the result, since a run that fails may already have changed part of the model.
    target.InvalidateAll();
    return done;
}

PdmEditorState* PdmNewModelFromDatabase(HWND frame) {
    const std::optional<RevModeChoice> choice = RevAskReverseMode(frame, {}, false);
    if (!choice) return nullptr;
    PdmEditorState* window = NewWindowFor(choice->definitionPath);
    // The window is returned whatever the run gives, so a non-null result does not mean that the
    // run succeeded.
    if (window) (void)RunMode(*window, choice->mode);
    return window;
}

void RevSetOdbcRun(RevOdbcEntry run) {
    odbcRun = run;
}

bool RevAddCommands() {
    PdmAddCommands(kPdmCommands);
    FrmAddCommands(kFrameCommands);
    CdmAddCommands(kCdmCommands);
    return true;
}

}  // namespace qv
