// Model Definition, as far as conceptual and physical models have it in common.
#pragma once

#include "engine/modelkit/model_definition.h"
#include "windows/shell/dialog.h"

namespace qv {

struct ModelDefinitionSpec {
    int templateId = 0;
    int helpContext = 0;
    int projectName = 0;
    int projectNameFromCode = 0;  // "="
    int projectCode = 0;
    int projectCodeFromName = 0;  // "="
    int name = 0;
    int code = 0;
    int label = 0;
    int author = 0;
    int version = 0;
    int created = 0;
    int modified = 0;
    NameText NameAndCode::* textTitle = &NameAndCode::name;  // By which Describe and Annotate call the model.
};

// Complete as it is; a kind with more to show derives from it and binds that in its constructor.
class ModelDefinitionDialog : public Dialog {
public:
    ModelDefinitionDialog(const ModelDefinitionSpec& spec, MdlModel& model);

protected:
    void OnInit() override { Item(nameId_).Focus(); }
    const ModelDraft& Draft() const { return draft_; }

private:
    ModelDraft draft_;
    int nameId_;
};

}  // namespace qv
