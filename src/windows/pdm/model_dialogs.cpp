// Model Definition, and the choice of a target DBMS.
#include "engine/pdm/target.h"
#include "windows/diagram/text_dialogs.h"
#include "windows/modelkit/model_definition_dialog.h"
#include "windows/pdm/dialog_ids.h"
#include "windows/pdm/dialogs.h"
#include "windows/pdm/extensions.h"
#include "windows/shell/app_state.h"
#include "windows/shell/choosers.h"

namespace qv {

namespace text {
// Runs the Model Definition dialog and the choice of a target DBMS, and implements the combo box
// field that offers the DBMS definitions. The definition dialog adds scripts, options and extended
// attributes of the root model to a common base, which keeps names and codes in a draft. After its
// OK the settings are propagated through the model. The field keeps the chosen name, refills its
// list when a directory is picked, and turns the name into a path on Accept.
inline constexpr Text kPdmBeginScriptCaption{3132, " Beginning of script for the model : %@OBJTNAME% "};
inline constexpr Text kPdmEndScriptCaption{3133, " End of script for the model : %@OBJTNAME% "};
inline constexpr Text kPdmDatabaseOptionsCaption{3510, " Options of the Database : %@OBJTNAME% "};
}  // namespace text

namespace {

constexpr ModelDefinitionSpec kModelSpec{
    .templateId = IDD_PDM_MODEL,
    .helpContext = IDH_PDM_MODEL,
    .projectName = IDC_PDM_MODEL_PROJECT_NAME,
    .projectNameFromCode = IDC_PDM_MODEL_PROJECT_NAME_FROM_CODE,
    .projectCode = IDC_PDM_MODEL_PROJECT_CODE,
    .projectCodeFromName = IDC_PDM_MODEL_PROJECT_CODE_FROM_NAME,
    .name = IDC_PDM_MODEL_NAME,
    .code = IDC_PDM_MODEL_CODE,
    .label = IDC_PDM_MODEL_LABEL,
    .author = IDC_PDM_MODEL_AUTHOR,
    .version = IDC_PDM_MODEL_VERSION,
    .created = IDC_PDM_MODEL_CREATED,
    .modified = IDC_PDM_MODEL_MODIFIED,
    .textTitle = &NameAndCode::code,
};

// Scripts and options go into the root model as soon as their own dialog returns a change; they do
// not wait in the draft for this dialog's OK.
class ModelDialog : public ModelDefinitionDialog {
public:
    explicit ModelDialog(MdlModel& model) : ModelDefinitionDialog(kModelSpec, model), root_(PdmRoot(model)) {
        BindText(IDC_PDM_MODEL_DBMS, [this] { return root_.dbmsName.str(); });
        BindText(IDC_PDM_MODEL_FILE, [this] { return root_.path; });
        OnClick(IDC_PDM_MODEL_BEGIN_SCRIPT, [this] { EditScript(text::kPdmBeginScriptCaption, root_.beginScript); });
        OnClick(IDC_PDM_MODEL_END_SCRIPT, [this] { EditScript(text::kPdmEndScriptCaption, root_.endScript); });
        OnClick(IDC_PDM_MODEL_OPTIONS, [this] { EditOptions(); });
        OnClick(IDC_EXTENDED, [this] { PdmExtensions().editAttributeValues(Window(), root_); });
        EnableWhen({IDC_PDM_MODEL_OPTIONS}, [this] { return PdmCanEditOptions(root_); });
        // The click handlers call through function pointers that may be null, so these conditions
        // must cover what the handlers use.
        EnableWhen({IDC_EXTENDED}, [this] { return PdmCanEditAttributeValues(root_); });
    }

private:
    void EditScript(const Text& caption, MemBlock& script) {
        // The draft's code is used so that the caption shows what has been typed here, even before
        // it is applied.
        ClsSetNameVar(PdmModel::kClass, Draft().code);
        const std::optional<std::string> edited = TseEditScriptText(Window(), caption, script);
        // Cancel and an unchanged text both end here, without marking the model modified.
        if (!edited || *edited == std::string_view(script)) return;
        script = *edited;
        MdlSetModified(root_);
    }

    void EditOptions() {
        ClsSetNameVar(PdmModel::kClass, Draft().code);
        // The result is true only after an OK that changed the text, so no comparison is needed as
        // in EditScript.
        if (PdmExtensions().editOptions(Window(), text::kPdmDatabaseOptionsCaption, root_,
                                        root_.definition.databaseOptions, root_.options)) {
            MdlSetModified(root_);
        }
    }

    PdmModel& root_;
};

class TargetDialog : public Dialog {
public:
    TargetDialog() : Dialog(IDD_TARGET_DBMS, IDH_TARGET_DBMS) {}

    std::optional<std::string> path;

private:
    bool OnOk() override {
        path = dbms_.Accept();
        // An empty path makes OnOk fail, so an OK always leaves a path for PdmAskTargetDbms to
        // return.
        return path.has_value();
    }

    PdmDbmsField dbms_{*this, IDC_TARGET_DBMS, IDC_TARGET_DIRECTORY};
};

}  // namespace

bool PdmOpenModelDialog(HWND owner, MdlModel& model) {
    // Nothing is propagated after Cancel. The model passed in must be a PdmModel, as the cast
    // below does not check it.
    if (!ModelDialog(model).Run(owner)) return false;
    PdmPropagateModelSettings(static_cast<PdmModel&>(model));
    return true;
}

std::optional<std::string> PdmAskTargetDbms(HWND owner) {
    TargetDialog dialog;
    return dialog.Run(owner) ? dialog.path : std::nullopt;
}

// The list is filled first so that name_ has a default, which stays when the path belongs to no
// known definition. The click handler keeps `this`, so the field must stay at its address while
// the dialog can call it.
PdmDbmsField::PdmDbmsField(Dialog& dialog, int comboId, int directoryButtonId, std::string_view definitionPath)
    : dialog_(dialog), comboId_(comboId) {
    Fill({});
    name_ = PdmFindDbmsByPath(definitionPath).value_or(name_);
    dialog.OnClick(directoryButtonId, [this] {
        if (const auto directory = FilChooseDirectory(dialog_.Window(), text::kFilChooseDirectory)) Fill(*directory);
    });
}

void PdmDbmsField::Fill(std::string_view directory) {
    const WaitCursor wait;
    const PdmDbmsChoices found = PdmListDbmsChoices(name_, directory);
    std::vector<std::pair<std::string, std::string>> choices;
    choices.reserve(found.names.size());
    for (const std::string& name : found.names) choices.emplace_back(name, name);
    // `selected` is an index into the names and means nothing when there are none, hence the test.
    // The previous name was passed in before being replaced here.
    name_ = found.names.empty() ? "" : found.names[found.selected];
    dialog_.BindChoice(comboId_, name_, std::move(choices));
}

void PdmDbmsField::SelectPath(std::string_view definitionPath) {
    name_ = PdmFindDbmsByPath(definitionPath).value_or(name_);
}

std::optional<std::string> PdmDbmsField::Accept() const {
    return PdmGetChosenDbms(name_);
}

}  // namespace qv
