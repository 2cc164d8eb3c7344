// The dialogs on a model itself: its definition, and renaming it with its file.
#pragma once

#include <windows.h>

#include "engine/core/model.h"
#include "windows/shell/dialog.h"
#include "windows/shell/model_kinds.h"

namespace qv {

bool KitRenameModel(HWND owner, MdlModel& model, ModelKind kind);

// Where a kind's template has the fields that both Model Definition dialogs show.
struct ModelDefinitionIds {
    int projectName;
    int projectNameFromCode;
    int projectCode;
    int projectCodeFromName;
    int name;
    int code;
    int label;
    int author;
    int version;
    int created;
    int modified;
};

// Model Definition, whole with Describe, Annotate and OK. A kind runs it with its template, or derives to add more.
class ModelDefinitionDialog : public Dialog {
public:
    // The member of the draft that names the model in the captions of its texts.
    using TitleMember = NameText NameAndCode::*;

    ModelDefinitionDialog(int templateId, int helpContext, const ModelDefinitionIds& ids, MdlModel& model,
                          TitleMember title = &NameAndCode::name);

protected:
    void OnInit() override { Item(nameId_).Focus(); }
    const NameAndCode& Draft() const { return draft_; }

private:
    Verdict Apply();

    MdlModel& model_;
    int nameId_;
    NameAndCode draft_;
    NameAndCode project_;
    MdlProperties properties_;
};

}  // namespace qv
