#include "windows/modelkit/model_dialogs.h"

#include "engine/modelkit/model_definition.h"
#include "engine/modelkit/model_file.h"
#include "windows/modelkit/model_ids.h"
#include "windows/shell/dialog.h"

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
        MdlShowDefinition(model_);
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

}  // namespace qv
