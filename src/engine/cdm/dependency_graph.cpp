/*
 * Gathers the parent-to-child dependencies of a scope and builds from them a graph without
 * circles, parents first. The dependencies are offered to GraphBuilder one at a time, and it
 * refuses the one that would close a circle, so their order decides which is lost. Inheritances
 * are listed before relationships, and a circle made of both is thus broken at a relationship.
 * SortNodes then puts right what the builder's insertion order could not.
 */
#include "engine/cdm/dependency_graph.h"

#include <algorithm>
#include <list>
#include <map>
#include <unordered_set>

#include "engine/core/variables.h"

namespace qv {
namespace {

struct Dependency {
    CdmEntity* parent = nullptr;
    CdmDepEdge edge;
};

using EntitySet = std::unordered_set<const CdmEntity*>;

std::vector<Dependency> ListDependencies(const MdlModel& scope) {
    std::vector<Dependency> dependencies;
    for (CdmInheritance& inheritance : MdlListOfClass<CdmInheritance>(scope)) {
        for (const CdmInheritanceLink& link : inheritance.ChildLinks()) {
            dependencies.push_back({inheritance.Parent(), {link.Child(), &inheritance}});
        }
    }
    for (const CdmRelationship& relationship : MdlListOfClass<CdmRelationship>(scope)) {
        // Entity 2 is the dependent side, so entity 1 is the parent.
        if (relationship.dependent) dependencies.push_back({relationship.Entity1(), {relationship.Entity2()}});
    }
    // The rest of the code dereferences both ends without a test, so half-connected dependencies
    // must go here.
    std::erase_if(dependencies, [](const Dependency& d) { return !d.parent || !d.edge.child; });
    return dependencies;
}

// What is left when entities that depend on no other are peeled off again and again. Every circle lies within it, and
// in a sound model it is empty, so that no search is made at all.
EntitySet EntitiesNearCircles(const std::vector<Dependency>& dependencies) {
    struct Degree {
        int parents = 0;
        std::vector<const CdmEntity*> children;
    };
    std::unordered_map<const CdmEntity*, Degree> degrees;
    for (const Dependency& dependency : dependencies) {
        degrees[dependency.parent].children.push_back(dependency.edge.child);
        // Parallel dependencies count once each, here and among the children, so the count comes
        // down to zero exactly when all of them have been taken off.
        ++degrees[dependency.edge.child].parents;
    }
    EntitySet left;
    std::vector<const CdmEntity*> free;
    for (const auto& [entity, degree] : degrees) {
        left.insert(entity);
        if (degree.parents == 0) free.push_back(entity);
    }
    // With A to B, B to C, C to B and C to D, only A is peeled off: B goes from two parents to one
    // and is never free. B, C and D are left, D merely because it lies behind the circle.
    while (!free.empty()) {
        const CdmEntity* entity = free.back();
        free.pop_back();
        left.erase(entity);
        for (const CdmEntity* child : degrees[entity].children) {
            if (--degrees[child].parents == 0) free.push_back(child);
        }
    }
    return left;
}

// Holds a graph that is free of circles after each call. The nodes are in a list because byEntity_
// keeps iterators to them, which must survive insertions in the middle. TakeNodes moves the nodes
// out, so it has to be the last call.
class GraphBuilder {
public:
    explicit GraphBuilder(EntitySet nearCircles) : nearCircles_(std::move(nearCircles)) {}

    // False when it would close a circle.
    bool AddDependency(const Dependency& dependency) {
        // A path from the child to the parent would become a circle with the new edge, so the
        // search runs against the direction of the dependency and before anything is added.
        if (Reaches(dependency.edge.child, dependency.parent)) return false;
        AddEdge(NodeOf(dependency), dependency.edge);
        return true;
    }

    std::vector<CdmDepNode> TakeNodes() {
        return {std::move_iterator(nodes_.begin()), std::move_iterator(nodes_.end())};
    }

private:
    bool Reaches(const CdmEntity* from, const CdmEntity* to) const {
        if (from == to) return true;
        // Without an edge that leads to it, or outside the entities near circles, the target
        // cannot be reached in a way that matters. The equality test has to stay ahead of this
        // one, as an entity that depends on itself need not be in children_ yet.
        if (!nearCircles_.contains(to) || !children_.contains(to)) return false;
        EntitySet visited{from};
        for (std::vector<const CdmEntity*> pending{from}; !pending.empty();) {
            const auto node = byEntity_.find(pending.back());
            pending.pop_back();
            if (node == byEntity_.end()) continue;
            for (const CdmDepEdge& edge : node->second->edges) {
                if (edge.child == to) return true;
                if (visited.insert(edge.child).second) pending.push_back(edge.child);
            }
        }
        return false;
    }

