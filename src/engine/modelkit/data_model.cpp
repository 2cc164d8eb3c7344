#include "engine/modelkit/data_model.h"

#include "engine/modelkit/business_rule.h"

namespace qv {

void Domain::OnDelete() {
    RulDetachObject(*this);
    ObjDeleteDefault(*this);
}

}  // namespace qv
