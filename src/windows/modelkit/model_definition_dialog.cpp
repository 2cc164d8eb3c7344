#include "windows/modelkit/model_definition_dialog.h"

#include "engine/core/dates.h"
#include "engine/core/naming.h"
#include "engine/core/strings.h"
#include "windows/shell/object_texts.h"

namespace qv {
namespace {

std::string TimeText(int64_t time) {
    return time == 0 ? "" : StrCat(DatFormatDateOf(time), " ", DatFormatClockOf(time));
}

}  // namespace

ModelDefinitionDialog::ModelDefinitionDialog(const ModelDefinitionSpec& spec, MdlModel& model)
    : Dialog(spec.templateId, spec.helpContext), draft_(model), nameId_(spec.name) {
    NameAndCode& project = draft_.project;
    Bind(spec.projectName, project.name);
    Bind(spec.projectCode, project.code);
    OnClick(spec.projectNameFromCode, [&project] { project.name = NamNameFromCode(project.code); });
    OnClick(spec.projectCodeFromName, [&project] { project.code = NamFixCode(project.name); });
    BindNameAndCode(spec.name, spec.code, draft_);
    Bind(spec.label, draft_.label);
    Bind(spec.author, draft_.author);
    Bind(spec.version, draft_.version);
    BindText(spec.created, [&model] { return TimeText(model.created); });
    BindText(spec.modified, [&model] { return TimeText(model.modified); });
    DlgBindObjectTexts(*this, model, draft_.*spec.textTitle);
    OnAccept([this, &model] { return MdlApplyDefinition(model, draft_); });
}

}  // namespace qv
