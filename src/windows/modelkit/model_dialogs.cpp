#include "windows/modelkit/model_dialogs.h"

#include "engine/core/dates.h"
#include "engine/diagram/document/document.h"
#include "engine/diagram/symbols/shapes.h"
#include "engine/modelkit/model_file.h"
#include "windows/modelkit/model_ids.h"
#include "windows/shell/object_texts.h"

namespace qv {
namespace {

struct RenameForm {
    int templateId;
    int name;
    int code;
    int file;
    const ModelFileKind& kind;
};

constexpr RenameForm kCdmRename{IDD_CDM_RENAME, IDC_CDM_RENAME_NAME, IDC_CDM_RENAME_CODE, IDC_CDM_RENAME_FILE,
                                kCdmFileKind};
constexpr RenameForm kPdmRename{IDD_PDM_RENAME, IDC_PDM_RENAME_NAME, IDC_PDM_RENAME_CODE, IDC_PDM_RENAME_FILE,
                                kPdmFileKind};

// The project is shown by the title symbols of every diagram.
void ShowDefinition(const MdlModel& model) {
    GedUpdateWindowTitle(model);
    for (const GrpGraph* graph : GrpAllGraphs(model)) SymRefreshTitleSymbols(graph->model);
}

std::string TimeText(DatTime time) {
    return time == 0 ? "" : DatFormatTime(time, {DatPart::Date, DatPart::Clock});
}

class RenameDialog : public Dialog {
public:
    RenameDialog(const RenameForm& form, MdlModel& model)
        : Dialog(form.templateId), form_(form), model_(model), draft_(model), path_(MdlGetRoot(model).path) {
        BindNameAndCode(form.name, form.code, draft_);
        Bind(form.file, path_, kMaxPathLength);
    }

private:
    // The name is taken as it was typed.
    bool OnOk() override {
        if (!CheckFields() || !Accepts(NamCheckCodeField(draft_.code))) return false;
        if (!MdlRenameModel(model_, form_.kind, draft_.name, draft_.code, StrTrim(path_))) {
            Item(form_.file).Focus();
            return false;
        }
        ShowDefinition(model_);
        return true;
    }

    const RenameForm& form_;
    MdlModel& model_;
    NameAndCode draft_;
    std::string path_;
};

}  // namespace

bool KitRenameModel(HWND owner, MdlModel& model, ModelKind kind) {
    return RenameDialog(kind == ModelKind::Conceptual ? kCdmRename : kPdmRename, model).Run(owner);
}

ModelDefinitionDialog::ModelDefinitionDialog(int templateId, int helpContext, const ModelDefinitionIds& ids,
                                             MdlModel& model, TitleMember title)
    : Dialog(templateId, helpContext), model_(model), nameId_(ids.name), draft_(model), properties_(model) {
    project_.name = model.projectName;
    project_.code = model.projectCode;
    Bind(ids.projectName, project_.name);
    Bind(ids.projectCode, project_.code);
    OnClick(ids.projectNameFromCode, [this] { project_.name = NamNameFromCode(project_.code); });
    OnClick(ids.projectCodeFromName, [this] {
        project_.code.clear();
        NamFillNameOrCode(project_);
    });
    BindNameAndCode(ids.name, ids.code, draft_);
    Bind(ids.label, properties_.label);
    Bind(ids.author, properties_.author);
    Bind(ids.version, properties_.version);
    BindText(ids.created, [this] { return TimeText(properties_.created); });
    BindText(ids.modified, [this] { return TimeText(properties_.modified); });
    OnClick(IDC_DESCRIBE, [this, title] { ObjEditDescription(Window(), model_, draft_.*title); });
    OnClick(IDC_ANNOTATE, [this, title] { ObjEditAnnotation(Window(), model_, draft_.*title); });
    EnableWhen({IDC_DESCRIBE, IDC_ANNOTATE}, ObjHasTextEditor);
    OnAccept([this] { return Apply(); });
}

Verdict ModelDefinitionDialog::Apply() {
    NamFillNameOrCode(project_);
    if (const Verdict refusal = project_.name.empty() ? Verdict() : NamCheckNameAndCode(project_)) return refusal;
    if (const Verdict refusal = NamCheckNameAndCode(draft_)) return refusal;
    ObjSetNameAndCode(model_, draft_);
    model_.projectName = project_.name;
    model_.projectCode = project_.code;
    model_.label = properties_.label;
    model_.author = properties_.author;
    model_.version = properties_.version;
    MdlSetModified(model_);
    MdlPropagateDefinition(model_);
    ShowDefinition(model_);
    return std::nullopt;
}

}  // namespace qv
