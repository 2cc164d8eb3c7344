/*
 * Adds the commands that generate a physical model from a conceptual one and the reverse to the
 * two editors. GeneratePdm goes through the scope, the offer to save and the options, and each of
 * these can end it before the engine is called. One GenPdmOptions object links the steps: it
 * starts with the defaults for the document, OptionsDialog edits it in place, and the engine reads
 * it. GenerateCdm needs just a confirmation and a new window to receive the model. GenAddCommands
 * registers both commands, so it must run before they can be used.
 */
#include "windows/transform/commands.h"

#include "engine/cdm/file.h"
#include "engine/core/messages.h"
#include "engine/transform/generate_cdm.h"
#include "engine/transform/generate_pdm.h"
#include "engine/transform/texts.h"
#include "windows/cdm/editor.h"
#include "windows/pdm/dialogs.h"
#include "windows/pdm/editor.h"
#include "windows/shell/app_state.h"
#include "windows/shell/choosers.h"
#include "windows/shell/dialog.h"
#include "windows/shell/messages_window.h"
#include "windows/transform/transform_ids.h"

namespace qv {
namespace {

constexpr Text kAskGenerateCdm{
    3122,
    "This option will generate a Conceptual Data Model from the current Physical Model. Do you want to continue ?"};

// The window whose model is to be generated; null after Cancel.
CdmEditorState* GenAskGenerationScope(CdmEditorState& editor) {
    // A main model has nothing to choose, so the question is put just for a sub-model's window.
    if (editor.Document().IsMain()) return &editor;
    bool global = true;
    Dialog dialog(IDD_TRANSFORM_SCOPE);
    dialog.BindRadio(global, {{IDC_TRANSFORM_GLOBAL, true}, {IDC_TRANSFORM_SUB_MODEL, false}});
    if (!dialog.Run(editor.Window())) return nullptr;
    return global ? &editor.Main() : &editor;
}

// True means go on: the model has no changes, the user declined to save, or the save succeeded.
// Cancel and a failed save both give false, which ends the generation.
bool OfferToSave(CdmEditorState& main) {
    if (!MdlIsModified(main.Document().model)) return true;
    const MsgAnswer answer = MsgAsk(text::kGenAskSaveFirst, MsgButtons::YesNoCancel);
    return answer == MsgAnswer::No || (answer == MsgAnswer::Yes && main.Save());
}

class OptionsDialog : public Dialog {
public:
    OptionsDialog(GenPdmOptions& options, bool subModelsAllowed)
        : Dialog(IDD_TRANSFORM_OPTIONS, IDH_TRANSFORM_OPTIONS), options_(options) {
        // MAX_PATH counts the terminating null, so the name itself may have one character less.
        Bind(IDC_TRANSFORM_FILE, options.pdmFileName, MAX_PATH - 1);
        Bind(IDC_TRANSFORM_MODIFICATIONS, options.preserveModifications);
        Bind(IDC_TRANSFORM_GRAPHICS, options.preserveGraphics);
        Bind(IDC_TRANSFORM_SYNONYMS, options.genSynonym);
        Bind(IDC_TRANSFORM_SUB_MODELS, options.genSubModel);
        Bind(IDC_TRANSFORM_WARNINGS, options.showWarning);
        Bind(IDC_TRANSFORM_THRESHOLD, options.indexThreshold, Range{0, kMaxIndexThreshold});
        Bind(IDC_TRANSFORM_PREFIX, options.tablePrefix);
        EnableWhen({IDC_TRANSFORM_GRAPHICS}, [this] { return options_.preserveModifications; });
        EnableWhen({IDC_TRANSFORM_SUB_MODELS}, [subModelsAllowed] { return subModelsAllowed; });
        // Graphics can be preserved just together with modifications. Clearing the latter makes
        // this true & false, so the disabled box does not keep a stale tick; setting it again
        // leaves graphics off.
        OnChange(IDC_TRANSFORM_MODIFICATIONS, [this] { options_.preserveGraphics &= options_.preserveModifications; });
        OnClick(IDC_TRANSFORM_BROWSE, [this] {
            std::string& path = options_.pdmFileName;
            // Without a chosen file the path stays as it was.
            path = FilChooseFile(Window(), text::kGenChoosePdm, kPdmFileKind.filter, path).value_or(path);
        });
    }

private:
    bool OnOk() override {
        const std::optional<std::string> path = dbms_.Accept();
        // Both tests come before the options are remembered, so a refused dialog stays open and
        // leaves the remembered options alone.
        if (!path || !CheckFields()) return false;
        options_.definitionPath = *path;
        GenRememberOptions(options_);
        return true;
    }

    // The caller's object, which the fields are bound to; it must outlive the dialog.
    GenPdmOptions& options_;
    PdmDbmsField dbms_{*this, IDC_TRANSFORM_DBMS, IDC_TRANSFORM_DIRECTORY};
};

void BringUp(HWND window) {
    if (IsIconic(window)) ShowWindow(window, SW_RESTORE);
    BringWindowToTop(window);
}

// Passed to GenGeneratePdm as a function, so no window is created here beforehand. Null tells it
// that there is no document to fill.
PdmDocument* NewPhysicalDocument() {
    const PdmEditorState* window = PdmCreateEditorWindow();
    return window ? &window->Document() : nullptr;
}

void GeneratePdm(CdmEditorState& editor) {
    const CdmEditorState* scope = GenAskGenerationScope(editor);
    if (!scope || !OfferToSave(editor.Main())) return;
    // A save that the dictionary consolidated has opened the model anew, in another window.
    if (!editor.HasDocument()) return;
    CdmDocument& document = scope->Document();
    GenPdmOptions options = GenDefaultOptions(document);
    const bool subModelsAllowed = document.IsMain() && MdlHasSubModels(document.model);
    // The default may ask for sub-models where the scope has none or is itself a sub-model; it is
    // cleared to match the disabled box.
    options.genSubModel &= subModelsAllowed;
    if (!OptionsDialog(options, subModelsAllowed).Run(editor.Window())) return;

    const WaitCursor wait;
    if (const PdmDocument* made = GenGeneratePdm(document, options, NewPhysicalDocument)) {
        BringUp(PdmGetEditorState(*made)->Window());
    }
    // Raised last, so that the messages end up above the new model's window.
    if (HWND messages = MwnGetWindow()) BringUp(messages);
}

void GenerateCdm(PdmEditorState& editor) {
    if (!MsgConfirm(kAskGenerateCdm)) return;
    const WaitCursor wait;
    // If no window can be created, nothing is generated.
    if (const CdmEditorState* window = CdmCreateEditorWindow()) RgnGenerateCdm(editor.Document(), window->Document());
}

constexpr Command<CdmEditorState> kCdmCommands[] = {{IDM_CDM_GENERATE_PDM, CdmAfterUndoCleared<GeneratePdm>}};
constexpr Command<PdmEditorState> kPdmCommands[] = {{IDM_GENERATE_CDM, PdmAfterUndoCleared<GenerateCdm>}};

}  // namespace

bool GenAddCommands() {
    CdmAddCommands(kCdmCommands);
    PdmAddCommands(kPdmCommands);
    CdmSetSaveListener(GenSaveLinkedPdm);
    return true;
}

}  // namespace qv
