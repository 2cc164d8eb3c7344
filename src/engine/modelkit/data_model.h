// The base of conceptual and physical models, and their domains.
#pragma once

#include <unordered_map>
#include <vector>

#include "engine/core/model.h"
#include "engine/modelkit/value_spec.h"

namespace qv {

class BusinessRule;

// CdmModel and PdmModel derive from this.
class DataModel : public MdlModel {
protected:
    DataModel() = default;

private:
    friend class BusinessRule;

    using RuleIndex = std::unordered_map<Handle<ObjHeader>, std::vector<Handle<BusinessRule>>>;

    RuleIndex rulesByObject_;  // A root's: the reverse of each rule's list of attached objects.
};

// CdmDomain and PdmDomain derive from this and add their `kClass`.
class Domain : public ObjHeader, public ValueSpec {
protected:
    // Detaches the domain from its business rules, then deletes it.
    void OnDelete() override;
    void OnRelease() override { ReleaseTexts(); }
};

}  // namespace qv
