// Containers: the groups that a user makes, and the graph, which is the whole diagram of a model or sub-model. A
// container owns its children and keeps them in drawing order, the lowest first.
#pragma once

#include <list>
#include <memory>
#include <ranges>

#include "engine/core/model.h"
#include "engine/diagram/symbols/symbol.h"

namespace qv {

class GrpContainer : public SymSymbol {
public:
    // For walks that add and remove nothing; others take GrpList.
    auto Children() const {
        return children_ | std::views::transform([](const auto& child) -> SymSymbol& { return *child; });
    }
    std::size_t ChildCount() const { return children_.size(); }

    // Puts the symbol just under `above`; on top for null.
    void Insert(std::unique_ptr<SymSymbol> symbol, const SymSymbol* above);
    // The symbol keeps its links and its object, so that it can be put elsewhere in the diagram.
    std::unique_ptr<SymSymbol> Remove(SymSymbol& child);
    // Frees every child, and tells no object.
    void Clear();

    GrpContainer* AsContainer() const final { return const_cast<GrpContainer*>(this); }
    void Draw(GrvView& view) const override;
    void Paint(GrvView& view, const GeoRect& clip) const override;
    GeoRect GetBounds() const override;  // Of the children that are not hidden.
    bool IntersectsRect(const GeoRect& area) const override;
    void Move(GeoPoint offset) override;
    void Transform(const GeoTransform& transform) override;
    SymPlace SavePlace() const override { return {GetBounds()}; }
    void RestorePlace(const SymPlace& place) override;

protected:
    explicit GrpContainer(const SymClass& symbolClass);

private:
    std::list<std::unique_ptr<SymSymbol>> children_;
};

class GrpGroup : public GrpContainer {
public:
    static inline SymClass theClass{.id = 16, .name = "Grouped Symbol", .transformable = true};

    GrpGroup() : GrpContainer(theClass) {}

    std::unique_ptr<SymSymbol> Copy(const SymCopyRequest& request) const override;
};

class GrpGraph : public GrpContainer, public MdlDiagram {
public:
    static inline SymClass theClass{.id = 17, .name = "Graph", .transformable = true, .copyable = false};

    explicit GrpGraph(MdlModel& shown);

    bool IsModified() const override { return state.HasAny({SymState::New, SymState::Changed}); }
    void SetModified(bool modified) override { state = modified ? state | SymState::Changed : Flags<SymState>(); }
    bool IsSubGraph() const { return MdlIsSubModel(model); }

    MdlModel& model;
    GedDocument* document = nullptr;  // Kept by the document that shows it.
    int32_t subGraphId = 0;           // Only stored.
};

// A model's diagram: null when it has none yet, or made on demand.
GrpGraph* GrpGraphOf(const MdlModel& model);
GrpGraph& GrpEnsureGraph(MdlModel& model);
// Those of the live sub-models of the model's root; and the same after the root's own.
std::vector<GrpGraph*> GrpSubGraphs(const MdlModel& model);
std::vector<GrpGraph*> GrpAllGraphs(const MdlModel& model);
void GrpSetModifiedAll(const MdlModel& model, bool modified);

// ---- Adding. Each returns the symbol, now the container's.

template <typename T>
T& GrpInsertChildBefore(GrpContainer& container, const SymSymbol* above, std::unique_ptr<T> symbol) {
    T& inserted = *symbol;
    container.Insert(std::move(symbol), above);
    return inserted;
}

template <typename T>
T& GrpAppendChild(GrpContainer& container, std::unique_ptr<T> symbol) {
    return GrpInsertChildBefore(container, nullptr, std::move(symbol));
}

// Links lie above plain drawings and under the symbols of objects; this is the lowest of the latter.
const SymSymbol* GrpFirstAboveLinks(const GrpContainer& container);

template <typename T>
T& GrpInsertLink(GrpContainer& container, std::unique_ptr<T> link) {
    return GrpInsertChildBefore(container, GrpFirstAboveLinks(container), std::move(link));
}

// Whichever of the two suits the symbol.
template <typename T>
T& GrpAddSymbol(GrpContainer& container, std::unique_ptr<T> symbol) {
    return symbol->AsLink() ? GrpInsertLink(container, std::move(symbol))
                            : GrpAppendChild(container, std::move(symbol));
}

// ---- Lists of symbols, in drawing order, without those that are deleted. Walk one with SymEach.

SymList GrpList(const GrpContainer& container);
SymList GrpListDeep(const GrpContainer& container);  // Each group is followed by its members.
SymList GrpCollectSelection(const GrpContainer& container);
bool GrpHasSelection(const GrpContainer& container);
SymSymbol* GrpGetSingleSelected(const GrpContainer& container);  // Null for none or several.
// Hidden and protected symbols are passed over.
void GrpSelect(const SymList& symbols);
void GrpDeselectAll(const GrpContainer& container);

GeoRect GrpBoundsOf(const SymList& symbols);  // Empty for none.
GeoRect GrpGetSelectionBounds(const GrpContainer& container);
// As one: the routes of the lines among them are tidied only when all have moved.
void GrpMoveSymbols(const SymList& symbols, GeoPoint offset);
void GrpTransformSymbols(const SymList& symbols, const GeoTransform& transform);

struct GrpHit : SymHit {
    SymSymbol* symbol = nullptr;
};
// The topmost child at the point; a selected one before any other. Handles count only with a view.
std::optional<GrpHit> GrpHitTest(GrvView* view, const GrpContainer& container, GeoPoint point);
// What lies in `clip`, and then the handles of what is selected there.
void GrpPaint(GrvView& view, const GrpContainer& container, const GeoRect& clip);

}  // namespace qv
