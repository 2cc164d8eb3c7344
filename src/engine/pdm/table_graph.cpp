/*
 * Turns the references of a model into a forest of tables in steps: it counts the references,
 * sorts the tables by role, links them while leaving out a reference that would close a cycle, and
 * then keeps each table under a single parent. Tables are known by their index in the graph, so a
 * list of edges is good only for the order it was made in.
 */
#include "engine/pdm/table_graph.h"

namespace qv {
namespace {

struct Edge {
    std::size_t parent;
    std::size_t child;
};

// A reference with an end outside the graph, or from a table to itself, gives no edge. Two
// references between the same tables give two.
std::vector<Edge> EdgesOf(const PdmTableGraph& graph, const MdlModel& scope) {
    std::unordered_map<const PdmTable*, std::size_t> indexes;
    for (const PdmTableGraphNode& node : graph) indexes.emplace(node.table, indexes.size());
    std::vector<Edge> edges;
    for (const PdmReference& reference : MdlListOfClass<PdmReference>(scope)) {
        const auto parent = indexes.find(reference.Parent());
        const auto child = indexes.find(reference.Child());
        if (parent != indexes.end() && child != indexes.end() && parent != child) {
            edges.push_back({parent->second, child->second});
        }
    }
    return edges;
}

// Peels off the tables that have no parent left, and then those without a child. Only what remains can be on a cycle.
std::vector<bool> NearCycles(std::size_t nodeCount, std::vector<Edge> edges) {
    std::vector<bool> remains(nodeCount, true);
    // The first pass turns the edges round, so the second peels from the other end. With A to B, B
    // to C, C to B and C to D, the first pass peels A, the second peels D, and B and C remain.
    for (int direction = 0; direction < 2; ++direction) {
        std::vector<std::vector<std::size_t>> children(nodeCount);
        std::vector<std::size_t> parents(nodeCount);
        for (Edge& edge : edges) {
            children[edge.parent].push_back(edge.child);
            ++parents[edge.child];
            std::swap(edge.parent, edge.child);
        }
        std::vector<std::size_t> peeled;
        for (std::size_t node = 0; node < nodeCount; ++node) {
            if (parents[node] == 0) peeled.push_back(node);
        }
        for (std::size_t i = 0; i < peeled.size(); ++i) {
            remains[peeled[i]] = false;
            for (const std::size_t child : children[peeled[i]]) {
                if (--parents[child] == 0) peeled.push_back(child);
            }
        }
    }
    return remains;
}

// A depth-first walk over the links made so far. The marks come by value and start as the suspect
// tables, so the walk does not go on from a table that cannot be on a cycle.
bool PdmGraphReaches(const PdmTableGraph& graph, std::vector<bool> unvisited, std::size_t from, std::size_t to) {
    for (std::vector<std::size_t> pending{from}; !pending.empty();) {
        const std::size_t node = pending.back();
        pending.pop_back();
        if (node == to) return true;
        if (!unvisited[node]) continue;
        unvisited[node] = false;
        pending.insert(pending.end(), graph[node].children.begin(), graph[node].children.end());
    }
    return false;
}

void Connect(PdmTableGraph& graph, const std::vector<Edge>& edges) {
    const std::vector<bool> suspect = NearCycles(graph.size(), edges);
    for (const auto [parent, child] : edges) {
        if (suspect[parent] && suspect[child] && PdmGraphReaches(graph, suspect, child, parent)) {
            --graph[parent].parentCount;
            --graph[child].childCount;
        } else {
            graph[parent].children.push_back(child);
        }
    }
}

void PdmGraphPrune(PdmTableGraph& graph, PdmKeptParent kept) {
    std::vector<bool> taken(graph.size());
    for (std::size_t i = 0; i < graph.size(); ++i) {
        // The parent visited first keeps the child, so Last walks backwards: a child of tables 1
        // and 3 stays under 1 with First and under 3 with Last. A child that one parent lists
        // twice is kept once.
        PdmTableGraphNode& node = graph[kept == PdmKeptParent::First ? i : graph.size() - 1 - i];
        for (const std::size_t child : std::exchange(node.children, {})) {
            if (!taken[child]) node.children.push_back(child);
            taken[child] = true;
        }
    }
}

}  // namespace

PdmTableRole PdmTableGraphNode::Role() const {
    if (parentCount > 0) return childCount > 0 ? PdmTableRole::Inner : PdmTableRole::Root;
    return childCount > 0 ? PdmTableRole::Leaf : PdmTableRole::Isolated;
}

PdmTableGraph PdmBuildTableGraph(const MdlModel& scope, PdmKeptParent kept) {
    PdmTableGraph graph;
    for (PdmTable& table : MdlListOfClass<PdmTable>(scope)) graph.push_back({&table});
    for (const auto [parent, child] : EdgesOf(graph, scope)) {
        ++graph[parent].parentCount;
        ++graph[child].childCount;
    }
    std::ranges::stable_sort(graph, {}, [](const PdmTableGraphNode& node) {
        return std::pair{node.Role(), node.Role() == PdmTableRole::Inner ? node.parentCount : 0};
    });
    // Linking comes after the sort because children are stored as indexes. The edges are listed
    // again since the sort has moved the tables.
    Connect(graph, EdgesOf(graph, scope));
    PdmGraphPrune(graph, kept);
    return graph;
}

}  // namespace qv
