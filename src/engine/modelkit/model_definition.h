// What the Model Definition dialogs of both kinds of model edit.
#pragma once

#include "engine/core/model.h"
#include "engine/core/refusal.h"

namespace qv {

struct ModelDraft : NameAndCode {
    explicit ModelDraft(const MdlModel& model);

    NameAndCode project;  // May stay empty.
    LabelText label;
    NameText author;
    decltype(MdlProperties::version) version;
};

// The project goes to the root and all its sub-models; the rest is the given model's own.
[[nodiscard]] Verdict MdlApplyDefinition(MdlModel& model, ModelDraft& draft);
// After a change: the window's title, and the title symbols of every diagram.
void MdlShowDefinition(const MdlModel& model);

}  // namespace qv
