/*
 * Puts the tables of a scope in the order in which a script can create them. ByDepth lists the
 * tables of the whole model by their place in the reference graph, ParentsFirst turns that list
 * into one without duplicates where parents lead, and SqlOrderTables then removes what is not
 * wanted.
 */
#include "engine/sqlgen/table_order.h"

#include "engine/pdm/table_graph.h"

namespace qv {
namespace {

// Each table follows the one parent that it hangs under in the graph. It may be listed again further on.
std::vector<PdmTable*> ByDepth(const PdmTableGraph& graph) {
    std::vector<PdmTable*> tables;
    const auto addAll = [&](PdmTableRole role) {
        for (const PdmTableGraphNode& node : graph) {
            if (node.Role() == role) tables.push_back(node.table);
        }
    };
    addAll(PdmTableRole::Isolated);
    addAll(PdmTableRole::Root);
    std::vector<const PdmTableGraphNode*> waiting;
    // Pushed from last to first, so that the first root is on top of the stack and its descendants
    // are listed first.
    for (auto node = graph.rbegin(); node != graph.rend(); ++node) {
        if (node->Role() == PdmTableRole::Root) waiting.push_back(&*node);
    }
    while (!waiting.empty()) {
        const std::vector<std::size_t>& children = waiting.back()->children;
        waiting.pop_back();
        for (const std::size_t child : children) {
            if (graph[child].Role() == PdmTableRole::Inner) tables.push_back(graph[child].table);
        }
        for (auto child = children.rbegin(); child != children.rend(); ++child) waiting.push_back(&graph[*child]);
    }
    // Catches the inner tables that the walk from the roots did not reach, as in a cycle.
    addAll(PdmTableRole::Inner);
    addAll(PdmTableRole::Leaf);
    return tables;
}

// Pulls each table's other parents in front of it.
ObjList<PdmTable> ParentsFirst(const std::vector<PdmTable*>& tables) {
    struct Step {
        PdmTable* table;
        bool parentsDone;
    };
    std::vector<Step> steps;
    for (auto table = tables.rbegin(); table != tables.rend(); ++table) steps.push_back({*table, false});
    std::unordered_set<const PdmTable*> seen;
    ObjList<PdmTable> ordered;
    // A table is popped twice: first to push its parents above it, then to be appended. If A
    // refers to B and the list is A, B, the result is B, A, and the later B is skipped as seen.
    // This also ends a cycle, where one table has to precede its parent.
    while (!steps.empty()) {
        const auto [table, parentsDone] = steps.back();
        steps.pop_back();
        if (parentsDone) ordered.Append(*table);
        if (!seen.insert(table).second) continue;
        steps.push_back({table, true});
        for (const PdmReference& reference : table->ReferencesAsChild()) steps.push_back({reference.Parent(), false});
    }
    return ordered;
}

}  // namespace

ObjList<PdmTable> SqlOrderTables(const MdlModel& scope, const SqlSelection& selection) {
    std::unordered_set<const ObjHeader*> selected;
    if (selection) {
        for (const Handle<ObjHeader>& table : *selection) selected.insert(table.Get());
    }
    ObjList<PdmTable> tables = ParentsFirst(ByDepth(PdmBuildTableGraph(MdlGetRoot(scope), PdmKeptParent::First)));
    // Filtered after the ordering, so that two tables linked through one outside the scope still
    // keep their order.
    tables.RemoveIf([&](const PdmTable& table) {
        return !MdlHasOwnObject(scope, table) || (selection && !selected.contains(&table));
    });
    return tables;
}

}  // namespace qv
