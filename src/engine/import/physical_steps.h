// The steps of the physical import, for the files that share them.
#pragma once

#include "engine/import/context.h"
#include "engine/pdm/document.h"

namespace qv {

[[nodiscard]] bool ErxReadPhysicalObjects(ErxImportContext& context);
[[nodiscard]] bool ErxReadTableOptions(ErxImportContext& context);
[[nodiscard]] bool ErxReadIndexes(ErxImportContext& context);
[[nodiscard]] bool ErxReadIndexOptions(ErxImportContext& context);
[[nodiscard]] bool ErxReadIndexMembers(ErxImportContext& context);
[[nodiscard]] bool ErxReadIndexMemberOptions(ErxImportContext& context);
[[nodiscard]] bool ErxReadTemplates(ErxImportContext& context);
[[nodiscard]] bool ErxReadDiagramIntoPdm(ErxImportContext& context);

// A business rule attached to the object, named by the prefix and the object's name.
PdmRule& ErxAddTableRule(ErxImportContext& context, ObjHeader& object, const Text& prefix, RuleType type,
                         PdmRuleEdit edit, std::string_view text, bool uniqueName);
PdmTable* ErxTableOf(const ErxImportContext& context, int32_t entityId);

}  // namespace qv