    // A new node goes just before its child's, or last.
    CdmDepNode& NodeOf(const Dependency& dependency) {
        if (const auto known = byEntity_.find(dependency.parent); known != byEntity_.end()) return *known->second;
        const auto child = byEntity_.find(dependency.edge.child);
        // Only a new node is placed with regard to its child. After A to B and C to D the order is
        // A, C; a later C to A finds C known and leaves it behind A, which SortNodes has to mend.
        const auto node = nodes_.insert(child == byEntity_.end() ? nodes_.end() : child->second, {dependency.parent});
        byEntity_.emplace(dependency.parent, node);
        return *node;
    }

    // Parallel dependent relationships each migrate a key, but an inheritance stands for all that is parallel to it.
    void AddEdge(CdmDepNode& node, const CdmDepEdge& edge) {
        // The index stored for a new pair is the place that push_back fills next. Two parallel
        // relationships give two edges, but a relationship that follows an inheritance between the
        // same entities meets neither branch and adds nothing.
        const auto [first, isNew] = firstEdges_.try_emplace({node.entity, edge.child}, node.edges.size());
        if (isNew || (!edge.inheritance && !node.edges[first->second].inheritance)) {
            node.edges.push_back(edge);
            children_.insert(edge.child);
        } else if (edge.inheritance) {
            node.edges[first->second].inheritance = edge.inheritance;
        }
    }

    EntitySet nearCircles_;
    // Entities to which an accepted edge leads.
    EntitySet children_;
    std::list<CdmDepNode> nodes_;
    std::unordered_map<const CdmEntity*, std::list<CdmDepNode>::iterator> byEntity_;
    std::map<std::pair<const CdmEntity*, const CdmEntity*>, std::size_t> firstEdges_;
};

// Keeps the order, except that a parent that comes too late is pulled forward to just before its first child.
CdmDependencyGraph SortNodes(std::vector<CdmDepNode> nodes) {
    // Last first, as they are taken from the back.
    std::unordered_map<const CdmEntity*, std::vector<std::size_t>> parents;
    for (std::size_t i = nodes.size(); i-- > 0;) {
        for (const CdmDepEdge& edge : nodes[i].edges) parents[edge.child].push_back(i);
    }
    CdmDependencyGraph graph;
    for (std::size_t next = 0; next < nodes.size(); ++next) {
        // The path is a stack of nodes that wait for their parents. For A to B and C to A with the
        // nodes in the order A, C, it grows from A to A, C; C has no parents and is placed, then
        // A. Since each parent is struck off as it is pushed, the loop ends.
        for (std::vector<std::size_t> path{next}; !path.empty();) {
            CdmDepNode& node = nodes[path.back()];
            std::vector<std::size_t>& waitingFor = parents[node.entity];
            if (waitingFor.empty()) {
                // A node can come up again, through another child, a parallel edge or the outer
                // loop. Only the first time counts, and its edges are moved out just then.
                if (graph.positions.try_emplace(node.entity, graph.nodes.size()).second) {
                    graph.nodes.push_back({node.entity, std::move(node.edges)});
                }
                path.pop_back();
            } else {
                path.push_back(waitingFor.back());
                waitingFor.pop_back();
            }
        }
    }
    return graph;
}

void ReportRefusal(const Dependency& dependency, CheckReport& report, bool listSelfDependence) {
    VarSet("@OBJTNAM1", dependency.parent->Name());
    VarSet("@OBJTNAM2", dependency.edge.child->Name());
    // An entity that inherits from itself is reported as a circle; only self-dependence through a
    // relationship may go unlisted.
    if (dependency.parent != dependency.edge.child || dependency.edge.inheritance) {
        report.Error(text::kCdmCircularDependence);
        report.Line(text::kCdmCircularDependenceEnds);
    } else if (listSelfDependence) {
        report.Error(text::kCdmDependsOnItself);
    } else {
        report.CountUnlistedError();
    }
}

}  // namespace

// The pointer leads into the graph's own vector and lasts no longer than that. An entity on which
// nothing depends has no node, so null is an ordinary answer.
const CdmDepNode* CdmDepFindNode(const CdmDependencyGraph& graph, const CdmEntity& entity) {
    const auto position = graph.positions.find(&entity);
    return position == graph.positions.end() ? nullptr : &graph.nodes[position->second];
}

const CdmDepEdge* CdmDepFindEdge(const CdmDepNode& node, const CdmEntity& child) {
    // Among parallel relationships this finds the first.
    const auto edge = std::ranges::find(node.edges, &child, &CdmDepEdge::child);
    return edge == node.edges.end() ? nullptr : &*edge;
}

CdmDependencyGraph CdmBuildDependencyGraph(const MdlModel& scope, CheckReport& report, bool listSelfDependence) {
    const std::vector<Dependency> dependencies = ListDependencies(scope);
    GraphBuilder builder(EntitiesNearCircles(dependencies));
    for (const Dependency& dependency : dependencies) {
        if (!builder.AddDependency(dependency)) ReportRefusal(dependency, report, listSelfDependence);
    }
    return SortNodes(builder.TakeNodes());
}

}  // namespace qv
