/*
 * Lays out table and view boxes in a diagram. The table graph is split into trees; each is
 * measured from the leaves up, positioned from the root down, and set into rows that run left to
 * right and then downwards, with y falling. One path adds symbols for tables and views that have
 * none and then connects the references; the other rearranges the tables already drawn. Both lay
 * out around the origin and hand the group to DgsPlaceGroup at the end.
 */
#include "engine/pdm/placement.h"

#include "engine/diagram/files/sections.h"
#include "engine/diagram/symbols/object_symbols.h"
#include "engine/modelkit/model_diagram.h"
#include "engine/pdm/symbols.h"
#include "engine/pdm/table_graph.h"

namespace qv {
namespace {

constexpr GeoSize kUsualSize{10000, 8000};
constexpr int64_t kColumnGap = 3000;
constexpr int64_t kRowGap = 4000;
constexpr int64_t kRightEdge = 360000;

struct Extent {
    int64_t width = 0;
    int64_t height = 0;
};

// A table that is not being placed keeps the usual room in its tree.
Extent ExtentOf(const SymSymbol* symbol) {
    if (!symbol) return {kUsualSize.width, kUsualSize.height};
    return {GeoRectWidth(symbol->GetBounds()), GeoRectHeight(symbol->GetBounds())};
}

// Moves by the difference between the wanted corner, clamped first, and the present one.
void MoveTopLeftTo(SymSymbol& symbol, int64_t left, int64_t top) {
    SymMove(symbol,
            GeoPoint{GeoClamp(left), GeoClamp(top)} - GeoRectHandlePoint(symbol.GetBounds(), GeoHandle::TopLeft));
}

// Half the side of a square that would hold these comfortably.
int64_t HalfSide(const std::vector<Extent>& extents) {
    // Boxes go into one imaginary row after another, a row closing once it passes the right edge.
    // Four usual boxes reach x = 52000 and close no row, so the result is the root of 52000 *
    // 8000, about 20396. No boxes give 0.
    Extent block;
    int64_t x = 0;
    for (const Extent& extent : extents) {
        x += extent.width + kColumnGap;
        block.width = std::max(block.width, std::min(x, kRightEdge));
        if (x > kRightEdge) block.height += extent.height + kRowGap;
        if (x > kRightEdge) x = 0;
    }
    return std::llround(
        std::sqrt(static_cast<double>(block.width) * static_cast<double>(block.height + kUsualSize.height)));
}

class Layout {
public:
    // `symbols` are those to be placed, node by node; null for the others.
    Layout(PdmTableGraph graph, std::vector<SymSymbol*> symbols, int64_t halfSide)
        : graph_(std::move(graph)), symbols_(std::move(symbols)), trees_(graph_.size()), halfSide_(halfSide) {}

    void PlaceTables() {
        // Isolated tables wrap near the half side and so form a block; the trees after them may
        // run on to kRightEdge.
        for (std::size_t node = 0; node < graph_.size(); ++node) {
            if (graph_[node].Role() == PdmTableRole::Isolated) PdmPlaceTableTree(node, halfSide_ + kUsualSize.width);
        }
        // Starts the trees below that block. If the last table has just wrapped, this changes
        // nothing, as low_ is still the same.
        NewRow();
        for (std::size_t node = 0; node < graph_.size(); ++node) {
            if (graph_[node].Role() == PdmTableRole::Root) PdmPlaceTableTree(node, kRightEdge);
        }
    }

    void PdmPlaceViewSymbol(SymSymbol& symbol) {
        MoveTopLeftTo(symbol, x_, y_);
        Advance(ExtentOf(&symbol), kRightEdge);
    }

private:
    struct Tree {
        Extent extent;  // Nothing, when no table in it is being placed.
        int64_t left = 0;
        int64_t top = 0;
    };

    void PdmPlaceTableTree(std::size_t root, int64_t rightEdge) {
        std::vector<std::size_t> parentsFirst{root};
        // The list grows while it is walked, hence the index. The walk ends only if the child
        // links form no cycle.
        for (std::size_t i = 0; i < parentsFirst.size(); ++i) {
            std::ranges::copy(graph_[parentsFirst[i]].children, std::back_inserter(parentsFirst));
        }
        // Backwards, so that a child has its extent before its parent adds it up.
        for (const std::size_t node : parentsFirst | std::views::reverse) Measure(node);
        if (trees_[root].extent.width == 0) return;

        trees_[root].left = x_;
        trees_[root].top = y_;
        for (const std::size_t node : parentsFirst) Position(node);
        Advance(trees_[root].extent, rightEdge);
    }

