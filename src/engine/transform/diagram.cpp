/*
 * Redraws a conceptual diagram as a physical one, using the tables and references that the
 * generation run has already made. DiagramCopy handles one graph: it places a table symbol for
 * each entity symbol, remembers the pair in copies_, and then looks up both ends of every line
 * there to draw the references. Entities must therefore come before relationships and
 * inheritances. GenGenerateSubModels repeats this for each sub-model of the scope, creating its
 * physical counterpart first.
 */
#include "engine/diagram/document/sub_models.h"
#include "engine/diagram/symbols/object_symbols.h"
#include "engine/diagram/symbols/synonyms.h"
#include "engine/pdm/symbols.h"
#include "engine/transform/run.h"

namespace qv {
namespace {

// With more than two points the middle one is taken, so a route of five points gives the one at
// index 2. A straight line has no such point and gives its midpoint. The list may not be empty.
GeoPoint MiddleOf(const LnkPointList& points) {
    return points.size() > 2 ? points[points.size() / 2] : LnkMidpoint(points.front(), points.back());
}

class DiagramCopy {
public:
    DiagramCopy(const GenRun& run, const MdlModel& from, GrpGraph& graph) : run_(run), from_(from), graph_(graph) {}

    void Run() {
        for (const CdmEntity& entity : MdlListOfClass<CdmEntity>(from_)) GenCreateTableSymbols(entity);
        for (const CdmRelationship& each : MdlListOfClass<CdmRelationship>(from_)) CopyRelationship(each);
        // Only a graph that is no sub-graph gets its inheritance links here. For sub-models,
        // GenGenerateSubModels calls SubAddInnerLinks after the copy.
        if (graph_.IsSubGraph()) return;
        for (const CdmInheritance& inheritance : MdlListOfClass<CdmInheritance>(from_)) {
            for (const CdmInheritanceLink& link : inheritance.ChildLinks()) CopyInheritanceLink(inheritance, link);
        }
    }

private:
    SymSymbol& AddTableSymbol(PdmTable& table, GeoPoint centre) const {
        return GrpAddObjectSymbol(graph_, table, std::make_unique<PdmTableSymbol>(run_.target, centre));
    }

    void GenCreateTableSymbols(const CdmEntity& entity) {
        PdmTable* table = run_.TableOf(&entity);
        if (!table) return;
        // The table joins the model even if its entity has no symbol in this diagram.
        SubAddObject(graph_.model, *table);
        const SymSymbol* head = ObjFindSymbol(entity, from_);
        if (!head) return;
        // The centre does not matter, because GenCopyLooks replaces the whole rectangle.
        SymSymbol& symbol = AddTableSymbol(*table, {});
        GenCopyLooks(symbol, *head);
        SymEach(SymLiveChainOf(*head), [&](const SymSymbol& source) {
            // Every symbol of the entity first maps to the one table symbol. Without the synonym
            // option, or if no synonym can be made, lines drawn to a synonym thus end at that
            // symbol instead of getting lost. A synonym that is created replaces the entry.
            copies_[&source] = &symbol;
            if (&source == head || !run_.options.genSynonym) return;
            if (auto synonym = SymCreateSynonym(run_.target, symbol, source.rect)) {
                GenCopyLooks(*synonym, source);
                copies_[&source] = &GrpAppendChild(graph_, std::move(synonym));
            }
        });
    }

