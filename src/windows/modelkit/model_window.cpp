/*
 * Runs the commands that both kinds of model window share: a table leads from a command's id to a
 * function that takes the window, and that function calls the kind's virtual methods for the steps
 * that differ. What the table does not know goes on to GedWindow. A file is opened in two steps,
 * first the path and then the window, and both ways of opening end in Load. Saving passes the
 * callback from SaveOf to the engine, which decides whether to call it. A save may also end in a
 * consolidation that closes the window, so nothing may use the window after ReopenIfConsolidated.
 */
#include "windows/modelkit/model_window.h"

#include "engine/cdm/texts.h"
#include "engine/core/files.h"
#include "engine/core/messages.h"
#include "engine/modelkit/texts.h"
#include "engine/pdm/merge.h"
#include "windows/diagram/clipboard.h"
#include "windows/diagram/editor_services.h"
#include "windows/diagram/external_editor.h"
#include "windows/modelkit/dictionary.h"
#include "windows/modelkit/model_dialogs.h"
#include "windows/modelkit/model_texts.h"
#include "windows/modelkit/sub_model_commands.h"
#include "windows/shell/app_state.h"
#include "windows/shell/common_dialogs.h"
#include "windows/shell/frame.h"
#include "windows/shell/recent_files.h"
#include "windows/shell/status_bar.h"

