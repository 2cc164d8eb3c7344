// The tables, views and references of the open model that are new or changed since a model file: the generator's
// selection of what changed. Objects are matched by code, or, where both sides were generated from a conceptual
// object, by that object's code.
#pragma once

#include <optional>
#include <string_view>

#include "engine/pdm/model.h"

namespace qv {

// Tables, then views, then references, each in model order. None when the file cannot be read (reported).
std::optional<ObjList<>> PdmListChangedObjects(const PdmModel& model, std::string_view path);
// The same against a model already read.
ObjList<> PdmListChangedObjects(const PdmModel& model, const PdmModel& file);

}  // namespace qv