    void CopyRelationship(const CdmRelationship& relationship) {
        PdmTable* table = run_.TableOf(&relationship);
        if (table) SubAddObject(graph_.model, *table);
        const LnkSymbol* line = LineOf(&relationship);
        if (!line) return;
        // A relationship that became a table is drawn as a table symbol in the middle of its line,
        // with the references running from there to both entities.
        SymSymbol* middle = table ? &AddTableSymbol(*table, MiddleOf(line->points)) : nullptr;
        SymSymbol* start = CopyOf(line->Start());
        SymSymbol* end = CopyOf(line->End());
        const auto references = run_.references.find(&relationship);
        if (references == run_.references.end()) return;
        const LnkPointList& route = line->points;
        for (const auto& [reference, side] : references->second) {
            switch (side) {
                case GenSide::LinkToEntity1: Connect(reference.Get(), start, middle, {}); break;
                case GenSide::LinkToEntity2: Connect(reference.Get(), end, middle, {}); break;
                case GenSide::Entity1IsParent: Connect(reference.Get(), start, end, route); break;
                case GenSide::Entity2IsParent:
                    // A route runs from parent to child. The line was drawn from entity 1 to
                    // entity 2, so its points are reversed when entity 2 is the parent.
                    Connect(reference.Get(), end, start, {route.rbegin(), route.rend()});
                    break;
            }
        }
    }

    void CopyInheritanceLink(const CdmInheritance& inheritance, const CdmInheritanceLink& link) {
        const auto references = run_.references.find(&link);
        const LnkSymbol* upper = LineOf(inheritance.Root());
        const LnkSymbol* lower = LineOf(&link);
        if (references == run_.references.end() || !upper || !lower) return;
        // The line from the parent to the inheritance symbol and the one from there to the child
        // become a single route, joined at the end of the upper line. Only the first reference of
        // the link is drawn.
        Connect(references->second.front().first.Get(), CopyOf(upper->Start()), CopyOf(lower->End()),
                LnkJoinRoutes(*upper, *lower, *upper->Start(), *lower->End(), *upper->End()));
    }

    void Connect(PdmReference* reference, SymSymbol* parent, SymSymbol* child, LnkPointList route) const {
        // Callers pass on whatever their lookups gave, so a missing reference or a missing end is
        // dropped here without a word.
        if (!reference || !parent || !child) return;
        auto& connector = GrpAddObjectSymbol(
            graph_, *reference, PdmCreateReferenceSymbol(run_.target, *reference, *parent, *child, std::move(route)));
        if (parent->IsHidden() || child->IsHidden()) SymHide(connector);
    }

    // Accepts null, and returns only lines attached at both ends, so callers can use Start and End
    // unchecked.
    const LnkSymbol* LineOf(const ObjHeader* object) const {
        const auto* line = object ? SymCast<LnkSymbol>(ObjFindSymbol(*object, from_)) : nullptr;
        return line && line->Start() && line->End() ? line : nullptr;
    }

    SymSymbol* CopyOf(const SymSymbol* entitySymbol) const {
        const auto found = copies_.find(entitySymbol);
        return found == copies_.end() ? nullptr : found->second;
    }

    const GenRun& run_;
    const MdlModel& from_;
    GrpGraph& graph_;
    // From each copied symbol of the source diagram to its table symbol or synonym. Lines to
    // symbols that are not in it are not drawn.
    std::unordered_map<const SymSymbol*, SymSymbol*> copies_;
};

}  // namespace

void GenCopyLooks(SymSymbol& symbol, const SymSymbol& source) {
    symbol.rect = source.rect;
    symbol.display.Set(SymDisplay::Shadow, SymHasShadow(source));
    symbol.textColor = source.textColor;
    symbol.SetPen(source.pen);
    symbol.SetBrush(source.brush);
}

void GenCopyDiagram(const GenRun& run, const MdlModel& from, GrpGraph& graph) {
    DiagramCopy(run, from, graph).Run();
}

void GenGenerateSubModels(const GenRun& run) {
    for (const MdlModel& source : MdlSubModels(run.scope)) {
        MdlModel& subModel = SubCreate(run.model, PdmCreateModel());
        GenCopyModelProperties(subModel, source);
        subModel.sourceSubModel = source.key;
        const GrpGraph* diagram = GrpGraphOf(source);
        // A sub-model without a diagram still gets its counterpart, with properties and source key
        // but no graph.
        if (!diagram) continue;
        GrpGraph& graph = GrpEnsureGraph(subModel);
        graph.subGraphId = diagram->id;
        GenCopyDiagram(run, source, graph);
        SubAddInnerLinks(subModel);
    }
}

}  // namespace qv
