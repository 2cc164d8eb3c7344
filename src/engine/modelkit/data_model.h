// The base of conceptual and physical models, and their domains.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/model.h"
#include "engine/core/stream.h"
#include "engine/modelkit/value_spec.h"

namespace qv {

class BusinessRule;

// How a root model came by its path.
enum class PathOrigin {
    Chosen,    // Opened, saved or renamed by the user.
    Derived,   // Follows the path of the conceptual model that it was generated from.
    Proposed,  // Made up by a generation. A file of that name is somebody else's, so the first save asks.
};

// CdmModel and PdmModel derive from this.
class DataModel : public MdlModel {
public:
    // Whether this is the model's file, to be replaced without a question.
    bool OwnsFile(std::string_view file) const;

    PathOrigin pathOrigin = PathOrigin::Chosen;
    // The file that this model last read or wrote, as it was then, so that a save can tell that another window or
    // program has written it since. No stamp where the host cannot tell.
    struct FileStamp {
        std::string path;
        std::optional<FilStamp> stamp;
    } lastSeen;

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
