// Which entities are identified through which others, by inheritance or by a dependent relationship. The check looks
// for circles in it; the generation migrates keys along it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/cdm/objects.h"
#include "engine/modelkit/check_report.h"

namespace qv {

struct CdmDepEdge {
    CdmEntity* child = nullptr;
    CdmInheritance* inheritance = nullptr;  // Null for a dependent relationship.
};

// An entity on which others depend.
struct CdmDepNode {
    CdmEntity* entity = nullptr;
    std::vector<CdmDepEdge> edges;  // In the order added.
};

// It has no circles, and every node comes before the nodes of the entities that depend on it. It holds plain pointers:
// build it anew after deleting entities.
struct CdmDependencyGraph {
    std::vector<CdmDepNode> nodes;
    std::unordered_map<const CdmEntity*, std::size_t> positions;
};

const CdmDepNode* CdmDepFindNode(const CdmDependencyGraph& graph, const CdmEntity& entity);
const CdmDepEdge* CdmDepFindEdge(const CdmDepNode& node, const CdmEntity& child);

// A dependency that would close a circle is left out and reported as an error. So is an entity that depends on itself,
// but that one is only counted unless `listSelfDependence` is set.
CdmDependencyGraph CdmBuildDependencyGraph(const MdlModel& scope, CheckReport& report, bool listSelfDependence);

}  // namespace qv