    // Two children of 10000 by 8000 need 10000 + 3000 + 10000 = 23000 across and 8000 + 4000 =
    // 12000 down. Under a parent of the same size, the tree measures 23000 by 20000.
    void Measure(std::size_t node) {
        Extent below;
        for (const std::size_t child : graph_[node].children) {
            const Extent& subtree = trees_[child].extent;
            if (subtree.width == 0) continue;
            below.width += subtree.width + (below.width > 0 ? kColumnGap : 0);
            below.height = std::max(below.height, subtree.height + kRowGap);
        }
        // Width 0 stays as the mark of a subtree with nothing to place, which the parent then
        // skips without a gap.
        if (!symbols_[node] && below.width == 0) return;
        const Extent own = ExtentOf(symbols_[node]);
        trees_[node].extent = {std::max(own.width, below.width), own.height + below.height};
    }

    // Centred above its children.
    void Position(std::size_t node) {
        const Tree& tree = trees_[node];
        const Extent own = ExtentOf(symbols_[node]);
        if (symbols_[node]) MoveTopLeftTo(*symbols_[node], tree.left + (tree.extent.width - own.width) / 2, tree.top);
        // Children share one top, a row gap under this box, and line up from the tree's left edge.
        // In a tree 23000 wide, a parent of 10000 is shifted right by 6500.
        int64_t left = tree.left;
        for (const std::size_t child : graph_[node].children) {
            trees_[child].left = left;
            trees_[child].top = tree.top - own.height - kRowGap;
            if (trees_[child].extent.width > 0) left += trees_[child].extent.width + kColumnGap;
        }
    }

    // The edge is tested after placing, so the last box of a row may reach past it. low_ keeps the
    // deepest bottom so far, and the next row starts below that.
    void Advance(Extent placed, int64_t rightEdge) {
        low_ = std::min(low_, y_ - placed.height);
        x_ += placed.width + kColumnGap;
        if (x_ > rightEdge) NewRow();
    }

    void NewRow() {
        x_ = -halfSide_;
        y_ = low_ - kRowGap;
    }

    PdmTableGraph graph_;
    std::vector<SymSymbol*> symbols_;
    std::vector<Tree> trees_;
    // Must stay declared ahead of x_, y_ and low_, whose initializers read it.
    int64_t halfSide_;
    int64_t x_ = -halfSide_;
    int64_t y_ = halfSide_;
    int64_t low_ = halfSide_;
};

void PlaceMissingBoxes(PdmDocument& document, GrpGraph& graph) {
    // Taken before any symbol is added, so that it covers only what was there.
    const GeoRect occupied = graph.GetBounds();
    PdmTableGraph tables = PdmBuildTableGraph(graph.model, PdmKeptParent::First);
    SymList added;
    std::vector<SymSymbol*> symbols;
    for (const PdmTableGraphNode& node : tables) {
        // A table that already has a symbol gets null, and the layout does not move it.
        const bool missing = !ObjFindSymbolInGraph(*node.table, graph);
        symbols.push_back(missing ? added.emplace_back(&PdmAddTableSymbol(document, graph, *node.table)).Get()
                                  : nullptr);
    }
    ObjList<PdmView> views = MdlListOfClass<PdmView>(graph.model);
    views.RemoveIf([&](const PdmView& view) { return ObjFindSymbolInGraph(view, graph) != nullptr; });

    // At this point `added` holds only tables, so the views are counted separately.
    Layout layout(std::move(tables), std::move(symbols),
                  HalfSide(std::vector(added.size() + views.Count(), ExtentOf(nullptr))));
    layout.PlaceTables();
    for (PdmView& view : views)
        layout.PdmPlaceViewSymbol(*added.emplace_back(&PdmAddViewSymbol(document, graph, view)));
    DgsPlaceGroup(occupied, added);
}

}  // namespace

void PdmPlaceMissingSymbols(PdmDocument& document, GrpGraph& graph, bool arrange) {
    const GedRedrawPause pause(graph.document ? *graph.document : document);
    if (arrange) PlaceMissingBoxes(document, graph);
    // Comes after the boxes, so that tables given a symbol just now have it when their references
    // are connected.
    for (PdmReference& reference : MdlListOfClass<PdmReference>(graph.model))
        PdmConnectReference(document, graph, reference);
}

void PdmArrangeTableSymbols(PdmDocument& document) {
    const GedRedrawPause pause(document);
    PdmTableGraph tables = PdmBuildTableGraph(document.model, PdmKeptParent::First);
    std::vector<SymSymbol*> symbols;
    std::vector<Extent> extents;
    for (const PdmTableGraphNode& node : tables) {
        // A table without a symbol gets null: it does not count towards the half side, yet holds
        // the usual room if a table below it is placed.
        symbols.push_back(ObjFindSymbolInGraph(*node.table, document.graph));
        if (symbols.back()) extents.push_back(ExtentOf(symbols.back()));
    }
    Layout(std::move(tables), std::move(symbols), HalfSide(extents)).PlaceTables();
    DgsPlaceGroup({}, GrpList(document.graph));
    if (document.frontEnd) document.frontEnd->ShowAll();
}

// `placeNodes` decides whether missing boxes are made; references are connected either way.
void PdmUpdateGraphics(PdmDocument& document) {
    MdlUpdateGraphics(document, [&](bool placeNodes) { PdmPlaceMissingSymbols(document, placeNodes); });
}

}  // namespace qv
