// The references of a model as a forest: each table hangs under one of its parents, and a reference that would close a
// cycle is left out. Diagrams are laid out by it.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/pdm/objects.h"

namespace qv {

// In the order in which the graph lists its tables.
enum class PdmTableRole { Isolated, Root, Inner, Leaf };

struct PdmTableGraphNode {
    PdmTable* table = nullptr;
    int32_t parentCount = 0;  // The references in which it is the parent. One from a table to itself never counts.
    int32_t childCount = 0;
    std::vector<std::size_t> children;  // Indexes into the graph.

    PdmTableRole Role() const;
};

using PdmTableGraph = std::vector<PdmTableGraphNode>;

// Which of its parents, in graph order, a table stays under.
enum class PdmKeptParent { First, Last };

// Of the scope's own tables and references. Inner tables are ordered by their number of children.
PdmTableGraph PdmBuildTableGraph(const MdlModel& scope, PdmKeptParent kept);

}  // namespace qv