namespace qv {
namespace {

// ---- Files

std::optional<std::string> PathToOpen(HWND owner, const GedDocOps& docOps, std::string_view path) {
    // The view is copied into a string of its own, so the result does not depend on the caller's
    // buffer. An empty result means that there is nothing to open.
    if (!path.empty()) return std::string(path);
    ModelFileDialogs dialogs(owner);
    return MdlChooseFileToOpen(docOps.file, text::kChooseModelToLoad, dialogs);
}

// Both may be changed, and a save of either would replace what the other saved.
bool AnotherWindowHolds(const ModelWindow& window, std::string_view path) {
    // Roots are compared, not windows, because the windows of sub-models belong to the same model
    // and file as their main window.
    const MdlModel& root = MdlGetRoot(window.Document().model);
    for (const HWND child : FrmGetChildren()) {
        const auto* other = WndGetInstance<ModelWindow>(child);
        // A child may be another sort of window or may not have its document yet, so both are
        // ruled out before its model is read.
        if (!other || !other->HasDocument() || &MdlGetRoot(other->Document().model) == &root) continue;
        if (FilIsSamePath(MdlGetRoot(other->Document().model).path, path)) return true;
    }
    return false;
}

// Fills the window through the kind's LoadFile and then warns if a different model has the same
// file open.
void Load(ModelWindow& window, std::string_view path) {
    bool loaded = false;
    {
        // The inner block ends the wait cursor and the redraw pause before a message can appear.
        const WaitCursor wait;
        const GedRedrawPause pause(window.Document());
        loaded = window.LoadFile(path);
    }
    // The path comes from the root after loading, not from the argument. A load that leaves the
    // root without a path therefore gives no warning.
    const std::string& bound = MdlGetRoot(window.Document().model).path;
    if (!loaded || bound.empty() || !AnotherWindowHolds(window, bound)) return;
    VarSet("@FILENAME", bound);
    MsgInfo(text::kFileOpenInAnotherWindow);
}

// Deletions that could still be undone become final first.
ModelSave SaveOf(ModelWindow& window) {
    // The window is captured by reference, so the callback must not outlive it. Undo is cleared
    // only when the callback runs, so a command that ends without saving leaves undo as it was.
    return [&window] {
        const WaitCursor wait;
        GedUndoClearAll(window.Document());
        return window.SaveFile();
    };
}

// The dictionary may have changed a file that it consolidated. `window` has then gone.
void ReopenIfConsolidated(ModelWindow& window, const ModelFileDialogs& dialogs) {
    if (!dialogs.consolidated) return;
    // Taken before the close, since the window cannot be asked afterwards.
    const GedDocOps& docOps = window.DocOps();
    // The command may have come from a sub-model's window, but it is the main window that has to
    // close. It goes first, so that Load does not find the old window holding the same file.
    window.Main().Close();
    KitOpenFileInNewWindow(docOps, *dialogs.consolidated);
}

// Save and Save As differ only in the engine function passed as `command`; both have the same
// signature. The result is kept in a local because the window may be gone by the time it is
// returned.
bool SaveThrough(ModelWindow& window, decltype(&MdlSaveFileAs) command) {
    ModelFileDialogs dialogs(window.Window());
    const bool saved = command(window.Document().model, window.DocOps().file, dialogs, SaveOf(window));
    ReopenIfConsolidated(window, dialogs);
    return saved;
}

// The model is saved only once the dictionary is known to be there to take it.
void DicConsolidateModel(ModelWindow& window) {
    if (!DicCanStartDictionary()) return;
    ModelFileDialogs dialogs(window.Window());
    // The save dialog need not offer a consolidation, as this command does one itself right after
    // the save.
    dialogs.offerConsolidate = false;
    MdlModel& root = MdlGetRoot(window.Document().model);
    const ModelFileKind& kind = window.DocOps().file;
    // The root's path is read after the save, because Save As may only just have given it one. If
    // the save fails or is cancelled, nothing is consolidated.
    if (MdlSaveOrSaveAs(root, kind, dialogs, SaveOf(window))) dialogs.Consolidate(kind, root.path);
    ReopenIfConsolidated(window, dialogs);
}

void DicExtractModel(ModelWindow& window) {
    if (const auto path = DicRequestExtract(window.Window(), window.DocOps().file.extension)) window.OpenFile(*path);
}

void New(ModelWindow& window) {
    if (AppIsShiftDown()) return AppNewModel(OtherModelKind(window.DocOps().kind));
    // Makes a new window even when this one is empty, unlike OpenFile, which fills an empty
    // window.
    KitNewModelWindow(window.DocOps());
}

void Open(ModelWindow& window) {
    if (AppIsShiftDown()) return AppOpenModel(OtherModelKind(window.DocOps().kind));
    window.OpenFile();
}

// A table row's function receives only the window, so the id is a template argument and each
// recent-file row gets a function of its own.
template <int CommandId>
void OpenRecentFile(ModelWindow& window) {
    const std::optional<std::string> path = GedMruGetPath(CommandId);
    if (!path) return;
    const ModelKind kind = AppModelKindOfPath(*path, window.DocOps().kind);
    // A file of the other kind cannot be loaded by this window's LoadFile, so it goes to the
    // editor registered for its kind.
    if (kind != window.DocOps().kind) return AppOpenModel(kind, *path);
    window.OpenFile(*path);
}

void DeleteModelFile(ModelWindow& window) {
    ModelFileDialogs dialogs(window.Window());
    MdlDeleteModelFile(window.DocOps().file, dialogs);
}

void Merge(ModelWindow& window) {
    const GedDocOps& docOps = window.DocOps();
    const Text& title =
        docOps.kind == ModelKind::Conceptual ? text::kCdmChooseModelToMerge : text::kPdmChooseModelToMerge;
    ModelFileDialogs dialogs(window.Window());
    const std::optional<std::string> path = MdlChooseFileToOpen(docOps.file, title, dialogs);
    // The file is chosen before undo is cleared, so Cancel costs the user nothing.
    if (!path) return;
    const WaitCursor wait;
    GedUndoClearAll(window.Document());
    MergeDialogs questions(window.Window());
    window.MergeFile(*path, questions);
}

// ---- The clipboard

template <bool Cut>
void Copy(ModelWindow& window) {
    GedUndoClearAll(window.Document());
    // Stays empty when the selection has no private form. ClpCopySelection is called all the same
    // and is told whether to cut.
    std::optional<ClpPrivateData> data;
    if (std::optional<std::string> bytes = window.CopySelection()) {
        data = ClpPrivateData{window.DocOps().clipboardFormat, std::move(*bytes)};
    }
    ClpCopySelection(window, data, Cut);
}

std::optional<std::string_view> FormatToPaste(const ModelWindow& window) {
    // The order matters: the alternative format is used only when the clipboard lacks the kind's
    // own one.
    for (const std::string_view format : {window.DocOps().clipboardFormat, window.DocOps().clipboardFormatAlt}) {
        if (ClpHasPrivateData(format)) return format;
    }
    return std::nullopt;
}

void Paste(ModelWindow& window) {
    const WaitCursor wait;
    GedUndoClearAll(window.Document());
    const std::optional<std::string_view> format = FormatToPaste(window);
    if (!format) {
        // A picture is pasted only when neither private format is there. If a format is announced
        // but its data cannot be fetched, nothing is pasted.
        ClpPastePicture(window);
    } else if (std::optional<std::string> data = ClpGetPrivateData(window.Window(), *format)) {
        window.PasteSelection(std::move(*data));
    }
}

// ---- Options

template <bool Names>
constexpr Command<ModelWindow> ShowNames(int id) {
    const auto run = [](ModelWindow& window) {
        // Choosing the item that is already checked does nothing, so SetShowNames is called only
        // for a real change.
        if (window.Document().showNames != Names) window.SetShowNames(Names);
    };
    // The null is the place of the enabling condition, and the last function gives the check mark.
    // With showNames true, the row for names is checked and the row for codes is not.
    return {id, run, nullptr, [](const ModelWindow& window) { return window.Document().showNames == Names; }};
}

void AddTitle(ModelWindow& window) {
    GedDocument& document = window.Document();
    GedUndoClearAll(document);
    GrpAppendChild(document.graph, SymCreateTitle(document));
}

void EditPreferences(ModelWindow& window) {
    GedUndoClearAll(window.Document());
    window.EditPreferences();
}

// Each row holds an id, what to run and, where needed, a condition for enabling it. Paste is
// enabled by the same FormatToPaste that Paste itself calls, so the menu and the command agree.
constexpr Command<ModelWindow> kCommands[] = {
    {IDM_NEW, New},
    {IDM_OPEN, Open},
    {IDM_RECENT_FILE_1, OpenRecentFile<IDM_RECENT_FILE_1>},
    {IDM_RECENT_FILE_2, OpenRecentFile<IDM_RECENT_FILE_2>},
    {IDM_RECENT_FILE_3, OpenRecentFile<IDM_RECENT_FILE_3>},
    {IDM_RECENT_FILE_4, OpenRecentFile<IDM_RECENT_FILE_4>},
    {IDM_SAVE, [](ModelWindow& window) { window.Save(); }},
    {IDM_SAVE_AS, [](ModelWindow& window) { SaveThrough(window, MdlSaveFileAs); }},
    {IDM_RENAME_MODEL,
     [](ModelWindow& window) { KitRenameModel(window.Window(), window.Document().model, window.DocOps().kind); }},
    {IDM_DELETE_MODEL_FILE, DeleteModelFile},
    {IDM_MERGE, Merge},
    {IDM_EXTRACT, DicExtractModel},
    {IDM_CONSOLIDATE, DicConsolidateModel},

    {IDM_CUT, Copy<true>, [](const ModelWindow& window) { return GedHasSelection(window); }},
    {IDM_COPY, Copy<false>, [](const ModelWindow& window) { return GedHasSelection(window); }},
    {IDM_PASTE, Paste, [](const ModelWindow& window) { return FormatToPaste(window) || ClpHasPicture(); }},

    ShowNames<true>(IDM_SHOW_NAMES),
    ShowNames<false>(IDM_SHOW_CODES),
    {IDM_DISPLAY_MESSAGES, [](ModelWindow&) { MwnShow(); }},
    {IDM_NAMING_RULES, [](ModelWindow& window) { DlgEditNamingRules(window.Window()); }},
    {IDM_ADD_TITLE, AddTitle},
    {IDM_PREFERENCES, EditPreferences},
    {IDM_TEXT_EDITOR, [](ModelWindow& window) { TseEditorSettings(window.Window()); }},
};

// Built at the first call and then kept: the rows above, joined by those for sub-models.
const CommandTable<ModelWindow>& Commands() {
    static const CommandTable<ModelWindow> table = [] {
        CommandTable<ModelWindow> rows(kCommands);
        rows.Add(SubCommands());
        return rows;
    }();
    return table;
}

void AddRecentFile(const ModelFileKind& kind, std::string_view path) {
    // Only the extension tells the kinds apart here; whatever is not the conceptual extension is
    // listed as physical.
    GedMruAdd(kind.extension == kCdmFileKind.extension ? ModelKind::Conceptual : ModelKind::Physical, path);
}

}  // namespace

// The symbols are those of this window, while objects, sub-models and changes are counted in the
// root. A title alone makes one child in the graph, so a window with just a title is not empty.
bool ModelWindow::IsEmpty() const {
    const MdlModel& root = MdlGetRoot(Document().model);
    return Document().graph.ChildCount() == 0 && MdlCountObjects(root) == 0 && !MdlHasSubModels(root) &&
           !MdlIsModified(root);
}

void ModelWindow::OpenFile(std::string_view path) {
    const std::optional<std::string> chosen = PathToOpen(Window(), docOps_, path);
    if (!chosen) return;
    // LoadFile expects undo to be cleared already. This comes after the choice of file, so Cancel
    // keeps the undo steps.
    GedUndoClearAll(Document());
    if (!IsEmpty()) {
        KitOpenFileInNewWindow(docOps_, *chosen);
        return;
    }
    if (FrmIsMdiChild(Window())) FrmActivateChild(Window());
    Load(*this, *chosen);
}

bool ModelWindow::Save() {
    return SaveThrough(*this, MdlSaveOrSaveAs);
}

// A sub-model's changes stay with its root. A close that reaches the window while a dialog is open is refused: the
// dialog may be working on this model.
bool ModelWindow::OnClose() {
    if (!FrmTakesCommands()) return true;
    ModelFileDialogs dialogs(Window());
    // True refuses the close. A sub-model's window closes without a question; the main window
    // stays when MdlAskSaveBeforeClose returns false.
    return Document().IsMain() && !MdlAskSaveBeforeClose(Document().model, docOps_.file, dialogs, SaveOf(*this));
}

void ModelWindow::OnDestroy() {
    // Parts may refer to the model, so they go before the base class takes the window down. PartOf
    // keeps them in the main window only, so for a sub-model's window this does nothing.
    parts_.clear();
    GedWindow::OnDestroy();
}

bool ModelWindow::OnCommand(const WndCommand& command) {
    // False means that the command was not handled. The shared table is asked first, and GedWindow
    // only if it has no answer.
    return HasDocument() && (Commands().Run(command.id, *this) || GedWindow::OnCommand(command));
}

std::optional<CommandState> ModelWindow::StateOf(int commandId) const {
    if (!HasDocument()) return std::nullopt;
    const std::optional<CommandState> state = Commands().StateOf(commandId, *this);
    return state ? state : GedWindow::StateOf(commandId);
}

ModelWindow* KitCreateModelWindow(const GedDocOps& docOps) {
    // The cast is not checked at run time, so windowClass must be registered for a class derived
    // from ModelWindow, as KitRegisterEditor does. Null stays null.
    return static_cast<ModelWindow*>(GedCreateGraphWindow(FrmGetFrameWindow(), docOps.windowClass));
}

ModelWindow* KitNewModelWindow(const GedDocOps& docOps) {
    ModelWindow* window = KitCreateModelWindow(docOps);
    // Returns null when no window could be made, and the window when its model was started.
    if (!window || window->StartNewModel()) return window;
    window->Close();
    return nullptr;
}

// A file that cannot be read at all, such as one that another program holds, is said before any window is made for it.
ModelWindow* KitOpenFileInNewWindow(const GedDocOps& docOps, std::string_view path) {
    const std::optional<std::string> chosen = PathToOpen(FrmGetFrameWindow(), docOps, path);
    ModelWindow* window = chosen && FilCheckReadable(*chosen) ? KitCreateModelWindow(docOps) : nullptr;
    if (window) Load(*window, *chosen);
    return window;
}

MergeButton MergeDialogs::Ask(const Text& question) {
    switch (DlgAskYesAllNoAll(owner_, question)) {
        case DlgVerdict::Yes: return MergeButton::Yes;
        case DlgVerdict::YesToAll: return MergeButton::YesToAll;
        case DlgVerdict::No: return MergeButton::No;
        case DlgVerdict::NoToAll: return MergeButton::NoToAll;
        case DlgVerdict::Cancel: break;
    }
    // Reached through the Cancel case, and also by a value that the switch does not name.
    return MergeButton::Cancel;
}

bool KitStartModelWindows() {
    // Each kind calls this when it registers, but the work is done once and its result is kept, a
    // failure included. The editor services start only if the diagram engine did.
    static const bool started = [] {
        SbrAddCommandLines(text::kModelCommandLines);
        MdlSetRecentFileListener(AddRecentFile);
        return GedStartDiagramEngine() && GedStartEditorServices();
    }();
    return started;
}

}  // namespace qv
