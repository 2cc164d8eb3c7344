/*
 * Tells whether a path is the model's own file, and takes a domain off its rules before deletion.
 */
#include "engine/modelkit/data_model.h"

#include "engine/core/paths.h"
#include "engine/modelkit/business_rule.h"

namespace qv {

bool DataModel::OwnsFile(std::string_view file) const {
    return !path.empty() && pathOrigin != PathOrigin::Proposed && FilIsSamePath(path, file);
}

void Domain::OnDelete() {
    RulDetachObject(*this);
    ObjDeleteDefault(*this);
}

}  // namespace qv
